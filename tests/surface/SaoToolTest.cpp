/*
 * Feeds hand-written hourly aviation reports to SaoTool and compares the decoded fields with
 * expected values, mostly through tables with one report per row. A text is wrapped in an
 * SfcWmoData with a region, a format and a file date, because all three can be input to the
 * decoding: the region goes with the units, and the file hour decides how a bare temperature in
 * the remarks is read. The later tests cut and damage a long report at random and then decode four
 * reports read in sequence from a bulletin file. Missing values are compared exactly, others
 * within a tolerance.
 */
#include "surface/SaoTool.h"
#include "core/Const.h"
#include "core/Date.h"
#include "core/StrLib.h"
#include "surface/SfcData.h"
#include "surface/SfcWmoData.h"
#include "surface/SfcWmoFile.h"

#include <cstring>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

using VYK::Const;
using VYK::SaoTool;
using VYK::SfcData;
using VYK::SfcWmoData;
using VYK::StrLib;

namespace {

// The missing marker as a float, so that expected columns and decoded fields can be compared with
// == without a difference in type or rounding.
constexpr float FM = static_cast<float>(Const::MISS);
// Region codes as put into SfcWmoData::region. In the tables below US temperatures come back
// converted from Fahrenheit, while Canadian and Mexican ones stay as coded; OTHER serves just for
// the damaged reports.
constexpr int US = 1, CANADA = 2, MEXICO = 3, OTHER = 4;

// Decodes a report of a region as the splitter hands it over: format 3 (hourly SA), filed at 18 UTC.
SfcData decodeAs(int region, std::string const& text, int* result = nullptr, int fileHour = 18) {
    // The file date is 6 January 2020 at fileHour. The hour matters to the caller: at 18 a bare
    // "35" in the remarks is the minimum, at 3 a bare "75" is the maximum. The size of the buffer
    // goes along with the copy because damaged texts can grow well beyond the original report.
    SfcWmoData report;
    report.region = region;
    report.format = 3;
    report.date.set(2020, 1, 6, fileHour, 0, 0);
    StrLib::copy(report.data, sizeof report.data, text.c_str());
    SfcData obs;
    int r = SaoTool::decode(report, obs);
    if (result)
        *result = r;
    return obs;
}

SfcData decodeUs(std::string const& text) { return decodeAs(US, text); }

// A missing expectation must be missing exactly; a value within the decoder's rounding.
void expectValue(float expected, float actual, char const* what, std::string const& text) {
    // The marker must not pass by tolerance, nor a real value stand in its place. The 0.05 covers
    // expectations rounded to one or two decimals, such as 54 F = 12.22 C written as 12.2.
    if (expected == FM)
        EXPECT_EQ(actual, FM) << what << " of " << text;
    else
        EXPECT_NEAR(actual, expected, 0.05) << what << " of " << text;
}

} // namespace

// The coded digits are hundredths of an inch without the leading figure: 992 gives 29.92 and 12
// gives 30.12. The choice between adding 30 and adding 20 turns between 500 (35.00) and 501
// (25.01), so both sides of that edge are listed. A negative or missing code gives the missing
// value.
TEST(SaoTool, AltimeterDigits) {
    struct Case {
        float coded, inches;
    } const cases[] = {{992, 29.92f}, {12, 30.12f}, {0, 30.00f}, {500, 35.00f},
                       {501, 25.01f}, {-1, FM},     {FM, FM}};
    for (auto const& c : cases)
        expectValue(c.inches, SaoTool::decodeAlt(c.coded), "altimeter", std::to_string(c.coded));
}

