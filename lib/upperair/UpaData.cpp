/*
 * Holds one sounding as an array of levels, of which the first num are live, and fills gaps in it
 * or interpolates a complete level at a pressure, height or potential temperature. sfc, maxWnd and
 * trop are indices into that array, so the methods that delete or reorder levels move them along.
 * The filling and interpolating methods take array order as upward order and do not sort, so sort
 * first. Heights are integrated from pressures and layer temperatures, pressures from heights, and
 * temperatures and winds are interpolated between known levels; filling temperatures before
 * heights therefore gives better layer means. Missing values are a sentinel that has to be tested
 * before any arithmetic.
 */
#include "upperair/UpaData.h"

#include "core/Calc.h"
#include "core/Const.h"
#include "core/StrLib.h"
#include "core/Vyk.h"
#include "geo/Wind.h"
#include "fields/VCoord.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

namespace VYK {

namespace {

// Besides marking missing values, this stands for "no such level" in sfc, maxWnd and trop.
constexpr int M = Const::MISS;
constexpr float MISSF = static_cast<float>(Const::MISS);
constexpr float KELVIN = 273.15f;
constexpr float RG = Const::R / Const::G; // metres per kelvin of layer temperature

// An exact comparison works because the sentinel is copied, never computed. Test before
// converting: a missing value with KELVIN added would pass as a real one.
inline bool given(float v) { return v != MISSF; }

// Standard-atmosphere temperature (K) at a pressure, for layers without any temperature.
float stdTemp(float p) { return static_cast<float>(288.15 * std::pow(p / 1013.25, 0.190263)); }

// Mean layer temperature (K) of two levels; the standard atmosphere at pTop when neither has one.
float layerTemp(UpaLevel const& a, UpaLevel const& b, float pTop) {
    if (given(a.temp) && given(b.temp))
        return (a.temp + b.temp) / 2 + KELVIN;
    // With a single temperature the layer is treated as isothermal at that value.
    if (given(a.temp))
        return a.temp + KELVIN;
    if (given(b.temp))
        return b.temp + KELVIN;
    // For example, a pTop of 500 mb gives about 252 K.
    return given(pTop) && pTop > 0 ? stdTemp(pTop) : MISSF;
}

// Guards the logarithms and divisions by pressure below.
bool positive(float p) { return given(p) && p > 0; }

} // namespace

UpaData::UpaData() : type(0) { init(); }

// Setting num to 0 is what empties the sounding; the level array and type are left as they are.
int UpaData::init() {
    date.init();
    foreTime = 0;
    genName[0] = id[0] = area[0] = wmo[0] = 0;
    lat = lon = elev = MISSF;
    num = 0;
    sfc = maxWnd = trop = M;
    return 1;
}

int UpaData::setId(char const* text) {
    StrLib::copy(id, TEXT_SIZE, text ? text : "");
    return 1;
}

int UpaData::setArea(char const* text) {
    StrLib::copy(area, TEXT_SIZE, text ? text : "");
    return 1;
}

int UpaData::setGenName(char const* text) {
    StrLib::copy(genName, TEXT_SIZE, text ? text : "");
    return 1;
}

// Appends at the end without regard to order and returns the new index, or -1 when the array is
// full. The special indices are not set from the level's kind.
int UpaData::addLevel(UpaLevel const& level) {
    if (num >= MAX_LEVELS)
        return -1;
    levels[num] = level;
    return num++;
}

int UpaData::delLevel(int i) {
    if (i < 0 || i >= num)
        return 0;
    for (int k = i; k < num - 1; ++k)
        levels[k] = levels[k + 1];
    --num;
    // Keeps the special indices on the same levels after the shift. Deleting level 1 turns an
    // index of 3 into 2, leaves 0 alone, and clears an index of 1 to M.
    for (int* special : {&sfc, &maxWnd, &trop}) {
        if (*special == M)
            continue;
        if (*special == i)
            *special = M;
        else if (*special > i)
            --*special;
    }
    return 1;
}

int UpaData::updateLevel(int i, UpaLevel const& other) {
    if (i < 0 || i >= num)
        return 0;
    // The kind is saved around the update, so the level keeps its own flags whatever the other
    // level carries.
    int kind = levels[i].kind;
    levels[i].update(other);
    levels[i].kind = kind;
    return 1;
}

// Changes only the count, within 1 to MAX_LEVELS - 1; level contents and the special indices stay
// as they were.
int UpaData::setNum(int n) {
    if (n < 1 || n > MAX_LEVELS - 1)
        return 0;
    num = n;
    return 1;
}

bool UpaData::isSfc() const { return sfc != M; }

bool UpaData::isLevelMandatory(int i) const {
    return i >= 0 && i < num && UpaLevel::isMandatory(levels[i].pres);
}

// Exchange sort on one field, followed by merging neighbours with equal keys. Merging relies on
// the sort having put equal keys side by side.
int UpaData::sortBy(float UpaLevel::*key, bool decreasing) {
    if (num < 2)
        return 1;
    for (int i = 0; i < num; ++i)
        for (int j = i + 1; j < num; ++j) {
            // Both keys are read again on each pass because a swap may just have replaced
            // levels[i].
            float a = levels[i].*key, b = levels[j].*key;
            if (!(decreasing ? b > a : b < a))
                continue;
            std::swap(levels[i], levels[j]);
            // The indices follow their levels through the swap; the else keeps an index that moved
            // from j to i from being moved back.
            for (int* special : {&sfc, &maxWnd, &trop}) {
                if (*special == j)
                    *special = i;
                else if (*special == i)
                    *special = j;
            }
        }
    // Levels reported twice (a mandatory level also sent as significant) become one.
    for (int k = 0; k < num - 1;) {
        if (levels[k].*key == levels[k + 1].*key) {
            // k stays put after a merge, so three or more levels with the same key collapse into
            // one.
            updateLevel(k, levels[k + 1]);
            delLevel(k + 1);
        } else {
            ++k;
        }
    }
    return 1;
}

int UpaData::sortPres() { return sortBy(&UpaLevel::pres, true); }

int UpaData::sortHeight() { return sortBy(&UpaLevel::hght, false); }

// Fills missing heights by the hypsometric equation, working upward from one known height (i) to
// the next (j). Levels below the start are not touched.
int UpaData::calcHeight() {
    int n = num;
    // Standard levels below the surface carry heights that the sender extrapolated through
    // the ground; anchored on them, the surface of a high station would come out tens of
    // metres wrong. The integration starts at the surface.
    int first = sfc != M && sfc >= 0 && sfc < n ? sfc : 0;
    int i = first;
    while (n > 0) {
        int j = i + 1;
        while (j < n && !given(levels[j].hght))
            ++j;
        // Without a known height above the starting level there is nothing to tie to, and no
        // height is changed.
        if (j == n && i == first)
            break;
        UpaLevel& li = levels[i];
        // Only the starting level can lack a height here, since later values of i were chosen for
        // having one. It is integrated downward from level j.
        if (!given(li.hght) && j < n && positive(li.pres) && positive(levels[j].pres)) {
            float tm = layerTemp(li, levels[j], levels[j].pres);
            li.hght = levels[j].hght - RG * tm * std::log(li.pres / levels[j].pres);
        }
        if (j > i + 1) {
            // The loop below also overwrites the height of level j, so the known value is kept
            // aside to measure the drift and then be restored. Above the last known height there
            // is no such check and the integrated values stand.
            float known = j < n ? levels[j].hght : MISSF;
            int top = j < n ? j : n - 1;
            for (int k = i; k < top; ++k) {
                UpaLevel const& lo = levels[k];
                UpaLevel& up = levels[k + 1];
                if (positive(lo.pres) && positive(up.pres) && given(lo.hght))
                    up.hght = lo.hght + RG * layerTemp(lo, up, up.pres) * std::log(lo.pres / up.pres);
                else
                    up.hght = li.hght;
            }
            // The integration drifts from the next known height: spread the difference
            // linearly in pressure over the levels between.
            if (j < n) {
                float computed = levels[j].hght;
                levels[j].hght = known;
                float dp = levels[j].pres - li.pres;
                if (given(computed) && given(li.pres) && given(levels[j].pres) && dp != 0) {
                    // With levels at 1000 and 800 mb and a computed height 10 m too high, e is 10
                    // / -200 = -0.05 m per mb, and the level at 900 mb is lowered by -100 * -0.05
                    // = 5 m.
                    float e = (computed - known) / dp;
                    for (int m = i + 1; m < j; ++m)
                        if (given(levels[m].hght) && given(levels[m].pres))
                            levels[m].hght -= (levels[m].pres - li.pres) * e;
                }
            }
        }
        i = j;
        if (j >= n)
            break;
    }
    return 1;
}

// The counterpart of calcHeight: fills missing pressures from heights, between one known pressure
// and the next. The heights of the levels in between must be given, or those levels are skipped.
int UpaData::calcPres() {
    int n = num;
    if (n == 0)
        return 1;
    float t0 = levels[0].temp;
    // Temperature (K) falling 6.5 K per km of height from the first level's temperature, or from
    // 288.15 K when that is missing.
    auto lapseTemp = [t0](float h) { return (given(t0) ? t0 + KELVIN : 288.15f) - 0.0065f * h; };
    int i = 0;
    for (;;) {
        int j = i + 1;
        while (j < n && !given(levels[j].pres))
            ++j;
        if (j == n && i == 0)
            break;
        UpaLevel& li = levels[i];
        UpaLevel const* lj = j < n ? &levels[j] : nullptr;
        // A height is needed before any pressure can be derived from this level, so it is
        // integrated from level j where possible and otherwise set to 0.
        if (!given(li.hght)) {
            if (lj && positive(li.pres) && positive(lj->pres) && given(lj->hght)) {
                float tm = given(li.temp) && given(lj->temp) ? (li.temp + lj->temp) / 2 + KELVIN : KELVIN;
                li.hght = lj->hght + RG * tm * std::log(lj->pres / li.pres);
            } else {
                li.hght = 0;
            }
        }
        // Only level 0 can still lack a pressure, as each later i was picked for having one.
        if (!given(li.pres) && lj && given(lj->hght) && positive(lj->pres)) {
            float t = lapseTemp(lj->hght);
            li.pres = lj->pres * std::exp(Const::G * (lj->hght - li.hght) / (Const::R * t));
        }
        if (j > i + 1 && positive(li.pres)) {
            float t = MISSF;
            // Solves the hypsometric equation for the mean temperature that links both known
            // levels, so the pressures filled in below run exactly into that of level j.
            if (lj && positive(lj->pres) && given(lj->hght) && lj->pres != li.pres)
                t = (Const::G / Const::R) * (lj->hght - li.hght) / std::log(li.pres / lj->pres);
            // Written as a negation so that NaN is caught along with zero and negative
            // temperatures, which arise when height and pressure do not run in opposite
            // directions.
            if (!(t > 0)) {
                float hm = levels[i + 1].hght;
                t = given(hm) ? lapseTemp(hm) : KELVIN;
            }
            for (int m = i + 1; m < j; ++m)
                if (given(levels[m].hght))
                    levels[m].pres =
                        li.pres * std::exp(Const::G * (li.hght - levels[m].hght) / (Const::R * t));
        }
        if (j >= n)
            break;
        i = j;
    }
    return 1;
}

// Fills one field linearly in the logarithm of pressure. Only gaps between two given values are
// filled; nothing is extrapolated past the first or last.
int UpaData::interpValue(float UpaLevel::*field) {
    int i = -1;
    for (int j = 0; j < num; ++j) {
        if (!given(levels[j].*field))
            continue;
        if (i >= 0 && j > i + 1 && positive(levels[i].pres) && positive(levels[j].pres) &&
            levels[i].pres != levels[j].pres) {
            float xi = levels[i].*field, xj = levels[j].*field;
            float span = std::log(levels[i].pres / levels[j].pres);
            // The log ratio is negative going up, hence the minus sign. From 10 at 1000 mb to 0 at
            // 800 mb, the level at 900 mb gets 10 - 10 * 0.105 / 0.223, about 5.3.
            for (int m = i + 1; m < j; ++m)
                if (positive(levels[m].pres))
                    levels[m].*field = xi - (xj - xi) * std::log(levels[m].pres / levels[i].pres) / span;
        }
        i = j;
    }
    return 1;
}

int UpaData::interpTemps() {
    interpValue(&UpaLevel::temp);
    return interpValue(&UpaLevel::dewp);
}

// Direction alone decides whether a level has a wind: one with a speed but no direction, lying
// between two directions, has both values replaced.
int UpaData::interpWinds() {
    int i = -1;
    for (int j = 0; j < num; ++j) {
        if (!given(levels[j].dir))
            continue;
        if (i >= 0 && j > i + 1) {
            Wind wi(levels[i].dir, levels[i].spd), wj(levels[j].dir, levels[j].spd);
            for (int m = i + 1; m < j; ++m) {
                Wind w = Wind::interp(wi, wj, levels[i].pres, levels[j].pres, levels[m].pres);
                levels[m].dir = w.dir;
                levels[m].spd = w.speed;
            }
        }
        i = j;
    }
    return 1;
}

int UpaData::interp(int kind, float value, UpaLevel& out) const { return interp(VCoord(kind, value), out); }

// Returns the index of the level bounding the target from above, num when the target is above
// every level, the surface index for the surface kind, M without a surface, and -1 for an unusable
// coordinate. Fields that cannot be determined are missing in out, so the return value alone does
// not show that a field was found.
int UpaData::interp(VCoord const& coord, UpaLevel& out) const {
    out.init();
    int kind = coord.kind;
    if (kind == VCoord::SURFACE) {
        if (sfc == M)
            return M;
        out = levels[sfc];
        return sfc;
    }
    if (kind != VCoord::PRESSURE && kind != VCoord::HEIGHT && kind != VCoord::THETA)
        return -1;
    float value = coord.value;
    if (!given(value) || (kind == VCoord::PRESSURE && !(value > 0)))
        return -1;

    // One coordinate per level, increasing upward. Pressure is taken as -ln p, which gives it the
    // same direction as height and theta and makes interpolation linear in ln p.
    float c[MAX_LEVELS];
    for (int m = 0; m < num; ++m) {
        UpaLevel const& l = levels[m];
        if (kind == VCoord::PRESSURE)
            c[m] = positive(l.pres) ? -std::log(l.pres) : MISSF;
        else if (kind == VCoord::HEIGHT)
            c[m] = l.hght;
        else
            c[m] = given(l.temp) && positive(l.pres) ? Calc::potTemp(l.temp + KELVIN, l.pres) : MISSF;
    }
    float x = kind == VCoord::PRESSURE ? -std::log(value) : value;
    float tol = kind == VCoord::PRESSURE ? 0.01f : kind == VCoord::HEIGHT ? 3.0f : 1.0f;

    int u = num;
    if (num < 2) {
        u = 1;
    } else {
        // The search starts at 1 so that a level always lies beneath the bound. A target below
        // level 0 thus gets u = 1, and its values extend the line through the levels around it.
        for (int m = 1; m < num; ++m)
            if (given(c[m]) && x <= c[m]) {
                u = m;
                break;
            }
    }

    float UpaLevel::*const fields[] = {&UpaLevel::pres, &UpaLevel::hght, &UpaLevel::temp,
                                       &UpaLevel::dewp, &UpaLevel::dir,  &UpaLevel::spd};
    // Each field looks for its own pair of levels, so a level lacking a dew point still serves for
    // temperature.
    for (float UpaLevel::*q : fields) {
        if ((kind == VCoord::PRESSURE && q == &UpaLevel::pres) ||
            (kind == VCoord::HEIGHT && q == &UpaLevel::hght)) {
            // The requested coordinate is returned exactly, without a round trip through the
            // logarithm.
            out.*q = value;
            continue;
        }
        int l = std::min(u - 1, num - 1);
        while (l >= 0 && !given(levels[l].*q))
            --l;
        int h = u;
        while (h < num && !given(levels[h].*q))
            ++h;
        float result = MISSF;
        if (l == -1) {
            // Nothing is given beneath the target, so only an exact hit on the level above counts.
            // The test of h also covers an empty sounding, where u is 1.
            if (h < num && c[h] == x)
                result = levels[h].*q;
        } else if (h == num || !given(c[l]) || !given(c[h])) {
            // No value above the target, or a bounding level without a coordinate: the field stays
            // missing rather than being extrapolated upward.
            result = MISSF;
        } else {
            float ql = levels[l].*q, qh = levels[h].*q;
            if (c[l] == x) {
                result = ql;
            } else if (c[h] == x) {
                result = qh;
            } else if (c[l] == c[h]) {
                // Equal coordinates would divide by zero below.
                result = ql;
            } else {
                float f = (x - c[l]) / (c[h] - c[l]);
                // Across a gap of more than 300 mb, pressure is not interpolated; it is taken from
                // an end level when the target is within tol of it (3 m or 1 K) and is missing
                // otherwise.
                if (q == &UpaLevel::pres && ql - qh > 300) {
                    result = x < c[l] + tol ? ql : x > c[h] - tol ? qh : MISSF;
                } else if (q == &UpaLevel::dir) {
                    // Turns through the smaller angle. From 350 to 10 degrees, d is -340, so at f
                    // = 0.75 the result is 350 + 0.75 * 20 = 365, brought back to 5. From 10 to
                    // 350 it is 10 - 15 = -5, which becomes 355.
                    float d = qh - ql;
                    if (d > 180) {
                        result = ql + f * (qh - 360 - ql);
                        if (result < 0)
                            result += 360;
                    } else if (d < -180) {
                        result = ql + f * (qh + 360 - ql);
                        if (result > 360)
                            result -= 360;
                    } else {
                        result = ql + f * d;
                    }
                } else {
                    result = ql + f * (qh - ql);
                }
            }
        }
        out.*q = result;
    }
    return u;
}

int UpaData::getSfc(UpaLevel& out) const {
    if (sfc == M)
        return 0;
    out = levels[sfc];
    return 1;
}

int UpaData::getTrop(UpaLevel& out) const {
    if (trop == M)
        return 0;
    out = levels[trop];
    return 1;
}

int UpaData::getMaxWnd(UpaLevel& out) const {
    if (maxWnd == M)
        return 0;
    out = levels[maxWnd];
    return 1;
}

float UpaData::getSfcPres() const { return sfc == M ? MISSF : levels[sfc].pres; }
float UpaData::getSfcHght() const { return sfc == M ? MISSF : levels[sfc].hght; }
// Unlike the surface getters, this and getMaxWndPres return 0, not the missing value, when the
// level is absent.
float UpaData::getTropPres() const { return trop == M ? 0 : levels[trop].pres; }
float UpaData::getMaxWndPres() const { return maxWnd == M ? 0 : levels[maxWnd].pres; }

// Keeps the station elevation and the surface level's height equal; a missing elevation changes
// neither.
int UpaData::setElev(float e) {
    if (!given(e))
        return 0;
    elev = e;
    if (sfc != M)
        levels[sfc].hght = e;
    return 1;
}

int UpaData::setSfcHght(float h) {
    setElev(h);
    return 1;
}

// Negative indices count from the end: with 5 levels, -1 is level 4 and -5 is level 0, while -6
// and 5 give -1. The indexed getters and setters go through here.
int UpaData::index(int i) const {
    if (i < 0)
        i += num;
    return i >= 0 && i < num ? i : -1;
}

// Writing a pressure or height does not reorder the levels; sort again if the order may have
// changed.
int UpaData::setValue(int i, float UpaLevel::*field, float v) {
    int k = index(i);
    if (k < 0)
        return 0;
    levels[k].*field = v;
    return 1;
}

float UpaData::getValue(int i, float UpaLevel::*field) const {
    int k = index(i);
    return k < 0 ? MISSF : levels[k].*field;
}

UpaLevel UpaData::getLevel(int i) const {
    int k = index(i);
    return k < 0 ? UpaLevel() : levels[k];
}

// Replaces the whole set of flags, and does not move sfc, maxWnd or trop.
int UpaData::setType(int i, int kind) {
    int k = index(i);
    if (k < 0)
        return 0;
    levels[k].kind = kind;
    return 1;
}

int UpaData::getType(int i) const {
    int k = index(i);
    return k < 0 ? M : levels[k].kind;
}

int UpaData::setPres(int i, float v) { return setValue(i, &UpaLevel::pres, v); }
int UpaData::setHght(int i, float v) { return setValue(i, &UpaLevel::hght, v); }
int UpaData::setTemp(int i, float v) { return setValue(i, &UpaLevel::temp, v); }
int UpaData::setDewp(int i, float v) { return setValue(i, &UpaLevel::dewp, v); }
int UpaData::setDir(int i, float v) { return setValue(i, &UpaLevel::dir, v); }
int UpaData::setSpd(int i, float v) { return setValue(i, &UpaLevel::spd, v); }
float UpaData::getPres(int i) const { return getValue(i, &UpaLevel::pres); }
float UpaData::getHght(int i) const { return getValue(i, &UpaLevel::hght); }
float UpaData::getTemp(int i) const { return getValue(i, &UpaLevel::temp); }
float UpaData::getDewp(int i) const { return getValue(i, &UpaLevel::dewp); }
float UpaData::getDir(int i) const { return getValue(i, &UpaLevel::dir); }
float UpaData::getSpd(int i) const { return getValue(i, &UpaLevel::spd); }

float UpaData::getTempK(int i) const {
    // Missing is tested before the conversion so that the sentinel comes back unchanged.
    float t = getTemp(i);
    return given(t) ? static_cast<float>(t + 273.15) : MISSF;
}

float UpaData::getDewpK(int i) const {
    float t = getDewp(i);
    return given(t) ? static_cast<float>(t + 273.15) : MISSF;
}

bool UpaData::validPres(int i) const { return given(getPres(i)); }
bool UpaData::validHght(int i) const { return given(getHght(i)); }
bool UpaData::validTemp(int i) const { return given(getTemp(i)); }
bool UpaData::validDewp(int i) const { return given(getDewp(i)); }
bool UpaData::validDir(int i) const { return given(getDir(i)); }
bool UpaData::validSpd(int i) const { return given(getSpd(i)); }

int UpaData::print() const {
    Vyk::printf("Station: %s\n", id);
    if (wmo[0])
        Vyk::printf("WMO ident: %s\n", wmo);
    if (given(lat))
        Vyk::printf("Latitude:  %6.2f\n", lat);
    if (given(lon))
        Vyk::printf("Longitude: %6.2f\n", lon);
    if (given(elev))
        Vyk::printf("Elevation: %6.2f\n", elev);
    Vyk::printf("     Press    Height   Temp    Dewpt     Dir    Spd\n");
    static char const* const lowBits[] = {nullptr, "M    ", "S    ", "W    "};
    for (int i = 0; i < num; ++i) {
        UpaLevel const& l = levels[i];
        char prefix[16];
        // A level can carry several flags but gets one label, the first match in this order; flags
        // without a label are shown in hexadecimal.
        if (l.kind & UpaLevel::SURFACE)
            StrLib::copy(prefix, sizeof prefix, "SFC  ");
        else if (l.kind & UpaLevel::TROPOPAUSE)
            StrLib::copy(prefix, sizeof prefix, "TROP ");
        else if (l.kind & UpaLevel::MAX_WIND)
            StrLib::copy(prefix, sizeof prefix, "MWND ");
        else if (l.kind & 3)
            StrLib::copy(prefix, sizeof prefix, lowBits[l.kind & 3]);
        else
            std::snprintf(prefix, sizeof prefix, "%2x   ", static_cast<unsigned>(l.kind));
        // Missing values print as the sentinel number, not as blanks.
        Vyk::printf("%s%6.1f  %7.0f  %7.1f %7.1f  %6.0f %6.0f\n", prefix, l.pres, l.hght, l.temp, l.dewp,
                    l.dir, l.spd);
    }
    Vyk::printf("\n");
    return 1;
}

} // namespace VYK
