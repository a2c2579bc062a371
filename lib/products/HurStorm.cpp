/*
 * Builds the track of one cyclone from successive advisories and answers questions about its
 * dates, extremes, latest values and positions. An advisory goes through update, which starts an
 * empty track, corrects a held position or appends a new one, while the track's own type and level
 * collect the extremes. The queries take the first and last slots as start and end, so their
 * answers depend on the order of the positions, which sort can restore. With a summary they read
 * its two marker slots instead, although numAdv is 0.
 */
#include "products/HurStorm.h"

#include "core/Const.h"
#include "core/DateTool.h"
#include "core/StrLib.h"
#include "core/Vyk.h"
#include "geo/EarthPoint.h"
#include "products/HurData.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace VYK {

namespace {

constexpr int M = Const::MISS;
constexpr float FM = static_cast<float>(Const::MISS);

bool isMarker(HurPos const& p, char const* word) { return StrLib::equal(p.num, word); }

// An advisory number without what follows a "..." in it.
void cutNumber(char const* num, char* out, int size) {
    // "12...COR" is cut to "12", so a correction compares equal to the held advisory 12.
    StrLib::copy(out, size, num);
    if (char* dots = std::strstr(out, "..."))
        *dots = 0;
}

// The smaller code wins: held 2 with incoming 0 gives 0, with incoming 3 it stays 2. Missing
// values are sorted out first, because M is a plain int that the comparison would rank like a
// type.
int mergeType(int held, int incoming) {
    if (incoming == M)
        return held;
    return held == M || incoming < held ? incoming : held;
}

// The larger level wins: held 3 with incoming 5 gives 5, and a later 2 leaves it at 5.
int mergeLevel(int held, int incoming) {
    if (incoming == M)
        return held;
    return held == M || incoming > held ? incoming : held;
}

} // namespace

HurStorm::HurStorm() { init(); }

int HurStorm::init() {
    name[0] = 0;
    basin = 0;
    updated = 0;
    // Missing rather than 0, since 0 is the tropical type and would win every later merge.
    type = M;
    level = M;
    for (auto& p : adv)
        p.init();
    numAdv = 0;
    for (auto& p : fore)
        p.init();
    numFore = 0;
    dateText[0] = 0;
    return 1;
}

bool HurStorm::isSummary() const { return numAdv == 0 && isMarker(adv[0], "BEG"); }

int HurStorm::update(HurData& data) {
    updated = 1;
    HurPos& pos = data.pos;
    // The count is forced into 0 to HurData::MAX_FORE before it bounds the copy loops below.
    int nf = data.numFore < 0 ? 0 : data.numFore > HurData::MAX_FORE ? HurData::MAX_FORE : data.numFore;
    // An empty track, or one holding only summary markers, takes its identity from the advisory,
    // so no name or basin is compared here.
    if (numAdv == 0) {
        setName(data.name);
        basin = pos.basin;
        type = pos.type;
        level = pos.level;
        adv[0] = pos;
        // Slot 1 may still hold a summary's END marker.
        adv[1].init();
        numAdv = 1;
        for (int k = 0; k < nf; ++k)
            fore[k] = data.fore[k];
        numFore = nf;
        return 1;
    }
    if (pos.basin != basin || !StrLib::equal(name, pos.name))
        return 0;
    // This shortens the number in the caller's data too, as pos refers to it. The scan below
    // compares whole texts, so 23 and 23A stay separate positions.
    cutNumber(pos.num, pos.num, HurPos::NUM_SIZE);
    for (int i = 0; i < numAdv; ++i) {
        if (!StrLib::equal(adv[i].num, pos.num))
            continue;
        // A repeated or corrected advisory: its values, where it has them, over the held ones.
        type = mergeType(type, pos.type);
        level = mergeLevel(level, pos.level);
        HurPos& held = adv[i];
        // Each field is replaced on its own, so a correction that brings only a wind keeps the
        // held place and pressure. The date is not merged: the position keeps the one it was filed
        // with.
        if (pos.type != M)
            held.type = pos.type;
        if (pos.level != M)
            held.level = pos.level;
        if (pos.lat != FM)
            held.lat = pos.lat;
        if (pos.lon != FM)
            held.lon = pos.lon;
        if (pos.wind != FM)
            held.wind = pos.wind;
        if (pos.pres != FM)
            held.pres = pos.pres;
        // Forecasts are replaced as a set, and a repeat that brings none leaves the held ones.
        if (nf > 0) {
            for (int k = 0; k < nf; ++k)
                fore[k] = data.fore[k];
            numFore = nf;
        }
        Vyk::outDebug(4, "Updating adv: %d\n", i);
        return 1;
    }
    // Tested after the scan, so a full track still takes corrections, and before the merges, so a
    // refused position leaves type and level alone.
    if (numAdv >= MAX_ADV) {
        Vyk::outWarning("HurStorm: too many advisories\n");
        return 0;
    }
    type = mergeType(type, pos.type);
    level = mergeLevel(level, pos.level);
    adv[numAdv++] = pos;
    for (int k = 0; k < nf; ++k)
        fore[k] = data.fore[k];
    numFore = nf;
    Vyk::outDebug(4, "NA %d NF %d\n", numAdv, numFore);
    return 1;
}

