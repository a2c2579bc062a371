#include "core/Calc.h"
#include "core/Const.h"
#include "geo/Domain.h"
#include "geo/Points.h"
#include "geo/Rect.h"
#include "geo/projections/Atan2.h"
#include "geo/projections/SinCos.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

using namespace VYK;

namespace {

constexpr float MISS = Const::MISS;
constexpr double R = Const::EARTH_MEAN;

double lonDiff(double a, double b) {
    double d = std::fmod(a - b, 360.0);
    if (d > 180)
        d -= 360;
    if (d < -180)
        d += 360;
    return d;
}

// Earth points inside a projection's valid area, drawn the same way on every run.
struct Area {
    double lat1, lat2, lon1, lon2;
    double maxArc; // degrees of arc from (arcLat, arcLon); 0 for no limit
    double arcLat, arcLon;
};

std::vector<EarthPoint> pointsIn(Area const& a, int n) {
    std::mt19937 gen(20240611);
    std::uniform_real_distribution<double> lat(a.lat1, a.lat2), lon(a.lon1, a.lon2);
    std::vector<EarthPoint> out;
    while ((int)out.size() < n) {
        EarthPoint e(lat(gen), lon(gen));
        if (a.maxArc > 0 && Calc::earthAngle(e.lat, e.lon, a.arcLat, a.arcLon) > a.maxArc)
            continue;
        out.push_back(e);
    }
    return out;
}

} // namespace

TEST(Projection, InverseUndoesForwardInsideTheValidArea) {
    struct Case {
        char const* domain;
        Area area;
        double tol = 1e-4; // degrees; single precision on plane coordinates of a few hundred units
    } const cases[] = {
        {"ps:90:-105:60,40,-100,25,17,1.2,1.2", {-70, 90, -180, 180, 0, 0, 0}},
        {"ps:-90:0:-60,-70,0,25,17,1.2,1.2", {-90, 70, -180, 180, 0, 0, 0}},
        {"ll:-90:0,0,0,361,181,1,1", {-90, 90, -180, 180, 0, 0, 0}},
        {"ll:-30:10,0,0,361,181,1,1", {-89, 89, -180, 180, 0, 0, 0}},
        {"merc::-90,0,-90,361,181,1,1", {-85, 85, -180, 180, 0, 0, 0}},
        {"merc:e:20:-90,20,-90,361,181,1,1", {-85, 85, -180, 180, 0, 0, 0}},
        {"lamb:1:-100:30:60,40,-100,25,17,1,1", {-30, 89, -180, 180, 0, 0, 0}},
        {"lamb:25:-95:25,38,-95,25,17,1,1", {-30, 89, -180, 180, 0, 0, 0}},
        {"lamb:-1:140:-30:-60,-40,140,25,17,1,1", {-89, 30, -180, 180, 0, 0, 0}},
        {"lamb:-9999:-95:25:25,40,-95,25,17,1,1", {-30, 89, -180, 180, 0, 0, 0}}, // p1 unset, as GRIB grids
        // Toward the rim the single-precision f = R^2 - x^2 - y^2 leaves few digits of depth.
        {"ortho:45:10,45,10,25,17,1,1", {-90, 90, -180, 180, 80, 45, 10}},
        {"moll::0,0,0,25,17,1,1", {-89, 89, -180, 180, 0, 0, 0}},
        // The antipode is a whole circle of the map: the last 40 degrees toward it are ill-conditioned.
        {"lambaz:50:10,50,10,25,17,1,1", {-90, 90, -180, 180, 140, 50, 10}},
        {"lambaz:90:0,90,0,25,17,1,1", {-50, 90, -180, 180, 0, 0, 0}},
        {"albers:23:-96:29.5:45.5,38,-96,25,17,1,1", {-85, 85, -180, 180, 0, 0, 0}},
        {"albers:-23:135:-18:-36,-25,135,25,17,1,1", {-85, 85, -180, 180, 0, 0, 0}},
        {"sat:0:-75:421.64:1,0,-75,25,17,1,1", {-90, 90, -180, 180, 75, 0, -75}},
        {"sat:0:-75:421.64:0,0,-75,25,17,1,1", {-90, 90, -180, 180, 75, 0, -75}},
        {"sat:e:0:-135:421.64:1,0,-135,25,17,1,1", {-90, 90, -180, 180, 75, 0, -135}},
        {"sat:0:140:600:1,0,140,25,17,1,1", {-90, 90, -180, 180, 75, 0, 140}},
        {"radial,35,-97,360,230,1,0.01", {20, 60, -130, -60, 0, 0, 0}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.domain);
        Domain d(c.domain);
        double worstLat = 0, worstLon = 0;
        for (EarthPoint const& e : pointsIn(c.area, 400)) {
            EarthPoint in = e, back;
            Point p;
            ASSERT_EQ(d.tran(in, p), 1) << e.lat << "," << e.lon;
            ASSERT_EQ(d.tran(p, back), 1) << e.lat << "," << e.lon;
            worstLat = std::max(worstLat, std::fabs(back.lat - (double)in.lat));
            // Longitude means less toward the poles: compare the distance along the parallel.
            worstLon =
                std::max(worstLon, std::fabs(lonDiff(back.lon, in.lon)) * std::cos(in.lat * Const::DRC));
        }
        EXPECT_LT(worstLat, c.tol);
        EXPECT_LT(worstLon, c.tol);
    }
}

