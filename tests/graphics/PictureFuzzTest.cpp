// Truncated and byte-damaged pictures of every format decode or fail cleanly: no crash, no
// read or write outside a buffer (the suite runs under AddressSanitizer in CI), no hang.

#include "PictureSupport.h"
#include "core/Vyk.h"
#include "geo/Domain.h"
#include "graphics/GifFile.h"
#include "graphics/Image.h"
#include "graphics/ImageFile.h"
#include "graphics/PngFile.h"

#include <gtest/gtest.h>
#include <random>

using VYK::Image;
using VYK::ImageFile;

namespace {

// Valid files of each format, with the parts a decoder trusts: colour tables, comments,
// transparency, interlacing, text chunks, strips and GeoTIFF keys.
std::vector<std::pair<std::string, std::vector<unsigned char>>> seeds(vyktest::TempDir const& dir) {
    std::vector<std::pair<std::string, std::vector<unsigned char>>> out;
    Image img;
    pictest::makeIndexed(img, 40, 30, 32);
    img.setTransColor(4);
    VYK::Domain d("latlon:0:0,45,-90,40,30,1,1");
    img.setDomain(d);
    img.setInfo("fuzz");
    std::string gif = dir.file("s.gif"), gifi = dir.file("si.gif"), png = dir.file("s.png"),
                rgb = dir.file("c.png");
    ImageFile().write(gif.c_str(), img);
    VYK::GifFile g(gifi.c_str(), 1);
    g.setInterlace(1);
    g.write(img);
    ImageFile().write(png.c_str(), img);
    Image c;
    pictest::makeRGB(c, 20, 10);
    ImageFile().write(rgb.c_str(), c);
    out.push_back({"gif", pictest::bytes(gif)});
    out.push_back({"interlaced gif", pictest::bytes(gifi)});
    out.push_back({"png", pictest::bytes(png)});
    out.push_back({"rgb png", pictest::bytes(rgb)});
    using pictest::DOUBLE;
    using pictest::LONG;
    using pictest::SHORT;
    std::vector<unsigned char> packed;
    for (int r = 0; r < 8; ++r) {
        packed.push_back(0xF9); // 8 bytes of the row number
        packed.push_back(static_cast<unsigned char>(r));
    }
    out.push_back({"tiff", pictest::tiff(true,
                                         {{256, SHORT, {8}},
                                          {257, SHORT, {8}},
                                          {258, SHORT, {8}},
                                          {259, SHORT, {32773}},
                                          {273, LONG, {8, 12, 16, 20}},
                                          {278, SHORT, {2}},
                                          {33550, DOUBLE, {0.5, 0.5, 0}},
                                          {33922, DOUBLE, {0, 0, 0, -100, 50, 0}},
                                          {34735, SHORT, {1, 1, 0, 2, 1024, 0, 1, 2, 3088, 34736, 1, 0}},
                                          {34736, DOUBLE, {10}}},
                                         packed)});
    return out;
}

// Reads the file through the front end and, for GIFs, copies it as an animation too.
void exercise(vyktest::TempDir const& dir, std::string const& path) {
    Image img;
    int ok = ImageFile().read(path.c_str(), img);
    ASSERT_TRUE(ok == 0 || ok == 1);
    if (ok && img.validData()) {
        EXPECT_GE(img.getDataSize(), static_cast<long long>(img.bytesLine) * img.height);
    }
    for (int r = 0; r < img.height && r < 4; ++r)
        img.getVal(img.width - 1, r);
    VYK::GifFile anim(dir.file("anim.gif").c_str(), 1);
    anim.write(path.c_str());
}

} // namespace

TEST(PictureFuzzTest, TruncatedAndDamagedFiles) {
    vyktest::TempDir dir;
    uint32_t saved = VYK::Vyk::message_mask;
    VYK::Vyk::setMessageLevel(0); // the damaged files' warnings are expected
    std::mt19937 rng(2026);
    std::string path = dir.file("fuzz");
    testing::internal::CaptureStdout();
    for (auto const& [name, seed] : seeds(dir)) {
        SCOPED_TRACE(name);
        ASSERT_GT(seed.size(), 16u);
        for (size_t len = 0; len < seed.size(); len += len < 64 ? 1 : seed.size() / 97 + 1) {
            pictest::writeBytes(path, std::vector<unsigned char>(seed.begin(), seed.begin() + len));
            exercise(dir, path);
        }
        for (int k = 0; k < 400; ++k) {
            auto b = seed;
            int changes = 1 + rng() % 8;
            for (int i = 0; i < changes; ++i) {
                // Most damage goes to the headers, where counts and sizes live.
                size_t at = (rng() % 4 ? rng() % std::min<size_t>(b.size(), 200) : rng() % b.size());
                b[at] = static_cast<unsigned char>(rng() % 3 ? rng() : (rng() % 2 ? 0xFF : 0));
            }
            pictest::writeBytes(path, b);
            exercise(dir, path);
        }
    }
    testing::internal::GetCapturedStdout();
    VYK::Vyk::message_mask = saved;
}

// Noise is no picture: after each format's mark or none, random bytes are never reported read.
TEST(PictureFuzzTest, NoiseIsNeverAPicture) {
    vyktest::TempDir dir;
    uint32_t saved = VYK::Vyk::message_mask;
    VYK::Vyk::setMessageLevel(0);
    std::mt19937 rng(41);
    std::string path = dir.file("noise");
    std::string const marks[] = {
        "", "GIF89a", "GIF87a", std::string("II*\0", 4), std::string("MM\0*", 4), "\x89PNG\r\n\x1a\n"};
    int read = 0;
    testing::internal::CaptureStdout();
    for (int k = 0; k < 600; ++k) {
        std::string const& mark = marks[k % 6];
        std::vector<unsigned char> b(mark.size() + 1 + rng() % 3000);
        for (size_t i = 0; i < b.size(); ++i)
            b[i] = i < mark.size() ? static_cast<unsigned char>(mark[i]) : static_cast<unsigned char>(rng());
        pictest::writeBytes(path, b);
        Image img;
        read += ImageFile().read(path.c_str(), img);
    }
    testing::internal::GetCapturedStdout();
    VYK::Vyk::message_mask = saved;
    EXPECT_EQ(read, 0);
}
