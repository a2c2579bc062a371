#include "graphics/GifFile.h"
#include "PictureSupport.h"
#include "core/Const.h"
#include "core/String.h"
#include "geo/Domain.h"
#include "graphics/Image.h"
#include "graphics/RGB.h"

#include <gtest/gtest.h>
#include <map>
#include <random>

using pictest::bytes;
using pictest::makeIndexed;
using pictest::pixels;
using VYK::GifFile;
using VYK::Image;

namespace {

int writeGif(std::string const& path, Image& img, int interlace = 0) {
    GifFile gif;
    if (!gif.open(path.c_str(), 1))
        return 0;
    gif.setInterlace(interlace);
    return gif.write(img);
}

int readGif(std::string const& path, Image& img) {
    GifFile gif;
    return gif.open(path.c_str(), 0) && gif.read(img);
}

// An independent LZW stream of the pixels that never sends a clear code after the first: once
// the table is full it goes on with the codes it has, as some encoders do.
std::vector<unsigned char> lzwWithoutClear(std::vector<int> const& pix, int minSize) {
    std::vector<unsigned char> out;
    std::vector<unsigned char> block;
    unsigned long bits = 0;
    int nbits = 0, size = minSize + 1, next = (1 << minSize) + 2;
    auto emit = [&](int code) {
        bits |= static_cast<unsigned long>(code) << nbits;
        nbits += size;
        while (nbits >= 8) {
            block.push_back(bits & 0xff);
            bits >>= 8;
            nbits -= 8;
        }
        if (next > (1 << size) - 1 && size < 12)
            ++size;
    };
    std::map<long, int> dict;
    emit(1 << minSize);
    int prefix = pix[0];
    for (size_t i = 1; i < pix.size(); ++i) {
        long key = prefix * 4096L + pix[i];
        auto hit = dict.find(key);
        if (hit != dict.end()) {
            prefix = hit->second;
            continue;
        }
        emit(prefix);
        if (next < 4096)
            dict[key] = next++;
        prefix = pix[i];
    }
    emit(prefix);
    emit((1 << minSize) + 1);
    if (nbits > 0)
        block.push_back(bits & 0xff);
    for (size_t i = 0; i < block.size(); i += 255) {
        size_t n = std::min<size_t>(255, block.size() - i);
        out.push_back(static_cast<unsigned char>(n));
        out.insert(out.end(), block.begin() + i, block.begin() + i + n);
    }
    out.push_back(0);
    return out;
}

// A GIF89a file of the given frame bytes (screen w x h, no global table unless given).
std::vector<unsigned char> gifFile(int w, int h, std::vector<unsigned char> const& global,
                                   std::vector<unsigned char> const& body) {
    std::vector<unsigned char> f = {'G',
                                    'I',
                                    'F',
                                    '8',
                                    '9',
                                    'a',
                                    static_cast<unsigned char>(w),
                                    static_cast<unsigned char>(w >> 8),
                                    static_cast<unsigned char>(h),
                                    static_cast<unsigned char>(h >> 8),
                                    0,
                                    0,
                                    0};
    if (!global.empty()) {
        int k = 0;
        while ((3 << (k + 1)) < static_cast<int>(global.size()))
            ++k;
        f[10] = static_cast<unsigned char>(0x80 | k);
        f.insert(f.end(), global.begin(), global.end());
    }
    f.insert(f.end(), body.begin(), body.end());
    f.push_back(';');
    return f;
}

std::vector<unsigned char> descriptor(int w, int h, int flags) {
    return {0x2C,
            0,
            0,
            0,
            0,
            static_cast<unsigned char>(w),
            static_cast<unsigned char>(w >> 8),
            static_cast<unsigned char>(h),
            static_cast<unsigned char>(h >> 8),
            static_cast<unsigned char>(flags)};
}

} // namespace

// Round trips of the kinds of image the plot window and the satellite code write.
TEST(GifFileTest, RoundTrips) {
    vyktest::TempDir dir;
    struct Case {
        char const* name;
        int w, h, colors, trans, interlace;
    } const cases[] = {
        {"two colours", 9, 5, 2, -1, 0},
        {"sixteen, transparent 3", 40, 30, 16, 3, 0},
        {"200 colours", 64, 48, 200, -1, 0},
        {"interlaced", 31, 19, 64, 5, 1},
        // Random pixels fill the code table many times: clear codes inside the stream.
        {"noise", 300, 200, 256, -1, 0},
    };
    std::mt19937 rng(26);
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        Image img;
        makeIndexed(img, c.w, c.h, c.colors);
        if (std::string(c.name) == "noise")
            for (int r = 0; r < c.h; ++r)
                for (int col = 0; col < c.w; ++col)
                    img.setPixel(col, r, rng() % 256);
        img.setTransColor(c.trans);
        std::string path = dir.file("rt.gif");
        ASSERT_EQ(writeGif(path, img, c.interlace), 1);
        Image back;
        ASSERT_EQ(readGif(path, back), 1);
        EXPECT_EQ(back.width, c.w);
        EXPECT_EQ(back.height, c.h);
        EXPECT_EQ(back.transColor, c.trans);
        EXPECT_EQ(pixels(back), pixels(img));
        for (int i = 0; i < c.colors; ++i)
            EXPECT_NEAR(back.getGrn(i), img.getGrn(i), 1 / 255.0f + 1e-6f) << i;
    }
}