TEST(Projection, PolarStereographic) {
    Domain d("ps:90:-105:60,40,-100,25,17,1.2,1.2");
    EarthPoint e(60, -105);
    Point p;
    ASSERT_EQ(d.tran(e, p), 1);
    EXPECT_NEAR(p.x, 0, 1e-5);
    EXPECT_NEAR(p.y, -R * (1 + std::sin(60 * Const::DRC)) * std::tan(15 * Const::DRC), 1e-4);

    EarthPoint pole(90, 20), back;
    ASSERT_EQ(d.tran(pole, p), 1);
    EXPECT_NEAR(p.x, 0, 1e-5);
    EXPECT_NEAR(p.y, 0, 1e-5);
    ASSERT_EQ(d.tran(Point(0, 0), back), 1);
    EXPECT_FLOAT_EQ(back.lat, 90);
    EXPECT_FLOAT_EQ(back.lon, -105);

    // Far into the other hemisphere the point is pulled back to 75 degrees, input included.
    EarthPoint deep(-80, -40), at75(-75, -40);
    Point q;
    d.tran(deep, p);
    d.tran(at75, q);
    EXPECT_EQ(deep.lat, -75);
    EXPECT_FLOAT_EQ(p.x, q.x);
    EXPECT_FLOAT_EQ(p.y, q.y);

    // A true latitude at the opposite pole squeezes the map into a point: refused.
    Domain bad("ps:90:-105:-90,40,-100,25,17,1.2,1.2");
    EarthPoint any(40, -100);
    EXPECT_EQ(bad.tran(any, p), 0);
    EXPECT_EQ(p.x, MISS);
}

TEST(Projection, LatitudeLongitudeAndMercator) {
    Domain ll("ll::-100,0,-100,361,181,1,1");
    EarthPoint e(10, 170);
    Point p;
    ASSERT_EQ(ll.tran(e, p), 1);
    EXPECT_FLOAT_EQ(p.x, -90);
    EXPECT_FLOAT_EQ(p.y, 10);

    Domain m("merc::-90,0,-90,361,181,1,1");
    float halfWidth = (float)(R * 180 * Const::DRC);
    EarthPoint top(90, -90), near(89.9f, -90);
    Point q;
    m.tran(top, p);
    m.tran(near, q);
    EXPECT_FLOAT_EQ(p.y, q.y); // latitude 90 is drawn at 89.9
    EXPECT_TRUE(std::isfinite(p.y));
    EarthPoint edge(0, 90), past(0, 91);
    m.tran(edge, p);
    EXPECT_FLOAT_EQ(p.x, halfWidth);
    m.tran(past, p);
    EXPECT_NEAR(p.x, -halfWidth + R * Const::DRC, 1e-3);

    // Input longitudes are brought into [-180, 180] in place; beyond +/-3600 they fail.
    EarthPoint wound(10, 725);
    ASSERT_EQ(ll.tran(wound, p), 1);
    EXPECT_FLOAT_EQ(wound.lon, 5);
    EarthPoint wild(10, 4000);
    EXPECT_EQ(ll.tran(wild, p), 0);
    EXPECT_EQ(p.y, MISS);
    EarthPoint tooFar(95, 0);
    EXPECT_EQ(ll.tran(tooFar, p), 0);
    EarthPoint nan(std::nanf(""), 0);
    EXPECT_EQ(ll.tran(nan, p), 0);

    Domain pole("merc:e:90:0,0,0,11,11,1,1");
    EarthPoint any(0, 0);
    EXPECT_EQ(pole.tran(any, p), 0); // true scale at a pole: no map
}

