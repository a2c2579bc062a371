// codedfeed as built, on an hour of coded messages of several radars written by the test.
#include "RunProgram.h"

#include "../radar/RadSites.h"
#include "../radar/RcmWriter.h"
#include "core/Calc.h"
#include "geo/CityData.h"
#include "geo/CityFile.h"
#include "graphics/Image.h"
#include "radar/RcmData.h"
#include "radar/RcmVykFile.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <vector>

using vyktest::Result;
using vyktest::runProgram;

namespace {

class Codedfeed : public testing::Test {
protected:
    void SetUp() override {
        mkdir(dir.file("dat").c_str(), 0755);
        mkdir(dir.file("cvt").c_str(), 0755);
    }
    Result codedfeed(std::vector<std::string> args) {
        std::vector<std::string> all = {"-fp", VYK_DATA_DIR,    "-dp", dir.file("dat"),
                                        "-cp", dir.file("cvt"), "-df", dir.path()};
        all.insert(all.end(), args.begin(), args.end());
        return runProgram(VYK_CODEDFEED, all, {}, dir);
    }
    vyktest::TempDir dir;
};

std::vector<vyktest::RcmMessage> hourOfMessages() {
    using vyktest::RcmMessage;
    RcmMessage bmx{"BMX",     320,
                   2,         1,
                   2015,      2,
                   17,        "PCPN",
                   "",        {"AAA1", "NJK12B3", "MMM6"},
                   "330:NJK", {{"M4", "NJK", 260, 51, 250, 'H'}, {"Z3", "AAA", 253, 60, 135, 'N'}},
                   {"T1NJK"}};
    RcmMessage lot{"LOT", 337, 2, 1, 2015, 2, 18, "CLAR", "", {"FFE5"}, "", {}, {}};
    RcmMessage ffc{"FFC", 316, 2, 1, 2015, 2, 19, "PCPN", "RADNE", {}, "", {}, {}};
    RcmMessage zzz{"ZZZ", 999, 2, 1, 2015, 2, 19, "PCPN", "", {"AAA1"}, "", {}, {}};
    return {bmx, lot, ffc, zzz};
}

} // namespace

TEST_F(Codedfeed, AnHourOfSeveralRadars) {
    std::string text;
    for (vyktest::RcmMessage const& m : hourOfMessages())
        text += vyktest::rcmText(m);
    std::string dat = dir.write("dat/15010202_rcm.dat", text);
    Result r = codedfeed({dat});
    EXPECT_EQ(r.status, 0) << r.err;
    std::string cvt = dir.file("cvt/15010202_rcm.cvt");
    EXPECT_NE(r.out.find("Decoded file: " + cvt), std::string::npos) << r.out;
    EXPECT_NE((r.out + r.err).find("Site not in database: ZZZ"), std::string::npos) << r.out << r.err;

    VYK::RcmVykFile in;
    ASSERT_EQ(in.open(cvt.c_str(), 0), 1);
    VYK::Date date;
    in.getDate(date);
    EXPECT_EQ(date.hour, 2);
    EXPECT_EQ(date.minute, 15); // the hour's file date, minute 0, files as the quarter past
    VYK::Image mosaic;
    ASSERT_EQ(in.read(mosaic), 1);
    int painted[7] = {};
    for (int y = 0; y < mosaic.height; ++y)
        for (int x = 0; x < mosaic.width; ++x)
            painted[mosaic.getVal(x, y) <= 6 ? mosaic.getVal(x, y) : 0]++;
    EXPECT_EQ(painted[6], 1); // MMM6 of BMX
    EXPECT_EQ(painted[5], 1); // FFE5 of clear-air LOT
    EXPECT_EQ(painted[3], 1); // NJK12B3
    EXPECT_EQ(painted[2], 3);
    EXPECT_EQ(painted[1], 2);

    int sites = 0;
    VYK::RcmData rec;
    while (in.read(rec)) {
        ++sites;
        std::string id = rec.id;
        if (id == "BMX") {
            EXPECT_EQ(rec.status, VYK::RcmData::VALID);
            EXPECT_EQ(rec.mode, VYK::RcmData::PRECIP);
            EXPECT_EQ(rec.maxTop, 330);
            ASSERT_EQ(rec.numStorms, 2);
            EXPECT_EQ(rec.storm[0].hail, 2);
            EXPECT_EQ(rec.storm[0].top, 250);
            // The storm at box NJK (column 38, row 54) lies 10 boxes west and 6 south of the
            // radar's box 48: some 139 km of 11.9 km boxes, give or take the snapping of the site.
            double km = VYK::Calc::earthDist(33.172f, -86.770f, rec.storm[0].x, rec.storm[0].y);
            EXPECT_GT(km, 100.0);
            EXPECT_LT(km, 180.0);
            EXPECT_LT(rec.storm[0].x, 33.172f);
            EXPECT_LT(rec.storm[0].y, -86.770f);
            EXPECT_NEAR(rec.maxTopX, rec.storm[0].x, 1e-3);
            ASSERT_EQ(rec.numTvs, 1);
        } else if (id == "LOT") {
            EXPECT_EQ(rec.mode, VYK::RcmData::CLEAR_AIR);
        } else if (id == "FFC") {
            EXPECT_EQ(rec.status, VYK::RcmData::NO_ECHOES);
        } else {
            EXPECT_EQ(rec.status, VYK::RcmData::NOT_AVAILABLE) << id; // sent nothing
        }
    }
    EXPECT_EQ(sites, vyktest::reportingRadarSites()); // the WSR-88D sites of rad.cty; no terminal radar
}

