/*
 * Runs SfcDataTool::compute on reports built in memory and checks the numbers, text and return
 * code that come back. Tests mostly start from one filled-in station report, overwrite the fields
 * they are about and go through the compute helpers, which hand over a Datum with leftovers in it
 * so that output left uncleared shows up. Expected results sit in tables of cases, and the failure
 * message names the case. Many thermodynamic expectations come from Calc itself, so they check
 * which inputs and units reach a formula, not the formula. FM marks a missing number both in the
 * input and in the expected output.
 */
#include "surface/SfcDataTool.h"
#include "core/Calc.h"
#include "core/Const.h"
#include "core/StrLib.h"
#include "core/Vyk.h"
#include "fields/Datum.h"
#include "fields/VarSpec.h"
#include "surface/SfcData.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using VYK::Calc;
using VYK::Const;
using VYK::Datum;
using VYK::SfcData;
using VYK::SfcDataTool;
using VYK::StrLib;
using VYK::VarSpec;
using VYK::Vyk;

namespace {

// The missing value as a float, so that exact comparisons with the float fields of SfcData and
// Datum need no mixed types.
constexpr float FM = static_cast<float>(Const::MISS);

// The database path is static state shared by the whole test program. It is set before a test and
// emptied after it, so a later test does not inherit it.
class SfcDataToolTest : public testing::Test {
protected:
    void SetUp() override { Vyk::setDatabasePath(VYK_DATA_DIR); }
    void TearDown() override { Vyk::setDatabasePath(""); }
};

// A station at 200 m reporting at 17:56 UTC, with every group the table reads filled in.
SfcData station() {
    SfcData o;
    StrLib::copy(o.id, sizeof o.id, "KORD");
    o.date.set(2020, 1, 6, 17, 56, 0);
    o.elev = 200;
    o.temp = 20;
    o.dewp = 10;
    o.windDir = 270;
    o.windSpeed = 10;
    o.windGust = 20;
    o.slp = 1013.2f;
    o.alt = 29.92f;
    o.vis = 0.5f;
    o.ptend = 1.2f;
    o.ptendType = 3;
    o.prec1 = 1;
    o.prec3 = 3;
    o.prec6 = 6;
    o.prec12 = 12;
    o.prec24 = 24;
    o.maxTemp = 25;
    o.minTemp = 5;
    o.maxTemp6 = 22;
    o.minTemp6 = 8;
    o.snowCover = 7.5f;
    o.solar = 45;
    o.sst = 14;
    o.wavePeriod = 6;
    o.waveHeight = 1.5f;
    o.lowCloudAmount = '6';
    o.cloudTypes[0] = '5';
    o.cloudTypes[1] = '3';
    o.cloudTypes[2] = '-';
    return o;
}

// Leaves level and forecast time at their defaults; tests that need them set them on the returned
// specification. Empty units ask for the field's own units: "temp" gives 20 with "" just as with
// "C".
VarSpec spec(char const* name, char const* units = "") {
    VarSpec s;
    s.var.set(name, units);
    return s;
}

// The text "stale" and the value 123 are planted on purpose: a field with no text or no value must
// overwrite them with "" and FM, and a test that expects those would fail if compute left the old
// content.
Datum compute(SfcData& o, VarSpec& s, int* result = nullptr) {
    Datum d;
    d.setData("stale");
    d.setValue(0, 123.0f);
    int r = SfcDataTool::compute(o, s, d);
    if (result)
        *result = r;
    return d;
}

// Builds a throwaway specification and passes it on; compute takes it by non-const reference, so
// it has to be a named variable. Tests that set a level or period use the overload above.
Datum compute(SfcData& o, char const* name, char const* units = "", int* result = nullptr) {
    VarSpec s = spec(name, units);
    return compute(o, s, result);
}

// A missing value has to match exactly. Other values get a fixed tolerance plus a relative one, so
// 1013.2 may be off by about 0.11 and 0.5 by about 0.01.
void expectValue(float expected, float actual, std::string const& what) {
    if (expected == FM)
        EXPECT_EQ(actual, FM) << what;
    else
        EXPECT_NEAR(actual, expected, 0.01f + std::abs(expected) * 1e-4f) << what;
}

} // namespace

