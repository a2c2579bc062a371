#include "geo/Points.h"
#include "core/Const.h"
#include "geo/EarthPoints.h"

#include <gtest/gtest.h>
#include <string>

using namespace VYK;

namespace {

constexpr float MISS = Const::MISS;

Points listOf(std::initializer_list<std::pair<float, float>> pts) {
    Points p;
    for (auto const& xy : pts)
        p.add(xy.first, xy.second);
    return p;
}

std::string xs(Points const& p) {
    std::string s;
    for (int i = 0; i < p.num; i++)
        s += std::to_string((int)p.x[i]) + (i + 1 < p.num ? " " : "");
    return s;
}

} // namespace

TEST(Points, GrowsFromAnyCapacity) {
    for (int cap : {0, 1, 2, 25}) {
        Points p(cap);
        EXPECT_EQ(p.max, cap);
        for (int i = 0; i < 100; i++) {
            if (i % 3 == 0)
                p.add(Point(i, -i));
            else if (i % 3 == 1)
                p.add((float)i, (float)-i);
            else
                p.insert(p.num, (float)i, (float)-i);
        }
        ASSERT_EQ(p.num, 100);
        EXPECT_GE(p.max, 100);
        for (int i = 0; i < 100; i++)
            EXPECT_EQ(p.x[i], i);
        EarthPoints e(cap);
        for (int i = 0; i < 50; i++)
            e.add(EarthPoint(i, 2 * i));
        EXPECT_EQ(e.num, 50);
        EXPECT_EQ(e.lon[49], 98);
    }
    Points p(4);
    for (int i = 0; i < 5; i++)
        p.add(1.0f, 1.0f);
    EXPECT_EQ(p.max, 6); // half again
    Points q(4);
    for (int i = 0; i < 5; i++)
        q.add(Point(1, 1));
    EXPECT_EQ(q.max, 14); // ten more
}

TEST(Points, IndexRules) {
    Points p = listOf({{1, 10}, {2, 20}, {3, 30}});
    Point got;
    EXPECT_EQ(p.get(-1, got), 1);
    EXPECT_EQ(got.x, 3);
    EXPECT_EQ(p.get(-3, got), 1);
    EXPECT_EQ(got.x, 1);
    got.set(99, 99);
    EXPECT_EQ(p.get(3, got), 0);
    EXPECT_EQ(p.get(-4, got), 0);
    EXPECT_EQ(got.x, 99); // untouched on failure
    EXPECT_EQ(p.get(7).x, MISS);
    EXPECT_EQ(p.get(1).y, 20);

    EXPECT_EQ(p.set(3, 0, 0), 0);
    EXPECT_EQ(p.offset(-1, 1, 1), 0);
    EXPECT_EQ(p.remove(3), 0);
    EXPECT_EQ(p.add(3), 0);
    EXPECT_EQ(p.add(0), 1);
    EXPECT_EQ(xs(p), "1 2 3 1");

    p.insert(-5, 0, 0);
    p.insert(p.num + 7, 9, 9);
    p.insert(2, 5, 5);
    EXPECT_EQ(xs(p), "0 1 5 2 3 1 9");
    p.remove(0);
    p.remove(p.num - 1);
    EXPECT_EQ(xs(p), "1 5 2 3 1");
    p.offset(4, 1);
    EXPECT_EQ(xs(p), "5 9 6 7 5");
    p.offset(1, -9, 0);
    EXPECT_EQ(xs(p), "5 0 6 7 5");
    p.num = 0; // the documented way to empty a list
    EXPECT_EQ(p.get(0).x, MISS);
}

TEST(Points, CopiesAreDeep) {
    Points a = listOf({{1, 1}, {2, 2}, {3, 3}});
    Points b(a);
    Points c;
    c = a;
    a.set(0, 7, 7);
    EXPECT_EQ(b.x[0], 1);
    EXPECT_EQ(c.x[0], 1);
    EXPECT_EQ(b.max, 3); // sized to the points
    Points& self = c;    // assigned to itself through another name
    c = self;
    EXPECT_EQ(xs(c), "1 2 3");

    Points d;
    d.copy(a, 1, 2);
    EXPECT_EQ(xs(d), "2 3");
    // A range past the source's end is cut to it.
    d.copy(a, 2, 10);
    EXPECT_EQ(xs(d), "3");
    d.copy(a, -4, 2);
    EXPECT_EQ(xs(d), "7 2");
    d.expand(1); // never below the count
    EXPECT_EQ(d.max, 2);
    EXPECT_EQ(xs(d), "7 2");

    EarthPoints e;
    e.add(1, 2);
    EarthPoints f = e;
    e.set(0, 5, 5);
    EXPECT_EQ(f.lat[0], 1);
}

