/*
 * Runs SynopTool over report texts whose decoded values are known, then over cut and random texts
 * where only limits can be checked. A table of cases feeds one loop: decodeAs wraps a text in an
 * SfcWmoData with a fixed heading time, SynopTool::decode fills an SfcData, and number or text
 * looks up the field that an Expect names. A numeric field the report does not give must hold
 * MISS, so absence is tested as strictly as a value. The last test calls the code table functions
 * directly, mainly at the edges of their ranges. Every decode gets a new SfcData, so no result can
 * leak from one text to the next.
 */
#include "surface/SynopTool.h"

#include "core/Const.h"
#include "core/Date.h"
#include "core/StrLib.h"
#include "surface/SfcData.h"
#include "surface/SfcWmoData.h"

#include <cmath>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

using VYK::Date;
using VYK::SfcData;
using VYK::SfcWmoData;
using VYK::SynopTool;

namespace {

// Kept as a float because most decoded fields it is compared with are floats. Those comparisons
// are exact, without a tolerance.
constexpr float MISS = static_cast<float>(VYK::Const::MISS);

// A report as the bulletin splitter hands it on: filed on 6 March 2024, heading day 06 12:00.
int decodeAs(int format, char const* text, SfcData& obs) {
    SfcWmoData report;
    VYK::StrLib::copy(report.data, sizeof report.data, text);
    report.format = format;
    report.date.set(2024, 3, 6, 12, 0, 0);
    // Day, hour and minute repeat what the date already holds, and both must agree. They matter
    // for a text without its own time group: "72403 32966 20503 10111" decodes to day 6, hour 12.
    // A group in the text wins, so 06061 gives hour 6 in spite of this 12.
    report.day = 6;
    report.hour = 12;
    report.minute = 0;
    return SynopTool::decode(report, obs);
}

// One expected value: a number (MISS for missing) or, when `text` is set, a text.
struct Expect {
    char const* field;
    // Not looked at when a text is set; the cases write 0 here to reach the third member.
    double num;
    char const* text = nullptr;
};

using Getter = std::function<double(SfcData const&)>;
using TextGetter = std::function<std::string(SfcData const&)>;

// Maps the short field names of the case table to SfcData members and widens each to double, so
// that int and float fields can share one comparison. A new name in the table needs a getter here,
// or a branch in text() if it is compared as a string.
double number(SfcData const& o, std::string const& field) {
    // Static, so the list is built on the first call and reused by the later ones.
    static std::vector<std::pair<std::string, Getter>> const getters = {
        {"type", [](SfcData const& o) { return o.reportType; }},
        {"wmo", [](SfcData const& o) { return static_cast<double>(o.wmoNumber); }},
        {"bits", [](SfcData const& o) { return o.stationBits; }},
        {"hour", [](SfcData const& o) { return o.date.hour; }},
        {"minute", [](SfcData const& o) { return o.date.minute; }},
        {"day", [](SfcData const& o) { return o.date.day; }},
        {"lat", [](SfcData const& o) { return o.lat; }},
        {"lon", [](SfcData const& o) { return o.lon; }},
        {"elev", [](SfcData const& o) { return o.elev; }},
        {"temp", [](SfcData const& o) { return o.temp; }},
        {"dewp", [](SfcData const& o) { return o.dewp; }},
        {"dir", [](SfcData const& o) { return o.windDir; }},
        {"speed", [](SfcData const& o) { return o.windSpeed; }},
        {"slp", [](SfcData const& o) { return o.slp; }},
        {"vis", [](SfcData const& o) { return o.vis; }},
        {"height1", [](SfcData const& o) { return o.clouds[0].height; }},
        {"ncloud", [](SfcData const& o) { return o.numCloud; }},
        {"ptype", [](SfcData const& o) { return o.ptendType; }},
        {"ptend", [](SfcData const& o) { return o.ptend; }},
        {"prec3", [](SfcData const& o) { return o.prec3; }},
        {"prec6", [](SfcData const& o) { return o.prec6; }},
        {"prec12", [](SfcData const& o) { return o.prec12; }},
        {"prec24", [](SfcData const& o) { return o.prec24; }},
        {"max", [](SfcData const& o) { return o.maxTemp; }},
        {"min", [](SfcData const& o) { return o.minTemp; }},
        {"snow", [](SfcData const& o) { return o.snowCover; }},
        {"sst", [](SfcData const& o) { return o.sst; }},
        {"wperiod", [](SfcData const& o) { return o.wavePeriod; }},
        {"wheight", [](SfcData const& o) { return o.waveHeight; }},
    };
    for (auto const& g : getters)
        if (g.first == field)
            return g.second(o);
    // A misspelt name must fail the test; the 0 returned after it would otherwise pass for a real
    // value wherever 0 is expected.
    ADD_FAILURE() << "no numeric field " << field;
    return 0;
}

// Counterpart of number() for fields compared as strings. Single characters are turned into
// strings of length one, so that the loop needs just one kind of text comparison.
std::string text(SfcData const& o, std::string const& field) {
    if (field == "id")
        return o.id;
    if (field == "kind")
        return o.stationType;
    if (field == "wx")
        return o.weather;
    if (field == "cover1")
        return std::string(1, o.clouds[0].cover);
    // The amount is held as a character code, not as a count: the group 85/3/ gives '5', not the
    // number 5.
    if (field == "low")
        return std::string(1, static_cast<char>(o.lowCloudAmount));
    // Takes exactly three characters, one for each cloud level, and so does not depend on a
    // terminator. In 85/3/ the slashed levels come out as '-', which makes "-3-".
    if (field == "ctypes")
        return std::string(o.cloudTypes, 3);
    ADD_FAILURE() << "no text field " << field;
    return "";
}

// One report and the fields to check in it. Fields left out of the list are not checked, so a case
// should name what must stay missing as well as what must be decoded.
struct Case {
    char const* name;
    // Goes into report.format. It need not equal the decoded type: format 7 with a BBXX text gives
    // type 6, while the same groups without BBXX stay type 7.
    int format;
    char const* report;
    std::vector<Expect> expect;
};

// Worked through: the last digit of 06121 sets metres per second. In 32966 the 9 is a cloud base
// of 12000 feet and 66 a visibility of (66 - 50) * 0.625 = 10 miles. 20503 is cover 2, direction
// 50 and 3 m/s, or 5.832 knots. 10111 and 20067 are 11.1 and 6.7 degrees, 40135 is 1013.5, and
// 57012 is type 7 with a fall of 1.2. After 333 the leading digits 1 and 2 mean maximum and
// minimum instead: 15 and 4.4.
char const* const LAND = "AAXX 06121 72403 32966 20503 10111 20067 40135 57012 333 10150 20044";

// Most cases change one group of a short report. The last digit of a 6 group picks the
// precipitation field: 60152 puts 15 in prec12, 60154 in prec24, 60157 in prec3. Amounts from 990
// are tenths, so 69911 is 0.1. For ships 99412 is latitude 41.2, and the first digit of the next
// group gives the signs: 70712 is north and west (-71.2), 30712 south and east (-41.2, 71.2). Wave
// group 20508 is 5 seconds and 8 half metres, 4 m; a later 70025 replaces the height with 2.5 m.
std::vector<Case> const cases = {
    {"land report", 5, LAND, {{"id", 0, "72403"}, {"wmo", 72403}, {"type", 5},        {"kind", 0, "LA"},
                              {"hour", 12},       {"minute", 0},  {"cover1", 0, "2"}, {"height1", 12000},
                              {"ncloud", 1},      {"vis", 10},    {"dir", 50},        {"speed", 5.832},
                              {"temp", 11.1},     {"dewp", 6.7},  {"slp", 1013.5},    {"ptype", 7},
                              {"ptend", -1.2},    {"max", 15},    {"min", 4.4},       {"lat", MISS},
                              {"bits", 0}}},
    {"wind in knots", 5, "AAXX 06124 72403 32966 20503 10111", {{"dir", 50}, {"speed", 3}}},
    // A station number keyed twice is passed over, not read as iRixhVV (which would make a
    // wind of the station group and a temperature of the wind group).
    {"station number keyed twice",
     5,
     "AAXX 06121 72403 72403 32966 20503 10111 20067",
     {{"id", 0, "72403"},
      {"height1", 12000},
      {"vis", 10},
      {"dir", 50},
      {"speed", 5.832},
      {"temp", 11.1},
      {"dewp", 6.7}}},
    // Drifting snow is ww 36 and 37, blowing snow 38 and 39.
    {"drifting snow", 5, "AAXX 06124 72403 32966 20503 10111 73602", {{"wx", 0, "!DRSN"}}},
    {"heavy drifting snow", 5, "AAXX 06124 72403 32966 20503 10111 73702", {{"wx", 0, "!+DRSN"}}},
    {"blowing snow", 5, "AAXX 06124 72403 32966 20503 10111 73802", {{"wx", 0, "!BLSN"}}},
    {"heavy blowing snow", 5, "AAXX 06124 72403 32966 20503 10111 73902", {{"wx", 0, "!+BLSN"}}},
    {"variable wind direction", 5, "AAXX 06124 72403 32966 29903 10111", {{"dir", MISS}, {"speed", MISS}}},
    {"speed of 99 units and more",
     5,
     "AAXX 06124 72403 32966 22099 00120 10111",
     {{"dir", 200}, {"speed", 120}}},
    {"missing speed drops the direction",
     5,
     "AAXX 06124 72403 32966 220// 10111",
     {{"dir", MISS}, {"speed", MISS}}},
    {"no cloud amount",
     5,
     "AAXX 06124 72403 32966 /2003",
     {{"cover1", 0, " "}, {"height1", MISS}, {"ncloud", 1}}},
    {"clear sky has no base", 5, "AAXX 06124 72403 32966 02003", {{"cover1", 0, "0"}, {"height1", MISS}}},
    {"pressure below 1000", 5, "AAXX 06124 72403 32966 20503 49985", {{"slp", 998.5}}},
    {"pressure above 1000", 5, "AAXX 06124 72403 32966 20503 40095", {{"slp", 1009.5}}},
    {"pressure without tenths", 5, "AAXX 06124 72403 32966 20503 4999/", {{"slp", 999}}},
    {"implausible pressure", 5, "AAXX 06124 72403 32966 20503 45000", {{"slp", MISS}}},
    {"falling tendency", 5, "AAXX 06124 72403 32966 20503 55012", {{"ptype", 5}, {"ptend", -1.2}}},
    {"rising tendency", 5, "AAXX 06124 72403 32966 20503 53012", {{"ptype", 3}, {"ptend", 1.2}}},
    {"6 hour amount", 5, "AAXX 06124 72403 32966 20503 60001", {{"prec6", 0}, {"prec24", MISS}}},
    {"6 hour trace", 5, "AAXX 06124 72403 32966 20503 69901", {{"prec6", 0}}},
    {"6 hour tenths", 5, "AAXX 06124 72403 32966 20503 69911", {{"prec6", 0.1}}},
    {"12 hour amount", 5, "AAXX 06124 72403 32966 20503 60152", {{"prec12", 15}, {"prec6", MISS}}},
    {"24 hour amount", 5, "AAXX 06124 72403 32966 20503 60154", {{"prec24", 15}}},
    {"3 hour amount", 5, "AAXX 06124 72403 32966 20503 60157", {{"prec3", 15}}},
    {"period without a field",
     5,
     "AAXX 06124 72403 32966 20503 60155",
     {{"prec3", MISS}, {"prec6", MISS}, {"prec12", MISS}, {"prec24", MISS}}},
    {"slashed amount", 5, "AAXX 06124 72403 32966 20503 6////", {{"prec6", MISS}, {"prec24", MISS}}},
    {"dew point from humidity",
     5,
     "AAXX 06121 72403 32966 20503 10111 29080",
     {{"temp", 11.1}, {"dewp", 7.78}}},
    {"humidity without temperature", 5, "AAXX 06121 72403 32966 20503 29080", {{"dewp", MISS}}},
    {"negative temperatures",
     5,
     "AAXX 06121 15108 02698 20402 11039 21122",
     {{"temp", -3.9}, {"dewp", -12.2}}},
    {"weather of a manned station", 5, "AAXX 06121 72403 32966 20503 76300", {{"wx", 0, "!RA"}}},
    {"weather of an automatic station",
     5,
     "AAXX 06121 72403 36966 20503 76300",
     {{"wx", 0, "!+RA"}, {"bits", 4}}},
    {"weather without METAR form", 5, "AAXX 06121 72403 32966 20503 70200", {{"wx", 0, ""}}},
    {"cloud types", 5, "AAXX 06121 72403 32966 20503 85/3/", {{"low", 0, "5"}, {"ctypes", 0, "-3-"}}},
    {"observation time group", 5, "AAXX 06121 72403 32966 20503 91145", {{"hour", 11}, {"minute", 45}}},
    {"unrecognised group stops section 1",
     5,
     "AAXX 06121 72403 32966 20503 10111 ABCDE 40135 57012 333 10150",
     {{"temp", 11.1}, {"slp", MISS}, {"ptype", MISS}, {"max", 15}}},
    {"minimum given first", 5, "AAXX 06121 72403 32966 20503 333 20044 10150", {{"max", 15}, {"min", 4.4}}},
    {"minimum group with sn 9", 5, "AAXX 06121 72403 32966 20503 333 29012", {{"min", MISS}}},
    {"held back maximum at 12 UTC",
     5,
     "AAXX 06121 17130 32966 20503 10111 333 10150 20044 4/005",
     {{"max", MISS}, {"min", MISS}, {"snow", MISS}, {"temp", 11.1}}},
    {"maximum of the same station at 06 UTC",
     5,
     "AAXX 06061 17130 32966 20503 10111 333 10150 20044",
     {{"max", 15}, {"min", 4.4}, {"hour", 6}}},
    {"section 3 amounts, snow and sunshine",
     5,
     "AAXX 06121 72403 32966 20503 333 4/012 55310 01465 60102 70125",
     {{"snow", 12}, {"prec12", 10}, {"prec24", 12.5}}},
    {"24 hour trace", 5, "AAXX 06121 72403 32966 20503 333 79999", {{"prec24", 0}}},
    {"sections 4 and 5 are passed over",
     5,
     "AAXX 06121 72403 32966 20503 10111 444 12345 555 10150",
     {{"max", MISS}}},
    {"ship",
     6,
     "BBXX WLGT 06121 99412 70712 41598",
     {{"id", 0, "sWLGT"},
      {"wmo", 99999},
      {"type", 6},
      {"kind", 0, "SH"},
      {"lat", 41.2},
      {"lon", -71.2},
      {"elev", 0},
      {"height1", 3000},
      {"vis", 12.5},
      {"hour", 12}}},
    {"ship with section 2",
     6,
     "BBXX WLGT 06121 99412 30712 41598 72005 10111 22200 00115 20508 333",
     {{"dir", 200},
      {"speed", 9.72},
      {"cover1", 0, "7"},
      {"temp", 11.1},
      {"sst", 11.5},
      {"wperiod", 5},
      {"wheight", 4},
      {"lat", -41.2},
      {"lon", 71.2}}},
    {"ship wave height in decimetres",
     6,
     "BBXX WLGT 06121 99412 70712 41598 72005 22200 20508 70025",
     {{"wperiod", 5}, {"wheight", 2.5}}},
    {"ship-coded report with a numeric identifier",
     7,
     "BBXX 62001 06121 99412 70712 41598",
     {{"id", 0, "b62001"}, {"type", 6}, {"wmo", 99999}, {"lat", 41.2}}},
    {"numeric ship identifier without section word",
     7,
     "62001 06121 99412 70712 41598",
     {{"id", 0, "b62001"}, {"type", 7}, {"kind", 0, "LA"}}},
    {"drifting buoy",
     8,
     "ZZYY 41001 06034 1230/ 734567 067890 61116 11122 02010 10123",
     {{"id", 0, "d41001"},
      {"type", 8},
      {"kind", 0, "DR"},
      {"wmo", 99999},
      {"hour", 12},
      {"minute", 30},
      {"lat", 34.567},
      {"lon", -67.89},
      {"dir", 200},
      {"speed", 10},
      {"temp", 12.3}}},
    {"mobile station, elevation in metres",
     9,
     "OOXX ABC12 06121 99412 70712 12345 01234 32966 20503 10111",
     {{"id", 0, "mABC12"}, {"type", 9}, {"kind", 0, "MO"}, {"elev", 123}, {"vis", 10}, {"temp", 11.1}}},
    {"mobile station, elevation in feet",
     9,
     "OOXX ABC12 06121 99412 70712 12345 01237 32966",
     {{"elev", 37.49}}},
    {"coastal automated station",
     10,
     "CMAN 06121 BUZM3 32966 20503 10111",
     {{"id", 0, "BUZM3"}, {"type", 10}, {"kind", 0, "CM"}, {"wmo", 0}, {"hour", 12}, {"temp", 11.1}}},
    {"bare report takes the heading's hour",
     5,
     "72403 32966 20503 10111",
     {{"hour", 12}, {"day", 6}, {"temp", 11.1}}},
    {"bulletin end mark", 5, "AAXX 06121 72403 32966 20503 10111 333 20044=", {{"min", 4.4}}},
    {"groups over several lines",
     5,
     "AAXX 06121 72403 32966\n20503 10111\r\n333 20044",
     {{"temp", 11.1}, {"min", 4.4}}},
};

// Walks the whole table. The two traces put the case name and the field into each failure message,
// as the assertions themselves show only values.
TEST(SynopTool, DecodesTheCodeForms) {
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        SfcData obs;
        // A refused report has no fields worth comparing, so this ends the test at once, including
        // the cases after it. The EXPECT checks below let the loop go on.
        ASSERT_EQ(decodeAs(c.format, c.report, obs), 1);
        for (Expect const& e : c.expect) {
            SCOPED_TRACE(e.field);
            if (e.text) {
                EXPECT_EQ(text(obs, e.field), e.text);
            } else if (e.num == MISS) {
                // Missing is compared exactly; a tolerance would accept a computed value that
                // merely lies close to the marker.
                EXPECT_EQ(number(obs, e.field), MISS);
            } else {
                // The tolerance lets the table give converted values to two decimals: 123 feet is
                // 37.4904 m and is written 37.49.
                EXPECT_NEAR(number(obs, e.field), e.num, 0.006);
            }
        }
    }
}

