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
    Result r = run("2022-07-14 12:00:00", {d});
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_NE(r.out.find("Removing old forecasts: DANIELLE"), std::string::npos) << r.out;
    std::string track = file("2022_atl_DANIELLE.trk");
    EXPECT_EQ(track.find("+12"), std::string::npos) << track;
    EXPECT_NE(track.find("  1  30.00  -40.00 07/10/06Z   40     - TROPICAL STORM\n"), std::string::npos)
        << track;
    std::vector<std::string> s = lines(vyktest::readAll(summary));
    ASSERT_EQ(s.size(), 3u) << vyktest::readAll(summary);
    EXPECT_EQ(s[0], "COLIN                20220601 20220603  45 1002 TS ");
    EXPECT_EQ(s[1], "ALEX                 20220705 20220705  50  995 TS ");
    EXPECT_EQ(words(s[2]), 6) << s[2];
    EXPECT_EQ(s[2].substr(0, 8), "DANIELLE");
    // A day later Alex is recent again, and shows its last values.
    std::string a3 = bulletin(
        "22070512_trp.dat", advisories::forecastAdvisory("HURRICANE", "ALEX", 3, {5, 12, 21, -62, 65, 990}));
    ASSERT_EQ(run("2022-07-06 00:00:00", {a3}).status, 0);
    s = lines(vyktest::readAll(summary));
    ASSERT_EQ(s.size(), 3u);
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
    EXPECT_EQ(r.status, 0) << r.out << r.err;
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

TEST_F(Stormtrack, Help) {
    Result r = runProgram(VYK_STORMTRACK, {"-help"}, {}, dir);
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("stormtrack: This program parses tropical cyclone advisories"), std::string::npos)
        << r.out;
    EXPECT_EQ(r.out.find("HURRICANE PARSER"), std::string::npos);
}

} // namespace