int HurStorm::sort() {
    // The numeric comparison puts 9 before 10, which text order would not; the text only decides
    // between equal numbers, as with 23 and 23A.
    auto before = [](HurPos const& a, HurPos const& b) {
        int na = std::atoi(a.num), nb = std::atoi(b.num);
        return na != nb ? na < nb : std::strcmp(a.num, b.num) < 0;
    };
    // An insertion sort: cheap when the advisories arrived nearly in order, and equal numbers keep
    // their order.
    for (int i = 1; i < numAdv; ++i) {
        HurPos p = adv[i];
        int j = i;
        for (; j > 0 && before(p, adv[j - 1]); --j)
            adv[j] = adv[j - 1];
        adv[j] = p;
    }
    return 1;
}

int HurStorm::setName(char const* text) {
    StrLib::copy(name, NAME_SIZE, text);
    return 1;
}

int HurStorm::clearFore() {
    numFore = 0;
    return 1;
}

int HurStorm::getStartDate(Date& out) const {
    // Slot 0 serves both kinds of track. An unset date is still copied to out, but the result is
    // then 0.
    if (isSummary() || numAdv > 0) {
        out = adv[0].date;
        return out.isSet() ? 1 : 0;
    }
    return 0;
}

int HurStorm::getEndDate(Date& out) const {
    if (isSummary() && isMarker(adv[1], "END")) {
        out = adv[1].date;
        return out.isSet() ? 1 : 0;
    }
    if (numAdv > 0) {
        out = adv[numAdv - 1].date;
        return out.isSet() ? 1 : 0;
    }
    return 0;
}

namespace {

// Gives an empty text unless year, month and day are all known.
char const* dayText(int ok, Date const& d, char* out, int size) {
    out[0] = 0;
    if (ok && d.year != M && d.month != M && d.day != M)
        StrLib::printf(out, size, "%4.4d%2.2d%2.2d", d.year, d.month, d.day);
    return out;
}

} // namespace

// getEndDate() writes to the same buffer, so copy this text before asking for the other.
char const* HurStorm::getStartDate() {
    Date d;
    return dayText(getStartDate(d), d, dateText, sizeof dateText);
}

char const* HurStorm::getEndDate() {
    Date d;
    return dayText(getEndDate(d), d, dateText, sizeof dateText);
}

// An end date ahead of the clock gives a negative age.
int64_t HurStorm::getAge() const {
    Date end;
    // A track without an end date counts as long over.
    if (!getEndDate(end))
        return std::numeric_limits<int64_t>::max();
    return Date::getCurrentSeconds() - end.getSeconds();
}

float HurStorm::getMaxWind() const {
    if (isSummary())
        return adv[0].wind;
    // FM also stands for "nothing found yet", so a track without any known wind returns missing.
    float best = FM;
    for (int i = 0; i < numAdv; ++i)
        if (adv[i].wind != FM && (best == FM || adv[i].wind > best))
            best = adv[i].wind;
    return best;
}

float HurStorm::getMinPres() const {
    if (isSummary())
        return adv[0].pres;
    float best = FM;
    // Missing pressures are skipped because FM would otherwise compete as an ordinary number.
    for (int i = 0; i < numAdv; ++i)
        if (adv[i].pres != FM && (best == FM || adv[i].pres < best))
            best = adv[i].pres;
    return best;
}