// Traces one group in full: 132 is tenths of a hectopascal with the leading 10 dropped (1013.2),
// 54 and 43 are Fahrenheit, 1810 is 180 degrees at 10 knots, and 992 is 29.92 inches. The time
// comes from the report's own 1756, not from the 18 UTC of the file. With nothing after the group,
// the comment must be empty.
TEST(SaoTool, MainGroupOfAUsReport) {
    int result = 0;
    SfcData obs = decodeAs(US, "KABC SA 1756 132/54/43/1810/992 ", &result);
    EXPECT_EQ(result, 1);
    EXPECT_STREQ(obs.id, "KABC");
    EXPECT_STREQ(obs.stationType, "SA");
    EXPECT_EQ(obs.reportType, 3);
    EXPECT_EQ(obs.date.hour, 17);
    EXPECT_EQ(obs.date.minute, 56);
    EXPECT_NEAR(obs.slp, 1013.2f, 0.01);
    EXPECT_NEAR(obs.temp, 12.2f, 0.05); // 54 F
    EXPECT_NEAR(obs.dewp, 6.1f, 0.05);  // 43 F
    EXPECT_EQ(obs.windDir, 180.0f);
    EXPECT_EQ(obs.windSpeed, 10.0f);
    EXPECT_EQ(obs.windGust, FM);
    EXPECT_NEAR(obs.alt, 29.92f, 0.001);
    EXPECT_STREQ(obs.comment, "");
}

// The cases every SAO decoder must get right, side by side.
TEST(SaoTool, KeyCases) {
    // The second row is a METAR: a day-time word stands where the type word should be, so the
    // result is 0 and all fields listed stay missing. In the third row the minus before BKN marks
    // a thin layer, reported as a lower-case cover, and the layer has no height because no number
    // precedes it.
    struct Case {
        char const* text;
        int result;
        float slp, temp, dewp, dir, speed, alt;
        char cover; // of the first layer; 0 for none
        float heightFt;
    } const cases[] = {
        {"KABC SA 1756 132/54/43/1810/992", 1, 1013.2f, 12.2f, 6.1f, 180, 10, 29.92f, 0, FM},
        {"KABC 251756Z 18010KT 10SM CLR 12/06 A2992", 0, FM, FM, FM, FM, FM, FM, 0, FM},
        {"KABC SA 1756 -BKN 7 132/54/43/1810/992", 1, 1013.2f, 12.2f, 6.1f, 180, 10, 29.92f, 'b', FM},
        {"KABC SA 1756 12 SCT 7 132/54/43/1810/992", 1, 1013.2f, 12.2f, 6.1f, 180, 10, 29.92f, 'S', 1200},
        {"KABC SA 1756 800/54/43/1810/025", 1, 1080.0f, 12.2f, 6.1f, 180, 10, 30.25f, 0, FM}, // 980 mb
    };
    for (auto const& c : cases) {
        int result = -1;
        SfcData o = decodeAs(US, c.text, &result);
        EXPECT_EQ(result, c.result) << c.text;
        expectValue(c.slp, o.slp, "slp", c.text);
        expectValue(c.temp, o.temp, "temp", c.text);
        expectValue(c.dewp, o.dewp, "dewp", c.text);
        expectValue(c.dir, o.windDir, "dir", c.text);
        expectValue(c.speed, o.windSpeed, "speed", c.text);
        expectValue(c.alt, o.alt, "alt", c.text);
        // The assertion on the count comes first because clouds[0] means nothing while no layer is
        // in use.
        if (c.cover) {
            ASSERT_GE(o.numCloud, 1) << c.text;
            EXPECT_EQ(o.clouds[0].cover, c.cover) << c.text;
            expectValue(c.heightFt, o.clouds[0].height, "height", c.text);
        } else {
            EXPECT_EQ(o.numCloud, 0) << c.text;
        }
    }
}