TEST(Projection, VisibilityAndDiscs) {
    Domain o("ortho:0:0,0,0,25,17,1,1");
    Point p;
    EarthPoint hidden(0, 91), limb(0, 89);
    EXPECT_EQ(o.tran(hidden, p), 0);
    EXPECT_EQ(p.x, MISS);
    EXPECT_EQ(o.tran(limb, p), 1);
    EarthPoint back;
    EXPECT_EQ(o.tran(Point(R + 0.1f, 0), back), 0);
    EXPECT_EQ(back.lat, MISS);

    Domain az("lambaz:50:10,50,10,25,17,1,1");
    EXPECT_EQ(az.tran(Point(0, 0), back), 0); // the centre: given, but reported as 0
    EXPECT_FLOAT_EQ(back.lat, 50);
    EXPECT_FLOAT_EQ(back.lon, 10);
    EXPECT_EQ(az.tran(Point(2 * R + 1, 0), back), 0);
    EXPECT_EQ(back.lat, MISS);

    Domain sat("sat:0:-75:421.64:1,0,-75,25,17,1,1");
    EarthPoint beyond(0, 10); // 85 degrees from the subpoint, past the limb at 81.3
    EXPECT_EQ(sat.tran(beyond, p), 0);
    EXPECT_EQ(sat.tran(Point(80, 0), back), 0); // a line of sight beside the earth
    EXPECT_EQ(back.lon, MISS);
    Domain inside("sat:0:-75:50:1,0,-75,25,17,1,1");
    EarthPoint sub(0, -75);
    EXPECT_EQ(inside.tran(sub, p), 0); // a viewpoint inside the earth

    Domain moll("moll::0,0,0,25,17,1,1");
    EXPECT_EQ(moll.tran(Point(0, R * 1.01f), back), 0);
    EXPECT_EQ(moll.tran(Point(2.1f * R, 0), back), 0);
    EarthPoint np(90, 50);
    ASSERT_EQ(moll.tran(np, p), 1);
    EXPECT_EQ(p.x, 0);
    EXPECT_NEAR(p.y, R, 1e-3);
    ASSERT_EQ(moll.tran(Point(0, R), back), 1);
    EXPECT_NEAR(back.lat, 90, 1e-3);

    Domain rad("radial,35,-97,360,230,1,0.01");
    EarthPoint centre(35, -97), north(36, -97);
    ASSERT_EQ(rad.tran(centre, p), 1);
    EXPECT_NEAR(p.x, 0, 1e-6);
    EXPECT_NEAR(p.y, 0, 1e-6);
    ASSERT_EQ(rad.tran(north, p), 1);
    EXPECT_NEAR(p.x, 0, 1e-3); // due north of the centre, on the centre's meridian
    // 111 km, times the polar stereographic scale at 35.5 degrees.
    EXPECT_NEAR(p.y, 1.112 * rad.getMapFactor(EarthPoint(35.5f, -97)), 0.005);
}

TEST(Projection, BadParametersAreRefused) {
    for (char const* text : {
             "lamb:1:-100:0:0,40,-100,25,17,1,1",    // a cone flattened into a cylinder
             "lamb:1:-100:30:-30,40,-100,25,17,1,1", // parallels either side of the equator
             "albers:0:0:30:-30,0,0,25,17,1,1",      // n = 0
             "teph,0,600,25,17,1,1",                 // no reference point
             "skewt,0,0,25,17,1,1",                  // reference pressure 0
         }) {
        SCOPED_TRACE(text);
        Domain d(text);
        EarthPoint e(10, 600);
        Point p;
        EXPECT_EQ(d.tran(e, p), 0);
        EXPECT_EQ(p.x, MISS);
        EarthPoint back;
        EXPECT_EQ(d.tran(Point(1, 1), back), 0);
        EXPECT_EQ(back.lat, MISS);
    }
}

