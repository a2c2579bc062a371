/*
 * Evaluates one named variable from one merged sounding. The two bounds of the level are first
 * turned into coordinates of this sounding, so that level kinds tied to its surface, freezing
 * level, tropopause or maximum wind become a pressure or a height. The name then selects the
 * calculation, and a name without a branch of its own becomes a mean over the layer. Last comes
 * the conversion from the natural units in the table to the requested ones, so a calculation and
 * its table entry have to agree on units.
 */
#include "upperair/UpaDataTool.h"

#include "core/Const.h"
#include "core/StrLib.h"
#include "core/Unit.h"
#include "fields/Datum.h"
#include "fields/Level.h"
#include "fields/VCoord.h"
#include "fields/VarSpec.h"
#include "geo/Wind.h"
#include "upperair/ParcelParams.h"
#include "upperair/UpaCalc.h"
#include "upperair/UpaData.h"

#include <cmath>

namespace VYK {

namespace {

constexpr float MISSF = static_cast<float>(Const::MISS);
constexpr float MS_PER_KNOT = 0.5144f;

// The sentinel is compared exactly, so a NaN counts as given and needs its own test where it
// matters.
inline bool given(float v) { return v != MISSF; }

struct UnitRow {
    char const* name;
    char const* units;
};
// Searched from the top without regard to case. The units must be those the calculation in
// compute() delivers, because they are the starting point of its conversion.
constexpr UnitRow unitRows[] = {
    {"city", ""},      {"temp", "C"},    {"ttd", "C"},     {"dewp", "C"},    {"dewd", "dC"},
    {"wdir", "deg"},   {"wspd", "knt"},  {"wbrbc", "knt"}, {"wbrb", "knt"},  {"wind", "knt"},
    {"uwnd", "m/s"},   {"uwndg", "m/s"}, {"vwnd", "m/s"},  {"vwndg", "m/s"}, {"pres", "mb"},
    {"hght", "m"},     {"elev", "m"},    {"vpres", "mb"},  {"svpres", "mb"}, {"mrat", "g/kg"},
    {"smrat", "g/kg"}, {"shum", "g/kg"}, {"rhum", "%"},    {"wetblb", "K"},  {"thetaw", "K"},
    {"thetae", "K"},   {"thetav", "K"},  {"theta", "K"},   {"vtemp", "K"},   {"thick", "m"},
    {"frz", "mb"},     {"wb0", "mb"},    {"pwat", "in"},   {"maxt", "K"},    {"lift", "dC"},
    {"show", "dC"},    {"tt", "dC"},     {"ki", ""},
};

// Level kinds that name a place of the sounding rather than a coordinate.
enum LevelKind {
    FREEZING = 4,
    MAX_WIND = 6,
    TROPOPAUSE = 7,
    ABOVE_GROUND = 103,
    SIGMA = 104,
    PRES_DIFF = 108
};

// Resolves one side of the level against this sounding. With a surface at 1000 mb and 200 m, a
// PRES_DIFF of 30 gives 970 mb, a SIGMA of 0.5 gives 500 mb and an ABOVE_GROUND of 10 gives 210 m.
// When the surface value or the level's own value is missing, these three kinds drop through to
// the plain bounds at the end, so no arithmetic is done on the missing number.
int bound(UpaData const& d, Level const& level, bool upper, VCoord& out) {
    int k = upper ? level.type2 : level.type1;
    float v = upper ? level.value2 : level.value1;
    float ps = d.getSfcPres(), zs = d.getSfcHght();
    if (k == PRES_DIFF && given(ps) && given(v))
        return out.set(VCoord::PRESSURE, ps - v);
    if (k == ABOVE_GROUND && given(zs) && given(v))
        return out.set(VCoord::HEIGHT, zs + v);
    if (k == SIGMA && given(ps) && given(v))
        return out.set(VCoord::PRESSURE, ps * v);
    if (k == FREEZING)
        return out.set(VCoord::PRESSURE, UpaCalc::freezingLevel(d));
    if (k == TROPOPAUSE)
        return out.set(VCoord::PRESSURE, d.getTropPres());
    if (k == MAX_WIND)
        return out.set(VCoord::PRESSURE, d.getMaxWndPres());
    if (upper)
        level.getUpper(out);
    else
        level.getLower(out);
    return 1;
}

// Unit conversions are read from the units table once and cached for every later call.
Unit& converter() {
    static Unit unit;
    return unit;
}

} // namespace

// Null and empty names give an empty string. The result points at constant text, so the caller
// neither frees it nor has to copy it to keep it.
char const* UpaDataTool::getUnits(char const* name) {
    if (!name || !*name)
        return "";
    for (UnitRow const& r : unitRows)
        if (StrLib::iequal(name, r.name))
            return r.units;
    return "";
}

int UpaDataTool::getLower(UpaData const& d, Level const& level, VCoord& out) {
    return bound(d, level, false, out);
}

int UpaDataTool::getUpper(UpaData const& d, Level const& level, VCoord& out) {
    return bound(d, level, true, out);
}

int UpaDataTool::compute(UpaData const& d, VarSpec const& spec, Datum& out) {
    // Callers reuse one datum for variable after variable, so the old values go before the early
    // return for an empty name.
    out.initVals();
    char name[NAME_SIZE];
    StrLib::copy(name, NAME_SIZE, spec.var.abbr);
    if (!name[0])
        return 0;
    char natural[UNITS_SIZE];
    StrLib::copy(natural, UNITS_SIZE, getUnits(name));
    VCoord bottom, top;
    getLower(d, spec.level, bottom);
    getUpper(d, spec.level, top);
    VCoord surface(VCoord::SURFACE, MISSF), p500(VCoord::PRESSURE, 500), p850(VCoord::PRESSURE, 850);
    auto is = [&name](char const* n) { return StrLib::iequal(name, n); };

    int index = 0;
    if (is("city")) {
        out.setData(d.id);
    } else if (is("thick")) {
        out.setValue(0, UpaCalc::thickness(d, bottom, top));
    } else if (is("frz")) {
        out.setValue(0, UpaCalc::freezingLevel(d));
    } else if (is("wb0")) {
        out.setValue(0, UpaCalc::wetBulbZero(d));
    } else if (is("pwat")) {
        out.setValue(0, UpaCalc::precipWater(d));
    } else if (is("maxt")) {
        out.setValue(0, UpaCalc::maxTemperature(d, surface, 150));
    } else if (is("lift")) {
        // Both indices use the same routine with 500 mb as the last coordinate; lift starts from
        // the surface and show from 850 mb.
        out.setValue(0, UpaCalc::liftedIndex(d, surface, 100, p500));
    } else if (is("show")) {
        out.setValue(0, UpaCalc::liftedIndex(d, p850, 0, p500));
    } else if (is("tt")) {
        out.setValue(0, UpaCalc::totalTotals(d));
    } else if (is("ki")) {
        out.setValue(0, UpaCalc::kIndex(d));
    } else if (is("cape")) {
        ParcelParams parcel;
        parcel.set(d);
        out.setValue(0, parcel.cape);
    } else if (is("hel")) {
        float zs = d.getSfcHght();
        VCoord z0(VCoord::HEIGHT, zs);
        // Layers are measured from the ground: for a surface at 300 m the mean wind spans 300 to
        // 6300 m and the helicity 300 to 3300 m. Without a surface height nothing is added to the
        // missing number and the total stays missing.
        Wind mean = UpaCalc::meanWind(d, z0, VCoord(VCoord::HEIGHT, given(zs) ? zs + 6000 : MISSF));
        VCoord top3(VCoord::HEIGHT, given(zs) ? zs + 3000 : MISSF);
        HelicityData h;
        float total = MISSF;
        if (given(zs) && UpaCalc::helicity(d, z0, top3, UpaCalc::stormMotion(mean), h))
            total = h.total;
        out.setValue(0, total);
    } else if (is("wbrbc") || is("wbrb") || is("wind") || is("uwndg") || is("vwndg")) {
        // Wind names fill two values, direction in 0 and speed in 1. The index makes the
        // conversion below act on the speed and leave the direction in degrees.
        index = 1;
        out.setValue(0, UpaCalc::meanValue(d, "wdir", bottom, top));
        float speed = UpaCalc::meanValue(d, "wspd", bottom, top);
        bool metres = is("uwndg") || is("vwndg");
        // The table lists the two component names in m/s while the mean speed is in knots, so it
        // is scaled here first: 20 knots become 10.288 m/s. Splitting into components is left to
        // the caller.
        out.setValue(1, metres && given(speed) ? speed * MS_PER_KNOT : speed);
    } else {
        out.setValue(0, UpaCalc::meanValue(d, name, bottom, top));
    }

    char const* requested = spec.var.units;
    float value = out.getValue(index);
    // A missing value must not be converted, since the result would no longer equal the sentinel
    // and would pass for data.
    if (requested[0] && !StrLib::equal(requested, natural) && given(value))
        out.setValue(index, converter().convert(value, natural, requested));

    float h = out.getValue(0);
    // Heights are plotted by their last three digits, after any conversion: 5640 gives 640 and
    // 5007 gives 007. The added 0.1 keeps a value such as 5639.95 from being cut to 5639. The
    // finite test comes first because casting NaN or infinity to int is undefined.
    if (StrLib::equal(name, "hght") && given(h) && std::isfinite(h))
        out.formatData("%3.3d", static_cast<int>(h + 0.1f) % 1000);
    return 1;
}

} // namespace VYK
