/*
 * Keeps one entry per identified warning event and draws those in force at the valid time. draw
 * empties the list and hands drawFrame two callbacks: one goes through readFile, which passes the
 * file's segments to merge, the other draws what merge kept. Both work on the same entries, count
 * and validDate. Order of reading matters, because merge drops an ending notice whose event is not
 * held yet.
 */
#include "products/WarnPlot.h"

#include "core/Const.h"
#include "core/StrLib.h"
#include "core/Vyk.h"
#include "plot/Plot.h"
#include "plot/PlotAttr.h"
#include "products/Vtec.h"
#include "products/WarnFile.h"

#include <cstdlib>
#include <iterator>

namespace VYK {

namespace {

enum Attr { SEVERE_ATTR, TORNADO_ATTR, OTHER_ATTR, FLOOD_ATTR, TEXT_ATTR, NUM_ATTRS };
char const* const ATTR_DEFAULTS[NUM_ATTRS] = {"yellow:wi=2", "lred:wi=2", "lgray:wi=2", "green:wi=2", ""};

bool endsEvent(int action) { return action == Vtec::CAN || action == Vtec::EXP || action == Vtec::UPG; }

// Two segments come from one product when they carry one heading time.
bool sameProduct(WarnData const& a, WarnData const& b) {
    // Without the isSet tests two undated segments could pass for one product; here an unset time
    // matches nothing.
    return a.issueDate.isSet() && b.issueDate.isSet() && a.issueDate.getSeconds() == b.issueDate.getSeconds();
}

// False when either date is unset or both are equal, so a missing date by itself never makes a
// warning pending or expired, and one ending exactly at the valid time has not yet passed its end.
bool before(Date const& a, Date const& b) {
    return a.isSet() && b.isSet() && a.getSeconds() < b.getSeconds();
}

// The offsets 3 and 4 step over "ty=" and "min=". The kinds are put in lower case because wanted
// looks for lower-case codes.
ParamWord<WarnPlot> const WORDS[] = {
    {"ty", 2, WordCase::ANY,
     [](WarnPlot& p, char const* w) {
         StrLib::copy(p.types, sizeof p.types, ParamWords::from(w, 3));
         StrLib::lowCase(p.types);
     }},
    {"min", 3, WordCase::ANY,
     [](WarnPlot& p, char const* w) { p.minutes = std::atoi(ParamWords::from(w, 4)); }},
};

} // namespace

WarnPlot::WarnPlot() : warnings(new WarnData[MAX_WARNINGS]) { init(); }

WarnPlot::WarnPlot(char const* params) : WarnPlot() { setParam(params); }

int WarnPlot::init() {
    initArea("sev_txt", "color_warn");
    count = 0;
    minutes = 15;
    StrLib::copy(types, sizeof types, "sv,to");
    // A non-empty setting replaces the default "sv,to" as a whole; it does not add to it.
    if (char const* s = Vyk::resrc.getNonEmpty("type")) {
        StrLib::copy(types, sizeof types, s);
        StrLib::lowCase(types);
    }
    return readParameterSetting();
}

int WarnPlot::readParam(ParamWords& words) {
    AreaPlot::readParam(words);
    return words.read(WORDS, *this);
}

int WarnPlot::getDateOffset() { return minutes * 60; }

int WarnPlot::print() { return printArea("WarnPlot"); }

// Kinds are found by searching the text, so "sv,fl" selects severe and flood warnings without
// being split into words. Types without a code of their own fall to the default and pass.
bool WarnPlot::wanted(int type) const {
    bool all = StrLib::contains(types, "all");
    switch (type) {
    case WarnData::SEVERE:
        return all || StrLib::contains(types, "sv");
    case WarnData::TORNADO:
        return all || StrLib::contains(types, "to");
    case WarnData::FLOOD:
        return all || StrLib::contains(types, "fl");
    default:
        return true;
    }
}

// The rules that keep one entry per event, judged at the valid time.
void WarnPlot::merge(WarnData& data) {
    char const* word = data.getTypeStr();
    // Tested before the list is touched, so a bulletin from after the valid time can neither end
    // nor change a held event.
    if (before(validDate, data.issueDate)) {
        Vyk::outMessage(8, "Warn: %s %s Not yet issued\n", word, data.id);
        return;
    }
    WarnData* held = nullptr;
    // A segment without an identity matches no entry: it is added as a separate warning, or
    // dropped if its action ends an event.
    if (data.hasIdentity())
        for (int i = 0; i < count && !held; ++i)
            if (StrLib::equal(warnings[i].id, data.id))
                held = &warnings[i];

    if (endsEvent(data.action)) {
        if (!held) {
            Vyk::outMessage(8, "Warn: %s %s Not held\n", word, data.id);
            return;
        }
        // A product that cancels an event in one segment and continues it in another has only
        // taken part of its area away.
        if (held->status <= WarnData::VALID && sameProduct(*held, data))
            return;
        // Taking over the heading time lets a later segment of this same product pass the
        // sameProduct test below and bring the event back with the area that remains.
        held->issueDate = data.issueDate;
        // An end already past wins over the action: a warning that ran out at 18:00 is ENDED at
        // 18:10 even if the notice says cancelled.
        if (before(held->endDate, validDate)) {
            held->status = WarnData::ENDED;
            Vyk::outMessage(8, "Warn: %s Ended\n", data.id);
        } else if (data.action == Vtec::CAN) {
            held->status = WarnData::CANCELLED;
            Vyk::outMessage(8, "Warn: %s Cancelled\n", data.id);
        } else if (data.action == Vtec::UPG) {
            held->status = WarnData::REPLACED;
            Vyk::outMessage(8, "Warn: %s Replaced\n", data.id);
        } else if (data.endDate.isSet()) {
            // An expiry notice may come a little before the end: the warning runs to its end.
            held->endDate = data.endDate;
            // With an end of 18:00, a notice read for 17:55 leaves the status alone and the
            // warning is still drawn; at 18:00 exactly it is ENDED.
            if (!before(validDate, data.endDate)) {
                held->status = WarnData::ENDED;
                Vyk::outMessage(8, "Warn: %s Ended\n", data.id);
            }
        }
        return;
    }

    if (before(validDate, data.startDate)) {
        data.status = WarnData::PENDING;
        Vyk::outMessage(8, "Warn: %s %s Pending\n", word, data.id);
    }
    // Suppose a product of 18:05 cancelled the event: another segment headed 18:05 may overwrite
    // the entry, one headed 18:20 is refused. For a running event equal heading times pass, so the
    // segment read last wins. The whole entry is replaced, its status included, which is why
    // PENDING is set on the segment first.
    if (held) {
        bool over = held->status >= WarnData::ENDED;
        // An event once over stays over, but for the rest of the product that ended part of it;
        // of two bulletins about a running event the later one holds.
        if (over ? !sameProduct(*held, data) : before(data.issueDate, held->issueDate)) {
            Vyk::outMessage(8, "Warn: %s %s Duplicate\n", word, data.id);
            return;
        }
        *held = data;
        Vyk::outMessage(8, "Warn: %s %s Updated\n", word, data.id);
        return;
    }
    // Reached for new entries only, so a full list still takes updates and endings of the events
    // it holds.
    if (count >= MAX_WARNINGS) {
        Vyk::outWarning("Too many warnings: %s\n", data.id);
        return;
    }
    warnings[count++] = data;
    Vyk::outMessage(8, "Warn: %s %s Added\n", word, data.id);
}

int WarnPlot::readFile(char const* name) {
    WarnFile file;
    if (!file.open(name))
        return 0;
    // Bulletin times give only day, hour and minute, and opening by plain name supplies no date to
    // complete them, so this must come before the first read.
    file.setDate(validDate);
    return mergeAll<WarnData>(file, 3, [this](WarnData& data) { merge(data); });
}

int WarnPlot::draw(Plot& plot) {
    count = 0;
    return drawFrame(
        plot, {"-12", "Warning locations", {std::begin(ATTR_DEFAULTS), std::end(ATTR_DEFAULTS)}},
        [this](Filename& file) { readFile(file.getName()); },
        [this, &plot](std::vector<PlotAttr>& attrs, float size) { drawWarnings(plot, attrs, size); });
}

void WarnPlot::drawWarnings(Plot& plot, std::vector<PlotAttr>& attrs, float size) {
    Vyk::outMessage(7, "Valid Warnings\n");
    Vyk::outMessage(8, "Processing warning\n");
    for (int i = 0; i < count; ++i) {
        WarnData& w = warnings[i];
        char const* word = w.getTypeStr();
        if (!wanted(w.type))
            continue;
        static char const* const skipped[] = {"Warn pending: %s %s\n", nullptr, "Warn ended: %s %s\n",
                                              "Warn cancelled: %s %s\n", "Warn replaced: %s %s\n"};
        // The range test keeps the status within the five entries of the table, and VALID is
        // excluded because its entry is null.
        if (w.status != WarnData::VALID && w.status >= WarnData::PENDING && w.status <= WarnData::REPLACED) {
            Vyk::outMessage(8, skipped[w.status], word, w.id);
            continue;
        }
        // Catches warnings that simply ran out: merge stores them as they come and changes a
        // status only when a further segment about the event arrives.
        if (before(w.endDate, validDate)) {
            Vyk::outMessage(8, "Warn expired: %s %s\n", word, w.id);
            continue;
        }
        // A test warning is an exercise: drawn, it would be read as a warning in force.
        if (w.prodClass == 1) {
            Vyk::outMessage(8, "Warn test: %s %s\n", word, w.id);
            continue;
        }
        if (Vyk::checkMessage(7))
            w.print();
        int a = w.type == WarnData::SEVERE    ? SEVERE_ATTR
                : w.type == WarnData::TORNADO ? TORNADO_ATTR
                : w.type == WarnData::FLOOD   ? FLOOD_ATTR
                                              : OTHER_ATTR;
        char const* letter = w.type == WarnData::SEVERE    ? "S"
                             : w.type == WarnData::TORNADO ? "T"
                             : w.type == WarnData::FLOOD   ? "F"
                                                           : "-";
        char label[24];
        // A warning without a tracking number shows its letter alone, "T" instead of "T12".
        if (w.trackNum == Const::MISS)
            StrLib::copy(label, sizeof label, letter);
        else
            StrLib::printf(label, sizeof label, "%s%d", letter, w.trackNum);
        drawArea(plot, w.boundary, &attrs[a], attrs[TEXT_ATTR], label, w.endDate, size);
    }
}

} // namespace VYK
