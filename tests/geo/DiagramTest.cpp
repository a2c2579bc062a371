/*
 * Tests the domains whose axes are not a map, such as thermodynamic diagrams, hodographs and pixel
 * grids. An EarthPoint then carries the two plotted quantities in lat and lon, for example
 * temperature and pressure, and tran() converts it to a plane Point or back, depending on the
 * argument types. The tests cover single known values, the round trip through both directions, and
 * the reference point of the tephigram.
 */
#include "core/Calc.h"
#include "core/Const.h"
#include "geo/Domain.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace VYK;

namespace {

constexpr float MISS = Const::MISS;

} // namespace

TEST(Diagram, EdgeCases) {
    Domain cross("xlogp,0,500,25,17,1,0.1");
    EarthPoint e(5, 1000), back;
    Point p;
    ASSERT_EQ(cross.tran(e, p), 1);
    EXPECT_FLOAT_EQ(p.x, 5);
    // The vertical axis is minus the logarithm of pressure, so that lower pressure plots higher:
    // -ln 1000 is -6.9078.
    EXPECT_NEAR(p.y, -6.9078, 1e-4);
    ASSERT_EQ(cross.tran(p, back), 1);
    EXPECT_NEAR(back.lon, 1000, 1e-2);
    EarthPoint nonPositive(5, 0);
    EXPECT_EQ(cross.tran(nonPositive, p), 0); // no logarithm
    // A failed conversion overwrites the point with MISS instead of leaving the earlier result.
    EXPECT_EQ(p.y, MISS);

    Domain hodo("hodo,0,0,25,25,1,1");
    // For a hodograph lat is the direction in degrees, clockwise from the top, and lon is the
    // speed. Direction 90 at speed 10 therefore lands at x = 10, y = 0.
    EarthPoint wind(90, 10);
    ASSERT_EQ(hodo.tran(wind, p), 1);
    EXPECT_NEAR(p.x, 10, 1e-5);
    EXPECT_NEAR(p.y, 0, 1e-5);
    ASSERT_EQ(hodo.tran(Point(0, -10), back), 1);
    EXPECT_FLOAT_EQ(back.lat, 180);
    EXPECT_FLOAT_EQ(back.lon, 10);
    ASSERT_EQ(hodo.tran(Point(-10, 0), back), 1);
    EXPECT_FLOAT_EQ(back.lat, 270);
    // At the origin the speed is zero and no direction is defined; 0 is returned.
    ASSERT_EQ(hodo.tran(Point(0, 0), back), 1);
    EXPECT_EQ(back.lat, 0);

    Domain skew("skewt,0,1000,25,17,1,1");
    EarthPoint t1(10, 1000), t2(10, 500);
    ASSERT_EQ(skew.tran(t1, p), 1);
    EXPECT_NEAR(p.x, 10, 1e-5);
    ASSERT_EQ(skew.tran(t2, p), 1);
    // The skew shifts x by ln(1000/p): nothing at 1000 mb and ln 2, about 0.69, at 500 mb.
    EXPECT_NEAR(p.x, 10 + std::log(2.0), 1e-5);

    Domain pix("pixel,0,0,640,480,1,1");
    EarthPoint px(12, 34);
    ASSERT_EQ(pix.tran(px, p), 1);
    EXPECT_EQ(p.x, 12);
    // Rows count downwards while y grows upwards, so row 34 becomes y = -34.
    EXPECT_EQ(p.y, -34);
}

TEST(Diagram, InverseUndoesForward) {
    struct Case {
        char const* domain;
        float tempTol, presTol; // absolute, degrees C and mb
    } const cases[] = {
        {"pixel,0,0,640,480,1,1", 0, 0},
        {"xy,0,0,25,17,1,1", 0, 0},
        {"xz,0,0,25,17,1,1", 0, 0},
        {"cat,0,0,25,17,1,1", 0, 0},
        {"xp,0,0,25,17,1,1", 1e-4f, 1e-3f},
        {"xlogp,0,500,25,17,1,0.1", 1e-6f, 1e-3f},
        {"ema,0,600,25,17,1,0.1", 1e-6f, 1e-3f},
        {"skewt,0,1000,25,17,1,0.05", 1e-4f, 1e-3f},
        {"stuve,0,600,25,17,1,0.1", 1e-6f, 2e-2f}, // y = -p^0.285714 against p = (-y)^3.5
        {"teph:0:1000,0,600,25,17,1,0.1", 1e-3f, 2e-3f},
        {"teph:-20:850,0,600,41,31,2,0.01", 1e-3f, 2e-3f},
        {"rteph,0,600,25,17,1,0.1", 1e-4f, 2e-3f},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.domain);
        Domain d(c.domain);
        // Each domain is tried with 25 pairs, among them 0 and negative temperatures and pressures
        // on both sides of 1000 mb.
        for (float t : {-60.0f, -20.0f, 0.0f, 15.5f, 40.0f}) {
            for (float pres : {1050.0f, 850.0f, 500.0f, 250.0f, 100.0f}) {
                EarthPoint in(t, pres), back;
                Point p;
                ASSERT_EQ(d.tran(in, p), 1) << t << "," << pres;
                ASSERT_EQ(d.tran(p, back), 1) << t << "," << pres;
                EXPECT_NEAR(back.lat, t, c.tempTol) << t << "," << pres;
                EXPECT_NEAR(back.lon, pres, c.presTol) << t << "," << pres;
            }
        }
    }
}

TEST(Diagram, TephigramAxes) {
    // Unrotated: temperature across, ln theta up.
    Domain r("rteph,0,600,25,17,1,0.1");
    EarthPoint e(20, 700);
    Point p;
    ASSERT_EQ(r.tran(e, p), 1);
    EXPECT_FLOAT_EQ(p.x, 20);
    // The potential temperature takes kelvins, so 20 C goes in as 293.15. At 700 mb it is about
    // 325 K, which puts y near 5.78.
    EXPECT_NEAR(p.y, std::log(Calc::potTemp(293.15f, 700)), 1e-6);

    // Rotated about the reference point (p1 C, p2 mb): that point stays where it is, and an
    // isotherm and a dry adiabat through it run at right angles.
    Domain t("teph:0:1000,0,600,25,17,1,0.1");
    EarthPoint ref(0, 1000);
    ASSERT_EQ(t.tran(ref, p), 1);
    EXPECT_NEAR(p.x, 0, 1e-4);
    // The height of the reference point is read from the domain's own k4, so this checks that the
    // rotation agrees with the constant stored at setup.
    EXPECT_NEAR(p.y, t.k4, 1e-5);
    EarthPoint warmer(10, 1000), higher(0, 900);
    Point a, b;
    t.tran(warmer, a);
    t.tran(higher, b);
    // Compares with p from the reference point, so it must come before the failing call below,
    // which overwrites p.
    EXPECT_GT(a.x, p.x);

    EarthPoint cold(-300, 500);
    EXPECT_EQ(t.tran(cold, p), 0); // below absolute zero: no potential temperature
    EXPECT_EQ(p.x, MISS);
}
