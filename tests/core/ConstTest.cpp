/*
 * Pins down the marker for missing values and the relations between the angle and earth radius
 * constants.
 */
#include "core/Const.h"

#include <cmath>
#include <gtest/gtest.h>

using VYK::Const;

TEST(Const, MissingMarkerIsExactAsFloat) {
    float missing = static_cast<float>(Const::MISS);
    EXPECT_EQ(missing, -9999.0f);
    // Values close to the marker are values, not missing.
    EXPECT_NE(std::nextafter(missing, 0.0f), missing);
    // Floats near 9999 lie about 0.00098 apart, so a difference of 0.001 survives the rounding.
    EXPECT_NE(-9999.001f, missing);
    EXPECT_NE(-9998.9f, missing);
}

TEST(Const, AngleConversionsAgree) {
    EXPECT_NEAR(Const::RDC * Const::DRC, 1.0, 1e-7);
    EXPECT_NEAR(Const::TWO_PI, 2 * Const::PI, 1e-8);
    EXPECT_LT(Const::EARTH_MIN, Const::EARTH_MEAN);
    EXPECT_LT(Const::EARTH_MEAN, Const::EARTH_MAJ);
}
