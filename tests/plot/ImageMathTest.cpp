#include "plot/ImageMath.h"
#include "fields/Grid.h"
#include "geo/Domain.h"
#include "geo/EarthRange.h"
#include "geo/GeomBox.h"
#include "graphics/ColorMap.h"
#include "graphics/Image.h"
#include "graphics/RGB.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <tuple>
#include <vector>

using VYK::Image;
using VYK::ImageMath;
using VYK::RGB;

namespace {

std::vector<int> pixels(Image& img) {
    std::vector<int> v;
    for (int r = 0; r < img.height; ++r)
        for (int c = 0; c < img.width; ++c)
            v.push_back(img.getVal(c, r));
    return v;
}

} // namespace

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
    for (int c = 0; c < 300; ++c)
        many.setPixel(c, 0, c < 256 ? c << 16 : (c - 256) << 16 | 1);
    ASSERT_EQ(ImageMath::toIndex(many, 8, out), 1);
    EXPECT_EQ(out.numColors, 256);
    EXPECT_EQ(out.getVal(260, 0), 4);
}

namespace {

using VYK::Domain;
using VYK::EarthPoint;
using VYK::GridPoint;

// An 8-bit value image on a latitude/longitude grid of 1-degree cells centred on (clat, clon);
// pixel (c, r) is 1 + (c + 2 r) mod 200, never 0.
void lattice(Image& img, int w, int h, float clat, float clon) {
    img.init();
    char text[120];
    std::snprintf(text, sizeof text, "ll,%g,%g,%d,%d,1,1", clat, clon, w, h);
    Domain d(text);
    img.set(w, h, 8);
    img.setDomain(d);
    img.setColorType(2);
    img.allocData();
    for (int r = 0; r < h; ++r)
        for (int c = 0; c < w; ++c)
            img.setPixel(c, r, 1 + (c + 2 * r) % 200);
}

EarthPoint earthAt(Image& img, float c, float r) {
    EarthPoint e;
    img.tran(GridPoint(c, r), e);
    return e;
}

} // namespace

TEST(ImageMathTest, ToIndexWithAColourMapGreyAndTrueColour) {
    Image rgb;
    rgb.set(3, 1, 24);
    rgb.setColorType(0);
    rgb.setRedMask(0xFF0000);
    rgb.setGrnMask(0x00FF00);
    rgb.setBluMask(0x0000FF);
    rgb.allocData();
    rgb.setPixel(0, 0, 0xFF0000);
    rgb.setPixel(1, 0, 0xFF00FF); // as near to red as to blue and white: the first wins
    rgb.setPixel(2, 0, 0xF0F0F0);
    rgb.setTransColor(0xF0F0F0);
    VYK::ColorMap map;
    map.add("black", 0, 0, 0);
    map.add("red", 1, 0, 0);
    map.add("blue", 0, 0, 1);
    map.add("white", 1, 1, 1);
    Image out;
    ASSERT_EQ(ImageMath::toIndex(rgb, map, out), 1);
    EXPECT_EQ(out.numColors, map.getNum());
    EXPECT_EQ(out.getVal(0, 0), map.getInd("red"));
    EXPECT_EQ(out.getVal(1, 0), map.getInd("red"));
    EXPECT_EQ(out.getVal(2, 0), map.getInd("white"));
    EXPECT_EQ(out.transColor, map.getInd("white"));

    ASSERT_EQ(ImageMath::toGray(rgb, out), 1);
    EXPECT_EQ(out.getVal(0, 0), 85);
    EXPECT_EQ(out.getVal(2, 0), 240);
    EXPECT_EQ(out.numColors, 256);
    EXPECT_FLOAT_EQ(out.getRed(240), 240 / 255.0f);

    // Indexed to direct colour: the colours, an off colour black; a grey value image grey.
    Image idx;
    idx.set(2, 1, 8);
    idx.allocData();
    idx.allocColors(2);
    idx.setColor(0, -1, -1, -1);
    idx.setColor(1, 0, 1, 0.5f);
    idx.setPixel(1, 0, 1);
    ASSERT_EQ(ImageMath::toTrueColor(idx, out), 1);
    EXPECT_EQ(out.depth, 24);
    EXPECT_EQ(out.getVal(0, 0), 0);
    EXPECT_EQ(out.getVal(1, 0), 0x00FF7F);
    RGB c;
    out.getRGB(1, 0, c);
    EXPECT_FLOAT_EQ(c.g, 1);
    Image values;
    values.set(1, 1, 8);
    values.setColorType(2);
    values.allocData();
    values.setPixel(0, 0, 0x21);
    ASSERT_EQ(ImageMath::toTrueColor(values, 32, out), 1);
    EXPECT_EQ(out.bitsPixel, 32);
    EXPECT_EQ(out.getVal(0, 0), 0x212121);
    ASSERT_EQ(ImageMath::toTrueColor(rgb, out), 1);
    EXPECT_EQ(out.getVal(2, 0), 0xF0F0F0); // already direct: a copy
}

