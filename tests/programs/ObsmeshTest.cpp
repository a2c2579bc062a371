/*
 * Runs obsfeed and then obsmesh in a scratch directory and checks the exit status, the messages
 * and the grid files they leave. A test writes a bulletin into dat/, obsfeed turns it into a file
 * under cvt/, and obsmesh reads that file and writes under grd/, so each test first asserts that
 * the decoding succeeded. The grid is then opened in the test process and compared with the
 * station reports. The library in this process gets its database path from SetUp, the programs get
 * theirs from -fp.
 */
#include "RunProgram.h"

#include "core/Vyk.h"
#include "fields/Grid.h"
#include "fields/GridFile.h"
#include "geo/EarthPoint.h"

#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <vector>

using vyktest::Result;
using vyktest::runProgram;

namespace {

std::string const SAMPLES = VYK_TEST_DATA_DIR "/surface/";

// obsfeed decodes the bundled METAR bulletins into cvt/, obsmesh grids the decoded file into grd/.
class Obsmesh : public testing::Test {
protected:
    void SetUp() override {
        // paths() hands the programs these same three directories, so a name changed here has to
        // change there too.
        for (char const* d : {"dat", "cvt", "grd"})
            mkdir(dir.file(d).c_str(), 0755);
        VYK::Vyk::setDatabasePath(VYK_DATA_DIR);
    }
    // The path is set by a static call and not through the fixture object, so it is given up here
    // and not left to the next test in the process.
    void TearDown() override { VYK::Vyk::setDatabasePath(nullptr); }
    std::vector<std::string> paths() const {
        return {"-fp",           VYK_DATA_DIR, "-dp",           dir.file("dat"), "-cp",
                dir.file("cvt"), "-gp",        dir.file("grd"), "-df",           dir.path()};
    }
    // The fixture's own switches come first and the test's words after them, which keeps input
    // file names at the end of the command.
    Result run(char const* program, std::vector<std::string> args) {
        std::vector<std::string> all = paths();
        all.insert(all.end(), args.begin(), args.end());
        return runProgram(program, all, {}, dir);
    }
    vyktest::TempDir dir;
};

TEST_F(Obsmesh, GridsTheDecodedMetarsAndFailsOnNothing) {
    // The file name holds year, month, day and hour in two digits each, 2020-01-06 00 giving
    // 20010600. obsfeed keeps that stem for the decoded file in cvt/.
    std::string dat = dir.write("dat/20010600_sfc.dat", vyktest::readAll(SAMPLES + "metar_2020010600.txt"));
    ASSERT_EQ(run(VYK_OBSFEED, {dat}).status, 0);
    std::string cvt = dir.file("cvt/20010600_sfc.cvt");
    Result r = run(VYK_OBSMESH, {"-pd", "us", "-va", "temp", "-pa", "pr=9,pass=3", cvt});
    ASSERT_EQ(r.status, 0) << r.err << r.out;
    std::string grid = dir.file("grd/output-0.grd");
    VYK::GridFile file;
    // Both open and read answer 1 on success; the later checks need a filled grid, hence ASSERT
    // and not EXPECT.
    ASSERT_EQ(file.open(grid.c_str()), 1) << r.err;
    VYK::Grid g;
    ASSERT_EQ(file.read(g), 1);
    // The reports of the bulletin (temperature group of each remark, degrees C).
    struct Station {
        char const* id;
        float lat, lon, temp;
    } const stations[] = {{"KNYC", 40.779f, -73.969f, 2.8f},
                          {"KORD", 41.979f, -87.905f, 4.4f},
                          {"KYNG", 41.261f, -80.679f, 0.0f}};
    // The "us" grid is coarse (120 km), so three passes bring the stations within 1.5 C.
    for (Station const& s : stations) {
        VYK::EarthPoint e(s.lat, s.lon);
        EXPECT_NEAR(g.getValue(e), s.temp, 1.5f) << s.id;
    }
    // One variable makes one grid, index 0, so a file with index 1 would mean that something else
    // was gridded too.
    EXPECT_FALSE(vyktest::pathExists(dir.file("grd/output-1.grd")));

    // A variable no report carries: nothing gridded, a failure and no grid file.
    Result none = run(VYK_OBSMESH, {"-pd", "us", "-va", "nosuchvar", "-ou", "none-%d.grd", cvt});
    // The grid's index replaces %d, so none-0.grd is the name a first grid would have had.
    EXPECT_NE(none.status, 0) << none.out;
    EXPECT_FALSE(vyktest::pathExists(dir.file("grd/none-0.grd")));
    Result missing =
        run(VYK_OBSMESH, {"-pd", "us", "-va", "temp", "-ou", "miss-%d.grd", dir.file("cvt/none.cvt")});
    EXPECT_NE(missing.status, 0);
    EXPECT_FALSE(vyktest::pathExists(dir.file("grd/miss-0.grd")));
}

// Nothing gridded says where the stations went; words and switches the gridder does not know
// are named, not passed over.
TEST_F(Obsmesh, SaysWhyNothingIsGridded) {
    std::string dat = dir.write("dat/20010600_sfc.dat", vyktest::readAll(SAMPLES + "metar_2020010600.txt"));
    ASSERT_EQ(run(VYK_OBSFEED, {dat}).status, 0);
    std::string cvt = dir.file("cvt/20010600_sfc.cvt");
    // The only station in this list lies at latitude -60, longitude 0, and matches no report, so
    // -cf with it leaves nothing to grid.
    std::string far =
        dir.write("far.cty", "NOWHERE              -- XX      XXXX 0  -60.000    0.000     0 99999     0\n");
    // The first two messages begin with a space because the number of stations read stands before
    // them and is not pinned. The 379 of the second case is pinned and depends on the bundled
    // bulletin.
    struct Case {
        std::vector<std::string> args;
        char const* message;
    } const cases[] = {
        {{"-va", "temp", "-cf", far}, " stations read, none left by the station list, priority (-pr, pr=)"},
        {{"-va", "nosuchvar", "-pr", "9"}, " stations read, 379 left by the station list, priority"},
        {{"-va", "temp", "-ou", "x.grd", dir.file("cvt/none.cvt")}, "No data gridded: no stations read"},
    };
    for (auto const& c : cases) {
        std::vector<std::string> args = {"-pd", "us"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        // A case that names its own input, the absent none.cvt, must not get the decoded file as
        // well, or there would be data to read.
        if (c.args.back().find("none.cvt") == std::string::npos)
            args.push_back(cvt);
        Result r = run(VYK_OBSMESH, args);
        EXPECT_EQ(r.status, 1) << c.message;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
    // An unknown word or switch is reported but does not fail the run: the grid is still made and
    // the status stays 0.
    Result grid = run(VYK_OBSMESH, {"-pd", "us", "-va", "temp", "-pa", "pr=9,pas=3", "-pz", "2", cvt});
    EXPECT_EQ(grid.status, 0) << grid.err;
    EXPECT_NE(grid.err.find("Unknown parameter word: pas=3 (ignored)"), std::string::npos) << grid.err;
    EXPECT_NE(grid.err.find("Unknown option: -pz (not a setting of obsmesh; obsmesh -help lists them)"),
              std::string::npos)
        << grid.err;
    // The known word beside the unknown one must not be reported with it.
    EXPECT_EQ(grid.err.find("pr=9"), std::string::npos) << grid.err;

    // Without -pd the domain is "us", as for the other gridders: the same grid as with -pd us.
    Result plain = run(VYK_OBSMESH, {"-va", "temp", "-pa", "pr=9", "-ou", "default.grd", cvt});
    ASSERT_EQ(plain.status, 0) << plain.err;
    Result us = run(VYK_OBSMESH, {"-pd", "us", "-va", "temp", "-pa", "pr=9", "-ou", "us.grd", cvt});
    ASSERT_EQ(us.status, 0) << us.err;
    EXPECT_EQ(vyktest::readAll(dir.file("grd/default.grd")), vyktest::readAll(dir.file("grd/us.grd")));
}

} // namespace
