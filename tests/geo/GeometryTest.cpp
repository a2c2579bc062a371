/*
 * Checks the small value types of the geometry code: points, ranges, boxes, vectors and angles.
 * They share the marker MISS for unset values, and the tests fix which operations look at it,
 * which leave a third coordinate alone and which drop it. The printed forms are compared letter by
 * letter through a helper that captures standard output.
 */
#include "core/Const.h"
#include "geo/Angle.h"
#include "geo/Coords.h"
#include "geo/EarthPoint.h"
#include "geo/EarthPoint2.h"
#include "geo/EarthRange.h"
#include "geo/GeomBox.h"
#include "geo/GridPoint.h"
#include "geo/Point.h"
#include "geo/Point2.h"
#include "geo/Rect.h"
#include "geo/Vect.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <string>

using namespace VYK;

namespace {

constexpr float MISS = Const::MISS;

// Only what f writes between start and end of the capture is returned. The framework allows one
// capture of standard output at a time, so f must not start another.
std::string printed(std::function<void()> const& f) {
    testing::internal::CaptureStdout();
    f();
    return testing::internal::GetCapturedStdout();
}

} // namespace

TEST(Geometry, UnsetValuesAreMissing) {
    Point p;
    EarthPoint e;
    GridPoint g;
    Rect r;
    Coords c;
    Vect v;
    EarthRange er;
    GeomBox b;
    for (float f : {p.x, p.y, p.z, e.lat, e.lon, e.elev, g.x, g.y, r.x1, r.y1, r.x2, r.y2, c.x1, c.dy, v.u,
                    v.v, er.minlat, er.maxlon})
        EXPECT_EQ(f, MISS);
    // A box differs from the other types: it starts at zero, not at MISS.
    EXPECT_EQ(b.x + b.y + b.width + b.height, 0);
    EXPECT_EQ(Angle().ang, MISS);

    // The two-argument forms leave the third coordinate alone.
    Point q(1, 2, 3);
    q.set(4, 5);
    EXPECT_EQ(q.z, 3);
    // The constructor has no earlier value to keep, so here the third coordinate becomes MISS.
    EXPECT_EQ(Point(1, 2).z, MISS);
    EarthPoint f(10, 20, 300);
    f.set(11, 21);
    EXPECT_EQ(f.elev, 300);
    EXPECT_EQ(EarthPoint(10, 20).elev, MISS);
}

// The constructor sorts each axis by itself, so x values 5 and 2 become 2 and 5 while y stays.
// setu stores the corners as given, and x1 may then exceed x2.
TEST(Geometry, RectOrdersCornersUnlessAskedNotTo) {
    Rect r(5, 1, 2, 4);
    EXPECT_EQ(r.x1, 2);
    EXPECT_EQ(r.y1, 1);
    EXPECT_EQ(r.x2, 5);
    EXPECT_EQ(r.y2, 4);
    r.setu(5, 1, 2, 4);
    EXPECT_EQ(r.x1, 5);
    EXPECT_EQ(r.y1, 1);
    EXPECT_EQ(r.x2, 2);
    EXPECT_EQ(r.y2, 4);
    EXPECT_EQ(printed([&] { r.print(); }), "X: 5.000000 2.000000 Y: 1.000000 4.000000\n");

    Coords c(1, 2, 4, 8);
    // The differences are worked out from the corners: 4 - 1 = 3 and 8 - 2 = 6.
    EXPECT_EQ(c.dx, 3);
    EXPECT_EQ(c.dy, 6);
}

