// The calculator's operation families against exact values: arithmetic and statistics,
// finite differences on a plane and on a latitude/longitude grid, winds and remapping.
#include "../core/TestSupport.h"
#include "core/Calc.h"
#include "core/Const.h"
#include "fields/FieldCalc.h"
#include "fields/Grid.h"
#include "fields/Grids.h"
#include "geo/Domain.h"
#include "geo/EarthPoint.h"
#include "geo/GridPoint.h"
#include "geo/Point.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using VYK::Calc;
using VYK::Const;
using VYK::Domain;
using VYK::DomainVal;
using VYK::EarthPoint;
using VYK::FieldCalc;
using VYK::Grid;
using VYK::GridPoint;
using VYK::Grids;
using VYK::Point;

namespace {

constexpr float FM = static_cast<float>(Const::MISS);
constexpr double PI = 3.14159265358979323846;

class FieldCalcOpsTest : public vyktest::InstalledData {};

// A plane grid with the given spacing, values from the plane coordinates of each point.
Grid plane(int nx, int ny, float h, std::function<double(double x, double y)> f) {
    Grid g(nx, ny);
    // Starts from the domain the new grid already has and changes just the spacing. The domain is
    // set before the data is allocated and before tran() is asked for coordinates, since both
    // belong to the finished domain.
    DomainVal d = g.getDomainVal();
    d.dx = d.dy = h;
    g.setDomain(d);
    g.allocData();
    for (int j = 0; j < ny; j++)
        for (int i = 0; i < nx; i++) {
            Point p;
            // f gets the coordinates the grid itself computes, so a test need not know where the
            // origin lies or which way rows run.
            g.tran(GridPoint(static_cast<float>(i), static_cast<float>(j)), p);
            g.setValue(i, j, static_cast<float>(f(p.x, p.y)));
        }
    return g;
}

// A latitude/longitude grid of the given spacing whose north row is at north, west column at west.
Grid latLon(int nx, int ny, float step, float north, float west,
            std::function<double(double lat, double lon)> f) {
    DomainVal d;
    d.proj = 2;
    d.dx = d.dy = step;
    d.nx = nx;
    d.ny = ny;
    // The domain is placed by its centre, so the corner is moved by half the extent: 46 rows of 2
    // degrees from 90N give 90 - 45 = 45, and 11 columns from 10W give -10 + 10 = 0.
    d.clat = north - (ny - 1) * step / 2;
    d.clon = west + (nx - 1) * step / 2;
    d.p2 = d.clon;
    Grid g;
    g.setDomain(d);
    g.allocData();
    for (int j = 0; j < ny; j++)
        for (int i = 0; i < nx; i++) {
            // An EarthPoint as second argument makes tran() return latitude and longitude, where
            // plane() passes a Point and gets plane coordinates.
            EarthPoint e;
            g.tran(GridPoint(static_cast<float>(i), static_cast<float>(j)), e);
            g.setValue(i, j, static_cast<float>(f(e.lat, e.lon)));
        }
    return g;
}

// A Lambert grid centred on its own central meridian, 95W. With 20 columns the meridian falls
// between columns 9 and 10, so the outer columns are where grid north and true north differ most.
// The data is allocated but no values are set: callers fill it or take just the domain.
Grid lambert(int nx, int ny) {
    DomainVal d;
    d.proj = 4;
    d.p1 = 90;
    d.p2 = -95;
    d.p3 = 25;
    d.p4 = 25;
    d.p5 = 63.71229f;
    d.clat = 40;
    d.clon = -95;
    d.nx = nx;
    d.ny = ny;
    d.dx = d.dy = 0.4f;
    Grid g;
    g.setDomain(d);
    g.allocData();
    return g;
}

// A grid of one point, which the two-grid operations take as a constant for the whole of the other
// grid.
Grid value(float v) {
    Grid g(1, 1);
    g.setValue(0, 0, v);
    return g;
}

// A fatal assertion here leaves this helper but not the calling test, which goes on with its next
// check. A tolerance of 0 asks for the exact value, as when the missing mark is expected at every
// point.
void expectEverywhere(Grid& g, double want, double tol, char const* what) {
    ASSERT_TRUE(g.isData()) << what;
    for (int j = 0; j < g.getNy(); j++)
        for (int i = 0; i < g.getNx(); i++)
            ASSERT_NEAR(g.getValue(i, j), want, tol) << what << " at " << i << "," << j;
}

} // namespace

