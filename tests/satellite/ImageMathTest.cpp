/*
 * Checks how ImageMath::toIndex makes an 8-bit indexed image from indexed, direct-colour and
 * data-value sources. All the cases write into the same `out`, so each call must also replace the
 * size, colours and transparent colour left by the call before it.
 */
#include "satellite/ImageMath.h"
#include "graphics/Image.h"
#include "graphics/RGB.h"

#include <gtest/gtest.h>

using VYK::Image;
using VYK::ImageMath;
using VYK::RGB;

TEST(ImageMathTest, ToIndex) {
    // An indexed source is copied whole.
    Image indexed;
    indexed.set(3, 2, 8);
    indexed.allocData();
    indexed.allocColors(4);
    indexed.setColor(2, 1, 0, 0);
    indexed.setPixel(1, 1, 2);
    indexed.setTransColor(2);
    Image out;
    ASSERT_EQ(ImageMath::toIndex(indexed, 8, out), 1);
    EXPECT_EQ(out.numColors, 4);
    EXPECT_EQ(out.getVal(1, 1), 2);
    EXPECT_EQ(out.transColor, 2);

    // Direct colour: the distinct colours in row order; the transparent raw value becomes the
    // index of its colour.
    Image rgb;
    rgb.set(3, 2, 24);
    rgb.setColorType(0);
    rgb.setRedMask(0xFF0000);
    rgb.setGrnMask(0x00FF00);
    rgb.setBluMask(0x0000FF);
    rgb.allocData();
    // Read row by row, red is met first and gets index 0, green 1, blue 2 and black 3; repeated
    // colours reuse their index.
    int const raw[2][3] = {{0xFF0000, 0x00FF00, 0xFF0000}, {0x0000FF, 0x00FF00, 0x000000}};
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c)
            rgb.setPixel(c, r, raw[r][c]);
    rgb.setTransColor(0x0000FF);
    rgb.setInfo("direct");
    ASSERT_EQ(ImageMath::toIndex(rgb, 8, out), 1);
    EXPECT_EQ(out.colorType, 1);
    EXPECT_EQ(out.depth, 8);
    EXPECT_EQ(out.bytesLine, 3);
    EXPECT_STREQ(out.getInfo(), "direct");
    EXPECT_EQ(out.numColors, 4);
    int const want[2][3] = {{0, 1, 0}, {2, 1, 3}};
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(out.getVal(c, r), want[r][c]) << c << "," << r;
    // The raw value 0x0000FF is blue, the third distinct colour, hence index 2.
    EXPECT_EQ(out.transColor, 2);
    EXPECT_FLOAT_EQ(out.getBlu(2), 1);
    EXPECT_EQ(rgb.getVal(0, 1), 0x0000FF); // the source is not changed

    // Data values have no colours: one black colour. More than 256 colours: the nearest.
    Image values;
    values.set(2, 2, 8);
    values.setColorType(2);
    values.allocData();
    values.setPixel(1, 1, 99);
    ASSERT_EQ(ImageMath::toIndex(values, 8, out), 1);
    EXPECT_EQ(out.numColors, 1);
    EXPECT_EQ(out.getVal(1, 1), 0);

    Image many;
    many.set(300, 1, 24);
    many.setColorType(0);
    many.setRedMask(0xFF0000);
    many.setGrnMask(0x00FF00);
    many.setBluMask(0x0000FF);
    many.allocData();
    // The first 256 pixels use up the table with pure reds 0 to 255. The other 44 add a blue of 1,
    // so they are new colours with no free entry: pixel 260 has red 4 and blue 1, and the nearest
    // entry is index 4.
    for (int c = 0; c < 300; ++c)
        many.setPixel(c, 0, c < 256 ? c << 16 : (c - 256) << 16 | 1);
    ASSERT_EQ(ImageMath::toIndex(many, 8, out), 1);
    EXPECT_EQ(out.numColors, 256);
    EXPECT_EQ(out.getVal(260, 0), 4);
}