TEST(Projection, MissingAndUnprojectedNumbers) {
    int const numbers[] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 20,
                           21, 22, 23, 24, 25, 26, 40, 41, 42, 43, 44, 50};
    for (int n : numbers) {
        DomainVal v;
        v.proj = n;
        v.clat = 40;
        v.clon = n >= 40 ? 1000 : -100;
        v.p1 = n == 43 ? 0 : MISS;
        v.nx = v.ny = 11;
        v.dx = v.dy = 1;
        Domain d(v);
        EarthPoint e, back(1, 1);
        Point p(1, 1);
        EXPECT_EQ(d.tran(e, p), 1) << n;
        EXPECT_EQ(p.x, MISS) << n;
        EXPECT_EQ(p.y, MISS) << n;
        EXPECT_EQ(d.tran(Point(), back), 1) << n;
        EXPECT_EQ(back.lat, MISS) << n;
        EXPECT_EQ(back.lon, MISS) << n;
        EXPECT_EQ(d.tran(Point(MISS, 3), back), 1) << n;
    }
    // Numbers without formulas pass the pair through.
    for (int n : {6, 15, 30, 99, -5, Const::MISS}) {
        DomainVal v;
        v.proj = n;
        Domain d(v);
        EarthPoint e(12, 34);
        Point p;
        ASSERT_EQ(d.tran(e, p), 1) << n;
        EXPECT_EQ(p.x, 12) << n;
        EXPECT_EQ(p.y, 34) << n;
    }
}

TEST(Projection, WrappingLines) {
    Domain ll("ll::0,0,0,361,181,1,1");
    Points line;
    for (float x : {170.0f, 178.0f, -178.0f, -170.0f})
        line.add(x, 10.0f);
    EXPECT_EQ(ll.wrapLine(line), 1);
    EXPECT_FLOAT_EQ(line.x[2], 182);
    EXPECT_FLOAT_EQ(line.x[3], 190);
    EXPECT_EQ(ll.offsetLine(line, 1), 1); // the copy for the other edge
    EXPECT_FLOAT_EQ(line.x[0], -190);
    EXPECT_FLOAT_EQ(line.x[3], -170);
    EXPECT_EQ(ll.offsetLine(line, 0), 0);
    EXPECT_EQ(ll.offsetLine(line, -1), 1);
    EXPECT_FLOAT_EQ(line.x[0], 170);

    Points west;
    for (float x : {-170.0f, 179.0f, 170.0f})
        west.add(x, 0.0f);
    EXPECT_EQ(ll.wrapLine(west), -1);
    EXPECT_FLOAT_EQ(west.x[1], -181);

    // A point that failed to place keeps its MISS mark; the line goes on past it.
    Points gap;
    for (float x : {170.0f, MISS, -178.0f})
        gap.add(x, 0.0f);
    EXPECT_EQ(ll.wrapLine(gap), 1);
    EXPECT_EQ(gap.x[1], MISS);
    EXPECT_FLOAT_EQ(gap.x[2], 182);
    ll.offsetLine(gap, 1);
    EXPECT_EQ(gap.x[1], MISS);

    Point a(175, 0), b(-175, 0);
    EXPECT_EQ(ll.wrapLine(a, b), 1);
    EXPECT_FLOAT_EQ(b.x, 185);
    Point c(0, 0), d(10, 0);
    EXPECT_EQ(ll.wrapLine(c, d), 0);

    Domain merc("merc::0,0,0,361,181,1,1");
    Point m1(190, 0), m2(-190, 0);
    EXPECT_EQ(merc.wrapLine(m1, m2), 1);
    EXPECT_FLOAT_EQ(m2.x, -190 + Domain::OFFSET_MERC);
    Point wide(250, 5);
    EXPECT_EQ(merc.adjust(wide), -1);
    EXPECT_FLOAT_EQ(wide.x, 250 - Domain::OFFSET_MERC);
    Point west2(-200, 5), missing;
    EXPECT_EQ(ll.adjust(west2), 1);
    EXPECT_FLOAT_EQ(west2.x, 160);
    EXPECT_EQ(ll.adjust(missing), 0);
    EXPECT_EQ(missing.x, MISS);

    Domain moll("moll::0,0,0,25,17,1,1");
    Point n1(100, 30), n2(-100, 30);
    EXPECT_EQ(moll.wrapLine(n1, n2), 1);
    EXPECT_NEAR(n2.x, -100 + 4 * std::sqrt(R * R - 900), 1e-3);

    // The cut of a cone: the same positive gap above the southern cone's apex as below the
    // northern one's.
    Domain north("lamb:1:0:20:20,40,0,25,17,1,1"), south("lamb:-1:0:-20:-20,-40,0,25,17,1,1");
    Point s1(80, -50), s2(-80, -50), t1(80, 50), t2(-80, 50);
    EXPECT_EQ(north.wrapLine(s1, s2), 1);
    EXPECT_EQ(south.wrapLine(t1, t2), 1);
    EXPECT_GT(s2.x, 0);
    EXPECT_FLOAT_EQ(s2.x, t2.x);
    Domain flat("lamb:1:0:60:60,40,0,25,17,1,1"); // n > 0.5: no wrap
    Point f1(80, -50), f2(-80, -50);
    EXPECT_EQ(flat.wrapLine(f1, f2), 0);
    EXPECT_EQ(flat.offsetLine(f1, f2, 1), 1);
    EXPECT_EQ(f1.x, 80);

    Domain ps("ps:90:-105:60,40,-100,25,17,1.2,1.2");
    Point e1(100, 0), e2(-100, 0);
    EXPECT_EQ(ps.wrapLine(e1, e2), 0);
}

