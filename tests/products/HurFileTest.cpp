/*
 * Checks how HurFile reads tropical cyclone products into HurData: forecast/advisories, public
 * advisories, discussions and JTWC warnings. Texts are kept as constants or built by small
 * helpers, framed with a heading, written to a temporary file and read back by readAll, which
 * opens the file, sets its date and then reads until read returns 0. The heading selects how a
 * product is decoded, and the file date helps to complete times that give only a day and an hour.
 * Stored real products, cut and garbled texts and the small number and line helpers are covered
 * too.
 */
#include "products/HurFile.h"

#include "../core/TestSupport.h"
#include "core/Date.h"
#include "core/StrLib.h"
#include "products/HurData.h"

#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using VYK::Date;
using VYK::HurData;
using VYK::HurFile;

namespace {

std::string const DATA = VYK_TEST_DATA_DIR "/products/";

// Every product of a text, read with the file date given.
std::vector<HurData> readAll(std::string const& text, Date const& fileDate) {
    vyktest::TempDir dir;
    std::string path = dir.write("trp.dat", text);
    HurFile f;
    std::vector<HurData> out;
    if (!f.open(path.c_str()))
        return out;
    // Set after the file is opened and before the first read, because the products' times are
    // completed from it as they are read.
    f.setFileDate(fileDate);
    // The same HurData is reused for each product, so values left over from the one before would
    // show up in the copies.
    HurData d;
    while (f.read(d))
        out.push_back(d);
    f.close();
    return out;
}

// Builds the framed form: a start-of-header byte, a line with a sequence number, the heading line,
// then the body. Products from an ingest file start with "** " instead and are written out in the
// tests.
std::string soh(std::string const& heading, std::string const& body) {
    return "\001\r\r\n123 \r\r\n" + heading + "\r\r\n" + body;
}

// Dates are compared as text to the minute, so a failure shows both dates in readable form.
std::string dateText(Date const& d) {
    char s[40];
    std::snprintf(s, sizeof s, "%04d-%02d-%02d %02d:%02d", d.year, d.month, d.day, d.hour, d.minute);
    return s;
}

// The text carries competing values that must not be taken: the position of 0600Z at 25.8N 83.0W,
// the gusts of 150 KT and the time of the next advisory. The centre line gives 26.1N 82.9W at
// 0900Z.
char const* const TCM_IAN =
    "TCMAT4\n\nHURRICANE IAN FORECAST/ADVISORY NUMBER  23\n"
    "NWS NATIONAL HURRICANE CENTER MIAMI FL       AL092022\n0900 UTC WED SEP 28 2022\n\n"
    "HURRICANE CENTER LOCATED NEAR 26.1N  82.9W AT 28/0900Z\n"
    "ESTIMATED MINIMUM CENTRAL PRESSURE  937 MB\n"
    "MAX SUSTAINED WINDS 120 KT WITH GUSTS TO 150 KT.\n"
    "REPEAT...CENTER LOCATED NEAR 26.1N  82.9W AT 28/0900Z\n"
    "AT 28/0600Z CENTER WAS LOCATED NEAR 25.8N  83.0W\n\n"
    "NEXT ADVISORY AT 28/1500Z\n$$\nFORECASTER BROWN\n";

// Only the wind in miles per hour and the summary line vary. The 250 KM/H stays the same in every
// text, so a reader that took it would give one wind for all cases. With an empty summary the time
// is still found in the sentence under the discussion heading.
std::string tcp(char const* wind, char const* summary) {
    return std::string(
               "TCPAT4\n\nBULLETIN\nHURRICANE IAN ADVISORY NUMBER  23A\n"
               "NWS NATIONAL HURRICANE CENTER MIAMI FL       AL092022\n500 AM EDT WED SEP 28 2022\n\n") +
           summary +
           "\n------------------------------------------\nLOCATION...26.1N 82.9W\n"
           "ABOUT 40 MI...65 KM SW OF NAPLES FLORIDA\nMAXIMUM SUSTAINED WINDS..." +
           wind +
           " MPH...250 KM/H\nMINIMUM CENTRAL PRESSURE...937 MB...27.67 INCHES\n\n"
           "DISCUSSION AND OUTLOOK\n----------------------\nAT 500 AM EDT...0900 UTC...THE EYE\n\n$$\n";
}

// Here position, wind and pressure stand in sentences, the hemispheres are spelled out, and
// latitude and longitude are on different lines.
char const* const OLD_TCP =
    "TCPAT4\n\nBULLETIN\nHURRICANE IAN ADVISORY NUMBER  23\n"
    "NWS NATIONAL HURRICANE CENTER MIAMI FL       AL092022\n500 AM EDT WED SEP 28 2022\n\n"
    "AT 500 AM EDT...0900 UTC...THE CENTER OF HURRICANE IAN WAS LOCATED NEAR LATITUDE 26.1 NORTH...\n"
    "LONGITUDE 82.9 WEST OR ABOUT 40 MILES SOUTHWEST OF NAPLES FLORIDA.\n\n"
    "MAXIMUM SUSTAINED WINDS ARE NEAR 155 MPH...250 KM/H...WITH HIGHER GUSTS.\n\n"
    "THE MINIMUM CENTRAL PRESSURE IS 937 MB...27.67 INCHES.\n\n"
    "REPEATING THE 500 AM EDT POSITION...26.1 N...82.9 W.\n\nNEXT ADVISORY AT 800 AM EDT.\n$$\n";

// The table runs over the end of September, gives each wind in knots and in miles per hour, and
// has nine forecast rows after INIT. Some rows end in a remark, of which only two change the
// expected type.
char const* const TCD_IAN =
    "TCDAT4\n\nHurricane Ian Discussion Number  23\nNWS National Hurricane Center Miami FL       AL092022\n"
    "1100 AM EDT Wed Sep 28 2022\n\nIan is a very strong hurricane.\n\nFORECAST POSITIONS AND MAX WINDS\n\n"
    "INIT  28/1500Z 26.7N  82.2W  135 KT 155 MPH\n"
    " 12H  29/0000Z 27.3N  81.6W  100 KT 115 MPH...INLAND\n"
    " 24H  29/1200Z 28.0N  81.0W   60 KT  70 MPH...INLAND\n"
    " 36H  30/0000Z 28.9N  80.6W   50 KT  60 MPH...OVER WATER\n"
    " 48H  30/1200Z 30.3N  80.3W   50 KT  60 MPH\n"
    " 60H  01/0000Z 32.0N  80.1W   50 KT  60 MPH\n"
    " 72H  01/1200Z 33.5N  80.3W   40 KT  45 MPH...INLAND\n"
    " 96H  02/1200Z 36.0N  81.0W   30 KT  35 MPH...POST-TROP/EXTRATROP\n"
    "120H  03/1200Z 38.0N  80.5W   25 KT  30 MPH...SUBTROPICAL\n"
    "144H  04/1200Z 40.0N  80.0W   20 KT  25 MPH\n\n$$\nForecaster Brown\n";

// The warning position and the 24-hour forecast have the word NEAR before the coordinates and the
// 12-hour forecast does not, so both line forms are covered. The number is written 031, and the
// last remark names the storm once more.
char const* const JTWC_MAWAR = "MSGID/GENADMIN/JOINT TYPHOON WRNCEN PEARL HARBOR HI//\n"
                               "SUBJ/SUPER TYPHOON 02W (MAWAR) WARNING NR 031//\nRMKS/\n"
                               "1. SUPER TYPHOON 02W (MAWAR) WARNING NR 031\n"
                               "   01 ACTIVE TROPICAL CYCLONE IN NORTHWESTPAC\n"
                               "   MAX SUSTAINED WINDS BASED ON ONE-MINUTE AVERAGE\n    ---\n"
                               "   WARNING POSITION:\n   230000Z --- NEAR 13.9N 128.3E\n"
                               "     MOVEMENT PAST SIX HOURS - 300 DEGREES AT 07 KTS\n"
                               "     POSITION ACCURATE TO WITHIN 020 NM\n   PRESENT WIND DISTRIBUTION:\n"
                               "   MAX SUSTAINED WINDS - 140 KT, GUSTS 170 KT\n    ---\n   FORECASTS:\n"
                               "   12 HRS, VALID AT:\n   231200Z --- 14.4N 127.3E\n"
                               "   MAX SUSTAINED WINDS - 135 KT, GUSTS 165 KT\n"
                               "   24 HRS, VALID AT:\n   240000Z --- NEAR 15.0N 126.1E\n"
                               "   MAX SUSTAINED WINDS - 125 KT, GUSTS 150 KT\n"
                               "REMARKS:\n2. SUPER TYPHOON 02W (MAWAR) IS THE STRONGEST\n";

// The real products of the samples, read by hand: the forecast/advisory of Boris (no SOH
// framing: a bare heading line) and the public advisory of Arthur.
TEST(HurFile, RealProducts) {
    // The heading was sent at 0237 and the file date is 02 UTC, but the expected time is the 03:00
    // stated in the product. West longitudes are stored as negative.
    auto boris = readAll(vyktest::readAll(DATA + "tc_tcm_wtpa21_phfo_20200628_0237_boris.txt"),
                         Date(2020, 6, 28, 2, 0, 0));
    ASSERT_EQ(boris.size(), 1u);
    HurData const& b = boris[0];
    EXPECT_STREQ(b.wmo, "WTPA21 PHFO 280237");
    EXPECT_STREQ(b.name, "BORIS");
    EXPECT_STREQ(b.pos.name, "BORIS");
    EXPECT_STREQ(b.pos.num, "15");
    EXPECT_EQ(b.pos.basin, 2);
    EXPECT_EQ(b.pos.type, 1);
    EXPECT_EQ(dateText(b.pos.date), "2020-06-28 03:00");
    EXPECT_FLOAT_EQ(b.pos.lat, 12.1f);
    EXPECT_FLOAT_EQ(b.pos.lon, -142.0f);
    EXPECT_FLOAT_EQ(b.pos.pres, 1008);
    EXPECT_FLOAT_EQ(b.pos.wind, 25);
    EXPECT_EQ(b.pos.level, 2);
    // This advisory is expected to leave the list of forecasts empty.
    EXPECT_EQ(b.numFore, 0);

    auto arthur = readAll(vyktest::readAll(DATA + "tc_tcp_wtnt31_knhc_20140705_1457_arthur.txt"),
                          Date(2014, 7, 5, 14, 0, 0));
    // The size check is fatal wherever an item is used afterwards, since indexing an empty list is
    // undefined.
    ASSERT_EQ(arthur.size(), 1u);
    HurData const& a = arthur[0];
    EXPECT_STREQ(a.name, "ARTHUR");
    EXPECT_STREQ(a.pos.num, "19");
    EXPECT_EQ(a.pos.basin, 1);
    EXPECT_EQ(a.pos.type, 1);
    EXPECT_EQ(dateText(a.pos.date), "2014-07-05 15:00");
    EXPECT_FLOAT_EQ(a.pos.lat, 45.0f);
    EXPECT_FLOAT_EQ(a.pos.lon, -65.5f);
    EXPECT_FLOAT_EQ(a.pos.wind, 50);
    EXPECT_FLOAT_EQ(a.pos.pres, 983);
    EXPECT_EQ(a.pos.level, 3);
}

// The year (and the day) of a product's times come from its own date line ("0300 UTC SUN JUN 28
// 2020") when no file date is given or the one given contradicts it, as the present does for an
// archived advisory; a file date that agrees keeps its hour.
TEST(HurFile, OwnDateLineDatesTheProduct) {
    std::string boris = vyktest::readAll(DATA + "tc_tcm_wtpa21_phfo_20200628_0237_boris.txt");
    std::string arthur = vyktest::readAll(DATA + "tc_tcp_wtnt31_knhc_20140705_1457_arthur.txt");
    struct Case {
        char const* what;
        // A reference is enough because both texts outlive the table.
        std::string const& text;
        Date fileDate;
        char const* want;
    } const cases[] = {
        {"Boris, no file date", boris, Date(), "2020-06-28 03:00"},
        {"Boris, filed by the present", boris, Date(2026, 12, 31, 22, 0, 0), "2020-06-28 03:00"},
        {"Boris, filed that hour", boris, Date(2020, 6, 28, 2, 0, 0), "2020-06-28 03:00"},
        {"Arthur, filed by the present", arthur, Date(2026, 12, 31, 22, 0, 0), "2014-07-05 15:00"},
    };
    // All three Boris rows expect the same date, whether the file date is missing, years off or
    // right.
    for (Case const& c : cases) {
        auto d = readAll(c.text, c.fileDate);
        ASSERT_EQ(d.size(), 1u) << c.what;
        EXPECT_EQ(dateText(d[0].pos.date), c.want) << c.what;
    }
    // A date line that is no date (a word of no month before the day) leaves the file date.
    std::string odd = boris;
    // Both strings are 11 characters long, so nothing else in the line moves. If the date were not
    // in the stored text, replace would throw and the test would fail.
    odd.replace(odd.find("JUN 28 2020"), 11, "JUX 28 2020");
    // With the product's date line unusable, the year and month come from the file date, while the
    // day and the 03:00 still come from the advisory.
    auto d = readAll(odd, Date(2026, 6, 28, 2, 0, 0));
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(dateText(d[0].pos.date), "2026-06-28 03:00");
}

// The forecast/advisory's LOCATED ... AT dd/hhmmZ line gives place and time.
TEST(HurFile, ForecastAdvisoryPositionAndTime) {
    // The wind is already in knots and is stored unchanged as 120; only the public advisories
    // below need converting.
    auto d = readAll(soh("WTNT24 KNHC 280900", TCM_IAN), Date(2022, 9, 28, 9, 0, 0));
    ASSERT_EQ(d.size(), 1u);
    EXPECT_STREQ(d[0].name, "IAN");
    EXPECT_STREQ(d[0].pos.num, "23");
    EXPECT_EQ(d[0].pos.type, 0);
    EXPECT_FLOAT_EQ(d[0].pos.lat, 26.1f);
    EXPECT_FLOAT_EQ(d[0].pos.lon, -82.9f);
    EXPECT_EQ(dateText(d[0].pos.date), "2022-09-28 09:00");
    EXPECT_FLOAT_EQ(d[0].pos.pres, 937);
    EXPECT_FLOAT_EQ(d[0].pos.wind, 120);
    EXPECT_EQ(d[0].pos.level, 7);
}

// Public advisories give miles per hour, stored as knots rounded to 5 as the advisories do.
TEST(HurFile, PublicAdvisoryWindsAndSummaryTime) {
    // One knot is about 1.151 miles per hour. 155 MPH is 134.7 knots, rounded to 135; 60 is 52.1,
    // rounded to 50; 160 is 139.0, rounded to 140. The level follows from the rounded wind, so 135
    // and 140 fall on either side of a step from 8 to 9.
    struct Case {
        char const* mph;
        float knots;
        int level;
    } const cases[] = {{"155", 135, 8}, {"75", 65, 4}, {"60", 50, 3}, {"160", 140, 9}, {"35", 30, 2}};
    for (auto const& c : cases) {
        auto d =
            readAll(soh("WTNT34 KNHC 280900", tcp(c.mph, "SUMMARY OF 500 AM EDT...0900 UTC...INFORMATION")),
                    Date(2022, 9, 28, 6, 0, 0));
        ASSERT_EQ(d.size(), 1u) << c.mph;
        EXPECT_FLOAT_EQ(d[0].pos.wind, c.knots) << c.mph;
        EXPECT_EQ(d[0].pos.level, c.level) << c.mph;
        EXPECT_STREQ(d[0].pos.num, "23A");
        EXPECT_EQ(dateText(d[0].pos.date), "2022-09-28 09:00") << "the time of the word before UTC";
        EXPECT_FLOAT_EQ(d[0].pos.lat, 26.1f);
        EXPECT_FLOAT_EQ(d[0].pos.lon, -82.9f);
        EXPECT_FLOAT_EQ(d[0].pos.pres, 937);
    }
    // The older form, without the summary: time, position and values from the sentences.
    auto d = readAll(soh("WTNT34 KNHC 280900", OLD_TCP), Date(2022, 9, 28, 6, 0, 0));
    ASSERT_EQ(d.size(), 1u);
    EXPECT_STREQ(d[0].name, "IAN");
    EXPECT_EQ(dateText(d[0].pos.date), "2022-09-28 09:00");
    EXPECT_FLOAT_EQ(d[0].pos.lat, 26.1f);
    EXPECT_FLOAT_EQ(d[0].pos.lon, -82.9f);
    EXPECT_FLOAT_EQ(d[0].pos.wind, 135);
    EXPECT_FLOAT_EQ(d[0].pos.pres, 937);
    // A single-digit longitude keeps its hemisphere.
    std::string east = tcp("155", "");
    // The first 82.9W is the one on the LOCATION line. Replacing it by the shorter 5.5W moves the
    // letter one place to the left, and the result must still be -5.5, west.
    east.replace(east.find("82.9W"), 5, "5.5W");
    d = readAll(soh("WTNT34 KNHC 280900", east), Date(2022, 9, 28, 6, 0, 0));
    ASSERT_EQ(d.size(), 1u);
    EXPECT_FLOAT_EQ(d[0].pos.lon, -5.5f);
}

// The WPC continues public advisories of storms inland under its own heading.
TEST(HurFile, WpcPublicAdvisories) {
    // The same body under another heading and station must decode alike: 35 MPH is 30.4 knots,
    // stored as 30.
    auto d = readAll(soh("WTNT31 KWNH 280900", tcp("35", "")), Date(2022, 9, 28, 6, 0, 0));
    ASSERT_EQ(d.size(), 1u);
    EXPECT_STREQ(d[0].name, "IAN");
    EXPECT_EQ(d[0].pos.basin, 1);
    EXPECT_FLOAT_EQ(d[0].pos.wind, 30);
}

// A discussion's table: the initial position and eight forecasts; a ninth is passed over.
TEST(HurFile, DiscussionForecastTable) {
    auto d = readAll(soh("WTNT44 KNHC 281500", TCD_IAN), Date(2022, 9, 28, 15, 0, 0));
    ASSERT_EQ(d.size(), 1u);
    HurData const& x = d[0];
    EXPECT_STREQ(x.name, "IAN");
    EXPECT_STREQ(x.pos.num, "23");
    EXPECT_EQ(dateText(x.pos.date), "2022-09-28 15:00");
    EXPECT_FLOAT_EQ(x.pos.lat, 26.7f);
    EXPECT_FLOAT_EQ(x.pos.lon, -82.2f);
    EXPECT_FLOAT_EQ(x.pos.wind, 135);
    EXPECT_EQ(x.pos.level, 8);
    // Fatal because the loop below reads eight entries. The 144H row is the ninth and must not be
    // stored.
    ASSERT_EQ(x.numFore, 8);
    // The label is the row's hour with a plus sign. After 30/0000Z the day falls back to 01, which
    // has to move the month on to October.
    struct Fore {
        char const* num;
        char const* date;
        float lat, lon, wind;
        int type;
    } const fore[] = {{"+12", "2022-09-29 00:00", 27.3f, -81.6f, 100, 0},
                      {"+24", "2022-09-29 12:00", 28.0f, -81.0f, 60, 0},
                      {"+36", "2022-09-30 00:00", 28.9f, -80.6f, 50, 0},
                      {"+48", "2022-09-30 12:00", 30.3f, -80.3f, 50, 0},
                      {"+60", "2022-10-01 00:00", 32.0f, -80.1f, 50, 0},
                      {"+72", "2022-10-01 12:00", 33.5f, -80.3f, 40, 0},
                      {"+96", "2022-10-02 12:00", 36.0f, -81.0f, 30, 3},
                      {"+120", "2022-10-03 12:00", 38.0f, -80.5f, 25, 2}};
    for (int i = 0; i < 8; ++i) {
        EXPECT_STREQ(x.fore[i].num, fore[i].num) << i;
        EXPECT_EQ(dateText(x.fore[i].date), fore[i].date) << i;
        EXPECT_FLOAT_EQ(x.fore[i].lat, fore[i].lat) << i;
        EXPECT_FLOAT_EQ(x.fore[i].lon, fore[i].lon) << i;
        EXPECT_FLOAT_EQ(x.fore[i].wind, fore[i].wind) << i;
        EXPECT_EQ(x.fore[i].type, fore[i].type) << i;
        // The rows name neither basin nor storm, so both have to be carried over from the product
        // itself.
        EXPECT_EQ(x.fore[i].basin, 1) << i;
        EXPECT_STREQ(x.fore[i].name, "IAN") << i;
    }
}

// Title scans stop at the width of their fields.
TEST(HurFile, LongTitlesAreCut) {
    // A name of 26 letters does not fit its field and is left empty rather than shortened, but the
    // product is still handed out.
    std::string t =
        "TCDAT4\n\nTropical Storm ABCDEFGHIJKLMNOPQRSTUVWXYZ Discussion Number 1234567890123\n$$\n";
    auto d = readAll(soh("WTNT44 KNHC 281500", t), Date(2022, 9, 28, 15, 0, 0));
    ASSERT_EQ(d.size(), 1u);
    EXPECT_STREQ(d[0].name, "");
    // The longest values that fit: a name of 19 letters and a number of 9 digits, each with its
    // terminating zero behind it.
    t = "TCDAT4\n\nTropical Storm ABCDEFGHIJKLMNOPQRS Discussion Number 123456789\n$$\n";
    d = readAll(soh("WTNT44 KNHC 281500", t), Date(2022, 9, 28, 15, 0, 0));
    ASSERT_EQ(d.size(), 1u);
    EXPECT_STREQ(d[0].name, "ABCDEFGHIJKLMNOPQRS");
    EXPECT_STREQ(d[0].pos.num, "123456789");
}

// A JTWC warning: east longitudes positive, west negative, and the forecasts of the
// position lines.
TEST(HurFile, WarningPositionsAndForecasts) {
    // The position time is 230000Z, so 00:00 is expected although the heading says 0300. The
    // leading zero of 031 is dropped.
    auto d = readAll("** WTPN31 PGTW 230300\n" + std::string(JTWC_MAWAR), Date(2023, 5, 23, 3, 0, 0));
    ASSERT_EQ(d.size(), 1u);
    HurData const& x = d[0];
    EXPECT_STREQ(x.name, "MAWAR");
    EXPECT_STREQ(x.pos.num, "31");
    EXPECT_EQ(x.pos.basin, 4);
    EXPECT_EQ(dateText(x.pos.date), "2023-05-23 00:00");
    EXPECT_FLOAT_EQ(x.pos.lat, 13.9f);
    EXPECT_FLOAT_EQ(x.pos.lon, 128.3f);
    EXPECT_FLOAT_EQ(x.pos.wind, 140);
    EXPECT_EQ(x.pos.level, 9);
    // Fatal, as the two forecasts are indexed next.
    ASSERT_EQ(x.numFore, 2);
    EXPECT_STREQ(x.fore[0].num, "+12");
    EXPECT_EQ(dateText(x.fore[0].date), "2023-05-23 12:00");
    EXPECT_FLOAT_EQ(x.fore[0].lon, 127.3f);
    EXPECT_FLOAT_EQ(x.fore[0].wind, 135);
    EXPECT_STREQ(x.fore[1].num, "+24");
    EXPECT_EQ(dateText(x.fore[1].date), "2023-05-24 00:00");
    EXPECT_FLOAT_EQ(x.fore[1].lat, 15.0f);
    EXPECT_FLOAT_EQ(x.fore[1].wind, 125);

    std::string west = JTWC_MAWAR;
    // Turns the letter at the end of each position line to W. Each replacement removes the match
    // it found, so the search comes to an end. It also alters the word AVERAGE, on a line that
    // none of the checks below looks at.
    for (size_t at; (at = west.find("E\n")) != std::string::npos;)
        west.replace(at, 1, "W");
    // The station in the heading differs from the one above, and with it the expected basin: 2
    // instead of 4.
    d = readAll("** WTPN31 PHNC 230300\n" + west, Date(2023, 5, 23, 3, 0, 0));
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(d[0].pos.basin, 2);
    EXPECT_FLOAT_EQ(d[0].pos.lon, -128.3f);
    ASSERT_EQ(d[0].numFore, 2);
    EXPECT_FLOAT_EQ(d[0].fore[1].lon, -126.1f);
}

// Products follow one another: after "$$", on an ingest line "** " met inside a product, after
// SOH framing; unknown headings are passed over.
TEST(HurFile, ConsecutiveProducts) {
    std::string tcm = TCM_IAN;
    // Cut before its "$$", so the only thing that ends this product is the ingest line of the next
    // one.
    tcm = tcm.substr(0, tcm.find("NEXT ADVISORY")); // runs into the next product's ingest line
    // Five products are written and four are expected, because the one headed WTNT99 is not known.
    std::string text = soh("WTNT24 KNHC 280900", tcm) + "** WTNT34 KNHC 280900\n" + tcp("155", "") +
                       soh("WTNT99 KNHC 280900", TCM_IAN) + soh("WTNT44 KNHC 281500", TCD_IAN) +
                       "** WTPN31 PGTW 230300\n" + JTWC_MAWAR;
    auto d = readAll(text, Date(2022, 9, 28, 9, 0, 0));
    ASSERT_EQ(d.size(), 4u);
    // The headings show that the order of the file is kept. The winds of 120 and 135 show that the
    // unfinished first product did not run on into the second.
    EXPECT_STREQ(d[0].wmo, "WTNT24 KNHC 280900");
    EXPECT_FLOAT_EQ(d[0].pos.wind, 120);
    EXPECT_STREQ(d[1].wmo, "WTNT34 KNHC 280900");
    EXPECT_FLOAT_EQ(d[1].pos.wind, 135);
    EXPECT_STREQ(d[2].wmo, "WTNT44 KNHC 281500");
    EXPECT_EQ(d[2].numFore, 8);
    EXPECT_STREQ(d[3].wmo, "WTPN31 PGTW 230300");
    EXPECT_STREQ(d[3].name, "MAWAR");
}

// Cut anywhere, garbled or absurd, a file decodes as far as it goes and nothing reads past a
// buffer.
TEST(HurFile, TruncatedAndGarbledInput) {
    // The four products known to the reader, once each, so no cut of this text can hold more than
    // four.
    std::string all = soh("WTNT24 KNHC 280900", TCM_IAN) + soh("WTNT34 KNHC 280900", tcp("155", "")) +
                      soh("WTNT44 KNHC 281500", TCD_IAN) + "** WTPN31 PGTW 230300\n" + JTWC_MAWAR;
    vyktest::TempDir dir;
    // A cut at every third byte falls inside headings, numbers, dates and table rows alike. At 0
    // the file is empty, and open must still return 1.
    for (size_t n = 0; n <= all.size(); n += 3) {
        std::string path = dir.write("cut.dat", all.substr(0, n));
        HurFile f;
        ASSERT_EQ(f.open(path.c_str()), 1);
        f.setFileDate(Date(2022, 9, 28, 9, 0, 0));
        HurData d;
        int products = 0;
        // The limit of 10 ends the loop if a reader hands out the same product again and again,
        // and the check below then fails.
        while (f.read(d) && products < 10)
            ++products;
        EXPECT_LE(products, 4) << n;
    }
    std::string word(400, 'X');
    // Each product attacks its own layout: words of 400 letters where a name, number or time
    // belongs, numbers such as 1e39 and 9e99 that exceed the range of a float, the word nan,
    // keywords with nothing after them, a line of 1000 digits and times such as 99/9999Z.
    std::string garbage =
        soh("WTNT24 KNHC 280900", "HURRICANE " + word + " NUMBER " + word + " AT " + word + " LOCATED " +
                                      word + " 99999999999999999999N 1e39W AT 99/99999Z\n" +
                                      "CENTRAL PRESSURE -1e30 SUSTAINED WINDS nan\n") +
        soh("WTNT34 KNHC 280900", "TROPICAL STORM\nLOCATION...\nSUMMARY OF UTC UTC...\n"
                                  "SUSTAINED WINDS...9e99 MPH AT A B GUAM C...77\n") +
        soh("WTNT44 KNHC 281500", "FORECAST POSITIONS\n\nINIT 99/9999Z 1N 2W 3\n 12H " + word + "\n" +
                                      std::string(1000, '9') + "\n") +
        "** WTPN31 PGTW 230300\n1. TYPHOON 02W (" + word + " WARNING NR NR " + word +
        "\n   WARNING POSITION:\n   999999Z --- NEAR\n   12 HRS\n";
    std::string path = dir.write("garbage.dat", garbage);
    HurFile f;
    ASSERT_EQ(f.open(path.c_str()), 1);
    // No file date is set here, so the reader also has to manage without one.
    HurData d;
    int products = 0;
    std::string seen;
    while (f.read(d) && products < 10) {
        ++products;
        seen += std::string(d.wmo) + ";";
        // The bounds match the longest name and number of the title test: 19 and 9 characters
        // before the terminating zero.
        EXPECT_LT(std::strlen(d.name), 20u);
        EXPECT_LT(std::strlen(d.pos.num), 10u);
        EXPECT_LE(d.numFore, 8);
        for (float v : {d.pos.lat, d.pos.lon, d.pos.wind, d.pos.pres})
            EXPECT_TRUE(std::isfinite(v)) << "an overflowing number is missing, not infinite: " << d.wmo;
    }
    // Damaged contents do not make a product disappear: each of the four known headings still
    // yields one.
    EXPECT_EQ(products, 4) << seen;
    // Reading from a file that was never opened reports the end at once.
    HurFile closed;
    EXPECT_EQ(closed.read(d), 0);
}

TEST(HurFile, NumberAndLineTools) {
    struct Case {
        char const* in;
        // Leading zeros are dropped, but the last character is kept: 005 becomes 5, while 000
        // becomes 0 and not an empty string. Letters are left alone, so 0A becomes A.
        char const* out;
    } const cases[] = {{"005", "5"}, {"000", "0"}, {"31", "31"}, {"", ""}, {"0A", "A"}};
    for (auto const& c : cases) {
        // cleanNum works in place, so each case is copied into a buffer that can be written to.
        char s[10];
        VYK::StrLib::copy(s, sizeof s, c.in);
        HurFile::cleanNum(s);
        EXPECT_STREQ(s, c.out) << c.in;
    }
    // Counts the blanks before the first other character: three for the first line. A line of
    // blanks alone gives 0, the same as a line that starts with text, so the result does not tell
    // the two apart.
    EXPECT_EQ(HurFile::getOff("   WARNING"), 3);
    EXPECT_EQ(HurFile::getOff("    "), 0);
    EXPECT_EQ(HurFile::getOff("X"), 0);
}

} // namespace
