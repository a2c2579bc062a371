/*
 * Builds one sounding by scanning a grid file once from start to end. get lays out an empty column
 * of pressure levels, matches each grid against the wanted table and stores its value at the point
 * in the level it belongs to. Only when the scan is over are underground and empty levels cleared
 * and raw values turned into dew point, wind direction and speed. The step dp and the name pname
 * must be set before get, since the column and the search both depend on them.
 */
#include "upperair/GridSound.h"

#include "core/Calc.h"
#include "core/Const.h"
#include "core/Filename.h"
#include "core/StrLib.h"
#include "core/Vyk.h"
#include "fields/Grid.h"
#include "fields/GridFile.h"
#include "fields/GridSpec.h"
#include "fields/Level.h"
#include "fields/VarName.h"
#include "geo/EarthPoint.h"
#include "upperair/UpaData.h"
#include "upperair/UpaLevel.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace VYK {

namespace {

constexpr int M = Const::MISS;
constexpr float MISSF = static_cast<float>(Const::MISS);
constexpr float KELVIN = 273.15f;
constexpr float KNOTS_PER_MS = 1.944f;
constexpr float SURFACE_PRES = 1050; // bottom of the column until the surface pressure is read

// NaN differs from MISSF and so counts as given here, which is why get also tests a grid value
// with isfinite.
inline bool given(float v) { return v != MISSF; }

// The fields a sounding is made of: variable, level type and level (M: any).
struct Wanted {
    char const* var; // nullptr: the surface-pressure field named by the options
    int levelType;
    int level;
};
// The order matters: the five pressure-level fields come before FIRST_SURFACE, and the entry at
// that index must be the surface pressure, because get stores its value in pres.
constexpr Wanted wanted[] = {
    {"hght", 100, M}, {"temp", 100, M}, {"rhum", 100, M}, {"uwnd", 100, M},  {"vwnd", 100, M},
    {nullptr, 1, M},  {"temp", 103, 2}, {"rhum", 103, 2}, {"uwnd", 103, 10}, {"vwnd", 103, 10},
};
constexpr int NUM_WANTED = sizeof wanted / sizeof wanted[0];
constexpr int FIRST_SURFACE = 5; // wanted fields from here on fill the surface level

// Variable indices of the fields, and the slot of a level each fills as read (relative humidity
// in the dew point, wind components in direction and speed until the column is finished).
enum VarIndex { HGHT = 7, TEMP = 11, RHUM = 52, UWND = 33, VWND = 34 };

} // namespace

GridSound::GridSound() { init(); }

// init runs first, so words in params override both the defaults and the "parameter" resource.
GridSound::GridSound(char const* params) {
    init();
    setParam(params);
}

int GridSound::init() {
    dp = 50.0f;
    StrLib::copy(pname, NAME_SIZE, "pres");
    if (char const* params = Vyk::resrc.get("parameter"))
        setParam(params);
    return 1;
}

// The offsets 3 and 6 step over "dp=" and "pname=". A step that is not a number becomes 0 through
// atof, and get then returns 0 for it.
ParamWord<GridSound> const GridSound::WORDS[] = {
    {"dp", 2, WordCase::ANY,
     [](GridSound& g, char const* i) { g.dp = static_cast<float>(std::atof(ParamWords::from(i, 3))); }},
    {"pname", 5, WordCase::EXACT,
     [](GridSound& g, char const* i) { StrLib::copy(g.pname, NAME_SIZE, ParamWords::from(i, 6)); }},
};

int GridSound::setParam(char const* list) {
    ParamWords words(list);
    return readParam(words);
}

int GridSound::readParam(ParamWords& words) { return words.read(WORDS, *this); }