TEST(ImageMathTest, CompressColor) {
    Image img;
    img.set(4, 1, 8);
    img.allocData();
    img.allocColors(4);
    img.setColor(0, 1, 0, 0);
    img.setColor(1, 0, 1, 0);
    img.setColor(2, 1, 0, 0); // a second red
    img.setColor(3, 0, 0, 1);
    for (int c = 0; c < 4; ++c)
        img.setPixel(c, 0, c);
    ASSERT_EQ(ImageMath::compressColor(img), 1);
    EXPECT_EQ(pixels(img), (std::vector<int>{0, 1, 0, 2}));
    EXPECT_FLOAT_EQ(img.getBlu(2), 1);
    Image rgb;
    rgb.set(1, 1, 24);
    rgb.setColorType(0);
    rgb.allocData();
    rgb.setPixel(0, 0, 5);
    EXPECT_EQ(ImageMath::compressColor(rgb), 0);
    EXPECT_EQ(rgb.getVal(0, 0), 5);
}

// Clipping and scaling keep every pixel where it was on the earth, and reach the last row and
// column of the input.
TEST(ImageMathTest, ClipAndScaleKeepThePlace) {
    Image img;
    lattice(img, 100, 80, 40, -100);
    Image out;
    VYK::GeomBox box(10, 20, 30, 16); // even sizes: the centre lies between pixels
    ASSERT_EQ(ImageMath::clip(img, box, out), 1);
    EXPECT_EQ(out.width, 30);
    EXPECT_EQ(out.height, 16);
    EXPECT_EQ(out.source, 1);
    EXPECT_EQ(out.numColors, 0);
    EXPECT_EQ(out.getVal(0, 0), img.getVal(10, 20));
    EXPECT_EQ(out.getVal(29, 15), img.getVal(39, 35));
    for (auto [c, r] : {std::pair{0.0f, 0.0f}, {29.0f, 15.0f}, {14.5f, 7.5f}}) {
        EarthPoint a = earthAt(out, c, r), b = earthAt(img, 10 + c, 20 + r);
        EXPECT_NEAR(a.lat, b.lat, 1e-3) << c << "," << r;
        EXPECT_NEAR(a.lon, b.lon, 1e-3) << c << "," << r;
    }
    // The last column and row of the input are sampled, not zeros.
    VYK::GeomBox corner(90, 70, 10, 10);
    ASSERT_EQ(ImageMath::clip(img, corner, out), 1);
    EXPECT_EQ(out.getVal(9, 9), img.getVal(99, 79));

    // By range: the north-west corner first.
    EarthPoint nw = earthAt(img, 10, 20), se = earthAt(img, 40, 36);
    VYK::EarthRange range(se.lat, nw.lat, nw.lon, se.lon);
    ASSERT_EQ(ImageMath::clip(img, range, out), 1);
    EXPECT_EQ(out.width, 30);
    EXPECT_EQ(out.getVal(0, 0), img.getVal(10, 20));
    // By centre: the point at the result's centre.
    EarthPoint centre = earthAt(img, 50, 40);
    ASSERT_EQ(ImageMath::clip(img, centre, 21, 11, out), 1);
    EXPECT_EQ(out.getVal(10, 5), img.getVal(50, 40));
    EarthPoint mid = earthAt(out, 10, 5);
    EXPECT_NEAR(mid.lat, centre.lat, 1e-3);

    // Scale: refused below 0.1; half the pixels over the same extent.
    Image before;
    lattice(before, 3, 3, 0, 0);
    out = before;
    EXPECT_EQ(ImageMath::scale(img, 0.05f, out), 0);
    EXPECT_EQ(pixels(out), pixels(before));
    ASSERT_EQ(ImageMath::scale(img, 0.5f, out), 1);
    EXPECT_EQ(out.width, 50);
    EXPECT_EQ(out.height, 40);
    for (auto [c, r, c2, r2] : {std::tuple{0.0f, 0.0f, 0.0f, 0.0f}, {49.0f, 39.0f, 99.0f, 79.0f}}) {
        EarthPoint a = earthAt(out, c, r), b = earthAt(img, c2, r2);
        EXPECT_NEAR(a.lat, b.lat, 1e-3);
        EXPECT_NEAR(a.lon, b.lon, 1e-3);
    }
    EXPECT_EQ(out.getVal(49, 39), img.getVal(99, 79));
    EXPECT_NE(out.getVal(49, 20), 0);
}

