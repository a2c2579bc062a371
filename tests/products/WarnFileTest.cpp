/*
 * Writes bulletins to a text file, reads them back through WarnFile and checks the WarnData
 * records: kind, id, action, dates and polygon. The order of calls is open the file, set the base
 * date that completes the times in the headings, then read until read() returns 0. A record stands
 * for one segment closed by "$$", so a product may yield several records or none. The tests go
 * from one plain product through mixed headings, follow-up statements and damaged text to sample
 * bulletins with values read by hand.
 */
#include "products/WarnFile.h"

#include "ProductsSupport.h"
#include "core/Const.h"
#include "core/StrLib.h"
#include "products/Vtec.h"
#include "products/WarnData.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

using prodtest::product;
using prodtest::secs;
using prodtest::utc;
using VYK::WarnData;
using VYK::WarnFile;

namespace {

// Latitude and longitude in hundredths as the polygon text has them, longitude west.
using Vertices = std::vector<std::pair<int, int>>;

// Takes the vertices as the bulletin writes them: 4110 9612 has to come back as 41.10 and -96.12,
// west being negative. The tolerance of 1e-4 allows for float rounding and is still a hundred
// times finer than the last digit of the text.
void expectPolygon(WarnData const& w, Vertices const& v, std::string const& what) {
    // ASSERT_EQ leaves only this helper. It keeps the loop from indexing vertices that were not
    // stored, while the calling test goes on.
    ASSERT_EQ(w.boundary.num, static_cast<int>(v.size())) << what;
    for (size_t i = 0; i < v.size(); ++i) {
        EXPECT_NEAR(w.boundary.lat[i], v[i].first / 100.0, 1e-4) << what << " vertex " << i;
        EXPECT_NEAR(w.boundary.lon[i], -v[i].second / 100.0, 1e-4) << what << " vertex " << i;
    }
}

class WarnFileRead : public prodtest::Products {
protected:
    // Every segment the reader returns from a file of the given text.
    std::vector<WarnData> readAll(std::string const& text, VYK::Date base = utc(2024, 5, 12, 22, 0)) {
        std::string path = dir.write("sev.txt", text);
        WarnFile wf;
        // A function that returns a value cannot use the ASSERT macros, so a failed open is
        // reported here and the reading below goes ahead.
        EXPECT_EQ(wf.open(path.c_str()), 1);
        // A heading such as 122105 has only day, hour and minute. The base date must be set before
        // the first read() or the issue dates stay unset.
        wf.setDate(base);
        std::vector<WarnData> out;
        // One record serves all the reads, so a field that read() did not reset would show up in
        // the next segment's copy.
        WarnData w;
        // The limit stops a reader that never reports the end of the file. read() is called before
        // the size is tested, so a record read when 100 are already held is dropped.
        while (wf.read(w) && out.size() < 100)
            out.push_back(w);
        return out;
    }
};

// A complete product. The pair 4110 9600 in the TIME...MOT...LOC line looks like a vertex but must
// not become a fourth one, and the signature after "$$" must not start another record.
char const* const TORNADO = "/O.NEW.KABC.TO.W.0012.240512T2105Z-240512T2145Z/\n"
                            "\nBULLETIN - EAS ACTIVATION REQUESTED\nTORNADO WARNING\n\n"
                            "LAT...LON 4110 9612 4125 9580 4098 9575\n"
                            "TIME...MOT...LOC 2104Z 227DEG 17KT 4110 9600\n\n$$\n\nFORECASTER\n";

TEST_F(WarnFileRead, TornadoWarningWithPolygonAndDates) {
    auto w = readAll(product("WFUS53 KABC 122105", "TORABC", TORNADO));
    ASSERT_EQ(w.size(), 1u);
    EXPECT_EQ(w[0].type, WarnData::TORNADO);
    EXPECT_STREQ(w[0].getTypeStr(), "TORNADO");
    EXPECT_EQ(w[0].status, WarnData::VALID);
    // The id joins office, phenomenon and track number, the last without its leading zeros: KABC,
    // TO and 0012 give KABC.TO.12. Follow-ups of the same warning come out with the same id.
    EXPECT_STREQ(w[0].id, "KABC.TO.12");
    EXPECT_EQ(w[0].trackNum, 12);
    EXPECT_EQ(w[0].action, VYK::Vtec::NEW);
    EXPECT_EQ(secs(w[0].startDate), secs(utc(2024, 5, 12, 21, 5)));
    EXPECT_EQ(secs(w[0].endDate), secs(utc(2024, 5, 12, 21, 45)));
    // The same minute as the start but from another source: the start is read from the VTEC line,
    // the issue time from the heading 122105 and the base date.
    EXPECT_EQ(secs(w[0].issueDate), secs(utc(2024, 5, 12, 21, 5)));
    expectPolygon(w[0], {{4110, 9612}, {4125, 9580}, {4098, 9575}}, "tornado");
}

// Kinds by heading, and what each kind of product without VTEC is given.
TEST_F(WarnFileRead, KindsByHeading) {
    // Seven products go in and five records come out, in the order of the file. The two that give
    // nothing stand between others, so a reader that lost its place while skipping would spoil the
    // records after them.
    std::string text =
        product("WUUS53 KABC 122105", "SVRABC", "/O.NEW.KABC.SV.W.0003.240512T2105Z-240512T2200Z/\n$$\n") +
        // Not a product of this reader: skipped whole, polygon and all.
        product("WWUS43 KABC 122105", "WSWABC",
                "/O.NEW.KABC.WS.W.0001.240512T2105Z-240513T0600Z/\nLAT...LON 4000 9000 4100 9000 "
                "4100 9100\n$$\n") +
        product("WGUS43 KABC 122106", "FLWABC", "/O.NEW.KABC.FL.W.0020.240512T2106Z-240514T0000Z/\n$$\n") +
        product("WGUS53 KABC 122107", "FFWABC", "ABC001-122330-\n$$\n") +
        product("WHUS53 KABC 122108", "SMWABC", "/O.NEW.KABC.MA.W.0007.240512T2108Z-240512T2200Z/\n$$\n") +
        // A marine weather statement under the heading of the marine warnings is no warning.
        product("WHUS53 KABC 122109", "MWSABC", "/O.NEW.KABC.MA.S.0008.240512T2109Z-240512T2200Z/\n$$\n") +
        product("WWUS83 KABC 122110", "SPSABC",
                "ABC001-003-\n005-122200-\n\nLAT...LON 4000 9000 4100 9000 4100 9100\n$$\n");
    auto w = readAll(text);
    ASSERT_EQ(w.size(), 5u);
    // Without VTEC the id depends on the kind: the flood warning has an empty one, the statement
    // has "0".
    struct Want {
        int type;
        char const* id;
        char const* word;
    } const want[] = {{WarnData::SEVERE, "KABC.SV.3", "SEVERE"},
                      {WarnData::FLOOD, "KABC.FL.20", "FLOOD"},
                      {WarnData::FLOOD, "", "FLOOD"},
                      {WarnData::MARINE, "KABC.MA.7", "MARINE"},
                      {WarnData::SPECIAL, "0", "SPECIAL"}};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(w[i].type, want[i].type) << i;
        EXPECT_STREQ(w[i].id, want[i].id) << i;
        EXPECT_STREQ(w[i].getTypeStr(), want[i].word) << i;
    }
    // Without VTEC: no track number; in force from the heading to the zone line's expiry,
    // which for the statement stands on the zone line's second line.
    EXPECT_EQ(w[2].trackNum, VYK::Const::MISS);
    EXPECT_EQ(secs(w[2].startDate), secs(utc(2024, 5, 12, 21, 7)));
    // The zone line's 122330 is day 12, 23:30, completed to a full date as the time in the heading
    // is.
    EXPECT_EQ(secs(w[2].endDate), secs(utc(2024, 5, 12, 23, 30)));
    EXPECT_EQ(secs(w[4].startDate), secs(utc(2024, 5, 12, 21, 10)));
    EXPECT_EQ(secs(w[4].endDate), secs(utc(2024, 5, 12, 22, 0)));
    // The statement's id "0" does not count as an identity, so a text in id does not by itself
    // mean that the record can be matched with others.
    EXPECT_FALSE(w[4].hasIdentity());
    // The skipped WWUS43 product has the very same polygon. Three vertices here, and not six, show
    // that none of it was carried over.
    EXPECT_EQ(w[4].boundary.num, 3);
}