// Covers texts that end before the station identifier and texts whose identifier is too short,
// such as "72" after the time group or "AB" after BBXX.
TEST(SynopTool, RefusesReportsWithoutIdentifier) {
    for (char const* text : {"", "   ", "AAXX", "AAXX 06121", "AAXX 06121 72 ", "BBXX AB"}) {
        SCOPED_TRACE(text);
        SfcData obs;
        // Puts an old identifier in place first, to show that decode empties the field even when
        // it returns 0. A caller that reuses an SfcData then cannot mistake the previous station
        // for this one.
        VYK::StrLib::copy(obs.id, sizeof obs.id, "OLD");
        EXPECT_EQ(decodeAs(5, text, obs), 0);
        EXPECT_STREQ(obs.id, "");
    }
}

TEST(SynopTool, BareTextHasNoDate) {
    // An array and not a pointer to the literal, so decode gets a buffer that may be written to.
    // This overload takes no format, yet type 5 is still expected for an AAXX text.
    char text[] = "AAXX 06121 72403 32966 20503 10111";
    SfcData obs;
    ASSERT_EQ(SynopTool::decode(text, obs), 1);
    EXPECT_STREQ(obs.id, "72403");
    EXPECT_EQ(obs.reportType, 5);
    EXPECT_NEAR(obs.temp, 11.1, 0.001);
}