namespace {

// Plane direction (degrees clockwise from +y) of the step from e toward the earth direction
// dir, found by projecting a short step: the independent check of adjustDir.
double stepDirection(Domain& d, EarthPoint const& e, float dir) {
    EarthPoint a = e, b;
    Domain::offsetLatLon(e, dir, 0.5f, b);
    Point pa, pb;
    d.tran(a, pa);
    d.tran(b, pb);
    double out = std::atan2(pb.x - pa.x, pb.y - pa.y) * Const::RDC;
    return out < 0 ? out + 360 : out;
}

} // namespace

TEST(Projection, DirectionsTurnWithTheMap) {
    Domain ps("ps:90:-105:60,40,-100,25,17,1.2,1.2");
    // A south wind (from 180) at several longitudes: on the map it turns with the meridian.
    struct Case {
        float lon, planeDir;
    } const cases[] = {{-105, 180}, {-60, 135}, {-15, 90}, {75, 0}, {-150, 225}, {165, 270}};
    for (Case const& c : cases) {
        EarthPoint e(50, c.lon);
        float dir = ps.adjustDir(180, e);
        EXPECT_NEAR(lonDiff(dir, c.planeDir), 0, 1e-3) << c.lon;
        EXPECT_GE(dir, 0);
        EXPECT_LE(dir, 360);
        EXPECT_NEAR(lonDiff(dir, stepDirection(ps, e, 180)), 0, 0.05) << c.lon;
        Point p;
        EarthPoint copy = e;
        ps.tran(copy, p);
        EXPECT_NEAR(ps.unadjustDir(dir, p), 180, 1e-3) << c.lon;
    }
    Point pole(0, 0);
    EXPECT_NEAR(ps.adjustDir(180, pole), 285, 1e-4); // 180 - (-105)
    EXPECT_NEAR(ps.unadjustDir(285, pole), 180, 1e-4);
    EXPECT_EQ(ps.adjustDir(MISS, pole), MISS);
    EXPECT_EQ(ps.unadjustDir(MISS, pole), MISS);

    Domain south("ps:-90:0:-60,-70,0,25,17,1.2,1.2");
    Domain lamb("lamb:1:-100:30:60,40,-100,25,17,1,1");
    Domain lambSouth("lamb:-1:-100:-30:-60,-40,-100,25,17,1,1");
    Domain lambUnset("lamb:-9999:-95:25:25,40,-95,25,17,1,1");
    Domain sat("sat:0:-75:421.64:1,0,-75,25,17,1,1");
    for (Domain* d : {&south, &lamb, &lambSouth, &lambUnset, &sat}) {
        for (float lon : {-120.0f, -90.0f, -60.0f}) {
            for (float wind : {0.0f, 90.0f, 200.0f}) {
                EarthPoint e(d == &south || d == &lambSouth ? -50.0f : 30.0f, lon);
                float dir = d->adjustDir(wind, e);
                SCOPED_TRACE(testing::Message() << d->proj << " " << lon << " " << wind);
                EXPECT_NEAR(lonDiff(dir, stepDirection(*d, e, wind)), 0, 0.1);
                if (d != &sat) {
                    EXPECT_NEAR(lonDiff(d->unadjustDir(dir, e), wind), 0, 1e-3);
                }
            }
        }
    }
    // Other maps keep the direction.
    Domain ll("ll::0,0,0,361,181,1,1");
    EXPECT_EQ(ll.adjustDir(123, EarthPoint(10, 10)), 123);
    EXPECT_EQ(ll.unadjustDir(123, Point(10, 10)), 123);

    // direct(): earth-relative direction of a plane segment on the polar map.
    Point a, b;
    EarthPoint ea(50, -60), eb(51, -60);
    ps.tran(ea, a);
    ps.tran(eb, b);
    EXPECT_NEAR(lonDiff(ps.direct(a, b), 0), 0, 0.05);
    EXPECT_EQ(ps.direct(a, Point()), MISS);
}