TEST(SaoTool, MainGroupForms) {
    // Rows vary which elements are present and how they are written. An M keeps its slot as
    // missing, whereas a group that starts with 54/43 has no pressure at all and must not take 54
    // for one. CALM, or C in a Mexican report, is direction 0 and speed 0 rather than missing.
    // Gusts follow G, a plus or MAS: 2715+25 is 270 degrees, 15 knots, gust 25. In Canadian
    // pressure 046 becomes 1004.6.
    struct Case {
        int region;
        char const* text;
        float slp, temp, dewp, dir, speed, gust, alt;
    } const cases[] = {
        {US, "KABC SA 1756 132/54/43/1810G25/992 ", 1013.2f, 12.2f, 6.1f, 180, 10, 25, 29.92f},
        {US, "KABC SA 1756 OVC 7 132 54/43/CALM/992 ", 1013.2f, 12.2f, 6.1f, 0, 0, FM, 29.92f},
        {US, "KABC SA 1756 M/54/43/1810/M ", FM, 12.2f, 6.1f, 180, 10, FM, FM},
        {US, "KABC SA 1756 54/43/1810/992 ", FM, 12.2f, 6.1f, 180, 10, FM, 29.92f},
        {US, "KABC SA 1756 OVC 7 54/43/CALM/992 ", FM, 12.2f, 6.1f, 0, 0, FM, 29.92f},
        {US, "KABC SA 1756 1810G25/992 ", FM, FM, FM, 180, 10, 25, 29.92f},
        {US, "KABC SA 1756 E1810 ", FM, FM, FM, 180, 10, FM, FM},
        // Pressure hundreds settled by the altimeter.
        {US, "KABC SA 1756 800/54/43/1810/025 ", 1080.0f, 12.2f, 6.1f, 180, 10, FM, 30.25f},
        {US, "KABC SA 1756 100/54/43/1810/925 ", 910.0f, 12.2f, 6.1f, 180, 10, FM, 29.25f},
        // Canadian reports keep degrees Celsius and mark the gust with a plus.
        {CANADA, "WZR SA 1400 AUTO8 M M M 046/01/00/0401/M/M 1005 6-4MM ", 1004.6f, 1, 0, 40, 1, FM, FM},
        {CANADA, "YYZ SA 1400 132/-5/-8/2715+25/992 ", 1013.2f, -5, -8, 270, 15, 25, 29.92f},
        {MEXICO, "MMMX SA 1800 132/20/10/C/992 ", 1013.2f, 20, 10, 0, 0, FM, 29.92f},
        {MEXICO, "MMMX SA 1800 7 20/10 3605 992 ", FM, 20, 10, 360, 5, FM, 29.92f},
        {MEXICO, "MMMX SA 1800 7 20/10 3605MAS15 992 ", FM, 20, 10, 360, 5, 15, 29.92f},
    };
    for (auto const& c : cases) {
        SfcData o = decodeAs(c.region, c.text);
        expectValue(c.slp, o.slp, "slp", c.text);
        expectValue(c.temp, o.temp, "temp", c.text);
        expectValue(c.dewp, o.dewp, "dewp", c.text);
        expectValue(c.dir, o.windDir, "dir", c.text);
        expectValue(c.speed, o.windSpeed, "speed", c.text);
        expectValue(c.gust, o.windGust, "gust", c.text);
        expectValue(c.alt, o.alt, "alt", c.text);
    }
}

TEST(SaoTool, StationAndTypeWords) {
    // SP gives report type 4; SA, RS and SM give 3. When two type and time pairs follow each
    // other, the first wins: "SM 1800 SA 1756" is filed at 18:00. A text is refused when the type
    // word is absent, the station is missing, or the identifier is too long, as with the six
    // letters of KABCDE.
    struct Case {
        char const* text;
        int result, reportType;
        char const* id;
        int hour, minute;
    } const cases[] = {
        {"KABC SA 1756 132/54/43/1810/992", 1, 3, "KABC", 17, 56},
        {"\x1e  KABC SP 1812 132/54/43/1810/992", 1, 4, "KABC", 18, 12},
        {"ABC RS COR 1750 132/54/43/1810/992", 1, 3, "ABC", 17, 50},
        {"KABC SM 1800 SA 1756 AUTO AMOS 132/54/43/1810/992", 1, 3, "KABC", 18, 0},
        {"KABC 251753Z 18010KT 10SM", 0, 0, "", Const::MISS, Const::MISS},
        {"SA 1756 132/54/43", 0, 0, "", Const::MISS, Const::MISS},
        {"KABCDE SA 1756", 0, 0, "", Const::MISS, Const::MISS},
        {"KABC", 0, 0, "", Const::MISS, Const::MISS},
        {"", 0, 0, "", Const::MISS, Const::MISS},
    };
    for (auto const& c : cases) {
        // The region is left unset here, so the loop checks pressure but no temperature, whose
        // unit would depend on it.
        SfcWmoData report;
        report.format = 3;
        report.date.set(2020, 1, 6, 18, 0, 0);
        StrLib::copy(report.data, sizeof report.data, c.text);
        SfcData o;
        EXPECT_EQ(SaoTool::decode(report, o), c.result) << c.text;
        // A refused text is judged by its result alone; the contents of the record are not
        // examined.
        if (c.result == 0)
            continue;
        EXPECT_EQ(o.reportType, c.reportType) << c.text;
        EXPECT_STREQ(o.id, c.id) << c.text;
        EXPECT_EQ(o.date.hour, c.hour) << c.text;
        EXPECT_EQ(o.date.minute, c.minute) << c.text;
        EXPECT_NEAR(o.slp, 1013.2f, 0.01) << c.text;
    }

    // A bare text has no file date and no region: the values are kept as read.
    char text[] = "KABC SA 1756 132/54/43/1810/992";
    SfcData o;
    EXPECT_EQ(SaoTool::decode(text, o), 1);
    EXPECT_STREQ(o.id, "KABC");
    EXPECT_EQ(o.temp, 54.0f);
    // The cast gives the null pointer the type of a bare text, which selects that overload. It
    // must answer 0 instead of reading through the pointer.
    EXPECT_EQ(SaoTool::decode(static_cast<char*>(nullptr), o), 0);
}

