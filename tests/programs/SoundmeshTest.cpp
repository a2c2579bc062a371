/*
 * Runs two built programs as a pipeline in a scratch directory, then reads the resulting grid
 * files in-process and compares them with station reports. The decoder must succeed first, because
 * the gridding step takes the decoded file it leaves under cvt/ as input. Checks cover the grid's
 * domain, variable and level, its values near two stations, and two runs that must fail without
 * leaving a grid.
 */
#include "RunProgram.h"

#include "core/Vyk.h"
#include "fields/Grid.h"
#include "fields/GridFile.h"
#include "geo/DomainTool.h"
#include "geo/EarthPoint.h"

#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <vector>

using vyktest::Result;
using vyktest::runProgram;

namespace {

// soundfeed decodes the bundled upper-air hour into cvt/, soundmesh grids the decoded file into grd/.
class Soundmesh : public testing::Test {
protected:
    void SetUp() override {
        for (char const* d : {"dat", "cvt", "grd"})
            mkdir(dir.file(d).c_str(), 0755);
        // The child programs get this path through -fp; this setting serves the test process
        // itself, which decodes a domain and reads grids. TearDown resets it because it is static
        // and would outlast the fixture.
        VYK::Vyk::setDatabasePath(VYK_DATA_DIR);
    }
    void TearDown() override { VYK::Vyk::setDatabasePath(nullptr); }
    Result run(char const* program, std::vector<std::string> args) {
        std::vector<std::string> all = {"-fp", VYK_DATA_DIR,    "-dp", dir.file("dat"),
                                        "-cp", dir.file("cvt"), "-gp", dir.file("grd"),
                                        "-df", dir.path()};
        // Caller arguments go after the shared directory options, so an input file given last
        // stays last on the command line.
        all.insert(all.end(), args.begin(), args.end());
        return runProgram(program, all, {}, dir);
    }
    bool readGrid(char const* name, VYK::Grid& g) {
        VYK::GridFile file;
        // Only the first grid of the file is read, and a failed open skips the read.
        return file.open(dir.file(name).c_str()) == 1 && file.read(g) == 1;
    }
    vyktest::TempDir dir;
};

TEST_F(Soundmesh, GridsTheDecodedSoundingsOnTheUsDomain) {
    std::string dat =
        dir.write("dat/22071300_upa.dat",
                  vyktest::readAll(VYK_TEST_DATA_DIR "/upperair/temp_pilot_us_kwbc_2022071300_noaaport.txt"));
    ASSERT_EQ(run(VYK_SOUNDFEED, {dat}).status, 0);
    std::string cvt = dir.file("cvt/22071300_upa.cvt");
    // The plot domain does not move the analysis off the national grid.
    Result r = run(VYK_SOUNDMESH, {"-pd", "eu", "-va", "temp,hght", "-le", "500", "-pa", "pass=3", cvt});
    ASSERT_EQ(r.status, 0) << r.err << r.out;
    EXPECT_NE(r.out.find("UPPER AIR GRIDDING PROGRAM"), std::string::npos) << r.out;
    VYK::Grid temp, hght;
    ASSERT_TRUE(readGrid("grd/output-0.grd", temp)) << r.err;
    ASSERT_TRUE(readGrid("grd/output-1.grd", hght)) << r.err;
    // Two variables at one level give indices 0 and 1, so a file numbered 2 would mean an extra
    // grid.
    EXPECT_FALSE(vyktest::pathExists(dir.file("grd/output-2.grd")));
    VYK::Domain us;
    ASSERT_EQ(VYK::DomainTool::decode(us, "us"), 1);
    EXPECT_EQ(temp.getDomain().nx, us.nx);
    EXPECT_EQ(temp.getDomain().ny, us.ny);
    EXPECT_STREQ(temp.getVar().abbr, "temp");
    EXPECT_STREQ(hght.getVar().abbr, "hght");
    EXPECT_EQ(temp.getLevel().type1, 100);
    EXPECT_FLOAT_EQ(temp.getLevel().value1, 500.0f);

    // The 500 mb groups of the reports: OAK 590 dam -6.1 C, GRB 572 dam -12.1 C.
    struct Station {
        char const* id;
        float lat, lon, temp, hght;
    } const stations[] = {{"OAK", 37.73f, -122.22f, -6.1f, 5900.0f},
                          {"GRB", 44.48f, -88.13f, -12.1f, 5720.0f}};
    for (Station const& s : stations) {
        VYK::EarthPoint e(s.lat, s.lon);
        // The tolerances leave room for analysis between stations: OAK passes from -7.6 to -4.6 C
        // and, with 590 dam being 5900 m, from 5870 to 5930 m.
        EXPECT_NEAR(temp.getValue(e), s.temp, 1.5f) << s.id;
        EXPECT_NEAR(hght.getValue(e), s.hght, 30.0f) << s.id;
    }

    // Nothing gridded: a failure and no grid file, for a variable no sounding has and for a
    // file that is not there.
    Result none = run(VYK_SOUNDMESH, {"-va", "nosuchvar", "-le", "500", "-ou", "none-%d.grd", cvt});
    EXPECT_NE(none.status, 0) << none.out;
    EXPECT_FALSE(vyktest::pathExists(dir.file("grd/none-0.grd")));
    Result missing =
        run(VYK_SOUNDMESH, {"-va", "temp", "-le", "500", "-ou", "miss-%d.grd", dir.file("cvt/none.cvt")});
    EXPECT_NE(missing.status, 0);
    EXPECT_FALSE(vyktest::pathExists(dir.file("grd/miss-0.grd")));
}

} // namespace