TEST(Projection, MapFactorAndOffsets) {
    Domain ps("ps:90:-105:60,40,-100,25,17,1.2,1.2");
    EXPECT_NEAR(ps.getMapFactor(EarthPoint(60, 0)), 1, 1e-3);
    EXPECT_NEAR(ps.getMapFactor(EarthPoint(90, 0)), 0.933, 1e-3);
    EXPECT_EQ(ps.getMapFactor(EarthPoint(-90, 0)), MISS); // infinite at the far pole
    EXPECT_EQ(ps.getMapFactor(EarthPoint()), MISS);
    Domain south("ps:-90:0:-60,-70,0,25,17,1.2,1.2");
    EXPECT_NEAR(south.getMapFactor(EarthPoint(-60, 0)), 1, 1e-3);
    Domain merc("merc::0,0,0,361,181,1,1");
    EXPECT_NEAR(merc.getMapFactor(EarthPoint(60, 0)), 2, 1e-5);
    Domain ll("ll::0,0,0,361,181,1,1");
    EXPECT_EQ(ll.getMapFactor(EarthPoint(60, 0)), 1);

    EarthPoint from(60, 10, 123), to;
    ASSERT_EQ(Domain::offsetLatLon(from, 0, 111.195f, to), 1);
    EXPECT_NEAR(to.lat, 61, 1e-5);
    EXPECT_NEAR(to.lon, 10, 1e-5);
    EXPECT_EQ(to.elev, MISS); // not touched
    Domain::offsetLatLon(from, 90, 111.195f, to);
    EXPECT_NEAR(to.lat, 60, 1e-5);
    EXPECT_NEAR(to.lon, 12, 1e-4);
    EXPECT_EQ(Domain::offsetLatLon(EarthPoint(), 90, 10, to), 0);
    EXPECT_EQ(to.lat, MISS);

    Point p, q;
    EarthPoint e(40, -100);
    ps.tran(e, p);
    ASSERT_EQ(ps.offset(p, 0, 111.195f, q), 1);
    EarthPoint back;
    ps.tran(q, back);
    EXPECT_NEAR(back.lat, 41, 1e-3);
    EXPECT_NEAR(back.lon, -100, 1e-3);

    EXPECT_NEAR(Domain::calcEarthDist(EarthPoint(0, 0), EarthPoint(0, 1)), 111.2, 0.1);
}

TEST(Projection, Atan2FloatAgreesWithTheLibrary) {
    // The quadrants, the axes and the reduction's edges, and the signed zeros and infinities
    // that must keep the library's exact answers.
    double const t8 = std::tan(Const::PI / 8);
    double const cases[][2] = {
        {1, 2},          {2, 1},
        {-1, 2},         {1, -2},
        {-1, -2},        {-2, -1},
        {1, 1},          {-1, -1},
        {t8, 1},         {1, t8},
        {t8 * 1.001, 1}, {1e-300, 1},
        {1, 1e-300},     {3, 0},
        {-3, 0},         {0, 3},
        {0, -3},         {-0.0, -3},
        {0.0, 0.0},      {-0.0, 0.0},
        {0.0, -0.0},     {-0.0, -0.0},
        {5, INFINITY},   {5, -INFINITY},
        {INFINITY, 5},   {-INFINITY, -INFINITY},
        {NAN, 1},        {1, NAN},
    };
    for (auto const& c : cases) {
        double want = std::atan2(c[0], c[1]), got = projections::atan2Float(c[0], c[1]);
        SCOPED_TRACE(testing::Message() << "atan2(" << c[0] << ", " << c[1] << ")");
        if (std::isnan(want)) {
            EXPECT_TRUE(std::isnan(got));
            continue;
        }
        EXPECT_EQ(std::signbit(got), std::signbit(want));
        EXPECT_NEAR(got, want, 2e-15 * std::fabs(want));
    }
    double worst = 0;
    for (int i = -200000; i <= 200000; i++) {
        double a = i * (Const::PI / 200000) * 0.9999999;
        double y = std::sin(a) * 37.5, x = std::cos(a) * 37.5;
        double want = std::atan2(y, x);
        if (want != 0)
            worst = std::max(worst, std::fabs(projections::atan2Float(y, x) - want) / std::fabs(want));
    }
    EXPECT_LT(worst, 2e-15);
}

