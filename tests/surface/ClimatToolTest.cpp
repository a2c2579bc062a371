/*
 * Tests the decoding of CLIMAT reports, both from text given in place and through ClimatFile
 * reading a sample file. The text cases go through decoded(), which checks the return code and
 * hands back the filled record; the file test reads into one record until the reader returns 0.
 * Missing values are compared with M and IM, the float and int forms of one constant. Error
 * wording is looked up in captured stderr, so a capture has to start before the decoding it
 * watches.
 */
#include "../core/TestSupport.h"

#include "core/Const.h"
#include "core/Vyk.h"
#include "surface/ClimatData.h"
#include "surface/ClimatFile.h"
#include "surface/ClimatTool.h"

#include <cstring>
#include <memory>
#include <random>

using namespace VYK;

namespace {

float const M = Const::MISS;
int const IM = Const::MISS;
std::string const FILE_NAME = VYK_TEST_DATA_DIR "/surface/climat_csus41_kwbc.txt";

ClimatData decoded(std::string const& text, int want = 1) {
    ClimatData r;
    EXPECT_EQ(ClimatTool::decode(text.c_str(), r), want) << text;
    return r;
}

} // namespace

TEST(ClimatToolTest, MonthYearAndSectionOneGroups) {
    // Month and year share the first group: 05024 is month 5 with 024, read as 2024, while 998
    // gives 1998. The cases 501 (1501) and 500 (2500) pin the border where the millennium changes.
    // Pressure is in tenths with the thousands dropped, so 0132 is 1013.2 and 9876 is 987.6. In
    // 31052031 the digit after the 3 is the sign: 1 turns 052 into -5.2, while 0 or a slash leaves
    // it positive.
    struct Case {
        char const* text;
        int month, year;
        float stationP, meanT, dev;
    } const cases[] = {
        {"CLIMAT 05024 72405 111 10132 31052031=", 5, 2024, 1013.2f, -5.2f, 3.1f},
        {"CLIMAT 12998 72405 111 19876 31052=", 12, 1998, 987.6f, -5.2f, M},
        {"  05501 72405 111 1//// 3/052///", 5, 1501, M, 5.2f, M},
        {"05500 72405 111 30052031", 5, 2500, M, 5.2f, 3.1f},
    };
    for (Case const& c : cases) {
        ClimatData r = decoded(c.text);
        EXPECT_STREQ(r.id, "72405") << c.text;
        EXPECT_EQ(r.month, c.month) << c.text;
        EXPECT_EQ(r.year, c.year) << c.text;
        EXPECT_FLOAT_EQ(r.stationPressure, c.stationP) << c.text;
        EXPECT_FLOAT_EQ(r.meanTemp, c.meanT) << c.text;
        EXPECT_FLOAT_EQ(r.tempDeviation, c.dev) << c.text;
    }
}

TEST(ClimatToolTest, ReportsWithoutIdentifierOr111Fail) {
    testing::internal::CaptureStderr();
    ClimatData r = decoded("CLIMAT 05024 724=", 0);
    EXPECT_EQ(r.month, 5) << "what was read before stays";
    // The group 09120 would set the first normal year to 91 if section 222 were read.
    r = decoded("CLIMAT 05024 72405 222 09120=", 0);
    EXPECT_STREQ(r.id, "72405");
    EXPECT_EQ(r.normalFirstYear, M) << "no section is read without the 111 marker";
    decoded("", 0);
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("CLIMAT_decode: Invalid ident: 724"), std::string::npos) << said;
    EXPECT_NE(said.find("CLIMAT_decode: No 111 group"), std::string::npos) << said;
}

// The digit after the 5 gives the unit, the next three the speed in tenths, the last two the day:
// 5015002 is 15.0 m/s, or 15.0 x 1.944 = 29.16 knots, on day 2.
TEST(ClimatToolTest, ExtremeWindIsInKnots) {
    EXPECT_NEAR(decoded("CLIMAT 05024 72405 111 444 5015002=").extremes[5], 29.16f, 1e-3) << "iw 0: m/s";
    ClimatData r = decoded("CLIMAT 05024 72405 111 444 5415002=");
    EXPECT_FLOAT_EQ(r.extremes[5], 15.0f) << "iw 4: knots";
    EXPECT_EQ(r.extremeDays[5], 2);
}

