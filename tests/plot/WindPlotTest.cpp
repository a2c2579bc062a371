#include "plot/WindPlot.h"

#include "geo/Point.h"
#include "geo/Wind.h"
#include "plot/WindGlyph.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <vector>

using VYK::Point;
using VYK::Wind;
using VYK::WindGlyph;
using VYK::WindPlot;

namespace {

// How far along the staff (toward the wind's direction) and across it a point lies, for a
// staff from the origin; for a west wind "along" runs west and "across" north.
struct Local {
    float along;
    float across;
};

Local westLocal(Point const& q) { return Local{-q.x, q.y}; }

void expectNear(Local got, float along, float across, char const* what) {
    EXPECT_NEAR(got.along, along, 1e-4) << what;
    EXPECT_NEAR(got.across, across, 1e-4) << what;
}

} // namespace

// The glyph of a west wind, length 1, for the speeds where the WMO rounding matters: the
// counts of pennants, full and half barbs, and where each sits along the staff.
TEST(WindBarb, GeometryByTheWmoConvention) {
    struct Case {
        float kt;
        int pennants;
        int barbs;
        bool half;
    } const cases[] = {
        {5, 0, 0, true},   {10, 0, 1, false}, {47, 0, 4, true},
        {48, 1, 0, false}, {65, 1, 1, true},  {400, 6, 0, false}, // capped at 300
        {2, 0, 0, false},                                         // rounds to calm: a bare staff
    };
    Point p(0, 0);
    for (Case const& c : cases) {
        WindGlyph g;
        Wind w(270, c.kt);
        ASSERT_EQ(WindPlot::barbShape(p, w, 1.0f, 0.0f, g), 1) << c.kt;
        ASSERT_EQ(static_cast<int>(g.fills.size()), c.pennants) << c.kt;
        ASSERT_EQ(static_cast<int>(g.lines.size()), c.barbs + (c.half ? 1 : 0) + 1) << c.kt;
        for (int i = 0; i < c.pennants; ++i) {
            expectNear(westLocal(g.fills[i].c[0]), 1 - 0.12f * i, 0, "pennant base at the tip side");
            expectNear(westLocal(g.fills[i].c[1]), 1 - 0.12f * i, 0.5f, "pennant point");
            expectNear(westLocal(g.fills[i].c[2]), 0.88f - 0.12f * i, 0, "pennant base inward");
        }
        int k0 = c.pennants > 0 ? c.pennants : -1;
        for (int k = 0; k < c.barbs; ++k) {
            int slot = k0 + k;
            expectNear(westLocal(g.lines[k].a), 0.88f - 0.12f * slot, 0, "barb foot");
            expectNear(westLocal(g.lines[k].b), 1 - 0.12f * slot, 0.5f, "barb end, north of a west wind");
        }
        if (c.half) {
            int slot = c.pennants == 0 && c.barbs == 0 ? 0 : k0 + c.barbs;
            expectNear(westLocal(g.lines[c.barbs].a), 0.88f - 0.12f * slot, 0, "half barb foot");
            expectNear(westLocal(g.lines[c.barbs].b), 0.94f - 0.12f * slot, 0.25f, "half barb end");
        }
        expectNear(westLocal(g.lines.back().a), 0, 0, "staff start");
        expectNear(westLocal(g.lines.back().b), 1, 0, "staff tip");
    }
}

// South of the equator barbs go on the other side: a negative speed or a negative length
// mirrors them, both together cancel; the staff itself stays put.
TEST(WindBarb, SouthernMirrorAndStaffStart) {
    Point p(0, 0);
    struct Case {
        float speed;
        float length;
        float side;
    } const cases[] = {{20, 1, 1}, {-20, 1, -1}, {20, -1, -1}, {-20, -1, 1}};
    for (Case const& c : cases) {
        WindGlyph g;
        Wind w(270, c.speed);
        ASSERT_EQ(WindPlot::barbShape(p, w, c.length, 0.0f, g), 1);
        ASSERT_EQ(g.lines.size(), 3u) << "two full barbs and the staff";
        for (int k = 0; k < 2; ++k)
            expectNear(westLocal(g.lines[k].b), 1 - 0.12f * (k - 1), 0.5f * c.side, "barb end");
        expectNear(westLocal(g.lines[2].b), 1, 0, "staff tip");
    }
    WindGlyph g;
    Wind north(0, 10);
    ASSERT_EQ(WindPlot::barbShape(p, north, 0.05f, 0.01f, g), 1);
    EXPECT_NEAR(g.lines.back().a.y, 0.01f, 1e-6) << "a north wind's staff points north from start";
    EXPECT_NEAR(g.lines.back().b.y, 0.05f, 1e-6);
    EXPECT_NEAR(g.lines.back().a.x, 0, 1e-6);
}

