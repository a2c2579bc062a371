/*
 * Checks Domain by building it from text, from values or from a plain size and then comparing its
 * numbers with results worked out by hand. A place can be held in three forms, earth (latitude and
 * longitude), plane (projected x and y) and grid (column and row), and the overloads of tran lead
 * from one to another. The later tests change the grid by scaling, zooming and panning, or carry
 * points between two domains. Failure has two signs here, a result of 0 and coordinates set to
 * MISS, and they do not come together in each case.
 */
#include "geo/Domain.h"
#include "core/Const.h"
#include "core/String.h"
#include "geo/EarthPoints.h"
#include "geo/Points.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>

using namespace VYK;

namespace {

constexpr float MISS = Const::MISS;

// Copies the text into a std::string, so the result outlives the local String whose buffer get()
// points into.
std::string text(Domain const& d) {
    String s;
    d.toString(s);
    return s.get();
}

} // namespace

// Several names may share one number, and case does not count. The whole name has to match: "xp"
// is 23 but "xpx" is -1, and "miss" is a projection while "missing" is not.
TEST(Domain, ProjectionNames) {
    struct Case {
        char const* name;
        int proj;
    } const cases[] = {
        {"ps", 1},     {"polar", 1},   {"st", 1},     {"pstereo", 1},  {"stuve", 41},
        {"ll", 2},     {"latlon", 2},  {"lat", 2},    {"rect", 2},     {"merc", 3},
        {"lamb", 4},   {"lambert", 4}, {"lc", 4},     {"lambaz", 8},   {"la", 8},
        {"az", 8},     {"ortho", 5},   {"gnom", 6},   {"moll", 7},     {"albers", 9},
        {"sat", 10},   {"radial", 11}, {"pixel", 20}, {"xy", 21},      {"xz", 22},
        {"xp", 23},    {"xlogp", 24},  {"xlogy", 24}, {"vert", 24},    {"hodo", 25},
        {"cat", 26},   {"skewt", 40},  {"therm", 40}, {"ema", 42},     {"teph", 43},
        {"rteph", 44}, {"zoom", 50},   {"zoom2", 50}, {"size", 51},    {"miss", Const::MISS},
        {"PS", 1},     {"LambAz", 8},  {"xpx", -1},   {"missing", -1}, {"foo", -1},
        {"", -1},
    };
    for (Case const& c : cases)
        EXPECT_EQ(Domain::getProj(c.name), c.proj) << c.name;
    EXPECT_EQ(Domain::getProj(nullptr), -1);
}

// The written form is the name, then the parameters, each closed by a colon, then centre, size and
// spacing split by commas. A missing parameter leaves its place empty, so "60.000000::" is p3
// followed by an empty p4.
TEST(Domain, TextForm) {
    Domain d("ps:90:-105:60,40,-100,25,17,1.2,1.2");
    EXPECT_EQ(d.proj, 1);
    // The short name "ps" comes back as "pstereo", so a written text can differ from the one read
    // although both mean the same domain.
    EXPECT_EQ(text(d),
              "pstereo:90.000000:-105.000000:60.000000::,40.000000,-100.000000,25,17,1.200000,1.200000");
    testing::internal::CaptureStdout();
    d.print();
    d.get().print();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), text(d) + "\n" + text(d) + "\n");

    // Reading stops at the first empty parameter; the central longitude then takes clon.
    Domain l("lamb::-100:30:60,40,-95,11,11,.8,.8");
    EXPECT_EQ(l.proj, 4);
    EXPECT_EQ(l.p1, MISS);
    // The empty p1 ends the reading, so the -100 and 30 behind it are dropped and p2 becomes the
    // centre's -95.
    EXPECT_EQ(l.p2, -95);
    EXPECT_EQ(l.p3, MISS);
    EXPECT_EQ(l.p4, MISS);

    // The "e" between name and numbers sets a flag and takes no parameter place, so 20 is still
    // p1. With no second number p2 falls back to clon, written below as 0.000000.
    Domain e("merc:e:20,0,0,11,11,1,1");
    EXPECT_TRUE(e.e);
    EXPECT_EQ(e.proj, 3);
    EXPECT_EQ(e.p1, 20);
    EXPECT_EQ(text(e), "merc:e:20.000000:0.000000:::,0.000000,0.000000,11,11,1.000000,1.000000");

    Domain bare;
    EXPECT_EQ(bare.set("ps"), 1); // the name alone is a domain text
    EXPECT_EQ(bare.proj, 1);
    EXPECT_EQ(bare.clat, MISS);
    // Besides the bare name, the full form of name and six numbers is needed: two or five numbers
    // are refused, as is an empty name. A refused text leaves proj at MISS instead of a
    // half-filled domain.
    for (char const* bad : {"", ",1,2,3,4,5,6", "ps,40,-100", "ps,40,-100,25,17,1.2"}) {
        Domain b;
        EXPECT_EQ(b.set(bad), 0) << bad;
        EXPECT_EQ(b.proj, MISS) << bad;
    }
    EXPECT_EQ(bare.set(nullptr), 0);
    // An overlong name is cut, never copied past the buffers.
    std::string longName(400, 'q');
    // The result 1 says only that the text has the right form. The unknown name shows up as proj
    // -1, so a caller has to look at both.
    EXPECT_EQ(bare.set((longName + ":1:2,1,2,3,4,5,6").c_str()), 1);
    EXPECT_EQ(bare.proj, -1);
}