// Fields taken from the report with no units requested. Pressure text is the last three digits in
// tenths (1013.2 gives 132), altimeter text the last three in hundredths (29.92 gives 992). The
// low cloud amount '6' is eighths: value 0.75, text "6". Without a period, "prec" takes the
// 24-hour amount, and "extt" takes the 24-hour maximum.
TEST_F(SfcDataToolTest, RawFields) {
    struct Case {
        char const* name;
        float value0, value1;
        char const* text;
    } const cases[] = {
        {"id", FM, FM, "KORD"},       {"CITY", FM, FM, "KORD"}, // names compare ignoring case
        {"time", FM, FM, "1756"},     {"temp", 20, FM, ""},       {"ttd", 20, 10, ""},
        {"dewp", 10, FM, ""},         {"dewd", 10, FM, ""},       {"wdir", 270, FM, ""},
        {"wspd", 10, FM, ""},         {"wgst", 20, FM, ""},       {"wbrb", 270, 10, ""},
        {"wbrbc", 270, 10, ""},       {"wind", 270, 10, ""},      {"uwndg", 270, 10, ""},
        {"vwndg", 270, 10, ""},       {"alt", 29.92f, FM, "992"}, {"pralt", 1013.2f, FM, "132"},
        {"pres", 1013.2f, FM, "132"}, {"elev", 200, FM, ""},      {"ptend", 1.2f, FM, "3"},
        {"prec1", 1, FM, ""},         {"prec3", 3, FM, ""},       {"prec6", 6, FM, ""},
        {"prec12", 12, FM, ""},       {"prec24", 24, FM, ""},     {"prec", 24, FM, ""},
        {"extt", 25, FM, ""},         {"maxt", 25, FM, ""},       {"maxt6", 22, FM, ""},
        {"maxt24", 25, FM, ""},       {"mint", 5, FM, ""},        {"mint6", 8, FM, ""},
        {"mint24", 5, FM, ""},        {"snwdp", 7.5f, FM, ""},    {"nlcld", 0.75f, FM, "6"},
        {"lcld", FM, FM, "5"},        {"mcld", FM, FM, "3"},      {"hcld", FM, FM, "-"},
        {"solar", 45, FM, ""},        {"sst", 14, FM, ""},        {"wavper", 6, FM, ""},
        {"wavhgt", 1.5f, FM, ""},     {"vis", 0.5f, FM, "5"}, // below a mile in tenths
    };
    SfcData o = station();
    for (auto const& c : cases) {
        // Starts at the opposite of the expected code, so the 1 has to come from compute.
        int result = 0;
        Datum d = compute(o, c.name, "", &result);
        EXPECT_EQ(result, 1) << c.name;
        EXPECT_STREQ(d.id, "KORD") << c.name;
        expectValue(c.value0, d.value[0], std::string(c.name) + " value 0");
        expectValue(c.value1, d.value[1], std::string(c.name) + " value 1");
        // No field in this table yields more than two values; the rest of the array must read as
        // missing.
        for (int i = 2; i < Datum::NUM_VALUES; ++i)
            EXPECT_EQ(d.value[i], FM) << c.name;
        EXPECT_STREQ(d.data, c.text) << c.name;
    }
}

// A report with nothing but an identifier must give missing values and empty text, never a number
// worked out from the missing marker. The second part adds one input of a pair: temperature
// without dew point, direction without speed.
TEST_F(SfcDataToolTest, MissingInputsGiveMissingOutputs) {
    SfcData o;
    StrLib::copy(o.id, sizeof o.id, "KORD");
    for (char const* name : {"temp",  "ttd",    "dewd", "wdir", "uwnd",  "vwnd",   "alt",  "pralt", "pres",
                             "vis",   "ptend",  "prec", "extt", "maxt",  "mint",   "rhum", "theta", "thetae",
                             "vpres", "wchill", "heat", "mrat", "cldcl", "cldclc", "time"}) {
        Datum d = compute(o, name);
        EXPECT_EQ(d.value[0], FM) << name;
        EXPECT_STREQ(d.data, "") << name;
    }
    // One of the two missing is enough.
    o.temp = 20;
    o.windDir = 270;
    EXPECT_EQ(compute(o, "dewd").value[0], FM);
    EXPECT_EQ(compute(o, "uwnd").value[0], FM);
    EXPECT_EQ(compute(o, "rhum").value[0], FM);
    EXPECT_EQ(compute(o, "theta").value[0], FM); // no altimeter, no station pressure

    // A name outside the table: 0, and the datum holds nothing but the station.
    int result = 1;
    Datum d = compute(o, "nosuch", "", &result);
    EXPECT_EQ(result, 0);
    EXPECT_STREQ(d.id, "KORD");
    EXPECT_STREQ(d.data, "");
    EXPECT_EQ(d.value[0], FM);
    compute(o, "", "", &result);
    EXPECT_EQ(result, 0);
}

