/*
 * Checks how DomainTool turns short texts into domains: numbers with defaults, station
 * identifiers, and region names looked up in a region file. decode picks a template by the items
 * it finds and fills one field per key, the step that setParam and setParams do alone. A name that
 * is no station is tried as a region, whose text is decoded in turn and may name another region.
 * The tests use either the shipped data or a temporary directory put in its place.
 */
#include "geo/DomainTool.h"
#include "core/Const.h"
#include "core/StrLib.h"
#include "core/String.h"
#include "core/Strings.h"
#include "core/Vyk.h"
#include "geo/CityData.h"
#include "geo/CityFile.h"
#include "geo/Domain.h"
#include "geo/DomainVal.h"
#include "geo/Region.h"

#include "../core/TestSupport.h"

#include <gtest/gtest.h>
#include <string>

using namespace VYK;
using vyktest::TempDir;

namespace {

constexpr float MISS = Const::MISS;
constexpr float ORD_LAT = 41.979f, ORD_LON = -87.905f; // KORD in the shipped sao.cty

// The fields that decode has to fill or default. The projection parameters p1 to p4 and the flag e
// are checked apart where they matter.
struct Expected {
    int proj;
    float clat;
    float clon;
    int nx;
    int ny;
    float dx;
    float dy;
};

// Uses EXPECT and adds the text, so one run shows every wrong field together with the row it
// belongs to.
void expectDomain(DomainVal const& d, Expected const& e, char const* text) {
    EXPECT_EQ(d.proj, e.proj) << text;
    EXPECT_FLOAT_EQ(d.clat, e.clat) << text;
    EXPECT_FLOAT_EQ(d.clon, e.clon) << text;
    EXPECT_EQ(d.nx, e.nx) << text;
    EXPECT_EQ(d.ny, e.ny) << text;
    EXPECT_FLOAT_EQ(d.dx, e.dx) << text;
    EXPECT_FLOAT_EQ(d.dy, e.dy) << text;
}

// The framework builds a new fixture object for each test, so files written to dir by one test are
// not seen by another.
class DomainToolTest : public vyktest::InstalledData {
protected:
    TempDir dir;
};

} // namespace

