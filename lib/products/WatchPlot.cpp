/*
 * Collects watch notices in a list keyed by watch number and draws the boxes in force at the valid
 * time. draw clears the list and gives drawFrame a callback that reads a file into merge and one
 * that draws the result. merge settles cancellations and replacements against watches already
 * held, so a notice must be read after the watch it acts on. drawWatches then skips whatever is
 * not valid.
 */
#include "products/WatchPlot.h"

#include "core/Const.h"
#include "core/StrLib.h"
#include "core/Vyk.h"
#include "geo/EarthPoints.h"
#include "plot/Plot.h"
#include "plot/PlotAttr.h"
#include "products/WatchFile.h"

#include <iterator>

namespace VYK {

namespace {

enum Attr { SEVERE_ATTR, TORNADO_ATTR, TEXT_ATTR, TEST_ATTR, NUM_ATTRS };
char const* const ATTR_DEFAULTS[NUM_ATTRS] = {"yellow:wi=2", "lred:wi=2", "", "off"};

// False when a date is unset or both are equal, so neither case makes a watch pending or expired.
bool before(Date const& a, Date const& b) {
    return a.isSet() && b.isSet() && a.getSeconds() < b.getSeconds();
}

} // namespace

WatchPlot::WatchPlot() { init(); }

WatchPlot::WatchPlot(char const* params) : WatchPlot() { setParam(params); }

int WatchPlot::init() {
    initArea("wat_dat", "color_watch");
    count = 0;
    return readParameterSetting();
}

int WatchPlot::print() { return printArea("WatchPlot"); }

void WatchPlot::merge(WatchData& data) {
    // A cancellation only changes held entries and is never stored itself. For a watch ending at
    // 04:00 and cancelled by a bulletin of 02:30, a valid time of 02:00 changes nothing, 03:00
    // gives CANCELLED and 05:00 gives ENDED, since the watch's own end is tested first.
    if (data.status == WatchData::CANCELLED) {
        for (int i = 0; i < count; ++i) {
            WatchData& held = watches[i];
            if (held.number != data.number)
                continue;
            if (before(held.end, validDate)) {
                held.status = WatchData::ENDED;
                Vyk::outMessage(8, "Watch: %d Ended\n", held.number);
            } else if (before(data.end, validDate)) {
                held.status = WatchData::CANCELLED;
                Vyk::outMessage(8, "Watch: %d Cancelled\n", held.number);
            }
        }
        return;
    }
    // The old watch stays in force until the new one has begun, strictly before the valid time.
    // The test for MISS keeps a notice that replaces nothing from matching a held watch without a
    // number.
    if (data.replaces != Const::MISS && before(data.start, validDate))
        for (int i = 0; i < count; ++i)
            if (watches[i].number == data.replaces) {
                watches[i].status = WatchData::REPLACED;
                Vyk::outMessage(8, "Watch: %d Replaces %d\n", data.number, data.replaces);
            }
    if (before(validDate, data.start)) {
        data.status = WatchData::PENDING;
        Vyk::outMessage(8, "Watch: %d Pending\n", data.number);
    }
    // The first notice of a number is kept and later ones are dropped, so a repeat cannot revive a
    // watch already marked cancelled or replaced.
    for (int i = 0; i < count; ++i)
        if (watches[i].number == data.number) {
            Vyk::outMessage(8, "Watch: %d Duplicate\n", data.number);
            return;
        }
    if (count >= MAX_WATCHES) {
        Vyk::outWarning("Too many watches: %d\n", data.number);
        return;
    }
    watches[count++] = data;
    Vyk::outMessage(8, "Watch: %d Added\n", data.number);
}

int WatchPlot::readFile(Filename& name) {
    WatchFile file;
    // Opening by Filename also takes the file date from the name, which the reader needs to
    // complete day-hour-minute groups, so no setDate follows.
    if (!file.open(name))
        return 0;
    return mergeAll<WatchData>(file, 3, [this](WatchData& data) { merge(data); });
}

// The date travels inside the Filename, from which the other overload's open fetches it.
int WatchPlot::readFile(char const* name, Date& date) {
    Filename one(name);
    one.setDate(date);
    return readFile(one);
}

int WatchPlot::draw(Plot& plot) {
    count = 0;
    return drawFrame(
        plot, {"-18", "Watch box locations", {std::begin(ATTR_DEFAULTS), std::end(ATTR_DEFAULTS)}},
        [this](Filename& file) { readFile(file); },
        [this, &plot](std::vector<PlotAttr>& attrs, float size) { drawWatches(plot, attrs, size); });
}

void WatchPlot::drawWatches(Plot& plot, std::vector<PlotAttr>& attrs, float size) {
    Vyk::outMessage(7, "Valid Watches\n");
    Vyk::outMessage(8, "Processing watches\n");
    for (int i = 0; i < count; ++i) {
        WatchData& w = watches[i];
        static char const* const skipped[] = {"Watch pending: %d\n", nullptr, "Watch ended: %d\n",
                                              "Watch cancelled: %d\n", "Watch replaced: %d\n"};
        if (w.status != WatchData::VALID && w.status >= WatchData::PENDING &&
            w.status <= WatchData::REPLACED) {
            Vyk::outMessage(8, skipped[w.status], w.number);
            continue;
        }
        // The status was settled while merging, and a watch that ran out without a further notice
        // is still VALID there, so its end is tested here.
        if (before(w.end, validDate)) {
            Vyk::outMessage(8, "Watch: %d Expired\n", w.number);
            continue;
        }
        if (Vyk::checkMessage(7))
            w.print();
        EarthPoints ring(WatchData::NUM_CORNERS);
        for (EarthPoint const& corner : w.boundary)
            ring.add(corner);
        // A watch of unknown kind has no attribute of its own and passes null to drawArea.
        PlotAttr* attr = w.type == WatchData::SEVERE    ? &attrs[SEVERE_ATTR]
                         : w.type == WatchData::TORNADO ? &attrs[TORNADO_ATTR]
                         : w.type == WatchData::TEST    ? &attrs[TEST_ATTR]
                                                        : nullptr;
        char label[24];
        // Severe watch 169 is labelled "S169"; the other kinds take "T".
        StrLib::printf(label, sizeof label, "%s%d", w.type == WatchData::SEVERE ? "S" : "T", w.number);
        drawArea(plot, ring, attr, attrs[TEXT_ATTR], label, w.end, size);
    }
}

} // namespace VYK