TEST_F(FieldCalcOpsTest, TwoGridArithmetic) {
    Grid a = plane(4, 3, 1, [](double x, double) { return 7 + x; });
    // One hole in the input shows that a missing operand gives a missing result in all six
    // operations.
    a.setValue(1, 1, FM);
    Grid b = value(3), out;
    struct Case {
        char const* name;
        int (*op)(Grid&, Grid&, Grid&);
    } cases[] = {{"add", FieldCalc::add}, {"diff", FieldCalc::diff}, {"mult", FieldCalc::mult},
                 {"div", FieldCalc::div}, {"mod", FieldCalc::mod},   {"pow", FieldCalc::pow}};
    // Read back instead of assumed to be 7, because x at the first point depends on where the
    // plane has its origin.
    float a00 = a.getValue(0, 0);
    float want[] = {a00 + 3, a00 - 3, a00 * 3, a00 / 3, std::fmod(a00, 3.0f), std::pow(a00, 3.0f)};
    for (int c = 0; c < 6; c++) {
        ASSERT_EQ(cases[c].op(out, a, b), 1) << cases[c].name;
        EXPECT_NEAR(out.getValue(0, 0), want[c], 1e-3 * std::fabs(want[c])) << cases[c].name;
        EXPECT_EQ(out.getValue(1, 1), FM) << cases[c].name;
        EXPECT_EQ(out.getNx(), 4) << cases[c].name;
    }
    // The value grid may come first; the header then comes from the other.
    ASSERT_EQ(FieldCalc::add(out, b, a), 1);
    EXPECT_EQ(out.getNx(), 4);
    EXPECT_FLOAT_EQ(out.getValue(0, 0), a00 + 3);

    // The remainder takes the sign of the dividend, as std::fmod does: 7 mod 3 is 1 and -7 mod 3
    // is -1. A zero divisor gives a missing value, not an infinity.
    Grid zero = value(0), seven = value(7), three = value(3), minus = value(-7);
    FieldCalc::div(out, a, zero);
    EXPECT_EQ(out.getValue(0, 0), FM);
    FieldCalc::mod(out, seven, three);
    EXPECT_FLOAT_EQ(out.getValue(0, 0), 1);
    FieldCalc::mod(out, minus, three);
    EXPECT_FLOAT_EQ(out.getValue(0, 0), -1);

    // diff resets its output before failing; add leaves it as it was.
    Grid none;
    out = a;
    EXPECT_EQ(FieldCalc::diff(out, a, none), 0);
    EXPECT_FALSE(out.isData());
    out = a;
    EXPECT_EQ(FieldCalc::add(out, a, none), 0);
    EXPECT_TRUE(out.isData());
    // Five columns against four: neither grid is a single value, so the sizes must agree and the
    // call fails.
    Grid other = plane(5, 3, 1, [](double, double) { return 1; });
    EXPECT_EQ(FieldCalc::diff(out, a, other), 0);

    // A difference keeps the units of its first input, while a product is left without units.
    a.setUnits("m");
    FieldCalc::diff(out, a, b);
    EXPECT_STREQ(out.getVar().abbr, "diff");
    EXPECT_STREQ(out.getUnits(), "m");
    FieldCalc::mult(out, a, b);
    EXPECT_STREQ(out.getUnits(), "");
}