TEST_F(DomainToolTest, TemplatesFillTheirFieldsAndDefaults) {
    // nx and ny are int, and a float constant such as MISS can't stand in a braced list for an
    // int; hence this int copy.
    int const M = Const::MISS;
    // Meaning follows from the number of items and from whether the first is a name.
    // "40,-100,31,21" ends in a size, but "merc,0,0,2" ends in a spacing. Missing fields get
    // defaults that depend on the projection: 25 by 17 at 1.2 for most rows, 12 by 11 at 4.5 and
    // 0.1175 for "skewt". A single spacing given to "skewt" keeps that ratio: 9 * 0.1175 / 4.5 =
    // 0.235 for dy.
    struct Case {
        char const* text;
        Expected e;
    } const cases[] = {
        {"ps:90:-105,40,-100,25,17,1.2,1.2", {1, 40, -100, 25, 17, 1.2f, 1.2f}},
        {"ps,KORD,31,21,1,1", {1, ORD_LAT, ORD_LON, 31, 21, 1, 1}},
        {"lamb,40,-100,25,17", {4, 40, -100, 25, 17, 25, 17}}, // five items: spacing 25 by 17
        {"lamb,40,-100,31,21,1.5", {4, 40, -100, 31, 21, 1.5f, 1.5f}},
        {"40,-100,31,21,1,2", {1, 40, -100, 31, 21, 1, 2}},
        {"40,-100,31,21,1", {1, 40, -100, 31, 21, 1, 1}},
        {"lamb,KORD,2,3", {4, ORD_LAT, ORD_LON, 25, 17, 2, 3}},
        {"merc,0,0,2", {3, 0, 0, 25, 17, 2, 2}},
        {"skewt,0,1000,9", {40, 0, 1000, 12, 11, 9, 9 * 0.1175f / 4.5f}},
        {"40,-100,31,21", {1, 40, -100, 31, 21, 1.2f, 1.2f}},
        {"40,-100,0.5", {1, 40, -100, 25, 17, 0.5f, 0.5f}},
        {"skewt,0,1000", {40, 0, 1000, 12, 11, 4.5f, 0.1175f}},
        {"size,800,600", {51, MISS, MISS, 800, 600, MISS, MISS}},
        {"zoom,1,2", {50, 1, 2, 25, 17, 1, 1}},
        {"ll,10,20", {2, 10, 20, 25, 17, 1.2f, 1.2f}},
        {"40,-100", {1, 40, -100, 25, 17, 1.2f, 1.2f}},
        {"KORD,0.5", {1, ORD_LAT, ORD_LON, 25, 17, 0.5f, 0.5f}},
        {"KORD", {1, ORD_LAT, ORD_LON, 25, 17, 1.2f, 1.2f}},
        {"none", {M, MISS, MISS, M, M, MISS, MISS}},
        {"none,1,2", {M, MISS, MISS, M, M, MISS, MISS}},
        {"MISS", {M, MISS, MISS, M, M, MISS, MISS}},
        {"ps:40:-100", {1, 40, -100, 25, 17, 1.2f, 1.2f}}, // a projection alone
        {"globe", {2, 0, 0, 73, 37, 5, 5}},                // regions of vyk.reg
        {"EU", {1, 52, 12, 49, 41, 1, 1}},
        {"vyk.reg:na", {1, 52, -100, 49, 41, 2, 2}},
        {"fi:vyk.reg", {1, 38.5f, -97, 49, 33, 1.2f, 1.2f}}, // its first region
    };
    for (Case const& c : cases) {
        // A new value for each row, so no field can carry over from the row before.
        DomainVal d;
        EXPECT_EQ(DomainTool::decode(d, c.text), 1) << c.text;
        expectDomain(d, c.e, c.text);
    }

    DomainVal p;
    EXPECT_EQ(DomainTool::decode(p, "merc:e:20:5,0,0,11,11,1,1"), 1);
    EXPECT_TRUE(p.e);
    EXPECT_EQ(p.p1, 20);
    EXPECT_EQ(p.p2, 5);
    // Parameters left out of the text stay MISS; only two numbers follow the flag here.
    EXPECT_EQ(p.p3, MISS);
    EXPECT_EQ(DomainTool::decode(p, "ll:5,0,0,11,11,1,1"), 1);
    EXPECT_EQ(p.p2, 5) << "a single parameter is the central longitude";
}

TEST_F(DomainToolTest, StationCentresAndRegionsDecodeIntoADomain) {
    Domain d;
    ASSERT_EQ(DomainTool::decode(d, "KORD"), 1);
    EXPECT_EQ(d.proj, 1);
    EXPECT_EQ(d.p1, 90) << "the pole of a northern centre";
    EarthPoint ord(ORD_LAT, ORD_LON);
    GridPoint g;
    ASSERT_EQ(d.tran(ord, g), 1);
    // The centre of 25 by 17 points is column 24 / 2 = 12 and row 16 / 2 = 8.
    EXPECT_NEAR(g.x, 12, 1e-3) << "the station is the centre point";
    EXPECT_NEAR(g.y, 8, 1e-3);

    // An identifier that the station file lacks is warned about, then tried as a region name,
    // and the shipped region file gives the contiguous US for names it does not hold.
    testing::internal::CaptureStderr();
    DomainVal v;
    EXPECT_EQ(DomainTool::decode(v, "KXYZ"), 1);
    // The whole output is compared, so the failed station lookup gives just this one warning and
    // the region found next adds none.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "DomainTool::setParam: Unable to find: KXYZ\n");
    DomainVal us;
    DomainTool::decode(us, "us");
    // Comparing with the region "us" shows which domain the unknown name ended up with.
    EXPECT_TRUE(DomainVal::compare(v, us));

    // The setting plot_domain comes before the caller's text.
    Domain s;
    // With neither setting nor text there is nothing to decode. These calls have to come before
    // the setting is made, as from then on set() succeeds without any text.
    EXPECT_EQ(DomainTool::set(s), 0);
    EXPECT_EQ(DomainTool::set(s, nullptr), 0);
    EXPECT_EQ(DomainTool::set(s, "globe"), 1);
    EXPECT_EQ(s.proj, 2);
    Vyk::resrc.set("plot_domain", "eu");
    EXPECT_EQ(DomainTool::set(s, "globe"), 1);
    // Longitude 12 is the centre of "eu", which shows that the setting won over "globe".
    EXPECT_EQ(s.clon, 12);
    EXPECT_EQ(DomainTool::set(s), 1);
}

