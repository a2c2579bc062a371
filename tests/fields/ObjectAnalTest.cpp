/*
 * Runs ObjectAnal, which spreads station values over a grid in one or more passes, and checks the
 * helpers StatPrior, StationReach and expWeight on their own. The analysis tests choose stations
 * by grid position, turn them into earth positions through the Domain, collect them in a Data and
 * let compute fill grid 0 of a Grids that already has its domain. The results are held against
 * exact values, against properties such as an error that falls with more passes, and against a
 * Python script. Random input comes from fixed seeds, so a failure can be repeated.
 */
#include "fields/ObjectAnal.h"
#include "../core/TestSupport.h"
#include "core/Const.h"
#include "fields/Data.h"
#include "fields/ExpWeight.h"
#include "fields/Grid.h"
#include "fields/Grids.h"
#include "fields/StatPrior.h"
#include "fields/StationReach.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

using VYK::Const;
using VYK::Data;
using VYK::Domain;
using VYK::EarthPoint;
using VYK::GridPoint;
using VYK::Grids;
using VYK::ObjectAnal;

namespace {
constexpr float FMISS = static_cast<float>(Const::MISS);
class ObjectAnalTest : public vyktest::InstalledData {};

// A 21x21 grid; the grid position of the station at grid point (10, 10).
Grids target(Domain& d) {
    // The domain is an output for the caller too: at needs it set, so target runs before a station
    // is placed.
    d.set(EarthPoint(30.0f, -100.0f), EarthPoint(50.0f, -80.0f), 21, 21);
    Grids g;
    g.setDomain(d);
    return g;
}

EarthPoint at(Domain& d, float i, float j) {
    EarthPoint e;
    // The argument types choose the direction of tran: grid to earth here, earth to grid where the
    // tests map stations back.
    d.tran(GridPoint(i, j), e);
    return e;
}
} // namespace

TEST_F(ObjectAnalTest, OneStationAndMissZero) {
    Domain d;
    Grids g = target(d);
    Data data;
    data.add("S", at(d, 10, 10), 10.0f);
    ObjectAnal oa;
    ASSERT_EQ(oa.compute(data, g), 1);
    // With one station the weighted mean is its value whatever the weight, so a point two columns
    // away gets 10 as well. Four columns away is out of reach and stays missing.
    EXPECT_FLOAT_EQ(g.getValue(0, 10, 10), 10.0f);
    EXPECT_FLOAT_EQ(g.getValue(0, 12, 10), 10.0f);
    EXPECT_EQ(g.getValue(0, 14, 10), FMISS);

    Grids g2 = target(d);
    // One station is fewer than the two required, so even the point under it stays missing.
    ObjectAnal two("min_sta=2");
    two.compute(data, g2);
    EXPECT_EQ(g2.getValue(0, 10, 10), FMISS);

    Grids g3 = target(d);
    // With miss=0 the far corner becomes 0 instead of missing, and the value at the station is
    // drawn below the 10 it had without the option.
    ObjectAnal zero("miss=0");
    zero.compute(data, g3);
    EXPECT_FLOAT_EQ(g3.getValue(0, 0, 0), 0.0f);
    float v = g3.getValue(0, 10, 10);
    EXPECT_GT(v, 0.0f);
    EXPECT_LT(v, 10.0f);
}

TEST_F(ObjectAnalTest, ParametersAndRmsFallsWithPasses) {
    ObjectAnal a;
    // setNumPass(5) ends with one pass, while setParam lets five through; the loop below stays
    // within 1 to 3.
    a.setNumPass(5);
    EXPECT_EQ(a.getNumPass(), 1);
    a.setParam("pass=5");
    EXPECT_EQ(a.getNumPass(), 5);
    // The fields are filter, radius, number of passes, convergence and minimum number of stations.
    // In oa=2 those after the filter are left out, and the radius is then 3.
    ObjectAnal b("oa=2:4:2:0.3:2");
    EXPECT_FLOAT_EQ(b.getFilter(), 2.0f);
    EXPECT_FLOAT_EQ(b.getRadInf(), 4.0f);
    EXPECT_EQ(b.getNumPass(), 2);
    EXPECT_FLOAT_EQ(b.getConverg(), 0.3f);
    EXPECT_EQ(b.getMinSta(), 2);
    ObjectAnal c("oa=2");
    EXPECT_FLOAT_EQ(c.getFilter(), 2.0f);
    EXPECT_FLOAT_EQ(c.getRadInf(), 3.0f);

    std::mt19937 rng(7);
    std::uniform_real_distribution<float> u(0.0f, 20.0f);
    Domain dom;
    // Called only to set dom; the returned grids are dropped.
    target(dom);
    Data pts;
    for (int s = 0; s < 150; s++) {
        float x = u(rng), y = u(rng);
        pts.add("S", at(dom, x, y), std::sin(x * 0.3f) * 10.0f + y);
    }
    double last = 1e30;
    for (int n = 1; n <= 3; n++) {
        // Each count of passes starts from a fresh grid, so whole analyses are compared, not one
        // that is continued.
        Grids g = target(dom);
        ObjectAnal oa;
        oa.setNumPass(n);
        oa.setConverg(0.5f);
        oa.setFilter(4.0f);
        oa.compute(pts, g);
        double sum = 0;
        int cnt = 0;
        for (int s = 0; s < pts.getNum(); s++) {
            EarthPoint e = pts.getLoc(s);
            GridPoint p;
            // The analysis is sampled at the station itself, between grid points, so that the
            // difference is the misfit to that station.
            dom.tran(e, p);
            float gv = g.getValue(0, p);
            if (gv == FMISS)
                continue;
            sum += (pts.getValue(s) - gv) * (pts.getValue(s) - gv);
            cnt++;
        }
        double rms = std::sqrt(sum / cnt);
        EXPECT_LT(rms, last) << n;
        last = rms;
    }
}

