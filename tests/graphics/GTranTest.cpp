/*
 * Checks the GTran mapping from window coordinates through normalized device coordinates (NDC) to
 * plot coordinates, and back. The device rectangle fixes the NDC area and the plot units per NDC
 * unit; the viewport, given in NDC, and the window then fix the scale. Most expected values follow
 * from a device of 640 by 512 whose y grows downward. Other tests cover refused and extreme input,
 * resizing, and going from one transformation to another.
 */
#include "graphics/GTran.h"
#include "geo/Points.h"

#include <cmath>
#include <gtest/gtest.h>

using VYK::GTran;
using VYK::Point;
using VYK::Points;
using VYK::Rect;

namespace {

// The order of the corners carries meaning: y1 greater than y2 describes a device whose y grows
// upward, which gives a negative unit.y.
Rect corners(float x1, float y1, float x2, float y2) {
    Rect r;
    r.setu(x1, y1, x2, y2);
    return r;
}

} // namespace

// The corners are pixel positions, so 0 to 640 spans 641 pixels. The longer side gets NDC length 1
// and the shorter 512 / 640 = 0.8, which makes the unit 640 in both directions.
TEST(GTranTest, WindowOf641By513PixelsHasNdcOfAspectAndUnit640) {
    GTran t(corners(0, 0, 640, 512));
    Rect ndc = t.getNdc();
    EXPECT_FLOAT_EQ(ndc.x1, 0);
    EXPECT_FLOAT_EQ(ndc.y1, 0);
    EXPECT_FLOAT_EQ(ndc.x2, 1);
    EXPECT_FLOAT_EQ(ndc.y2, 0.8f);
    EXPECT_FLOAT_EQ(t.unit.x, 640);
    EXPECT_FLOAT_EQ(t.unit.y, 640);
    // NDC y = 0 is the bottom pixel row of the window, y = 0.8 the top row.
    EXPECT_FLOAT_EQ(t.tranNdcPlotY(0), 512);
    EXPECT_FLOAT_EQ(t.tranNdcPlotY(0.8f), 0);
    EXPECT_FLOAT_EQ(t.tranNdcPlotX(0.5f), 320);
}

TEST(GTranTest, TallAndUpwardDevices) {
    GTran tall(corners(0, 0, 400, 800));
    EXPECT_FLOAT_EQ(tall.getNdc().x2, 0.5f);
    EXPECT_FLOAT_EQ(tall.getNdc().y2, 1);

    // A PostScript-like page: y grows upward, so NDC y = 0 stays at y = 0.
    GTran page(corners(0, 792, 612, 0));
    EXPECT_FLOAT_EQ(page.getNdc().x2, 612.0f / 792.0f);
    EXPECT_FLOAT_EQ(page.getNdc().y2, 1);
    EXPECT_LT(page.unit.y, 0);
    EXPECT_NEAR(page.tranNdcPlotY(0), 0, 1e-3);
    EXPECT_NEAR(page.tranNdcPlotY(1), 792, 1e-3);
}

