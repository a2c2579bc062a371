/*
 * Checks the limits of a Panel and the two mappings built on them: getView() scales a point into
 * the panel's limits, and getWindow() goes from the view to the coordinates of the domain. It also
 * checks the unset state and the printed form of a PlotLabel.
 */
#include "plot/Panel.h"
#include "plot/PlotLabel.h"

#include "core/Const.h"

#include <gtest/gtest.h>

using VYK::Panel;
using VYK::Point;

TEST(PanelTest, WithinLimits) {
    Panel p;
    EXPECT_FALSE(p.withinLimits(0, 0)); // unset limits hold no ordinary point
    EXPECT_FALSE(p.withinLimits(0.5f, 0.5f));
    // The corners are given in reverse, and points from 0 to 1 must still count as inside, edges
    // included.
    p.setLimits(1, 1, 0, 0); // ordered
    struct {
        float x, y;
        bool in;
    } cases[] = {{0, 0, true}, {1, 1, true}, {0.5f, 1, true}, {1.01f, 0.5f, false}, {0.5f, -0.01f, false}};
    for (auto& c : cases)
        EXPECT_EQ(p.withinLimits(c.x, c.y), c.in) << c.x << "," << c.y;
    VYK::Rect r(0, 0, 2, 1);
    p.setLimits(r);
    EXPECT_TRUE(p.withinLimits(2, 1));
}

TEST(PanelTest, ViewAndWindow) {
    // Both axes are divided by the longer side. In the last row the sides are 2 and 1, so 2,1.5
    // becomes (2-1)/2 = 0.5 and (1.5-1)/2 = 0.25.
    struct {
        float x1, y1, x2, y2;
        float px, py;
        float ux, uy;
    } views[] = {
        {0, 0, 2, 1, 1, 1, 0.5f, 0.5f}, {0, 0, 1, 2, 1, 1, 0.5f, 0.5f}, {1, 1, 3, 2, 2, 1.5f, 0.5f, 0.25f}};
    for (auto& v : views) {
        Panel p;
        VYK::Rect r(v.x1, v.y1, v.x2, v.y2);
        p.setLimits(r);
        Point in(v.px, v.py), out(9, 9, 9);
        p.getView(in, out);
        EXPECT_FLOAT_EQ(out.x, v.ux);
        EXPECT_FLOAT_EQ(out.y, v.uy);
        EXPECT_FLOAT_EQ(out.z, 9); // only x and y are written
    }

    Panel p;
    VYK::Rect unit(0, 0, 1, 1);
    p.setLimits(unit);
    // With limits and view both the unit square, 0.5,0.5 must land in the middle of the domain and
    // 1,1 on its upper corner.
    p.view = unit;
    ASSERT_EQ(p.domain.set(20, 10), 1); // a plane about (0, 0) with unit spacing
    VYK::Rect l = p.domain.getLimits();
    Point in(0.5f, 0.5f), out;
    p.getWindow(in, out);
    EXPECT_NEAR(out.x, (l.x1 + l.x2) / 2, 1e-5);
    EXPECT_NEAR(out.y, (l.y1 + l.y2) / 2, 1e-5);
    Point corner(1, 1);
    p.getWindow(corner, out);
    EXPECT_NEAR(out.x, l.x2, 1e-5);
    EXPECT_NEAR(out.y, l.y2, 1e-5);
}

TEST(PanelTest, InitAndLabelPrint) {
    Panel p;
    p.setLimits(0, 0, 1, 1);
    p.init();
    // init() discards the limits set above and returns them to the missing value.
    EXPECT_EQ(p.limits.x1, static_cast<float>(VYK::Const::MISS));
    EXPECT_EQ(p.view.y2, static_cast<float>(VYK::Const::MISS));

    VYK::PlotLabel label;
    EXPECT_EQ(label.layer, -1);
    label.layer = 2;
    snprintf(label.pos, sizeof label.pos, "ul");
    snprintf(label.text, sizeof label.text, "500 hPa height");
    snprintf(label.format, sizeof label.format, "co=white");
    testing::internal::CaptureStdout();
    label.print();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Plot label: 2 ul 500 hPa height [co=white]\n");
}