TEST_F(WarnFileRead, PolygonsOverSeveralLines) {
    // Continuation lines are indented; the line after the polygon ends it, and the numbers of
    // TIME...MOT...LOC are not vertices. Forty vertices fill far more than 199 characters.
    std::string polygon = "LAT...LON 4110 9612 4125 9580\n      4098 9575 4090 9590\n";
    // Vertex i is 3000 + i by 9000 + 2i, up to 3039 9078, so a vertex that is lost, doubled or out
    // of order changes the comparison.
    Vertices many;
    std::string longPolygon = "LAT...LON";
    for (int i = 0; i < 40; ++i) {
        many.push_back({3000 + i, 9000 + 2 * i});
        // Four vertices to a line: breaks come before vertices 4, 8 and so on to 36, which makes
        // ten lines and 463 characters. Testing i as well keeps vertex 0 on the LAT...LON line.
        longPolygon += (i % 4 == 0 && i ? "\n     " : "") + std::string(" ") + std::to_string(3000 + i) +
                       " " + std::to_string(9000 + 2 * i);
    }
    std::string text =
        product("WFUS53 KABC 122105", "TORABC",
                "/O.NEW.KABC.TO.W.0012.240512T2105Z-240512T2145Z/\n" + polygon +
                    "TIME...MOT...LOC 2104Z 227DEG 17KT 4110 9600\n$$\n") +
        product("WFUS53 KABC 122120", "TORABC",
                "/O.NEW.KABC.TO.W.0013.240512T2120Z-240512T2200Z/\n" + longPolygon + "\n\n$$\n");
    auto w = readAll(text);
    ASSERT_EQ(w.size(), 2u);
    expectPolygon(w[0], {{4110, 9612}, {4125, 9580}, {4098, 9575}, {4090, 9590}}, "continued");
    expectPolygon(w[1], many, "forty vertices");
}

