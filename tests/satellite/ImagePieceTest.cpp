/*
 * Checks the joining of image tiles into a larger picture, and the colouring of images and their
 * conversion to grids. ImagePiece is tried in two ways: by slot number on a layout that set()
 * prepares, and by geographic position, where the domains of both images decide which pixels meet.
 * The ImageTool test then follows pixel indexes through value tables and colour fills. The images
 * with pixels come from tile(), which gives each a domain matching its size.
 */
#include "satellite/ImagePiece.h"

#include "core/Const.h"
#include "fields/Grid.h"
#include "geo/Domain.h"
#include "graphics/ColorMap.h"
#include "graphics/Image.h"
#include "plot/ColorFill.h"
#include "plot/ImageTool.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <vector>

using VYK::Domain;
using VYK::EarthPoint;
using VYK::GridPoint;
using VYK::Image;
using VYK::ImagePiece;
using VYK::ImageTool;

namespace {

// An 8-bit image of w x h on a latitude/longitude grid of 1-degree cells centred on
// (clat, clon), every pixel `value`.
void tile(Image& img, int w, int h, float clat, float clon, int value) {
    // Clears what an earlier use left in the image; the size in the domain text must be the same w
    // and h as in set().
    img.init();
    char text[120];
    std::snprintf(text, sizeof text, "ll,%g,%g,%d,%d,1,1", clat, clon, w, h);
    Domain d(text);
    img.set(w, h, 8);
    img.setDomain(d);
    img.allocData();
    for (int r = 0; r < h; ++r)
        for (int c = 0; c < w; ++c)
            img.setPixel(c, r, value);
}

} // namespace

TEST(ImagePieceTest, TilesOnALayout) {
    Image first, whole;
    tile(first, 4, 3, 50, -10, 7);
    ImagePiece pieces;
    EXPECT_EQ(pieces.nx, VYK::Const::MISS);
    ASSERT_EQ(pieces.set(whole, 3, 2, first), 1);
    EXPECT_EQ(whole.width, 12);
    EXPECT_EQ(whole.height, 6);
    EXPECT_EQ(whole.getVal(5, 5), 0);
    // The whole's first pixel is the first tile's, its centre (n - 1) / 2 cells from it.
    EarthPoint a, b;
    whole.tran(GridPoint(0, 0), a);
    first.tran(GridPoint(0, 0), b);
    EXPECT_NEAR(a.lat, b.lat, 1e-4);
    EXPECT_NEAR(a.lon, b.lon, 1e-4);
    // The whole is 8 columns wider than the tile and 3 rows higher, so with the first pixel held
    // in place its centre moves 4 degrees east and 1.5 degrees south.
    EXPECT_NEAR(whole.getDomainVal().clon, -10 + 4, 1e-4);
    EXPECT_NEAR(whole.getDomainVal().clat, 50 - 1.5, 1e-4);

    Image t;
    // This tile is centred on (0, 0), away from the whole's area, so only the slot numbers can
    // place it.
    tile(t, 4, 3, 0, 0, 40);
    t.setPixel(0, 0, 0);
    t.setPixel(1, 0, 255);
    whole.setPixel(4, 0, 99);
    whole.setPixel(5, 0, 98);
    // Slot (1, 0) covers columns 4 to 7 and rows 0 to 2, so the tile's first two pixels meet the
    // 99 and 98 set above.
    ASSERT_EQ(pieces.add(whole, 1, 0, t), 1);
    EXPECT_EQ(whole.getVal(4, 0), 99) << "0 is skipped";
    EXPECT_EQ(whole.getVal(5, 0), 98) << "255 is skipped";
    EXPECT_EQ(whole.getVal(6, 0), 40);
    EXPECT_EQ(whole.getVal(7, 2), 40);
    EXPECT_EQ(whole.getVal(8, 0), 0);
    // The last slot covers columns 8 to 11 and rows 3 to 5, which makes (11, 5) the whole's last
    // pixel.
    ASSERT_EQ(pieces.add(whole, 2, 1, t), 1);
    EXPECT_EQ(whole.getVal(11, 5), 40);
    // Slots run from 0 to 2 across and 0 to 1 down; one step beyond either end is refused.
    struct Refused {
        int ix, iy;
    } const refused[] = {{3, 0}, {0, 2}, {-1, 0}};
    for (Refused const& r : refused)
        EXPECT_EQ(pieces.add(whole, r.ix, r.iy, t), 0) << r.ix << "," << r.iy;
    Image big;
    tile(big, 20, 3, 0, 0, 1);
    EXPECT_EQ(pieces.add(whole, 0, 0, big), 0);
}