TEST(Projection, SinCosAgreesWithTheLibrary) {
    // Signed zeros, the quarter-turn edges where the reduction starts, quadrant edges and
    // their neighbours, the limit of the own reduction, and the values left to the library.
    double const pi = 3.14159265358979323846;
    double const cases[] = {0.0,
                            -0.0,
                            1e-300,
                            pi / 4,
                            std::nextafter(pi / 4, 1.0),
                            -pi / 4,
                            pi / 2,
                            -pi / 2,
                            pi,
                            3 * pi / 2,
                            -3 * pi / 4,
                            90 * Const::DRC,
                            -180 * Const::DRC,
                            360 * Const::DRC,
                            99999.5,
                            -1e5,
                            1e22,
                            INFINITY,
                            -INFINITY,
                            NAN};
    for (double x : cases) {
        SCOPED_TRACE(testing::Message() << "x = " << x);
        double s, c;
        projections::sinCos(x, s, c);
        double ws = std::sin(x), wc = std::cos(x);
        if (std::isnan(ws)) {
            EXPECT_TRUE(std::isnan(s));
            EXPECT_TRUE(std::isnan(c));
            continue;
        }
        EXPECT_EQ(std::signbit(s), std::signbit(ws));
        EXPECT_NEAR(s, ws, 2.3e-16 * std::max(std::fabs(ws), 1e-3));
        EXPECT_NEAR(c, wc, 2.3e-16 * std::max(std::fabs(wc), 1e-3));
    }
    // Within two units in the last place over the angles of a map and many turns beyond.
    std::mt19937 gen(43);
    for (double range : {1.0, 7.0, 1e4}) {
        std::uniform_real_distribution<double> angle(-range, range);
        double worst = 0;
        for (int i = 0; i < 100000; i++) {
            double x = angle(gen), s, c;
            projections::sinCos(x, s, c);
            worst = std::max({worst, std::fabs(s - std::sin(x)), std::fabs(c - std::cos(x))});
        }
        EXPECT_LT(worst, 2.3e-16) << "angles within " << range;
    }
}

namespace {

bool sameBits(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0 || (std::isnan(a) && std::isnan(b));
}
bool sameBits(float a, float b) {
    return std::memcmp(&a, &b, sizeof a) == 0 || (std::isnan(a) && std::isnan(b));
}

#if VYK_PROJ_LANES
[[gnu::target("avx2")]] void lanesOfFour(double const* in1, double const* in2, double* s, double* c,
                                         double* a) {
    __m256d sl, cl;
    projections::sinCosLanes(_mm256_loadu_pd(in1), sl, cl);
    _mm256_storeu_pd(s, sl);
    _mm256_storeu_pd(c, cl);
    _mm256_storeu_pd(a, projections::atan2FloatLanes(_mm256_loadu_pd(in1), _mm256_loadu_pd(in2)));
}
#endif

} // namespace

// The four-lane forms of the series are what the row transforms run on: each lane must be the
// point function's value to the bit, the special values that go to the library mixed in among
// ordinary ones included.
TEST(Projection, LanesGiveThePointFunctionsToTheBit) {
#if VYK_PROJ_LANES
    if (!projections::lanesAvailable())
        GTEST_SKIP() << "the processor has no AVX2";
    double const pi = 3.14159265358979323846;
    std::vector<double> values = {
        0.0,       -0.0,       1e-300,  pi / 4, -pi / 4, std::nextafter(pi / 4, 1.0),
        pi,        3 * pi / 2, 99999.5, -1e5,   1e22,    INFINITY,
        -INFINITY, NAN,        3,       -3,     1e-300,  0.41421356237309503};
    std::mt19937 gen(7);
    std::uniform_real_distribution<double> angle(-12, 12);
    for (int i = 0; i < 20000; i++)
        values.push_back(angle(gen));
    for (size_t i = 0; i + 4 <= values.size(); i++) {
        double y[4], x[4], s[4], c[4], a[4];
        for (int k = 0; k < 4; k++) {
            y[k] = values[i + k];
            x[k] = values[(i * 7 + k * 3) % values.size()];
        }
        lanesOfFour(y, x, s, c, a);
        for (int k = 0; k < 4; k++) {
            double ws, wc;
            projections::sinCos(y[k], ws, wc);
            SCOPED_TRACE(testing::Message() << "lane " << k << " of " << y[k] << ", " << x[k]);
            EXPECT_TRUE(sameBits(s[k], ws) && sameBits(c[k], wc))
                << s[k] << " " << ws << " " << c[k] << " " << wc;
            EXPECT_TRUE(sameBits(a[k], projections::atan2Float(y[k], x[k]))) << a[k];
        }
    }
#else
    GTEST_SKIP() << "the four-lane forms are built for x86-64 alone";
#endif
}