TEST(Geometry, Prints) {
    EXPECT_EQ(printed([] { Point(1, 2).print(); }), "1.000000,2.000000\n");
    // The third coordinate is printed only if it was set.
    EXPECT_EQ(printed([] { Point(1, 2, 3).print(); }), "1.000000,2.000000,3.000000\n");
    EXPECT_EQ(printed([] { EarthPoint(40, -105).print(); }), "40.000000,-105.000000\n");
    EXPECT_EQ(printed([] { EarthPoint(40, -105, 1600).print(); }), "40.000000,-105.000000,1600.000000\n");
    EXPECT_EQ(printed([] { GeomBox(10, 20, 640, 480).print(); }), "640.0x480.0+10.0+20.0\n");
    EXPECT_EQ(printed([] { Coords(1, 2, 4, 8).print(); }),
              "1.000000,2.000000 - 4.000000,8.000000 = 3.000000,6.000000\n");
    EXPECT_EQ(printed([] { EarthRange(30, 50, -110, -90).print(); }),
              "Lat: 30.000000 - 50.000000 Lon: -110.000000 - -90.000000\n");
    Point2 p2;
    p2.set(1, 2, 3);
    EXPECT_EQ(printed([&] { p2.print(); }), "X: 1.000000 Y: 2.000000 Z: 3.000000\n");
    EarthPoint2 e2;
    e2.set(1, 2, 3);
    EXPECT_EQ(printed([&] { e2.print(); }), "lat: 1.000000 lon: 2.000000 hgt: 3.000000\n");
    // An absurd value is cut to the buffer, never written past it.
    EXPECT_FALSE(printed([] { Coords(3e38f, 3e38f, -3e38f, -3e38f).print(); }).empty());
}

TEST(Geometry, Interpolation) {
    Point a(1, 2, 7), b(5, 10, 9);
    // A quarter of the way gives x = 1 + 0.25 * 4 = 2 and y = 2 + 0.25 * 8 = 4. z is not
    // interpolated, even when both points have one.
    Point m = Point::interp(a, b, 0.25f);
    EXPECT_FLOAT_EQ(m.x, 2);
    EXPECT_FLOAT_EQ(m.y, 4);
    EXPECT_EQ(m.z, MISS);
    Point s = Point::interp(a, b, 0), e = Point::interp(a, b, 1);
    EXPECT_EQ(s.x, a.x);
    EXPECT_EQ(s.y, a.y);
    EXPECT_EQ(e.x, b.x);
    EXPECT_EQ(e.y, b.y);
    EXPECT_EQ(e.z, MISS);
}

TEST(Geometry, VectorArithmeticRefusesMissingVectors) {
    Vect a(1, 2);
    EXPECT_EQ(a.add(Vect(3, 4)), 1);
    EXPECT_EQ(a.u, 4);
    EXPECT_EQ(a.v, 6);
    EXPECT_EQ(a.sub(Vect(1, 1)), 1);
    EXPECT_EQ(a.u, 3);
    EXPECT_EQ(a.scale(2), 1);
    EXPECT_EQ(a.v, 10);

    // A refused operation returns 0 and leaves the vector as it was, here (6, 10) after the steps
    // above.
    EXPECT_EQ(a.add(Vect(MISS, 1)), 0);
    EXPECT_EQ(a.sub(Vect()), 0);
    EXPECT_EQ(a.scale(MISS), 0);
    EXPECT_EQ(a.u, 6);
    EXPECT_EQ(a.v, 10);
    Vect missing;
    EXPECT_EQ(missing.add(a), 0);
    EXPECT_EQ(missing.scale(2), 0);
    EXPECT_EQ(missing.u, MISS);
    // Only u marks a missing vector.
    Vect halfMissing(1, MISS);
    EXPECT_EQ(halfMissing.add(Vect(1, 1)), 1);
    EXPECT_EQ(halfMissing.u, 2);
}

TEST(Geometry, AngleKeepsItsSineAndCosine) {
    Angle a(0.5);
    EXPECT_DOUBLE_EQ(a.sin, std::sin(0.5));
    EXPECT_DOUBLE_EQ(a.cos, std::cos(0.5));
    // set() must renew sine and cosine along with the angle, as callers read them as plain fields.
    a.set(-2);
    EXPECT_DOUBLE_EQ(a.ang, -2);
    EXPECT_DOUBLE_EQ(a.sin, std::sin(-2.0));
}
