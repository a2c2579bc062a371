/*
 * Turns one surface observation and a variable specification into the values and text of a datum.
 * The compute method resets the datum, finds the variable's row in VARS, prepares the inputs that
 * the formulas share, runs the row's fill function and then passes the datum on for conversion to
 * the requested units. Several fill functions return early when data is missing and leave what the
 * reset put there, so the reset has to come first. The observation stays in its own units, such as
 * Celsius, knots, feet and miles, while Inputs carries the kelvin and metres-per-second forms
 * beside it. The unit converter is the one object kept between calls.
 */
#include "surface/SfcDataTool.h"

#include "core/Calc.h"
#include "core/Const.h"
#include "core/StrLib.h"
#include "core/String.h"
#include "core/Unit.h"
#include "fields/CloudLayer.h"
#include "fields/Datum.h"
#include "fields/VarSpec.h"
#include "plot/DatumVar.h"
#include "surface/SfcData.h"
#include "surface/WxTool.h"

#include <cmath>

namespace VYK {

namespace {

// Missing is recognised by exact equality with this float, so a value has to be tested before any
// arithmetic. A missing value that has been scaled or offset no longer compares equal and would
// pass as real data.
constexpr float MISSF = static_cast<float>(Const::MISS);
inline bool present(float v) { return v != MISSF; }

// A wind of 10 knots becomes 5.144 m/s.
constexpr float KT_TO_MS = 0.5144f;
constexpr float INHG_TO_MB = static_cast<float>(SfcData::HPA_PER_INHG);

// Packed forecast-time codes of the accumulation and extreme periods a spec may ask for.
constexpr int PREC_24H = 4024000;
constexpr int PREC_12H = 4012000;
constexpr int PREC_6H = 4006000;
constexpr int PREC_3H = 4003000;
constexpr int EXTREME_24H = 2024000;
constexpr int EXTREME_6H = 2006000;

// Lower-level types of a spec that "pres" answers differently.
constexpr int LEVEL_SURFACE = 1;
constexpr int LEVEL_LCL = 5;

// The observation with the quantities the formulas take: kelvin, metres per second and the
// station pressure from the altimeter setting.
struct Inputs {
    SfcData& obs;
    VarSpec& spec;
    char const* units; // requested, possibly empty
    float T, Td, S, P;
};

// Passes a missing temperature through unchanged instead of shifting it by 273.15; 20 C gives
// 293.15 K.
float kelvin(float c) { return present(c) ? c + 273.15f : MISSF; }

// The second value is returned without a test, so nested calls yield missing only when every
// candidate is missing.
float firstPresent(float a, float b) { return present(a) ? a : b; }

// Three digits of a pressure or altimeter value as plotted beside the station.
void codedDigits(Datum& d, float scaled) {
    // The test looks at value[0], not at the scaled number, because scaling has already disguised
    // a missing value. Callers must therefore store value[0] first. The range limits keep the
    // conversion to int defined.
    if (!present(d.value[0]) || !(scaled > -1e9f && scaled < 1e9f))
        return;
    // The remainder drops the leading digits and the format pads with zeros: 1013.2 mb arrives as
    // 10132.1 and prints as 132, and 1000.5 mb arrives as 10005.1 and prints as 005.
    d.formatData("%3.3d", static_cast<int>(scaled) % 1000);
}

// The stored weather as METAR text: WMO ww digits, "!" and METAR groups, or an SAO code.
void metarWeather(char const* weather, String& out) {
    out.clear();
    // The first character alone selects the decoding, so the stored text must not be null. An
    // empty text takes the last branch.
    if (*weather >= '0' && *weather <= '9') {
        out.copy(WxTool::getWmoWeather(StrLib::toInt(weather)));
    } else if (*weather == '!') {
        out.copy(weather + 1);
    } else {
        WxTool::getWeather(weather, out);
    }
}

bool blankText(char const* s) { return !StrLib::validData(s); }

// Compares only the length of each prefix, so text after a matching start is ignored. The caller
// passes the number of entries, which must follow the size of its array.
bool startsWithAny(char const* s, char const* const* prefixes, int n) {
    for (int i = 0; i < n; ++i)
        if (StrLib::equal(s, prefixes[i], StrLib::length(prefixes[i])))
            return true;
    return false;
}

// Obstructions to vision and no weather at all count as 1, precipitation and other weather 0.
char const* const METAR_OBSTRUCTIONS[] = {"HZ", "FG", "BR", "BCFG", "FU", "DU", "BLDU", "BLSN", "IC"};
char const* const SAO_OBSTRUCTIONS[] = {"H", "F", "K", "D", "BD", "BS", "IC"};

// Sets the METAR text and a flag of 1 or 0 from the same shortened string. Obstructions are
// matched at the start of the text: "HZ FU" gives 1 through HZ, while "-RA BR" gives 0 because it
// begins with the rain group.
void metarWx(Inputs& in, Datum& d) {
    String text;
    metarWeather(in.obs.weather, text);
    if (text.length() > 19)
        text.trunc(19);
    bool obstruction = blankText(text.get()) || startsWithAny(text.get(), METAR_OBSTRUCTIONS, 9);
    d.value[0] = obstruction ? 1 : 0;
    d.setData(text.get());
}

// The SAO counterpart of metarWx. Here the whole text has to equal an obstruction, since the
// one-letter codes would match far too much as prefixes: "F" gives 1 but "R-F" gives 0.
void saoWx(Inputs& in, Datum& d) {
    char const* weather = in.obs.weather;
    String text;
    if (*weather >= '0' && *weather <= '9')
        text.copy(WxTool::getWmoWeather(StrLib::toInt(weather)));
    else if (*weather == '!')
        WxTool::getSAWeather(weather + 1, text);
    else
        text.copy(weather);
    bool obstruction = blankText(text.get());
    for (char const* word : SAO_OBSTRUCTIONS)
        obstruction = obstruction || text.equal(word);
    d.value[0] = obstruction ? 1 : 0;
    d.setData(text.get());
}

// Built on first use and then shared by the fill functions that convert for themselves and by the
// final conversion in compute.
Unit& converter() {
    static Unit unit;
    return unit;
}

// The text is written in the requested unit, but value[0] keeps the stored miles because compute
// hands the datum to toUnits afterwards; converting it here as well would apply the factor twice.
void visibility(Inputs& in, Datum& d) {
    float v = in.obs.vis;
    d.value[0] = v;
    if (in.units[0] && !StrLib::equal(in.units, "mi"))
        v = converter().convert(v, "mi", in.units);
    if (!present(v))
        return;
    // The precision follows the converted size: 10 prints as 10, 2.5 as 2.5, and anything below 1
    // is printed in tenths, so 0.5 becomes 5.
    if (v >= 3)
        d.formatData("%.0f", v);
    else if (v >= 1)
        d.formatData("%.1f", v);
    else
        d.formatData("%.0f", v * 10);
}

// Cloud heights are kept in feet; a requested unit converts each of them once.
void cloudLayers(Inputs& in, Datum& d) {
    // One character for each layer and one for the terminator.
    char covers[SfcData::MAX_CLOUD + 1];
    for (int i = 0; i < SfcData::MAX_CLOUD; ++i) {
        CloudLayer const& layer = in.obs.clouds[i];
        float h = layer.height;
        if (in.units[0] && !StrLib::equal(in.units, "ft"))
            h = converter().convert(h, "ft", in.units);
        d.value[i] = h;
        // A layer without a cover gets a blank, because a zero character would end the text early
        // and the characters after it would be lost. Character i therefore belongs to value i.
        covers[i] = layer.cover ? layer.cover : ' ';
    }
    covers[SfcData::MAX_CLOUD] = 0;
    d.setData(covers);
}

// Picks the single layer that the ceiling, cover and flight-rule variables are judged by, so that
// they agree with each other. The count is limited to the array size before it is passed on.
CloudLayer significantLayer(SfcData const& obs) {
    CloudLayer layer;
    int n = obs.numCloud < SfcData::MAX_CLOUD ? obs.numCloud : SfcData::MAX_CLOUD;
    WxTool::setCloud(n, obs.clouds, layer);
    return layer;
}

// Clear is either the letter C or the okta digit 0.
bool clearSky(char c) { return c == 'C' || c == '0'; }

// Gives the height in hundreds of feet, so 2500 ft becomes 25 in both value and text. A clear sky
// gives 500, which is 50,000 ft, and no text. The clear test comes first, so the height of a clear
// layer is not looked at.
void ceiling(Inputs& in, Datum& d) {
    CloudLayer layer = significantLayer(in.obs);
    if (clearSky(layer.cover)) {
        d.value[0] = 500;
        return;
    }
    if (!present(layer.height))
        return;
    d.value[0] = layer.height / 100;
    d.formatData("%.0f", d.value[0]);
}

// Takes the height in feet, not in hundreds as ceiling stores it. A clear sky and a missing height
// both leave the value as the reset left it.
void ceilingCode(Inputs& in, Datum& d) {
    CloudLayer layer = significantLayer(in.obs);
    if (!clearSky(layer.cover) && present(layer.height))
        d.value[0] = static_cast<float>(WxTool::getWmoCeilingToCode(layer.height));
}

struct CoverPercent {
    char cover;
    float percent;
    char const* word;
};
CoverPercent const COVER_PERCENTS[] = {{'C', 0, "CLR"},  {'F', 16, "FEW"},  {'S', 33, "SCT"},
                                       {'B', 67, "BKN"}, {'O', 100, "OVC"}, {'9', 100, "OVC"},
                                       {'X', 100, "OBX"}};

// Letters and the digit 9 are looked up in the table; the digits 0 to 8 are eighths and are
// computed below. Any other cover leaves the datum unfilled.
void cloudCover(Inputs& in, Datum& d) {
    char c = significantLayer(in.obs).cover;
    for (CoverPercent const& row : COVER_PERCENTS) {
        if (c == row.cover) {
            d.value[0] = row.percent;
            d.setData(row.word);
            return;
        }
    }
    if (c >= '0' && c <= '8') {
        // Each eighth is 12.5 percent, so '5' gives 62.5 and '8' gives 100. The text is the digit
        // itself, not a cover word.
        d.value[0] = (c - '0') * 12.5f;
        d.setData(c);
    }
}

// Flight-rule categories, the first that matches; a missing value never matches.
struct FlightRule {
    char const* word;
    float category;
    float ceilingBelowFt; // the ceiling is below this
    float visBelowMi;     // the visibility is below this
    bool inclusive;       // "up to" in place of "below"
};
// The order matters, because the limits widen from row to row. A 400 ft ceiling satisfies all
// three rows and must meet LIFR first.
FlightRule const FLIGHT_RULES[] = {
    {"LIFR", 3, 500, 1, false},
    {"IFR", 2, 1000, 3, false},
    {"MVFR", 1, 3000, 5, true},
};

// Presence is tested first because the missing marker is an ordinary number that could otherwise
// fall under a limit.
bool under(float v, float limit, bool inclusive) {
    return present(v) && (inclusive ? v <= limit : v < limit);
}

// Broken and overcast layers, and okta covers of five eighths or more, are ceilings.
bool isCeiling(char c) { return (c >= '5' && c <= '8') || c == 'B' || c == 'O'; }

void flightRules(Inputs& in, Datum& d) {
    CloudLayer layer = significantLayer(in.obs);
    // A layer that is no ceiling is treated as missing, so scattered cloud at 400 ft does not
    // lower the category.
    float h = isCeiling(layer.cover) ? layer.height : MISSF;
    float v = in.obs.vis;
    // Without either there is nothing to judge the category by.
    if (!present(h) && !present(v))
        return;
    for (FlightRule const& rule : FLIGHT_RULES) {
        // Either quantity alone is enough. With a 1000 ft ceiling and 4 miles, LIFR and IFR both
        // fail, since 1000 is not below 1000 and 4 is not below 3; MVFR then matches and gives 1.
        if (under(h, rule.ceilingBelowFt, rule.inclusive) || under(v, rule.visBelowMi, rule.inclusive)) {
            d.value[0] = rule.category;
            d.setData(rule.word);
            return;
        }
    }
    d.value[0] = 0;
    d.setData("VFR");
}

// A specification that names a period gets exactly that amount, even if it is missing, so totals
// of different periods are not mixed. Without a known period the longest of 24, 12 and 6 hours
// that is present is used; the 3-hour amount is not part of this fallback.
float precipitation(Inputs& in) {
    SfcData const& o = in.obs;
    switch (in.spec.fore.toCode()) {
    case PREC_24H:
        return o.prec24;
    case PREC_12H:
        return o.prec12;
    case PREC_6H:
        return o.prec6;
    case PREC_3H:
        return o.prec3;
    default:
        return firstPresent(o.prec24, firstPresent(o.prec12, o.prec6));
    }
}

// Prefers the maximum over the minimum when both are present. With neither, the hour decides: 18
// and 0 take the six-hour maximum, 6 and 12 the six-hour minimum, and other hours give missing.
float extremeTemp(Inputs& in) {
    SfcData const& o = in.obs;
    if (present(o.maxTemp))
        return o.maxTemp;
    if (present(o.minTemp))
        return o.minTemp;
    switch (o.getHour()) {
    case 18:
    case 0:
        return o.maxTemp6;
    case 6:
    case 12:
        return o.minTemp6;
    default:
        return MISSF;
    }
}

// Shared by "maxt" and "mint". A named period is answered without fallback; otherwise the day's
// extreme comes before the six-hour one.
float periodExtreme(Inputs& in, float day, float sixHours) {
    switch (in.spec.fore.toCode()) {
    case EXTREME_24H:
        return day;
    case EXTREME_6H:
        return sixHours;
    default:
        return firstPresent(day, sixHours);
    }
}

// The level selects station pressure, the pressure at the lifted condensation level, or sea-level
// pressure for all other levels. Only the last has plotted digits.
void pressure(Inputs& in, Datum& d) {
    switch (in.spec.level.type1) {
    case LEVEL_SURFACE:
        d.value[0] = in.P;
        break;
    case LEVEL_LCL:
        d.value[0] = Calc::lclPres(in.T, in.Td, in.P);
        break;
    default:
        d.value[0] = in.obs.slp;
        // The added 0.1 keeps a product such as 10131.999 from being cut to 10131; 1013.2 mb then
        // prints as 132.
        codedDigits(d, in.obs.slp * 10 + 0.1f);
    }
}

void stationId(Inputs& in, Datum& d) { d.setData(in.obs.id); }

void windPair(Inputs& in, Datum& d) { d.setValue(in.obs.windDir, in.obs.windSpeed); }

void windChillTemp2(Inputs& in, Datum& d) { d.value[0] = Calc::windChillTemp2(in.T, in.S); }

void windChillTemp(Inputs& in, Datum& d) { d.value[0] = Calc::windChillTemp(in.T, in.S); }

// A variable of the table: its name, own units, how it fills the datum, and which value
// carries its units.
using Var = DatumVar<Inputs>;

// Each row gives the name, the units in which the fill function leaves its result, the function,
// and the index of the value that has those units. Wind pairs use 1 because value 0 is the
// direction, which must not be converted as a speed. "clds" uses -1 because cloudLayers has
// already converted its heights.
Var const VARS[] = {
    {"id", "", stationId, 0},
    {"city", "", stationId, 0},
    {"time", "",
     [](Inputs& in, Datum& d) {
         Date const& t = in.obs.date;
         // A missing hour leaves no text, while a missing minute counts as 0, so hour 7 alone
         // prints as 0700.
         if (t.hour != Const::MISS)
             d.formatData("%2.2d%2.2d", t.hour, t.minute == Const::MISS ? 0 : t.minute);
     },
     0},
    {"temp", "C", [](Inputs& in, Datum& d) { d.value[0] = in.obs.temp; }, 0},
    {"ttd", "C", [](Inputs& in, Datum& d) { d.setValue(in.obs.temp, in.obs.dewp); }, 0},
    {"dewp", "C", [](Inputs& in, Datum& d) { d.value[0] = in.obs.dewp; }, 0},
    {"dewd", "dC",
     [](Inputs& in, Datum& d) {
         // Both must be present, as a difference with the missing marker would look like a real
         // depression.
         if (present(in.obs.temp) && present(in.obs.dewp))
             d.value[0] = in.obs.temp - in.obs.dewp;
     },
     0},
    {"wdir", "deg", [](Inputs& in, Datum& d) { d.value[0] = in.obs.windDir; }, 0},
    {"wspd", "knt", [](Inputs& in, Datum& d) { d.value[0] = in.obs.windSpeed; }, 0},
    {"wgst", "knt", [](Inputs& in, Datum& d) { d.value[0] = in.obs.windGust; }, 0},
    {"wbrbc", "knt", windPair, 1},
    {"wbrb", "knt", windPair, 1},
    {"wind", "knt", windPair, 1},
    {"uwndg", "m/s", windPair, 1},
    {"vwndg", "m/s", windPair, 1},
    {"uwnd", "m/s", [](Inputs& in, Datum& d) { d.value[0] = Calc::windU(in.obs.windDir, in.S); }, 0},
    {"vwnd", "m/s", [](Inputs& in, Datum& d) { d.value[0] = Calc::windV(in.obs.windDir, in.S); }, 0},
    {"alt", "in_Hg",
     [](Inputs& in, Datum& d) {
         d.value[0] = in.obs.alt;
         // A hundredth's worth of slack keeps 29.93 from printing as 992 through float rounding.
         codedDigits(d, in.obs.alt * 100 + 0.01f);
     },
     0},
    {"pralt", "mb",
     [](Inputs& in, Datum& d) {
         float alt = in.obs.alt;
         // Sea-level pressure is preferred and the altimeter setting, converted to millibars,
         // stands in for it. If both are missing, value[0] is missing and codedDigits writes
         // nothing.
         d.value[0] = present(in.obs.slp) ? in.obs.slp : present(alt) ? alt * INHG_TO_MB : MISSF;
         codedDigits(d, d.value[0] * 10 + 0.1f);
     },
     0},
    {"pres", "mb", pressure, 0},
    {"elev", "m", [](Inputs& in, Datum& d) { d.value[0] = in.obs.elev; }, 0},
    {"txtwx", "",
     [](Inputs& in, Datum& d) {
         String text;
         in.obs.weatherText(text);
         d.setData(text.get());
     },
     0},
    {"wx", "", metarWx, 0},
    {"sawx", "", saoWx, 0},
    {"vis", "mi", visibility, 0},
    {"clds", "", cloudLayers, -1},
    {"cldcl", "100 ft", ceiling, 0},
    {"cldclc", "", ceilingCode, 0},
    {"cldcv", "%", cloudCover, 0},
    {"ptend", "mb/3hr",
     [](Inputs& in, Datum& d) {
         d.value[0] = in.obs.ptend;
         // The range test ensures that adding to '0' yields a single digit; other types leave only
         // the numeric tendency.
         if (in.obs.ptendType >= 0 && in.obs.ptendType <= 9)
             d.setData(static_cast<char>('0' + in.obs.ptendType));
     },
     0},
    {"prec1", "mm", [](Inputs& in, Datum& d) { d.value[0] = in.obs.prec1; }, 0},
    {"prec3", "mm", [](Inputs& in, Datum& d) { d.value[0] = in.obs.prec3; }, 0},
    {"prec6", "mm", [](Inputs& in, Datum& d) { d.value[0] = in.obs.prec6; }, 0},
    {"prec12", "mm", [](Inputs& in, Datum& d) { d.value[0] = in.obs.prec12; }, 0},
    {"prec24", "mm", [](Inputs& in, Datum& d) { d.value[0] = in.obs.prec24; }, 0},
    {"prec", "mm", [](Inputs& in, Datum& d) { d.value[0] = precipitation(in); }, 0},
    {"extt", "C", [](Inputs& in, Datum& d) { d.value[0] = extremeTemp(in); }, 0},
    {"maxt6", "C", [](Inputs& in, Datum& d) { d.value[0] = in.obs.maxTemp6; }, 0},
    {"maxt24", "C", [](Inputs& in, Datum& d) { d.value[0] = in.obs.maxTemp; }, 0},
    {"maxt", "C",
     [](Inputs& in, Datum& d) { d.value[0] = periodExtreme(in, in.obs.maxTemp, in.obs.maxTemp6); }, 0},
    {"mint6", "C", [](Inputs& in, Datum& d) { d.value[0] = in.obs.minTemp6; }, 0},
    {"mint24", "C", [](Inputs& in, Datum& d) { d.value[0] = in.obs.minTemp; }, 0},
    {"mint", "C",
     [](Inputs& in, Datum& d) { d.value[0] = periodExtreme(in, in.obs.minTemp, in.obs.minTemp6); }, 0},
    {"snwdp", "cm", [](Inputs& in, Datum& d) { d.value[0] = in.obs.snowCover; }, 0},
    {"nlcld", "%",
     [](Inputs& in, Datum& d) {
         int c = in.obs.lowCloudAmount;
         if (c >= '0' && c <= '8')
             d.value[0] = (c - '0') * 0.125f;
         d.setData(static_cast<char>(c));
     },
     0},
    {"lcld", "", [](Inputs& in, Datum& d) { d.setData(in.obs.getCldType(0)); }, 0},
    {"mcld", "", [](Inputs& in, Datum& d) { d.setData(in.obs.getCldType(1)); }, 0},
    {"hcld", "", [](Inputs& in, Datum& d) { d.setData(in.obs.getCldType(2)); }, 0},
    {"solar", "min", [](Inputs& in, Datum& d) { d.value[0] = in.obs.solar; }, 0},
    {"sst", "C", [](Inputs& in, Datum& d) { d.value[0] = in.obs.sst; }, 0},
    {"wavper", "sec", [](Inputs& in, Datum& d) { d.value[0] = in.obs.wavePeriod; }, 0},
    {"wavhgt", "m", [](Inputs& in, Datum& d) { d.value[0] = in.obs.waveHeight; }, 0},
    {"vpres", "mb", [](Inputs& in, Datum& d) { d.value[0] = Calc::vaporPres(in.Td); }, 0},
    {"svpres", "mb", [](Inputs& in, Datum& d) { d.value[0] = Calc::vaporPres(in.T); }, 0},
    {"wchilt2", "K", windChillTemp2, 0},
    {"wchill2", "K", windChillTemp2, 0},
    {"wchilt", "K", windChillTemp, 0},
    {"wchill", "K", windChillTemp, 0},
    {"wchilf", "W/m^2", [](Inputs& in, Datum& d) { d.value[0] = Calc::windChill(in.T, in.S); }, 0},
    {"heat", "K", [](Inputs& in, Datum& d) { d.value[0] = Calc::heatIndex(in.T, in.Td); }, 0},
    {"humit", "F", [](Inputs& in, Datum& d) { d.value[0] = Calc::humiture(in.T, in.Td); }, 0},
    {"mrat", "g/kg", [](Inputs& in, Datum& d) { d.value[0] = Calc::mixRatio(in.Td, in.P); }, 0},
    {"smrat", "g/kg", [](Inputs& in, Datum& d) { d.value[0] = Calc::mixRatio(in.T, in.P); }, 0},
    {"shum", "g/kg", [](Inputs& in, Datum& d) { d.value[0] = Calc::specHum(in.Td, in.P); }, 0},
    {"rhum", "%", [](Inputs& in, Datum& d) { d.value[0] = Calc::relHum(in.T, in.Td); }, 0},
    {"wetblb", "K", [](Inputs& in, Datum& d) { d.value[0] = Calc::wetBulb(in.T, in.Td, in.P); }, 0},
    {"thetaw", "K", [](Inputs& in, Datum& d) { d.value[0] = Calc::wetBulbPotTemp(in.T, in.Td, in.P); }, 0},
    {"thetae", "K", [](Inputs& in, Datum& d) { d.value[0] = Calc::equivPotTemp(in.T, in.Td, in.P); }, 0},
    {"thetav", "K", [](Inputs& in, Datum& d) { d.value[0] = Calc::virtPotTemp(in.T, in.Td, in.P); }, 0},
    {"theta", "K", [](Inputs& in, Datum& d) { d.value[0] = Calc::potTemp(in.T, in.P); }, 0},
    {"vtemp", "K", [](Inputs& in, Datum& d) { d.value[0] = Calc::virtTemp(in.T, in.Td, in.P); }, 0},
    {"fr", "", flightRules, 0},
};

Var const* find(char const* name) { return Var::find(VARS, name); }

} // namespace

char const* SfcDataTool::getUnits(char const* name) {
    Var const* v = find(name);
    return v ? v->units : "";
}

// An empty name returns before the station id is set, whereas an unknown name returns 0 with the
// id already in the datum.
int SfcDataTool::compute(SfcData& obs, VarSpec& spec, Datum& d) {
    d.initVals();
    char name[20];
    StrLib::copy(name, sizeof name, spec.var.abbr);
    if (!name[0])
        return 0;
    char units[20];
    StrLib::copy(units, sizeof units, spec.var.units);
    d.setId(obs.id);

    Var const* var = find(name);
    if (!var)
        return 0;
    float alt = obs.alt;
    float elev = obs.elev;
    // Needs both the altimeter setting and the elevation. If either is missing, the pressure is
    // passed to the formulas as missing.
    float stationPres = present(alt) && present(elev) ? Calc::sfcPrAlt(alt * INHG_TO_MB, elev) : MISSF;
    float speed = present(obs.windSpeed) ? obs.windSpeed * KT_TO_MS : MISSF;
    // The braces fill the members in declaration order. The last four are all floats, so swapping
    // speed and pressure would still compile.
    Inputs in{obs, spec, units, kelvin(obs.temp), kelvin(obs.dewp), speed, stationPres};
    var->fill(in, d);

    // Runs after the fill, which is why fill functions must leave their result in the row's units
    // and not in the requested ones.
    var->toUnits(d, var->units, units, converter());
    return var->unitValue >= 0 ? 1 : 0;
}

} // namespace VYK