TEST(ImagePieceTest, AddByPositionWithAValueMap) {
    Image whole, piece;
    tile(whole, 10, 10, 0, 0, 0);
    whole.allocValues();
    for (int i = 0; i < 256; ++i)
        whole.setValue(i, static_cast<float>(i)); // whole: value = index
    // Both images are centred on the same point, so the 4 x 4 piece covers columns and rows 3 to 6
    // of the whole, and its pixel (0, 0) falls on (3, 3).
    tile(piece, 4, 4, 0, 0, 50);
    piece.allocValues();
    for (int i = 0; i < 256; ++i)
        piece.setValue(i, i * 2.0f); // piece: value = 2 * index
    piece.setPixel(0, 0, 0);
    piece.setPixel(1, 0, 255);
    ImagePiece pieces;
    ASSERT_EQ(pieces.add(whole, piece), 1);
    // Piece index 50 is worth 100, the whole's index 100.
    EXPECT_EQ(whole.getVal(4, 4), 100);
    EXPECT_EQ(whole.getVal(3, 3), 0) << "a piece 0 is skipped";
    EXPECT_EQ(whole.getVal(4, 3), 0) << "a piece 255 is skipped";
    EXPECT_EQ(whole.getVal(0, 0), 0) << "outside the piece";

    // Averaging: 100 onto 50 gives 75, onto 0 gives 100.
    Image w2, p2;
    tile(w2, 6, 1, 0, 0, 50);
    w2.setPixel(0, 0, 0);
    tile(p2, 6, 1, 0, 0, 100);
    // These two images have no value tables, so the indexes themselves are averaged: (50 + 100) /
    // 2 = 75. An index 0 in the whole counts as empty and takes the new pixel unchanged.
    pieces.setAverage(true);
    ASSERT_EQ(pieces.add(w2, p2), 1);
    EXPECT_EQ(w2.getVal(0, 0), 100);
    EXPECT_EQ(w2.getVal(3, 0), 75);
}

TEST(ImageToolTest, AddColorAndToGrid) {
    VYK::ColorMap map;
    map.add("black", 0, 0, 0);
    map.add("red", 1, 0, 0);
    map.add("green", 0, 1, 0);
    map.add("blue", 0, 0, 1);
    VYK::ColorFill byValue;
    byValue.set(map, "0:red,10:green,20:blue");
    ASSERT_TRUE(byValue.areValuesSet());

    // A value image: each table value's colour; a missing value black.
    Image values;
    tile(values, 2, 1, 0, 0, 1);
    values.setColorType(2);
    values.allocValues();
    // Value 5 lies in the step from 0 and becomes red, 15 in the step from 10 and becomes green.
    // Index 7 is given no value and stands for the missing ones.
    values.setValue(0, 5);
    values.setValue(1, 15);
    ASSERT_EQ(ImageTool::addColor(values, map, byValue), 1);
    EXPECT_EQ(values.colorType, 1);
    EXPECT_EQ(values.numColors, 256);
    EXPECT_FLOAT_EQ(values.getRed(0), 1);
    EXPECT_FLOAT_EQ(values.getGrn(1), 1);
    EXPECT_FLOAT_EQ(values.getRed(7), 0);
    EXPECT_FLOAT_EQ(values.getGrn(7), 0);

    // An indexed image with its own colours keeps them; one without gets the fill's.
    Image own;
    tile(own, 2, 1, 0, 0, 1);
    own.allocColors(2);
    own.setColor(1, 0.5f, 0.5f, 0.5f);
    ASSERT_EQ(ImageTool::addColor(own, map, byValue), 1);
    EXPECT_EQ(own.numColors, 2);
    EXPECT_FLOAT_EQ(own.getRed(1), 0.5f);
    Image bare;
    tile(bare, 2, 1, 0, 0, 1);
    ASSERT_EQ(ImageTool::addColor(bare, map, byValue), 1);
    EXPECT_EQ(bare.numColors, byValue.getNum());
    EXPECT_FLOAT_EQ(bare.getBlu(2), 1);
    Image direct;
    // Direct colour needs no table: the call succeeds and adds none.
    direct.set(1, 1, 24);
    direct.setColorType(0);
    ASSERT_EQ(ImageTool::addColor(direct, map, byValue), 1);
    EXPECT_EQ(direct.numColors, 0);

    // The grid: the values of the table, the header and the domain.
    Image img;
    tile(img, 3, 2, 45, 10, 1);
    // The one pixel that differs is in the last row, so a grid with its rows turned over would
    // fail the check at (2, 1).
    img.setPixel(2, 1, 2);
    img.allocValues();
    img.setValue(1, -5.5f);
    img.setValue(2, 12);
    img.setInfo("IR");
    VYK::Grid grid;
    ASSERT_EQ(ImageTool::toGrid(grid, img), 1);
    EXPECT_EQ(grid.getNx(), 3);
    EXPECT_EQ(grid.getNy(), 2);
    EXPECT_FLOAT_EQ(grid.getValue(0, 0), -5.5f);
    EXPECT_FLOAT_EQ(grid.getValue(2, 1), 12);
    EXPECT_NEAR(grid.getDomain().clat, 45, 1e-4);
}
