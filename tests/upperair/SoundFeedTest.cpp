/*
 * Runs SoundFeed over bulletin texts in a scratch directory and reads back the sounding file it
 * writes. The fixture passes paths and options through the global Vyk::resrc: bulletin stores a
 * text and names it as input, run decodes, and reports or wmos read the output. One test decodes a
 * real hour and checks it against values read off the texts and against hypsometric heights. The
 * others cover the time window, merging parts from two files, appending, and runs that must fail.
 */
#include "upperair/SoundFeed.h"
#include "../core/TestSupport.h"
#include "core/Const.h"
#include "core/StrLib.h"
#include "core/Vyk.h"
#include "geo/CityData.h"
#include "geo/CityTool.h"
#include "upperair/UpaData.h"
#include "upperair/UpaFile.h"
#include "upperair/UpaRawinData.h"
#include "upperair/UpaTool.h"

#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <random>
#include <set>
#include <string>
#include <sys/stat.h>
#include <vector>

using namespace VYK;
using vyktest::TempDir;

namespace {

constexpr float MISS = Const::MISS;
std::string const HOUR =
    std::string(VYK_TEST_DATA_DIR) + "/upperair/temp_pilot_us_kwbc_2022071300_noaaport.txt";

// The scratch tree of a decoding run: bulletins under dat/ named by the input convention, the
// output under cvt/, the source tree's station file, error messages only.
class SoundFeedRun : public testing::Test {
protected:
    // Also called in the middle of a test to start again with clean settings, so it has to work
    // when the directories are already there; the results of mkdir are ignored for that reason.
    void SetUp() override {
        // The settings are global to the process, so what an earlier test put there has to go
        // before the new values are stored.
        Vyk::resrc.clear();
        Vyk::setDatabasePath(VYK_DATA_DIR);
        Vyk::setMessageLevel("error");
        mkdir(dir.file("dat").c_str(), 0755);
        mkdir(dir.file("cvt").c_str(), 0755);
        Vyk::resrc.put("data_path", dir.file("dat").c_str());
        Vyk::resrc.put("con_path", dir.file("cvt").c_str());
    }
    // Restores the message level as well, since it is global and would otherwise silence warnings
    // in later tests.
    void TearDown() override {
        Vyk::resrc.clear();
        Vyk::setMessageLevel("print,error,warn,mess");
    }

    // Each call makes its file the named input, so after several calls the last one counts. The
    // default name carries the date and hour, 13 July 2022 00 UTC.
    std::string bulletin(std::string const& text, char const* name = "22071300_upa.dat") {
        std::string path = dir.write("dat/" + std::string(name), text);
        Vyk::resrc.put("filename", path.c_str());
        return path;
    }
    // Fixed to the 00 UTC name, whatever name was given to bulletin.
    std::string output() const { return dir.file("cvt/22071300_upa.cvt"); }

    // A null parameter leaves the resource as it is, so words given to an earlier run in the same
    // test still apply.
    int run(char const* parameter = nullptr) {
        if (parameter)
            Vyk::resrc.put("parameter", parameter);
        // Standard output is caught and dropped; standard error is left to the tests that look for
        // a message.
        testing::internal::CaptureStdout();
        SoundFeed feed;
        int ok = feed.decode();
        testing::internal::GetCapturedStdout();
        return ok;
    }

    // A file that cannot be opened gives an empty list, the same as one without reports. Tests
    // that care about the difference check the path itself.
    std::vector<UpaRawinData> reports() const {
        std::vector<UpaRawinData> out;
        UpaFile f;
        if (!f.open(output().c_str()))
            return out;
        UpaRawinData r;
        while (f.read(r))
            out.push_back(r);
        return out;
    }

    // Numbers stand in file order, separated by one space, so a comparison checks order and
    // repeats too.
    std::string wmos() const {
        std::string s;
        for (UpaRawinData const& r : reports())
            s += std::string(s.empty() ? "" : " ") + r.wmo;
        return s;
    }

    TempDir dir;
};

// Wraps a report as a transmitted bulletin: start-of-heading byte, sequence number, heading line,
// text and end-of-text byte, with CR CR LF as line ends.
std::string product(std::string const& heading, std::string const& report) {
    return "\x01\r\r\n123 \r\r\n" + heading + "\r\r\n" + report + "\r\r\n\r\r\n\x03";
}

// Exact comparison works because the pressures looked for are whole millibars, which a float holds
// exactly. The first match counts, and -1 means that no level has the pressure.
int find(UpaData const& d, float pres) {
    for (int i = 0; i < d.num; ++i)
        if (d.getPres(i) == pres)
            return i;
    return -1;
}

} // namespace