// A result written over its first input with a constant (a = a - c) is the difference, as
// it is the sum for add, for every operation; the in-place forms take a constant too.
TEST_F(FieldCalcOpsTest, ResultOverItsInputWithAConstant) {
    Grid a = plane(4, 3, 1, [](double x, double y) { return 7 + x + 10 * y; });
    Grid c = value(2);
    struct Case {
        char const* name;
        int (*op)(Grid&, Grid&, Grid&);
        float (*want)(float v);
    } const cases[] = {{"add", FieldCalc::add, [](float v) { return v + 2; }},
                       {"diff", FieldCalc::diff, [](float v) { return v - 2; }},
                       {"mult", FieldCalc::mult, [](float v) { return v * 2; }},
                       {"div", FieldCalc::div, [](float v) { return v / 2; }}};
    for (auto const& k : cases) {
        // A fresh copy for each operation, since the result overwrites it while a stays as the
        // reference. Output and first input are the same object, so an operation that cleared its
        // output too early would lose its own input.
        Grid g = a;
        ASSERT_EQ(k.op(g, g, c), 1) << k.name;
        ASSERT_EQ(g.getNx(), 4) << k.name;
        EXPECT_FLOAT_EQ(g.getValue(3, 2), k.want(a.getValue(3, 2))) << k.name;
        Grid h = a;
        // With the constant first, diff gives 2 - v and div 2 / v, not what want computes, so just
        // the size is compared.
        ASSERT_EQ(k.op(h, c, h), 1) << k.name;
        EXPECT_EQ(h.getNx(), 4) << k.name;
    }
    Grid g = a;
    // The two-argument forms change their first grid in place: taking away 2 and adding it again
    // must restore the start.
    ASSERT_EQ(FieldCalc::diff(g, c), 1);
    EXPECT_FLOAT_EQ(g.getValue(3, 2), a.getValue(3, 2) - 2);
    ASSERT_EQ(FieldCalc::add(g, c), 1);
    EXPECT_FLOAT_EQ(g.getValue(3, 2), a.getValue(3, 2));
}

TEST_F(FieldCalcOpsTest, OneGridFunctionsNeverWriteNonFiniteValues) {
    Grid g(5, 1);
    // One input for each edge: a plain value, a negative one, zero, a hole, and a value large
    // enough to overflow exp.
    float in[] = {4, -4, 0, FM, 100};
    for (int i = 0; i < 5; i++)
        g.setValue(i, 0, in[i]);
    Grid out;
    struct Case {
        char const* name;
        int (*op)(Grid&, Grid&);
        // Expected results in the order of the inputs 4, -4, 0, missing and 100. inv changes the
        // sign and is not a reciprocal, so zero stays zero; roots of negatives and logarithms of
        // zero or less become missing.
        float want[5];
    } cases[] = {
        {"sqrt", FieldCalc::sqrt, {2, FM, 0, FM, 10}},
        {"abs", FieldCalc::abs, {4, 4, 0, FM, 100}},
        {"inv", FieldCalc::inv, {-4, 4, 0, FM, -100}},
        {"log", FieldCalc::log, {std::log(4.0f), FM, FM, FM, std::log(100.0f)}},
        {"log10", FieldCalc::log10, {std::log10(4.0f), FM, FM, FM, 2}},
        {"exp", FieldCalc::exp, {std::exp(4.0f), std::exp(-4.0f), 1, FM, FM}}, // e^100 overflows
    };
    for (auto const& c : cases) {
        ASSERT_EQ(c.op(out, g), 1) << c.name;
        EXPECT_STREQ(out.getVar().abbr, c.name);
        // The tolerance scales with the expected value and is zero where that is zero. A NaN or an
        // infinity fails the comparison whatever the tolerance is.
        for (int i = 0; i < 5; i++)
            EXPECT_NEAR(out.getValue(i, 0), c.want[i], 1e-4 * std::fabs(c.want[i])) << c.name << " " << i;
    }
    // A single-value grid is refused here, although the two-grid operations accept one as a
    // constant.
    Grid one = value(4);
    EXPECT_EQ(FieldCalc::sqrt(out, one), 0);
}

