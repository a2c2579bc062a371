/*
 * Builds small images in memory and checks what comes back from pixel reads and writes, sampling,
 * colour lookups, value tables, copies and map transforms. Raw values are stored first and then
 * read along different paths: getVal gives the stored number, integer getPixel goes through the
 * colour table, floating getPixel samples between pixels, and getValue goes through the value
 * table. Calls outside the image or a table are expected to answer 0 or Const::MISS. Several tests
 * change one image step by step, so their checks depend on the order of the lines.
 */
#include "graphics/Image.h"
#include "core/Const.h"
#include "core/FloatArray.h"
#include "geo/Domain.h"
#include "geo/EarthPoint.h"
#include "geo/GridPoint.h"
#include "graphics/RGB.h"

#include <cmath>
#include <gtest/gtest.h>
#include <vector>

using VYK::Const;
using VYK::Image;
using VYK::RGB;

namespace {

// An image of w x h pixels of the given depth with its pixel data.
void make(Image& img, int w, int h, int depth) {
    // Size and depth come first, because the amount that allocData takes follows from them.
    img.set(w, h, depth);
    img.allocData();
}

// An 8-bit image whose rows are given; rows are padded to the longest.
void make8(Image& img, std::vector<std::vector<int>> const& rows) {
    // The width is that of rows[0], read unchecked, so at least one row must be given.
    make(img, static_cast<int>(rows[0].size()), static_cast<int>(rows.size()), 8);
    for (int r = 0; r < static_cast<int>(rows.size()); ++r)
        for (int c = 0; c < static_cast<int>(rows[r].size()); ++c)
            img.setPixel(c, r, rows[r][c]);
}

// A stdout capture cannot be nested in another one, so this must not be called while a capture is
// running.
std::string printed(Image const& img) {
    testing::internal::CaptureStdout();
    img.print();
    return testing::internal::GetCapturedStdout();
}

} // namespace

TEST(ImageTest, FreshImageAndLayout) {
    Image img;
    EXPECT_EQ(img.byteOrder, 1);
    EXPECT_EQ(img.colorType, 1);
    EXPECT_EQ(img.transColor, -1);
    EXPECT_EQ(img.pixAve, 1);
    EXPECT_EQ(img.cutBase, -1);
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(img.cutoff[k], Const::MISS);
    EXPECT_FALSE(img.validData());
    // The cutoff line is printed once boundaries exist; CutoffRangesGovernBlending looks for it
    // after setting some.
    EXPECT_EQ(printed(img).find("Cutoff"), std::string::npos);
    EXPECT_EQ(img.getVal(0, 0), 0);
    EXPECT_EQ(img.setPixel(0, 0, 1), 0);

    img.set(10, 4, 24);
    EXPECT_EQ(img.bitsPixel, 24);
    // 10 pixels of 24 bits are 240 bits, or 30 bytes; four such lines make the 120 bytes expected
    // below.
    EXPECT_EQ(img.bytesLine, 30);
    img.allocData();
    EXPECT_EQ(img.getDataSize(), 120);
    img.set(5, 3, 12);
    // 5 pixels of 12 bits are 60 bits, and 60 / 8 is cut to 7.
    EXPECT_EQ(img.bytesLine, 7); // integer division
    img.set(0, 3, 8);
    img.allocData();
    EXPECT_FALSE(img.validData());
    // A line is 4194304 bytes and there are 1048576 lines, a product of 2^42 that a 32-bit size
    // cannot hold.
    img.set(1 << 20, 1 << 20, 32); // a garbled header asking for 4 TB gets nothing
    img.allocData();
    EXPECT_FALSE(img.validData());
}

