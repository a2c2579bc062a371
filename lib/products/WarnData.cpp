/*
 * Resets, describes and prints one warning record, which WarnFile fills from a bulletin segment.
 * The type and status values index the word tables here, so those tables must keep the order of
 * the enums.
 */
#include "products/WarnData.h"

#include "core/Const.h"
#include "core/StrLib.h"
#include "core/Vyk.h"

namespace VYK {

WarnData::WarnData() { init(); }

int WarnData::init() {
    id[0] = 0;
    type = NONE;
    trackNum = Const::MISS;
    status = PENDING;
    startDate.init();
    endDate.init();
    boundary.init();
    action = Const::MISS;
    prodClass = Const::MISS;
    issueDate.init();
    return 1;
}

char const* WarnData::getTypeStr() const {
    static char const* const words[] = {"UNK", "SEVERE", "TORNADO", "FLOOD", "MARINE", "SPECIAL"};
    return type >= SEVERE && type <= SPECIAL ? words[type] : words[0];
}

// Both an empty id, as init leaves it, and "0" count as no identity.
bool WarnData::hasIdentity() const { return id[0] && !StrLib::equal(id, "0"); }

int WarnData::print() const {
    static char const* const statusLines[] = {"Status: pending valid", "Status: valid", "Status: ended",
                                              "Status: cancelled"};
    Vyk::printf("Id: %s\n", id);
    Vyk::printf("Type: %s\n", getTypeStr());
    // REPLACED (4) has no entry in statusLines; the range test keeps it out, so no status line is
    // printed for it.
    if (status >= PENDING && status <= CANCELLED)
        Vyk::printf("%s\n", statusLines[status]);
    // An ended or cancelled warning prints its end only, without start or boundary.
    if (status == ENDED || status == CANCELLED) {
        Vyk::printf("End:   ");
        endDate.print();
        return 1;
    }
    Vyk::printf("Start: ");
    startDate.print();
    Vyk::printf("End:   ");
    endDate.print();
    Vyk::printf("Boundary: ");
    for (int i = 0; i < boundary.num; ++i)
        Vyk::printf("%.2f,%.2f ", boundary.lat[i], boundary.lon[i]);
    Vyk::printf("\n");
    return 1;
}

} // namespace VYK