// One whole NOAAPORT hour: every station that sent levels gives one sounding, and the decoded
// values agree with the report texts group by group.
TEST_F(SoundFeedRun, DecodesARealHour) {
    bulletin(vyktest::readAll(HOUR));
    ASSERT_EQ(run(), 1);
    std::vector<UpaRawinData> all = reports();
    std::set<std::string> seen;
    for (UpaRawinData const& r : all)
        EXPECT_TRUE(seen.insert(r.wmo).second) << "twice: " << r.wmo;
    std::set<std::string> const withLevels = {
        "72201", "72202", "72206", "72208", "72210", "72215", "72230", "72233", "72235", "72240", "72248",
        "72249", "72250", "72251", "72261", "72265", "72274", "72293", "72305", "72317", "72318", "72327",
        "72357", "72363", "72364", "72365", "72376", "72388", "72402", "72426", "72440", "72451", "72456",
        "72476", "72489", "72493", "72520", "72528", "72558", "72562", "72572", "72582", "72597", "72632",
        "72634", "72645", "72659", "72662", "72672", "72681", "72694", "72712", "72747", "72764", "72768",
        "72776", "72786", "72797", "74389", "74455", "74560", "74794", "78526"};
    // Comparing whole sets catches a lost station as well as one that should have given no
    // sounding.
    EXPECT_EQ(seen, withLevels);

    std::map<std::string, UpaData> sounding;
    // Works on a copy, so the reports in the list stay as read whatever merge does to its
    // argument.
    for (UpaRawinData r : all) {
        // Part B of a fine-resolution sounding holds over 150 levels, part D more: none is cut.
        if (StrLib::equal(r.wmo, "72201")) {
            EXPECT_GT(r.numSig, 170);
        }
        UpaData d;
        UpaTool::merge(r, d);
        sounding[r.wmo] = d;
        EXPECT_EQ(d.date.day, 13) << r.wmo;
        EXPECT_EQ(d.date.hour, 0) << r.wmo;
        EXPECT_NE(d.lat, MISS) << r.wmo;
    }

    // Read off the texts: TTAA 700, 500, 250 mb and TTCC 50 mb (height, T, Td, wind), the
    // second TTBB level (T, Td) and a PPBB wind by height in feet.
    struct Level {
        char const* wmo;
        float pres, hght, temp, dewp, dir, spd;
    } const levels[] = {
        {"72210", 700, 3202, 9.6f, -1.4f, 180, 17},     {"72210", 500, 5910, -6.3f, -15.3f, 215, 15},
        {"72210", 250, 11000, -41.9f, -53.9f, 215, 22}, {"72210", 50, 20860, -62.3f, -86.3f, 90, 29},
        {"72215", 700, 3175, 10.0f, 3.0f, 115, 6},      {"72215", 500, 5890, -5.5f, -32.5f, 15, 9},
        {"72215", 250, 10980, -41.5f, -45.2f, 245, 26}, {"72215", 50, 20900, -61.3f, -86.3f, 105, 7},
        {"72233", 700, 3176, 9.4f, 0.4f, 35, 13},       {"72233", 500, 5900, -5.1f, -28.1f, 30, 22},
        {"72233", 250, 10990, -39.5f, -43.3f, 195, 12}, {"72233", 50, 20900, -63.5f, -90.5f, 105, 14},
        {"72248", 700, 3194, 12.0f, 2.0f, 65, 17},      {"72248", 500, 5920, -5.9f, -40.9f, 20, 23},
        {"72248", 250, 10980, -42.9f, -52.9f, 50, 19},  {"72248", 50, 20880, -61.5f, -86.5f, 140, 8},
        {"72327", 700, 3171, 9.8f, 5.5f, 300, 22},      {"72327", 500, 5880, -6.3f, -16.3f, 285, 23},
        {"72327", 250, 10940, -43.1f, -52.1f, 280, 37}, {"72327", 50, 20940, -56.3f, -80.3f, 10, 6},
        {"72364", 700, 3205, 15.6f, 2.6f, 80, 11},      {"72364", 500, 5940, -7.1f, -15.1f, 65, 17},
        {"72364", 250, 11040, -40.7f, -63.7f, 340, 17}, {"72364", 50, 20910, -58.5f, -89.5f, 95, 19},
        {"72376", 700, 3199, 16.4f, 0.4f, 5, 3},        {"72376", 500, 5940, -5.9f, -8.9f, 20, 8},
        {"72376", 250, 11020, -41.3f, -55.3f, 260, 21}, {"72376", 50, 20900, -60.9f, -83.9f, 110, 14},
        {"72493", 700, 3163, 13.4f, -30.6f, 160, 19},   {"72493", 500, 5900, -6.1f, -15.1f, 170, 19},
        {"72493", 250, 10920, -43.3f, -61.3f, 215, 34}, {"72493", 50, 20930, -57.7f, -86.7f, 80, 17},
        {"72558", 700, 3161, 8.0f, -9.0f, 340, 25},     {"72558", 500, 5870, -6.9f, -31.9f, 310, 31},
        {"72558", 250, 10850, -46.3f, -64.3f, 315, 33}, {"72558", 50, 20930, -56.3f, -83.3f, 65, 7},
        {"72597", 700, 3162, 11.2f, 4.2f, 205, 9},      {"72597", 500, 5880, -7.1f, -41.1f, 205, 26},
        {"72597", 250, 10860, -46.9f, -51.2f, 205, 49}, {"72597", 50, 20960, -55.5f, -85.5f, 165, 13},
        {"72764", 700, 3148, 8.8f, -39.2f, 330, 26},    {"72764", 500, 5840, -9.1f, -39.1f, 320, 34},
        {"72764", 250, 10810, -47.7f, -57.7f, 315, 50}, {"72764", 50, 20960, -55.1f, -81.1f, 75, 15},
        {"74794", 700, 3213, 10.0f, 0.0f, 200, 16},     {"74794", 500, 5930, -6.9f, -10.1f, 220, 16},
        {"74794", 250, 11020, -42.1f, -53.1f, 230, 18}, {"74794", 50, 20900, -63.3f, MISS, 70, 14},
    };
    for (Level const& l : levels) {
        SCOPED_TRACE(std::string(l.wmo) + " " + std::to_string(l.pres));
        // The map's index operator adds an empty entry for a station that was not decoded; the
        // check on the index below then stops the test.
        UpaData const& d = sounding[l.wmo];
        int i = find(d, l.pres);
        // An assertion and not an expectation, because -1 must not reach the getters.
        ASSERT_GE(i, 0);
        // Heights, directions and speeds are whole numbers and compare exactly. Temperatures in
        // tenths are rounded in a float and need a tolerance.
        EXPECT_EQ(d.getHght(i), l.hght);
        EXPECT_NEAR(d.getTemp(i), l.temp, 1e-4);
        // The 50 mb level of 74794 has no dew point in the table, and it has to come out as
        // exactly MISS.
        if (l.dewp == MISS)
            EXPECT_EQ(d.getDewp(i), MISS);
        else
            EXPECT_NEAR(d.getDewp(i), l.dewp, 1e-4);
        EXPECT_EQ(d.getDir(i), l.dir);
        EXPECT_EQ(d.getSpd(i), l.spd);
    }
    struct Sig {
        char const* wmo;
        float pres, temp, dewp;
    } const sigs[] = {
        {"72210", 1009, 31.8f, 22.8f}, {"72215", 978, 27.6f, 20.6f},  {"72233", 1001, 25.2f, 23.2f},
        {"72248", 857, 21.8f, 14.8f},  {"72327", 986, 30.4f, 22.4f},  {"72364", 870, 34.4f, 5.4f},
        {"72376", 766, 22.4f, 5.4f},   {"72493", 1007, 17.6f, 13.9f}, {"72558", 970, 29.4f, 11.4f},
        {"72597", 939, 31.4f, 13.4f},  {"72764", 945, 25.0f, 10.0f},  {"74794", 1005, 28.4f, 24.7f},
    };
    for (Sig const& s : sigs) {
        SCOPED_TRACE(std::string(s.wmo) + " " + std::to_string(s.pres));
        UpaData const& d = sounding[s.wmo];
        int i = find(d, s.pres);
        ASSERT_GE(i, 0);
        EXPECT_NEAR(d.getTemp(i), s.temp, 1e-4);
        EXPECT_NEAR(d.getDewp(i), s.dewp, 1e-4);
    }
    struct Wind {
        char const* wmo;
        float feet, dir, spd;
    } const winds[] = {
        {"72210", 1000, 245, 8},  {"72215", 1000, 205, 9},  {"72233", 1000, 185, 14},
        {"72248", 1000, 10, 9},   {"72327", 1000, 350, 13}, {"72364", 8000, 100, 13},
        {"72376", 8000, 310, 6},  {"72493", 1000, 285, 15}, {"72558", 2000, 345, 7},
        {"72597", 2000, 290, 13}, {"72764", 2000, 355, 13}, {"74794", 1000, 150, 20},
    };
    for (Wind const& w : winds) {
        SCOPED_TRACE(std::string(w.wmo) + " " + std::to_string(w.feet));
        UpaData const& d = sounding[w.wmo];
        int k = -1;
        for (int i = 0; i < d.num; ++i)
            if (std::fabs(d.getHght(i) - w.feet * 0.3048f) < 0.01f)
                k = i;
        ASSERT_GE(k, 0);
        EXPECT_EQ(d.getDir(k), w.dir);
        EXPECT_EQ(d.getSpd(k), w.spd);
        EXPECT_NE(d.getPres(k), MISS) << "a wind level gets its pressure from the heights";
    }

    // The reported heights of the standard levels against the hypsometric heights from the
    // surface through every level's temperature, with the moisture correction.
    int checked = 0;
    for (auto const& [wmo, d] : sounding) {
        // The integration needs a known starting height, so a sounding without a surface level or
        // its height is left out.
        if (!d.isSfc() || d.getSfcHght() == MISS)
            continue;
        double z = d.getSfcHght();
        for (int i = d.sfc; i + 1 < d.num; ++i) {
            float p0 = d.getPres(i), p1 = d.getPres(i + 1);
            float t0 = d.getTemp(i), t1 = d.getTemp(i + 1);
            // Ends the sounding instead of skipping the level: z is a running sum, and one missing
            // layer would put every later height wrong. Levels above 100 mb are not compared.
            if (p0 == MISS || p1 == MISS || t0 == MISS || t1 == MISS || p1 < 100)
                break;
            // Virtual temperature in kelvin, from vapour pressure e in mb and mixing ratio 0.622 e
            // / (p - e). At 20 C, dew point 10 C and 1000 mb, e is about 12.3 and the result about
            // 294.5 K, 1.4 K above the actual temperature. A missing dew point counts as dry air.
            auto virt = [](float t, float td, float p) {
                double e = td == MISS ? 0 : 6.112 * std::exp(17.67 * td / (td + 243.5));
                return (t + 273.15) * (1 + 0.61 * 0.622 * e / (p - e));
            };
            double tv = (virt(t0, d.getDewp(i), p0) + virt(t1, d.getDewp(i + 1), p1)) / 2;
            // Adds the layer's thickness for its mean virtual temperature, so from here z belongs
            // to level i + 1.
            z += Const::R / 9.80665 * tv * std::log(p0 / p1);
            if (UpaLevel::isMandatory(p1) && p1 < d.getSfcPres()) {
                // The tolerance grows with height because errors add up over the layers: about 39
                // m at 5900 m.
                EXPECT_NEAR(d.getHght(i + 1), z, 0.004 * z + 15) << wmo << " " << p1;
                ++checked;
            }
        }
    }
    EXPECT_GT(checked, 500);
}

