/*
 * Builds small TIFF files in memory, writes them to a temporary directory and reads them back
 * through `readTiff`. The builder `tiff` takes the byte order, a list of tags with type and
 * values, and the pixel bytes, which it places right behind the eight-byte header; that is why
 * most strip offsets are 8. The tests go from plain layouts through files that must be refused to
 * packed data and map positions. Tags are written as their TIFF numbers, such as 256 for width,
 * 257 for height and 273 for strip offsets.
 */
#include "graphics/TiffFile.h"
#include "PictureSupport.h"
#include "core/Const.h"
#include "geo/Domain.h"
#include "geo/EarthPoint.h"
#include "graphics/Image.h"

#include <cstring>
#include <gtest/gtest.h>

using pictest::DOUBLE;
using pictest::Field;
using pictest::LONG;
using pictest::pixels;
using pictest::SHORT;
using pictest::tiff;
using VYK::Image;
using VYK::TiffFile;

namespace {

// A failed open and a failed read both give 0, so callers cannot tell which step refused the file.
int readTiff(std::string const& path, Image& img) {
    TiffFile t;
    return t.open(path.c_str(), 0) ? t.read(img) : 0;
}

} // namespace

TEST(TiffFileTest, LayoutsAndStrips) {
    vyktest::TempDir dir;
    // `p8` becomes 10 to 21, row by row for a 4 x 3 picture, and `p24` becomes 1 to 12. Each value
    // occurs once, so a pixel read from the wrong place shows.
    std::vector<unsigned char> p8(4 * 3), p24(2 * 2 * 3);
    for (size_t i = 0; i < p8.size(); ++i)
        p8[i] = static_cast<unsigned char>(10 + i);
    for (size_t i = 0; i < p24.size(); ++i)
        p24[i] = static_cast<unsigned char>(i + 1);
    std::string path = dir.file("t.tif");
    Image img;

    // Little-endian, one strip.
    pictest::writeBytes(
        path, tiff(true, {{256, SHORT, {4}}, {257, SHORT, {3}}, {258, SHORT, {8}}, {273, LONG, {8}}}, p8));
    ASSERT_EQ(readTiff(path, img), 1);
    EXPECT_EQ(img.width, 4);
    EXPECT_EQ(img.height, 3);
    // Column 3 of row 2 is byte 2 * 4 + 3 = 11, which holds 10 + 11 = 21.
    EXPECT_EQ(img.getVal(3, 2), 21);

    // Big-endian, three strips of one row each, stored out of order: every offset is followed.
    pictest::writeBytes(path, tiff(false,
                                   {{256, LONG, {4}},
                                    {257, LONG, {3}},
                                    {258, SHORT, {8}},
                                    {273, LONG, {16, 8, 12}},
                                    {278, SHORT, {1}}},
                                   p8));
    ASSERT_EQ(readTiff(path, img), 1);
    // Row 0 starts at offset 16, which is byte 8 of the data and holds 18. Row 1 starts at offset
    // 8 with 10, and row 2 at offset 12 with 14, so its column 3 is 17.
    EXPECT_EQ(img.getVal(0, 0), 18);
    EXPECT_EQ(img.getVal(0, 1), 10);
    EXPECT_EQ(img.getVal(3, 2), 17);

    // Bits per sample 8, 8, 8: 24-bit direct colour, first byte red.
    pictest::writeBytes(
        path,
        tiff(true, {{256, SHORT, {2}}, {257, SHORT, {2}}, {258, SHORT, {8, 8, 8}}, {273, LONG, {8}}}, p24));
    ASSERT_EQ(readTiff(path, img), 1);
    EXPECT_EQ(img.depth, 24);
    // Two pixels of three bytes, with no padding at the end of the line.
    EXPECT_EQ(img.bytesLine, 6);
    EXPECT_EQ(img.colorType, 0);
    EXPECT_EQ(img.getVal(0, 0), 1 << 16 | 2 << 8 | 3);
}