TEST(ImageTest, MultiByteOrders) {
    Image img;
    make(img, 2, 2, 24);
    unsigned char row[6];
    // The bytes are put straight into the data, so the reading order is tested without relying on
    // setPixel.
    img.data[0] = 1, img.data[1] = 2, img.data[2] = 3;
    img.setByteOrder(0);
    EXPECT_EQ(img.getVal(0, 0), 3 * 65536 + 2 * 256 + 1);
    img.setByteOrder(1);
    EXPECT_EQ(img.getVal(0, 0), 1 * 65536 + 2 * 256 + 3);
    // An order other than 0 or 1 gives no value from getVal, while getRow still copies the raw
    // bytes: 2 pixels of 3 bytes make 6.
    img.setByteOrder(7);
    EXPECT_EQ(img.getVal(0, 0), 0);
    EXPECT_EQ(img.getRow(0, row), 6);
    EXPECT_EQ(row[2], 3);
    EXPECT_EQ(img.getRow(2, row), 0);

    // Stored values read back in both orders, at every storage width.
    for (int bits : {8, 16, 24, 32})
        for (int order : {0, 1}) {
            Image im;
            make(im, 3, 2, bits);
            im.setByteOrder(order);
            // A value close to the top of the range uses each byte of the pixel: 249 for 8 bits,
            // 65529 for 16. 32 bits need their own constant because shifting a 32-bit 1 by 32 is
            // undefined. That constant is negative as an int, hence the comparison as unsigned.
            unsigned value = bits == 32 ? 0xfedcba98u : (1u << bits) - 7;
            ASSERT_EQ(im.setPixel(2, 1, static_cast<int>(value)), 1);
            EXPECT_EQ(static_cast<unsigned>(im.getVal(2, 1)), value) << bits << " " << order;
            // The offset is one full line plus two pixels; at 24 bits that is 9 + 6 = 15.
            EXPECT_EQ(im.lastOffset, 3 * bits / 8 + 2 * bits / 8);
            EXPECT_EQ(im.getVal(3, 1), 0);
            EXPECT_EQ(im.getVal(-1, 0), 0);
            EXPECT_EQ(im.setPixel(0, 2, 1), 0);
        }

    // A 16-bit pixel of getPixel is always read first byte high.
    Image s;
    make(s, 2, 2, 16);
    s.setByteOrder(0);
    s.setPixel(1, 0, 0x1234);
    // Order 0 stores 0x1234 as the bytes 34 12. getVal honours the order and restores the value,
    // whereas getPixel takes 34 as the high byte.
    EXPECT_EQ(s.getVal(1, 0), 0x1234);
    EXPECT_EQ(s.getPixel(1, 0), 0x3412);
}

TEST(ImageTest, HeaderThatDoesNotMatchItsDataReadsNothingBeyondIt) {
    Image img;
    make(img, 4, 4, 8);
    // Pixel (3, 3) is now at byte 3 * 1000 + 3 = 3003.
    img.setBytesLine(1000); // pixel addresses now run far past the 16 bytes held
    // The wider header lets more columns pass a check against the width, so the size of the data
    // held has to stop the access.
    img.setWidth(100);
    EXPECT_EQ(img.getVal(3, 3), 0);
    EXPECT_EQ(img.setPixel(3, 3, 9), 0);
    EXPECT_EQ(img.getPixel(2.5f, 2.5f), 0);
    unsigned char row[1000];
    EXPECT_EQ(img.getRow(1, row), 0);
    // The one-argument setPixel takes no position of its own; with lastOffset at 500, past the 16
    // bytes, it must refuse.
    img.lastOffset = 500;
    EXPECT_EQ(img.setPixel(9), 0);
    // Pixel (0, 0) lies within the data, so here it is the depth of 12 bits that yields nothing. A
    // return of 1 from setPixel is therefore no proof that a value was stored.
    img.setBitsPixel(12);
    EXPECT_EQ(img.getVal(0, 0), 0);
    EXPECT_EQ(img.setPixel(0, 0, 5), 1); // stores nothing
}