TEST_F(DomainToolTest, TextsThatDecodeToNothingAreWarnedAbout) {
    // Points the region lookup at the test's own vyk.reg. It has no one-word line, so unknown
    // names fail here and do not end in a default region.
    Vyk::setDatabasePath(dir.path().c_str());
    // "loop" names itself and must fail instead of being followed without end. "deep" reaches its
    // numbers through a second region, and "bad" is found but holds letters where the centre
    // belongs.
    dir.write("vyk.reg", "loop   Loop   1  loop\n"
                         "deep   Deep   1  vyk.reg:deep2\n"
                         "deep2  Deep2  1  40,-100\n"
                         "bad    Bad    1  ps,x,y\n");
    testing::internal::CaptureStderr();
    for (char const* text : {"nosuch", "", "ps,40", "fi:missing.reg", "nofile.reg:us", "loop", "bad"}) {
        DomainVal d;
        EXPECT_EQ(DomainTool::decode(d, text), 0) << text;
    }
    DomainVal d;
    EXPECT_EQ(DomainTool::decode(d, nullptr), 0);
    std::string warnings = testing::internal::GetCapturedStderr();
    EXPECT_NE(warnings.find("DomainTool::decode: Invalid plot domain: nosuch\n"), std::string::npos)
        << warnings;
    EXPECT_NE(warnings.find("DomainTool::decode: Invalid plot domain: ps,40\n"), std::string::npos);
    // A bare file name is looked for in the database directory, so the warning carries the full
    // path.
    EXPECT_NE(warnings.find("Unable to open region file: " + dir.file("missing.reg") + "\n"),
              std::string::npos)
        << warnings;
    EXPECT_NE(warnings.find("DomainTool::decode: Invalid plot domain: loop\n"), std::string::npos);
    EXPECT_NE(warnings.find("DomainTool::decode: Invalid plot domain: bad\n"), std::string::npos)
        << "a region whose text does not decode is no success";
    EXPECT_EQ(DomainTool::decode(d, "deep"), 1) << "regions may name regions";
    EXPECT_EQ(d.clat, 40);
}

// The value must be a number as a whole and fit its field: "25.5" is refused for the integer nx
// and "0x10" for clat, while "1e1" passes. An unknown key such as "color" is passed over with
// result 1. "id" takes a station only with the "id:" prefix, and a file name may stand between the
// prefix and the station.
TEST_F(DomainToolTest, SetParamReadsOneField) {
    struct Case {
        char const* key;
        char const* value;
        int result;
    } const cases[] = {
        {"nx", "25", 1},
        {"nx", "25.5", 0},
        {"ny", "x", 0},
        {"nx", nullptr, 0},
        {"clat", "1e1", 1},
        {"clat", "0x10", 0},
        {"dx", ".5", 1},
        {"dy", "-.5", 1},
        {"plon", "-95", 1},
        {"plon", "west", 0},
        {"proj", "foo", 0},
        {"proj", "lamb:e:1:2", 1},
        {"id", "kord", 0},
        {"id", "id:KORD", 1},
        {"color", "red", 1},
        {nullptr, "1", 0},
        {"id", "id:upa.cty:OAX", 1},
    };
    for (Case const& c : cases) {
        DomainVal d;
        EXPECT_EQ(DomainTool::setParam(d, c.value, c.key), c.result)
            << (c.key ? c.key : "null") << "=" << (c.value ? c.value : "null");
    }
    DomainVal d;
    DomainTool::setParam(d, "id:upa.cty:OAX", "id");
    EXPECT_FLOAT_EQ(d.clat, 41.32f);
    DomainTool::setParam(d, "lamb:e:1:2", "proj");
    EXPECT_TRUE(d.e);
    EXPECT_EQ(d.p1, 1);
    EXPECT_EQ(d.p2, 2);
    EXPECT_EQ(DomainTool::proj("lamb"), 4);
    DomainVal two;
    EXPECT_EQ(DomainTool::setParam(two, "lamb:e", "proj"), 1);
    EXPECT_FALSE(two.e) << "a single part after the name is the central longitude";
    EXPECT_EQ(two.p2, MISS);

    // A template that fails part way keeps what it set.
    DomainVal part;
    // Values and keys are matched by position. "ps" and 40 are stored before "bad" fails as the
    // longitude, and nothing is taken back, so a caller must not use the value after a result of
    // 0.
    EXPECT_EQ(DomainTool::setParams(part, Strings("ps,40,bad", ','), "proj,clat,clon"), 0);
    EXPECT_EQ(part.proj, 1);
    EXPECT_EQ(part.clat, 40);
    EXPECT_EQ(DomainTool::setParams(part, Strings("1,2", ','), "clat"), 0) << "two items, one key";
}