TEST_F(SoundFeedRun, WindowExcludesALaterPart) {
    // In the first group 63 is day 13 plus 50, the mark for winds in knots, and the next two
    // digits are the hour: 00 here, 03 in the later report.
    std::string const a = "TTAA 63001 72493 99012 19650 28016 00104 16634 29517 92771 14856 29516=";
    std::string const late = "TTAA 63031 72645 99986 23456 18010 00175 22650 18510 92850 20856 19012=";
    bulletin(product("USUS05 KWBC 130000", a) + product("USUS05 KWBC 130300", late));
    EXPECT_EQ(run(), 1);
    EXPECT_EQ(wmos(), "72493");
    // 03 UTC is 180 minutes after the file's hour, so the window's limit itself is included.
    // Without "app" the output is replaced, which is why 72493 appears once.
    EXPECT_EQ(run("range=60:180"), 1);
    EXPECT_EQ(wmos(), "72493 72645");
}

TEST_F(SoundFeedRun, PartsOfTwoFilesMergeAndAppend) {
    // Part A lies in the 23 UTC file of the day before and part B in the 00 UTC file. The second
    // call leaves the 00 UTC file as the named input, and num_hour brings in the earlier one.
    bulletin(product("USUS05 KWBC 130000", "TTAA 63001 72493 99012 19650 28016 00104 16634 29517="),
             "22071223_upa.dat");
    bulletin(product("UKUS05 KWBC 130000", "TTBB 63008 72493 00012 19650 11007 17637 22986 15833="));
    Vyk::resrc.put("num_hour", "-2");
    EXPECT_EQ(run(), 1);
    std::vector<UpaRawinData> r = reports();
    // Both parts belong to 72493, so they must end up in one report.
    ASSERT_EQ(r.size(), 1u);
    EXPECT_STREQ(r[0].id, "OAK") << "the station file's identifier";
    // Part B has three levels, 1012, 1007 and 986 mb, marked 00, 11 and 22.
    EXPECT_GE(r[0].numSig, 3);
    EXPECT_NE(r[0].getSfc(), Const::MISS);

    // A station that the station file lacks gets the identifier formed from its number; with
    // "app" the file keeps what it held.
    Vyk::resrc.clear();
    // Sets the paths again after the clear, which also removed num_hour. The scratch directory and
    // the output of the first run remain, and that file is what "app" adds to.
    SetUp();
    bulletin(product("USUS05 KWBC 130000", "TTAA 63001 99001 99012 19650 28016 00104 16634 29517="));
    EXPECT_EQ(run("app,range=60:30"), 1);
    r = reports();
    ASSERT_EQ(r.size(), 2u);
    // The expected identifier comes from the same conversion the library offers, so the test does
    // not fix its form.
    char id[CityData::ID_SIZE];
    CityTool::toId("99001", id);
    EXPECT_STREQ(r[1].id, id);
}