// The first table covers the units a field has on its own, looked up ignoring case; unknown names
// and fields without units give an empty string. The second covers values converted to requested
// units.
TEST_F(SfcDataToolTest, UnitsAndConversion) {
    struct Units {
        char const* name;
        char const* units;
    } const units[] = {{"temp", "C"},   {"DEWD", "dC"},      {"wdir", "deg"},
                       {"wind", "knt"}, {"uwnd", "m/s"},     {"alt", "in_Hg"},
                       {"pres", "mb"},  {"vis", "mi"},       {"cldcl", "100 ft"},
                       {"cldcv", "%"},  {"ptend", "mb/3hr"}, {"prec", "mm"},
                       {"snwdp", "cm"}, {"wchilf", "W/m^2"}, {"humit", "F"},
                       {"theta", "K"},  {"id", ""},          {"clds", ""},
                       {"fr", ""},      {"nosuch", ""},      {"", ""}};
    for (auto const& u : units)
        EXPECT_STREQ(SfcDataTool::getUnits(u.name), u.units) << u.name;
    // A null name gives an empty string too, not a null pointer, so the result can be compared as
    // text.
    EXPECT_STREQ(SfcDataTool::getUnits(nullptr), "");

    // Pairs show which number is converted: "ttd" in F turns 20 into 68 and leaves the dew point
    // at 10, while "wind" in m/s leaves the direction 270 and turns 10 knots into 5.144. "vis"
    // converts before its text is made: 0.5 miles is 0.8047 km, hence "8" in tenths.
    struct Case {
        char const* name;
        char const* units;
        float value0, value1;
        char const* text;
    } const cases[] = {
        {"temp", "F", 68, FM, ""},
        {"temp", "C", 20, FM, ""}, // the own units: no conversion
        {"temp", "K", 293.15f, FM, ""},
        {"ttd", "F", 68, 10, ""}, // only the result value is converted
        {"wspd", "m/s", 5.144f, FM, ""},
        {"wind", "m/s", 270, 5.144f, ""}, // the speed of a wind pair
        {"uwnd", "knt", 10, FM, ""},
        {"vis", "km", 0.8047f, FM, "8"}, // the text follows the requested units
        {"snwdp", "mm", 75, FM, ""},
        {"pres", "hPa", 1013.2f, FM, "132"},
        {"alt", "mb", 1013.2f, FM, "992"}, // the text keeps the coded inches
        {"temp", "furlongs", FM, FM, ""},  // no rule: missing, not the number in the wrong units
    };
    SfcData o = station();
    for (auto const& c : cases) {
        Datum d = compute(o, c.name, c.units);
        std::string what = std::string(c.name) + " in " + c.units;
        expectValue(c.value0, d.value[0], what + " value 0");
        expectValue(c.value1, d.value[1], what + " value 1");
        EXPECT_STREQ(d.data, c.text) << what;
    }
}