// Writes a domain as text, reads it back and writes it again, with one or more rows for each
// projection number. Rows with MISS parameters matter most, since an empty place in the text must
// not come back as a different projection.
TEST(Domain, TextRoundTripKeepsTheProjection) {
    struct Case {
        int proj;
        float p1, p2, p3, p4;
        bool e;
        // The centre is not held to the range of earth coordinates: the row for projection 40 has
        // 1000 as its clon.
        float clat, clon;
    } const cases[] = {
        {1, 90, -105, 60, MISS, false, 40, -100},
        {1, -90, 0, -60, MISS, false, -70, 0},
        {2, MISS, 0, MISS, MISS, false, 0, 0},
        {2, -30, 10, MISS, MISS, false, 0, 0},
        {3, MISS, 0, MISS, MISS, false, 0, 0},
        {3, 20, -90, MISS, MISS, true, 20, -90},
        {4, 25, -95, 25, 25, false, 38, -95},
        {4, MISS, -95, 25, 25, false, 40, -95},
        {4, 1, -100, 30, 60, false, 40, -100},
        {5, 45, 10, MISS, MISS, false, 45, 10},
        {6, MISS, MISS, MISS, MISS, false, 10, 20},
        {7, MISS, 0, MISS, MISS, false, 0, 0},
        {8, 50, 10, MISS, MISS, false, 50, 10},
        {9, 23, -96, 29.5f, 45.5f, false, 38, -96},
        {10, MISS, -75, MISS, 1, false, 0, -75},
        {10, MISS, -135, 421.64f, 0, true, 0, -135},
        {11, MISS, MISS, MISS, MISS, false, 35, -97},
        {20, MISS, MISS, MISS, MISS, false, 0, 0},
        {21, MISS, MISS, MISS, MISS, false, 0, 0},
        {22, MISS, MISS, MISS, MISS, false, 0, 0},
        {23, MISS, MISS, MISS, MISS, false, 0, 0},
        {24, MISS, MISS, MISS, MISS, false, 0, 500},
        {25, MISS, MISS, MISS, MISS, false, 0, 0},
        {26, MISS, MISS, MISS, MISS, false, 0, 0},
        {40, MISS, MISS, MISS, MISS, false, 0, 1000},
        {41, MISS, MISS, MISS, MISS, false, 0, 600},
        {42, MISS, MISS, MISS, MISS, false, 0, 600},
        {43, 0, 1000, MISS, MISS, false, 0, 600},
        {44, MISS, MISS, MISS, MISS, false, 0, 600},
        {50, MISS, MISS, MISS, MISS, false, 0, 0},
        {51, MISS, MISS, MISS, MISS, false, 0, 0},
        {Const::MISS, MISS, MISS, MISS, MISS, false, MISS, MISS},
    };
    for (Case const& c : cases) {
        DomainVal v;
        v.proj = c.proj;
        v.p1 = c.p1;
        v.p2 = c.p2;
        v.p3 = c.p3;
        v.p4 = c.p4;
        v.e = c.e;
        v.clat = c.clat;
        v.clon = c.clon;
        v.nx = 21;
        v.ny = 17;
        // Six decimals are enough for these values to return as the same float: near 421.64
        // neighbouring floats lie about 0.00003 apart. A spacing with more digits than that would
        // not survive the text.
        v.dx = 0.8f;
        v.dy = 0.8f;
        Domain d(v);
        std::string written = text(d);
        // Puts the written text into the message of a failed check, which otherwise would not tell
        // which row was at work.
        SCOPED_TRACE(written);
        Domain back(written.c_str());
        EXPECT_EQ(back.proj, c.proj);
        EXPECT_TRUE(Domain::compare(d, back));
        // Equal texts show that the form is stable: reading and writing once more changes no
        // character.
        EXPECT_EQ(text(back), written);
    }
}