TEST(ImageTest, ColourTableAndDeviceValues) {
    Image img;
    make8(img, {{200, 3}, {0, 15}});
    // A refused size must leave the image without a table.
    EXPECT_EQ(img.allocColors(0), 0);
    EXPECT_EQ(img.numColors, 0);
    ASSERT_EQ(img.allocColors(16), 1);
    for (int i = 0; i < 16; ++i)
        img.setColorVal(i, 1000 + i);
    EXPECT_EQ(img.setColorVal(16, 5), 0);
    EXPECT_EQ(img.setColor(-1, 1, 1, 1), 0);
    EXPECT_FLOAT_EQ(img.getRed(99), 0);
    // The raw 200 is past entry 15, so it takes that entry's 1015; the raw 3 has an entry of its
    // own, 1003.
    EXPECT_EQ(img.getPixel(0, 0), 1015); // beyond the table: the last entry
    EXPECT_EQ(img.getPixel(1, 0), 1003);
    EXPECT_EQ(img.getPixel(0.0f, 0.0f), 200); // sampling gives the raw byte
    // Blending the four pixels would give about 53; the 3 is the nearest pixel, (1, 0).
    EXPECT_EQ(img.getPixel(0.6f, 0.4f), 3);
}

TEST(ImageTest, ColoursOfPixels) {
    RGB c;
    // Indexed: the table's entry; a raw value beyond the table takes the last entry.
    Image idx;
    make8(idx, {{1, 250}});
    idx.allocColors(2);
    idx.setColor(0, 0.1f, 0.2f, 0.3f);
    idx.setColor(1, 0.4f, 0.5f, 0.6f);
    // The return value is the raw pixel, not the table index used: 250 comes back as 250 although
    // entry 1 supplies its colour.
    EXPECT_EQ(idx.getRGB(0, 0, c), 1);
    EXPECT_FLOAT_EQ(c.g, 0.5f);
    EXPECT_EQ(idx.getRGB(1, 0, c), 250);
    EXPECT_FLOAT_EQ(c.b, 0.6f);
    Image bare;
    make8(bare, {{7}});
    bare.getRGB(0, 0, c);
    EXPECT_TRUE(c.isBlack());

    // Direct colour through masks, a zero mask giving no component.
    Image direct;
    make(direct, 2, 1, 32);
    direct.setColorType(0);
    direct.setRedMask(0x00ff0000u);
    direct.setGrnMask(0x0000ff00u);
    direct.setBluMask(0);
    // The masks cut out ff for red and 80 for green. Each part is divided by the largest value its
    // mask can hold, so green is 128 / 255.
    direct.setPixel(0, 0, 0x00ff80ff);
    EXPECT_EQ(direct.getRGB(0, 0, c), 0x00ff80ff);
    EXPECT_FLOAT_EQ(c.r, 1);
    EXPECT_FLOAT_EQ(c.g, 128 / 255.0f);
    EXPECT_FLOAT_EQ(c.b, 0);
    // The same green byte 80 now gives only its upper four bits, 8, and the divisor falls to 15.
    direct.setGrnMask(0x0000f000u); // a 4-bit component
    direct.getRGB(0, 0, c);
    EXPECT_FLOAT_EQ(c.g, 8 / 15.0f);

    // Data values have no colour.
    Image values;
    make8(values, {{9}});
    values.setColorType(2);
    // Starting from white shows that getRGB itself sets the colour to black rather than leaving it
    // untouched.
    c.set(1, 1, 1);
    EXPECT_EQ(values.getRGB(0, 0, c), 0);
    EXPECT_TRUE(c.isBlack());

    // Transparency by value or by a table entry whose red is -1.
    Image t;
    make8(t, {{4, 1, 0}});
    t.allocColors(2);
    t.setColor(1, -1, 0, 0);
    EXPECT_FALSE(t.isPixelTrans(2, 0));
    EXPECT_TRUE(t.isPixelTrans(1, 0));
    EXPECT_TRUE(t.isPixelTrans(0, 0)); // beyond the table: the last entry, which is transparent
    // With the red of entry 1 back at 0 the table marks nothing transparent, so the next checks
    // depend on the transparent value 4 alone.
    t.setColor(1, 0, 0, 0);
    t.setTransColor(4);
    EXPECT_TRUE(t.isPixelTrans(0, 0));
    EXPECT_FALSE(t.isPixelTrans(1, 0));
}