TEST(SaoTool, SkyLayers) {
    // covers and heights run in parallel, one letter and one height per layer. Heights are coded
    // in hundreds of feet, so "E12 BKN" is 1200 and "M7 OVC" is 700; the letter in front is not
    // part of the number. A lower-case letter is a thin layer, and "-0VC" with a zero still counts
    // as overcast. "SCT V BKN" yields two layers, the second without a height. For CLR the 120
    // after BLO is not taken as a height.
    struct Case {
        int region;
        char const* text;
        char const* covers; // cover of each layer in use
        std::vector<float> heights;
        float vis;
    } const cases[] = {
        {US, "KABC SA 1756 -BKN 7 132/54/43/1810/992", "b", {FM}, 7},
        {US, "KABC SA 1756 12 SCT 7 132/54/43/1810/992", "S", {1200}, 7},
        {US, "KABC SA 1756 M7 OVC 1/2F 132/54/43/1810/992", "O", {700}, 0.5f},
        {US, "KABC SA 1756 E12 BKN 25 -0VC 15 132/54/43/1810/992", "Bo", {1200, 2500}, 15},
        {US, "KABC SA 1756 CLR BLO 120 7 132/54/43/1810/992", "C", {FM}, 7},
        {US, "KABC SA 1756 W2 X 1/4F 132/54/43/1810/992", "X", {200}, 0.25f},
        {US, "KABC SA 1756 12 SCT V BKN 7 132/54/43/1810/992", "SB", {1200, FM}, 7},
        // A sixth layer takes the place of the fifth.
        {US,
         "KABC SA 1756 1 SCT 2 SCT 3 BKN 4 BKN 5 OVC 6 OVC 7 132/54/43/1810/992",
         "SSBBO",
         {100, 200, 300, 400, 600},
         7},
        // A number without a cover word after it is the visibility, not a layer.
        {US, "KABC SA 1756 15 132/54/43/1810/992", "", {}, 15},
        {US, "KABC SA 1756 M 7 132/54/43/1810/992", "", {}, 7},
        {MEXICO, "MMMX SA 1800 10 MNU 7 20/10 3605 992", "S", {1000}, 7},
        {MEXICO, "MMMX SA 1800 /NUB 7 20/10 3605 992", "B", {25000}, 7},
    };
    for (auto const& c : cases) {
        SfcData o = decodeAs(c.region, c.text);
        int n = static_cast<int>(std::strlen(c.covers));
        // Must stop the test on a mismatch, since the loop indexes both the layers and the
        // expected heights by this count.
        ASSERT_EQ(o.numCloud, n) << c.text;
        for (int i = 0; i < n; ++i) {
            EXPECT_EQ(o.clouds[i].cover, c.covers[i]) << i << " of " << c.text;
            expectValue(c.heights[i], o.clouds[i].height, "height", c.text);
        }
        expectValue(c.vis, o.vis, "vis", c.text);
    }
}

