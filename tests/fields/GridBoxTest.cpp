/*
 * Checks how GridBox takes one cell of a grid and finds where a contour level crosses its sides. A
 * call of set() loads the cell and, when a level is given, returns the number of crossed sides;
 * the sides, cross list, corner points and range read afterwards belong to that call. The nudge
 * outlives the call, so the order of cells and of init() matters to the results. The seam tests
 * give the grid map positions first and check that the corners of a cell spanning the date line
 * stay side by side.
 */
#include "fields/GridBox.h"
#include "../core/TestSupport.h"
#include "core/Const.h"
#include "fields/Grid.h"
#include "geo/Domain.h"
#include "geo/EarthPoint.h"

#include <cmath>
#include <gtest/gtest.h>

using VYK::Const;
using VYK::Domain;
using VYK::DomainVal;
using VYK::EarthPoint;
using VYK::Grid;
using VYK::GridBox;
using VYK::Point;

namespace {

constexpr float FM = static_cast<float>(Const::MISS);

class GridBoxTest : public vyktest::InstalledData {};

// One cell on a plain plane, values given upper left, upper right, lower left, lower right.
Grid cell(float ul, float ur, float ll, float lr) {
    // Index 0 in the second argument is the upper row, so ul and ur go in with j = 0.
    Grid g(2, 2);
    g.setValue(0, 0, ul);
    g.setValue(1, 0, ur);
    g.setValue(0, 1, ll);
    g.setValue(1, 1, lr);
    return g;
}

Domain plot(int proj) {
    DomainVal v;
    v.proj = proj;
    v.clat = 0;
    v.clon = 0;
    v.dx = v.dy = 1;
    v.nx = 101;
    v.ny = 51;
    return Domain(v);
}

} // namespace

TEST_F(GridBoxTest, Crossings) {
    // Sides run top, right, bottom, left. A value from 0 to 1 is the place of the crossing along
    // the side; in "halfway" the level 5 lies midway between 0 and 10, giving 0.5. The negative
    // marks tell why a side has none: -5 for equal ends off the level, -4 for equal ends at it, -3
    // for unequal ends on the same side of it, -2 when the whole cell was passed over.
    struct Case {
        char const* name;
        float ul, ur, ll, lr, level;
        int nside, equal;
        float side[4];
        // The expected value is 2 - side 0 - side 1 + side 2 + side 3, with the negative marks
        // included as numbers.
        float tside;
    } cases[] = {
        {"halfway", 0, 10, 0, 10, 5, 2, 0, {0.5f, -5, 0.5f, -5}, 2 - 0.5f + 5 + 0.5f - 5},
        {"above", 0, 10, 0, 10, 12, 0, 1, {-2, -2, -2, -2}, 0},
        {"below", 0, 10, 0, 10, -1, 0, -1, {-2, -2, -2, -2}, 0},
        {"exact corner", 5, 10, 0, 10, 5, 2, 0, {0.00005f, -5, 0.5f, -3}, 2 - 0.00005f + 5 + 0.5f - 3},
        {"flat at level", 0, 0, 0, 0, 0, 0, 0, {-4, -4, -4, -4}, 2 + 4 + 4 - 4 - 4},
        {"saddle", 10, 0, 0, 10, 5, 4, 0, {0.5f, 0.5f, 0.5f, 0.5f}, 2},
        {"missing corner", 0, 10, FM, 10, 5, 0, 0, {-2, -2, -2, -2}, 0},
    };
    Domain plane;
    plane.set(2, 2);
    for (auto const& c : cases) {
        Grid g = cell(c.ul, c.ur, c.ll, c.lr);
        // A new box for each case keeps the nudge of "exact corner" from reaching the rows after
        // it.
        GridBox box;
        EXPECT_EQ(box.set(g, plane, 0, 0, c.level), c.nside) << c.name;
        EXPECT_EQ(box.equal, c.equal) << c.name;
        for (int s = 0; s < 4; s++)
            EXPECT_NEAR(box.getSide(s), c.side[s], 1e-5) << c.name << " side " << s;
        if (c.nside > 0) {
            EXPECT_NEAR(box.tside, c.tside, 1e-4) << c.name;
        }
    }
}