TEST_F(DomainToolTest, RegionFileLinesAreSearchedInOrder) {
    // A line holds name, label, menu mark and domain text. The comment line and the blank line
    // give no region.
    std::string file = dir.write("r.reg", "# name label menu domain\n"
                                          "alpha  Alpha        1  40,-100\n"
                                          "beta   Beta_Region  0  ps:90:-105,40,-100,25,17,1.2,1.2\n"
                                          "\n"
                                          "us\n"
                                          "gamma  Gamma        1  10,10\n");
    // A null name takes the first region, and names match without regard to case. "gamma" stands
    // below the one-word line, so the search ends at "us" before it gets there.
    struct Case {
        char const* name;
        char const* text;
    } const cases[] = {
        {nullptr, "40,-100"}, {"ALPHA", "40,-100"}, {"beta", "ps:90:-105,40,-100,25,17,1.2,1.2"},
        {"gamma", "us"}, // a one-word line ends every search
        {"nosuch", "us"},
    };
    for (Case const& c : cases) {
        String out;
        EXPECT_EQ(Region::get(file.c_str(), c.name, out), 1) << (c.name ? c.name : "null");
        EXPECT_STREQ(out.get(), c.text);
    }
    std::string plain = dir.write("p.reg", "alpha Alpha 1 40,-100\n");
    String out;
    // Without a one-word line an unknown name has no fallback, and the result is 0.
    EXPECT_EQ(Region::get(plain.c_str(), "beta", out), 0);
    testing::internal::CaptureStderr();
    EXPECT_EQ(Region::get(dir.file("none.reg").c_str(), "us", out), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Unable to open region file: " + dir.file("none.reg") + "\n");
}

// The shipped regions are the map windows of the shipped stations.
TEST_F(DomainToolTest, ShippedRegionsHoldTheirStations) {
    Domain us, na, eu;
    ASSERT_EQ(DomainTool::decode(us, "us"), 1);
    ASSERT_EQ(DomainTool::decode(na, "na"), 1);
    ASSERT_EQ(DomainTool::decode(eu, "eu"), 1);
    CityFile f("sao.cty");
    CityData c;
    int inUs = 0;
    while (f.read(c)) {
        EarthPoint p(c.lat, c.lon);
        // Alaska and Hawaii lie far outside the "us" window, so stations there are left out of the
        // first check.
        bool contiguous =
            StrLib::equal(c.cn, "US") && !StrLib::equal(c.st, "AK") && !StrLib::equal(c.st, "HI");
        if (contiguous) {
            inUs++;
            EXPECT_EQ(us.within(p), 1) << c.id;
        }
        // The window "na" is asked to hold the same stations and the Canadian ones south of 55
        // degrees.
        if (contiguous || (StrLib::equal(c.cn, "CA") && c.lat < 55)) {
            EXPECT_EQ(na.within(p), 1) << c.id;
        }
        if (c.lon > -25 && c.lon < 30 && c.lat > 36 && c.lat < 69) { // Europe but its far edges
            EXPECT_EQ(eu.within(p), 1) << c.id;
        }
    }
    // Makes sure that the loop saw stations at all; with an unreadable file the checks above would
    // pass without running.
    EXPECT_GT(inUs, 150);
}