// A product cut off before its "$$" leaves nothing of its polygon to the next one.
TEST_F(WarnFileRead, PolygonStateEndsWithTheProduct) {
    // The second product has an indented line of numbers and no LAT...LON, which is just how a
    // continuation looks. If the reader still believed itself inside the first polygon, 3000 9000
    // 3100 9100 would come out as vertices of warning 4.
    std::string text =
        product("WFUS53 KABC 122105", "TORABC",
                "/O.NEW.KABC.TO.W.0012.240512T2105Z-240512T2145Z/\nLAT...LON 4110 9612 4125 9580\n") +
        product("WUUS53 KABC 122110", "SVRABC",
                "/O.NEW.KABC.SV.W.0004.240512T2110Z-240512T2200Z/\n      3000 9000 3100 9100\n$$\n");
    auto w = readAll(text);
    // The tornado warning never reached its "$$", so it gives no record of its own.
    ASSERT_EQ(w.size(), 1u);
    EXPECT_STREQ(w[0].id, "KABC.SV.4");
    EXPECT_EQ(w[0].boundary.num, 0);
}

TEST_F(WarnFileRead, TheLastVtecLineThatDecodesWins) {
    // Three lines compete within one segment. The second replaces the first in both id and dates.
    // The third does not decode, and since a failed decode empties a Vtec record, the reader must
    // keep the last good result apart from such a failure.
    auto w = readAll(product("WFUS53 KABC 122105", "TORABC",
                             "/O.NEW.KABC.TO.W.0012.240512T2105Z-240512T2145Z/\n"
                             "/O.NEW.KXYZ.TO.W.0044.240512T2110Z-240512T2150Z/\n"
                             "/00000.0.ER.000000T0000Z.000000T0000Z.000000T0000Z.OO/\n$$\n"));
    ASSERT_EQ(w.size(), 1u);
    EXPECT_STREQ(w[0].id, "KXYZ.TO.44");
    EXPECT_EQ(secs(w[0].endDate), secs(utc(2024, 5, 12, 21, 50)));
}