TEST(ImageMathTest, RemapMergeAndBlank) {
    Image img;
    lattice(img, 20, 10, 0, 0);
    Image out, before;
    lattice(before, 2, 2, 0, 0);
    out = before;
    Domain none;
    EXPECT_EQ(ImageMath::remap(img, none, out), 0);
    EXPECT_EQ(pixels(out), pixels(before));
    Domain wider("ll,0,0,40,10,1,1");
    ASSERT_EQ(ImageMath::remap(img, wider, out), 1);
    EXPECT_EQ(out.getVal(0, 5), 0);                  // outside the input
    EXPECT_EQ(out.getVal(10, 5), img.getVal(0, 5));  // the input's first column
    EXPECT_EQ(out.getVal(29, 9), img.getVal(19, 9)); // and its last

    // Merge: only the overlay's non-zero pixels, where it lies.
    Image base;
    lattice(base, 20, 10, 0, 0);
    Image over;
    lattice(over, 4, 4, 0, 0);
    over.clearData();
    over.setPixel(1, 1, 222);
    over.setPixel(3, 3, 221); // the overlay's last pixel counts too
    ASSERT_EQ(ImageMath::merge(base, over), 1);
    EXPECT_EQ(base.getVal(9, 4), 222);
    int changed = 0;
    for (int r = 0; r < 10; ++r)
        for (int c = 0; c < 20; ++c)
            changed += base.getVal(c, r) != img.getVal(c, r);
    EXPECT_EQ(changed, 2);
    EXPECT_EQ(base.getVal(11, 6), 221);

    // Blank by a box across the date line (west 170, east -170): 175 and -175 stay, 160 and
    // -160 go, and so does the far side of the earth.
    Image wide;
    char text[80];
    std::snprintf(text, sizeof text, "ll,0,180,9,1,5,5");
    Domain d(text); // 160, 165 ... 200 east
    wide.set(9, 1, 8);
    wide.setDomain(d);
    wide.allocData();
    for (int c = 0; c < 9; ++c)
        wide.setPixel(c, 0, 9);
    EarthPoint nw(10, 170), se(-10, -170);
    ASSERT_EQ(ImageMath::blank(wide, nw, se), 1);
    EXPECT_EQ(pixels(wide), (std::vector<int>{0, 0, 9, 9, 9, 9, 9, 0, 0}));
    Image zero;
    lattice(zero, 3, 1, 0, 0);
    ASSERT_EQ(ImageMath::blank(zero, nw, se), 1);
    EXPECT_EQ(pixels(zero), (std::vector<int>{0, 0, 0})) << "longitudes -1, 0 and 1 are far outside";
    // By radius about the projection's point (the first two parameters).
    Image disc;
    Domain ps("ps:90:0,90,0,21,21,1,1");
    disc.set(21, 21, 8);
    disc.setDomain(ps);
    disc.allocData();
    disc.clearData();
    for (int r = 0; r < 21; ++r)
        for (int c = 0; c < 21; ++c)
            disc.setPixel(c, r, 5);
    ASSERT_EQ(ImageMath::blank(disc, 5.0f), 1);
    EXPECT_EQ(disc.getVal(10, 10), 5);
    EXPECT_EQ(disc.getVal(0, 0), 0);
    EarthPoint e = earthAt(disc, 10, 14);
    EXPECT_EQ(disc.getVal(10, 14), 90 - e.lat <= 5 ? 5 : 0);
}

TEST(ImageMathTest, MasksByAGrid) {
    Image img;
    lattice(img, 4, 1, 0, 0); // values 1, 2, 3, 4
    VYK::Grid grid;
    grid.setSize(4, 1);
    Domain d("ll,0,0,4,1,1,1");
    grid.setDomain(d);
    grid.allocData();
    grid.setValue(0, 0, 5);
    grid.setValue(1, 0, 2);
    grid.setValue(2, 0, 0);
    grid.setValue(3, 0, 9);
    Image out;
    ASSERT_EQ(ImageMath::maskGreater(out, img, grid), 1);
    EXPECT_EQ(pixels(out), (std::vector<int>{1, 0, 0, 4}));
    ASSERT_EQ(ImageMath::maskLesser(out, img, grid), 1);
    EXPECT_EQ(pixels(out), (std::vector<int>{0, 0, 3, 0}));
    // Where the grid has no value every pixel goes.
    VYK::Grid empty;
    empty.setSize(4, 1);
    empty.setDomain(d);
    empty.allocData();
    ASSERT_EQ(ImageMath::maskGreater(out, img, empty), 1);
    EXPECT_EQ(pixels(out), (std::vector<int>{0, 0, 0, 0}));
}
