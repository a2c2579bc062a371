#include "surface/ObsFeed.h"

#include "ObsFeedTree.h"
#include "core/Vyk.h"
#include "surface/SfcData.h"
#include "surface/SfcFile.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using VYK::ObsFeed;
using VYK::SfcData;
using VYK::Vyk;

namespace {

// One decoding run in the scratch tree.
class ObsFeedRun : public vyktest::ObsFeedTree {
protected:
    // Decodes with the given parameter text; the result of decode().
    int run(char const* parameter = nullptr) {
        if (parameter)
            Vyk::resrc.put("parameter", parameter);
        ObsFeed feed;
        return feed.decode();
    }
    std::string output() const { return dir.file("cvt/24030612_sfc.cvt"); }
    std::vector<SfcData> records() const {
        std::vector<SfcData> out;
        VYK::SfcFile file;
        if (!file.open(output().c_str(), 0, 0))
            return out;
        SfcData rec;
        while (file.read(rec))
            out.push_back(rec);
        return out;
    }
    std::string ids() const {
        std::string s;
        for (SfcData const& r : records())
            s += std::string(s.empty() ? "" : " ") + r.id;
        return s;
    }
};

std::string metars(std::vector<std::string> const& reports) {
    std::string s = "SAUS70 KWBC 061200\nMETAR\n";
    for (auto const& r : reports)
        s += r + "=\n";
    return s;
}

TEST_F(ObsFeedRun, FormatMask) {
    struct {
        char const* parameter;
        char const* written; // report types 0..11 that checkSave accepts, as digits and letters
    } const cases[] = {
        {nullptr, "1356789A"},     {"synop,ship", "56"},
        {"metar,app", "1"},        {"buoy", "7"},
        {"all,cman", "A"},         {"update,range=30:10,min=5", "1356789A"},
        {"dribu,mobil,sa", "389"},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.parameter ? c.parameter : "(none)");
        Vyk::resrc.clear();
        if (c.parameter)
            Vyk::resrc.put("parameter", c.parameter);
        ObsFeed feed;
        std::string got;
        for (int type = 0; type <= 11; ++type) {
            SfcData rec;
            rec.reportType = type;
            if (feed.checkSave(rec))
                got += "0123456789AB"[type];
        }
        EXPECT_EQ(got, c.written);
    }
}

TEST_F(ObsFeedRun, DefaultFormatsInAFile) {
    bulletin("SAUS70 KWBC 061200\nMETAR\nKAAA 061200Z 18010KT 10SM CLR 10/05 A2992=\n"
             "SPECI KBBB 061200Z 18010KT 1SM BR OVC002 10/09 A2992=\n"
             "SMUS01 KWBC 061200\nAAXX 06121\n72403 32966 20503 10111 20067 40135=\n"
             "SNXX01 KWBC 061200\nBBXX\nWLGT 06121 99412 70712 41598 72005 10111=\n");
    EXPECT_EQ(run(), 1);
    EXPECT_EQ(ids(), "KAAA 72403 sWLGT");
    EXPECT_EQ(run("synop"), 1);
    EXPECT_EQ(ids(), "72403");
}

// Reports whose every value is missing (NIL, a garbled or empty body) are not filed.
TEST_F(ObsFeedRun, ReportsOfNothingButMissingValuesAreNotFiled) {
    bulletin(metars({"KAAA 061200Z 18010KT", "KNIL 061200Z NIL", "KEMP 061200Z", "KBAD 061200Z ##### ?!?!",
                     "KVIS 061200Z 3SM"}) +
             "SMUS01 KWBC 061200\nAAXX 06121\n72403 /////=\n72404 32966 20503=\n");
    EXPECT_EQ(run(), 1);
    EXPECT_EQ(ids(), "KAAA KVIS 72404");
}

TEST_F(ObsFeedRun, TimeWindow) {
    bulletin(metars({"KA29 061129Z 18010KT", "KA30 061130Z 18010KT", "KA44 061144Z 18010KT",
                     "KA45 061145Z 18010KT", "KB00 061200Z 18010KT", "KB04 061204Z 18010KT",
                     "KB05 061205Z 18010KT", "KB10 061210Z 18010KT", "KB11 061211Z 18010KT",
                     "KB34 061234Z 18010KT", "KB35 061235Z 18010KT", "KC05 061305Z 18010KT"}));
    struct {
        char const* parameter;
        char const* kept;
    } const cases[] = {
        {"", "KA45 KB00 KB04"},
        {"range=30:10", "KA30 KA44 KA45 KB00 KB04 KB05 KB10"},
        {"all", "KA45 KB00 KB04"},
        {"min=30", "KB34"},
        // A range word without both numbers leaves the window as it is.
        {"range=30", "KA45 KB00 KB04"},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.parameter);
        EXPECT_EQ(run(c.parameter), 1);
        EXPECT_EQ(ids(), c.kept);
    }
}