TEST(ImageTest, BilinearSamplingWithoutCutoffs) {
    Image img;
    make8(img, {{0, 100, 7}, {0, 100, 7}, {7, 7, 7}});
    // A quarter of the way from 0 to 100 gives 25. The first two rows are equal, so the vertical
    // weight in the next check changes nothing.
    EXPECT_EQ(img.getPixel(0.25f, 0.0f), 25);
    EXPECT_EQ(img.getPixel(0.5f, 0.5f), 50);
    EXPECT_EQ(img.getPixel(0.0f, 0.0f), 0);
    img.setPixAve(false);
    EXPECT_EQ(img.getPixel(0.5f, 0.0f), 0); // exactly half goes to the lower index
    EXPECT_EQ(img.getPixel(0.51f, 0.0f), 100);
    // The outer pixels are sampled to half a cell beyond their centres; NaN is outside.
    EXPECT_EQ(img.getPixel(2.0f, 0.0f), 7);
    EXPECT_EQ(img.getPixel(0.0f, 2.0f), 7);
    EXPECT_EQ(img.getPixel(2.4f, 2.4f), 7);
    EXPECT_EQ(img.getPixel(1.0f, -0.4f), 100);
    // The limit itself is outside: 2.4 still gives the last pixel, 2.5 does not.
    EXPECT_EQ(img.getPixel(2.5f, 0.0f), 0);
    EXPECT_EQ(img.getPixel(0.0f, 2.5f), 0);
    EXPECT_EQ(img.getPixel(-0.6f, 0.0f), 0);
    // NaN compares false with any bound, so a test that only looks for values too small or too
    // large would let it through.
    EXPECT_EQ(img.getPixel(std::nanf(""), 0.0f), 0);

    Image rgb;
    make(rgb, 3, 3, 24);
    rgb.setByteOrder(0);
    // Order 0 stores the bytes 01 02 03, which the sampling then reads with the first byte high.
    rgb.setPixel(1, 1, 0x030201);
    EXPECT_EQ(rgb.getPixel(0.6f, 0.7f), 0x010203); // the nearest pixel, first byte high
    Image deep;
    make(deep, 3, 3, 16);
    EXPECT_EQ(deep.getPixel(0.5f, 0.5f), 0);
}

TEST(ImageTest, CutoffRangesGovernBlending) {
    Image img;
    // The first number is the base and the other three are boundaries. The array also gets a 0 in
    // front and a 256 behind, which numCutoff does not count.
    ASSERT_EQ(img.setCutoff("0:10:20:30"), 1);
    EXPECT_EQ(img.cutBase, 0);
    EXPECT_EQ(img.numCutoff, 3);
    EXPECT_EQ(std::vector<int>(img.cutoff, img.cutoff + 5), (std::vector<int>{0, 10, 20, 30, 256}));
    EXPECT_NE(printed(img).find("Cutoff-base: 0 - 3 10 20 30"), std::string::npos);

    make8(img, {{15, 25, 0}, {15, 25, 0}, {0, 0, 0}});
    img.setPixel(2, 0, 0);
    // A blend would give 18, a value that neither pixel's range contains.
    EXPECT_EQ(img.getPixel(0.3f, 0.0f), 15); // 15 and 25 lie in different ranges: nearest
    EXPECT_EQ(img.getPixel(0.7f, 0.0f), 25);

    Image base;
    base.setCutoff("0:10:20:30");
    make8(base, {{15, 0, 0}, {15, 0, 0}, {0, 0, 0}});
    // The base 0 joins the range of 15 as its lower boundary 10.
    EXPECT_EQ(base.getPixel(0.5f, 0.0f), 13);
    // A blend that comes out at the boundary gives the base back.
    EXPECT_EQ(base.getPixel(0.95f, 0.0f), 0);

    Image none;
    EXPECT_EQ(none.setCutoff("x"), 0);
    EXPECT_EQ(none.numCutoff, 0);
    EXPECT_EQ(none.setCutoff(5, 1), 0);
    // Boundary k is kept in cutoff[k + 1], and the closing 256 moves to the place after the
    // highest one set. Boundary 0 was never given, so print shows a dash for it before the 50.
    EXPECT_EQ(none.setCutoff(1, 50), 1);
    EXPECT_EQ(none.numCutoff, 2);
    EXPECT_EQ(none.cutoff[0], 0);
    EXPECT_EQ(none.cutoff[2], 50);
    EXPECT_EQ(none.cutoff[3], 256);
    EXPECT_NE(printed(none).find("Cutoff-base: -1 - 2 - 50"), std::string::npos);
    EXPECT_EQ(none.setCutoff(4, 99), 1);
    EXPECT_EQ(none.numCutoff, 5);
    EXPECT_EQ(none.cutoff[6], 256);
    make8(none, {{1, 200}, {1, 200}});
    EXPECT_GE(none.getPixel(0.5f, 0.0f), 0); // ranges with missing boundaries sample safely
}