TEST_F(GridBoxTest, CrossPointsAndTheNudge) {
    Domain plane;
    plane.set(2, 2);
    Grid g = cell(0, 10, 0, 10);
    GridBox box;
    EXPECT_EQ(box.set(g, plane, 0, 0, 5), 2);
    // The crossed sides are listed in rising order and -1 ends the list: top is 0, bottom is 2.
    EXPECT_EQ(box.cross[0], 0);
    EXPECT_EQ(box.cross[1], 2);
    EXPECT_EQ(box.cross[2], -1);
    Point top = box.getCrossPoint(0), bottom = box.getCrossPoint(1);
    Point ul = box.getPoint(0), ur = box.getPoint(1), ll = box.getPoint(2), lr = box.getPoint(3);
    EXPECT_NEAR(top.x, (ul.x + ur.x) / 2, 1e-5);
    EXPECT_NEAR(top.y, ul.y, 1e-5);
    EXPECT_NEAR(bottom.x, (ll.x + lr.x) / 2, 1e-5);
    EXPECT_NEAR(bottom.y, ll.y, 1e-5);
    EXPECT_GT(ul.y, ll.y); // row 0 is the northern row

    // The first exact value fixes the nudge for later cells, until init().
    Grid exact = cell(5, 10, 0, 10);
    // The box has already been used above, so it is reset before the first exact value arrives.
    box.init();
    box.set(exact, plane, 0, 0, 5);
    EXPECT_FLOAT_EQ(box.nudge, 0.00025f);
    EXPECT_FLOAT_EQ(box.getVal(0), 4.99975f);
    Grid other = cell(8, 10, 0, 10);
    box.set(other, plane, 0, 0, 8);
    // The nudge is still the one fixed at level 5, so the corner 8 becomes 7.99975.
    EXPECT_FLOAT_EQ(box.getVal(0), 8 - 0.00025f);
    // Corners and sides are numbered 0 to 3; index 4 is refused by both calls.
    EXPECT_EQ(box.getVal(4), -1.0f);
    EXPECT_EQ(box.setCross(4, 0), 0);
}

TEST_F(GridBoxTest, SeamWrap) {
    // Corners on both sides of the date line at 30 N: after the wrap the western corners lie
    // where longitude 180.5 falls on each map, a step east of 179.5.
    struct Case {
        char const* name;
        int proj;
    } cases[] = {{"latlon", 2}, {"mercator", 3}, {"mollweide", 7}};
    for (auto const& c : cases) {
        Domain map = plot(c.proj);
        Grid g = cell(1, 2, 3, 4);
        g.allocLocate(map);
        float const lon[2] = {179.5f, -179.5f};
        float const lat[2] = {30.5f, 29.5f};
        for (int j = 0; j < 2; j++)
            for (int i = 0; i < 2; i++) {
                EarthPoint e(lat[j], lon[i]);
                Point p;
                map.tran(e, p);
                g.setLocate(i, j, p);
            }
        GridBox box;
        box.set(g, map, 0, 0);
        EXPECT_EQ(box.wrap, 1) << c.name;
        Point east, step;
        EarthPoint e1(30.5f, 179.5f), e2(30.5f, 178.5f);
        map.tran(e1, east);
        map.tran(e2, step);
        // Longitude runs evenly along a parallel on these maps, so one more step east gives the
        // expected place: 2 * 179.5 - 178.5 = 180.5. The tolerance scales with east.x because the
        // map units differ between projections.
        EXPECT_NEAR(box.getPoint(1).x, 2 * east.x - step.x, 1e-3 * std::fabs(east.x)) << c.name;
        EXPECT_GT(box.getPoint(3).x, 0) << c.name; // moved by the upper row's width
        EXPECT_NEAR(box.getPoint(0).x, east.x, 1e-5) << c.name;
    }
    // Latitude/longitude grid points on their own plot: 179.5 and -179.5 become 179.5 and 180.5.
    Domain map = plot(2);
    Grid g = cell(1, 2, 3, 4);
    g.allocLocate(map);
    for (int j = 0; j < 2; j++)
        for (int i = 0; i < 2; i++) {
            // Positions are set directly in degrees here, so the shift can be read off as 360:
            // -179.5 becomes 180.5.
            Point p(i == 0 ? 179.5f : -179.5f, static_cast<float>(j));
            g.setLocate(i, j, p);
        }
    GridBox box;
    box.set(g, map, 0, 0);
    EXPECT_EQ(box.wrap, 1);
    EXPECT_FLOAT_EQ(box.getPoint(1).x, 180.5f);
    EXPECT_FLOAT_EQ(box.getPoint(3).x, 180.5f);

    // A corner that failed to place keeps its mark instead of becoming a position.
    Point lost(FM, FM);
    // Adding the wrap width to the missing mark would turn -9999 into -9639, which no longer
    // compares as missing.
    g.setLocate(1, 1, lost);
    box.set(g, map, 0, 0);
    EXPECT_FALSE(box.isLocateValid());
    EXPECT_EQ(box.getPoint(3).x, FM);
}

TEST_F(GridBoxTest, NoWrapAwayFromTheSeam) {
    Domain map = plot(2);
    Grid g = cell(1, 2, 3, 4);
    g.allocLocate(map);
    for (int j = 0; j < 2; j++)
        for (int i = 0; i < 2; i++) {
            // The columns lie at -10 and -9, so no shift is due and the corners must come back
            // exactly as placed.
            Point p(-10.0f + i, static_cast<float>(j));
            g.setLocate(i, j, p);
        }
    GridBox box;
    box.set(g, map, 0, 0);
    EXPECT_EQ(box.wrap, 0);
    EXPECT_FLOAT_EQ(box.getPoint(1).x, -9.0f);
    EXPECT_EQ(box.min, 1);
    EXPECT_EQ(box.max, 4);
}