TEST_F(SfcDataToolTest, ThermodynamicValues) {
    SfcData o = station();
    // The station's 20 C, 10 C and 10 knots in the units Calc is given here: kelvin and metres per
    // second. They must be kept in step with station().
    float T = 293.15f, Td = 283.15f, S = 5.144f;
    // The altimeter setting goes from inches to hPa first and is then brought to the station
    // height of 200 m. The sea-level pressure in the report plays no part.
    float P = Calc::sfcPrAlt(29.92f * static_cast<float>(SfcData::HPA_PER_INHG), 200);
    // The station pressure 200 m up from an altimeter of 29.92: about 23 mb below the setting.
    EXPECT_NEAR(P, 989.1f, 0.5f);

    // The first three numbers are independent of Calc and tie together: 12.27 / 23.37 is 52.5
    // percent. The mixing ratio, specific humidity and similar entries differ in whether T or Td
    // goes in, which is what tells "mrat" from "smrat".
    struct Case {
        char const* name;
        float expected;
    } const cases[] = {
        {"vpres", 12.27f},  // saturation pressure at the dew point
        {"svpres", 23.37f}, // at the temperature
        {"rhum", 52.5f},
        {"theta", Calc::potTemp(T, P)},
        {"thetae", Calc::equivPotTemp(T, Td, P)},
        {"thetaw", Calc::wetBulbPotTemp(T, Td, P)},
        {"thetav", Calc::virtPotTemp(T, Td, P)},
        {"vtemp", Calc::virtTemp(T, Td, P)},
        {"wetblb", Calc::wetBulb(T, Td, P)},
        {"mrat", Calc::mixRatio(Td, P)},
        {"smrat", Calc::mixRatio(T, P)},
        {"shum", Calc::specHum(Td, P)},
        {"heat", Calc::heatIndex(T, Td)},
        {"humit", Calc::humiture(T, Td)},
        {"wchill", Calc::windChillTemp(T, S)},
        {"wchilt", Calc::windChillTemp(T, S)},
        {"wchill2", Calc::windChillTemp2(T, S)},
        {"wchilt2", Calc::windChillTemp2(T, S)},
        {"wchilf", Calc::windChill(T, S)},
    };
    for (auto const& c : cases) {
        // If Calc returned the missing value for an input, the comparison below would pass with
        // missing on both sides. This check rules that out.
        ASSERT_NE(c.expected, FM) << c.name;
        EXPECT_NEAR(compute(o, c.name).value[0], c.expected, 0.15f) << c.name;
    }
    // Physical sense of the pressure-dependent ones: above the station, theta exceeds T.
    EXPECT_GT(compute(o, "theta").value[0], T);
    // Moisture adds latent heat, so the equivalent potential temperature must lie above the dry
    // one.
    EXPECT_GT(compute(o, "thetae").value[0], compute(o, "theta").value[0]);
    // By hand: 0.622 * 12.27 / (989.1 - 12.27) is 0.0078, or 7.8 grams per kilogram.
    EXPECT_NEAR(compute(o, "mrat").value[0], 7.8f, 0.3f);

    // "pres" by the level of the field specification: the station pressure at the surface, the lifted
    // condensation level, the sea-level pressure otherwise.
    VarSpec s = spec("pres");
    s.level.type1 = 1;
    Datum d = compute(o, s);
    EXPECT_NEAR(d.value[0], P, 0.01f);
    // The coded three-digit text goes with the sea-level pressure; the station pressure carries
    // none, and the "stale" text must be gone.
    EXPECT_STREQ(d.data, "");
    s.level.type1 = 5;
    EXPECT_NEAR(compute(o, s).value[0], Calc::lclPres(T, Td, P), 0.01f);
    // Air has to rise to reach its condensation level, so the pressure there is below that at the
    // station.
    EXPECT_LT(compute(o, s).value[0], P);
}

// Direction is where the wind comes from, so u is -speed * sin(dir) and v is -speed * cos(dir), in
// m/s from knots. For 180 degrees at 20 knots that is u 0 and v 10.288. Calm, filed as 0 and 0,
// must give zeros and not missing values. The tolerance absorbs the rounding of the sine and
// cosine.
TEST_F(SfcDataToolTest, WindComponents) {
    struct Case {
        float dir, speed, u, v;
    } const cases[] = {
        {270, 10, 5.144f, 0},                                       // from the west: blowing east
        {360, 10, 0, -5.144f},                                      // from the north: blowing south
        {90, 10, -5.144f, 0},  {180, 20, 0, 10.288f}, {0, 0, 0, 0}, // calm
    };
    for (auto const& c : cases) {
        SfcData o = station();
        o.windDir = c.dir;
        o.windSpeed = c.speed;
        std::string what = std::to_string(c.dir) + "/" + std::to_string(c.speed);
        EXPECT_NEAR(compute(o, "uwnd").value[0], c.u, 0.01f) << what;
        EXPECT_NEAR(compute(o, "vwnd").value[0], c.v, 0.01f) << what;
    }
}