TEST_F(FieldCalcOpsTest, Statistics) {
    Grids set;
    // Each row becomes one grid and each column is one point: the first point holds 1, a hole and
    // 5, the second just a 3 from the last grid.
    float values[3][2] = {{1, FM}, {FM, FM}, {5, 3}};
    for (auto const& v : values) {
        Grid g(2, 1);
        g.setValue(0, 0, v[0]);
        g.setValue(1, 0, v[1]);
        set.add(g);
    }
    // The output is sized beforehand because add() over a set does not size it: the call with an
    // empty output further down returns 0.
    Grid out(2, 1);
    ASSERT_EQ(FieldCalc::add(out, set), 1);
    EXPECT_FLOAT_EQ(out.getValue(0, 0), 6);
    // The average counts the values present at the point, not the grids.
    ASSERT_EQ(FieldCalc::avg(out, set), 1);
    // (1 + 5) / 2 is 3; dividing by the three grids would give 2.
    EXPECT_FLOAT_EQ(out.getValue(0, 0), 3);
    EXPECT_FLOAT_EQ(out.getValue(1, 0), 3);
    EXPECT_STREQ(out.getVar().abbr, "avg");
    Grid empty;
    EXPECT_EQ(FieldCalc::add(empty, set), 0);

    ASSERT_EQ(FieldCalc::max(out, set), 1);
    EXPECT_FLOAT_EQ(out.getValue(0, 0), 5);
    ASSERT_EQ(FieldCalc::min(out, set), 1);
    EXPECT_FLOAT_EQ(out.getValue(0, 0), 1);
    EXPECT_FLOAT_EQ(out.getValue(1, 0), 3);

    Grid g(3, 1);
    float in[] = {-1, 0, FM};
    for (int i = 0; i < 3; i++)
        g.setValue(i, 0, in[i]);
    // An unrecognised comparison name is refused. "lower" then turns values below the limit into
    // missing ones, and the comparison is strict: -1 goes, 0 stays.
    EXPECT_EQ(FieldCalc::mask(g, "lowest", 0), 0);
    EXPECT_EQ(FieldCalc::mask(g, "lower", 0), 1);
    EXPECT_EQ(g.getValue(0, 0), FM);
    EXPECT_EQ(g.getValue(1, 0), 0);
    // Replaces missing values by 9; the point read here was a hole from the start.
    FieldCalc::resetMiss(g, 9);
    EXPECT_EQ(g.getValue(2, 0), 9);

    Grid u(2, 2), v(2, 2);
    // sqrt(3 * 3 + 4 * 4) is 5; the points not yet set are missing and do not count.
    u.setValue(0, 0, 3);
    v.setValue(0, 0, 4);
    EXPECT_FLOAT_EQ(FieldCalc::maxSpd(u, v), 5);
    u.setValue(1, 1, 50);
    v.setValue(1, 1, 0);
    EXPECT_FLOAT_EQ(FieldCalc::maxSpd(u, v), 5);

    Grid a = plane(3, 1, 1, [](double, double) { return 10; }),
         b = plane(3, 1, 1, [](double, double) { return 20; });
    ASSERT_EQ(FieldCalc::interp(out, a, 0.25f, b), 1);
    // The weight belongs to the second grid: 10 + 0.25 * (20 - 10) is 12.5.
    EXPECT_FLOAT_EQ(out.getValue(2, 0), 12.5f);
}

