#include "RunProgram.h"

#include "upperair/UpaFile.h"
#include "upperair/UpaRawinData.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using vyktest::Result;
using vyktest::runProgram;

namespace {

// soundfeed in a scratch tree: bulletins under dat/ named by the hourly input convention, the
// decoded file under cvt/.
class SoundfeedProgram : public testing::Test {
protected:
    void SetUp() override {
        mkdir(dir.file("dat").c_str(), 0755);
        mkdir(dir.file("cvt").c_str(), 0755);
    }
    Result soundfeed(std::vector<std::string> args, std::string const& cvt) {
        std::vector<std::string> all = {"-fp", VYK_DATA_DIR, "-dp", dir.file("dat"),
                                        "-cp", cvt,          "-df", dir.path()};
        all.insert(all.end(), args.begin(), args.end());
        return runProgram(VYK_SOUNDFEED, all, {}, dir);
    }
    vyktest::TempDir dir;
};

} // namespace

TEST_F(SoundfeedProgram, DecodesAnHourAndFailsOnlyForItsOutput) {
    std::string dat =
        dir.write("dat/22071300_upa.dat",
                  vyktest::readAll(VYK_TEST_DATA_DIR "/upperair/temp_pilot_us_kwbc_2022071300_noaaport.txt"));
    Result fed = soundfeed({dat}, dir.file("cvt"));
    EXPECT_EQ(fed.status, 0) << fed.err;
    EXPECT_NE(fed.out.find("UPPER AIR DATA DECODER"), std::string::npos) << fed.out;
    VYK::UpaFile f;
    ASSERT_EQ(f.open(dir.file("cvt/22071300_upa.cvt").c_str()), 1);
    VYK::UpaRawinData r;
    int n = 0;
    while (f.read(r))
        ++n;
    EXPECT_EQ(n, 63);

    // A named bulletin file that does not exist or holds nothing: said, nothing written, exit 1.
    Result none = soundfeed({dir.file("dat/22071400_upa.dat")}, dir.file("cvt"));
    EXPECT_EQ(none.status, 1) << none.err;
    EXPECT_NE(none.err.find("Unable to open file: " + dir.file("dat/22071400_upa.dat")), std::string::npos)
        << none.err;
    EXPECT_FALSE(vyktest::pathExists(dir.file("cvt/22071400_upa.cvt")));
    std::string empty = dir.write("dat/22071400_upa.dat", "");
    Result nothing = soundfeed({empty}, dir.file("cvt"));
    EXPECT_EQ(nothing.status, 1) << nothing.err;
    EXPECT_FALSE(vyktest::pathExists(dir.file("cvt/22071400_upa.cvt")));
    // No file named and none for the current hour: the quiet hour of a live feed, said by name.
    Result current = soundfeed({}, dir.file("cvt"));
    EXPECT_EQ(current.status, 0) << current.err;
    EXPECT_NE(current.err.find("No input file for the current hour: " + dir.file("dat/")), std::string::npos)
        << current.err;
    EXPECT_EQ(current.out.find("Decoding for"), std::string::npos) << current.out;

    // Noise is no hour of bulletins: nothing is written and the caller is told.
    std::string noise = dir.write("dat/22071500_upa.dat", std::string(3000, '\x7f') + "TTAA 9999\n");
    Result garbled = soundfeed({noise}, dir.file("cvt"));
    EXPECT_NE(garbled.status, 0);
    EXPECT_FALSE(vyktest::pathExists(dir.file("cvt/22071500_upa.cvt")));

    // An output that cannot be opened: the caller must see it.
    std::string plain = dir.write("plain", "x");
    Result failed = soundfeed({dat}, plain + "/cvt");
    EXPECT_NE(failed.status, 0);
    EXPECT_NE(failed.err.find("Unable to open output file"), std::string::npos) << failed.err;

    // A file whose name gives no date: said so, unless -ho gives the observation time.
    std::string undated = dir.write("upa.txt", vyktest::readAll(dat));
    Result nodate = soundfeed({undated}, dir.file("cvt"));
    EXPECT_EQ(nodate.status, 1);
    EXPECT_NE(nodate.err.find("No date in the input name " + undated +
                              "; name it by the input convention (%D/%y%m%d%h_upa.dat) or give -ho"),
              std::string::npos)
        << nodate.err;
    EXPECT_EQ(nodate.err.find("Unable to open output file"), std::string::npos) << nodate.err;
    std::string cvt2 = dir.file("cvt2");
    mkdir(cvt2.c_str(), 0755);
    Result hour = soundfeed({"-ho", "#2022071300", undated}, cvt2);
    EXPECT_EQ(hour.status, 0) << hour.err;
    EXPECT_NE(hour.out.find("Decoding for: 2022/07/13 00:00:00"), std::string::npos) << hour.out;
    EXPECT_EQ(vyktest::readAll(cvt2 + "/22071300_upa.cvt"),
              vyktest::readAll(dir.file("cvt/22071300_upa.cvt")));

    Result help = soundfeed({"-h"}, dir.file("cvt"));
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("This program decodes upper air observations"), std::string::npos) << help.out;
    EXPECT_EQ(help.out.find("UPPER AIR DATA DECODER"), std::string::npos);
}