// A size alone gives spacing 1 around the plane's origin. 25 by 17 points span 24 by 16 units, so
// the limits are -12 to 12 and -8 to 8, and the aspect is 24 / 16 = 1.5.
TEST(Domain, PlainGrid) {
    Domain d;
    d.set(25, 17);
    Point ul;
    ASSERT_EQ(d.tran(0, ul), 1);
    EXPECT_FLOAT_EQ(ul.x, -12);
    EXPECT_FLOAT_EQ(ul.y, 8);
    EXPECT_FLOAT_EQ(d.getAspect(), 1.5f);
    Domain row;
    row.set(5, 1);
    EXPECT_EQ(row.getAspect(), MISS); // one row has no height to divide by
    EXPECT_FLOAT_EQ(d.getVert(), 16);
    Rect r = d.getLimits();
    EXPECT_EQ(r.x2, 12);
    EXPECT_EQ(r.y1, -8);
    testing::internal::CaptureStdout();
    d.printLimits();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "(-12.000000,-8.000000)-(12.000000,8.000000)\n");

    // One place in both systems: plane y grows upward and grid y grows downward, so the upper left
    // corner is (-12, 8) on the plane and (0, 0) on the grid.
    struct Corner {
        int code;
        float x, y, gx, gy;
    } const corners[] = {
        {0, -12, 8, 0, 0}, {1, 12, 8, 24, 0}, {2, -12, -8, 0, 16}, {3, 12, -8, 24, 16}, {4, 0, 0, 12, 8},
    };
    for (Corner const& c : corners) {
        Point p;
        GridPoint g;
        EXPECT_EQ(d.tran(c.code, p), 1);
        // The type of the second argument picks the overload, so the same corner code gives plane
        // or grid coordinates.
        EXPECT_EQ(d.tran(c.code, g), 1);
        EXPECT_FLOAT_EQ(p.x, c.x) << c.code;
        EXPECT_FLOAT_EQ(p.y, c.y) << c.code;
        EXPECT_FLOAT_EQ(g.x, c.gx) << c.code;
        EXPECT_FLOAT_EQ(g.y, c.gy) << c.code;
    }
    Point p;
    // Codes run from 0 to 4, so 5 and -1 are the nearest values outside on either side.
    EXPECT_EQ(d.tran(5, p), 0);
    EarthPoint e;
    EXPECT_EQ(d.tran(-1, e), 0);

    // Grid and plane: row 0 is the top row.
    GridPoint g(2.5f, 1);
    // Fractions of a cell are kept: x = -12 + 2.5 = -9.5 and y = 8 - 1 = 7.
    ASSERT_EQ(d.tran(g, p), 1);
    EXPECT_FLOAT_EQ(p.x, -9.5f);
    EXPECT_FLOAT_EQ(p.y, 7);
    GridPoint back;
    ASSERT_EQ(d.tran(p, back), 1);
    EXPECT_FLOAT_EQ(back.x, 2.5f);
    EXPECT_FLOAT_EQ(back.y, 1);
    EXPECT_EQ(d.tran(GridPoint(MISS, 1), p), 0);
    // A failed step also overwrites its output: p held -9.5 from the step before and now holds
    // MISS, so old coordinates can't be taken for a result.
    EXPECT_EQ(p.x, MISS);
    EXPECT_EQ(d.tran(Point(MISS, 1), back), 0);
    EXPECT_EQ(back.y, MISS);
}