// Follow-up statements: every segment about a warning, its kind from the VTEC phenomenon.
TEST_F(WarnFileRead, StatementSegments) {
    // Six segments in two products, of which three are returned. The others fall out for their
    // significance, A in one and Y in another, or for having no VTEC at all, which in a statement
    // leaves nothing to tell the kind by.
    std::string text = product("WWUS53 KABC 122130", "SVSABC",
                               "\nSEVERE WEATHER STATEMENT\n\n"
                               "ABC001-122145-\n/O.CAN.KABC.TO.W.0012.000000T0000Z-240512T2145Z/\n"
                               "LAT...LON 4110 9612 4125 9580 4098 9575\n$$\n"
                               "ABC003-122145-\n/O.CON.KABC.TO.W.0012.000000T0000Z-240512T2145Z/\n"
                               "LAT...LON 4125 9580 4098 9575 4100 9560\n$$\n"
                               "ABC005-122145-\n/O.CON.KABC.SV.A.0100.000000T0000Z-240513T0100Z/\n$$\n"
                               "ABC007-122145-\nTHE STATEMENT ENDS.\n$$\n") +
                       product("WGUS83 KABC 122135", "FLSABC",
                               "/O.NEW.KABC.FL.Y.0030.240512T2135Z-240513T0000Z/\n$$\n"
                               "/O.EXT.KABC.FL.W.0020.000000T0000Z-240515T0000Z/\n$$\n");
    auto w = readAll(text);
    ASSERT_EQ(w.size(), 3u)
        << "the watch segment, the segment without VTEC and the advisory are not warnings";
    EXPECT_STREQ(w[0].id, "KABC.TO.12");
    EXPECT_EQ(w[0].type, WarnData::TORNADO);
    EXPECT_EQ(w[0].action, VYK::Vtec::CAN);
    expectPolygon(w[0], {{4110, 9612}, {4125, 9580}, {4098, 9575}}, "cancelled part");
    // Zeros for the beginning leave the start unset. The time of the heading is not put in its
    // place, as it is for products without VTEC.
    EXPECT_FALSE(w[0].startDate.isSet());
    EXPECT_EQ(w[1].action, VYK::Vtec::CON);
    expectPolygon(w[1], {{4125, 9580}, {4098, 9575}, {4100, 9560}}, "continued part");
    // The one heading serves both segments, so the issue time has to outlast the "$$" that closes
    // the first, while the polygon must not.
    EXPECT_EQ(secs(w[1].issueDate), secs(w[0].issueDate)) << "one product";
    EXPECT_STREQ(w[2].id, "KABC.FL.20");
    EXPECT_EQ(w[2].type, WarnData::FLOOD);
    EXPECT_EQ(w[2].action, VYK::Vtec::EXT);
}

TEST_F(WarnFileRead, EndsAndFailures) {
    // A file that ends inside a product returns nothing of it.
    auto w = readAll(product("WFUS53 KABC 122105", "TORABC",
                             "/O.NEW.KABC.TO.W.0012.240512T2105Z-240512T2145Z/\n"
                             "LAT...LON 4110 9612 4125 9580 4098 9575\n"));
    EXPECT_TRUE(w.empty());
    WarnFile missing;
    EXPECT_EQ(missing.open(dir.file("none.txt").c_str()), 0);
    EXPECT_FALSE(missing.isOpen());
    WarnData d;
    // Reading from a file that was never opened reports the end, so a read loop needs no check of
    // its own.
    EXPECT_EQ(missing.read(d), 0);
    // Without a file date the heading's time cannot be completed.
    std::string path = dir.write("nodate.txt", product("WFUS53 KABC 122105", "TORABC", TORNADO));
    // setDate() is not called here. The record is returned all the same, and just its issue time
    // is left unset.
    WarnFile wf(path.c_str());
    ASSERT_EQ(wf.read(d), 1);
    EXPECT_FALSE(d.issueDate.isSet());
    // The signature line after "$$" is still in the file and must not pass for another record.
    EXPECT_EQ(wf.read(d), 0);
}