int GridSound::get(Filename& file, int fore, EarthPoint const& point, UpaData& snd) {
    char const* gridText = Vyk::resrc.get("grid_type");
    // Without a grid_type resource the grid number is M, which leaves the match open to any grid.
    int gridNum = gridText && *gridText ? std::atoi(gridText) : M;

    VarName names;
    GridSpec specs[NUM_WANTED];
    for (int k = 0; k < NUM_WANTED; ++k)
        specs[k].set(M, gridNum, fore, Level::toTypeCode(wanted[k].levelType), wanted[k].level,
                     names.get(wanted[k].var ? wanted[k].var : pname));

    GridFile grids;
    if (!grids.open(file)) {
        Vyk::outWarning("Unable to open file: %s\n", file.getName() ? file.getName() : "");
        return 0;
    }

    char id[UpaData::TEXT_SIZE];
    std::snprintf(id, sizeof id, "%.1f,%.1f", point.lat, point.lon);
    snd.setId(id);
    snd.lat = point.lat;
    snd.lon = point.lon;
    snd.foreTime = fore;

    // A step that is not a positive number, or so small that the column exceeds the levels a
    // sounding holds, gives no column.
    if (!(dp > 0) || !std::isfinite(dp) || 950 / dp > UpaData::MAX_LEVELS)
        return 0;
    // Index 0 is the surface and index 1 is 1000 hPa. With dp 50 this is 19 + 2 = 21 levels, the
    // last at 1000 - 19 * 50 = 50 hPa.
    int n = static_cast<int>(950 / dp) + 2;
    if (!snd.setNum(n))
        return 0;
    for (int k = 0; k < n; ++k) {
        snd.levels[k].init();
        float p = k == 0 ? SURFACE_PRES : 1000 - (k - 1) * dp;
        snd.levels[k].pres = p;
        snd.levels[k].kind = k == 0                     ? UpaLevel::SURFACE | UpaLevel::MANDATORY
                             : UpaLevel::isMandatory(p) ? UpaLevel::MANDATORY
                                                        : UpaLevel::SIGNIFICANT;
    }
    snd.sfc = 0;

    int found = 0;
    Grid grid;
    while (grids.peek(grid)) {
        GridSpec spec = grid.getSpec();
        bool read = false;
        for (int k = 0; k < NUM_WANTED; ++k) {
            if (!GridSpec::equal(spec, specs[k]))
                continue;
            // Surface fields keep m at 0 and so land in the surface level.
            int m = 0;
            if (k < FIRST_SURFACE) {
                float level = static_cast<float>(spec.levelCode);
                // A level above 50 hPa or off the multiples of dp is passed over: with dp 50, 850
                // is used and 925 is not.
                if (spec.levelCode == M || level < 50 || std::fmod(level, dp) != 0)
                    continue;
                // With dp 50, 850 hPa gives 150 / 50 + 1 = 4, the index whose pressure was set to
                // 1000 - 3 * 50.
                m = static_cast<int>((1000 - level) / dp) + 1;
                // Levels below 1000 hPa have no place in the column (index 0 is the surface).
                if (m < 1 || m >= n)
                    continue;
            }
            if (Vyk::checkMessage(Vyk::OUT4)) {
                Vyk::print(" Found ");
                specs[k].print();
            }
            // The grid is read once, at its first match, and a further match in the table uses the
            // same data.
            if (!read) {
                if (!grids.read(grid))
                    break;
                read = true;
            }
            float value = grid.getValue(point);
            if (!given(value) || !std::isfinite(value))
                continue;
            UpaLevel& l = snd.levels[m];
            if (k == FIRST_SURFACE)
                l.pres = value / 100;
            switch (grid.getVar().ind) {
            case HGHT:
                l.hght = value;
                break;
            case TEMP:
                l.temp = value;
                break;
            case RHUM:
                l.dewp = value;
                break;
            case UWND:
                l.dir = value;
                break;
            case VWND:
                l.spd = value;
                break;
            default:
                break;
            }
            // Date and generator name come from the first grid that gave a usable value.
            if (found == 0) {
                snd.date = grid.getDate();
                snd.setGenName(grid.getGenName());
            }
            ++found;
        }
        // A grid that gave no match is read too, to move on to the next one.
        if (!read && !grids.read(grid))
            break;
    }
    // found counts stored values, not levels, so four values on one level are enough to go on.
    if (found < 4) {
        Vyk::outWarning("Too few grids to make sounding\n");
        return 0;
    }

    // Taken before the sort, which can move the surface away from index 0.
    float p0 = snd.levels[0].pres;
    snd.sortPres();
    for (int k = 0; k < snd.getNum(); ++k) {
        UpaLevel& l = snd.levels[k];
        // These levels lie below the ground: with a surface at 850 hPa, 1000, 950 and 900 lose all
        // but their height.
        if (l.pres > p0)
            l.temp = l.dewp = l.dir = l.spd = MISSF;
    }
    // Runs from the end so that a deletion does not shift levels still to be visited. Humidity
    // alone does not keep a level, since the dew point needs a temperature as well.
    for (int k = snd.getNum() - 1; k >= 0; --k) {
        UpaLevel const& l = snd.levels[k];
        if (!given(l.hght) && !given(l.temp) && !given(l.dir) && !given(l.spd))
            snd.delLevel(k);
    }
    for (int k = 0; k < snd.getNum(); ++k) {
        UpaLevel& l = snd.levels[k];
        // Must come before temp is changed to Celsius, because the dew point is worked out in
        // kelvins from temp and the humidity held in dewp.
        float td = given(l.temp) && given(l.dewp) ? Calc::dewTemp(l.temp, l.dewp) : MISSF;
        l.temp = given(l.temp) ? l.temp - KELVIN : MISSF;
        l.dewp = given(td) && td > 0 ? td - KELVIN : MISSF;
        // Both components are copied first, as dir and spd are overwritten below. One missing
        // component makes the whole wind missing; a speed of 10 m/s becomes 19.44 knots.
        float u = l.dir, v = l.spd;
        bool wind = given(u) && given(v);
        l.dir = wind ? Calc::windDir(u, v) : MISSF;
        l.spd = wind ? Calc::windSpd(u, v) * KNOTS_PER_MS : MISSF;
    }
    snd.calcHeight();
    snd.setElev(snd.getHght(0));
    return 1;
}

int GridSound::print() const {
    Vyk::print("GridSound\n");
    return 1;
}

} // namespace VYK