// A bulletin file named without a date is decoded for the -ho hour, at the minute "min=" gives.
TEST_F(ObsFeedRun, MinuteOfAnUndatedInputIsOfTheHourGiven) {
    bulletin(metars({"KB00 061200Z 18010KT", "KB34 061234Z 18010KT"}), "metar.txt");
    Vyk::resrc.put("hour", "#2024030612");
    EXPECT_EQ(run("min=30"), 1);
    EXPECT_EQ(ids(), "KB34");
}

TEST_F(ObsFeedRun, RepeatedReportsAreMerged) {
    bulletin(metars({
        "KAAA 061200Z 18010KT 10SM CLR 10/05 A2992", "KBBB 061200Z 18010KT 10SM CLR 10/05 A2992",
        "KBBB 061200Z 18010KT 10SM CLR 10/05 A2992", // DUP
        "KCCC 061200Z 18010KT 10SM CLR 10/05 A2992",
        "KCCC 061200Z 27020KT 5SM OVC010 15/10 A3001",       // BASIC: no remarks, first kept
        "KAAA 061200Z 18010KT 10SM CLR 12/05 A2992 RMK AO2", // UPDATE: the differing groups
        "SPECI KDDD 061200Z 18010KT 10SM CLR 10/05 A2992", "KEEE 061155Z 18010KT 10SM CLR 10/05 A2992",
        "KEEE 061200Z 18010KT 10SM CLR 11/05 A2992", // another time: another key
    }));
    EXPECT_EQ(run(), 1);
    std::vector<SfcData> got = records();
    // In the order the stations were first seen, the update in the first one's place.
    ASSERT_EQ(ids(), "KAAA KBBB KCCC KEEE KEEE");
    EXPECT_NEAR(got[0].temp, 12, 0.01);
    EXPECT_NEAR(got[0].windDir, 180, 0.01);
    EXPECT_NEAR(got[2].temp, 10, 0.01);
    EXPECT_NEAR(got[2].windSpeed, 10, 0.01);
    EXPECT_EQ(got[3].date.minute, 55);
    EXPECT_NEAR(got[4].temp, 11, 0.01);

    // Without merging every report in the window is written as it comes (SPECI still not).
    EXPECT_EQ(run("all"), 1);
    EXPECT_EQ(ids(), "KAAA KBBB KBBB KCCC KCCC KAAA KEEE KEEE");
}

// A SYNOP has no remarks; a bulletin headed with a correction indicator (CCx) corrects the
// report of the same station and time, any other heading leaves the first one standing.
TEST_F(ObsFeedRun, SynopCorrectionFromTheHeading) {
    struct Case {
        char const* indicator;
        float snowCm;
    } const cases[] = {{"", 13}, {" RRA", 13}, {" AAB", 13}, {" CCA", 14}, {" CCB", 14}};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.indicator);
        bulletin(std::string("SMRO01 YRBK 061200\nAAXX 06121\n15108 32966 20503 10111 333 48013=\n\n") +
                 "SMRO01 YRBK 061200" + c.indicator + "\nAAXX 06121\n15108 32966 20503 10111 333 48014=\n");
        EXPECT_EQ(run("synop"), 1);
        std::vector<SfcData> got = records();
        ASSERT_EQ(got.size(), 1u);
        EXPECT_NEAR(got[0].snowCover, c.snowCm, 0.1);
        EXPECT_NEAR(got[0].temp, 11.1, 0.05); // filed in tenths of a degree Fahrenheit
    }
}

// What a decoded report files comes back within half a stored step: speeds in whole knots
// (2 m/s is 3.9 kt, filed as 4), the altimeter in hundredths of an inch converted with the
// exact factor (Q1020 lists as 1020 hPa again), and a cloud base above 35,000 ft.
TEST_F(ObsFeedRun, FiledValuesComeBackWithinHalfAStep) {
    bulletin("SAXX70 KWBC 061200\nMETAR\nEGLL 061150Z 22002MPS 9999 FEW020 BKN400 12/10 Q1020=\n\n"
             "SMUS01 KWBC 061200\nAAXX 06121\n72403 32966 20202 10111 40135=\n");
    EXPECT_EQ(run(), 1);
    std::vector<SfcData> got = records();
    ASSERT_EQ(got.size(), 2u);
    SfcData const& metar = got[0].id[0] == 'E' ? got[0] : got[1];
    SfcData const& synop = got[0].id[0] == 'E' ? got[1] : got[0];
    EXPECT_EQ(metar.windSpeed, 4);
    EXPECT_NEAR(metar.alt * SfcData::HPA_PER_INHG, 1020, 0.17);
    EXPECT_NEAR(metar.vis, 6.2, 0.05);
    ASSERT_EQ(metar.numCloud, 2);
    EXPECT_EQ(metar.clouds[1].height, 40000);
    EXPECT_EQ(synop.windSpeed, 4);
    EXPECT_NEAR(synop.slp, 1013.5, 0.01);
}