// Garbled bulletins decode as far as they go.
TEST_F(WarnFileRead, GarbledBulletins) {
    std::string longWord(500, 'X');
    std::string text =
        product("WFUS53 KABC 12XX05", "TORABC",
                "/O.NEW.KABC.TO.W.0012.24051" + longWord +
                    "/\n"                                         // over-long VTEC line, read in pieces
                    "LAT...LON 4110 9612 4125 9580 4098\n$$\n") + // an odd number: the last is dropped
        product("WFUS53 KABC 122106", "TORABC",
                "/O.NEW.KABC.TO.W.0013.240512T2105Z-240512T2145Z/\n"
                "LAT...LON 4110 9612 99999999999999999999 4125 9580\n$$\n") +
        product("WFUS53 KABC 122107", "TORABC",
                "/O.NEW..TO.W..//\nLAT...LON 4110 961X 4125 9580\n" + longWord + "\n$$\n") +
        product("WFUS5", "", "$$\n") + std::string("\x01\r\r\n\x01\r\r\n\x03\n$$\n", 14) + "LAT...LON\n$$\n";
    auto w = readAll(text);
    // A lower bound, because the text ends with a cut-off heading and control bytes whose outcome
    // is left open. The first three records must exist before they are indexed below.
    ASSERT_GE(w.size(), 3u);
    expectPolygon(w[0], {{4110, 9612}, {4125, 9580}}, "odd count");
    EXPECT_FALSE(w[0].issueDate.isSet()) << "a heading time with letters";
    // Twenty nines do not fit even a 64-bit integer. The polygon stops at that number, and 4125
    // 9580 behind it is not taken up again.
    expectPolygon(w[1], {{4110, 9612}}, "a number past any position ends the polygon");
    // The digits before the letter still count: 961X is read as 961, which completes the pair 4110
    // 961 at longitude -9.61. What follows the X is dropped.
    expectPolygon(w[2], {{4110, 961}}, "a letter ends it");
    // The id is put together even from missing parts: nothing for the office and -9999 for the
    // track number.
    EXPECT_STREQ(w[2].id, ".TO.-9999") << "empty office and track fields";

    // Bytes of every value, every length.
    std::string junk;
    // 7919 is odd, so the product modulo 256 runs through all 256 byte values before it repeats,
    // null bytes and line ends included. In 4000 bytes each value comes up at least 15 times.
    for (int i = 0; i < 4000; ++i)
        junk += static_cast<char>((i * 7919) % 256);
    // The records are not looked at: the test asks that reading such bytes comes to an end without
    // a crash. The junk is placed once inside a product and once after its "$$".
    readAll(product("WFUS53 KABC 122105", "TORABC", junk + "\n$$\n") + junk);
}