// Every cut of a full report decodes without reading past it, and what was cut off is all that
// is lost: no value appears that the whole report does not give.
TEST(SynopTool, TruncatedReports) {
    std::string const full =
        "AAXX 06121 72403 32966 20503 10111 20067 40135 57012 60001 76300 85/3/ 91145 "
        "222// 06032 20301 333 10150 20044 4/000 55310 0//// 60102 70125 444 12345 555 1";
    SfcData whole;
    ASSERT_EQ(decodeAs(5, full.c_str(), whole), 1);
    // Runs up to and including the full size, so both the empty text and the whole report are
    // among the cuts.
    for (size_t n = 0; n <= full.size(); ++n) {
        std::string cut = full.substr(0, n);
        SfcData obs;
        int r = decodeAs(5, cut.c_str(), obs);
        SCOPED_TRACE(cut);
        // "AAXX 06121 72403" is 4 + 1 + 5 + 1 + 5 = 16 characters. From there on the station
        // number is complete and the report must be accepted; for shorter cuts either result will
        // do.
        if (n >= 16) {
            EXPECT_EQ(r, 1);
        }
        // Pointers to members let one check serve eight float fields. A half group must not yield
        // a number: with 10111 cut to 101, temp has to be missing or 11.1, nothing else. If the
        // whole report leaves a field missing, a value in a cut fails as well.
        for (float SfcData::*f : {&SfcData::temp, &SfcData::dewp, &SfcData::slp, &SfcData::maxTemp,
                                  &SfcData::minTemp, &SfcData::prec6, &SfcData::prec24, &SfcData::sst})
            if (obs.*f != MISS) {
                EXPECT_FLOAT_EQ(obs.*f, whole.*f);
            }
    }
}