TEST(Points, BoundedAppendNeverGrows) {
    Points p(3);
    EXPECT_EQ(p.add1(Point(1, 1)), 1);
    EXPECT_EQ(p.add1(Point(2, 2)), 1);
    EXPECT_EQ(p.add1(0), 1); // close the polygon with its first point
    EXPECT_EQ(p.add1(Point(4, 4)), 0);
    EXPECT_EQ(p.add1(0), 0);
    EXPECT_EQ(p.num, 3);
    EXPECT_EQ(p.max, 3);
    EXPECT_EQ(xs(p), "1 2 1");
    p.num = 0;
    EXPECT_EQ(p.add1(0), 0); // not a point of the list
    EXPECT_EQ(p.add1(Point(5, 5)), 1);
}

TEST(Points, InsideTest) {
    // Four corners without the closing corner: the closing edge (x = 0) never counts.
    Points open = listOf({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    Points closed = listOf({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}});
    struct Case {
        float x, y;
        int open, closed;
    } const cases[] = {
        {5, 5, 0, 1},  // inside: the open ring lacks its left crossing
        {-1, 5, 0, 0}, // left of the square
        {11, 5, 0, 0}, // right of it
        {5, 11, 0, 0}, // above
        {5, -1, 0, 0}, // below
        {9.9f, 0.1f, 0, 1},
    };
    for (Case const& c : cases) {
        EXPECT_EQ(open.within(Point(c.x, c.y)), c.open) << c.x << "," << c.y;
        EXPECT_EQ(closed.within(Point(c.x, c.y)), c.closed) << c.x << "," << c.y;
    }
    EXPECT_EQ(listOf({{0, 0}}).within(Point(0, 0)), 0);

    EarthPoints ring;
    for (auto const& ll : {std::pair<float, float>{30, -100}, {30, -90}, {40, -90}, {40, -100}, {30, -100}})
        ring.add(ll.first, ll.second);
    EXPECT_EQ(ring.within(EarthPoint(35, -95)), 1);
    EXPECT_EQ(ring.within(EarthPoint(35, -85)), 0);
    EXPECT_EQ(ring.within(EarthPoint(45, -95)), 0);
}

TEST(Points, LabelPositionAndCentroid) {
    Points square = listOf({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}});
    Point c;
    EXPECT_EQ(square.getCentroid(c), 1);
    EXPECT_FLOAT_EQ(c.x, 5);
    EXPECT_FLOAT_EQ(c.y, 5);
    EXPECT_EQ(square.getCenter(c), 1);
    EXPECT_FLOAT_EQ(c.x, 5);
    EXPECT_FLOAT_EQ(c.y, 5);

    // A U open at the top, taller than wide: the scan through its middle meets the right arm's
    // two sides first, and the label goes between them, not into the gap of the U.
    Points u = listOf({{0, 0}, {9, 0}, {9, 12}, {6, 12}, {6, 3}, {3, 3}, {3, 12}, {0, 12}, {0, 0}});
    ASSERT_EQ(u.getCenter(c), 1);
    EXPECT_EQ(u.within(c), 1);
    EXPECT_FLOAT_EQ(c.y, 6);
    EXPECT_FLOAT_EQ(c.x, 7.5f);

    // A wide flat band scans vertically.
    Points band = listOf({{0, 0}, {20, 0}, {20, 4}, {0, 4}, {0, 0}});
    ASSERT_EQ(band.getCenter(c), 1);
    EXPECT_FLOAT_EQ(c.x, 10);
    EXPECT_FLOAT_EQ(c.y, 2);

    Points two = listOf({{0, 0}, {1, 1}});
    c.set(1, 1);
    EXPECT_EQ(two.getCenter(c), 0);
    EXPECT_EQ(c.x, MISS);
    Points none;
    EXPECT_EQ(none.getCentroid(c), 1);
    EXPECT_EQ(c.x, 0);
}

TEST(Points, EarthRange) {
    EarthPoints e;
    EarthRange r = e.getRange();
    EXPECT_EQ(r.minlat, MISS);
    EXPECT_EQ(r.maxlon, MISS);
    e.add(35, -100);
    e.add(MISS, MISS); // a point that failed to place is no position
    e.add(41, -120);
    e.add(38, -90);
    r = e.getRange();
    EXPECT_EQ(r.minlat, 35);
    EXPECT_EQ(r.maxlat, 41);
    EXPECT_EQ(r.minlon, -120);
    EXPECT_EQ(r.maxlon, -90);
}

TEST(Points, Prints) {
    Points p = listOf({{1, 2}, {3, 4}});
    testing::internal::CaptureStdout();
    p.print();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "0 1.000000,2.000000\n1 3.000000,4.000000\n");
    EarthPoints e;
    e.add(1, 2);
    testing::internal::CaptureStdout();
    e.print();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "1.000000,2.000000\n");
}