TEST(ImageTest, ValueTableAndIndexes) {
    Image img;
    // Without a value table the argument itself becomes the index, cut to a whole number and held
    // within 0 to 255.
    EXPECT_EQ(img.getIndex(-3), 0);
    EXPECT_EQ(img.getIndex(300), 255);
    EXPECT_EQ(img.getIndex(42.7f), 42);
    EXPECT_EQ(img.getIndex(std::nanf("")), 0);
    EXPECT_EQ(img.allocValues(), 0); // no depth yet
    make8(img, {{0, 1, 2}});
    EXPECT_FLOAT_EQ(img.getValue(1, 0), 1); // no table: the raw value
    ASSERT_EQ(img.allocValues(), 1);
    EXPECT_EQ(img.getIndex(5), 0); // fewer than two values
    img.setValue(0, 0);
    img.setValue(1, 10);
    img.setValue(2, 20);
    EXPECT_EQ(img.numValues, 3);
    struct Case {
        float v;
        int index;
    } cases[] = {{5, 0}, {15, 1}, {25, 2}, {20, 2}, {-1, 0}, {0, 0}, {std::nanf(""), 0}};
    // The index is that of the last entry not above the value: 15 lies between 10 and 20 and gives
    // 1. Values beyond either end take the end entry, and NaN takes 0.
    for (auto const& c : cases)
        EXPECT_EQ(img.getIndex(c.v), c.index) << c.v;
    EXPECT_FLOAT_EQ(img.getValue(2, 0), 20);
    // Column 1.9 counts as 1, so the position is cut off here, not rounded as in getPixel.
    EXPECT_FLOAT_EQ(img.getValue(1.9f, 0.2f), 10);
    EXPECT_FLOAT_EQ(img.getValue(256), Const::MISS);
    EXPECT_FLOAT_EQ(img.getValue(-1), Const::MISS);
    EXPECT_EQ(img.setValue(256, 1), 0);
    // The value is turned into an index before it is stored: 12 lies between 10 and 20, so the
    // pixel becomes 1.
    ASSERT_EQ(img.setValue(2, 0, 12.0f), 1);
    EXPECT_EQ(img.getVal(2, 0), 1);
    // Setting a high entry raises the count to include the gap below it.
    EXPECT_EQ(img.setValue(255, 99), 1);
    EXPECT_EQ(img.numValues, 256);

    VYK::FloatArray table;
    for (int i = 0; i < 300; ++i)
        table.add(i * 0.5f);
    ASSERT_EQ(img.setValues(table), 1);
    // Of the 300 values 256 fit, one for each 8-bit pixel value; the last is 255 * 0.5 = 127.5.
    EXPECT_EQ(img.numValues, 256);
    EXPECT_FLOAT_EQ(img.getValue(255), 127.5f);
    Image wide;
    wide.set(2, 2, 16);
    EXPECT_EQ(wide.setValues(table), 0);
}