TEST_F(SfcDataToolTest, PressureAndAltimeterTexts) {
    // Leading zeros stay: 30.05 is 3005 hundredths, hence "005". As a float 29.97 lies just below
    // its decimal value, yet must list as "997". The pressure text cuts the tenths: 1019.98 is
    // 10199.8 tenths and gives "199", where rounding would give "200". A sea-level pressure, when
    // present, wins over the altimeter.
    struct Case {
        char const* name;
        float slp, alt;
        float value;
        char const* text;
    } const cases[] = {
        {"alt", FM, 29.92f, 29.92f, "992"},
        {"alt", FM, 30.05f, 30.05f, "005"},
        {"alt", FM, 29.97f, 29.97f, "997"},
        {"pralt", FM, 30.00f, 1015.92f, "159"}, // from the altimeter without a sea-level pressure
        // Q1020 filed as 30.12 inches lists within half a hundredth of an inch of 1020.
        {"pralt", FM, 30.12f, 1019.98f, "199"},
        {"pralt", 998.7f, 30.00f, 998.7f, "987"},
        {"pralt", FM, FM, FM, ""},
        {"pres", 1002.0f, FM, 1002.0f, "020"},
        {"pres", 987.6f, FM, 987.6f, "876"},
    };
    for (auto const& c : cases) {
        SfcData o = station();
        // Both are replaced together; a sea-level pressure left from station() would hide the
        // altimeter cases.
        o.slp = c.slp;
        o.alt = c.alt;
        Datum d = compute(o, c.name);
        std::string what = std::string(c.name) + " " + std::to_string(c.slp) + " " + std::to_string(c.alt);
        expectValue(c.value, d.value[0], what);
        EXPECT_STREQ(d.data, c.text) << what;
    }
}

TEST_F(SfcDataToolTest, PeriodsOfPrecipitationAndExtremes) {
    SfcData o = station();
    // The middle digits of the code hold the hours: 4006000 asks for the 6-hour amount, 2024000
    // for the 24-hour extreme.
    struct Case {
        char const* name;
        int code; // packed forecast time of the field specification; 0 for none
        float expected;
    } const cases[] = {
        {"prec", 4024000, 24}, {"prec", 4012000, 12}, {"prec", 4006000, 6}, {"prec", 4003000, 3},
        {"maxt", 2024000, 25}, {"maxt", 2006000, 22}, {"mint", 2024000, 5}, {"mint", 2006000, 8},
    };
    for (auto const& c : cases) {
        VarSpec s = spec(c.name);
        s.fore.set(c.code);
        // Makes sure the period was stored as given. Had it been lost, compute would fall back to
        // its choice without a period, and the 24-hour cases would still pass.
        EXPECT_EQ(s.fore.toCode(), c.code);
        EXPECT_EQ(compute(o, s).value[0], c.expected) << c.name << " " << c.code;
    }

    // Without a period: the longest of 24, 12 and 6 hours that is present.
    o.prec24 = FM;
    EXPECT_EQ(compute(o, "prec").value[0], 12);
    o.prec12 = FM;
    EXPECT_EQ(compute(o, "prec").value[0], 6);
    o.prec6 = FM;
    EXPECT_EQ(compute(o, "prec").value[0], FM); // the 3-hour amount is no stand-in
    // With the 24-hour extremes gone, the 6-hour ones take their place.
    o.maxTemp = FM;
    o.minTemp = FM;
    EXPECT_EQ(compute(o, "maxt").value[0], 22);
    EXPECT_EQ(compute(o, "mint").value[0], 8);

    // "extt": the 24-hour extremes first, then the 6-hour one that fits the report hour.
    struct Hour {
        int hour, minute;
        float maxTemp6, minTemp6, expected;
    } const hours[] = {
        {12, 0, FM, 8, 8},  {15, 0, FM, 8, FM}, {6, 0, 22, 8, 8},
        {18, 0, 22, 8, 22}, {0, 0, 22, FM, 22}, {23, 50, 22, 8, 22}, // 23:50 counts as the 00 UTC report
    };
    for (auto const& h : hours) {
        SfcData x = station();
        // The 24-hour extremes have priority and would answer before the hour is looked at.
        x.maxTemp = x.minTemp = FM;
        x.maxTemp6 = h.maxTemp6;
        x.minTemp6 = h.minTemp6;
        x.date.set(2020, 1, 6, h.hour, h.minute, 0);
        expectValue(h.expected, compute(x, "extt").value[0], "extt at " + std::to_string(h.hour));
    }
    SfcData x = station();
    // The 24-hour minimum of 5 comes before the 6-hour values 22 and 8, which are still in the
    // report.
    x.maxTemp = FM;
    EXPECT_EQ(compute(x, "extt").value[0], 5);
}

