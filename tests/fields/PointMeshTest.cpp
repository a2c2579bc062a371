/*
 * Runs PointMesh from option text to written grid files. Stations come from a Data object or from
 * a raw file, compute grids them over the domain set before, and the result is read back at a
 * station's own position, where it must nearly equal the observed value. compute returns 1 when
 * something was gridded and 0 when nothing was. writeGrids is static and takes its destination
 * from the shared Vyk::resrc settings, so these must be set before it is called.
 */
#include "fields/PointMesh.h"
#include "../core/TestSupport.h"
#include "fields/Data.h"
#include "fields/Grids.h"
#include "fields/RawFile.h"

#include <string>

#include <gtest/gtest.h>

using VYK::Data;
using VYK::Domain;
using VYK::EarthPoint;
using VYK::Grids;
using VYK::PointMesh;
using VYK::RawFile;

namespace {
class PointMeshTest : public vyktest::InstalledData {};

Domain square() {
    Domain d;
    d.set(EarthPoint(30.0f, -100.0f), EarthPoint(50.0f, -80.0f), 21, 21);
    return d;
}
} // namespace

TEST_F(PointMeshTest, GridFactorKey) {
    // A colon separates key and value as well as an equals sign does, and the keys may come in
    // either order. A key that is absent or has no value leaves its setting at 1.
    struct Case {
        char const* text;
        int factor;
        int passes;
    } cases[] = {
        {"grid=2,pass=2", 2, 2}, {"grid", 1, 1}, {"grid=", 1, 1}, {"pass=3,grid:3", 3, 3}, {"", 1, 1}};
    for (auto const& c : cases) {
        PointMesh m(c.text);
        EXPECT_EQ(m.getGridFactor(), c.factor) << c.text;
        EXPECT_EQ(m.getNumPass(), c.passes) << c.text;
    }
}

TEST_F(PointMeshTest, AnalysesOnTheScaledDomainEachCall) {
    Domain d = square();
    Data data;
    data.add("A", EarthPoint(40.0f, -90.0f), 7.0f);
    PointMesh m("grid=2");
    m.setDomain(d);
    Grids g;
    ASSERT_EQ(m.compute(data, g), 1);
    // The expected size comes from scaling a separate copy, so the test does not fix how scaleGrid
    // counts points. The caller's d keeps its own nx.
    Domain once = square();
    once.scaleGrid(2);
    EXPECT_EQ(g.getDomain(0).nx, once.nx);
    EXPECT_GT(once.nx, d.nx);
    EarthPoint e(40.0f, -90.0f);
    EXPECT_NEAR(g.getValue(0, e), 7.0f, 1e-4);
    Grids g2;
    ASSERT_EQ(m.compute(data, g2), 1);
    // The mesh keeps its scaled domain between calls, so a second compute with grid=2 scales
    // again. Its result matches a domain scaled twice, not once.
    once.scaleGrid(2);
    EXPECT_EQ(g2.getDomain(0).nx, once.nx);
}

TEST_F(PointMeshTest, FileReadAndNothingGridded) {
    vyktest::TempDir dir;
    Domain d = square();
    Data in;
    in.setInfo(0, "Temp");
    in.add("A", EarthPoint(40.0f, -90.0f), 12.0f);
    in.add("B", EarthPoint(35.0f, -95.0f), 8.0f);
    std::string name = dir.file("a.raw");
    {
        // The inner scope destroys the writer before compute reads the same path.
        RawFile f;
        ASSERT_EQ(f.write(name.c_str(), in), 1);
    }
    PointMesh m;
    m.setDomain(d);
    m.setFilename(name.c_str());
    Grids g;
    ASSERT_EQ(m.compute(g), 1);
    EarthPoint a(40.0f, -90.0f);
    EXPECT_NEAR(g.getValue(0, a), 12.0f, 1e-3);

    // An unreadable file, a file without stations and stations all outside the domain.
    std::string empty = dir.write("e.raw", "VYKRAW\n2026 12 31 12\n!x\nID LAT LON T\n");
    Data far;
    far.add("F", EarthPoint(-40.0f, 60.0f), 3.0f);
    std::string farName = dir.file("f.raw");
    {
        RawFile f;
        ASSERT_EQ(f.write(farName.c_str(), far), 1);
    }
    for (std::string const& n : {dir.file("none.raw"), empty, farName}) {
        PointMesh p;
        p.setDomain(d);
        p.setFilename(n.c_str());
        Grids out;
        EXPECT_EQ(p.compute(out), 0) << n;
    }
    PointMesh p;
    p.setDomain(d);
    Data none;
    Grids out;
    EXPECT_EQ(p.compute(none, out), 0);
}

TEST_F(PointMeshTest, EveryGridHasItsOwnOutputName) {
    // The first %d becomes the index. Without one, a set of several grids gets ".index" appended,
    // as in t.grd.1, while a single grid keeps the plain name. Other percent sequences are copied
    // as they stand, so "t%s%d.grd" gives t%s0.grd.
    struct Case {
        char const* output;
        int index, count;
        char const* name;
    } cases[] = {{"t.grd", 0, 1, "t.grd"},
                 {"t%d.grd", 0, 1, "t0.grd"},
                 {"t.grd", 1, 3, "t.grd.1"},
                 {"t%d.grd", 2, 3, "t2.grd"},
                 {"t%s%d.grd", 0, 2, "t%s0.grd"},
                 {"%d%d", 1, 2, "1%d"},
                 {"", 0, 2, ".0"}};
    for (auto const& c : cases)
        EXPECT_EQ(PointMesh::outputName(c.output, c.index, c.count), c.name) << c.output;
}

TEST_F(PointMeshTest, WritesEveryGridItCanAndSaysWhetherAllWere) {
    vyktest::TempDir dir;
    std::string raw = dir.write("three.raw", "VYKRAW\n00Z 6 JAN 2020\n!x\nID LAT LON T TD P\n$\n"
                                             "A 40.0 -90.0 5.0 -1.0 1000\nB 35.0 -95.0 7.0 2.0 1010\n");
    Domain d = square();
    PointMesh m;
    m.setDomain(d);
    m.setFilename(raw.c_str());
    Grids g;
    ASSERT_EQ(m.compute(g), 1);
    ASSERT_EQ(g.getNum(), 3);
    VYK::Vyk::resrc.set("grid_path", dir.path().c_str());
    VYK::Vyk::resrc.set("output", "t%d.grd");
    EXPECT_TRUE(PointMesh::writeGrids(g));
    for (char const* name : {"t0.grd", "t1.grd", "t2.grd"})
        EXPECT_TRUE(vyktest::pathExists(dir.file(name))) << name;

    // A grid that cannot be written fails the set but not the grids after it.
    VYK::Vyk::resrc.set("output", "u%d.grd");
    // A directory already standing at u1.grd makes that one write fail, while its neighbours u0
    // and u2 can still be created.
    ASSERT_EQ(mkdir(dir.file("u1.grd").c_str(), 0755), 0);
    EXPECT_FALSE(PointMesh::writeGrids(g));
    EXPECT_TRUE(vyktest::pathExists(dir.file("u0.grd")));
    EXPECT_TRUE(vyktest::pathExists(dir.file("u2.grd")));
}