TEST(GTranTest, WindowToPlotAndBack) {
    GTran t(corners(0, 0, 640, 512));
    ASSERT_EQ(t.setViewport(Rect(0.1f, 0.1f, 0.9f, 0.7f)), 1);
    ASSERT_EQ(t.setWindow(Rect(-100, 0, 100, 50)), 1);
    // The scale is viewport extent over window extent: 0.8 / 200 = 0.004 in x and 0.6 / 50 = 0.012
    // in y.
    EXPECT_FLOAT_EQ(t.scale.x, 0.8f / 200);
    EXPECT_FLOAT_EQ(t.scale.y, 0.6f / 50);
    EXPECT_FLOAT_EQ(t.tranWindowNdcX(-100), 0.1f);
    EXPECT_FLOAT_EQ(t.tranWindowNdcY(50), 0.7f);
    // Window x = 0 lies 100 from the left edge, so its NDC is 0.1 + 100 * 0.004 = 0.5, and 0.5 *
    // 640 = 320.
    EXPECT_FLOAT_EQ(t.tranWindowPlotX(0), 320);
    EXPECT_NEAR(t.tranWindowPlotY(0), (0.8f - 0.1f) * 640, 1e-3);
    // The way back is compared with a tolerance because each step rounds in float.
    for (float x : {-100.0f, -33.0f, 0.0f, 77.5f})
        EXPECT_NEAR(t.tranPlotWindowX(t.tranWindowPlotX(x)), x, 1e-3) << x;
    for (float y : {0.0f, 12.5f, 50.0f})
        EXPECT_NEAR(t.tranPlotWindowY(t.tranWindowPlotY(y)), y, 1e-3) << y;

    // The clip rectangle is the viewport as the window sees it: top-left, bottom-right.
    Rect clip = t.getClipRect();
    EXPECT_NEAR(clip.x1, 64, 1e-3);
    EXPECT_NEAR(clip.y1, (0.8f - 0.7f) * 640, 1e-3);
    EXPECT_NEAR(clip.x2, 576, 1e-3);
    EXPECT_NEAR(clip.y2, (0.8f - 0.1f) * 640, 1e-3);
}

TEST(GTranTest, FarPointsAreClampedToThirtyThousand) {
    GTran t(corners(0, 0, 640, 512));
    t.setWindow(Rect(0, 0, 1, 1));
    EXPECT_FLOAT_EQ(t.tranWindowPlotX(1e6f), 30000);
    EXPECT_FLOAT_EQ(t.tranWindowPlotX(-1e6f), -30000);
    // Plot y grows downward here, so a point far below the window ends at the positive limit.
    EXPECT_FLOAT_EQ(t.tranWindowPlotY(-1e6f), 30000);
    EXPECT_FLOAT_EQ(t.tranWindowPlotY(1e6f), -30000);
    EXPECT_FLOAT_EQ(t.tranNdcPlotX(1e9f), 30000);
    // A NaN must also come out as a finite coordinate; it ends at the lower limit.
    EXPECT_FLOAT_EQ(t.tranNdcPlotY(std::nanf("")), -30000);
}

TEST(GTranTest, ZeroExtentWindowViewportOrDeviceIsRefused) {
    GTran t(corners(0, 0, 640, 512));
    t.setWindow(Rect(0, 0, 10, 10));
    // A refused call returns 0 and must leave the earlier window in force, which the comparison
    // with this copy shows.
    Rect before = t.getWindow();
    EXPECT_EQ(t.setWindow(Rect(5, 0, 5, 10)), 0);
    EXPECT_EQ(t.setWindow(Rect(0, 3, 10, 3)), 0);
    EXPECT_EQ(t.setViewport(Rect(0.2f, 0.2f, 0.2f, 0.5f)), 0);
    EXPECT_EQ(t.setWindow(Rect(0, 0, std::nanf(""), 1)), 0);
    EXPECT_EQ(t.set(corners(0, 0, 0, 0)), 0);
    EXPECT_FLOAT_EQ(t.getWindow().x2, before.x2);
    // A zero extent that got through would be divided by and show up here as an infinity or a NaN.
    for (float v : {t.tranWindowPlotX(3), t.tranWindowPlotY(3), t.scale.x, t.scale.y, t.unit.x, t.unit.y})
        EXPECT_TRUE(std::isfinite(v));
    // A transformation built on a degenerate device keeps the unit square.
    GTran degenerate(corners(10, 10, 10, 10));
    EXPECT_FLOAT_EQ(degenerate.getNdc().x2, 1);
    EXPECT_TRUE(std::isfinite(degenerate.tranWindowPlotX(0.5f)));
}

