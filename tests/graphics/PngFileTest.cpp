#include "graphics/PngFile.h"
#include "PictureSupport.h"
#include "core/Const.h"
#include "geo/Domain.h"
#include "graphics/Image.h"

#include <gtest/gtest.h>
#include <map>

using pictest::makeIndexed;
using pictest::pixels;
using VYK::Image;
using VYK::PngFile;

namespace {

// The chunks of a PNG file by type (the last of a type wins, "tEXt" collected as key=value).
struct Chunks {
    std::map<std::string, std::vector<unsigned char>> data;
    std::map<std::string, std::string> text;
};

Chunks chunks(std::string const& path) {
    Chunks c;
    auto b = pictest::bytes(path);
    size_t p = 8;
    while (p + 12 <= b.size()) {
        size_t len = size_t(b[p]) << 24 | b[p + 1] << 16 | b[p + 2] << 8 | b[p + 3];
        std::string type(b.begin() + p + 4, b.begin() + p + 8);
        if (p + 12 + len > b.size())
            break;
        std::vector<unsigned char> d(b.begin() + p + 8, b.begin() + p + 8 + len);
        if (type == "tEXt") {
            std::string s(d.begin(), d.end());
            size_t nul = s.find('\0');
            c.text[s.substr(0, nul)] = s.substr(nul + 1);
        }
        c.data[type] = d;
        p += 12 + len;
    }
    return c;
}

int writePng(std::string const& path, Image& img, char const* comment = "") {
    PngFile png;
    png.setComment(comment);
    return png.write(path.c_str(), img);
}

int readPng(std::string const& path, Image& img) {
    PngFile png;
    return png.read(path.c_str(), img);
}

} // namespace

// An indexed image keeps its palette one to one; the transparent entry alone has opacity 0.
TEST(PngFileTest, IndexedWithTransparency) {
    vyktest::TempDir dir;
    Image img;
    makeIndexed(img, 33, 17, 16);
    img.setTransColor(3);
    std::string path = dir.file("i.png");
    ASSERT_EQ(writePng(path, img), 1);
    Chunks c = chunks(path);
    ASSERT_EQ(c.data["PLTE"].size(), 3u * 256);
    ASSERT_EQ(c.data["tRNS"].size(), 256u);
    for (int i = 0; i < 256; ++i)
        EXPECT_EQ(c.data["tRNS"][i], i == 3 ? 0 : 255) << i;

    Image back;
    ASSERT_EQ(readPng(path, back), 1);
    EXPECT_EQ(back.colorType, 1);
    EXPECT_EQ(back.transColor, 3);
    EXPECT_EQ(back.numColors, 256);
    for (int i = 0; i < 16; ++i) {
        EXPECT_NEAR(back.getRed(i), img.getRed(i), 1 / 255.0f + 1e-6f) << i;
        EXPECT_NEAR(back.getBlu(i), img.getBlu(i), 1 / 255.0f + 1e-6f) << i;
    }
    EXPECT_EQ(pixels(back), pixels(img));
}

// Data values keep their pixels: a full grey ramp, and the transparent value itself is the
// transparent palette entry (255 included, which a ramp of 255 entries cannot index).
TEST(PngFileTest, DataValuesWithTransparentValue) {
    vyktest::TempDir dir;
    for (int t : {0, 255}) {
        SCOPED_TRACE(t);
        Image img;
        img.set(16, 16, 8);
        img.setColorType(2);
        img.allocData();
        for (int v = 0; v < 256; ++v)
            img.setPixel(v % 16, v / 16, v);
        img.setTransColor(t);
        std::string path = dir.file("v.png");
        ASSERT_EQ(writePng(path, img), 1);
        Chunks c = chunks(path);
        ASSERT_EQ(c.data["PLTE"].size(), 3u * 256);
        EXPECT_EQ(c.data["PLTE"][3 * 255], 255);
        ASSERT_EQ(c.data["tRNS"].size(), 256u);
        EXPECT_EQ(c.data["tRNS"][t], 0);
        EXPECT_EQ(c.data["tRNS"][t == 0 ? 255 : 0], 255);
        Image back;
        ASSERT_EQ(readPng(path, back), 1);
        EXPECT_EQ(back.transColor, t);
        EXPECT_EQ(pixels(back), pixels(img));
    }
}

TEST(PngFileTest, RGBRoundTrip) {
    vyktest::TempDir dir;
    Image img;
    pictest::makeRGB(img, 21, 13);
    img.setTransColor(0x102030);
    std::string path = dir.file("c.png");
    ASSERT_EQ(writePng(path, img), 1);
    Image back;
    ASSERT_EQ(readPng(path, back), 1);
    EXPECT_EQ(back.colorType, 0);
    EXPECT_EQ(back.bitsPixel, 24);
    EXPECT_EQ(back.bytesLine, 3 * 21);
    EXPECT_EQ(back.redMask, 0xFF0000u);
    EXPECT_EQ(back.transColor, 0x102030);
    EXPECT_EQ(pixels(back), pixels(img));
}