// The bulletins of the sample set, filed as the ingest files them, against a reading by hand.
TEST_F(WarnFileRead, RealBulletins) {
    struct Product {
        char const* file;
        char const* id;
        int type, prodClass, action;
        VYK::Date start, end, issue;
        Vertices polygon;
    };
    // A default date, used as the start of the cancellation, whose event is already under way.
    VYK::Date unset;
    Product const products[] = {
        {"warn_tor_wfus53_kddc_20150605_0056_soh.txt",
         "KDDC.TO.45",
         WarnData::TORNADO,
         0,
         VYK::Vtec::NEW,
         utc(2015, 6, 5, 0, 56),
         utc(2015, 6, 5, 1, 30),
         utc(2015, 6, 5, 0, 56),
         {{3870, 10017}, {3865, 10017}, {3859, 10038}, {3870, 10045}}},
        {"warn_svr_wuus51_kokx_20150531_2108.txt",
         "KOKX.SV.10",
         WarnData::SEVERE,
         0,
         VYK::Vtec::NEW,
         utc(2015, 5, 31, 21, 8),
         utc(2015, 5, 31, 22, 0),
         utc(2015, 5, 31, 21, 8),
         {{4058, 7421},
          {4059, 7421},
          {4060, 7422},
          {4060, 7423},
          {4068, 7429},
          {4081, 7414},
          {4079, 7415},
          {4077, 7412},
          {4071, 7404},
          {4070, 7407},
          {4066, 7407},
          {4067, 7410},
          {4064, 7407}}},
        {"warn_ffw_wgus54_kfwd_20150602_1530.txt",
         "KFWD.FF.146",
         WarnData::FLOOD,
         0,
         VYK::Vtec::NEW,
         utc(2015, 6, 2, 15, 30),
         utc(2015, 6, 2, 21, 30),
         utc(2015, 6, 2, 15, 30),
         {{3245, 9650},
          {3245, 9667},
          {3255, 9667},
          {3255, 9653},
          {3253, 9652},
          {3253, 9651},
          {3251, 9650},
          {3251, 9651},
          {3248, 9651},
          {3247, 9650}}},
        {"warn_svs_wwus56_kmtr_20150301_0248.txt",
         "KMTR.SV.1",
         WarnData::SEVERE,
         0,
         VYK::Vtec::CAN,
         unset,
         utc(2015, 3, 1, 3, 15),
         utc(2015, 3, 1, 2, 48),
         {{3761, 12251},
          {3762, 12250},
          {3769, 12250},
          {3770, 12238},
          {3768, 12237},
          {3765, 12236},
          {3756, 12252},
          {3757, 12253},
          {3760, 12253}}},
        {"warn_tor_wfus53_kilx_test_vtec_T.txt",
         "KILX.TO.1",
         WarnData::TORNADO,
         1,
         VYK::Vtec::NEW,
         utc(2015, 3, 3, 16, 2),
         utc(2015, 3, 3, 16, 15),
         utc(2015, 3, 3, 16, 2),
         {{3861, 8870}, {3922, 8881}, {3935, 8953}, {3953, 8954}, {3952, 9058}, {3998, 9051}, {4011, 9091},
          {4028, 9091}, {4028, 9045}, {4115, 9043}, {4124, 8964}, {4110, 8905}, {4076, 8893}, {4076, 8859},
          {4062, 8846}, {4040, 8846}, {4049, 8753}, {3913, 8766}, {3874, 8750}, {3859, 8762}}},
    };
    for (Product const& p : products) {
        // The bulletin's own issue time is the base date, so that the day and time in its heading
        // are completed to the right month and year.
        auto w = readAll(prodtest::filed(prodtest::sample(p.file)), p.issue);
        // This ends the whole test at the first bulletin that does not give one record, since w[0]
        // would not exist or would be in doubt.
        ASSERT_EQ(w.size(), 1u) << p.file;
        EXPECT_STREQ(w[0].id, p.id) << p.file;
        EXPECT_EQ(w[0].type, p.type) << p.file;
        EXPECT_EQ(w[0].prodClass, p.prodClass) << p.file;
        EXPECT_EQ(w[0].action, p.action) << p.file;
        EXPECT_EQ(secs(w[0].startDate), secs(p.start)) << p.file;
        EXPECT_EQ(secs(w[0].endDate), secs(p.end)) << p.file;
        EXPECT_EQ(secs(w[0].issueDate), secs(p.issue)) << p.file;
        expectPolygon(w[0], p.polygon, p.file);
    }
    // Winter weather messages are not products of this reader.
    for (char const* f :
         {"warn_wsw_wwus41_kbuf_20150322_1424.txt", "warn_wsw_wwus43_kdmx_20130126_2101_multisegment.txt"})
        EXPECT_TRUE(readAll(prodtest::filed(prodtest::sample(f))).empty()) << f;

    // All of them in one file, as an hour's file holds them: the same five, in order.
    std::string day;
    for (Product const& p : products)
        day += prodtest::filed(prodtest::sample(p.file));
    // One base date cannot complete headings that range from March to June, so here only the ids
    // and their number are compared. The order is that of the file, not of time: the March
    // bulletins come last.
    auto all = readAll(day, utc(2015, 6, 1, 0, 0));
    ASSERT_EQ(all.size(), 5u);
    for (size_t i = 0; i < 5; ++i)
        EXPECT_STREQ(all[i].id, products[i].id);
}

TEST(WarnData, Print) {
    WarnData w;
    // The id is a fixed array in the record, so the copy is bounded by its size.
    VYK::StrLib::copy(w.id, sizeof w.id, "KABC.TO.12");
    w.type = WarnData::TORNADO;
    w.status = WarnData::VALID;
    w.boundary.add(41.1f, -96.12f);
    testing::internal::CaptureStdout();
    w.print();
    // The same record is printed again with only its status changed, so a difference in the second
    // print is due to the status.
    w.status = WarnData::CANCELLED;
    w.print();
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("Id: KABC.TO.12\nType: TORNADO\nStatus: valid\nStart: "), std::string::npos) << out;
    EXPECT_NE(out.find("Boundary: 41.10,-96.12 \n"), std::string::npos) << out;
    // For a cancelled warning the end follows the status directly. The valid one printed above has
    // its start in that place.
    EXPECT_NE(out.find("Status: cancelled\nEnd:   "), std::string::npos) << out;
}

} // namespace
