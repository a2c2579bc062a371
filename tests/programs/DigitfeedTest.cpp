// digitfeed as built, on an hour of digitized radar bulletins written by the test.
#include "RunProgram.h"

#include "../radar/MdrWriter.h"
#include "../radar/RadSites.h"
#include "graphics/Image.h"
#include "radar/MdrData.h"
#include "radar/MdrDomain.h"
#include "radar/MdrVykFile.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <sys/stat.h>
#include <vector>

using vyktest::Result;
using vyktest::runProgram;

namespace {

// GoogleTest builds a new fixture for each test, so each one has its own dat and cvt folders and
// no summary of another test can be found by mistake.
class Digitfeed : public testing::Test {
protected:
    void SetUp() override {
        mkdir(dir.file("dat").c_str(), 0755);
        mkdir(dir.file("cvt").c_str(), 0755);
    }
    Result digitfeed(std::vector<std::string> args) {
        // The fixed options point the program at those folders. The arguments of a test follow
        // them, so an input file stands last on the command line.
        std::vector<std::string> all = {"-fp", VYK_DATA_DIR,    "-dp", dir.file("dat"),
                                        "-cp", dir.file("cvt"), "-df", dir.path()};
        all.insert(all.end(), args.begin(), args.end());
        return runProgram(VYK_DIGITFEED, all, {}, dir);
    }
    vyktest::TempDir dir;
};

// Two bulletins of the hour 12 UTC of 2 January 2015.
std::string hourOfBulletins() {
    using vyktest::MdrReport;
    // Day 2, 12:05 UTC. The second bulletin is of 12:35, and the summary's date must carry the
    // minute 35.
    vyktest::MdrBulletin a{"SDUS54 KBMX", 2, 12, 5, {}};
    // BMX reports in both bulletins on purpose: cell row 12, column 12 has level 5 here and level
    // 3 later. A mosaic that let the last report win would show 3.
    a.reports = {
        MdrReport{"BMX", 1205, "AREA 6TRW+ 45/100 90/50 MT 450 AT 60/80 A2520", {{12, 12, "5"}}},
        MdrReport{"LOT", 1205, "PPINE", {}},
        MdrReport{"ORD", 1205, "CELL R 100/20", {{12, 12, "6"}}}, // a terminal radar
    };
    vyktest::MdrBulletin b{"** SDUS55 KFFC", 2, 12, 35, {}};
    // A cell entry is row, column and a run of levels going along the row: {10, 10, "12"} puts
    // level 1 in column 10 and level 2 in column 11. The rows of PPINA, PPINE and PPIOM carry a
    // radar status in place of an echo.
    b.reports = {
        MdrReport{"FFC", 1235, "LINE 8RW- /NC 10/20 30/40 L2730", {{10, 10, "12"}, {25, 24, "7"}}},
        MdrReport{"BMX", 1235, "CELL TRW++ 200/30 MT U350", {{12, 12, "3"}, {12, 13, "4"}}},
        MdrReport{"TLX", 1235, "PPINA", {{0, 0, "6"}}},
        MdrReport{"ILX", 1235, "PPIOM", {}},
    };
    return vyktest::mdrText({a, b});
}

} // namespace