TEST_F(SfcDataToolTest, CloudsAndCeiling) {
    // The ceiling is in hundreds of feet and comes from the lowest broken or overcast layer, so
    // 2500 ft gives 25; a lone scattered or few layer is used when there is none. The cover comes
    // from the greatest amount, so in the first case the two fields use different layers. An okta
    // digit counts eighths: '6' is 75 percent.
    struct Case {
        std::vector<std::pair<char, float>> layers;
        float ceiling;
        char const* ceilingText;
        float cover;
        char const* coverText;
    } const cases[] = {
        {{{'S', 1200}, {'B', 2500}, {'O', 8000}}, 25, "25", 100, "OVC"},
        {{{'S', 1200}}, 12, "12", 33, "SCT"},
        {{{'F', 4000}}, 40, "40", 16, "FEW"},
        {{{'C', FM}}, 500, "", 0, "CLR"}, // a clear sky plots the highest ceiling
        {{{'X', FM}}, FM, "", 100, "OBX"},
        {{{'6', 700}}, 7, "7", 75, "6"}, // okta covers
        {{{'0', FM}}, 500, "", 0, "0"},
        {{}, FM, "", FM, ""}, // no layers
    };
    for (auto const& c : cases) {
        SfcData o = station();
        for (size_t i = 0; i < c.layers.size(); ++i)
            o.clouds[i].set(c.layers[i].first, c.layers[i].second);
        // The layers are written straight into the array, so the count has to be set by hand to
        // match.
        o.numCloud = static_cast<int>(c.layers.size());
        // An empty list has no first layer to name the case after.
        std::string what = c.layers.empty() ? std::string("none") : std::string(1, c.layers[0].first);
        Datum d = compute(o, "cldcl");
        expectValue(c.ceiling, d.value[0], "cldcl " + what);
        EXPECT_STREQ(d.data, c.ceilingText) << what;
        d = compute(o, "cldcv");
        expectValue(c.cover, d.value[0], "cldcv " + what);
        EXPECT_STREQ(d.data, c.coverText) << what;
    }

    // The layer set with its heights, and the ceiling code of the significant layer.
    SfcData o = station();
    o.clouds[0].set('S', 1200);
    o.clouds[1].set('B', 2500);
    o.numCloud = 2;
    int result = 1;
    Datum d = compute(o, "clds", "", &result);
    // For "clds" a return of 0 does not mean that the datum is empty: text and heights are filled
    // in as the next lines show.
    EXPECT_EQ(result, 0);
    // One character per layer, padded with blanks to five; the value with the same index is that
    // layer's height in feet.
    EXPECT_STREQ(d.data, "SB   ");
    EXPECT_EQ(d.value[0], 1200);
    EXPECT_EQ(d.value[1], 2500);
    EXPECT_EQ(d.value[2], FM);
    // Each height is converted once, from feet.
    d = compute(o, "clds", "m");
    // 1200 * 0.3048 is 365.76; a second conversion would give about 111.5.
    EXPECT_NEAR(d.value[0], 365.76f, 0.01f);
    EXPECT_NEAR(d.value[1], 762.0f, 0.01f);
    // A missing height must pass through the conversion unchanged.
    EXPECT_EQ(d.value[2], FM);
    EXPECT_EQ(compute(o, "cldclc").value[0], 5); // 2500 ft: 600 to 1000 m
    o.clouds[0].set('C', FM);
    // Takes the broken layer, still in the second slot, out of the count. A clear sky has no
    // ceiling code, although "cldcl" gives 500 for it.
    o.numCloud = 1;
    EXPECT_EQ(compute(o, "cldclc").value[0], FM);
}