// Direct colour in the layouts a window's picture comes in (32 bits a pixel in either byte
// order, rows padded) is written as the same RGB; the byte above the colour is not part of it.
TEST(PngFileTest, RGBFromWindowLayouts) {
    struct Case {
        int bitsPixel, byteOrder, pad;
    } cases[] = {{32, 0, 0}, {32, 1, 0}, {32, 0, 8}, {24, 0, 0}, {24, 1, 3}};
    vyktest::TempDir dir;
    int const w = 7, h = 5;
    for (Case const& c : cases) {
        Image img;
        img.set(w, h, 24);
        img.setBitsPixel(c.bitsPixel);
        img.setBytesLine(w * c.bitsPixel / 8 + c.pad);
        img.setByteOrder(c.byteOrder);
        img.setColorType(0);
        img.allocData();
        auto colour = [](int col, int row) {
            return (col * 37 + 1) << 16 | (row * 51 + 2) << 8 | (col * row + 3);
        };
        for (int r = 0; r < h; ++r)
            for (int col = 0; col < w; ++col)
                img.setPixel(col, r, (c.bitsPixel == 32 ? 0x7B000000 : 0) | colour(col, r));
        std::string path = dir.file("w.png");
        ASSERT_EQ(writePng(path, img), 1);
        Image back;
        ASSERT_EQ(readPng(path, back), 1);
        for (int r = 0; r < h; ++r)
            for (int col = 0; col < w; ++col)
                ASSERT_EQ(back.getPixel(col, r), colour(col, r))
                    << c.bitsPixel << " bits, order " << c.byteOrder << " at " << col << "," << r;
    }
}

TEST(PngFileTest, TextMetadata) {
    vyktest::TempDir dir;
    Image img;
    makeIndexed(img, 10, 8, 4);
    VYK::Domain d("latlon:0:0,40,-100,10,8,1,1");
    img.setDomain(d);
    img.setInfo("Radar mosaic");
    img.setDatim("2026-12-31 06:00");
    std::string path = dir.file("t.png");
    ASSERT_EQ(writePng(path, img, "note"), 1);
    Chunks c = chunks(path);
    EXPECT_EQ(c.text["Title"], "VYK Graphic");
    EXPECT_EQ(c.text["Software"], "VYK - Atmos Workbench v1.0");
    EXPECT_EQ(c.text["Information"], "Radar mosaic");
    EXPECT_EQ(c.text["Date/Time"], "2026-12-31 06:00");
    EXPECT_EQ(c.text["Comment"], "note");
    EXPECT_FALSE(c.text["Creation Time"].empty());
    EXPECT_FALSE(c.text["Plot Domain"].empty());
    Image back;
    ASSERT_EQ(readPng(path, back), 1);
    EXPECT_STREQ(back.getInfo(), "Radar mosaic");
    EXPECT_STREQ(back.getDatim(), "2026-12-31 06:00");
    EXPECT_EQ(back.getDomainProj(), 2);
    EXPECT_FLOAT_EQ(back.domain.clon, -100);

    // Comment lines carry the GIF keys; the PNG's size stays the layout whatever the domain.
    Image plain;
    makeIndexed(plain, 6, 4, 4);
    ASSERT_EQ(writePng(path, plain, "ti=From comment\npd=latlon:0:0,10,20,50,50,1,1"), 1);
    ASSERT_EQ(readPng(path, back), 1);
    EXPECT_STREQ(back.getInfo(), "From comment");
    EXPECT_EQ(back.domain.nx, 50);
    EXPECT_EQ(back.width, 6);
    EXPECT_EQ(back.getDataSize(), 24);
    EXPECT_EQ(pixels(back), pixels(plain));

    // Without metadata the info is "PNG"; no domain is written.
    Image none;
    makeIndexed(none, 2, 2, 2);
    ASSERT_EQ(writePng(path, none), 1);
    EXPECT_EQ(chunks(path).text.count("Plot Domain"), 0u);
    ASSERT_EQ(readPng(path, back), 1);
    EXPECT_STREQ(back.getInfo(), "");
}

TEST(PngFileTest, RefusedFilesAndImages) {
    vyktest::TempDir dir;
    Image img;
    std::string bad = dir.write("x.png", "GIF89a is not a PNG");
    testing::internal::CaptureStdout();
    EXPECT_EQ(readPng(bad, img), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Not a PNG file\n");

    // A PNG cut in its pixel data fails; it never reads as a picture.
    Image src;
    makeIndexed(src, 64, 64, 256);
    std::string path = dir.file("cut.png");
    ASSERT_EQ(writePng(path, src), 1);
    auto b = pictest::bytes(path);
    b.resize(b.size() / 2);
    pictest::writeBytes(path, b);
    EXPECT_EQ(readPng(path, img), 0);

    // Images the writer has no PNG form for.
    Image sixteen;
    sixteen.set(4, 4, 16);
    sixteen.allocData();
    EXPECT_EQ(writePng(dir.file("s.png"), sixteen), 0);
    Image empty;
    EXPECT_EQ(writePng(dir.file("e.png"), empty), 0);
    PngFile png;
    EXPECT_EQ(png.write(img), 0); // not open
}