// where() numbers the nine fields around and inside the limits from 1 at the upper left to 9 at
// the lower right, row by row, with 5 for the inside.
TEST(Domain, PositionTests) {
    Domain d;
    d.set(11, 11); // limits -5 .. 5
    struct Case {
        float x, y;
        int where;
    } const cases[] = {
        {-6, 6, 1},  {0, 6, 2},  {6, 6, 3},  {-6, 0, 4}, {0, 0, 5},   {6, 0, 6},
        {-6, -6, 7}, {0, -6, 8}, {6, -6, 9}, {5, 5, 5},  {-5, -5, 5}, // a point on a limit is inside
    };
    for (Case const& c : cases) {
        Point p(c.x, c.y);
        EXPECT_EQ(d.where(p), c.where) << c.x << "," << c.y;
        EXPECT_EQ(d.within(p), c.where == 5 ? 1 : 0) << c.x << "," << c.y;
    }
    // The margin widens each limit from 5 to 6 and the widened edge still counts as inside, so (6,
    // 6) passes and 6.5 does not.
    EXPECT_EQ(d.withinExt(Point(6, 6), 1), 1);
    EXPECT_EQ(d.withinExt(Point(6.5f, 0), 1), 0);

    Domain unset;
    // An unset domain shuts nothing out, so within() gives 1, while where() has no field to name
    // and gives 0. Code that filters by within() lets points through until the domain is set.
    EXPECT_EQ(unset.within(Point(1e6, 1e6)), 1);
    EXPECT_EQ(unset.within(EarthPoint(10, 10)), 1);
    EXPECT_EQ(unset.where(Point(0, 0)), 0);
    EXPECT_EQ(unset.where(EarthPoint(0, 0)), 0);

    Domain us("ps:90:-105:60,40,-100,25,17,1.2,1.2");
    EXPECT_EQ(us.within(EarthPoint(40, -100)), 1);
    EXPECT_EQ(us.within(EarthPoint(-40, -100)), 0);
    EXPECT_EQ(us.within(EarthPoint(95, -100)), 0); // cannot be projected
    EXPECT_EQ(us.within(EarthPoint()), 0);
    EXPECT_EQ(us.where(EarthPoint(40, -100)), 5);
    // Latitude 10 lies below the lower limit but between the sides, which is field 8.
    EXPECT_EQ(us.where(EarthPoint(10, -100)), 8);
}

