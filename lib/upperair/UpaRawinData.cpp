/*
 * Stores one raw report as three separate lists: mandatory levels and significant levels keyed by
 * pressure, and wind levels keyed by height. Adding a level merges it into an entry with the same
 * key or appends it, while setting by index overwrites. The surface, tropopause and maximum-wind
 * indices refer to the mandatory list, so sort(), which puts all three lists in order from the
 * bottom up, has to move them along with their levels.
 */
#include "upperair/UpaRawinData.h"

#include "core/Const.h"
#include "core/StrLib.h"
#include "core/Vyk.h"
#include "geo/EarthPoint.h"

#include <initializer_list>
#include <utility>

namespace VYK {

namespace {

constexpr int M = Const::MISS;
constexpr float MISSF = static_cast<float>(Const::MISS);

float byPres(UpaLevel const& l) { return l.pres; }
float byHght(UpaLevel const& l) { return l.hght; }

// Merges into the entry with the same key or appends; -1 when the list is full.
int addTo(UpaLevel* list, int& count, int capacity, UpaLevel const& level, float (*key)(UpaLevel const&)) {
    float k = key(level);
    // Keys must be exactly equal to count as the same level. The search runs before the capacity
    // test, so a full list still accepts more data for a level it already holds.
    for (int i = 0; i < count; ++i)
        if (key(list[i]) == k) {
            // Values already present win, so the order in which duplicates arrive decides which
            // number is kept.
            list[i].update(level);
            return i;
        }
    if (count >= capacity)
        return -1;
    list[count] = level;
    return count++;
}

// Replaces the entry without looking for a duplicate key. An index past the end extends the list:
// with 3 entries, setting index 5 makes the count 6 and leaves entries 3 and 4 blank.
int setIn(UpaLevel* list, int& count, int capacity, int i, UpaLevel const& level) {
    if (i < 0 || i >= capacity)
        return 0;
    list[i] = level;
    if (i >= count)
        count = i + 1;
    return 1;
}

UpaLevel getFrom(UpaLevel const* list, int count, int i) {
    // Returns a copy, so changing it does not touch the list; an index outside the list gives a
    // level with every value missing.
    return i >= 0 && i < count ? list[i] : UpaLevel();
}

// Exchange sort; the indices given move with their entries.
void sortList(UpaLevel* list, int count, bool decreasing, float (*key)(UpaLevel const&),
              std::initializer_list<int*> indices = {}) {
    for (int i = 0; i < count; ++i)
        for (int j = i + 1; j < count; ++j) {
            float a = key(list[i]), b = key(list[j]);
            // The comparison is strict, so entries with equal keys are not exchanged with each
            // other.
            if (!(decreasing ? b > a : b < a))
                continue;
            std::swap(list[i], list[j]);
            // With pressures 925, 1000, 850 and the surface at index 0, the first exchange moves
            // 925 to index 1 and the surface index follows it there. The else matters: without it,
            // an index just moved from i to j would be moved straight back.
            for (int* k : indices) {
                if (*k == i)
                    *k = j;
                else if (*k == j)
                    *k = i;
            }
        }
}

// Two columns of n rows: row r holds entries r and h + r.
template <typename Row> void printColumns(int n, Row row) {
    // The left column takes the extra entry of an odd count. For n = 5, h is 3, the rows are 0
    // with 3 and 1 with 4, and entry 2 stands alone. The flag tells the row printer to end the
    // line.
    int h = (n + 1) / 2;
    for (int r = 0; r < n / 2; ++r) {
        row(r, false);
        row(h + r, true);
    }
    if (n % 2)
        row(h - 1, true);
}

} // namespace

UpaRawinData::UpaRawinData() { init(); }

// Blanks the full arrays and not just the counts, because setting an entry beyond the end exposes
// the ones in between, which must then read as missing rather than show an earlier report.
int UpaRawinData::init() {
    id[0] = 0;
    area[0] = 0;
    wmo[0] = 0;
    type = 0;
    date.init();
    lat = lon = elev = MISSF;
    for (UpaLevel& l : man)
        l.init();
    for (UpaLevel& l : sig)
        l.init();
    for (UpaLevel& l : wnd)
        l.init();
    numMan = numSig = numWnd = 0;
    sfc = maxWnd = trop = M;
    return 1;
}

int UpaRawinData::setType(int t) {
    type = t;
    return 1;
}

int UpaRawinData::setDate(Date const& d) {
    date = d;
    return 1;
}

int UpaRawinData::setElev(float e) {
    elev = e;
    return 1;
}

int UpaRawinData::setLoc(float la, float lo) {
    lat = la;
    lon = lo;
    return 1;
}

int UpaRawinData::setId(char const* text) {
    // Null is taken as an empty id, and the size limits the copy to the field.
    StrLib::copy(id, ID_SIZE, text ? text : "");
    return 1;
}

int UpaRawinData::setId(char const* text, char const* number, float la, float lo) {
    setId(text);
    StrLib::copy(wmo, WMO_SIZE, number ? number : "");
    return setLoc(la, lo);
}

int UpaRawinData::setArea(char const* text) {
    StrLib::copy(area, AREA_SIZE, text ? text : "");
    return 1;
}

int UpaRawinData::getLoc(float& la, float& lo) const {
    la = lat;
    lo = lon;
    return 1;
}

EarthPoint UpaRawinData::getLoc() const { return EarthPoint(lat, lon); }

// Packs the time as hours times 100 plus minutes: 12:30 gives 1230 and 00:05 gives 5. A missing
// minute counts as 0, but a missing hour makes the whole time missing.
int UpaRawinData::getTime() const {
    if (!date.isSet() || date.hour == M)
        return M;
    return date.hour * 100 + (date.minute == M ? 0 : date.minute);
}

// The three setters store the index unchecked; it should be the current position in the mandatory
// list, as returned by addMan().
int UpaRawinData::setSfc(int i) {
    sfc = i;
    return 1;
}
int UpaRawinData::setTrop(int i) {
    trop = i;
    return 1;
}
int UpaRawinData::setMaxWnd(int i) {
    maxWnd = i;
    return 1;
}
int UpaRawinData::getSfc() const { return sfc; }
int UpaRawinData::getTrop() const { return trop; }
int UpaRawinData::getMaxWnd() const { return maxWnd; }

int UpaRawinData::addMan(UpaLevel level) {
    // A mandatory level without a pressure has no key. The refusal returns Const::MISS, which
    // differs from the -1 for a full list, so callers have to tell both from an index.
    if (level.pres == MISSF)
        return M;
    return addTo(man, numMan, MAX_MAN, level, byPres);
}

int UpaRawinData::addSig(UpaLevel level) { return addTo(sig, numSig, MAX_SIG, level, byPres); }

int UpaRawinData::addWnd(UpaLevel level) {
    // The surface wind is filed under height 0 whatever height came with it, so repeated surface
    // winds merge into one entry. The level is passed by value, which keeps the caller's copy
    // unchanged.
    if (level.kind == UpaLevel::SURFACE)
        level.hght = 0;
    return addTo(wnd, numWnd, MAX_WND, level, byHght);
}

int UpaRawinData::setMan(int i, UpaLevel const& level) { return setIn(man, numMan, MAX_MAN, i, level); }
int UpaRawinData::setSig(int i, UpaLevel const& level) { return setIn(sig, numSig, MAX_SIG, i, level); }
int UpaRawinData::setWnd(int i, UpaLevel const& level) { return setIn(wnd, numWnd, MAX_WND, i, level); }
UpaLevel UpaRawinData::getMan(int i) const { return getFrom(man, numMan, i); }
UpaLevel UpaRawinData::getSig(int i) const { return getFrom(sig, numSig, i); }
UpaLevel UpaRawinData::getWnd(int i) const { return getFrom(wnd, numWnd, i); }
float UpaRawinData::getManPr(int i) const { return i >= 0 && i < numMan ? man[i].pres : MISSF; }
float UpaRawinData::getSigPr(int i) const { return i >= 0 && i < numSig ? sig[i].pres : MISSF; }
float UpaRawinData::getWndHt(int i) const { return i >= 0 && i < numWnd ? wnd[i].hght : MISSF; }

int UpaRawinData::sort() {
    // The surface of a high station is decoded before the levels below ground: an index that
    // stayed behind would point at one of those.
    sortList(man, numMan, true, byPres, {&sfc, &trop, &maxWnd});
    // No index refers to the significant or wind lists, so none is passed. Pressure falls and
    // height rises on the way up, hence the opposite directions.
    sortList(sig, numSig, true, byPres);
    sortList(wnd, numWnd, false, byHght);
    return 1;
}

int UpaRawinData::print() const {
    Vyk::printf("Station: %s\n", id);
    if (wmo[0])
        Vyk::printf("WMO ident:  %s\n", wmo);
    if (lat != MISSF)
        Vyk::printf("Latitude:  %6.2f\n", lat);
    if (lon != MISSF)
        Vyk::printf("Longitude: %6.2f\n", lon);
    if (elev != MISSF)
        Vyk::printf("Elevation: %6.2f\n", elev);
    Vyk::printf("Date: ");
    date.print();
    Vyk::printf("     Press    Height   Temp    Dewpt     Dir    Spd\n");
    for (int i = 0; i < numMan; ++i) {
        UpaLevel const& l = man[i];
        // An entry without pressure can arise when levels are set by index and leave a gap.
        if (l.pres == MISSF)
            continue;
        // The mask drops the tropopause and maximum-wind bits, so a surface that is also the
        // maximum-wind level, kind 36, still gives 4 and is marked SFC.
        Vyk::printf("%s%6.1f  %7.0f  %7.1f %7.1f  %6.0f %6.0f\n",
                    (l.kind & 15) == UpaLevel::SURFACE ? "SFC  " : "     ", l.pres, l.hght, l.temp, l.dewp,
                    l.dir, l.spd);
    }
    Vyk::printf("Sfc: %d Trop: %d MaxWnd: %d\n", sfc, trop, maxWnd);
    Vyk::printf("Press    Temp    Dewpt     Press    Temp    Dewpt\n");
    // Significant levels show temperatures and the wind list below shows winds; the other fields
    // of these levels are not printed.
    printColumns(numSig, [this](int i, bool last) {
        Vyk::printf(last ? "%6.1f  %7.1f %7.1f\n" : "%6.1f  %7.1f %7.1f    ", sig[i].pres, sig[i].temp,
                    sig[i].dewp);
    });
    Vyk::printf("Height    Dir    Spd     Height    Dir    Spd\n");
    printColumns(numWnd, [this](int i, bool last) {
        Vyk::printf(last ? "%6.0f  %6.0f %6.0f\n" : "%6.0f  %6.0f %6.0f    ", wnd[i].hght, wnd[i].dir,
                    wnd[i].spd);
    });
    Vyk::printf("\n");
    return 1;
}

} // namespace VYK