// What the reader cannot read whole is refused with a message, never given as a blank picture.
TEST(TiffFileTest, RefusedFiles) {
    vyktest::TempDir dir;
    std::vector<unsigned char> p8(4 * 3, 5);
    // A 4 x 3 picture with 8 bits a pixel and no strip offsets; each caller adds the tags its case
    // is about.
    auto make = [&](std::vector<Field> extra, std::vector<unsigned char> data) {
        std::vector<Field> f = {{256, LONG, {4}}, {257, LONG, {3}}, {258, SHORT, {8}}};
        f.insert(f.end(), extra.begin(), extra.end());
        return tiff(true, f, data);
    };
    // A strip at the very end of the file, where a cut file loses it.
    auto atEnd = [&](std::vector<Field> extra, std::vector<unsigned char> strip) {
        extra.push_back({273, LONG, {0}});
        // The first build serves only to learn the length of the file. Putting that length in
        // place of the 0 changes no size, so the strip added afterwards begins exactly where its
        // tag says.
        size_t end = make(extra, {}).size();
        extra.back().values[0] = static_cast<double>(end);
        std::vector<unsigned char> f = make(extra, {});
        f.insert(f.end(), strip.begin(), strip.end());
        return f;
    };
    // 46000 * 46000 is 2116000000, which still fits a signed 32-bit integer. The size therefore
    // does not overflow, and the file has to be refused for its missing data.
    std::vector<unsigned char> huge =
        tiff(true, {{256, LONG, {46000}}, {257, LONG, {46000}}, {258, SHORT, {8}}, {273, LONG, {8}}},
             {0, 0, 0, 0});
    // 0x81 is -127 and stands for 128 copies, so these four bytes unpack to only 256 pixels.
    std::vector<unsigned char> packed = tiff(true,
                                             {{256, LONG, {46000}},
                                              {257, LONG, {46000}},
                                              {258, SHORT, {8}},
                                              {259, SHORT, {32773}},
                                              {273, LONG, {8}}},
                                             {0x81, 0, 0x81, 0});
    std::vector<unsigned char> header = {'I', 'I', '*', 0, 8, 0, 0, 0};
    // The directory offset reads as 0xFFF0, or 65520, in a file of 16 bytes.
    std::vector<unsigned char> noDirectory = {'I', 'I', '*', 0, 0xF0, 0xFF, 0, 0, 1, 0, 0, 1, 4, 0, 1, 0};
    // Each case breaks one thing. The 16-bit picture has the 12 bytes that 2 x 3 samples need, so
    // only its depth can refuse it. Three rows of one row a strip need three offsets and get two.
    // The packed strip ends after a count byte whose value is missing.
    struct Case {
        char const* name;
        std::vector<unsigned char> bytes;
    } cases[] = {
        {"4 bytes", {'I', 'I', '*', 0}},
        {"header without a directory", header},
        {"16 bytes, directory beyond the end", noDirectory},
        {"46000 x 46000 in 4 bytes", huge},
        {"46000 x 46000 packed in 4 bytes", packed},
        {"16-bit samples",
         tiff(true, {{256, SHORT, {2}}, {257, SHORT, {3}}, {258, SHORT, {16}}, {273, LONG, {8}}}, p8)},
        {"tiled", make({{322, SHORT, {16}}, {323, SHORT, {16}}, {324, LONG, {8}}}, p8)},
        {"no strips", make({}, p8)},
        {"fewer strips than rows need", make({{273, LONG, {8, 12}}, {278, SHORT, {1}}}, p8)},
        {"strip beyond the end", make({{273, LONG, {4000}}}, p8)},
        {"strip cut short", atEnd({}, {1, 2, 3, 4, 5})},
        {"packed strip cut short", atEnd({{259, SHORT, {32773}}}, {0xFD, 7, 0xFD})},
        {"no width", tiff(true, {{257, LONG, {3}}, {258, SHORT, {8}}, {273, LONG, {8}}}, p8)},
    };
    std::string path = dir.file("r.tif");
    Image img;
    // The same builder with all 12 bytes is accepted, so the cut cases below fail because of the
    // cut. It also leaves a valid picture in `img` for the first refusal to clear.
    pictest::writeBytes(path, atEnd({}, std::vector<unsigned char>(12, 3)));
    ASSERT_EQ(readTiff(path, img), 1);
    EXPECT_EQ(img.getVal(3, 2), 3);
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        pictest::writeBytes(path, c.bytes);
        EXPECT_EQ(readTiff(path, img), 0);
        // A refused file must not leave the picture of an earlier read behind.
        EXPECT_FALSE(img.validData());
    }
}

