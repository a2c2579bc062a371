/*
 * Computes a named plot variable for one station at the forecast hour a request asks for. A
 * request first selects a column, then the column's temperature, dew point and wind speed are put
 * into kelvin and metres per second, and the table entry for the name fills the result, which is
 * finally converted to the requested unit. The table ties each name to the unit its function
 * delivers, so the two must agree. Missing input is tested before any arithmetic in this code,
 * because a scaled or shifted marker would pass for a real value.
 */
#include "guidance/MosDataTool.h"

#include "core/Calc.h"
#include "core/Const.h"
#include "core/StrLib.h"
#include "core/String.h"
#include "core/Unit.h"
#include "fields/Datum.h"
#include "fields/VarSpec.h"
#include "guidance/MosData.h"
#include "plot/DatumVar.h"

#include <cmath>

namespace VYK {

namespace {

constexpr float MISSF = static_cast<float>(Const::MISS);
// Metres per second in one knot: 10 knots become 5.144.
constexpr float KT_TO_MS = 0.5144f;

bool present(float v) { return v != MISSF; }
float val(int v) { return v == Const::MISS ? MISSF : static_cast<float>(v); }
// The float factor keeps the fraction that integer division would lose. 50 F gives 18 * 5 / 9 =
// 10, and so 283.15 K.
float kelvin(int f) { return f == Const::MISS ? MISSF : (f - 32) * 5.0f / 9.0f + 273.15f; }
// One missing side makes the whole difference missing; 70 and 55 give 15.
float diff(int a, int b) { return a == Const::MISS || b == Const::MISS ? MISSF : static_cast<float>(a - b); }

// One converter, built on first use and shared by the visibility function and the final conversion
// in compute.
Unit& converter() {
    static Unit unit;
    return unit;
}

// What one evaluation works on: the record, its column, the requested unit and the column's
// temperature, dew point (kelvin) and wind speed (m/s).
struct Inputs {
    // A reference to the caller's record, as units points to a buffer local to compute, so an
    // Inputs must not outlive that call.
    MosData& m;
    int c;
    char const* units;
    float T;
    float Td;
    float S;
};

// Direction goes into the first value and speed into the second, the layout shared by the wind
// variables.
void wind(Inputs& in, Datum& d) {
    d.value[0] = val(in.m.wdir[in.c]);
    d.value[1] = val(in.m.wspd[in.c]);
}

void component(Inputs& in, Datum& d, bool u) {
    int dir = in.m.wdir[in.c];
    // Returning here leaves the value as initVals set it.
    if (dir == Const::MISS || !present(in.S))
        return;
    double r = dir * Const::DRC;
    // The direction is the one the wind blows from, hence the minus signs: 270 degrees at 10 m/s
    // gives u = 10 and v close to 0.
    d.value[0] = static_cast<float>(u ? -in.S * std::sin(r) : -in.S * std::cos(r));
}

// Weather texts that are only an obstruction (or nothing) count as fair for a plot's symbol
// choice.
void weatherValue(Datum& d, String const& wx) {
    static char const* const fair[] = {"H", "F", "K", "D", "BD", "BS", "IC"};
    // An empty text starts as fair; any other text has to match a list entry in full.
    float v = wx.get()[0] ? 0 : 1;
    for (char const* f : fair)
        if (StrLib::equal(wx.get(), f))
            v = 1;
    d.value[0] = v;
    d.setData(wx.get());
}

void visibility(Inputs& in, Datum& d) {
    float v = in.m.visibility(in.c);
    // Converted here, ahead of the text, so that the number and the plotted label are in the same
    // unit.
    if (in.units[0] && !StrLib::equal(in.units, "mi"))
        v = converter().convert(v, "mi", in.units);
    d.value[0] = v;
    if (!present(v))
        return;
    // The label loses precision as the value grows: 4 gives 4, 2 gives 2.0, and values under 1 are
    // written in tenths without a point, so 0.375 gives 4.
    if (v >= 3)
        d.formatData("%.0f", static_cast<double>(v));
    else if (v >= 1)
        d.formatData("%.1f", static_cast<double>(v));
    else
        d.formatData("%.0f", static_cast<double>(v * 10));
}

// Turns the cover letter into a representative percentage, with X counted as fully covered like O.
void cloudCover(Inputs& in, Datum& d) {
    char c = in.m.cover[in.c];
    switch (c) {
    case 'C':
        d.value[0] = 0;
        break;
    case 'S':
        d.value[0] = 33;
        break;
    case 'B':
        d.value[0] = 67;
        break;
    case 'O':
    case 'X':
        d.value[0] = 100;
        break;
    default:
        break;
    }
    // A letter without a percentage above still gets its text; only a blank column stays without
    // one.
    if (c != ' ')
        d.setData(c);
}

void ceiling(Inputs& in, Datum& d) {
    // Has to come before cldHght, which reports a clear sky as missing. 500 is the same height the
    // scales use for their top category.
    if (in.m.cover[in.c] == 'C') {
        d.value[0] = 500;
        return;
    }
    float h = in.m.cldHght(in.c);
    d.value[0] = h;
    if (present(h))
        d.formatData("%.0f", static_cast<double>(h));
}

// Flight rules from the ceiling (broken or overcast cover) and the visibility. With neither
// known there is nothing to judge by, so no category is given (as for surface reports).
void flightRules(Inputs& in, Datum& d) {
    char cover = in.m.cover[in.c];
    float h = in.m.cldHght(in.c);
    // Only broken or overcast cover makes a ceiling. The height is in hundreds of feet, so 7
    // becomes 700 ft.
    float ceilFt = (cover == 'B' || cover == 'O') && present(h) ? h * 100 : MISSF;
    float v = in.m.visibility(in.c);
    if (!present(ceilFt) && !present(v))
        return;
    // The worse of the two decides: a ceiling of 2500 ft with 2 miles is IFR because of the
    // visibility alone. The next step includes its limits, so exactly 3000 ft or 5 miles is MVFR.
    if ((present(ceilFt) && ceilFt < 1000) || (present(v) && v < 3)) {
        d.value[0] = 2;
        d.setData("IFR");
    } else if ((present(ceilFt) && ceilFt <= 3000) || (present(v) && v <= 5)) {
        d.value[0] = 1;
        d.setData("MVFR");
    } else {
        d.value[0] = 0;
        d.setData("VFR");
    }
}

using Var = DatumVar<Inputs>;

// Makes the fill function for variables that are just a stored integer column; the missing marker
// is carried over by val.
#define COL(field) [](Inputs& in, Datum& d) { d.value[0] = val(in.m.field[in.c]); }

// The unit beside each name is the one its function writes, and compute converts from it. temp is
// therefore in F as stored, while wchilt is in K because it is calculated from the kelvin inputs.
Var const VARS[] = {
    {"city", "", [](Inputs& in, Datum& d) { d.setData(in.m.id); }, 0},
    {"temp", "F", COL(t), 0},
    {"dewp", "F", COL(td), 0},
    {"dewd", "dF", [](Inputs& in, Datum& d) { d.value[0] = diff(in.m.t[in.c], in.m.td[in.c]); }, 0},
    {"ttd", "F",
     [](Inputs& in, Datum& d) {
         d.value[0] = val(in.m.t[in.c]);
         d.value[1] = val(in.m.td[in.c]);
     },
     0},
    {"wdir", "deg", COL(wdir), 0},
    {"wspd", "knt", COL(wspd), 0},
    {"wbrbc", "knt", wind, 1},
    {"wbrb", "knt", wind, 1},
    {"wind", "knt", wind, 1},
    {"hwind", "knt",
     [](Inputs& in, Datum& d) {
         // Keeps the direction but shows only strong winds: 25 knots stays 25, while 24 or a
         // missing speed becomes 0.
         int s = in.m.wspd[in.c];
         d.value[0] = val(in.m.wdir[in.c]);
         d.value[1] = s != Const::MISS && s > 24 ? static_cast<float>(s) : 0;
     },
     1},
    // Direction and speed for the point data, which turns them into grid-relative components.
    {"uwndg", "knt", wind, -1},
    {"vwndg", "knt", wind, -1},
    {"uwnd", "m/s", [](Inputs& in, Datum& d) { component(in, d, true); }, 0},
    {"vwnd", "m/s", [](Inputs& in, Datum& d) { component(in, d, false); }, 0},
    {"pop6", "%", COL(pop6), 0},
    {"pop12", "%", COL(pop12), 0},
    {"pop24", "%", COL(pop24), 0},
    {"pot6", "%", COL(pot6), 0},
    {"pot12", "%", COL(pot12), 0},
    {"pot24", "%", COL(pot24), 0},
    {"post6", "%", COL(post6), 0},
    {"post12", "%", COL(post12), 0},
    {"ptype", "", [](Inputs& in, Datum& d) { d.setData(in.m.ptype[in.c]); }, 0},
    {"obvis", "", [](Inputs& in, Datum& d) { d.setData(in.m.obvis[in.c]); }, 0},
    {"wx6", "",
     [](Inputs& in, Datum& d) {
         String wx;
         in.m.weather6(in.c, wx);
         weatherValue(d, wx);
     },
     0},
    {"wx", "",
     [](Inputs& in, Datum& d) {
         String wx;
         in.m.weather6(in.c, wx);
         weatherValue(d, wx);
     },
     0},
    {"wx12", "",
     [](Inputs& in, Datum& d) {
         String wx;
         in.m.weather12(in.c, wx);
         weatherValue(d, wx);
     },
     0},
    {"vis", "mi", visibility, -1},
    {"cldcv", "%", cloudCover, 0},
    {"cldcl", "100 ft", ceiling, 0},
    {"extt", "F",
     [](Inputs& in, Datum& d) {
         // The maximum wins where both extremes stand in the column, as in the printed listings.
         int x = in.m.tmax[in.c];
         d.value[0] = val(x != Const::MISS ? x : in.m.tmin[in.c]);
     },
     0},
    {"maxt", "F", COL(tmax), 0},
    {"mint", "F", COL(tmin), 0},
    {"nmaxt", "F", [](Inputs& in, Datum& d) { d.value[0] = val(in.m.normMax); }, 0},
    {"nmint", "F", [](Inputs& in, Datum& d) { d.value[0] = val(in.m.normMin); }, 0},
    {"dmaxt", "dF", [](Inputs& in, Datum& d) { d.value[0] = diff(in.m.tmax[in.c], in.m.normMax); }, 0},
    {"dmint", "dF", [](Inputs& in, Datum& d) { d.value[0] = diff(in.m.tmin[in.c], in.m.normMin); }, 0},
    {"prec6", "in", [](Inputs& in, Datum& d) { d.value[0] = in.m.quantPrec6(in.c); }, 0},
    {"prec12", "in", [](Inputs& in, Datum& d) { d.value[0] = in.m.quantPrec12(in.c); }, 0},
    {"prec24", "in", [](Inputs& in, Datum& d) { d.value[0] = in.m.quantPrec24(in.c); }, 0},
    {"snwfl6", "in", [](Inputs& in, Datum& d) { d.value[0] = in.m.snow6(in.c); }, 0},
    {"snwfl12", "in", [](Inputs& in, Datum& d) { d.value[0] = in.m.snow12(in.c); }, 0},
    {"snwfl24", "in", [](Inputs& in, Datum& d) { d.value[0] = in.m.snow24(in.c); }, 0},
    {"rhum", "%", [](Inputs& in, Datum& d) { d.value[0] = Calc::relHum(in.T, in.Td); }, 0},
    {"vpres", "mb", [](Inputs& in, Datum& d) { d.value[0] = Calc::vaporPres(in.Td); }, 0},
    {"svpres", "mb", [](Inputs& in, Datum& d) { d.value[0] = Calc::vaporPres(in.T); }, 0},
    {"wchilt", "K", [](Inputs& in, Datum& d) { d.value[0] = Calc::windChillTemp(in.T, in.S); }, 0},
    {"wchilt2", "K", [](Inputs& in, Datum& d) { d.value[0] = Calc::windChillTemp2(in.T, in.S); }, 0},
    {"wchilf", "W/m2", [](Inputs& in, Datum& d) { d.value[0] = Calc::windChill(in.T, in.S); }, 0},
    {"heat", "K", [](Inputs& in, Datum& d) { d.value[0] = Calc::heatIndex(in.T, in.Td); }, 0},
    {"humit", "F", [](Inputs& in, Datum& d) { d.value[0] = Calc::humiture(in.T, in.Td); }, 0},
    {"fr", "", flightRules, 0},
};

#undef COL

Var const* find(char const* name) { return Var::find(VARS, name); }

} // namespace

char const* MosDataTool::getUnits(char const* name) {
    // Answered before the lookup because the table has no entry of this name. Other unknown names
    // give an empty unit.
    if (StrLib::valid(name) && StrLib::iequal(name, "post24"))
        return "%";
    Var const* v = find(name);
    return v ? v->units : "";
}

// Returns 1 once a variable has been evaluated, even if its value came out missing. 0 means an
// empty name, no column for the hour or an unknown variable; d has been reset by then, so no
// earlier result remains in it.
int MosDataTool::compute(MosData& data, VarSpec& spec, Datum& d) {
    d.initVals();
    char name[20];
    StrLib::copy(name, sizeof name, spec.var.abbr);
    if (!name[0])
        return 0;
    char units[20];
    StrLib::copy(units, sizeof units, spec.var.units);
    // An hour between two columns uses the earlier one without interpolation.
    int c = data.getInd(spec.fore.getHours());
    if (c < 0)
        return 0;
    // Set before the lookup, so the station is identified even when the variable turns out to be
    // unknown.
    d.setId(data.id);
    Var const* var = find(name);
    if (!var)
        return 0;
    int ws = data.wspd[c];
    Inputs in{
        data, c, units, kelvin(data.t[c]), kelvin(data.td[c]), ws == Const::MISS ? MISSF : ws * KT_TO_MS};
    // The fill must run first, since toUnits works on the values it leaves in d, going from the
    // table's unit to the requested one.
    var->fill(in, d);
    var->toUnits(d, var->units, units, converter());
    return 1;
}

} // namespace VYK