TEST_F(Codedfeed, MissingInputWritesNothingAndFails) {
    std::string cvt = dir.file("cvt/15010202_rcm.cvt");
    dir.write("cvt/15010202_rcm.cvt", "a good summary of an earlier run\n");
    Result r = codedfeed({dir.file("dat/15010202_rcm.dat")});
    EXPECT_NE(r.status, 0);
    EXPECT_NE((r.out + r.err).find("Unable to open file"), std::string::npos) << r.out << r.err;
    EXPECT_EQ(vyktest::readAll(cvt), "a good summary of an earlier run\n");
}

// A file that holds no coded message of a site of the table says so and writes no summary of
// sites that all sent nothing: the hour's good summary, given by its file or by the hour, stays.
TEST_F(Codedfeed, FileWithoutMessagesWritesNothingAndFails) {
    vyktest::RcmMessage unknown = hourOfMessages()[3];
    struct Case {
        char const* name;
        std::string text;
    } const cases[] = {
        {"empty", ""},
        {"line noise", "\x01\r\r\n123 \r\r\nSDUS41 KXXX 121207\r\r\n%$#@!\n\x03" + std::string(300, 'Q')},
        {"messages of no known site", vyktest::rcmText(unknown)},
        {"a message without its part A", "RCMBMX\n1234 ROBUU 0320\n/NEXRBB 0320 0201150217 /ENDBB\n"},
    };
    std::string cvt = dir.file("cvt/15010202_rcm.cvt");
    for (Case const& c : cases) {
        for (bool byHour : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (byHour ? ", by the hour" : ", by its file"));
            std::string dat = dir.write("dat/15010202_rcm.dat", c.text);
            dir.write("cvt/15010202_rcm.cvt", "a good summary of an earlier run\n");
            Result r = byHour ? codedfeed({"-cu", "2015010202"}) : codedfeed({dat});
            EXPECT_NE(r.status, 0);
            EXPECT_NE((r.out + r.err).find("No coded message in file: "), std::string::npos)
                << r.out << r.err;
            EXPECT_EQ(vyktest::readAll(cvt), "a good summary of an earlier run\n");
        }
    }
    std::remove(cvt.c_str());
    Result r = codedfeed({dir.write("dat/15010202_rcm.dat", "noise\n")});
    EXPECT_NE(r.status, 0);
    struct stat st;
    EXPECT_NE(stat(cvt.c_str(), &st), 0);
}

TEST_F(Codedfeed, UnwritableOutputFails) {
    std::string dat = dir.write("dat/15010202_rcm.dat", vyktest::rcmText(hourOfMessages()[0]));
    mkdir(dir.file("cvt/15010202_rcm.cvt.part").c_str(), 0755); // the scratch name is taken
    Result r = codedfeed({dat});
    EXPECT_NE(r.status, 0);
    struct stat st;
    EXPECT_NE(stat(dir.file("cvt/15010202_rcm.cvt").c_str(), &st), 0);
}

TEST_F(Codedfeed, HelpTouchesNothing) {
    Result r = codedfeed({"-h"});
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("codedfeed: This program decodes radar coded messages"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("RCM RADAR DATA DECODER"), std::string::npos);
}

// Files named to the minute: the summary is dated the quarter past or to the hour.
TEST_F(Codedfeed, SummaryDateIsTheQuarterHour) {
    std::string conv = dir.write("minutes.cnv", "rcm_min     %D/%y%m%d%h%n_rcm.dat   -  1,wmo    min=60\n"
                                                "rcm_cvt     %C/%y%m%d%h_rcm.cvt     -  100,vyk  min=60\n");
    struct Case {
        char const* name;
        int minute;
    } const cases[] = {{"dat/1501021207_rcm.dat", 15}, {"dat/1501021240_rcm.dat", 45}};
    for (Case const& c : cases) {
        std::string dat = dir.write(c.name, vyktest::rcmText(hourOfMessages()[0]));
        Result r = codedfeed({"-nc", conv, "-if", "rcm_min", dat});
        EXPECT_EQ(r.status, 0) << r.err;
        VYK::RcmVykFile in;
        ASSERT_EQ(in.open(dir.file("cvt/15010212_rcm.cvt").c_str(), 0), 1) << r.out;
        VYK::Date date;
        in.getDate(date);
        EXPECT_EQ(date.hour, 12);
        EXPECT_EQ(date.minute, c.minute) << c.name;
    }
}

