/*
 * Resets and prints one watch notice. init gives the fields the values that stand for "not given",
 * mostly Const::MISS, and print relies on them to leave out a replaced watch or corners that were
 * never filled in.
 */
#include "products/WatchData.h"

#include "core/Const.h"
#include "core/Vyk.h"

namespace VYK {

WatchData::WatchData() { init(); }

int WatchData::init() {
    type = OTHER;
    number = Const::MISS;
    status = PENDING;
    replaces = Const::MISS;
    start.init();
    end.init();
    width = 0.0f;
    axis = 0;
    // Empty identifiers keep print's %s valid when the notice names no anchor.
    for (int i = 0; i < NUM_ANCHORS; ++i) {
        anchorId[i][0] = 0;
        anchorDir[i] = static_cast<float>(Const::MISS);
        anchorDist[i] = static_cast<float>(Const::MISS);
    }
    for (EarthPoint& p : boundary)
        p.init();
    return 1;
}

int WatchData::print() const {
    static char const* const kinds[] = {"UNK", "SEVERE", "TORNADO", "TEST"};
    static char const* const statuses[] = {"Status: pending valid", "Status: valid", "Status: ended",
                                           "Status: cancelled"};
    static char const* const axes[] = {"EW", "NS", "ES"};
    Vyk::printf("Type: %s Num: %d\n", kinds[type >= SEVERE && type <= TEST ? type : 0], number);
    // The table ends at CANCELLED (3), so REPLACED (4) must not index it; such a watch prints no
    // status line.
    if (status >= PENDING && status <= CANCELLED)
        Vyk::printf("%s\n", statuses[status]);
    if (replaces != Const::MISS)
        Vyk::printf("Replaces: %d\n", replaces);
    // For a watch that is over only the end matters; axis, anchors and corners are skipped.
    if (status == ENDED || status == CANCELLED) {
        Vyk::printf("End:   ");
        end.print();
        return 1;
    }
    Vyk::printf("Start: ");
    start.print();
    Vyk::printf("End:   ");
    end.print();
    Vyk::printf("Axis: %s Width: %.0f\n", axes[axis >= 0 && axis <= 2 ? axis : 0], width);
    for (int i = 0; i < NUM_ANCHORS; ++i)
        Vyk::printf("ID%d: %s Dir: %.0f Ang: %.0f\n", i + 1, anchorId[i], anchorDir[i], anchorDist[i]);
    Vyk::printf("Boundary: ");
    for (EarthPoint const& p : boundary)
        if (p.lat != Const::MISS)
            Vyk::printf("%.2f,%.2f ", p.lat, p.lon);
    Vyk::printf("\n");
    return 1;
}

} // namespace VYK