TEST(WindGlyphs, MissingOrCalmDrawsNothing) {
    Point p(0, 0);
    WindGlyph g;
    float const nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    for (Wind w :
         {Wind(270, 0), Wind(-9999, 10), Wind(270, -9999), Wind(270, nan), Wind(nan, 10), Wind(270, inf)}) {
        EXPECT_EQ(WindPlot::barbShape(p, w, 1, 0, g), 0);
        EXPECT_TRUE(g.empty());
        EXPECT_EQ(WindPlot::vectShape(p, w, 1, 1, g), 0);
        EXPECT_EQ(WindPlot::trackShape(p, w, 1, 1, 2, 1, g), 0);
        EXPECT_TRUE(g.empty());
    }
}

// Arrows point downwind. head > 0 grows with the speed; head < 0 is a fixed length with the
// speed written beyond the tip; head 0 is the shaft alone.
TEST(WindArrow, LengthsHeadsAndSpeedText) {
    Point p(1, 1);
    WindGlyph g;
    Wind west(270, 2); // blows toward the east
    ASSERT_EQ(WindPlot::vectShape(p, west, 0.5f, 1.0f, g), 1);
    ASSERT_EQ(g.lines.size(), 3u);
    EXPECT_NEAR(g.lines[0].b.x, 2, 1e-5) << "tip at speed x scale";
    EXPECT_NEAR(g.lines[0].b.y, 1, 1e-5);
    for (int k : {1, 2}) { // 45 degrees back from the tip, one on each side
        EXPECT_LT(g.lines[k].b.x, 2);
        EXPECT_NEAR(std::fabs(g.lines[k].b.y - 1), std::fabs(g.lines[k].b.x - 2), 1e-5);
    }
    EXPECT_LT((g.lines[1].b.y - 1) * (g.lines[2].b.y - 1), 0);

    Wind gust(270, 24.6f);
    ASSERT_EQ(WindPlot::vectShape(p, gust, 0.5f, -1.0f, g), 1);
    float len = std::hypot(g.lines[0].b.x - p.x, g.lines[0].b.y - p.y);
    EXPECT_NEAR(len, 0.5f, 1e-5) << "fixed length whatever the speed";
    EXPECT_STREQ(g.text.get(), "25");
    EXPECT_NEAR(g.textAt.x, 1 + 1.3f * 0.5f, 1e-5);

    ASSERT_EQ(WindPlot::vectShape(p, west, 1.0f, 0.0f, g), 1);
    EXPECT_EQ(g.lines.size(), 1u);
    EXPECT_FALSE(g.text.valid());
}

// A storm from the south-west moving north-east, 4 units: one major tick at half the length,
// minor ticks at a quarter and three quarters, and the head.
TEST(WindTrack, TicksAndHead) {
    Point p(0, 0);
    WindGlyph g;
    Wind w(225, 4);
    ASSERT_EQ(WindPlot::trackShape(p, w, 1.0f, 1.0f, 2, 1, g), 1);
    ASSERT_EQ(g.lines.size(), 1u + 1 + 2 + 2);
    float s = 4 / std::sqrt(2.0f);
    EXPECT_NEAR(g.lines[0].b.x, s, 1e-4);
    EXPECT_NEAR(g.lines[0].b.y, s, 1e-4);
    auto centre = [&](int k) {
        return Point((g.lines[k].a.x + g.lines[k].b.x) / 2, (g.lines[k].a.y + g.lines[k].b.y) / 2);
    };
    auto half = [&](int k) {
        return std::hypot(g.lines[k].a.x - g.lines[k].b.x, g.lines[k].a.y - g.lines[k].b.y) / 2;
    };
    std::vector<float> where = {0.5f, 0.25f, 0.75f};
    std::vector<float> size = {0.2f, 0.1f, 0.1f};
    for (int k = 1; k <= 3; ++k) {
        EXPECT_NEAR(centre(k).x, where[k - 1] * s, 1e-4) << k;
        EXPECT_NEAR(centre(k).y, where[k - 1] * s, 1e-4) << k;
        EXPECT_NEAR(half(k), size[k - 1], 1e-4) << k;
    }
}