TEST(GifFileTest, TableSizeAndFirstCode) {
    vyktest::TempDir dir;
    struct Case {
        int colors;
        int packed;
        int tableEntries;
        int codeSize;
    } const cases[] = {{2, 0x80, 2, 2}, {200, 0xF7, 256, 8}, {5, 0xA2, 8, 3}};
    for (auto const& c : cases) {
        SCOPED_TRACE(c.colors);
        Image img;
        makeIndexed(img, 8, 4, c.colors);
        std::string path = dir.file("t.gif");
        ASSERT_EQ(writeGif(path, img), 1);
        auto b = bytes(path);
        ASSERT_GT(b.size(), 13u + 3 * c.tableEntries);
        EXPECT_EQ(std::string(b.begin(), b.begin() + 6), "GIF89a");
        EXPECT_EQ(b[10], c.packed);
        // Skip the table and the three comments ("ti=", "dt=", no domain) to the descriptor.
        size_t p = 13 + 3 * c.tableEntries;
        for (int k = 0; k < 2; ++k) {
            ASSERT_EQ(b[p], 0x21);
            ASSERT_EQ(b[p + 1], 0xFE);
            p += 3 + b[p + 2] + 1;
        }
        ASSERT_EQ(b[p], 0x2C);
        EXPECT_EQ(b[p + 10], c.codeSize);
        // The first code of the data is the clear code 2^size, in size + 1 bits.
        int first = (b[p + 12] | b[p + 13] << 8) & ((1 << (c.codeSize + 1)) - 1);
        EXPECT_EQ(first, 1 << c.codeSize);
        EXPECT_EQ(b.back(), ';');
    }
}

TEST(GifFileTest, ColoursOfOtherImageKinds) {
    vyktest::TempDir dir;
    std::string path = dir.file("k.gif");
    // An indexed image without colours is written with a grey ramp.
    Image grey;
    grey.set(4, 2, 8);
    grey.allocData();
    grey.setPixel(1, 0, 200);
    ASSERT_EQ(writeGif(path, grey), 1);
    Image back;
    ASSERT_EQ(readGif(path, back), 1);
    EXPECT_EQ(back.numColors, 256);
    EXPECT_FLOAT_EQ(back.getRed(200), 200 / 255.0f);
    EXPECT_EQ(back.getVal(1, 0), 200);

    // A 24-bit image becomes a table of its colours; the pixels keep their colours.
    Image rgb;
    pictest::makeRGB(rgb, 6, 5);
    ASSERT_EQ(writeGif(path, rgb), 1);
    ASSERT_EQ(readGif(path, back), 1);
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 6; ++c) {
            VYK::RGB want, got;
            rgb.getRGB(c, r, want);
            back.getRGB(c, r, got);
            EXPECT_NEAR(got.r, want.r, 1e-6);
            EXPECT_NEAR(got.b, want.b, 1e-6);
        }

    // A data-value image has no colours: one black colour.
    Image values;
    values.set(3, 3, 8);
    values.setColorType(2);
    values.allocData();
    values.setPixel(2, 2, 77);
    ASSERT_EQ(writeGif(path, values), 1);
    ASSERT_EQ(readGif(path, back), 1);
    EXPECT_EQ(back.numColors, 2);
    EXPECT_EQ(back.getVal(2, 2), 0);
}

