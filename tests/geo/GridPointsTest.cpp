/*
 * Checks the list of grid points both as a polygon and as an indexed list. The polygon tests use a
 * closed square whose first point is repeated at the end. The last test fills a list through
 * Domain::tran, where a point that can't be projected must keep its place, so that input and
 * output indices still match.
 */
#include "geo/GridPoints.h"
#include "core/Const.h"
#include "geo/Domain.h"
#include "geo/EarthPoints.h"
#include "geo/Rect.h"

#include <gtest/gtest.h>
#include <utility>
#include <vector>

using namespace VYK;

namespace {

GridPoints square() {
    GridPoints s;
    for (auto [x, y] : std::vector<std::pair<float, float>>{{0, 0}, {4, 0}, {4, 4}, {0, 4}, {0, 0}})
        s.add(x, y);
    return s;
}

constexpr float FMISS = Const::MISS;

} // namespace

TEST(GridPoints, SquareInsideCentreAndPointsWithin) {
    GridPoints s = square();
    EXPECT_TRUE(s.within(GridPoint(2, 2)));
    EXPECT_FALSE(s.within(GridPoint(5, 2)));
    EXPECT_FALSE(s.within(GridPoint(0, 2))); // the left edge is outside
    GridPoint c;
    ASSERT_EQ(s.getCentroid(c), 1);
    EXPECT_FLOAT_EQ(c.x, 2);
    EXPECT_FLOAT_EQ(c.y, 2);
    ASSERT_EQ(s.getCenter(c), 1);
    EXPECT_FLOAT_EQ(c.x, 2);
    EXPECT_FLOAT_EQ(c.y, 2);
    Rect r;
    ASSERT_EQ(s.getBoundingBox(r), 1);
    EXPECT_EQ(r.x2, 4);

    GridPoints in;
    s.getPointsWithin(in);
    // Only whole grid positions strictly inside count, 1 to 3 on both axes, which makes 3 * 3 = 9.
    ASSERT_EQ(in.num, 9);
    for (int k = 0; k < in.num; ++k) {
        GridPoint g = in.get(k);
        EXPECT_TRUE(g.x >= 1 && g.x <= 3 && g.y >= 1 && g.y <= 3) << g.x << "," << g.y;
    }

    GridPoints empty, copy(empty);
    EXPECT_EQ(empty.getBoundingBox(r), 0);
    EXPECT_EQ(empty.getCenter(c), 0);
    copy.add(1.0f, 2.0f); // a copy of an empty list still grows
    EXPECT_EQ(copy.num, 1);
}

TEST(GridPoints, IndexedAccess) {
    GridPoints s = square();
    GridPoint p;
    ASSERT_EQ(s.get(-1, p), 1);
    EXPECT_FLOAT_EQ(p.x, 0);
    // The square has five points, so 5 is the first index past the end. The form that returns a
    // point has no result code and shows the failure as MISS.
    EXPECT_EQ(s.get(5, p), 0);
    EXPECT_EQ(s.get(9).x, FMISS);

    GridPoints three;
    three.add(GridPoint(1, 1));
    three.add(GridPoint(2, 2));
    three.add(GridPoint(3, 3));
    // An index past the end adds the point as the last one, at index 3. set() is stricter and
    // refuses index 4 instead of growing the list.
    EXPECT_EQ(three.insert(99, GridPoint(7, 8)), 1);
    ASSERT_EQ(three.num, 4);
    EXPECT_FLOAT_EQ(three.get(3).y, 8);
    EXPECT_EQ(three.set(4, GridPoint(0, 0)), 0);
    EXPECT_EQ(three.remove(0), 1);
    EXPECT_FLOAT_EQ(three.get(0).x, 2);
}

TEST(GridPoints, DomainTransformKeepsFailedPointsAsMissing) {
    Domain d("ps:90:-105:60,40,-100,25,17,1.2,1.2");
    EarthPoints in;
    in.add(45.0f, -100.0f);
    in.add(FMISS, FMISS);
    GridPoints out;
    // This entry must be gone afterwards, as tran replaces the list.
    out.add(1.0f, 1.0f);
    ASSERT_EQ(d.tran(in, out), 1);
    ASSERT_EQ(out.num, 2);
    GridPoint direct;
    EarthPoint e(45, -100);
    d.tran(e, direct);
    EXPECT_FLOAT_EQ(out.get(0).x, direct.x);
    EXPECT_FLOAT_EQ(out.get(0).y, direct.y);
    EXPECT_EQ(out.get(1).x, FMISS);
}