// "app" on the hour's first run has no file to add to: the file is written new, not lost.
TEST_F(SoundFeedRun, AppendWithoutAFileWritesIt) {
    bulletin(product("USUS05 KWBC 130000", "TTAA 63001 99001 99012 19650 28016 00104 16634 29517="));
    EXPECT_EQ(run("app"), 1);
    EXPECT_EQ(reports().size(), 1u);
    EXPECT_EQ(run("app"), 1);
    // The same bulletin decoded again gives a second report for the same station: appending does
    // not merge with what the file holds.
    EXPECT_EQ(reports().size(), 2u) << "the second run adds to the first";
}

// A bulletin file named by the caller that does not exist is the caller's to know about.
TEST_F(SoundFeedRun, NamedInputThatIsMissingFailsAndWritesNothing) {
    // Names the path without writing the file; the bulletin helper would create it.
    Vyk::resrc.put("filename", dir.file("dat/22071300_upa.dat").c_str());
    EXPECT_EQ(run(), 0);
    EXPECT_FALSE(vyktest::pathExists(output()));
}

// A bulletin file of noise gives no sounding: no header-only output, and a failure to tell.
TEST_F(SoundFeedRun, NoiseWritesNothingAndFails) {
    // The fixed seed gives the same bytes on every run, so a failure can be repeated.
    std::mt19937 rng(41);
    std::string noise(20000, ' ');
    for (char& c : noise)
        c = static_cast<char>(rng());
    bulletin(noise);
    // SetUp lets errors through only, so warnings are turned on for the text checked below.
    Vyk::setMessageLevel("error,warn");
    testing::internal::CaptureStderr();
    EXPECT_EQ(run(), 0);
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("No upper-air report decoded from 1 input file"), std::string::npos) << said;
    EXPECT_FALSE(vyktest::pathExists(output()));
}