TEST(SaoTool, VisibilityAndWeather) {
    // The body is what stands between the sky and the main group. Digits run together are split,
    // so "11/2" is 1.5; a zero denominator is dropped, so "3/0" is 3; and the marks <, +, V and BV
    // do not change the number. What follows the number is the weather: "2VR-F" gives 2 and "R-F".
    struct Case {
        char const* body;
        float vis;
        char const* weather;
    } const cases[] = {
        {"1/2F", 0.5f, "F"},
        {"1 1/2R-", 1.5f, "R-"},
        {"11/2", 1.5f, ""},
        {"3/0", 3, ""},
        {"15+", 15, ""},
        {"7TRW+", 7, "TRW+"},
        {"<1/4S-", 0.25f, "S-"},
        {"BV5", 5, ""},
        {"2VR-F", 2, "R-F"},
        {"M", FM, ""},
        {"", FM, ""},
    };
    for (auto const& c : cases) {
        std::string text = std::string("KABC SA 1756 OVC ") + c.body + " 132/54/43/1810/992 ";
        SfcData o = decodeUs(text);
        expectValue(c.vis, o.vis, "vis", text);
        EXPECT_STREQ(o.weather, c.weather) << text;
        // The pressure shows that the main group is still found after each odd body, not swallowed
        // by it.
        EXPECT_NEAR(o.slp, 1013.2f, 0.01) << text;
    }
    // Here the main group ends without an altimeter, so 30.05 can come just from the ALSTG words,
    // and they must not hide the weather that follows.
    SfcData o = decodeUs("KABC SA 1756 OVC 7 ALSTG 005 R- M/54/43/1810 ");
    EXPECT_NEAR(o.alt, 30.05f, 0.001);
    EXPECT_STREQ(o.weather, "R-");
}

TEST(SaoTool, UsRemarks) {
    // The body leaves the pressure, tendency and extremes for the remarks to fill.
    std::string const head = "KABC SA 1756 OVC 7 M/54/43/1810/M ";
    // Each row names the one field it checks by a pointer to member. Amounts are hundredths of an
    // inch turned into millimetres, snow depth is inches turned into centimetres. "60520 ONE"
    // splits into tendency 6, change 05 and rain 20; ONE adds a whole inch, giving 1.20 in = 30.48
    // mm. "4/012" is 12 in = 30.48 cm. Tendencies starting with 6 or 7 are falls, hence -1.2 for
    // 57012. "47535" holds a maximum of 75 F and a minimum of 35 F.
    struct Case {
        char const* remarks;
        float SfcData::*field;
        float expected;
    } const cases[] = {
        {"SLP 132", &SfcData::slp, 1013.2f},
        {"SLP 982", &SfcData::slp, 998.2f},
        {"4/012 ", &SfcData::snowCover, 30.48f},
        {"90410 ", &SfcData::snowCover, 25.4f},
        {"52012 ", &SfcData::ptend, 1.2f},
        {"57012 ", &SfcData::ptend, -1.2f},
        {"605 ", &SfcData::ptend, -0.5f},
        {"60520 ONE ", &SfcData::prec6, 30.48f},
        {"30520 ", &SfcData::prec6, 5.08f},
        {"30520 ", &SfcData::ptend, 0.5f},
        {"6012/ ", &SfcData::prec6, 3.048f},
        {"6///// ", &SfcData::prec6, FM},
        {"70123 ", &SfcData::prec24, 31.242f},
        {"20123 ", &SfcData::prec24, 31.242f},
        {"52012 20123 ", &SfcData::prec24, FM}, // right after a tendency it is no 24-hour amount
        {"10056 ", &SfcData::maxTemp6, 13.33f},
        {"10050 ", &SfcData::maxTemp6, FM}, // below the temperature
        {"52012 20032 ", &SfcData::minTemp6, 0.0f},
        {"20032 ", &SfcData::prec24, 8.128f}, // without a tendency before it, an old 24-hour amount
        {"47535 ", &SfcData::maxTemp, 23.89f},
        {"47535 ", &SfcData::minTemp, 1.67f},
        {"24 HR MAX 75 ", &SfcData::maxTemp, 23.89f},
        {"MRNG MIN 35 ", &SfcData::minTemp, 1.67f},
        {"35 ", &SfcData::minTemp, 1.67f}, // filed in the day: a bare number is the minimum
    };
    for (auto const& c : cases) {
        std::string text = head + c.remarks;
        SfcData o = decodeUs(text);
        expectValue(c.expected, o.*(c.field), "field", text);
    }

    SfcData o = decodeUs(head + "8/5// WEA: R-F PK WND 1825/45 TWR VSBY 3 FROPA ");
    // cloudTypes is compared by length, without relying on a terminator. The slashes of "8/5//"
    // come back as dashes, the word after WEA: goes to the weather, and the unclaimed rest is kept
    // verbatim as the comment, trailing blank included.
    EXPECT_EQ(std::string(o.cloudTypes, 3), "5--");
    EXPECT_STREQ(o.weather, "R-F");
    EXPECT_STREQ(o.comment, "PK WND 1825/45 TWR VSBY 3 FROPA ");

    // The bare number of an evening file is the maximum.
    o = decodeAs(US, head + "75 ", nullptr, 3);
    EXPECT_NEAR(o.maxTemp, 23.89f, 0.05);
    EXPECT_EQ(o.minTemp, FM);

    // An AMOS station's three digits are no tendency.
    o = decodeUs("KABC SA 1756 AMOS OVC 7 M/54/43/1810/M 605 ");
    EXPECT_EQ(o.ptend, FM);
    // The unused digits are not lost: they stay in the comment. Without AMOS the same "605" is a
    // tendency of -0.5 in the table above.
    EXPECT_STREQ(o.comment, "605 ");
}