TEST_F(FieldCalcOpsTest, DerivativesOnAPlaneAreExactForPolynomials) {
    // Linear fields difference exactly, centred inside and one-sided at the edges; quadratics
    // give an exact Laplacian with the forward and backward forms at the edges.
    Grid f = plane(9, 7, 0.5f, [](double x, double y) { return 3 * x - 2 * y; });
    f.setUnits("m");
    Grid out;
    ASSERT_EQ(FieldCalc::dx(out, f), 1);
    expectEverywhere(out, 3, 1e-4, "dx");
    // One plane unit stands for 100 km, so a change of 3 m per unit is 3 * 10^-5 m/m; the power of
    // ten sits in the label and the numbers stay near one.
    EXPECT_STREQ(out.getUnits(), "10^-5 m/m");
    ASSERT_EQ(FieldCalc::dy(out, f), 1);
    expectEverywhere(out, -2, 1e-4, "dy");

    Grid q = plane(9, 7, 0.5f, [](double x, double y) { return x * x + 3 * y * y; });
    ASSERT_EQ(FieldCalc::laplacian(out, q), 1);
    // The second derivatives are 2 for x * x and 6 for 3 * y * y, together 8.
    expectEverywhere(out, 8, 1e-3, "lapl");
    // A single column leaves no neighbour in x for a second difference, so no point gets a value.
    Grid column = plane(1, 5, 1, [](double, double y) { return y; });
    FieldCalc::laplacian(out, column);
    expectEverywhere(out, FM, 0, "lapl of one column");

    // A missing neighbour makes the difference one-sided; with none left it is 0.
    Grid row(3, 1);
    // The row reads missing, 5, 7 at spacing 1, so the middle point has just its right neighbour:
    // (7 - 5) / 1 is 2. A point that is itself missing stays missing, unlike one that merely lacks
    // neighbours.
    row.setValue(1, 0, 5);
    row.setValue(2, 0, 7);
    FieldCalc::dx(out, row);
    EXPECT_EQ(out.getValue(0, 0), FM);
    EXPECT_FLOAT_EQ(out.getValue(1, 0), 2);
    row.setValue(2, 0, FM);
    FieldCalc::dx(out, row);
    EXPECT_FLOAT_EQ(out.getValue(1, 0), 0);

    struct Case {
        char const* name;
        int (*op)(Grid&, Grid&, Grid&);
        double (*u)(double x, double y);
        double (*v)(double x, double y);
        // Worked from the slopes: rvort is dv/dx - du/dy = 1 + 1, def1 is du/dx - dv/dy = 1 + 1,
        // and conv is the negative of du/dx + dv/dy, so -2.
        double want;
    } cases[] = {
        {"rvort", FieldCalc::vorticity, [](double, double y) { return -y; },
         [](double x, double) { return x; }, 2},
        {"def1", FieldCalc::deformation1, [](double x, double) { return x; },
         [](double, double y) { return -y; }, 2},
        {"def2", FieldCalc::deformation2, [](double, double y) { return y; },
         [](double x, double) { return x; }, -2},
        {"conv", FieldCalc::converge, [](double x, double) { return x; }, [](double, double y) { return y; },
         -2},
    };
    for (auto const& c : cases) {
        Grid u = plane(8, 6, 0.25f, c.u), v = plane(8, 6, 0.25f, c.v);
        u.setUnits("m/s");
        v.setUnits("m/s");
        ASSERT_EQ(c.op(out, u, v), 1) << c.name;
        expectEverywhere(out, c.want, 1e-3, c.name);
        EXPECT_STREQ(out.getVar().abbr, c.name);
        EXPECT_STREQ(out.getUnits(), "10^-5 /s");
    }

    Grid u = plane(6, 5, 1, [](double, double) { return 1; });
    Grid v = plane(6, 5, 1, [](double, double) { return 2; });
    Grid s = plane(6, 5, 1, [](double x, double y) { return 3 * x + 5 * y; });
    s.setUnits("K");
    ASSERT_EQ(FieldCalc::advection(out, u, v, s), 1);
    // Advection is the negative of u * ds/dx + v * ds/dy: -(1 * 3 + 2 * 5) is -13.
    expectEverywhere(out, -13, 1e-3, "adv");
    EXPECT_STREQ(out.getUnits(), "10^-5 K/s");
    Grid c;
    ASSERT_EQ(FieldCalc::converge(c, u, s, v), 1); // -v * (du/dx + ds/dy) = -2 * 5
    expectEverywhere(c, -10, 1e-3, "conv with a scalar");
}

TEST_F(FieldCalcOpsTest, VorticityOfKnotsIsTakenInMetresPerSecond) {
    Grid u = plane(5, 5, 1, [](double, double y) { return -y; });
    Grid v = plane(5, 5, 1, [](double x, double) { return x; });
    u.setUnits("kt");
    v.setUnits("kt");
    Grid out;
    ASSERT_EQ(FieldCalc::vorticity(out, u, v), 1);
    // This rotation has a vorticity of 2 in the units given; a knot is 1852 m in 3600 s, or 0.514
    // m/s, so about 1.029 is expected.
    expectEverywhere(out, 2 * 1852.0 / 3600, 1e-3, "rvort of knots");
}

