/*
 * Checks the conversion between pixel indexes and Celsius temperatures, both as a value table that
 * a calibration text puts on an image and as direct functions for single values. The first test
 * compares table entries with worked temperatures or with the direct functions; the second pins
 * those functions to numbers and then inverts them.
 */
#include "satellite/SatTool.h"

#include "core/Const.h"
#include "graphics/Image.h"

#include <gtest/gtest.h>

using VYK::Image;
using VYK::SatTool;

namespace {

float const MISS = static_cast<float>(VYK::Const::MISS);

// The value table is left unallocated, so a test can tell whether addCalibration made one.
Image valueImage() {
    Image img;
    img.set(2, 2, 8);
    img.allocData();
    return img;
}

} // namespace

TEST(SatToolTest, NamedAndExplicitCalibrations) {
    // The goes7 rows straddle a change of step: 57 - 0.5 * 176 = -31, then one degree a count, so
    // 255 gives -31 - 79 = -110. In "330:-0.5" the count runs down from 255 and is divided by the
    // second number: index 0 gives 330 + 255 / -0.5 = -180 K, or -453.15 C.
    struct Case {
        char const* name;
        int index;
        float celsius;
    } const cases[] = {
        {"goes7", 175, -30.5f},
        {"goes7", 176, -31},
        {"goes7", 0, 57},
        {"goes7", 255, -110},
        {"meti", 130, 10},
        {"meti", 131, 9.5f},
        {"meti", 170, -10},
        {"meti", 171, -11},
        {"meti", 0, 53.3333f},
        {"mete", 173, -10},
        {"mete", 174, -11},
        {"mete", 0, 76.5f},
        {"330:-0.5", 255, 56.85f},
        {"330:-0.5", 0, -453.15f},
        // Planck forms at the warm end; each agrees with its own index form below.
        {"goesi", 0, SatTool::toIRGITemp(0)},
        {"mtsat", 100, SatTool::toIRMTTemp(100)},
        {"1344.3:50789.3:-15.68", 40, SatTool::toIRGITemp(40)},
    };
    for (Case const& c : cases) {
        Image img = valueImage();
        ASSERT_EQ(SatTool::addCalibration(img, c.name), 1);
        EXPECT_NEAR(img.getValue(c.index), c.celsius, 1e-3) << c.name << " " << c.index;
    }
    // A text without numbers leaves an allocated table, all missing; an empty one nothing.
    Image img = valueImage();
    // The result is 1 here too, so it does not tell whether temperatures were filled in.
    ASSERT_EQ(SatTool::addCalibration(img, "none"), 1);
    ASSERT_TRUE(img.values);
    for (int i = 0; i < 256; ++i)
        EXPECT_EQ(img.getValue(i), MISS);
    Image untouched = valueImage();
    EXPECT_EQ(SatTool::addCalibration(untouched, ""), 1);
    EXPECT_EQ(SatTool::addCalibration(untouched, nullptr), 1);
    EXPECT_FALSE(untouched.values);
}

TEST(SatToolTest, TemperaturesAndIndexesBothWays) {
    // The Planck forms worked out by hand.
    EXPECT_NEAR(SatTool::toIRGITemp(0), 67.7871, 1e-3);
    EXPECT_NEAR(SatTool::toIRGITemp(200), -29.6072, 1e-3);
    EXPECT_NEAR(SatTool::toIRMTTemp(255), -130.4885, 1e-3);
    EXPECT_NEAR(SatTool::toIRMTTemp(100), 21.3162, 1e-3);
    for (int i : {10, 60, 120, 176, 200, 240}) {
        // Half and whole degrees are exact in float, so this round trip must be exact; the others
        // may be one count off.
        EXPECT_EQ(SatTool::toIRG7Ind(SatTool::toIRG7Temp(i)), i) << i;
        EXPECT_NEAR(SatTool::toIRGIInd(SatTool::toIRGITemp(i)), i, 1) << i;
        EXPECT_NEAR(SatTool::toIRMTInd(SatTool::toIRMTTemp(i)), i, 1) << i;
        EXPECT_NEAR(SatTool::toIRInd(SatTool::toIRTemp(i, 200, 0.1f), 200, 0.1f), i, 1) << i;
        EXPECT_NEAR(SatTool::toIRInd(SatTool::toIRTemp(i, 1300, 50000, 10), 1300, 50000, 10), i, 1) << i;
    }
    EXPECT_EQ(SatTool::toIRG7Ind(-30), 174);
    EXPECT_EQ(SatTool::toIRG7Ind(-31), 176);
    // A kelvin value equal to the missing marker reads back missing.
    EXPECT_EQ(SatTool::toIRTemp(255, MISS, 1), MISS);
}