TEST_F(Digitfeed, AnHourOfSeveralRadars) {
    // The digits of the name are year, month, day and hour, 15-01-02 12. The summary keeps the
    // stem and takes the ending .cvt.
    std::string dat = dir.write("dat/15010212_mdr.dat", hourOfBulletins());
    Result r = digitfeed({dat});
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    std::string cvt = dir.file("cvt/15010212_mdr.cvt");
    EXPECT_NE(r.out.find("Decoded file: " + cvt), std::string::npos) << r.out;
    EXPECT_NE((r.out + r.err).find("Site not in database: ORD"), std::string::npos) << r.out << r.err;

    std::string text = vyktest::readAll(cvt);
    // The text line of BMX comes from its later report (TRW++, top 350), although the mosaic keeps
    // the higher level of the earlier one.
    EXPECT_NE(text.find("\nBMX CELL TRW++ * 350,000000 * * *\n"), std::string::npos) << text;
    // From "8RW-" the coverage digit is dropped, from "/NC" the slash.
    EXPECT_NE(text.find("\nFFC LINE RW- NC * L2730 * *\n"), std::string::npos) << text;

    VYK::MdrVykFile in;
    ASSERT_EQ(in.open(cvt.c_str(), 0), 1);
    VYK::Date date;
    in.getDate(date);
    EXPECT_EQ(date.day, 2);
    EXPECT_EQ(date.hour, 12);
    EXPECT_EQ(date.minute, 35);
    VYK::Image mosaic;
    ASSERT_EQ(in.read(mosaic), 1);
    // Looks up a mosaic cell by a column and row of one radar's own grid: the site's latitude and
    // longitude anchor that grid, tranSite gives the mosaic position, and the casts drop its
    // fraction. The column comes first here, while the report entries give the row first.
    auto at = [&mosaic](float lat, float lon, int col, int row) {
        VYK::MdrDomain d;
        d.setSite(lat, lon);
        VYK::GridPoint g;
        d.tranSite(static_cast<float>(col), static_cast<float>(row), g);
        return mosaic.getVal(static_cast<int>(g.x), static_cast<int>(g.y));
    };
    EXPECT_EQ(at(33.172f, -86.770f, 12, 12), 5); // the earlier BMX report's higher level
    EXPECT_EQ(at(33.172f, -86.770f, 13, 12), 4);
    EXPECT_EQ(at(33.363f, -84.566f, 10, 10), 1);
    EXPECT_EQ(at(33.363f, -84.566f, 11, 10), 2);
    EXPECT_EQ(at(33.363f, -84.566f, 24, 25), 0); // level 7 is painted but not written
    std::map<int, int> levels;
    for (int y = 0; y < mosaic.height; ++y)
        for (int x = 0; x < mosaic.width; ++x)
            levels[mosaic.getVal(x, y)]++;
    // Indexing a std::map with an absent key adds a zero, so a level that never occurs compares as
    // 0.
    EXPECT_EQ(levels[6], 0); // neither the terminal radar nor the unavailable TLX
    // Four painted cells in all: levels 5 and 4 of BMX, 1 and 2 of FFC. A larger sum would mean
    // that a report was painted in a wrong place or twice.
    EXPECT_EQ(levels[1] + levels[2] + levels[3] + levels[4] + levels[5], 4);

    std::map<std::string, int> status;
    VYK::MdrData rec;
    // The site records are read from the same open file, after the mosaic. The map keeps one entry
    // for each id.
    while (in.read(rec))
        status[rec.id] = rec.status;
    // The size is checked before the lookups below, since asking for an absent id with [] would
    // add it. For the same reason ORD is asked for with count.
    EXPECT_EQ(static_cast<int>(status.size()), vyktest::reportingRadarSites()); // no terminal radar
    EXPECT_EQ(status["BMX"], VYK::MdrData::PREC);
    EXPECT_EQ(status["FFC"], VYK::MdrData::PREC);
    EXPECT_EQ(status["LOT"], VYK::MdrData::NE);
    EXPECT_EQ(status["ILX"], VYK::MdrData::OM);
    // TLX did send a level 6 cell, but its PPINA decides: the status is NA and the cell stays out
    // of the mosaic.
    EXPECT_EQ(status["TLX"], VYK::MdrData::NA);
    EXPECT_EQ(status["JAX"], VYK::MdrData::NA); // sent nothing
    EXPECT_EQ(status.count("ORD"), 0u);
}

TEST_F(Digitfeed, MissingInputWritesNothingAndFails) {
    // Only the summary is put in place, the input is never written. The old text must come through
    // the failed run unchanged.
    std::string cvt = dir.write("cvt/15010212_mdr.cvt", "a good summary of an earlier run\n");
    Result r = digitfeed({dir.file("dat/15010212_mdr.dat")});
    EXPECT_NE(r.status, 0);
    EXPECT_NE((r.out + r.err).find("Unable to open file"), std::string::npos) << r.out << r.err;
    EXPECT_EQ(vyktest::readAll(cvt), "a good summary of an earlier run\n");
}