TEST(TiffFileTest, PackBitsAndRefusedCompressions) {
    vyktest::TempDir dir;
    std::string path = dir.file("p.tif");
    // Row 0: a run of -3 then 7 (four 7s); row 1: a no-op, then two literals 1, 2 and a run of 2 x 9.
    std::vector<unsigned char> packed = {0xFD, 7, 0x80, 1, 1, 2, 0xFF, 9};
    Image img;
    pictest::writeBytes(path, tiff(true,
                                   {{256, SHORT, {4}},
                                    {257, SHORT, {2}},
                                    {258, SHORT, {8}},
                                    {259, SHORT, {32773}},
                                    {273, LONG, {8}}},
                                   packed));
    ASSERT_EQ(readTiff(path, img), 1);
    EXPECT_EQ(pixels(img), (std::vector<int>{7, 7, 7, 7, 1, 2, 9, 9}));

    // LZW (5), Deflate (8) and JPEG (7) are refused instead of read as raw bytes.
    for (int compression : {5, 7, 8}) {
        // The bytes are those accepted above; only the compression tag differs, so that tag alone
        // causes the refusal.
        pictest::writeBytes(path, tiff(true,
                                       {{256, SHORT, {4}},
                                        {257, SHORT, {2}},
                                        {258, SHORT, {8}},
                                        {259, SHORT, {double(compression)}},
                                        {273, LONG, {8}}},
                                       packed));
        EXPECT_EQ(readTiff(path, img), 0) << compression;
    }
    // The name ends in .tif but the content does not begin like a TIFF file, and the content
    // decides.
    path = dir.write("x.tif", "GIF89a");
    EXPECT_EQ(readTiff(path, img), 0);
}

// Geographic GeoTIFF: pixel scale (0.1, 0.1), tie point (-100, 50), 200 x 100 pixels.
TEST(TiffFileTest, GeoTiffDomains) {
    vyktest::TempDir dir;
    std::string path = dir.file("g.tif");
    std::vector<unsigned char> data(200 * 100, 1);
    std::vector<Field> base = {{256, SHORT, {200}},
                               {257, SHORT, {100}},
                               {258, SHORT, {8}},
                               {273, LONG, {8}},
                               {33550, DOUBLE, {0.1, 0.1, 0}},
                               {33922, DOUBLE, {0, 0, 0, -100, 50, 0}}};
    auto geo = base;
    // The first four values are the head of the key directory, the fourth being the number of
    // keys. Each key then takes four values: here key 1024 with the value 2, stored in place.
    geo.push_back({34735, SHORT, {1, 1, 0, 1, 1024, 0, 1, 2}});
    pictest::writeBytes(path, tiff(true, geo, data));
    Image img;
    ASSERT_EQ(readTiff(path, img), 1);
    EXPECT_EQ(img.getDomainProj(), 2);
    // The domain is given by its centre: 50 - 100 * 0.1 / 2 = 45 and -100 + 200 * 0.1 / 2 = -90.
    EXPECT_NEAR(img.domain.clat, 45, 1e-4);
    EXPECT_NEAR(img.domain.clon, -90, 1e-4);
    EXPECT_NEAR(img.domain.dx, 0.1, 1e-6);
    EXPECT_EQ(img.domain.nx, 200);

    // Mercator from a model transformation (metres), centred on the central longitude 10 at
    // the equator; a key whose double parameter lies beyond the twelve held is refused.
    std::vector<Field> merc = {
        {256, SHORT, {200}},
        {257, SHORT, {100}},
        {258, SHORT, {8}},
        {273, LONG, {8}},
        {34264, DOUBLE, {1000, 0, 0, -100000, 0, -1000, 0, 50000, 0, 0, 0, 0, 0, 0, 0, 1}},
        {34735, SHORT, {1, 1, 0, 2, 3075, 0, 1, 7, 3088, 34736, 1, 1}},
        {34736, DOUBLE, {0, 10}}};
    pictest::writeBytes(path, tiff(true, merc, data));
    ASSERT_EQ(readTiff(path, img), 1);
    EXPECT_EQ(img.getDomainProj(), 3);
    EXPECT_FLOAT_EQ(img.domain.p2, 10);
    EXPECT_NEAR(img.domain.clat, 0, 1e-4);
    EXPECT_NEAR(img.domain.clon, 10, 1e-4);
    // A cell of 1000 metres comes out as 0.01, so one unit of dx stands for 100000 metres.
    EXPECT_NEAR(img.domain.dx, 0.01, 1e-6);

    // Index 5 is the key directory in the list above, so this line depends on the order of that
    // list. The key now points to index 40: the file is still read, but p2 stays 0.
    merc[5] = {34735, SHORT, {1, 1, 0, 2, 3075, 0, 1, 7, 3088, 34736, 1, 40}};
    pictest::writeBytes(path, tiff(true, merc, data));
    ASSERT_EQ(readTiff(path, img), 1);
    EXPECT_FLOAT_EQ(img.domain.p2, 0);

    // A key count beyond the directory's own values is cut to what is there.
    geo.back() = {34735, SHORT, {1, 1, 0, 60000, 1024, 0, 1, 2}};
    pictest::writeBytes(path, tiff(true, geo, data));
    ASSERT_EQ(readTiff(path, img), 1);
    EXPECT_EQ(img.getDomainProj(), 2);
}