TEST_F(FieldCalcOpsTest, DerivativesOnALatitudeLongitudeGrid) {
    // Rows from 90N to 0 every 2 degrees; f = longitude, g = sine of latitude.
    Grid f = latLon(11, 46, 2, 90, -10, [](double, double lon) { return lon; });
    Grid g = latLon(11, 46, 2, 90, -10, [](double lat, double) { return std::sin(lat * PI / 180); });
    Grid out;
    ASSERT_EQ(FieldCalc::dx(out, f), 1);
    // On the pole row the cosine of the latitude is zero, so neighbouring columns have no distance
    // between them to divide by.
    for (int i = 0; i < 11; i++)
        EXPECT_EQ(out.getValue(i, 0), FM) << "pole row";
    // Row j lies at 90 - 2 * j degrees, so row 15 is 60N and row 45 the equator. 1.11195 is the
    // length of a degree in units of 100 km, and it shrinks with the cosine of the latitude in the
    // x direction.
    EXPECT_NEAR(out.getValue(5, 15), 1 / (1.11195 * std::cos(60 * PI / 180)), 1e-4); // 60N
    EXPECT_NEAR(out.getValue(0, 45), 1 / 1.11195, 1e-4);                             // equator, edge
    ASSERT_EQ(FieldCalc::dy(out, g), 1);
    EXPECT_NE(out.getValue(5, 0), FM); // dy needs no latitude
    // The first and last rows are left out because their differences are one-sided and do not
    // follow the centred formula.
    for (int j = 1; j < 45; j++) {
        double lat = 90 - 2 * j;
        // The centred difference of a sine: cos(lat) * sin(h)/h per degree.
        double want = std::cos(lat * PI / 180) * std::sin(2 * PI / 180) / (2 * 1.11195);
        ASSERT_NEAR(out.getValue(5, j), want, 1e-6) << lat;
    }

    // f on the 30th parallel; the division forms give no value on the equator.
    Grid one = latLon(3, 46, 2, 90, -10, [](double, double) { return 1; });
    ASSERT_EQ(FieldCalc::coriolis(out, one, "add"), 1);
    // The Coriolis parameter is 14.584 * sin(latitude) in units of 10^-5 per second. At 30N the
    // sine is one half, so the sum is 1 + 7.292.
    EXPECT_NEAR(out.getValue(1, 30), 1 + 14.584 / 2, 1e-3);
    // A name that is not recognised falls through to division by the parameter: 1 / 7.292 at 30N,
    // and a missing value on the equator where the parameter is zero.
    FieldCalc::coriolis(out, one, "none of them");
    EXPECT_EQ(out.getValue(1, 45), FM);
    EXPECT_NEAR(out.getValue(1, 30), 2 / 14.584, 1e-4);

    Grid z = latLon(11, 46, 2, 90, -10, [](double lat, double) { return 5500 + 10 * lat; });
    z.setUnits("m");
    for (auto op : {FieldCalc::geosU, FieldCalc::geosV}) {
        Grid w;
        ASSERT_EQ(op(w, z), 1);
        EXPECT_STREQ(w.getUnits(), "m/s");
        // The geostrophic wind divides by the Coriolis parameter, so the equator row has to be
        // missing for both components.
        for (int i = 0; i < 11; i++)
            EXPECT_EQ(w.getValue(i, 45), FM);
    }
    Grid ug;
    FieldCalc::geosU(ug, z);
    // u = -(g/f) dz/dy: height rising northward gives an easterly (negative) wind.
    double f45 = 14.584 * std::sin(44 * PI / 180);
    // Row 23 is at 44N, where the parameter is about 10.13. Height rises 10 m per degree, or 8.99
    // m per 100 km, so u is about -8.7 m/s; the powers of ten in slope and parameter cancel.
    EXPECT_NEAR(ug.getValue(5, 23), -9.8 / f45 * 10 / 1.11195, 0.05);
}