TEST_F(SfcDataToolTest, FlightRules) {
    // The category runs from 0 (VFR) to 3 (LIFR), and the worse of ceiling and visibility decides:
    // 2000 ft alone would be marginal, but 2 miles makes it IFR. The limits belong to the marginal
    // side, so 3000 ft and 5 miles are MVFR while 3100 ft with 5.5 miles is VFR. A lack of data
    // gives no category, which must not be confused with VFR.
    struct Case {
        char cover;
        float heightFt, visMi;
        float category;
        char const* word;
    } const cases[] = {
        {'B', 800, 10, 2, "IFR"},   {' ', FM, 4, 1, "MVFR"},
        {' ', FM, FM, FM, ""},                                  // nothing to judge by: no category
        {'B', 400, 10, 3, "LIFR"},  {'O', 3000, 10, 1, "MVFR"}, // "up to 3000 ft" is marginal
        {'O', 3100, 5, 1, "MVFR"},  {'O', 3100, 5.5f, 0, "VFR"},
        {'S', 400, 10, 0, "VFR"}, // scattered is no ceiling
        {'F', 400, FM, FM, ""},   // nor is a few, and then nothing is known
        {'B', FM, 0.5f, 3, "LIFR"}, {'B', 2000, 2, 2, "IFR"},
        {'8', 600, 10, 2, "IFR"}, // okta covers of five eighths and more are ceilings
        {'5', 400, 10, 3, "LIFR"},  {'4', 400, 10, 0, "VFR"},
        {'0', 400, FM, FM, ""},     {'C', FM, 10, 0, "VFR"},
        {'X', 100, 10, 0, "VFR"},
    };
    for (auto const& c : cases) {
        SfcData o = station();
        // Overwritten in every case, since the station's half mile would make the result LIFR by
        // itself.
        o.vis = c.visMi;
        // A blank cover stands for a report without cloud layers, leaving the visibility to
        // decide.
        if (c.cover != ' ') {
            o.clouds[0].set(c.cover, c.heightFt);
            o.numCloud = 1;
        }
        std::string what =
            std::string(1, c.cover) + " " + std::to_string(c.heightFt) + " " + std::to_string(c.visMi);
        Datum d = compute(o, "fr");
        expectValue(c.category, d.value[0], "fr " + what);
        EXPECT_STREQ(d.data, c.word) << what;
    }
}

TEST_F(SfcDataToolTest, Weather) {
    // A leading '!' marks METAR weather; text without it is an SAO code. "wx" answers in METAR
    // form and "sawx" in SAO form, whichever was stored, so the intensity sign changes sides: "R-"
    // becomes "-RA" and back. The value is 0 for the precipitation cases and 1 for obstructions to
    // vision or no weather. "txtwx" gives words and no value.
    struct Case {
        char const* weather;
        char const* name;
        float value;
        char const* text;
    } const cases[] = {
        {"!-RA", "wx", 0, "-RA"},   {"!BR", "wx", 1, "BR"}, // an obstruction to vision
        {"!BCFG", "wx", 1, "BCFG"}, {"", "wx", 1, ""},
        {"R-", "wx", 0, "-RA"}, // an SAO code as METAR
        {"F", "wx", 1, "FG"},       {"!-RA", "sawx", 0, "R-"},
        {"!BR", "sawx", 1, "F"},    {"F", "sawx", 1, "F"},
        {"BS", "sawx", 1, "BS"},    {"TRW+", "sawx", 0, "TRW+"},
        {"", "sawx", 1, ""},        {"!-RA", "txtwx", FM, "light rain"},
    };
    for (auto const& c : cases) {
        SfcData o = station();
        StrLib::copy(o.weather, sizeof o.weather, c.weather);
        Datum d = compute(o, c.name);
        std::string what = std::string(c.name) + " of " + c.weather;
        expectValue(c.value, d.value[0], what);
        EXPECT_STREQ(d.data, c.text) << what;
    }
}