TEST_F(ObjectAnalTest, StationPriorityTable) {
    // A plain number replaces the level, while a signed one shifts the level that follows from the
    // size: 30 gives 2, so +2 makes 4 and -5 makes -3. A sign without a number changes nothing,
    // and a missing size ranks with the smallest, at 7.
    struct Case {
        float size;
        char const* param;
        int level;
    } cases[] = {{30, "", 2},   {30, "+2", 4}, {30, "-5", -3}, {30, "9", 9}, {100, "", 1},
                 {1.5f, "", 7}, {2, "", 6},    {FMISS, "", 7}, {30, "+x", 2}};
    for (auto const& c : cases)
        EXPECT_EQ(VYK::StatPrior(c.size, c.param).get(), c.level) << c.size << c.param;
    EXPECT_TRUE(VYK::StatPrior(30, "9").isFixed());
    EXPECT_TRUE(VYK::StatPrior(15, "").check(3));
    EXPECT_FALSE(VYK::StatPrior(30, "").check(3));
}

TEST_F(ObjectAnalTest, LaterPassesKeepValuesNoCorrectionReaches) {
    Domain d;
    Grids g = target(d);
    VYK::Grid guess;
    guess.setDomain(d);
    // allocData is given no size, so the domain has to be set before it.
    guess.allocData();
    float* gd = guess.getData();
    for (int p = 0; p < 21 * 21; p++)
        gd[p] = 5.0f;
    // Values already in the grid when compute is called serve as the first guess.
    g.setGrid(0, guess);
    Data data;
    data.add("S", at(d, 3, 3), 10.0f);
    ObjectAnal oa("pass=2");
    ASSERT_EQ(oa.compute(data, g), 1);
    // Far outside the station's radius: the first guess survives both passes.
    EXPECT_FLOAT_EQ(g.getValue(0, 18, 18), 5.0f);
    EXPECT_FLOAT_EQ(g.getValue(0, 0, 20), 5.0f);
    float near = g.getValue(0, 3, 3);
    // The corrections must move the guess of 5 towards the station's 10 without overshooting it.
    EXPECT_GT(near, 5.0f);
    EXPECT_LE(near, 10.0f);
}

namespace {
char const* const PYTHON = "/usr/bin/python3"; // Debian's, where python3-numpy installs
std::string const REFERENCE = VYK_SOURCE_TESTS_DIR "/objectanal_reference.py";

std::string num(double v) {
    char b[40];
    // Nine significant digits are enough to carry a float through text and back unchanged.
    snprintf(b, sizeof b, "%.9g", v);
    return b;
}
} // namespace

