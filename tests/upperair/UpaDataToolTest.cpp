/*
 * Builds one six-level sounding by hand and checks how UpaDataTool turns level codes into vertical
 * coordinates, and variable names into values, units and labels. Both tests start from a fresh
 * station(), so a change made to the sounding in one can't reach the other. Expected numbers come
 * from the table of levels or from UpaCalc; the latter show only that the two classes agree.
 */
#include "upperair/UpaDataTool.h"
#include "../core/TestSupport.h"
#include "core/Const.h"
#include "fields/Datum.h"
#include "fields/Level.h"
#include "fields/VCoord.h"
#include "fields/VarSpec.h"
#include "upperair/UpaCalc.h"
#include "upperair/UpaData.h"

#include <gtest/gtest.h>
#include <string>

using namespace VYK;

namespace {

constexpr float MISS = Const::MISS;

class UpaDataToolTest : public vyktest::InstalledData {};

// Rows run from the ground up, and sfc holds the index of the surface row. Its pressure of 960 and
// height of 350 are the base for levels given relative to the ground, so changing that row changes
// expected values in the tests.
UpaData station() {
    UpaData d;
    d.setId("OAX");
    float rows[][6] = {{960, 350, 25, 18, 180, 10},    {925, 680, 22, 16, 200, 15},
                       {850, 1420, 17, 11, 220, 20},   {700, 3060, 6, -3, 240, 30},
                       {500, 5640, -11, -25, 260, 40}, {300, 9300, -38, -50, 270, 60}};
    for (auto const& r : rows)
        d.addLevel(UpaLevel(r[0], r[1], r[2], r[3], r[4], r[5]));
    d.sfc = 0;
    d.levels[0].kind = UpaLevel::SURFACE;
    return d;
}

VarSpec spec(Level const& level, char const* var, char const* units = "") {
    VarSpec s;
    s.level = level;
    s.var.set(var, units);
    return s;
}

} // namespace

TEST_F(UpaDataToolTest, UnitsAndLevelBounds) {
    EXPECT_STREQ(UpaDataTool::getUnits("TEMP"), "C");
    EXPECT_STREQ(UpaDataTool::getUnits("pwat"), "in");
    EXPECT_STREQ(UpaDataTool::getUnits("ki"), "");
    EXPECT_STREQ(UpaDataTool::getUnits("xyz"), "");
    EXPECT_STREQ(UpaDataTool::getUnits(""), "");

    UpaData d = station();
    struct Case {
        Level level;
        bool upper;
        int kind;
        float value;
    } cases[] = {
        {Level(108, 30), false, VCoord::PRESSURE, 930},
        {Level(103, 1000, 103, 3000), true, VCoord::HEIGHT, 3350},
        {Level(104, 0.9f, 104, 0.5f), false, VCoord::PRESSURE, 864},
        {Level(7, 0), false, VCoord::PRESSURE, 0}, // no tropopause
        {Level(6, 0), false, VCoord::PRESSURE, 0}, // no maximum wind
        {Level(100, 500), false, VCoord::PRESSURE, 500},
    };
    // The surface row is the base: 960 - 30 = 930 for the pressure difference, 350 + 3000 = 3350
    // for the upper height, and 0.9 * 960 = 864 for the fraction. The call returns 1 even when the
    // sounding lacks the level asked for, and a value of 0 then tells the caller so.
    for (Case const& c : cases) {
        VCoord out;
        EXPECT_EQ(c.upper ? UpaDataTool::getUpper(d, c.level, out) : UpaDataTool::getLower(d, c.level, out),
                  1);
        EXPECT_EQ(out.kind, c.kind);
        EXPECT_NEAR(out.value, c.value, 1e-3);
    }
    VCoord frz;
    UpaDataTool::getLower(d, Level(4, 0), frz);
    EXPECT_FLOAT_EQ(frz.value, UpaCalc::freezingLevel(d));

    // Without a surface the pressure-difference level falls through to a missing pressure.
    UpaData noSfc = station();
    noSfc.sfc = Const::MISS;
    VCoord out;
    UpaDataTool::getLower(noSfc, Level(108, 30), out);
    EXPECT_EQ(out.kind, VCoord::PRESSURE);
    EXPECT_EQ(out.value, MISS);
}

TEST_F(UpaDataToolTest, ValuesUnitsAndLabels) {
    UpaData d = station();
    Datum out;
    ASSERT_EQ(UpaDataTool::compute(d, spec(Level(100, 500), "hght"), out), 1);
    EXPECT_FLOAT_EQ(out.value[0], 5640);
    EXPECT_STREQ(out.data, "640");
    // Index 4 is the 500 row. Dropping the thousands from 5020 leaves 20, which shows whether the
    // label keeps its leading zero; 5640 could not. The new height stays in the sounding for the
    // rest of the test.
    d.levels[4].hght = 5020;
    UpaDataTool::compute(d, spec(Level(100, 500), "hght"), out);
    EXPECT_STREQ(out.data, "020") << "three digits, zero-padded";

    UpaDataTool::compute(d, spec(Level(100, 850), "temp", "F"), out);
    EXPECT_NEAR(out.value[0], 17 * 1.8 + 32, 0.01);

    UpaDataTool::compute(d, spec(Level(100, 700), "wind"), out);
    EXPECT_NEAR(out.value[0], 240, 0.01);
    EXPECT_NEAR(out.value[1], 30, 0.01) << "speed in knots in value 1";
    UpaDataTool::compute(d, spec(Level(100, 700), "uwndg"), out);
    EXPECT_NEAR(out.value[1], 30 * 0.5144, 0.01) << "m/s";
    UpaDataTool::compute(d, spec(Level(100, 700), "wind", "m/s"), out);
    EXPECT_NEAR(out.value[0], 240, 0.01) << "the direction is left alone";
    EXPECT_NEAR(out.value[1], 30 * 0.5144444, 0.01) << "requested units apply to the speed";

    UpaDataTool::compute(d, spec(Level(100, 850), "city"), out);
    EXPECT_STREQ(out.data, "OAX");
    EXPECT_EQ(out.value[0], MISS);

    UpaDataTool::compute(d, spec(Level(100, 850), "tt"), out);
    EXPECT_FLOAT_EQ(out.value[0], UpaCalc::totalTotals(d));
    UpaDataTool::compute(d, spec(Level(100, 850), "maxt"), out);
    EXPECT_GT(out.value[0], 273.15) << "from the surface";
    UpaDataTool::compute(d, spec(Level(100, 850), "cape"), out);
    EXPECT_GE(out.value[0], 0);
    UpaDataTool::compute(d, spec(Level(100, 850), "hel"), out);
    EXPECT_NE(out.value[0], MISS);
    UpaDataTool::compute(d, spec(Level(100, 1000, 100, 500), "thick"), out);
    EXPECT_NEAR(out.value[0], UpaCalc::thickness(d, VCoord(5, 1000), VCoord(5, 500)), 1e-3);

    // An unknown name still returns 1 and shows only as a missing value, while an empty name
    // returns 0, so the return code alone doesn't prove that there is a value.
    ASSERT_EQ(UpaDataTool::compute(d, spec(Level(100, 850), "nosuch"), out), 1);
    EXPECT_EQ(out.value[0], MISS);
    // The call before left a missing value here, so a real number goes in first; without it the
    // check of the reset would pass even if nothing was reset.
    out.setValue(0, 5);
    EXPECT_EQ(UpaDataTool::compute(d, spec(Level(100, 850), ""), out), 0);
    EXPECT_EQ(out.value[0], MISS) << "the datum is reset";
}