TEST_F(SoundFeedRun, OutputFailuresAreFailures) {
    bulletin(product("USUS05 KWBC 130000", "TTAA 63001 72493 99012 19650 28016 00104 16634 29517="));
    // A plain file stands where a directory is needed, so opening the output below it fails even
    // for a user whom permissions do not stop.
    std::string parent = dir.write("plain", "x");
    Vyk::resrc.put("con_path", (parent + "/cvt").c_str());
    Vyk::setMessageLevel("error,warn");
    testing::internal::CaptureStderr();
    EXPECT_EQ(run(), 0);
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("Unable to open output file"), std::string::npos) << said;

    // The check for a failed open is already done here; the skip affects only the write failure
    // below.
    if (access("/dev/full", W_OK) != 0)
        GTEST_SKIP() << "no /dev/full on this machine";
    Vyk::resrc.put("con_path", dir.file("cvt").c_str());
    // Opening /dev/full succeeds but writing to it fails for lack of space. With a small output
    // the error may show only when buffers are flushed, so the run has to notice it as late as
    // that.
    ASSERT_EQ(symlink("/dev/full", output().c_str()), 0);
    // Each capture ends when its text is fetched, so the second run needs its own.
    testing::internal::CaptureStderr();
    EXPECT_EQ(run(), 0);
    said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("Unable to write output file"), std::string::npos) << said;
}