TEST(GifFileTest, CommentMetadata) {
    vyktest::TempDir dir;
    Image img;
    makeIndexed(img, 20, 10, 4);
    VYK::Domain d("latlon:0:0,45,-90,20,10,0.5,0.5");
    img.setDomain(d);
    img.setInfo("GOES-16 IR");
    img.setDatim("2026-12-31 12:00");
    std::string path = dir.file("m.gif");
    ASSERT_EQ(writeGif(path, img), 1);
    Image back;
    ASSERT_EQ(readGif(path, back), 1);
    EXPECT_STREQ(back.getInfo(), "GOES-16 IR");
    EXPECT_STREQ(back.getDatim(), "2026-12-31 12:00");
    EXPECT_EQ(back.getDomainProj(), 2);
    EXPECT_FLOAT_EQ(back.domain.clat, 45);
    EXPECT_EQ(pixels(back), pixels(img));

    // Without comments the info stays "GIF"; a control extension without the transparency bit
    // gives no transparent colour.
    auto data = lzwWithoutClear({1, 0, 1, 0}, 2);
    std::vector<unsigned char> body = {0x21, 0xF9, 4, 0x00, 10, 0, 1, 0};
    auto desc = descriptor(2, 2, 0);
    body.insert(body.end(), desc.begin(), desc.end());
    body.push_back(2);
    body.insert(body.end(), data.begin(), data.end());
    pictest::writeBytes(path, gifFile(2, 2, {0, 0, 0, 255, 255, 255}, body));
    ASSERT_EQ(readGif(path, back), 1);
    EXPECT_STREQ(back.getInfo(), "GIF");
    EXPECT_EQ(back.transColor, -1);
    EXPECT_EQ(back.getVal(0, 0), 1);
}

// A comment domain larger than the screen is applied before the pixels are sized, so the
// decoder's writes stay inside the buffer; a smaller one clips the picture.
TEST(GifFileTest, CommentDomainSizesThePixels) {
    vyktest::TempDir dir;
    std::string path = dir.file("d.gif");
    for (int nx : {40, 3}) {
        SCOPED_TRACE(nx);
        std::string text = "pd=latlon:0:0,45,-90," + std::to_string(nx) + "," + std::to_string(nx) + ",1,1";
        std::vector<unsigned char> body = {0x21, 0xFE, static_cast<unsigned char>(text.size())};
        body.insert(body.end(), text.begin(), text.end());
        body.push_back(0);
        std::vector<int> pix(100);
        for (int i = 0; i < 100; ++i)
            pix[i] = i % 4;
        auto desc = descriptor(10, 10, 0);
        body.insert(body.end(), desc.begin(), desc.end());
        body.push_back(2);
        auto data = lzwWithoutClear(pix, 2);
        body.insert(body.end(), data.begin(), data.end());
        pictest::writeBytes(path, gifFile(10, 10, {}, body));
        Image back;
        ASSERT_EQ(readGif(path, back), 1);
        EXPECT_EQ(back.width, nx);
        EXPECT_EQ(back.getDataSize(), nx * nx);
        EXPECT_EQ(back.getVal(2, 1), (10 + 2) % 4);
    }
}

// The local colour table of a frame is its colours; interlaced rows land in pass order.
TEST(GifFileTest, LocalTableAndInterlace) {
    vyktest::TempDir dir;
    std::string path = dir.file("l.gif");
    int const w = 3, h = 10;
    // Rows in file order 0, 8, 4, 2, 6, 1, 3, 5, 7, 9; each row holds its row number mod 4.
    std::vector<int> order = {0, 8, 4, 2, 6, 1, 3, 5, 7, 9}, pix;
    for (int r : order)
        for (int c = 0; c < w; ++c)
            pix.push_back(r % 4);
    auto desc = descriptor(w, h, 0x80 | 0x40 | 1); // local table of 4, interlaced
    std::vector<unsigned char> body(desc.begin(), desc.end());
    std::vector<unsigned char> local = {10, 0, 0, 0, 20, 0, 0, 0, 30, 40, 40, 40};
    body.insert(body.end(), local.begin(), local.end());
    body.push_back(2);
    auto data = lzwWithoutClear(pix, 2);
    body.insert(body.end(), data.begin(), data.end());
    pictest::writeBytes(path, gifFile(w, h, {255, 255, 255, 255, 255, 255}, body));
    Image back;
    ASSERT_EQ(readGif(path, back), 1);
    EXPECT_EQ(back.numColors, 4);
    EXPECT_FLOAT_EQ(back.getRed(0), 10 / 255.0f);
    EXPECT_FLOAT_EQ(back.getBlu(2), 30 / 255.0f);
    for (int r = 0; r < h; ++r)
        EXPECT_EQ(back.getVal(1, r), r % 4) << r;
}

// An encoder that lets the table fill and sends no clear code: the decoder stops adding
// entries and decodes the rest with the full table.
TEST(GifFileTest, FullTableWithoutClearCode) {
    vyktest::TempDir dir;
    std::string path = dir.file("f.gif");
    int const w = 256, h = 256;
    std::mt19937 rng(7);
    std::vector<int> pix(w * h);
    for (int& p : pix)
        p = rng() % 16 < 12 ? 0 : rng() % 16;
    auto desc = descriptor(w, h, 0);
    std::vector<unsigned char> body(desc.begin(), desc.end());
    body.push_back(4);
    auto data = lzwWithoutClear(pix, 4);
    body.insert(body.end(), data.begin(), data.end());
    std::vector<unsigned char> global(48, 0);
    pictest::writeBytes(path, gifFile(w, h, global, body));
    Image back;
    ASSERT_EQ(readGif(path, back), 1);
    EXPECT_EQ(pixels(back), pix);
}