TEST_F(FieldCalcOpsTest, WindDirectionsAndComponents) {
    Grid u(4, 1), v(4, 1), out;
    // Four winds: from the north, from the east, calm, and one with a missing u. Direction is
    // where the wind comes from, so they give 0, 90, 0 and missing.
    float us[] = {0, -10, 0, FM}, vs[] = {-10, 0, 0, 3};
    for (int i = 0; i < 4; i++) {
        u.setValue(i, 0, us[i]);
        v.setValue(i, 0, vs[i]);
    }
    ASSERT_EQ(FieldCalc::windDir(out, u, v, 0), 1);
    float want[] = {0, 90, 0, FM};
    for (int i = 0; i < 4; i++)
        EXPECT_FLOAT_EQ(out.getValue(i, 0), want[i]) << i;
    Grid dir1(1, 1), spd1(1, 1);
    dir1.setValue(0, 0, 90);
    spd1.setValue(0, 0, 10);
    ASSERT_EQ(FieldCalc::windU(out, dir1, spd1, 0), 1);
    // A wind from 90 degrees blows towards the west, hence the negative u.
    EXPECT_FLOAT_EQ(out.getValue(0, 0), -10);

    // On a Lambert grid, a grid-north wind away from the central meridian is not from true
    // north; the earth direction and back to grid components is the identity.
    Grid gu = lambert(20, 15), gv = lambert(20, 15);
    for (int j = 0; j < 15; j++)
        for (int i = 0; i < 20; i++) {
            gu.setValue(i, j, 0);
            gv.setValue(i, j, -10);
        }
    gu.setUnits("m/s");
    ASSERT_EQ(FieldCalc::windDir(out, gu, gv, 1), 1);
    Domain d = gu.getDomain();
    Point east;
    d.tran(GridPoint(19, 7), east);
    // The grid direction 0 is turned to an earth direction at the same point, by the domain's own
    // function, as an independent reference.
    EXPECT_NEAR(out.getValue(19, 7), d.unadjustDir(0, east), 1e-3);
    // remainder() brings the angle into -180 to 180, so 359 counts as 1 degree from north; more
    // than that proves the turning took place.
    EXPECT_GT(std::fabs(std::remainder(out.getValue(19, 7), 360.0f)), 1);
    Grid s, u2, v2;
    FieldCalc::windSpd(s, gu, gv);
    ASSERT_EQ(FieldCalc::windU(u2, out, s, 1), 1);
    ASSERT_EQ(FieldCalc::windV(v2, out, s, 1), 1);
    // Both edges and a column beside the central meridian, so the turning is undone for either
    // sign of the angle and where it is small.
    for (int i : {0, 10, 19}) {
        EXPECT_NEAR(u2.getValue(i, 7), 0, 1e-3);
        EXPECT_NEAR(v2.getValue(i, 7), -10, 1e-3);
    }
    // Components on the target's own grid need no turning; earth=1 still turns them.
    Grid cu = gu, cv = gv;
    // Works on the copies, as adjustDir changes its grids in place; the return value tells whether
    // it did.
    EXPECT_EQ(FieldCalc::adjustDir(cu, cv, d, 0), 0);
    EXPECT_EQ(cu.getValue(19, 7), 0);
    EXPECT_EQ(FieldCalc::adjustDir(cu, cv, d, 1), 1);
    EXPECT_GT(std::fabs(cu.getValue(19, 7)), 0.1);

    // Columns of a latitude/longitude grid run along meridians, so grid north is true north and
    // the earth flag must make no difference.
    Grid ll = latLon(3, 3, 1, 40, -100, [](double, double) { return 1; });
    Grid lu = ll, lv = ll;
    Grid d0, d1;
    FieldCalc::windDir(d0, lu, lv, 0);
    FieldCalc::windDir(d1, lu, lv, 1);
    EXPECT_NEAR(d0.getValue(2, 2), d1.getValue(2, 2), 1e-4);
}

TEST_F(FieldCalcOpsTest, LocationsAndRemap) {
    Grid g = latLon(21, 3, 1, 10, 170, [](double, double) { return 0; });
    Grid out;
    ASSERT_EQ(FieldCalc::locatePoint(out, g, "lon"), 1);
    // Column 10 is at 170 + 10 = 180 and keeps its sign, while column 11 at 181 wraps to -179.
    EXPECT_FLOAT_EQ(out.getValue(10, 0), 180);
    EXPECT_FLOAT_EQ(out.getValue(11, 0), -179);
    ASSERT_EQ(FieldCalc::locatePoint(out, g, "lat"), 1);
    EXPECT_FLOAT_EQ(out.getValue(0, 0), 10);
    EXPECT_STREQ(out.getUnits(), "deg");
    EXPECT_EQ(FieldCalc::locatePoint(out, g, "elev"), 0);

    // A linear field interpolates exactly, so every Lambert point must carry its own value.
    Grid in = latLon(81, 41, 0.5f, 55, -125, [](double lat, double lon) { return lat + 2 * lon; });
    Domain target = lambert(30, 20).getDomain();
    ASSERT_EQ(FieldCalc::remap(out, target, in), 1);
    ASSERT_EQ(out.getNx(), 30);
    int checked = 0;
    for (int j = 0; j < 20; j++)
        for (int i = 0; i < 30; i++) {
            EarthPoint e;
            target.tran(GridPoint(static_cast<float>(i), static_cast<float>(j)), e);
            // Target points beyond the source have no exact value to compare with and are skipped.
            bool inside = e.lat <= 55 && e.lat >= 35 && e.lon >= -125 && e.lon <= -85;
            if (!inside)
                continue;
            ASSERT_NEAR(out.getValue(i, j), e.lat + 2 * e.lon, 2e-3) << i << "," << j;
            checked++;
        }
    // Without this floor the loop could skip nearly everything and still pass; the target has 600
    // points.
    EXPECT_GT(checked, 400);

    // A default domain names no target, so the input comes back on its own grid.
    Domain none;
    ASSERT_EQ(FieldCalc::remap(out, none, in), 1);
    EXPECT_EQ(out.getValue(3, 4), in.getValue(3, 4));
}
