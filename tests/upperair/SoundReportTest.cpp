/*
 * Feeds small hand-made soundings to SoundParams, WindParams and UpaTool and compares the text
 * they print with exact report lines. A test builds an UpaData with sounding(), passes it to set()
 * where the class has one, and lets captured() collect what the print call writes to standard
 * output. Some numeric fields are checked beside the text, which tells a wrong calculation from a
 * wrong format. Missing data counts as a result too: dashes, blanks or a line left out.
 */
#include "core/Const.h"
#include "upperair/SoundParams.h"
#include "upperair/UpaCalc.h"
#include "upperair/UpaData.h"
#include "upperair/UpaTool.h"
#include "upperair/WindParams.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace VYK;

namespace {

constexpr float MISS = Const::MISS;

struct Row {
    float p, z, t, td, dir, spd;
};

// Rows must run from the ground up, because the first is marked as the surface, both by index and
// by kind. Without rows the UpaData stays as constructed.
UpaData sounding(std::vector<Row> const& rows) {
    UpaData d;
    for (Row const& r : rows)
        d.addLevel(UpaLevel(r.p, r.z, r.t, r.td, r.dir, r.spd));
    if (d.num > 0) {
        d.sfc = 0;
        d.levels[0].kind = UpaLevel::SURFACE;
    }
    return d;
}

// googletest allows one stdout capture at a time, so f must not call captured() itself.
template <class F> std::string captured(F f) {
    testing::internal::CaptureStdout();
    f();
    return testing::internal::GetCapturedStdout();
}

bool has(std::string const& text, std::string const& line) { return text.find(line) != std::string::npos; }

} // namespace

TEST(SoundParams, FreezingLevelsAndRiskTexts) {
    // Below freezing at the ground, a warm layer aloft, and a level without temperature
    // between two that cross.
    UpaData d = sounding({{1000, 100, -2, -4, 0, 0},
                          {950, 500, 3, 0, 0, 0},
                          {900, 950, 5, 1, 0, 0},
                          {875, 1180, MISS, MISS, 0, 0},
                          {850, 1400, -5, -9, 0, 0},
                          {700, 3000, -12, -20, 0, 0},
                          {500, 5600, -30, -40, 0, 0}});
    SoundParams sp;
    sp.set(d);
    std::string out = captured([&] { sp.print(); });
    EXPECT_TRUE(has(out, "Freezing level:      Surface below freezing\n")) << out;
    EXPECT_EQ(sp.frzLevel, -1);
    // From -2 to 3 C the crossing lies 2/5 of the way up, at 1000 - 0.4 * 50 = 980 mb.
    ASSERT_NE(sp.frzLevels[0].pres, MISS);
    EXPECT_NEAR(sp.frzLevels[0].pres, 980, 1) << "the crossing between 1000 and 950 mb";
    // Halfway from 5 to -5 C is 875 mb when temperature is linear in pressure; a logarithmic scale
    // would give 874.6 and miss the tolerance.
    EXPECT_NEAR(sp.frzLevels[1].pres, 875, 0.01) << "between the levels with temperatures, 900 and 850 mb";
    EXPECT_EQ(sp.frzLevels[2].pres, MISS);
    EXPECT_TRUE(has(out, "Wetbulb zero:        Below ground\n")) << out;
    EXPECT_FALSE(has(out, "nan")) << out;

    struct Risk {
        float SoundParams::*field;
        float value;
        char const* line;
    } risks[] = {
        {&SoundParams::liftedIndex, 2, "Lifted Index:              2.00 C Risk: Showers probable\n"},
        {&SoundParams::liftedIndex, -5,
         "Lifted Index:             -5.00 C Risk: Severe thunderstorms probable\n"},
        {&SoundParams::showalter, 3.5, "Showalter Index:           3.50 C Risk: None\n"},
        {&SoundParams::kIndex, 20,
         "K Index:                  20.00   Risk: 20-40 % chance of thunderstorms\n"},
        {&SoundParams::kIndex, 40,
         "K Index:                  40.00   Risk: > 80 % chance of thunderstorms\n"},
        {&SoundParams::sweatIndex, 350,
         "Sweat Index:             350.00   Risk: Showers and thunderstorms possible\n"},
        {&SoundParams::energyIndex, -1,
         "Energy Index:             -1.00   Risk: Scattered severe thunderstorms\n"},
        {&SoundParams::totalTotals, 50,
         "Total Totals Index:       50.00 C Risk: Scattered heavy thunderstorms\n"},
    };
    for (Risk const& r : risks) {
        // A new object per row keeps the previous row's value out of the report. set() is not
        // called, so the text depends on the assigned field alone.
        SoundParams one;
        one.*r.field = r.value;
        std::string text = captured([&] { one.print(); });
        EXPECT_TRUE(has(text, r.line)) << text;
    }
}

TEST(SoundParams, ASoundingFromAloftAndAOneLevelSounding) {
    // The lowest level is at 450 mb, so there is no air near the ground to lift, and the lines
    // that need it are left out altogether.
    SoundParams aloft;
    aloft.set(
        sounding({{450, 6500, -15, -20, 0, 0}, {300, 9400, -36, -48, 0, 0}, {200, 12000, -55, -65, 0, 0}}));
    std::string out = captured([&] { aloft.print(); });
    EXPECT_FALSE(has(out, "Lifted Index:")) << out;
    EXPECT_FALSE(has(out, "Precipitable")) << out;
    EXPECT_FALSE(has(out, "nan")) << out;

    // A single level gives no CCL line at all, whereas a search that runs and fails, as for the
    // dry sounding below, prints None.
    SoundParams one;
    one.set(sounding({{1000, 100, 25, 20, 180, 10}}));
    out = captured([&] { one.print(); });
    EXPECT_FALSE(has(out, "Conv cond level")) << out;

    // A CCL search that runs off the top of the sounding.
    SoundParams dry;
    dry.set(sounding({{1000, 0, 30, -30, 0, 0}, {900, 900, 40, -40, 0, 0}, {800, 1900, 50, -50, 0, 0}}));
    out = captured([&] { dry.print(); });
    EXPECT_TRUE(has(out, "Conv cond level (CCL): None\n")) << out;
}