TEST(GTranTest, ResizeResetsWindowAndViewport) {
    GTran t(corners(0, 0, 640, 512));
    t.setWindow(Rect(-5, -5, 5, 5));
    t.setViewport(Rect(0.2f, 0.2f, 0.4f, 0.4f));
    // The new device has NDC 0.5 by 1. Window and viewport both become that rectangle, so the
    // scale is 1 and settings made before a resize have to be made again.
    t.resize(corners(0, 0, 300, 600));
    Rect w = t.getWindow(), v = t.getViewport(), n = t.getNdc();
    EXPECT_FLOAT_EQ(n.x2, 0.5f);
    for (Rect const* r : {&w, &v}) {
        EXPECT_FLOAT_EQ(r->x1, 0);
        EXPECT_FLOAT_EQ(r->y1, 0);
        EXPECT_FLOAT_EQ(r->x2, n.x2);
        EXPECT_FLOAT_EQ(r->y2, n.y2);
    }
    EXPECT_FLOAT_EQ(t.scale.x, 1);
    EXPECT_FLOAT_EQ(t.scale.y, 1);
}

TEST(GTranTest, WindowOfOneTransformationInAnother) {
    GTran a(corners(0, 0, 640, 512)), b(corners(0, 0, 640, 512));
    a.setViewport(Rect(0, 0, 0.5f, 0.4f));
    a.setWindow(Rect(0, 0, 100, 100));
    b.setViewport(Rect(0.25f, 0, 0.75f, 0.8f));
    b.setWindow(Rect(-1, -1, 1, 1));
    // x = 50 of a is NDC 0.25, the left edge of b's viewport.
    EXPECT_NEAR(GTran::tranWindowX(a, b, 50), -1, 1e-5);
    // x = 100 of a is NDC 0.5, the middle of b's viewport from 0.25 to 0.75, and so the middle of
    // its window, 0. In y, 100 is NDC 0.4, the middle of 0 to 0.8.
    EXPECT_NEAR(GTran::tranWindowX(a, b, 100), -0.0f, 1e-5);
    EXPECT_NEAR(GTran::tranWindowY(a, b, 100), -0.0f, 1e-5);
    // Both ways through the plot coordinates give the same.
    EXPECT_NEAR(GTran::tranWindowX(a, b, 70), b.tranPlotWindowX(a.tranWindowPlotX(70)), 1e-3);
}

TEST(GTranTest, PointsInWindowByBoundingBox) {
    GTran t(corners(0, 0, 640, 512));
    t.setWindow(Rect(0, 0, 10, 10));
    // The test on boxes is coarse and may accept a line that stays outside: the one from (-2, 8)
    // to (3, 14) is already at y = 10.4 where it reaches x = 0. Touching an edge counts as inside.
    struct Case {
        std::vector<Point> pts;
        bool inside;
    } cases[] = {
        {{Point(1, 1), Point(2, 2)}, true},
        {{Point(-5, 20), Point(-4, 21)}, false},
        {{Point(11, 1), Point(12, 9)}, false},
        // The line misses the window but its box overlaps it.
        {{Point(-2, 8), Point(3, 14)}, true},
        {{Point(10, 10), Point(15, 15)}, true}, // touches a corner
        {{Point(-20, 5), Point(30, 5)}, true},  // crosses it
    };
    for (auto const& c : cases) {
        // The array form and the Points form must agree on each case.
        EXPECT_EQ(t.isPointsInWindow(static_cast<int>(c.pts.size()), c.pts.data()), c.inside);
        Points list;
        for (auto const& p : c.pts)
            list.add(p.x, p.y);
        EXPECT_EQ(t.isPointsInWindow(list), c.inside);
    }
    Points empty;
    EXPECT_FALSE(t.isPointsInWindow(empty));
    // An empty list is therefore not refused as such; the answer depends on whether the window
    // reaches that far.
    t.setWindow(Rect(-10000, -10000, 0, 0));
    EXPECT_TRUE(t.isPointsInWindow(empty)); // the empty list stands at (-9999, -9999)
}