// Garbled input of every kind: no crash, no read past the text (checked under the sanitizers),
// and an identifier never longer than its field.
TEST(SynopTool, GarbledReports) {
    // Hand-made texts come first: slashes in place of digits, overlong words, repeated section
    // marks, groups run together, minus signs inside groups, and tabs as separators.
    std::vector<std::string> texts = {
        "AAXX 99999 ///// ///// ///// ///// 333 ///// 555",
        "AAXX 06121 72403 1//// 2//// 3//// 4//// 5//// 6//// 7//// 8//// 9//// 333 1//// 2//// 4//// 5//// "
        "7////",
        "BBXX " + std::string(300, 'X') + " 06121",
        "ZZYY 41001 06034 ////// ////// 0////",
        "AAXX 06121 72403 333 333 333 444 444 555 555",
        "AAXX 0612172403329662050310111",
        std::string(500, '1'),
        std::string(500, ' ') + "AAXX 06121 72403",
        "AAXX 06121 72403 -1111 -2222 4-999 5-12- 6-1-1",
        "AAXX\t06121\t72403\t32966\t20503\t10111",
    };
    // The fixed seed repeats the same texts on each run with the same library, so a failure can be
    // reproduced.
    std::mt19937 rng(12);
    // Bytes start at 1 because the text is passed on as a C string, which a zero byte would end
    // early.
    std::uniform_int_distribution<int> byte(1, 255), len(0, 450);
    for (int k = 0; k < 300; ++k) {
        std::string s;
        for (int n = len(rng); n > 0; --n)
            s += static_cast<char>(byte(rng));
        texts.push_back(s);
    }
    // Groups of a real report shuffled into random order.
    std::vector<std::string> groups = {"AAXX",  "06121", "72403", "32966", "20503", "10111", "20067",
                                       "333",   "444",   "555",   "55310", "0////", "29999", "222//",
                                       "99412", "70712", "ZZYY",  "BBXX",  "9////", "="};
    for (int k = 0; k < 300; ++k) {
        std::string s;
        // Gives 0 to 22 groups. They are drawn with repetition, so a text may hold several section
        // words or no station number at all.
        for (int n = len(rng) / 20; n > 0; --n)
            s += groups[rng() % groups.size()] + " ";
        texts.push_back(s);
    }
    for (std::string const& t : texts)
        for (int format = 0; format <= 11; ++format) {
            SfcData obs;
            int r = decodeAs(format, t.c_str(), obs);
            EXPECT_TRUE(r == 0 || r == 1);
            // A length below the array size proves that the terminator lies inside the field. The
            // same holds for the weather text.
            EXPECT_LT(std::strlen(obs.id), sizeof obs.id);
            EXPECT_LT(std::strlen(obs.weather), sizeof obs.weather);
        }
}