TEST(SaoTool, Checks) {
    // When temperature and dew point contradict each other (40 F against 45 F) the temperature is
    // discarded and the dew point kept. "41035" codes a maximum of 10 F; beside a temperature of
    // 75 F it must be 110 F = 43.33 C, but without a temperature it stays 10 F = -12.22 C.
    struct Case {
        char const* text;
        float temp, dewp, maxTemp;
    } const cases[] = {
        {"KABC SA 1756 132/40/45/1810/992 ", FM, 7.22f, FM},                // dew point above the temperature
        {"KABC SA 1756 132/135/45/1810/992 ", FM, 7.22f, FM},               // absurd temperature
        {"KABC SA 1756 132/75/60/1810/992 41035 ", 23.89f, 15.56f, 43.33f}, // maximum lost its hundred
        {"KABC SA 1756 132/M/20/1810/992 41035 ", FM, -6.67f, -12.22f},     // nothing to compare with
    };
    for (auto const& c : cases) {
        SfcData o = decodeUs(c.text);
        expectValue(c.temp, o.temp, "temp", c.text);
        expectValue(c.dewp, o.dewp, "dewp", c.text);
        expectValue(c.maxTemp, o.maxTemp, "maxTemp", c.text);
    }
}

TEST(SaoTool, GarbledAndTruncatedReportsDecodeAsFarAsTheyGo) {
    std::string const full = "KABC SA 1756 AMOS E12 BKN 25 OVC 1 1/2TRW+ 132/54/43/1810G25/992 SLP 132 "
                             "8/578 4/012 52012 60520 ONE 70123 10156 20032 47535 24 HR MAX 75 PK WND "
                             "1825/45 TWR VSBY 3 FROPA";
    // Every cut of the report: no crash, and what was complete before the cut is kept.
    for (size_t n = 0; n <= full.size(); ++n) {
        std::string cut = full.substr(0, n);
        int result = -1;
        SfcData o = decodeAs(US, cut, &result);
        // Seven characters are "KABC SA", so a station and a type word are enough for success,
        // even without a time.
        EXPECT_EQ(result, n >= 7 ? 1 : 0) << cut;
        // The limits are the points where an element is complete: just after OVC for the second
        // layer, and after "SLP 132" for the pressure. Shorter cuts are not checked for it, as a
        // half-read number may give another value.
        if (n >= full.find("25 OVC") + 6) {
            EXPECT_EQ(o.numCloud, 2) << cut;
        }
        if (n >= full.find(" 8/578")) {
            EXPECT_NEAR(o.slp, 1013.2f, 0.01) << cut;
        }
    }

    // Random damage: bytes replaced, removed or repeated, control and high bytes included.
    std::mt19937 rng(11);
    // Starts at 1 because a zero byte would end the text early and leave the rest of the damage
    // untested.
    std::uniform_int_distribution<int> byte(1, 255);
    for (int round = 0; round < 4000; ++round) {
        std::string text = full;
        int edits = 1 + static_cast<int>(rng() % 8);
        // Erasing can use up the text, and the remainder by a size of zero below would be
        // undefined.
        for (int e = 0; e < edits && !text.empty(); ++e) {
            size_t at = rng() % text.size();
            switch (rng() % 3) {
            case 0:
                text[at] = static_cast<char>(byte(rng));
                break;
            case 1:
                text.erase(at, 1 + rng() % 6);
                break;
            default:
                text.insert(at, text.substr(at, 1 + rng() % 10));
            }
        }
        for (int region : {US, CANADA, MEXICO, OTHER}) {
            SfcData o = decodeAs(region, text);
            // Damaged text has no expected values, so just the limits are checked: the layer count
            // fits the array, and each string ends within its own field.
            EXPECT_LE(o.numCloud, SfcData::MAX_CLOUD);
            EXPECT_LT(std::strlen(o.comment), sizeof o.comment);
            EXPECT_LT(std::strlen(o.weather), sizeof o.weather);
        }
    }

    // A report buffer filled to its end without a terminator is read no further than itself.
    SfcWmoData report;
    report.region = US;
    std::memset(report.data, 'M', sizeof report.data);
    // Thirteen bytes are the header without its terminator, so no zero byte is left in the buffer.
    std::memcpy(report.data, "KABC SA 1756 ", 13);
    SfcData o;
    EXPECT_EQ(SaoTool::decode(report, o), 1);
}

