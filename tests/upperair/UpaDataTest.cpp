/*
 * Tests the UpaData container: sorting and merging levels, keeping its indices to special levels
 * valid, deriving heights from pressures and back, and interpolating at a coordinate or into gaps.
 * Soundings are built level by level, then changed in place by one of these operations and read
 * back through the getters. Expected values are recomputed from the hypsometric equation or the
 * standard atmosphere. Indices such as sfc are set by hand after the levels exist.
 */
#include "upperair/UpaData.h"
#include "core/Calc.h"
#include "core/Const.h"
#include "fields/VCoord.h"

#include <cmath>
#include <gtest/gtest.h>
#include <tuple>

using namespace VYK;

namespace {

constexpr float MISS = Const::MISS;

UpaData sounding(std::initializer_list<UpaLevel> levels) {
    UpaData d;
    for (UpaLevel const& l : levels)
        d.addLevel(l);
    return d;
}

// Leaves out the dew point, which is MISS in every level made here.
UpaLevel lv(float p, float h, float t = MISS, float dir = MISS, float spd = MISS) {
    return UpaLevel(p, h, t, MISS, dir, spd);
}

// Height of a pressure in the standard atmosphere (troposphere and lower stratosphere).
double stdHeight(double p) {
    // The two branches meet at 226.32 mb, or 11000 m: a constant lapse rate below and an
    // isothermal layer above. stdTempC switches at the same height, where 15 - 0.0065 * 11000 =
    // -56.5.
    if (p >= 226.32)
        return 288.15 / 0.0065 * (1 - std::pow(p / 1013.25, 1 / 5.25588));
    return 11000 + 6341.62 * std::log(226.32 / p);
}

double stdTempC(double z) { return z <= 11000 ? 15 - 0.0065 * z : -56.5; }

} // namespace

TEST(UpaData, SortMergesEqualPressuresAndCarriesIndices) {
    // The levels are out of order, and the two at 850 mb complement each other: one has the
    // temperature, the other the height.
    UpaData d = sounding({lv(700, 3000), lv(850, MISS, 10), lv(850, 1500), lv(1000, 100)});
    // Index 3 is the 1000 mb level, which sorting moves to 0.
    d.sfc = 3;
    d.trop = 2;
    d.sortPres();
    ASSERT_EQ(d.num, 3);
    EXPECT_EQ(d.getPres(0), 1000);
    EXPECT_EQ(d.sfc, 0) << "the surface index moves with its level";
    EXPECT_EQ(d.getPres(1), 850);
    EXPECT_EQ(d.getHght(1), 1500);
    EXPECT_EQ(d.getTemp(1), 10) << "equal pressures hold the union of their values";
    EXPECT_TRUE(d.trop == Const::MISS || d.getPres(d.trop) == 850) << d.trop;
    EXPECT_EQ(d.getPres(-1), 700) << "negative indices count from the top";
    // Deleting a level drops an index to it and moves those above.
    d.trop = 1;
    // Removing level 1 clears trop, which points at it, and shifts maxWnd from 2 to 1, while sfc
    // below it stays at 0.
    d.maxWnd = 2;
    d.delLevel(1);
    EXPECT_EQ(d.trop, Const::MISS);
    EXPECT_EQ(d.maxWnd, 1);
    EXPECT_EQ(d.sfc, 0);

    UpaData full;
    for (int i = 0; i < UpaData::MAX_LEVELS; ++i)
        EXPECT_EQ(full.addLevel(lv(1000.0f - i, MISS)), i);
    // A full container refuses the level with -1 where a successful add returns the new index.
    EXPECT_EQ(full.addLevel(lv(1, 1)), -1);
    EXPECT_EQ(full.setNum(300), 0);
    EXPECT_EQ(full.setNum(299), 1);
    EXPECT_EQ(full.getPres(400), MISS);
    EXPECT_FALSE(full.validPres(-400));
    EXPECT_EQ(full.getTropPres(), 0) << "no tropopause gives 0";
    EXPECT_EQ(full.getSfcPres(), MISS);
}

TEST(UpaData, CalcHeightAnchorsOnKnownHeights) {
    // No height above the first level: nothing is computed.
    UpaData none = sounding({lv(850, 1500, 10), lv(700, MISS, 0)});
    none.calcHeight();
    EXPECT_EQ(none.getHght(1), MISS);

    // A level between two known heights: hypsometric, corrected so that 700 mb stays at 3000 m.
    UpaData mid = sounding({lv(850, 1500, 10), lv(775, MISS, 5), lv(700, 3000, 0)});
    mid.calcHeight();
    EXPECT_EQ(mid.getHght(2), 3000);
    double raw775 = 1500 + Const::R / Const::G * (7.5 + 273.15) * std::log(850.0 / 775);
    double raw700 = raw775 + Const::R / Const::G * (2.5 + 273.15) * std::log(775.0 / 700);
    double corrected = raw775 - (775 - 850) * (raw700 - 3000) / (700 - 850);
    // 775 mb is halfway from 850 to 700, so half of the height error found at 700 mb is taken off
    // there; at 700 mb all of it would be.
    EXPECT_NEAR(mid.getHght(1), corrected, 0.5);

    // A surface without height below a known one, no temperatures: standard atmosphere.
    UpaData sfc = sounding({lv(950, MISS), lv(900, 1000)});
    sfc.calcHeight();
    double tm = 288.15 * std::pow(900 / 1013.25, 0.190263);
    // Downward from 900 mb with a standard temperature near 282 K, the 50 mb are worth about 446
    // m, which puts the surface near 554 m.
    EXPECT_NEAR(sfc.getHght(0), 1000 - Const::R / Const::G * tm * std::log(950.0 / 900), 0.5);
}

