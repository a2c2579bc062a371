/*
 * Converts a small grid whose values are known by position into an Image, once with the default
 * value range and once with class limits, and checks the pixel indices and the value table.
 */
#include "graphics/GridImage.h"
#include "core/Const.h"
#include "core/FloatArray.h"
#include "fields/Grid.h"
#include "graphics/Image.h"

#include <gtest/gtest.h>

using namespace VYK;

namespace {

// A 16 x 16 grid holding 0 .. 255 row by row.
Grid ramp() {
    // Column x of row y holds 16 * y + x, so (5, 3) is 53 and (4, 6) is 100.
    Grid g(16, 16);
    g.allocData();
    float* d = g.getData();
    for (int k = 0; k < 256; ++k)
        d[k] = static_cast<float>(k);
    g.setInfo("Ramp");
    return g;
}

} // namespace

TEST(GridImage, RangeTableWithoutClasses) {
    Grid g = ramp();
    Image im;
    ASSERT_EQ(GridImage::toImage(im, g), 1);
    EXPECT_EQ(im.width, 16);
    EXPECT_EQ(im.height, 16);
    EXPECT_EQ(im.colorType, 2);
    EXPECT_STREQ(im.getInfo(), "Ramp");
    for (int v : {0, 1, 128, 255})
        EXPECT_FLOAT_EQ(im.getValue(v), static_cast<float>(v));
    EXPECT_EQ(im.getVal(0, 0), 0);
    EXPECT_EQ(im.getVal(5, 3), 53);
    EXPECT_EQ(im.getVal(15, 15), 255);
}

TEST(GridImage, ClassesPickTheirInterval) {
    Grid g = ramp();
    g.getData()[1] = Const::MISS;
    FloatArray classes;
    for (float c : {10.0f, 100.0f, 200.0f})
        classes.add(c);
    Image im;
    // A pixel gets the index of the last limit not above its value; values below the first limit
    // and missing ones share index 0.
    ASSERT_EQ(GridImage::toImage(im, g, classes), 1);
    EXPECT_EQ(im.getVal(0, 0), 0);   // below the first class
    EXPECT_EQ(im.getVal(1, 0), 0);   // missing
    EXPECT_EQ(im.getVal(10, 0), 0);  // 10 <= v < 100
    EXPECT_EQ(im.getVal(4, 6), 1);   // 100
    EXPECT_EQ(im.getVal(15, 15), 2); // at or above the last class
}