TEST(SynopTool, CodeTables) {
    // Each code from 0 to 9 has its own base in feet; 10 and -1 stand for the codes on either
    // side, which must give the missing value.
    struct {
        int code;
        float feet;
    } const bases[] = {{0, 100},  {1, 200},  {2, 400},  {3, 700},   {4, 1500},  {5, 3000},
                       {6, 4500}, {7, 6000}, {8, 7500}, {9, 12000}, {10, MISS}, {-1, MISS}};
    for (auto const& b : bases)
        EXPECT_EQ(SynopTool::ceiling(b.code), b.feet) << b.code;

    // The other direction, from feet to code. Each pair straddles a limit: 163.9 is still 0 and
    // 164 is 1, 3280 is 5 and 3281 is 6, 8201 is 8 and 8202 is 9. NaN fails every ordinary
    // comparison, so it needs its own entry to show that it ends as missing.
    struct {
        float feet;
        int code;
    } const ranges[] = {{0, 0},    {163.9f, 0}, {164, 1},  {328, 2},   {656, 3},
                        {984, 4},  {1968, 5},   {3280, 5}, {3281, 6},  {4921, 7},
                        {6562, 8}, {8201, 8},   {8202, 9}, {40000, 9}, {NAN, VYK::Const::MISS}};
    for (auto const& r : ranges)
        EXPECT_EQ(SynopTool::toCeilingCode(r.feet), r.code) << r.feet;

    // Visibility has four scales. Up to 50 a step is 0.0625 miles, from 56 to 80 the value is
    // (code - 50) * 0.625, from 81 to 89 a step is 3.125, and from 90 the values are single
    // entries. The result therefore drops from 46.875 at 89 to 0 at 90.
    struct {
        int code;
        float miles;
    } const vis[] = {{0, 0},      {1, 0.0625f},   {50, 3.125f},  {51, 0.625f},
                     {56, 3.75f}, {80, 18.75f},   {81, 21.875f}, {89, 46.875f},
                     {90, 0},     {91, 0.03125f}, {94, 0.625f},  {97, 6.25f},
                     {98, 12.5f}, {99, 31.25f},   {100, MISS},   {VYK::Const::MISS, MISS}};
    for (auto const& v : vis)
        EXPECT_FLOAT_EQ(SynopTool::visibility(v.code), v.miles) << v.code;

    // One buffer serves all four calls. The empty results thus also show that a code without a
    // text clears what the call before it left there.
    char wx[SynopTool::WEATHER_SIZE];
    SynopTool::weather(95, wx);
    EXPECT_STREQ(wx, "!TSRA");
    SynopTool::weather(3, wx);
    EXPECT_STREQ(wx, "");
    // The same number can mean different weather in the two tables: 95 is "!TSRA" from a manned
    // station and "!+TSRA" from an automatic one.
    SynopTool::autoweather(95, wx);
    EXPECT_STREQ(wx, "!+TSRA");
    SynopTool::autoweather(VYK::Const::MISS, wx);
    EXPECT_STREQ(wx, "");
}

} // namespace