TEST(Domain, GridChanges) {
    Domain d("ps:90:-105:60,40,-100,25,17,1.2,1.2");
    Rect before = d.getLimits();
    // The extent is kept and the number of gaps is scaled: 24 * 0.5 + 1 = 13 and 16 * 0.5 + 1 = 9
    // points, with the spacing doubled from 1.2 to 2.4.
    ASSERT_EQ(d.scaleGrid(0.5f), 1);
    EXPECT_EQ(d.nx, 13);
    EXPECT_EQ(d.ny, 9);
    EXPECT_FLOAT_EQ(d.dx, 2.4f);
    EXPECT_FLOAT_EQ(d.dy, 2.4f);
    EXPECT_EQ(d.scaleGrid(0), 0);
    EXPECT_EQ(d.scaleGrid(-1), 0);
    // The 12 gaps left by the first call would shrink to none, so the count is held at 2 points.
    // The one gap then takes the whole width, 24 * 1.2 = 28.8.
    d.scaleGrid(0.01f);
    EXPECT_EQ(d.nx, 2); // at least two points an axis
    EXPECT_FLOAT_EQ(d.dx, 28.8f);
    EXPECT_EQ(d.getLimits().x1, before.x1);

    // The extent to cover is 28.8 by 19.2. For 49 by 25 points the axes ask for 28.8 / 48 = 0.6
    // and 19.2 / 24 = 0.8, and the larger serves both, so the old area still fits. An axis with
    // one point has no gap and asks for nothing.
    struct Case {
        int nx, ny;
        float dx, dy;
    } const cases[] = {
        {49, 25, 0.8f, 0.8f}, // wider than the 3:2 extent: the height sets the spacing
        {13, 33, 2.4f, 2.4f}, // taller: the width sets it
        {49, 1, 0.6f, 0.6f},  // one row: the width alone
        {1, 17, 1.2f, 1.2f},  // one column: the height alone
    };
    for (Case const& c : cases) {
        // scaleSize changes the domain, so each row starts from a new one; the expected spacings
        // hold only for 25 by 17 at 1.2.
        Domain s("ps:90:-105:60,40,-100,25,17,1.2,1.2");
        ASSERT_EQ(s.scaleSize(c.nx, c.ny), 1);
        EXPECT_EQ(s.nx, c.nx);
        EXPECT_FLOAT_EQ(s.dx, c.dx) << c.nx << "x" << c.ny;
        EXPECT_FLOAT_EQ(s.dy, c.dy) << c.nx << "x" << c.ny;
    }
    EXPECT_EQ(d.scaleSize(0, 5), 0);

    Domain z("ps:90:-105:60,40,-100,25,17,1.2,1.2");
    Point p;
    EarthPoint target(45, -90);
    z.tran(target, p);
    // The point becomes the new centre and the spacing is divided by the factor, 1.2 / 2 = 0.6,
    // with the number of points unchanged.
    ASSERT_EQ(z.zoom(p, 2), 1);
    EXPECT_NEAR(z.clat, 45, 1e-3);
    EXPECT_NEAR(z.clon, -90, 1e-3);
    EXPECT_FLOAT_EQ(z.dx, 0.6f);
    Point c;
    z.tranCenter(c);
    // 25 points have 12 gaps on either side of the centre, which puts the left limit 12 * 0.6 from
    // it.
    EXPECT_NEAR(z.getLimits().x1, c.x - 12 * 0.6, 1e-4);
    EXPECT_EQ(z.zoom(p, 0), 0);
    EXPECT_EQ(z.zoom(Point(), 2), 0); // nowhere to centre on
    EarthPoint east(30, -80);
    z.tran(east, p);
    // Panning moves the centre like zoom but leaves the spacing at 0.6.
    ASSERT_EQ(z.pan(p), 1);
    EXPECT_NEAR(z.clat, 30, 1e-3);
    EXPECT_FLOAT_EQ(z.dx, 0.6f);
}

TEST(Domain, GridSpanningTwoPoints) {
    Domain d("ps:90:-105:60,40,-100,25,17,1.2,1.2");
    EarthPoint a(20, -120), b(50, -70);
    ASSERT_EQ(d.set(a, b, 31, 21), 1);
    EXPECT_EQ(d.nx, 31);
    Point pa, pb;
    // Copies go into tran, so that a and b stay as given for the calls further down.
    EarthPoint ca = a, cb = b;
    d.tran(ca, pa);
    d.tran(cb, pb);
    // 31 points have 30 gaps, and these must fill the plane distance between the two places
    // exactly.
    EXPECT_NEAR(std::fabs(pa.x - pb.x), 30 * d.dx, 1e-3);
    EXPECT_NEAR(std::fabs(pa.y - pb.y), 20 * d.dy, 1e-3);
    // The corner points of the new grid are the two earth points.
    Point lo(std::min(pa.x, pb.x), std::min(pa.y, pb.y));
    EXPECT_NEAR(d.getLimits().x1, lo.x, 1e-3);
    EXPECT_NEAR(d.getLimits().y1, lo.y, 1e-3);
    // A single column has no gap that could span the distance, so the call is refused.
    EXPECT_EQ(d.set(a, b, 1, 21), 0);
    EarthPoint off(95, 0);
    EXPECT_EQ(d.set(off, b, 31, 21), 0);
}