TEST(UpaData, CalcHeightReproducesStandardAtmosphere) {
    // Temperatures of the standard atmosphere at the mandatory levels, heights known only at
    // 1000 and 100 mb: the layer means leave a few metres.
    float const pres[] = {1000, 925, 850, 700, 500, 400, 300, 250, 200, 150, 100};
    UpaData d;
    for (float p : pres) {
        double z = stdHeight(p);
        d.addLevel(
            lv(p, p == 1000 || p == 100 ? static_cast<float>(z) : MISS, static_cast<float>(stdTempC(z))));
    }
    d.calcHeight();
    for (int i = 0; i < d.num; ++i)
        EXPECT_NEAR(d.getHght(i), stdHeight(d.getPres(i)), 10) << d.getPres(i);
}

TEST(UpaData, CalcPresPutsWindLevelsOnTheLogPressureLine) {
    UpaData d = sounding({lv(1000, 100, 20), lv(MISS, 600), lv(MISS, 1200), lv(850, 1500, 10)});
    d.calcPres();
    // The temperature comes from the 1400 m between the two anchors, about 294 K, and not from the
    // temperatures stored there. This makes the line pass through both anchors exactly.
    double t = Const::G / Const::R * 1400 / std::log(1000.0 / 850);
    for (int i : {1, 2})
        EXPECT_NEAR(d.getPres(i), 1000 * std::exp(Const::G * (100 - d.getHght(i)) / (Const::R * t)), 0.01);
    // Staying between the anchors keeps the pressures falling with height.
    EXPECT_LT(d.getPres(1), 1000);
    EXPECT_GT(d.getPres(2), 850);
}

TEST(UpaData, InterpolatesAtCoordinates) {
    // The fraction is about 0.30 of the layer above, continued downward: 1050 mb gets a height
    // near -320 m, 23 C, 344 degrees and 4 knots.
    float const F1050 = std::log(1050.f / 1000) / std::log(1000.f / 850);
    UpaData d = sounding({lv(1000, 100, 20, 350, 10), lv(850, 1500, 10, 10, 30), lv(500, 5600, -10, 90, 50)});
    d.sfc = 0;
    struct Case {
        int kind;
        float value;
        float pres, hght, temp, dir, spd;
    } const cases[] = {
        {VCoord::PRESSURE, 500, 500, 5600, -10, 90, 50},    // a level exactly
        {VCoord::PRESSURE, 50, 50, MISS, MISS, MISS, MISS}, // above the top
        // Below the bottom level: extrapolated, the direction along the shorter arc.
        {VCoord::PRESSURE, 1050, 1050, 100 - 1400 * F1050, 20 + 10 * F1050, 350 - 20 * F1050,
         10 - 20 * F1050},
        {VCoord::HEIGHT, 800, 925, 800, 15, 360, 20}, // 350 and 10 degrees halfway: north, not south
        // Between levels 350 mb apart a pressure only within 3 m of either.
        {VCoord::HEIGHT, 1502, 850, 1502, 10 - 20 * 2 / 4100.f, 10 + 80 * 2 / 4100.f, 30 + 20 * 2 / 4100.f},
        {VCoord::HEIGHT, 3000, MISS, 3000, 10 - 20 * 1500 / 4100.f, 10 + 80 * 1500 / 4100.f,
         30 + 20 * 1500 / 4100.f},
    };
    for (Case const& c : cases) {
        UpaLevel out;
        d.interp(c.kind, c.value, out);
        for (auto [got, want, name] : {std::tuple{out.pres, c.pres, "pres"},
                                       {out.hght, c.hght, "hght"},
                                       {out.temp, c.temp, "temp"},
                                       {out.dir, c.dir, "dir"},
                                       {out.spd, c.spd, "spd"}}) {
            if (want == MISS)
                EXPECT_EQ(got, MISS) << c.kind << " " << c.value << " " << name;
            else
                EXPECT_NEAR(got, want, 0.05) << c.kind << " " << c.value << " " << name;
        }
    }
    UpaLevel out;
    EXPECT_EQ(d.interp(VCoord::SURFACE, 0, out), 0);
    EXPECT_EQ(out.pres, 1000);
    // The status is -1 here, and out, which still held the surface level from the call before, is
    // cleared.
    EXPECT_EQ(d.interp(VCoord::FREEZING, 0, out), -1);
    EXPECT_EQ(out.temp, MISS);
}

TEST(UpaData, FillsTemperaturesAndWindsBetweenAnchors) {
    UpaData d = sounding({lv(1000, 100, 20, 350, 10), lv(900, MISS), lv(700, MISS),
                          lv(500, 5600, -10, 10, 10), lv(300, MISS)});
    // Levels 0 and 3 are the anchors; the two between them are filled, and the one above has
    // nothing to interpolate towards.
    d.interpTemps();
    d.interpWinds();
    double f = std::log(900.0 / 1000) / std::log(1000.0 / 500);
    // f is negative, ln 0.9 / ln 2 = -0.152, so the result is 20 - 30 * 0.152 = 15.4 C.
    EXPECT_NEAR(d.getTemp(1), 20 - (-10 - 20) * f, 0.01);
    EXPECT_EQ(d.getTemp(4), MISS) << "nothing above the highest temperature";
    // From 350 to 10 degrees the shorter way leads through north, so a value on either side of 360
    // is right; a plain average would point south.
    EXPECT_TRUE(d.getDir(2) < 5 || d.getDir(2) > 355) << d.getDir(2);
    EXPECT_EQ(d.getDir(4), MISS);
}