TEST(GifFileTest, RefusedFiles) {
    vyktest::TempDir dir;
    Image img;
    GifFile gif;
    EXPECT_EQ(gif.read(img), 0); // not open
    std::string path = dir.write("x.gif", "PNG....not a gif");
    ASSERT_EQ(gif.open(path.c_str(), 0), 1);
    testing::internal::CaptureStdout();
    EXPECT_EQ(gif.read(img), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "GIF_read: Not a GIF file\n");
    gif.close();
    ASSERT_EQ(gif.open(dir.file("w.gif").c_str(), 1), 1);
    EXPECT_EQ(gif.read(img), 0); // opened for writing
    EXPECT_EQ(gif.write("/nonexistent/a.gif"), 0);
    EXPECT_EQ(gif.open(dir.file("no/such/dir/../x.gif").c_str(), 0), 0);
}

// A header or descriptor that claims more than the file can hold sizes nothing; a file cut
// before its last pixel, or one without an image, is not read.
TEST(GifFileTest, DamagedFilesAreNotRead) {
    vyktest::TempDir dir;
    Image small;
    pictest::makeIndexed(small, 40, 30, 32);
    std::string path = dir.file("g.gif");
    ASSERT_EQ(writeGif(path, small), 1);
    std::vector<unsigned char> whole = pictest::bytes(path);
    // The 13-byte header of a 46000 x 46000 picture, alone and with a descriptor and a few codes.
    std::vector<unsigned char> huge = gifFile(46000, 46000, {}, {});
    huge.pop_back();
    std::vector<unsigned char> frame = descriptor(46000, 46000, 0);
    std::vector<unsigned char> withFrame = gifFile(46000, 46000, {}, frame);
    withFrame.insert(withFrame.end() - 1, {8, 2, 0, 1, 0});
    std::vector<unsigned char> screenSmall = gifFile(10, 10, {}, frame);
    std::vector<unsigned char> empty = gifFile(10, 10, {}, descriptor(0, 10, 0));
    empty.insert(empty.end() - 1, {8, 2, 0, 1, 0});
    struct Case {
        char const* name;
        std::vector<unsigned char> bytes;
    } cases[] = {{"13-byte header of 46000 x 46000", huge},
                 {"46000 x 46000 with a frame", withFrame},
                 {"46000 x 46000 frame on a small screen", screenSmall},
                 {"empty frame", empty},
                 {"header only", std::vector<unsigned char>(whole.begin(), whole.begin() + 13)}};
    Image img;
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        pictest::writeBytes(path, c.bytes);
        EXPECT_EQ(readGif(path, img), 0);
        EXPECT_FALSE(img.validData());
    }
    // Every cut before the last pixel's code fails; the picture needs nothing after it but
    // the end code, the block end and the trailer.
    for (size_t len = 0; len + 4 < whole.size(); ++len) {
        pictest::writeBytes(path, std::vector<unsigned char>(whole.begin(), whole.begin() + len));
        ASSERT_EQ(readGif(path, img), 0) << len;
    }
    pictest::writeBytes(path, std::vector<unsigned char>(whole.begin(), whole.end() - 1));
    ASSERT_EQ(readGif(path, img), 1);
    EXPECT_EQ(pictest::pixels(img), pictest::pixels(small));
}

// The animation copy of a GIF: a complete file of the same frames.
TEST(GifFileTest, AnimationCopy) {
    vyktest::TempDir dir;
    Image img;
    makeIndexed(img, 30, 20, 16);
    std::string src = dir.file("src.gif"), anim = dir.file("anim.gif");
    ASSERT_EQ(writeGif(src, img), 1);
    GifFile gif;
    ASSERT_EQ(gif.open(anim.c_str(), 1), 1);
    ASSERT_EQ(gif.write(src.c_str()), 1);
    auto b = bytes(anim);
    EXPECT_EQ(std::string(b.begin(), b.begin() + 6), "GIF89a");
    EXPECT_EQ(b.back(), ';');
    EXPECT_NE(std::string(b.begin(), b.end()).find("NETSCAPE2.0"), std::string::npos);
    Image back;
    ASSERT_EQ(readGif(anim, back), 1);
    EXPECT_EQ(pixels(back), pixels(img));
}