TEST(Domain, GridIndexOfSpecialPlanes) {
    // Latitude/longitude: a plane x a full turn away still finds its column.
    Domain ll("ll::0,0,0,361,181,1,1");
    GridPoint g;
    // 361 columns one degree apart run from -180 to 180. The x of 220 is brought back by 360 to
    // -140, which is column -140 + 180 = 40.
    ASSERT_EQ(ll.tran(Point(-180 + 400, 0), g), 1);
    EXPECT_FLOAT_EQ(g.x, 40);
    EarthPoint e(0, 10);
    ASSERT_EQ(ll.tran(e, g), 1);
    EXPECT_FLOAT_EQ(g.x, 190);
    EXPECT_FLOAT_EQ(g.y, 90);
    EarthPoint back;
    ll.tran(g, back);
    EXPECT_FLOAT_EQ(back.lon, 10);

    // Radial: the grid point is (azimuth bin, range bin) from the centre.
    Domain rad("radial,35,-97,360,230,1,0.01");
    Point p;
    ASSERT_EQ(rad.tran(GridPoint(90, 100), p), 1);
    // With spacings of 1 and 0.01, bin (90, 100) is azimuth 90 and range 100 * 0.01 = 1.
    EXPECT_FLOAT_EQ(p.x, 90);
    EXPECT_FLOAT_EQ(p.y, 1);
    ASSERT_EQ(rad.tran(p, g), 1);
    EXPECT_FLOAT_EQ(g.x, 90);
    EXPECT_FLOAT_EQ(g.y, 100);

    // A grid step that fails leaves MISS, with result 1.
    Domain us("ps:90:-105:60,40,-100,25,17,1.2,1.2");
    EarthPoint bad(100, 0);
    // The point is given valid values first, so the MISS found afterwards must come from the call.
    g.set(1, 1);
    EXPECT_EQ(us.tran(bad, g), 1);
    EXPECT_EQ(g.x, MISS);
}

TEST(Domain, TranslateBetweenDomains) {
    Domain a("ps:90:-105:60,40,-100,25,17,1.2,1.2");
    Domain same("ps:90:-105:60,50,-80,10,10,0.5,0.5");
    Domain other("lamb:25:-95:25:25,40,-95,25,17,1,1");
    Point pa(1, 2, 3), pb;
    // Domains of equal projection share one plane, so the point passes unchanged, z included,
    // although centre, size and spacing differ.
    EXPECT_EQ(Domain::translate(a, same, pa, pb), 1);
    EXPECT_EQ(pb.x, 1);
    EXPECT_EQ(pb.z, 3);
    EXPECT_TRUE(Domain::compareProj(a, same));
    EXPECT_FALSE(Domain::compare(a, same));

    EarthPoint e(35, -90), check;
    Point onA, onOther;
    a.tran(e, onA);
    // Between different projections the path leads over the earth: the outcome must match
    // projecting the same place straight onto the second plane.
    Domain::translate(a, other, onA, pb);
    // Sets the place again, so the second projection starts from the same numbers whatever the
    // first did to its argument.
    e.set(35, -90);
    other.tran(e, onOther);
    EXPECT_NEAR(pb.x, onOther.x, 1e-4);
    EXPECT_NEAR(pb.y, onOther.y, 1e-4);

    GridPoint ga(3, 4), gb;
    Domain::translate(a, a, ga, gb);
    EXPECT_EQ(gb.x, 3);
    Domain::translate(a, other, ga, gb);
    a.tran(ga, check);
    GridPoint expect;
    other.tran(check, expect);
    EXPECT_NEAR(gb.x, expect.x, 1e-4);
    EXPECT_NEAR(gb.y, expect.y, 1e-4);
}

TEST(Domain, EarthListsToPlaneLists) {
    Domain d("ps:90:-105:60,40,-100,25,17,1.2,1.2");
    EarthPoints in;
    in.add(40, -100);
    in.add(100, 0); // fails: kept in place as MISS
    in.add(45, -90);
    Points out;
    // The output list starts with one entry, so a count of 3 and not 4 shows that tran replaces
    // the content instead of adding to it.
    out.add(9, 9);
    ASSERT_EQ(d.tran(in, out), 1);
    ASSERT_EQ(out.num, 3);
    EXPECT_EQ(out.x[1], MISS);
    EXPECT_NE(out.x[2], MISS);
    Point c;
    d.tranCenter(c);
    // The first place is the domain's own centre, so the two must agree.
    EXPECT_FLOAT_EQ(out.x[0], c.x);
}