TEST_F(ObjectAnalTest, AgreesWithAnIndependentImplementation) {
    if (std::system((std::string(PYTHON) + " -c 'import numpy' 2>/dev/null").c_str()) != 0)
        GTEST_SKIP() << "python3-numpy is not installed for " << PYTHON << " (Debian package python3-numpy)";
    std::mt19937 rng(11);
    // The tall grid's boxes are many rows high and its stations many, so the analysis's ring
    // of factors is reused many times over as the passes go down the grid.
    struct Case {
        char const* param;
        bool withGuess;
        int nx, ny, stations;
    } cases[] = {{"oa=4:3:3:0.5:1", false, 21, 21, 80},
                 {"oa=2:4:4:0.3:2", true, 21, 21, 80},
                 {"oa=1:2.5:2:0.2:1", true, 21, 21, 80},
                 {"oa=0.5:3:3:0.3:1", true, 24, 150, 400}};
    for (Case const& c : cases) {
        Domain dom;
        dom.set(EarthPoint(30.0f, -100.0f), EarthPoint(50.0f, -80.0f), c.nx, c.ny);
        Grids g;
        g.setDomain(dom);
        int nx = dom.nx, ny = dom.ny;
        // The last column is nx - 1, so positions run from one cell before the grid to one cell
        // past it, and some stations lie outside.
        std::uniform_real_distribution<float> ux(-1.0f, nx + 0.0f), uy(-1.0f, ny + 0.0f);
        // This stays missing when the case has no guess, but is sent to the script all the same,
        // so the input has one layout.
        std::vector<float> guess(static_cast<size_t>(nx) * ny, FMISS);
        if (c.withGuess) {
            VYK::Grid fg;
            fg.setDomain(dom);
            fg.allocData();
            // Points where i + j is a multiple of 7 are missing, so the passes meet points with
            // and without a first guess.
            for (int j = 0; j < ny; j++)
                for (int i = 0; i < nx; i++)
                    guess[static_cast<size_t>(j) * nx + i] = (i + j) % 7 == 0 ? FMISS : 0.5f * i - 0.2f * j;
            std::copy(guess.begin(), guess.end(), fg.getData());
            g.setGrid(0, fg);
        }
        Data pts;
        std::string stations;
        int n = 0;
        for (int s = 0; s < c.stations; s++) {
            float x = ux(rng), y = uy(rng);
            // Station 0 and each 13th after it have no value; both sides receive them and have to
            // pass them over.
            float v = s % 13 == 0 ? FMISS : std::cos(x * 0.4f) * 8.0f + 0.5f * y;
            EarthPoint e = at(dom, x, y);
            pts.add("S", e, v);
            GridPoint p;
            // The script gets the position recomputed from the earth point, because compute sees
            // only that and the round trip can shift x and y slightly. A station that cannot be
            // mapped back stays in pts but is not listed, and n counts just the listed ones to
            // match the lines sent.
            if (!dom.tran(e, p))
                continue;
            stations += num(p.x) + " " + num(p.y) + " " + num(v) + "\n";
            n++;
        }
        ObjectAnal oa(c.param);
        ASSERT_EQ(oa.compute(pts, g), 1) << c.param;
        // The settings are read back from oa, so the script works with the values in use and needs
        // no parser for the parameter.
        std::string text = std::to_string(nx) + " " + std::to_string(ny) + " " + num(dom.dx) + " " +
                           num(dom.dy) + " " + num(oa.getFilter()) + " " + num(oa.getRadInf()) + " " +
                           std::to_string(oa.getNumPass()) + " " + num(oa.getConverg()) + " " +
                           std::to_string(oa.getMinSta()) + " " + std::to_string(n) + "\n" + stations;
        for (float v : guess)
            text += num(v) + "\n";
        vyktest::TempDir dir;
        std::string in = dir.write("in.txt", text), out = dir.file("out.txt");
        std::string cmd = std::string(PYTHON) + " '" + REFERENCE + "' < '" + in + "' > '" + out + "'";
        ASSERT_EQ(std::system(cmd.c_str()), 0) << c.param;
        std::istringstream ref(vyktest::readAll(out));
        int compared = 0, present = 0;
        for (int j = 0; j < ny; j++)
            for (int i = 0; i < nx; i++) {
                double r = 0;
                ASSERT_TRUE(static_cast<bool>(ref >> r)) << c.param;
                float v = g.getValue(0, i, j);
                // Where the script finds no value the analysis must have none either; elsewhere
                // the tolerance grows with the value, 2.2e-4 for 10.
                if (r == FMISS) {
                    EXPECT_EQ(v, FMISS) << c.param << " " << i << "," << j;
                } else {
                    EXPECT_NEAR(v, r, 2e-5 * (1 + std::fabs(r))) << c.param << " " << i << "," << j;
                    present++;
                }
                compared++;
            }
        EXPECT_EQ(compared, nx * ny);
        // Otherwise two analyses that left nearly everything missing would count as agreeing.
        EXPECT_GT(present, nx * ny / 2) << c.param;
    }
}