float HurStorm::getLastWind() const {
    if (isSummary())
        return adv[1].wind;
    return numAdv > 0 ? adv[numAdv - 1].wind : FM;
}

float HurStorm::getLastPres() const {
    if (isSummary())
        return adv[1].pres;
    return numAdv > 0 ? adv[numAdv - 1].pres : FM;
}

char const* HurStorm::getMaxType() const {
    if (isSummary())
        return HurPos::getType(adv[0].type, adv[0].level);
    int best = -1;
    // The comparison is strict, so the earliest of equal winds decides: 50, 65, 65 picks the
    // second position.
    for (int i = 0; i < numAdv; ++i)
        if (adv[i].wind != FM && (best < 0 || adv[i].wind > adv[best].wind))
            best = i;
    return best < 0 ? "" : HurPos::getType(adv[best].type, adv[best].level);
}

char const* HurStorm::getLastType() const {
    if (isSummary())
        return HurPos::getType(adv[1].type, adv[1].level);
    return numAdv > 0 ? HurPos::getType(adv[numAdv - 1].type, adv[numAdv - 1].level) : "";
}

char const* HurStorm::getType(int i) const {
    return i >= 0 && i < numAdv ? HurPos::getType(adv[i].type, adv[i].level) : "";
}

// Worked out from the wind, not from the stored level, which a correction can set separately.
int HurStorm::getLevel(int i) const { return i >= 0 && i < numAdv ? HurPos::getLevel(adv[i].wind) : 0; }

int HurStorm::getForeLevel(int i) const { return i >= 0 && i < numFore ? HurPos::getLevel(fore[i].wind) : 0; }

int HurStorm::getPosition(int i, EarthPoint& out) const {
    // Reset first, so a bad index leaves no earlier point in out.
    out.init();
    if (i < 0 || i >= numAdv)
        return 0;
    out.set(adv[i].lat, adv[i].lon);
    return 1;
}

int HurStorm::getForePosition(int i, EarthPoint& out) const {
    out.init();
    if (i < 0 || i >= numFore)
        return 0;
    out.set(fore[i].lat, fore[i].lon);
    return 1;
}

int HurStorm::formatSpan(char* out, int size) const {
    out[0] = 0;
    if (numAdv < 1)
        return 0;
    // Only the last position's year is written: a track from 30 December 2021 to 2 January 2022
    // shows 2022.
    Date const& a = adv[0].date;
    Date const& b = adv[numAdv - 1].date;
    char const* ma = a.month >= 1 && a.month <= 12 ? DateTool::getMonth(a.month) : "";
    char const* mb = b.month >= 1 && b.month <= 12 ? DateTool::getMonth(b.month) : "";
    if (a.month == b.month)
        StrLib::printf(out, size, "Date: %2.2d-%2.2d %3s %4d\n", a.day, b.day, ma, b.year);
    else
        StrLib::printf(out, size, "Date: %2.2d %3s-%2.2d %3s %4d\n", a.day, ma, b.day, mb, b.year);
    return 1;
}

int HurStorm::print() const {
    Vyk::printf("Name: %s %s\n", HurPos::getLabel(basin, type, level), name);
    Vyk::printf("Updated: %d\n", updated);
    Vyk::printf("Locate: %s Type: %s Level: %s\n", HurPos::getLocAbbr(basin), HurPos::getTypeAbbr(type),
                HurPos::getLevelAbbr(level));
    char span[80];
    if (formatSpan(span, sizeof span))
        Vyk::print(span);
    Vyk::printf("Num Adv: %d Fore: %d\n", numAdv, numFore);
    return 1;
}

int HurStorm::printTable() const {
    char line[160];
    // A summary has numAdv 0, yet its two markers are printed as rows.
    int n = isSummary() ? 2 : numAdv;
    for (int i = 0; i < n; ++i) {
        adv[i].formatLine(line, sizeof line);
        Vyk::print(line);
    }
    for (int i = 0; i < numFore; ++i) {
        fore[i].formatLine(line, sizeof line);
        Vyk::print(line);
    }
    return 1;
}

int HurStorm::printAll() const {
    print();
    return printTable();
}

} // namespace VYK