// A remap takes millions of cells through the row transforms; every point of a row must get
// what the point transforms give it to the bit, with the same result: rows of every length
// (the last few points of a row done apart), the apex of a Lambert cone in a row of y = 0,
// missing and out-of-range points among ordinary ones, the far side of a satellite's disc,
// and a projection that has no row of its own.
TEST(Projection, RowsGiveThePointTransformsToTheBit) {
    char const* const domains[] = {
        "lamb::-95:25:45,38,-95,600,400,0.075,0.075",     // north cone, the remap's view
        "lamb:-90:-95,-38,-95,600,400,0.075,0.075",       // southern cone
        "lamb::-100:40,40,-100,300,300,0.2,0.2",          // tangent cone
        "sat:0:-75:421.64:1,30,-75,900,600,0.13,0.13",    // scan angles
        "sat:0:-75:421.64:0,10,-60,400,300,0.3,0.3",      // tangent plane
        "sat:e:0:140.7:421.64:1,0,140.7,700,700,0.2,0.2", // the ellipsoid
        "ps:90:-105:60,40,-100,25,17,1.2,1.2",            // no row of its own
    };
    std::mt19937 gen(11);
    for (char const* text : domains) {
        SCOPED_TRACE(text);
        Domain d(text), points(text);
        ASSERT_NE(d.proj, Const::MISS);
        Rect lim = d.getLimits();
        float w = lim.x2 - lim.x1, h = lim.y2 - lim.y1;
        std::uniform_real_distribution<float> px(lim.x1 - w, lim.x2 + w), py(lim.y1 - h, lim.y2 + h);
        std::vector<float> ys = {0, MISS, lim.y1, lim.y2};
        for (int i = 0; i < 6; i++)
            ys.push_back(py(gen));
        for (float y : ys)
            for (int n : {1, 2, 3, 4, 5, 7, 9, 300}) {
                std::vector<float> x(n);
                for (float& v : x)
                    v = px(gen);
                x[0] = 0;
                if (n > 2)
                    x[2] = MISS;
                std::vector<float> lat(n), lon(n);
                std::vector<unsigned char> ok(n);
                ASSERT_EQ(d.tranRow(n, x.data(), y, lat.data(), lon.data(), ok.data()), 1);
                for (int i = 0; i < n; i++) {
                    EarthPoint e;
                    int want = points.tran(Point(x[i], y), e);
                    EXPECT_TRUE(ok[i] == want && sameBits(lat[i], e.lat) && sameBits(lon[i], e.lon))
                        << "(" << x[i] << ", " << y << ") gave " << lat[i] << " " << lon[i] << " for "
                        << e.lat << " " << e.lon;
                }
            }
        std::uniform_real_distribution<float> rlat(-90, 90), rlon(-180, 180);
        for (int n : {1, 3, 4, 6, 11, 500}) {
            std::vector<float> lat(n), lon(n);
            for (int i = 0; i < n; i++) {
                lat[i] = rlat(gen);
                lon[i] = rlon(gen);
            }
            // Out of range, missing, folded and clamped points, the poles and the equator.
            float const odd[][2] = {{95, 0},     {MISS, 10},     {10, MISS},     {30, 200},
                                    {-30, -190}, {90, 0},        {-90, 40},      {0, 0},
                                    {0, 180},    {89.999f, -75}, {-89.999f, 105}};
            for (int i = 0; i < n && i < 11; i++)
                if (i % 2 == 0 || n > 100) {
                    lat[i] = odd[i][0];
                    lon[i] = odd[i][1];
                }
            std::vector<float> latIn = lat, lonIn = lon, x(n), y(n);
            std::vector<unsigned char> ok(n);
            ASSERT_EQ(d.tranRow(n, lat.data(), lon.data(), x.data(), y.data(), ok.data()), 1);
            EXPECT_EQ(lat, latIn);
            EXPECT_EQ(lon, lonIn);
            for (int i = 0; i < n; i++) {
                EarthPoint e(lat[i], lon[i]);
                Point p;
                int want = points.tran(e, p);
                EXPECT_TRUE(ok[i] == want && sameBits(x[i], p.x) && sameBits(y[i], p.y))
                    << "(" << lat[i] << ", " << lon[i] << ") gave " << x[i] << " " << y[i] << " for " << p.x
                    << " " << p.y;
            }
        }
    }
}