// With "filter" a TVS counts only beside a storm whose top is above 19,900 ft.
TEST_F(Codedfeed, FilterKeepsTvsBesideTallStorms) {
    struct Case {
        int top;
        int tvs;
    } const cases[] = {{250, 1}, {199, 0}};
    for (Case const& c : cases) {
        vyktest::RcmMessage m = hourOfMessages()[0];
        m.storms = {{"M4", "NJK", 260, 51, c.top, 'N'}};
        m.tvs = {"T1NJL"}; // the next row: one box from the storm
        std::string dat = dir.write("dat/15010202_rcm.dat", vyktest::rcmText(m));
        Result r = codedfeed({"-pa", "filter", dat});
        EXPECT_EQ(r.status, 0) << r.err;
        VYK::RcmVykFile in(dir.file("cvt/15010202_rcm.cvt").c_str());
        VYK::RcmData rec;
        while (in.read(rec) && std::string(rec.id) != "BMX") {
        }
        EXPECT_STREQ(rec.id, "BMX");
        EXPECT_EQ(rec.numTvs, c.tvs) << c.top;
    }
}

// Every WSR-88D of the site table is filed: one message each, the shared message given each
// site's identifier.
TEST_F(Codedfeed, FilesTheMessageOfEverySiteOfTheTable) {
    VYK::CityFile list;
    ASSERT_EQ(list.open((std::string(VYK_DATA_DIR) + "/rad.cty").c_str(), 0), 1);
    VYK::CityData c;
    std::vector<std::string> ids;
    std::string text;
    while (list.read(c)) {
        if (c.prior > 3)
            continue;
        vyktest::RcmMessage m = hourOfMessages()[0];
        m.site = c.id;
        text += vyktest::rcmText(m);
        ids.push_back(c.id);
    }
    ASSERT_GT(ids.size(), 150u);
    std::string dat = dir.write("dat/15010202_rcm.dat", text);
    Result r = codedfeed({dat});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ((r.out + r.err).find("Site not in database"), std::string::npos) << r.out << r.err;
    VYK::RcmVykFile in(dir.file("cvt/15010202_rcm.cvt").c_str());
    VYK::RcmData rec;
    std::vector<std::string> valid;
    while (in.read(rec))
        if (rec.status == VYK::RcmData::VALID && rec.numStorms == 2)
            valid.push_back(rec.id);
    EXPECT_EQ(valid.size(), ids.size());
}

// The real coded message of product 74, sent as the one of Upton (OKX): filed at OKX's place.
TEST_F(Codedfeed, RealMessageOfAnotherSite) {
    std::string bytes = vyktest::readAll(std::string(VYK_DATA_DIR) +
                                         "/../tests/data/radar/l3_p74_rcm_kbmx_20150102_0217_wmo.nids");
    ASSERT_NE(bytes.find("RCMBMX"), std::string::npos);
    bytes.replace(bytes.find("RCMBMX"), 6, "RCMOKX");
    std::string dat = dir.write("dat/15010202_rcm.dat", bytes);
    Result r = codedfeed({dat});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ((r.out + r.err).find("Site not in database"), std::string::npos) << r.out << r.err;
    VYK::RcmVykFile in(dir.file("cvt/15010202_rcm.cvt").c_str());
    VYK::RcmData rec;
    while (in.read(rec) && std::string(rec.id) != "OKX") {
    }
    ASSERT_STREQ(rec.id, "OKX");
    EXPECT_EQ(rec.status, VYK::RcmData::VALID);
    ASSERT_EQ(rec.numStorms, 8);
    // Storm M4 at box LOB (column 56, row 45), 8 and 3 boxes of 11.9 km from the radar's box 48:
    // some 100 km from Upton, Long Island, give or take the snapping of the site.
    double km = VYK::Calc::earthDist(40.866f, -72.864f, rec.storm[0].x, rec.storm[0].y);
    EXPECT_GT(km, 70.0) << rec.storm[0].x << " " << rec.storm[0].y;
    EXPECT_LT(km, 130.0) << rec.storm[0].x << " " << rec.storm[0].y;
}

// A file named without a date is of the hour -ho gives; without -ho the run says why it wrote
// nothing.
TEST_F(Codedfeed, UndatedFileNeedsItsHour) {
    std::string dat =
        dir.write("bmx.txt", vyktest::readAll(std::string(VYK_DATA_DIR) +
                                              "/../tests/data/radar/l3_p74_rcm_kbmx_20150102_0217_wmo.nids"));
    Result none = codedfeed({dat});
    EXPECT_EQ(none.status, 1);
    EXPECT_NE(none.err.find("No date in the input name " + dat), std::string::npos) << none.err;
    Result hour = codedfeed({"-ho", "2015010202", dat});
    EXPECT_EQ(hour.status, 0) << hour.err;
    EXPECT_TRUE(vyktest::pathExists(dir.file("cvt/15010202_rcm.cvt"))) << hour.out << hour.err;
}