TEST(SaoTool, RealCanadianAutomaticBulletin) {
    // Four automatic stations of SACN96 CWAO as the bulletin splitter hands them over: missing
    // sky, visibility and weather ("M M M"), missing elements inside the main group.
    struct Case {
        // Rows must stand in the order of the reports in the file, since each pass of the loop
        // reads the next one. XEL lacks the wind direction but keeps its speed, and XPS lacks the
        // dew point: one missing element does not discard its neighbours.
        char const* id;
        float slp, temp, dewp, dir, speed;
        char const* comment;
    } const cases[] = {
        {"WXL", FM, 19, 6, 180, 6, "M 75MM "},
        {"WZR", 1004.6f, 1, 0, 40, 1, "M 1005 6-4MM "},
        {"XEL", 1007.3f, 18, 14, FM, 10, "M 6004 88MM "},
        {"XPS", 1004.4f, 15, FM, 260, 1, "6002 5MMM "},
    };
    VYK::SfcWmoFile file(VYK_TEST_DATA_DIR "/surface/sao_sacn96_cwao.txt");
    // Set before the first read; the test expects hour 14 in the decoded records.
    file.setDate(VYK::Date(2017, 8, 24, 14, 0, 0));
    SfcWmoData report;
    for (auto const& c : cases) {
        ASSERT_EQ(file.read(report), 1) << c.id;
        SfcData o;
        ASSERT_EQ(SaoTool::decode(report, o), 1) << c.id;
        EXPECT_STREQ(o.id, c.id);
        EXPECT_EQ(o.reportType, 3) << c.id;
        EXPECT_EQ(o.date.hour, 14) << c.id;
        EXPECT_EQ(o.numCloud, 0) << c.id;
        EXPECT_EQ(o.vis, FM) << c.id;
        EXPECT_STREQ(o.weather, "") << c.id; // the missing marker is no weather
        expectValue(c.slp, o.slp, "slp", c.id);
        expectValue(c.temp, o.temp, "temp", c.id); // Canadian reports keep degrees Celsius
        expectValue(c.dewp, o.dewp, "dewp", c.id);
        expectValue(c.dir, o.windDir, "dir", c.id);
        expectValue(c.speed, o.windSpeed, "speed", c.id);
        EXPECT_EQ(o.alt, FM) << c.id;
        EXPECT_STREQ(o.comment, c.comment) << c.id;
    }
    // The file must hold exactly these four reports, so a fifth read finds nothing.
    EXPECT_EQ(file.read(report), 0);
}