TEST_F(ObjectAnalTest, AbsurdParametersAndPlacesGiveAnAnswer) {
    // Radii from none to wider than the grid (and no number), a vanishing filter, stations far
    // off the grid or at no place, and grids of one row or column: each analysis ends, and what
    // it leaves is a number or missing.
    double const nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        float filter, radius;
        int nx, ny;
    } cases[] = {{1, 3, 21, 21},  {1, 1e30f, 21, 21}, {1, static_cast<float>(nan), 21, 21},
                 {1, -2, 21, 21}, {1, 1e-6f, 21, 21}, {1e-30f, 3, 21, 21},
                 {1, 3, 1, 21},   {1, 3, 21, 1},      {1, 3, 1, 1}};
    for (Case const& c : cases) {
        Domain d;
        d.set(EarthPoint(30.0f, -100.0f), EarthPoint(50.0f, -80.0f), c.nx, c.ny);
        Grids g;
        g.setDomain(d);
        Data data;
        // Both coordinates run from -1 to 21, one cell beyond a 21x21 grid on each side; station 3
        // lies at 20, 14. The values 0 to 39 set the limits checked below.
        for (int s = 0; s < 40; s++)
            data.add("S", at(d, (s * 7 % 23) - 1.0f, (s * 5 % 23) - 1.0f), static_cast<float>(s));
        data.add("S", at(d, 1e7f, -1e7f), 1.0f);
        data.add("S", EarthPoint(static_cast<float>(nan), static_cast<float>(nan)), 2.0f);
        data.add("S", EarthPoint(FMISS, FMISS), 3.0f);
        ObjectAnal oa;
        oa.set(c.filter, c.radius, 3, 0.3f);
        ASSERT_EQ(oa.compute(data, g), 1) << c.radius << " " << c.nx << "x" << c.ny;
        for (int j = 0; j < c.ny; j++)
            for (int i = 0; i < c.nx; i++) {
                float v = g.getValue(0, i, j);
                // NaN equals nothing and fails v >= 0, so this refuses it as well as values
                // outside those of the stations.
                EXPECT_TRUE(v == FMISS || (v >= 0 && v <= 39))
                    << c.radius << " " << i << "," << j << " " << v;
            }
    }
}

TEST(StationReach, InterpolatesAsTheGridDoes) {
    // Inside, on the last row and column and at the far corner, beside a missing point, and off
    // the grid: the stations take what Grid::getValue gives at their places.
    Domain d;
    d.set(EarthPoint(30.0f, -100.0f), EarthPoint(50.0f, -80.0f), 6, 5);
    VYK::Grid grid;
    grid.setDomain(d);
    grid.allocData();
    // Point 8 of a grid six wide is column 2, row 1. The stations at 1.5, 1.5 and 2.9, 0.5 have it
    // as a corner of their cell.
    for (int p = 0; p < 30; p++)
        grid.getData()[p] = p == 8 ? FMISS : 0.37f * p - 0.011f * p * p;
    std::vector<float> x = {0, 2.25f, 5, 4.5f, 5, 0.3f, 1.5f, 2.9f, -0.01f, 5.01f, 3, FMISS};
    std::vector<float> y = {0, 3.75f, 2.5f, 4, 4, 4, 1.5f, 0.5f, 2, 2, -1, FMISS};
    VYK::StationReach reach;
    ASSERT_TRUE(reach.build(x, y, 6, 5, d.dx, d.dy, 2.0f));
    // A station that interpolate passes over keeps the missing value.
    std::vector<float> out(x.size(), FMISS);
    // The rows 0 to 4 are the whole grid.
    reach.interpolate(grid.getData(), 0, 4, out.data());
    for (size_t s = 0; s < x.size(); s++)
        EXPECT_EQ(out[s], grid.getValue(GridPoint(x[s], y[s]))) << x[s] << "," << y[s];
}

TEST(ExpWeight, WithinTwoUnitsOfTheLibrary) {
    // Across the whole normal range, and densely where the analysis's weights lie.
    std::mt19937_64 rng(3);
    // exp(-708) is still a normal double and exp(709) does not overflow, so the relative error has
    // full precision to measure against.
    std::uniform_real_distribution<double> wide(-708, 709), weights(-40, 0), small(-1e-3, 1e-3);
    double worst = 0;
    for (int n = 0; n < 300000; n++) {
        double x = n % 3 == 0 ? wide(rng) : n % 3 == 1 ? weights(rng) : small(rng);
        worst = std::max(worst, std::fabs(VYK::expWeight(x) - std::exp(x)) / std::exp(x));
    }
    // The constant is the spacing of doubles just above 1, 2 to the power -52.
    EXPECT_LE(worst, 2 * 2.220446049250313e-16);
    // Beyond the normal range, infinities and NaN are the library's.
    double const inf = std::numeric_limits<double>::infinity();
    // exp(-745) is subnormal, exp(-746) is 0 and exp(709.5) is still finite, so both edges are met
    // from either side. Equality is exact here.
    for (double x : {-708.5, -745.0, -746.0, -1e300, -inf, 709.5, 1e300, inf, 0.0, -0.0, 5e-324})
        EXPECT_EQ(VYK::expWeight(x), std::exp(x)) << x;
    // NaN is unequal even to itself, so it cannot join the loop above.
    EXPECT_TRUE(std::isnan(VYK::expWeight(std::numeric_limits<double>::quiet_NaN())));
}
