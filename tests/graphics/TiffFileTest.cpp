#include "graphics/TiffFile.h"
#include "PictureSupport.h"
#include "core/Const.h"
#include "geo/Domain.h"
#include "geo/EarthPoint.h"
#include "graphics/Image.h"

#include <cstring>
#include <gtest/gtest.h>

using pictest::pixels;
using VYK::Image;
using VYK::TiffFile;

namespace {

enum { SHORT = 3, LONG = 4, DOUBLE = 12 };

struct Field {
    int tag;
    int type;
    std::vector<double> values;
};

// A TIFF file of one directory: the 8-byte header, the pixel bytes from offset 8, the
// directory, then the values that do not fit their entries.
std::vector<unsigned char> tiff(bool little, std::vector<Field> const& fields,
                                std::vector<unsigned char> const& data) {
    std::vector<unsigned char> f;
    auto put = [&](std::vector<unsigned char>& to, unsigned long long v, int n) {
        for (int i = 0; i < n; ++i)
            to.push_back(static_cast<unsigned char>(little ? v >> (8 * i) : v >> (8 * (n - 1 - i))));
    };
    auto putValue = [&](std::vector<unsigned char>& to, int type, double v) {
        if (type == DOUBLE) {
            unsigned long long bits;
            std::memcpy(&bits, &v, 8);
            put(to, bits, 8);
        } else {
            put(to, static_cast<unsigned long long>(v), type == SHORT ? 2 : 4);
        }
    };
    f = little ? std::vector<unsigned char>{'I', 'I', 42, 0} : std::vector<unsigned char>{'M', 'M', 0, 42};
    size_t ifd = 8 + data.size();
    put(f, ifd, 4);
    f.insert(f.end(), data.begin(), data.end());
    std::vector<unsigned char> extra;
    size_t extraAt = ifd + 2 + 12 * fields.size() + 4;
    put(f, fields.size(), 2);
    for (auto const& fl : fields) {
        put(f, fl.tag, 2);
        put(f, fl.type, 2);
        put(f, fl.values.size(), 4);
        int size = fl.type == DOUBLE ? 8 : fl.type == SHORT ? 2 : 4;
        std::vector<unsigned char> v;
        for (double x : fl.values)
            putValue(v, fl.type, x);
        if (v.size() <= 4) {
            v.resize(4, 0);
            f.insert(f.end(), v.begin(), v.end());
        } else {
            put(f, extraAt + extra.size(), 4);
            extra.insert(extra.end(), v.begin(), v.end());
        }
        (void)size;
    }
    put(f, 0, 4);
    f.insert(f.end(), extra.begin(), extra.end());
    return f;
}

int readTiff(std::string const& path, Image& img) {
    TiffFile t;
    return t.open(path.c_str(), 0) ? t.read(img) : 0;
}

} // namespace

TEST(TiffFileTest, LayoutsAndStrips) {
    vyktest::TempDir dir;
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
    EXPECT_EQ(img.getVal(0, 0), 18);
    EXPECT_EQ(img.getVal(0, 1), 10);
    EXPECT_EQ(img.getVal(3, 2), 17);

    // Bits per sample 8, 8, 8: 24-bit direct colour, first byte red.
    pictest::writeBytes(
        path,
        tiff(true, {{256, SHORT, {2}}, {257, SHORT, {2}}, {258, SHORT, {8, 8, 8}}, {273, LONG, {8}}}, p24));
    ASSERT_EQ(readTiff(path, img), 1);
    EXPECT_EQ(img.depth, 24);
    EXPECT_EQ(img.bytesLine, 6);
    EXPECT_EQ(img.colorType, 0);
    EXPECT_EQ(img.getVal(0, 0), 1 << 16 | 2 << 8 | 3);

    // 16-bit samples are not read: the pixels stay 0.
    pictest::writeBytes(
        path, tiff(true, {{256, SHORT, {2}}, {257, SHORT, {3}}, {258, SHORT, {16}}, {273, LONG, {8}}}, p8));
    ASSERT_EQ(readTiff(path, img), 1);
    EXPECT_EQ(img.getVal(0, 0), 0);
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
        pictest::writeBytes(path, tiff(true,
                                       {{256, SHORT, {4}},
                                        {257, SHORT, {2}},
                                        {258, SHORT, {8}},
                                        {259, SHORT, {double(compression)}},
                                        {273, LONG, {8}}},
                                       packed));
        EXPECT_EQ(readTiff(path, img), 0) << compression;
    }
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
    geo.push_back({34735, SHORT, {1, 1, 0, 1, 1024, 0, 1, 2}});
    pictest::writeBytes(path, tiff(true, geo, data));
    Image img;
    ASSERT_EQ(readTiff(path, img), 1);
    EXPECT_EQ(img.getDomainProj(), 2);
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
    EXPECT_NEAR(img.domain.dx, 0.01, 1e-6);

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