TEST(WindParams, StormMotionEstimateAndKeep) {
    std::vector<Row> rows;
    // 71 levels reach 7000 m, so the 0-6000 m layer of the mean wind is fully covered.
    for (int k = 0; k <= 70; ++k)
        rows.push_back({1000 - 8.0f * k, 100.0f * k, 25 - 0.65f * k, 15 - 0.65f * k, 250, 40});
    UpaData d = sounding(rows);
    WindParams wp;
    wp.set(d);
    EXPECT_NEAR(wp.mean.dir, 250, 0.01);
    // The estimate turns 30 degrees to the right of the mean wind at 75 % of its speed: 250 + 30 =
    // 280 and 0.75 * 40 = 30.
    EXPECT_NEAR(wp.storm.dir, 280, 0.01);
    EXPECT_NEAR(wp.storm.speed, 30, 0.01);
    for (Row& r : rows)
        r.dir = 350;
    UpaData north = sounding(rows);
    WindParams wn;
    wn.set(north);
    // 350 + 30 = 380 wraps round to 20.
    EXPECT_NEAR(wn.storm.dir, 20, 0.01);

    WindParams given;
    given.cape = 1500;
    // The call with a motion must come first, so that the second has one to keep; a fresh estimate
    // there would give 280 at 30 instead.
    given.set(d, Wind(240, 20));
    given.set(d, Wind());
    EXPECT_FLOAT_EQ(given.storm.dir, 240) << "a missing storm motion keeps the one given before";
    EXPECT_FLOAT_EQ(given.storm.speed, 20);
    std::string out = captured([&] { given.print(); });
    EXPECT_TRUE(has(out, "\nWind Parameters\n")) << out;
    EXPECT_TRUE(has(out, "Storm direction:                 240.0 at   20.0 knts\n")) << out;
    EXPECT_TRUE(has(out, "Mean winds (0-6000m):            250.0 at   40.0 knts\n")) << out;
    EXPECT_FALSE(has(out, "nan")) << out;
}

TEST(UpaTool, LevelAndWindTableFields) {
    struct Case {
        UpaLevel level;
        std::string line;
    } cases[] = {
        // A 5 mb level of kind 0: the pressure in tenths, the kind as five characters.
        {UpaLevel(5, 35000, -40, MISS, MISS, MISS),
         "  0   5.0 35000 -40.0     -   -    -     -   -   - 1061.0     -     -     -     -\n"},
        // No dew point: dashes in every column that needs one, theta present.
        {UpaLevel(1000, 100, 20, MISS, 180, 10),
         "  0  1000   100  20.0     -   -    -     - 180  10 293.1     -     -     -     -\n"},
    };
    for (Case const& c : cases) {
        std::string out = captured([&] { UpaTool::printLevel(c.level); });
        EXPECT_EQ(out, c.line);
    }
    UpaLevel sfc(1000, 100, 20, 10, 270, 20);
    // kind holds bits that can be combined; the surface label wins over the mandatory one.
    sfc.kind = UpaLevel::SURFACE | UpaLevel::MANDATORY;
    std::string out = captured([&] { UpaTool::printLevel(sfc); });
    EXPECT_EQ(out.substr(0, 4), "SFC ");

    // The wind components in m/s; storm-relative to a storm of 270/15.
    UpaLevel west(850, 1500, 10, 5, 270, 20);
    // 20 knots are 20 * 0.5144 = 10.3 m/s; less the storm's 15 knots, 5 knots or 2.6 m/s remain.
    // The -0.0 is a rounding remainder of the northward component, and its sign is part of the
    // expected text.
    out = captured([&] { UpaTool::printWindLevel(west, Wind(270, 15)); });
    EXPECT_EQ(out, " 850  1500  270  20  10.3  -0.0 | 270   5   2.6  -0.0 \n");
    // A missing wind leaves blanks of the same width, so the separator keeps its column.
    UpaLevel calm(850, 1500, 10, 5, MISS, MISS);
    out = captured([&] { UpaTool::printWindLevel(calm, Wind(270, 15)); });
    EXPECT_EQ(out, " 850  1500                      |                     \n");
}

TEST(UpaTool, StormTableWithoutWindsAndStormMotion) {
    UpaData d = sounding({{1000, 100, 25, 20, MISS, MISS},
                          {850, 1500, 16, 12, MISS, MISS},
                          {500, 5800, -10, -22, MISS, MISS}});
    std::string out = captured([&] { UpaTool::printStormTable(d, Wind(270, 15)); });
    int rows = 0;
    for (size_t at = out.find(" NO DATA       | "); at != std::string::npos;
         at = out.find(" NO DATA       | ", at + 1))
        ++rows;
    EXPECT_EQ(rows, 9) << out;
    Wind storm;
    // The result comes back through the second argument; with no winds to average, its direction
    // is missing.
    UpaTool::calcStorm(d, storm);
    EXPECT_EQ(storm.dir, MISS);
}
