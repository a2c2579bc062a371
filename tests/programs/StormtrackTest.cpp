#include "RunProgram.h"

#include "../products/Advisories.h"

#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <vector>

using advisories::Fix;
using vyktest::Result;
using vyktest::runProgram;

namespace {

// stormtrack in a scratch tree: bulletin files under dat/ named by the hourly convention,
// tracks and summaries under txt/hurricane/. Each run sees the clock at a fixed date through
// faketime, so that the age rules (two days for the summary's last values, three for old
// forecasts) are tested as a live feed meets them.
class Stormtrack : public testing::Test {
protected:
    void SetUp() override {
        mkdir(dir.file("dat").c_str(), 0755);
        mkdir(dir.file("txt").c_str(), 0755);
    }
    static bool haveFaketime() { return vyktest::pathExists("/usr/bin/faketime"); }
    // A run at a fixed UTC time ("2022-07-01 12:00:00") on the given bulletin files.
    Result run(char const* now, std::vector<std::string> args) {
        std::vector<std::string> all = {now,   VYK_STORMTRACK,  "-fp", VYK_DATA_DIR,
                                        "-dp", dir.file("dat"), "-tp", dir.file("txt")};
        all.insert(all.end(), args.begin(), args.end());
        // The sanitizer runtime of the checked build must not insist on coming first.
        return runProgram(
            "/usr/bin/faketime", all,
            {"PATH=/usr/bin:/bin", "TZ=UTC", "ASAN_OPTIONS=verify_asan_link_order=0:detect_leaks=0"}, dir);
    }
    std::string bulletin(char const* name, std::string const& text) {
        return dir.write("dat/" + std::string(name), text);
    }
    std::string file(char const* name) const {
        return vyktest::readAll(dir.file(std::string("txt/hurricane/") + name));
    }
    static std::vector<std::string> lines(std::string const& text) {
        std::vector<std::string> out;
        std::istringstream in(text);
        for (std::string l; std::getline(in, l);)
            out.push_back(l);
        return out;
    }
    static int words(std::string const& line) {
        std::istringstream in(line);
        int n = 0;
        for (std::string w; in >> w;)
            ++n;
        return n;
    }
    vyktest::TempDir dir;
};

#define NEED_FAKETIME()                                                                                      \
    if (!haveFaketime())                                                                                     \
    GTEST_SKIP() << "faketime is not installed (scripts/install-deps --test)"

// A depression's first advisory starts its track and the summary; the next run continues it
// under the name it gets as a storm.
TEST_F(Stormtrack, TwoRunsContinueARenamedStorm) {
    NEED_FAKETIME();
    std::string first =
        bulletin("22070106_trp.dat", advisories::forecastAdvisory("TROPICAL DEPRESSION", "TWO", 1,
                                                                  {1, 6, 12.0f, -55.0f, 30, 1008}));
    Result r = run("2022-07-01 07:00:00", {first});
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_NE(r.out.find("Saving data file: " + dir.file("txt") + "/hurricane/2022_atl_TWO.trk"),
              std::string::npos)
        << r.out;
    EXPECT_EQ(file("2022_atl_TWO.trk"), "Date: 01-01 JUL 2022\nTROPICAL DEPRESSION TWO\n"
                                        "ADV  LAT    LON      TIME     WIND  PR  STAT\n"
                                        "  1  12.00  -55.00 07/01/06Z   30  1008 TROPICAL DEPRESSION\n");
    EXPECT_EQ(file("2022_atl.strm"), "TWO                  20220701 20220701  30 1008 TD  30 1008 TD\n");

    std::string second =
        bulletin("22070112_trp.dat", advisories::forecastAdvisory("TROPICAL STORM", "BONNIE", 2,
                                                                  {1, 12, 12.4f, -56.1f, 40, 1004}));
    r = run("2022-07-01 13:00:00", {second});
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_NE(r.out.find("Storm name: TWO"), std::string::npos) << r.out;
    EXPECT_EQ(file("2022_atl_BONNIE.trk"), "Date: 01-01 JUL 2022\nTROPICAL STORM BONNIE\n"
                                           "ADV  LAT    LON      TIME     WIND  PR  STAT\n"
                                           "  1  12.00  -55.00 07/01/06Z   30  1008 TROPICAL DEPRESSION\n"
                                           "  2  12.40  -56.10 07/01/12Z   40  1004 TROPICAL STORM\n");
    EXPECT_EQ(file("2022_atl.strm"), "BONNIE               20220701 20220701  40 1004 TS  40 1004 TS\n");
}

// The summary gives a storm's last values only while it is at most two days old; a storm named
// in the summary whose track file is gone stays in it; forecasts of a storm over three days old
// are dropped from its track.
TEST_F(Stormtrack, AgeRulesAndKeptSummaryLines) {
    NEED_FAKETIME();
    std::vector<Fix> alex = {{5, 0, 20, -60, 40, 1000}, {5, 6, 20.5f, -61, 50, 995}};
    std::string a = bulletin("22070506_trp.dat", advisories::series(alex, "ALEX", "ALEX"));
    ASSERT_EQ(run("2022-07-05 07:00:00", {a}).status, 0);
    std::string summary = dir.file("txt/hurricane/2022_atl.strm");
    // A storm of the summary without its track file.
    std::string text = vyktest::readAll(summary) + "COLIN                20220601 20220603  45 1002 TS\n";
    dir.write("txt/hurricane/2022_atl.strm", text);

    std::string tcd = "\001\r\r\n001 \r\r\nWTNT42 KNHC 100600\r\r\nTCDAT2\r\r\n\r\r\n"
                      "Tropical Storm Danielle Discussion Number   1\r\r\n\r\r\n"
                      "FORECAST POSITIONS AND MAX WINDS\r\r\n\r\r\n"
                      "INIT  10/0600Z 30.0N  40.0W   40 KT  45 MPH\r\r\n"
                      " 12H  10/1800Z 31.0N  41.0W   45 KT  50 MPH\r\r\n\r\r\n$$\r\r\n";
    std::string d = bulletin("22071006_trp.dat", tcd);
    // The run is valid at its latest advisory, four days after Danielle's.
    std::string e = bulletin("22071406_trp.dat", advisories::forecastAdvisory("TROPICAL STORM", "EARL", 1,
                                                                              {14, 6, 15, -50, 40, 1005}));
    Result r = run("2022-07-14 12:00:00", {d, e});
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_NE(r.out.find("Removing old forecasts: DANIELLE"), std::string::npos) << r.out;
    std::string track = file("2022_atl_DANIELLE.trk");
    EXPECT_EQ(track.find("+12"), std::string::npos) << track;
    EXPECT_NE(track.find("  1  30.00  -40.00 07/10/06Z   40     - TROPICAL STORM\n"), std::string::npos)
        << track;
    std::vector<std::string> s = lines(vyktest::readAll(summary));
    ASSERT_EQ(s.size(), 4u) << vyktest::readAll(summary);
    EXPECT_EQ(s[0], "COLIN                20220601 20220603  45 1002 TS ");
    EXPECT_EQ(s[1], "ALEX                 20220705 20220705  50  995 TS ");
    EXPECT_EQ(words(s[2]), 6) << s[2];
    EXPECT_EQ(s[2].substr(0, 8), "DANIELLE");
    EXPECT_EQ(s[3], "EARL                 20220714 20220714  40 1005 TS  40 1005 TS");
    // A day later Alex is recent again, and shows its last values.
    std::string a3 = bulletin(
        "22070512_trp.dat", advisories::forecastAdvisory("HURRICANE", "ALEX", 3, {5, 12, 21, -62, 65, 990}));
    ASSERT_EQ(run("2022-07-06 00:00:00", {a3}).status, 0);
    s = lines(vyktest::readAll(summary));
    ASSERT_EQ(s.size(), 4u);
    EXPECT_EQ(s[1], "ALEX                 20220705 20220705  65  990 HU  65  990 HU");
}

// Products without a storm name, and names that could not be file names, change nothing.
TEST_F(Stormtrack, UnusableProducts) {
    NEED_FAKETIME();
    std::string text = "\001\r\r\n001 \r\r\nWTNT21 KNHC 010600\r\r\nNO TITLE HERE\r\r\n$$\r\r\n" +
                       advisories::forecastAdvisory("HURRICANE", "../../ETC", 4, {1, 6, 20, -60, 70, 990}) +
                       advisories::forecastAdvisory("HURRICANE", "X/Y", 4, {1, 6, 20, -60, 70, 990});
    std::string path = bulletin("22070106_trp.dat", text);
    Result r = run("2022-07-01 07:00:00", {"-me", "print,error,warn,mess,out4", path});
    EXPECT_EQ(r.status, 1) << r.out << r.err;
    EXPECT_NE(r.err.find("No advisory in the input"), std::string::npos) << r.err;
    EXPECT_NE(r.out.find("No valid data, skipping"), std::string::npos) << r.out;
    EXPECT_NE((r.out + r.err).find("\"../../ETC\" is not usable in a file name"), std::string::npos)
        << r.out << r.err;
    EXPECT_NE((r.out + r.err).find("\"X/Y\""), std::string::npos);
    EXPECT_FALSE(vyktest::pathExists(dir.file("txt/hurricane")));
    EXPECT_FALSE(vyktest::pathExists(dir.file("ETC")));
}

// Input that does not open, and output that cannot be written, end with a failure status; the
// tracks already on disk stay as they were.
TEST_F(Stormtrack, FailuresEndWithANonZeroStatus) {
    NEED_FAKETIME();
    Result r = run("2022-07-01 07:00:00", {dir.file("dat/missing_trp.dat")});
    EXPECT_EQ(r.status, 1) << r.out << r.err;
    EXPECT_NE(r.err.find("Unable to open input file"), std::string::npos) << r.err;

    std::string path = bulletin("22070106_trp.dat", advisories::forecastAdvisory("TROPICAL STORM", "ALEX", 1,
                                                                                 {1, 6, 20, -60, 40, 1000}));
    mkdir(dir.file("txt/hurricane").c_str(), 0755);
    dir.write("txt/hurricane/2022_atl_ALEX.trk", "old\n");
    mkdir(dir.file("txt/hurricane/2022_atl_ALEX.trk.new").c_str(), 0755);
    mkdir(dir.file("txt/hurricane/2022_atl.strm.new").c_str(), 0755);
    r = run("2022-07-01 07:00:00", {path});
    EXPECT_EQ(r.status, 1) << r.out << r.err;
    EXPECT_NE(r.err.find("Unable to write track file"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("Unable to write storms file"), std::string::npos) << r.err;
    EXPECT_EQ(file("2022_atl_ALEX.trk"), "old\n");
}

// The real forecast/advisory of the samples, named as a bulletin file of its hour: its
// position, time and values as read by hand, in the east Pacific files.
TEST_F(Stormtrack, RealForecastAdvisory) {
    NEED_FAKETIME();
    std::string path =
        bulletin("20062802_trp.dat",
                 vyktest::readAll(VYK_TEST_DATA_DIR "/products/tc_tcm_wtpa21_phfo_20200628_0237_boris.txt"));
    Result r = run("2020-06-28 04:00:00", {path});
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_EQ(file("2020_epa_BORIS.trk"),
              "Date: 28-28 JUN 2020\nPOST-TROPICAL DEPRESSION BORIS\n"
              "ADV  LAT    LON      TIME     WIND  PR  STAT\n"
              " 15  12.10 -142.00 06/28/03Z   25  1008 POST-TROPICAL DEPRESSION\n");
    EXPECT_EQ(file("2020_epa.strm"), "BORIS                20200628 20200628  25 1008  P  25 1008  P\n");
}

// Archived advisories are filed as of their own time: the year from the advisory's date line
// when the file name carries none, their forecasts and last values kept however long ago they
// were issued.
TEST_F(Stormtrack, ArchivedAdvisories) {
    NEED_FAKETIME();
    std::string boris =
        bulletin("boris.txt",
                 vyktest::readAll(VYK_TEST_DATA_DIR "/products/tc_tcm_wtpa21_phfo_20200628_0237_boris.txt"));
    Result r = run("2026-12-31 22:00:00", {boris});
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_NE(file("2020_epa_BORIS.trk").find(" 15  12.10 -142.00 06/28/03Z   25  1008 "), std::string::npos);
    EXPECT_EQ(file("2020_epa.strm"), "BORIS                20200628 20200628  25 1008  P  25 1008  P\n");
    EXPECT_FALSE(vyktest::pathExists(dir.file("txt/hurricane/2026_epa_BORIS.trk")));

    std::string tcd = "\001\r\r\n001 \r\r\nWTNT42 KNHC 100600\r\r\nTCDAT2\r\r\n\r\r\n"
                      "Tropical Storm Danielle Discussion Number   1\r\r\n\r\r\n"
                      "FORECAST POSITIONS AND MAX WINDS\r\r\n\r\r\n"
                      "INIT  10/0600Z 30.0N  40.0W   40 KT  45 MPH\r\r\n"
                      " 12H  10/1800Z 31.0N  41.0W   45 KT  50 MPH\r\r\n\r\r\n$$\r\r\n";
    r = run("2026-12-31 22:00:00", {bulletin("22071006_trp.dat", tcd)});
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_EQ(r.out.find("Removing old forecasts"), std::string::npos) << r.out;
    EXPECT_NE(file("2022_atl_DANIELLE.trk").find("+12"), std::string::npos) << file("2022_atl_DANIELLE.trk");
    EXPECT_EQ(words(lines(file("2022_atl.strm"))[0]), 9) << file("2022_atl.strm");
}

// Advisories of two seasons of one basin: each storm goes into its own season's summary, which
// keeps the storms it already listed.
TEST_F(Stormtrack, TwoSeasonsOfOneBasin) {
    NEED_FAKETIME();
    mkdir(dir.file("txt/hurricane").c_str(), 0755);
    dir.write("txt/hurricane/2021_atl.strm", "COLIN                20210601 20210603  45 1002 TS\n");
    std::string a = bulletin("21090106_trp.dat", advisories::forecastAdvisory("TROPICAL STORM", "ALEX", 1,
                                                                              {1, 6, 20, -60, 40, 1000}));
    std::string b = bulletin("22090106_trp.dat", advisories::forecastAdvisory("TROPICAL STORM", "BONNIE", 1,
                                                                              {1, 6, 22, -62, 45, 998}));
    Result r = run("2022-09-01 07:00:00", {a, b});
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    std::vector<std::string> s2021 = lines(file("2021_atl.strm"));
    ASSERT_EQ(s2021.size(), 2u) << file("2021_atl.strm");
    EXPECT_EQ(s2021[0].substr(0, 6), "COLIN ");
    EXPECT_EQ(s2021[1].substr(0, 5), "ALEX ");
    std::vector<std::string> s2022 = lines(file("2022_atl.strm"));
    ASSERT_EQ(s2022.size(), 1u) << file("2022_atl.strm");
    EXPECT_EQ(s2022[0].substr(0, 7), "BONNIE ");
    EXPECT_TRUE(vyktest::pathExists(dir.file("txt/hurricane/2021_atl_ALEX.trk")));
    EXPECT_TRUE(vyktest::pathExists(dir.file("txt/hurricane/2022_atl_BONNIE.trk")));
}

// At "-me error" a run says nothing but its own messages; input without an advisory says so,
// ends with a failure status and saves nothing.
TEST_F(Stormtrack, QuietRunsAndInputWithoutAdvisories) {
    NEED_FAKETIME();
    std::string a = bulletin("22070106_trp.dat", advisories::forecastAdvisory("TROPICAL STORM", "ALEX", 1,
                                                                              {1, 6, 20, -60, 40, 1000}));
    Result r = run("2022-07-01 07:00:00", {"-me", "error", a});
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "");
    EXPECT_TRUE(vyktest::pathExists(dir.file("txt/hurricane/2022_atl_ALEX.trk")));

    std::string none = bulletin("22070112_trp.dat", "\001\r\r\n001 \r\r\nFXUS61 KBOX 011200\r\r\nAFDBOX\r\r\n"
                                                    "AREA FORECAST DISCUSSION\r\r\n$$\r\r\n\003");
    for (char const* level : {"error", "print,error,warn,mess"}) {
        r = run("2022-07-01 13:00:00", {"-me", level, none});
        EXPECT_EQ(r.status, 1) << level;
        EXPECT_NE(r.err.find("stormtrack: No advisory in the input"), std::string::npos) << r.err;
        EXPECT_EQ(r.out.find("Saving storm track data"), std::string::npos) << r.out;
    }
}

// A track file of which one byte of the date line changed is dated again by its positions and
// the season, and the storm goes on; a track of more positions than a storm holds says how many
// were dropped.
TEST_F(Stormtrack, DamagedAndOverlongTrackFiles) {
    NEED_FAKETIME();
    std::string a1 = bulletin("22070106_trp.dat", advisories::forecastAdvisory("TROPICAL STORM", "ALEX", 1,
                                                                               {1, 6, 20, -60, 40, 1000}));
    ASSERT_EQ(run("2022-07-01 07:00:00", {a1}).status, 0);
    std::string track = file("2022_atl_ALEX.trk");
    ASSERT_EQ(track.compare(0, 9, "Date: 01-"), 0) << track;
    track[8] = '#';
    dir.write("txt/hurricane/2022_atl_ALEX.trk", track);
    std::string a2 = bulletin("22070112_trp.dat", advisories::forecastAdvisory("TROPICAL STORM", "ALEX", 2,
                                                                               {1, 12, 20.5f, -61, 45, 998}));
    Result r = run("2022-07-01 13:00:00", {a2});
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_NE(r.err.find("2022_atl_ALEX.trk does not parse: dated by its positions in 2022"),
              std::string::npos)
        << r.err;
    EXPECT_EQ(file("2022_atl_ALEX.trk"), "Date: 01-01 JUL 2022\nTROPICAL STORM ALEX\n"
                                         "ADV  LAT    LON      TIME     WIND  PR  STAT\n"
                                         "  1  20.00  -60.00 07/01/06Z   40  1000 TROPICAL STORM\n"
                                         "  2  20.50  -61.00 07/01/12Z   45   998 TROPICAL STORM\n");

    std::string longTrack =
        "Date: 01-01 AUG 2022\nTROPICAL STORM BONNIE\nADV  LAT    LON      TIME     WIND  PR  STAT\n";
    for (int k = 1; k <= 205; ++k)
        longTrack += "  1  10.00  -50.00 08/01/00Z   40  1000 TROPICAL STORM\n";
    dir.write("txt/hurricane/2022_atl_BONNIE.trk", longTrack);
    dir.write("txt/hurricane/2022_atl.strm", vyktest::readAll(dir.file("txt/hurricane/2022_atl.strm")) +
                                                 "BONNIE               20220801 20220801  40 1000 TS\n");
    r = run("2022-07-01 19:00:00",
            {bulletin("22070118_trp.dat",
                      advisories::forecastAdvisory("TROPICAL STORM", "ALEX", 3, {1, 18, 21, -62, 50, 995}))});
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_NE(r.err.find("2022_atl_BONNIE.trk holds 5 positions beyond the 200 of a storm: dropped"),
              std::string::npos)
        << r.err;
}

TEST_F(Stormtrack, Help) {
    Result r = runProgram(VYK_STORMTRACK, {"-help"}, {}, dir);
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("stormtrack: This program parses tropical cyclone advisories"), std::string::npos)
        << r.out;
    EXPECT_EQ(r.out.find("HURRICANE PARSER"), std::string::npos);
}

} // namespace