TEST(ImageTest, CopiesAreDeepAndSelfCopiesRefused) {
    Image a;
    make8(a, {{1, 2}, {3, 4}});
    a.allocColors(3);
    a.setColor(2, 0.5f, 0.5f, 0.5f);
    a.allocValues();
    a.setValue(4, 40);
    a.setCutoff("0:10");
    a.setInfo(std::string(200, 'i').c_str());
    a.setDatim("2026-12-31 09:00");
    Image b(a);
    Image c;
    c = a;
    // The source changes after both copies are made, so a copy that shared pixels, colours or
    // values with it would show the new ones below.
    a.setPixel(0, 0, 99);
    a.setColor(2, 0, 0, 0);
    a.setValue(4, 0);
    for (Image* im : {&b, &c}) {
        EXPECT_EQ(im->getVal(0, 0), 1);
        EXPECT_FLOAT_EQ(im->getRed(2), 0.5f);
        EXPECT_FLOAT_EQ(im->getValue(1, 1), 40);
        EXPECT_EQ(im->numCutoff, 1);
        // 200 characters went in; the info text keeps the first 79.
        EXPECT_EQ(std::string(im->getInfo()), std::string(79, 'i'));
        EXPECT_STREQ(im->getDatim(), "2026-12-31 09:00");
    }
    EXPECT_EQ(a.copyInfo(a), 0);
    EXPECT_EQ(a.copyData(a), 0);
    EXPECT_EQ(a.copy(a), 0);
    Image& same = c;
    // Assigning through the alias is a self-assignment; releasing the old data before copying
    // would lose the pixel checked next.
    c = same;
    EXPECT_EQ(c.getVal(1, 1), 4);
    Image headerOnly;
    // copyInfo brings the header and the colour table but no pixels, so the image has a size and
    // still no valid data.
    headerOnly.copyInfo(b);
    EXPECT_EQ(headerOnly.width, 2);
    EXPECT_FALSE(headerOnly.validData());
    EXPECT_EQ(headerOnly.numColors, 3);
}

TEST(ImageTest, DomainTransformsReachThePixels) {
    // The centre 40 N, 100 W falls on column 5, row 5 of the 11 x 11 grid, so the rows run from 45
    // N down to 35 N.
    VYK::Domain d("ll::0,40,-100,11,11,1,1");
    Image img;
    img.set(d, 8);
    EXPECT_EQ(img.width, 11);
    EXPECT_EQ(img.height, 11);
    EXPECT_EQ(img.getDomainProj(), 2);
    img.allocData();
    img.setPixel(VYK::GridPoint(3.4f, 1.6f), 77); // the nearest grid position: (3, 2)
    EXPECT_EQ(img.getVal(3, 2), 77);

    VYK::EarthPoint e;
    e.set(43, -102); // row 2 from the top (45 N), column 3 from 105 W
    VYK::GridPoint g;
    ASSERT_EQ(img.tran(e, g), 1);
    EXPECT_NEAR(g.x, 3, 1e-3);
    EXPECT_NEAR(g.y, 2, 1e-3);
    EXPECT_EQ(img.getVal(e), 77);
    EXPECT_EQ(img.getPixel(e), 77);
    // Without a value table getValue returns the raw 77; once entry 77 is set below, the same
    // pixel reads as 12.5.
    EXPECT_FLOAT_EQ(img.getValue(e), 77);
    VYK::Point p;
    ASSERT_EQ(img.tran(VYK::GridPoint(3, 2), p), 1);
    EXPECT_EQ(img.getPixel(p), 77);
    img.allocValues();
    img.setValue(77, 12.5f);
    EXPECT_FLOAT_EQ(img.getValue(p), 12.5f);
    VYK::EarthPoint back;
    ASSERT_EQ(img.tran(p, back), 1);
    EXPECT_NEAR(back.lat, 43, 1e-3);
    EXPECT_NEAR(back.lon, -102, 1e-3);

    VYK::EarthPoint outside;
    // 10 N is far south of the last row at 35 N. Raw reads answer 0 there, which could also be a
    // real pixel, while getValue answers MISS.
    outside.set(10, -102);
    EXPECT_EQ(img.getVal(outside), 0);
    EXPECT_EQ(img.getPixel(outside), 0);
    EXPECT_FLOAT_EQ(img.getValue(outside), Const::MISS);
}
