/*
 * Checks the grid helpers against one small ramp field whose values can be worked out by hand:
 * turning a grid into a constant, statistics and coverage over a list of points, and completing a
 * specification from a time, a level and a variable. Two of the tests build their own copy of the
 * ramp, so changing it in one does not disturb the other.
 */
#include "fields/GridTool.h"
#include "core/Const.h"
#include "core/ForeTime.h"
#include "fields/Grid.h"
#include "fields/GridSpec.h"
#include "fields/GridStats.h"
#include "fields/Level.h"
#include "fields/VarNameItem.h"
#include "geo/GridPoints.h"

#include <gtest/gtest.h>

using namespace VYK;

namespace {

constexpr float FMISS = Const::MISS;

// A 5 x 5 grid whose value at (i, j) is i + 5 j, with the corner (4, 4) missing.
Grid ramp() {
    Grid g(5, 5);
    g.allocData();
    float* d = g.getData();
    for (int k = 0; k < 25; ++k)
        d[k] = static_cast<float>(k);
    // Index 24 is 4 + 5 * 4, the corner that the statistics test samples as its missing point.
    d[24] = FMISS;
    return g;
}

} // namespace

TEST(GridTool, ValueGridIsOneConstant) {
    Grid g = ramp();
    ASSERT_EQ(GridTool::valueGrid(g, 3.5f), 1);
    EXPECT_TRUE(g.isValue());
    EXPECT_FLOAT_EQ(g.getValue(0, 0), 3.5f);
    // This position lies outside the 5 x 5 ramp: a value grid answers with its constant there too.
    EXPECT_FLOAT_EQ(g.getValue(17, 42), 3.5f);
    EXPECT_STREQ(g.getInfo(), "Value grid");
}

TEST(GridTool, StatsAndCoverageOverPoints) {
    Grid g = ramp();
    GridPoints pts;
    for (float x : {0.0f, 1.0f, 4.0f})
        pts.add(x, 2.0f); // values 10, 11, 14
    pts.add(4.0f, 4.0f);  // missing
    pts.add(0.5f, 0.0f);  // interpolated 0.5
    GridStats s;
    ASSERT_EQ(GridTool::getStats(g, pts, s), 1);
    // Five points go in and four count. The missing corner enters neither the sum nor the divisor.
    EXPECT_EQ(s.num, 4);
    EXPECT_FLOAT_EQ(s.min, 0.5f);
    EXPECT_FLOAT_EQ(s.max, 14);
    EXPECT_FLOAT_EQ(s.avg, (10 + 11 + 14 + 0.5f) / 4);
    // Both ends of the range belong to it: 10 and 11 are two of the four valid values, so 2 / 4.
    // Dividing by all five points would give 0.4.
    EXPECT_FLOAT_EQ(GridTool::getCoverage(g, pts, 10, 11), 0.5f);
    EXPECT_FLOAT_EQ(GridTool::getCoverage(g, pts, 11, 11), 0.25f); // only exactly 11

    GridPoints outside;
    outside.add(-10.0f, -10.0f);
    outside.add(99.0f, 3.0f);
    // Having no usable point is still a success: the result is 1, the count 0 and the statistics
    // missing, so callers must look at num. Coverage reports the same case as missing rather than
    // 0.
    ASSERT_EQ(GridTool::getStats(g, outside, s), 1);
    EXPECT_EQ(s.num, 0);
    EXPECT_EQ(s.max, FMISS);
    EXPECT_EQ(s.min, FMISS);
    EXPECT_EQ(s.avg, FMISS);
    EXPECT_EQ(GridTool::getCoverage(g, outside, 0, 100), FMISS);
    GridPoints none;
    EXPECT_EQ(GridTool::getCoverage(g, none, 0, 100), FMISS);
}

TEST(GridTool, UpdateSpecFillsWhatIsMissing) {
    ForeTime twelve(0, 12, FMISS);
    Level level(1, 0);
    GridSpec spec;
    GridTool::updateSpec(spec, twelve, level);
    EXPECT_EQ(spec.foreCode, twelve.toCode());
    EXPECT_EQ(spec.levelType, level.toTypeCode());
    EXPECT_EQ(spec.levelCode, level.toLevelCode());

    // A pending hour group (799) of a plain forecast takes the hour.
    GridSpec pending;
    pending.foreCode = 799000;
    // With the first argument missing, the hour 12 fills both the thousands group and the part
    // below it, which gives 12012.
    ForeTime plain(Const::MISS, 12, FMISS);
    GridTool::updateSpec(pending, plain);
    EXPECT_EQ(pending.foreCode, 12 * 1000 + 12);

    GridSpec named;
    VarNameItem item;
    for (int k = 0; k < VarNameItem::NUM_IND; ++k)
        item.ind[k] = 10 + k;
    GridTool::updateSpec(named, twelve, level, item);
    EXPECT_EQ(named.foreCode, 12);
    for (int k = 1; k <= 4; ++k)
        EXPECT_EQ(named.var[k], 10 + k);
    // Set parts are kept.
    GridSpec kept;
    kept.foreCode = 6;
    GridTool::updateSpec(kept, twelve);
    EXPECT_EQ(kept.foreCode, 6);
}