TEST(ClimatToolTest, FileGivesEachReportWithAllSections) {
    ClimatFile f(FILE_NAME.c_str());
    ASSERT_TRUE(f.isOpen());
    ClimatData r;
    testing::internal::CaptureStderr();
    ASSERT_EQ(f.read(r), 1);
    EXPECT_STREQ(r.id, "72405");
    EXPECT_EQ(r.year, 2024);
    EXPECT_EQ(r.month, 5);
    // The values are copied when the table is built, so it has to stand between the first read and
    // the second, which overwrites r.
    struct Value {
        char const* what;
        float got, want;
    } const values[] = {
        {"station pressure", r.stationPressure, 1013.2f},
        {"sea-level pressure", r.seaLevelPressure, 1015.8f},
        {"mean temperature", r.meanTemp, -5.2f},
        {"deviation", r.tempDeviation, 3.1f},
        {"mean maximum", r.meanMax, 21.5f},
        {"mean minimum", r.meanMin, -3.0f},
        {"vapour pressure", r.vaporPressure, 12.5f},
        {"precipitation", r.precip, 125},
        {"sunshine", r.sunshine, 230},
        {"sunshine percent", r.sunshinePercent, 95},
        {"normal station pressure", r.normalStationPressure, 1014.1f},
        {"normal sea-level pressure", r.normalSeaLevelPressure, 1016.2f},
        {"normal temperature", r.normalMeanTemp, 17.8f},
        {"normal deviation", r.normalDeviation, 4.3f},
        {"normal maximum", r.normalMax, 23.0f},
        {"normal minimum", r.normalMin, 11.2f},
        {"normal vapour pressure", r.normalVaporPressure, 14.0f},
        {"normal precipitation", r.normalPrecip, 98},
        {"normal sunshine", r.normalSunshine, 250},
        {"highest mean", r.extremes[0], 28.4f},
        {"lowest mean", r.extremes[1], -4.4f},
        {"highest maximum", r.extremes[2], 32.5f},
        {"lowest minimum", r.extremes[3], -1.2f},
        {"highest precipitation", r.extremes[4], 45.0f},
    };
    for (Value const& v : values)
        EXPECT_NEAR(v.got, v.want, 1e-4) << v.what;
    EXPECT_EQ(r.precipQuintile, 3);
    EXPECT_EQ(r.precipDays, 8);
    EXPECT_EQ(r.normalFirstYear, 91);
    EXPECT_EQ(r.normalLastYear, 20);
    EXPECT_EQ(r.normalPrecipDays, 12);
    int const counts[] = {3, 12, 0, 0, 5, 4, 1, 0, IM, IM, IM, IM, 1, 2, IM, IM, 1, 2, 3, 0, 1, 2};
    for (int i = 0; i < ClimatData::NUM_COUNTS; i++)
        EXPECT_EQ(r.dayCounts[i], counts[i]) << "count " << i;
    int const days[] = {25, 2, 26, 3, 12, 2};
    for (int i = 0; i < ClimatData::NUM_EXTREMES; i++)
        EXPECT_EQ(r.extremeDays[i], days[i]) << "day " << i;
    EXPECT_EQ(r.thunderDays, 3);
    EXPECT_EQ(r.hailDays, 1);

    ASSERT_EQ(f.read(r), 1) << "the NIL report is passed over";
    EXPECT_STREQ(r.id, "72407");
    EXPECT_EQ(r.year, 1998);
    EXPECT_FLOAT_EQ(r.stationPressure, 987.6f);
    // The first report set this to 1015.8 in the same record, so a missing value here also shows
    // that read leaves nothing behind from the report before.
    EXPECT_EQ(r.seaLevelPressure, M);
    EXPECT_FLOAT_EQ(r.meanTemp, -5.2f);
    EXPECT_EQ(r.vaporPressure, M);
    EXPECT_FLOAT_EQ(r.sunshine, 230);
    EXPECT_EQ(r.sunshinePercent, M);
    EXPECT_EQ(f.read(r), 0) << "the report without 111 is refused, then the file ends";
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("No 111 group"), std::string::npos);
    EXPECT_EQ(f.read(r), 0);
    ClimatFile closed;
    EXPECT_EQ(closed.read(r), 0);
    EXPECT_EQ(closed.open("/nonexistent/climat"), 0);
}

TEST(ClimatToolTest, CutAndGarbledReportsNeverCrash) {
    std::string good =
        "CLIMAT 05024 72405 111 10132 20158 31052031 402151030 5125 60125308 7230095 222 09120 "
        "30178043 333 00312 8010203 444 0028425 5015002 60301=";
    // The mask outlives this test, so it is put back at the end.
    int const saved = static_cast<int>(Vyk::message_mask);
    Vyk::setMessageLevel(1);
    // Takes each prefix, from the empty text to the whole report. The return code is left
    // unchecked because it depends on where the cut falls.
    for (size_t n = 0; n <= good.size(); n++) {
        ClimatData r;
        ClimatTool::decode(good.substr(0, n).c_str(), r);
    }
    // The fixed seed gives the same texts in each run, so a failing round can be repeated.
    std::mt19937 rng(205);
    std::string alphabet = "0123456789/ =CLIMAT111222333444\n-";
    for (int round = 0; round < 2000; round++) {
        std::string s = good;
        for (int k = 0; k < 6; k++)
            s[rng() % s.size()] = alphabet[rng() % alphabet.size()];
        // Every third round also cuts the text, leaving between none and all but one of its
        // characters.
        if (round % 3 == 0)
            s = s.substr(0, rng() % s.size());
        ClimatData r;
        ClimatTool::decode(s.c_str(), r);
        EXPECT_LE(std::strlen(r.id), 5u);
    }
    // Null text has to be accepted too; the temporary record lives until the call has returned.
    ClimatTool::decode(nullptr, *std::make_unique<ClimatData>());
    Vyk::message_mask = static_cast<uint32_t>(saved);
}