// A file that holds no digitized report of a site of the table says so and writes no summary of
// sites that all sent nothing: the hour's good summary, given by its file or by the hour, stays.
TEST_F(Digitfeed, FileWithoutReportsWritesNothingAndFails) {
    using vyktest::MdrReport;
    // Neither site counts as a reporting one: ZZZ is not a seeded site and ORD is a terminal
    // radar, so well-formed reports alone do not make a summary.
    vyktest::MdrBulletin unknown{"SDUS54 KBMX", 2, 12, 5, {}};
    unknown.reports = {MdrReport{"ZZZ", 1205, "CELL R 100/20", {{12, 12, "6"}}},
                       MdrReport{"ORD", 1205, "CELL R 100/20", {{12, 12, "6"}}}}; // a terminal radar
    struct Case {
        char const* name;
        std::string text;
    } const cases[] = {
        {"empty", ""},
        {"line noise", "\x01\r\r\n123 \r\r\n%$#@!\n\x03" + std::string(300, 'Q')},
        {"reports of no seeded site", vyktest::mdrText({unknown})},
    };
    std::string cvt = dir.file("cvt/15010212_mdr.cvt");
    for (Case const& c : cases) {
        // Both ways of naming the input lead to the same file: its path, or -cu with the hour
        // 2015010212, which is looked up in the -dp folder.
        for (bool byHour : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (byHour ? ", by the hour" : ", by its file"));
            std::string dat = dir.write("dat/15010212_mdr.dat", c.text);
            // Written again before each of the six runs, so that every run is judged on a fresh
            // summary.
            dir.write("cvt/15010212_mdr.cvt", "a good summary of an earlier run\n");
            Result r = byHour ? digitfeed({"-cu", "2015010212"}) : digitfeed({dat});
            EXPECT_NE(r.status, 0);
            EXPECT_NE((r.out + r.err).find("No digitized report in file: "), std::string::npos)
                << r.out << r.err;
            EXPECT_EQ(vyktest::readAll(cvt), "a good summary of an earlier run\n");
        }
    }
    // With the old summary gone, a failing run must not create a new one either; stat answers
    // nonzero when the name does not exist.
    std::remove(cvt.c_str());
    Result r = digitfeed({dir.write("dat/15010212_mdr.dat", "noise\n")});
    EXPECT_NE(r.status, 0);
    struct stat st;
    EXPECT_NE(stat(cvt.c_str(), &st), 0);
}

TEST_F(Digitfeed, UnwritableOutputFails) {
    std::string dat = dir.write("dat/15010212_mdr.dat", hourOfBulletins());
    // A directory cannot be opened as a file for writing, so the run fails at its scratch file,
    // before a summary appears under the final name.
    mkdir(dir.file("cvt/15010212_mdr.cvt.part").c_str(), 0755); // the scratch name is taken
    Result r = digitfeed({dat});
    EXPECT_NE(r.status, 0);
    EXPECT_NE((r.out + r.err).find("Unable to open output file"), std::string::npos) << r.out << r.err;
    struct stat st;
    EXPECT_NE(stat(dir.file("cvt/15010212_mdr.cvt").c_str(), &st), 0);
}

// A disk that fills while the summary is written leaves no summary behind.
TEST_F(Digitfeed, FullDiskLeavesNoHalfSummary) {
    std::string dat = dir.write("dat/15010212_mdr.dat", hourOfBulletins());
    // Calls runProgram itself, since the fixture's helper passes no trailing arguments; the fixed
    // options are therefore repeated here.
    Result r = runProgram(
        VYK_DIGITFEED,
        {"-fp", VYK_DATA_DIR, "-dp", dir.file("dat"), "-cp", dir.file("cvt"), "-df", dir.path(), dat}, {},
        dir, "", 4096);
    EXPECT_NE(r.status, 0);
    struct stat st;
    EXPECT_NE(stat(dir.file("cvt/15010212_mdr.cvt").c_str(), &st), 0);
    // The scratch file must be gone too, not only the final name.
    EXPECT_NE(stat(dir.file("cvt/15010212_mdr.cvt.part").c_str(), &st), 0);
}

TEST_F(Digitfeed, GarbledBulletinsDecodeAsFarAsTheyGo) {
    std::string good = hourOfBulletins();
    // Bulletins cut at a third and at half, numbers too large for an int (2147483648 is one more
    // than a 32-bit int holds), very long words, and control bytes. The last body needs its length
    // of 23, because it begins with a NUL that would otherwise end the string at once.
    std::vector<std::string> bodies = {
        good.substr(0, good.size() / 3),
        good.substr(0, good.size() / 2) + std::string(3000, '^'),
        "SDUS54 KBMX 999999\nBMX 9999 AREA 99999999999TRW 2147483648/99999999999 ^ZZ" +
            std::string(400, '9') + "\n\nFFC 1200 " + std::string(5000, 'A') + "\n",
        std::string("\0\xff\x01SDUS\nBMX 1200 LINE\n^", 23),
    };
    for (std::string const& body : bodies) {
        std::string dat = dir.write("dat/15010212_mdr.dat", body);
        Result r = digitfeed({dat});
        // Unlike a file without any report, these end with success and a summary that opens; the
        // levels in it are not compared.
        EXPECT_EQ(r.status, 0) << r.err;
        VYK::MdrVykFile in;
        EXPECT_EQ(in.open(dir.file("cvt/15010212_mdr.cvt").c_str(), 0), 1);
    }
}

TEST_F(Digitfeed, HelpTouchesNothing) {
    Result r = digitfeed({"-h"});
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("digitfeed: This program decodes manually digitized radar reports"),
              std::string::npos)
        << r.out;
    // Asking for help must print the description without the decoder's usual heading.
    EXPECT_EQ(r.out.find("MDR RADAR DATA DECODER"), std::string::npos);
}