TEST_F(ObsFeedRun, SeveralFilesIntoOneOutput) {
    bulletin(metars({"KAAA 061150Z 18010KT 10SM CLR 10/05 A2992"}), "24030611_sfc.dat");
    std::string last = bulletin(
        metars({"KBBB 061200Z 18010KT 10SM CLR 10/05 A2992", "KAAA 061150Z 18010KT 10SM CLR 10/05 A2992"}));
    Vyk::resrc.put("num_hour", "-2");
    EXPECT_EQ(run(), 1);
    EXPECT_EQ(ids(), "KAAA KBBB");
}

TEST_F(ObsFeedRun, AppendKeepsWhatTheFileHeld) {
    bulletin(metars({"KAAA 061200Z 18010KT 10SM CLR 10/05 A2992"}));
    EXPECT_EQ(run(), 1);
    bulletin(metars({"KBBB 061200Z 18010KT 10SM CLR 10/05 A2992"}));
    EXPECT_EQ(run("app"), 1);
    EXPECT_EQ(ids(), "KAAA KBBB");
    // Without "app" a run starts the file again.
    EXPECT_EQ(run("update"), 1);
    EXPECT_EQ(ids(), "KBBB");
}

// An hour without bulletins is ordinary on a live feed: a normal end, and no file at all.
// A bulletin file named by the caller that does not exist is the caller's to know about.
TEST_F(ObsFeedRun, NamedInputThatIsMissingIsAFailure) {
    Vyk::resrc.put("filename", dir.file("dat/24030612_sfc.dat").c_str());
    EXPECT_EQ(run(), 0);
    EXPECT_FALSE(vyktest::pathExists(output()));
}

TEST_F(ObsFeedRun, OutputThatCannotBeOpenedIsAFailure) {
    bulletin(metars({"KAAA 061200Z 18010KT 10SM CLR 10/05 A2992"}));
    // A directory that cannot exist: its parent is a plain file.
    std::string parent = dir.write("plain", "x");
    Vyk::resrc.put("con_path", (parent + "/cvt").c_str());
    EXPECT_EQ(run(), 0);
    EXPECT_FALSE(vyktest::pathExists(parent + "/cvt"));
}

// A full disk (the output name leads to /dev/full) is a failure of the run, in the merging mode
// and in the mode that writes each report at once, whether it shows in a write or only in
// the final flush.
TEST_F(ObsFeedRun, OutputThatCannotBeWrittenIsAFailure) {
    if (access("/dev/full", W_OK) != 0)
        GTEST_SKIP() << "no /dev/full on this machine";
    std::vector<std::string> many;
    for (int k = 0; k < 200; ++k)
        many.push_back("K" + std::to_string(100 + k) + " 061200Z 18010KT 10SM CLR 10/05 A2992 RMK AO2");
    ASSERT_EQ(symlink("/dev/full", output().c_str()), 0);
    struct {
        char const* parameter;
        std::vector<std::string> reports;
    } const cases[] = {
        {"", {"KAAA 061200Z 18010KT 10SM CLR 10/05 A2992"}},
        {"all", {"KAAA 061200Z 18010KT 10SM CLR 10/05 A2992"}},
        {"all", many},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(std::string(c.parameter) + " " + std::to_string(c.reports.size()));
        bulletin(metars(c.reports));
        testing::internal::CaptureStderr();
        EXPECT_EQ(run(c.parameter), 0);
        std::string said = testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find("Unable to write output file: " + output()), std::string::npos) << said;
    }
}

// Input that holds no report, or garbage, costs only itself: the good reports of the other
// files are all written.
TEST_F(ObsFeedRun, UnusableFilesAreSkipped) {
    std::string binary;
    for (int k = 0; k < 5000; ++k)
        binary += static_cast<char>((k * 7919) % 256);
    std::string good =
        metars({"KAAA 061200Z 18010KT 10SM CLR 10/05 A2992", "KBBB 061200Z 18010KT 10SM CLR 10/05 A2992"});
    dir.write("dat/24030608_sfc.dat", "");
    dir.write("dat/24030609_sfc.dat", binary);
    dir.write("dat/24030610_sfc.dat", good.substr(0, good.size() / 2 + 7));
    dir.write("dat/24030611_sfc.dat", "SMUS01 KWBC 061200\nAAXX 06121\n72403 3296");
    bulletin(good);
    Vyk::resrc.put("num_hour", "-5");
    EXPECT_EQ(run(), 1);
    EXPECT_EQ(ids(), "KAAA KBBB");
}

} // namespace
