/*
 * Runs pointmesh on small station files and reads the grids back at known places to see which
 * station's value, if any, each holds. SetUp supplies tmax.raw, tests write further inputs beside
 * it, run() sends the grids to the same scratch directory, and readGrid opens them by name.
 */
#include "RunProgram.h"

#include "core/Const.h"
#include "core/Vyk.h"
#include "fields/Grid.h"
#include "fields/GridFile.h"
#include "geo/EarthPoint.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using vyktest::Result;
using vyktest::runProgram;

namespace {

constexpr float M = static_cast<float>(VYK::Const::MISS);

class Pointmesh : public testing::Test {
protected:
    void SetUp() override {
        dir.write("tmax.raw", vyktest::readAll(VYK_TEST_DATA_DIR "/fields/tmax_day1.raw"));
        VYK::Vyk::setDatabasePath(VYK_DATA_DIR);
    }
    void TearDown() override { VYK::Vyk::setDatabasePath(nullptr); }
    Result run(std::vector<std::string> args) {
        args.insert(args.begin(), {"-fp", VYK_DATA_DIR, "-gp", dir.path()});
        return runProgram(VYK_POINTMESH, args, {}, dir);
    }
    // The grid is read only if the file opened, so after a false result g must not be used.
    bool readGrid(char const* name, VYK::Grid& g) {
        VYK::GridFile file;
        return file.open(dir.file(name).c_str()) && file.read(g);
    }
    vyktest::TempDir dir;
};

TEST_F(Pointmesh, GridsARawFileOntoThePlotDomain) {
    // There is no -pd here, so this run also checks the default domain through the grid's width.
    Result r = run({"-pa", "pass=3", "tmax.raw"});
    ASSERT_EQ(r.status, 0) << r.err << r.out;
    VYK::Grid g;
    ASSERT_TRUE(readGrid("output-0.grd", g)) << r.err;
    EXPECT_EQ(g.getNx(), 49); // the default domain "us"
    EXPECT_FALSE(vyktest::pathExists(dir.file("output-1.grd")));
    // The stations lie too far apart to meet within the radius: each point near one station
    // holds that station's value; KDEN has none and a point far from all holds none.
    struct Place {
        char const* where;
        float lat, lon, want;
    } const places[] = {{"KNYC", 40.78f, -73.97f, 5.0f},   {"KORD", 41.98f, -87.90f, -2.5f},
                        {"KLAX", 33.94f, -118.41f, 21.0f}, {"KMIA", 25.79f, -80.29f, 27.5f},
                        {"KDEN", 39.85f, -104.66f, M},     {"far", 45.0f, -100.0f, M}};
    // KDEN is in the input with a missing value and "far" has no station near it; both must give
    // the missing value, not one spread from a neighbour.
    for (Place const& p : places)
        EXPECT_NEAR(g.getValue(VYK::EarthPoint(p.lat, p.lon)), p.want, 0.01f) << p.where;

    // Two fields under one output name without "%d": each grid gets its index appended.
    dir.write("two.raw", "VYKRAW\n00Z 6 JAN 2020\n!x\nID LAT LON T TD\n$\n"
                         "KNYC 40.78 -73.97 5.0 -1.0\nKORD 41.98 -87.90 -2.5 -6.0\n");
    // The columns after LON are the fields, so T has index 0 and goes to two.grd.0, and TD has
    // index 1 and goes to two.grd.1.
    ASSERT_EQ(run({"-pd", "us", "-ou", "two.grd", "two.raw"}).status, 0);
    VYK::Grid t, td;
    ASSERT_TRUE(readGrid("two.grd.0", t));
    ASSERT_TRUE(readGrid("two.grd.1", td));
    // KORD has -2.5 in T and -6.0 in TD, so this value shows that the second grid holds the second
    // field.
    EXPECT_NEAR(td.getValue(VYK::EarthPoint(41.98f, -87.90f)), -6.0f, 0.01f);
}

TEST_F(Pointmesh, NothingGriddedWritesNoGrid) {
    // Each of the three files has one reason to give no grid: no station rows at all, a station at
    // 40 south and 150 east, and a station inside the domain whose value is "-".
    dir.write("empty.raw", "VYKRAW\n00Z 6 JAN 2020\n!x\nID LAT LON T\n$\n");
    dir.write("away.raw", "VYKRAW\n00Z 6 JAN 2020\n!x\nID LAT LON T\n$\nX -40.0 150.0 3.0\n");
    dir.write("blank.raw", "VYKRAW\n00Z 6 JAN 2020\n!x\nID LAT LON T\n$\nX 40.0 -90.0 -\n");
    // The last case uses the good tmax.raw, so its failure comes from the domain file alone.
    struct Case {
        std::vector<std::string> args;
    } const cases[] = {{{"none.raw"}},
                       {{"empty.raw"}},
                       {{"away.raw"}},  // outside the domain
                       {{"blank.raw"}}, // only a missing value
                       {{"-pd", "fi:nosuch.reg", "tmax.raw"}}};
    for (Case const& c : cases) {
        Result r = run(c.args);
        EXPECT_NE(r.status, 0) << c.args.back();
        // No case gives -ou, so the default name is the one a grid would have had.
        EXPECT_FALSE(vyktest::pathExists(dir.file("output-0.grd"))) << c.args.back();
    }
}

} // namespace
