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
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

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
    // The 40 x 30 grid matches the image, so the files can carry map information for the decoders
    // to read.
    VYK::Domain d("latlon:0:0,45,-90,40,30,1,1");
    img.setDomain(d);
    img.setInfo("fuzz");
    std::string gif = dir.file("s.gif"), gifi = dir.file("si.gif"), png = dir.file("s.png"),
                rgb = dir.file("c.png");
    ImageFile().write(gif.c_str(), img);
    // The interlaced file needs its own GifFile, because the flag has to be set before the image
    // is written.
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
    // In PackBits the count byte F9 is -7, meaning the next byte is repeated 8 times. A row thus
    // takes 2 bytes and a strip of two rows takes 4, which gives the strip offsets 8, 12, 16 and
    // 20 after the 8-byte file header.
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

// Big-endian bytes of v.
void putBe(std::vector<unsigned char>& to, uint32_t v) {
    // The shifts run 24, 16, 8, 0, so the highest byte goes out first.
    for (int i = 3; i >= 0; --i)
        to.push_back(static_cast<unsigned char>(v >> (8 * i)));
}

// One PNG chunk with its checksum.
void chunk(std::vector<unsigned char>& to, char const* type, std::vector<unsigned char> const& data) {
    // The length counts the data alone, while the checksum covers the type and the data. The type
    // must have at least four characters, since four are read from it.
    putBe(to, static_cast<uint32_t>(data.size()));
    std::vector<unsigned char> body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char b : body) {
        crc ^= b;
        for (int k = 0; k < 8; ++k)
            crc = crc & 1 ? (crc >> 1) ^ 0xEDB88320u : crc >> 1;
    }
    to.insert(to.end(), body.begin(), body.end());
    putBe(to, crc ^ 0xFFFFFFFFu);
}

// Reads the file through the front end and, for GIFs, copies it as an animation too.
void exercise(vyktest::TempDir const& dir, std::string const& path) {
    Image img;
    int ok = ImageFile().read(path.c_str(), img);
    // A failed assertion here leaves only this helper; the caller goes on with its next file.
    ASSERT_TRUE(ok == 0 || ok == 1);
    if (ok && img.validData()) {
        // The product is formed in 64 bits, because sizes taken from a damaged header could
        // overflow an int.
        EXPECT_GE(img.getDataSize(), static_cast<long long>(img.bytesLine) * img.height);
    }
    // This runs after a failed read too, when the header may be partly filled. The last column of
    // up to four rows is where a line length that disagrees with the data would show.
    for (int r = 0; r < img.height && r < 4; ++r)
        img.getVal(img.width - 1, r);
    VYK::GifFile anim(dir.file("anim.gif").c_str(), 1);
    // The copy is tried whatever format the file has, and its result is ignored: what counts is
    // that it returns.
    anim.write(path.c_str());
}

} // namespace

TEST(PictureFuzzTest, TruncatedAndDamagedFiles) {
    vyktest::TempDir dir;
    // The mask is shared by the whole process, so it is saved here and put back at the end for
    // later tests.
    uint32_t saved = VYK::Vyk::message_mask;
    VYK::Vyk::setMessageLevel(0); // the damaged files' warnings are expected
    // The fixed seed makes the damage the same in each run, so a failure can be repeated.
    std::mt19937 rng(2026);
    std::string path = dir.file("fuzz");
    testing::internal::CaptureStdout();
    for (auto const& [name, seed] : seeds(dir)) {
        SCOPED_TRACE(name);
        // The damage below takes remainders by the file's size, which must not be zero.
        ASSERT_GT(seed.size(), 16u);
        // Up to 64 bytes each length is tried, as headers live there; after that the step is about
        // a 97th of the file, or 101 bytes for one of 9700. The full length is never reached, so
        // each file here really is cut short.
        for (size_t len = 0; len < seed.size(); len += len < 64 ? 1 : seed.size() / 97 + 1) {
            pictest::writeBytes(path, std::vector<unsigned char>(seed.begin(), seed.begin() + len));
            exercise(dir, path);
        }
        for (int k = 0; k < 400; ++k) {
            auto b = seed;
            int changes = 1 + rng() % 8;
            // Three changes in four fall within the first 200 bytes, or within the whole file if
            // it is shorter. About two thirds write a random byte; the rest are split between FF
            // and 0, the extremes for counts and sizes.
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
    // The two TIFF marks contain a zero byte, so their length is given; built from the plain
    // literal they would stop at the zero.
    std::string const marks[] = {
        "", "GIF89a", "GIF87a", std::string("II*\0", 4), std::string("MM\0*", 4), "\x89PNG\r\n\x1a\n"};
    int read = 0;
    testing::internal::CaptureStdout();
    for (int k = 0; k < 600; ++k) {
        std::string const& mark = marks[k % 6];
        // At least one byte follows the mark, so even the empty mark gives a file that is not
        // empty. The 600 rounds spread evenly over the six marks, 100 each.
        std::vector<unsigned char> b(mark.size() + 1 + rng() % 3000);
        for (size_t i = 0; i < b.size(); ++i)
            b[i] = i < mark.size() ? static_cast<unsigned char>(mark[i]) : static_cast<unsigned char>(rng());
        pictest::writeBytes(path, b);
        Image img;
        read += ImageFile().read(path.c_str(), img);
    }
    testing::internal::GetCapturedStdout();
    VYK::Vyk::message_mask = saved;
    // The check waits until stdout is released, so that a failure message is not swallowed by the
    // capture.
    EXPECT_EQ(read, 0);
}

// Headers that claim 46000 x 46000 pixels in a few bytes are refused before any pixel memory
// is taken: the reading grows the process by far less than the 2 GB they claim.
TEST(PictureFuzzTest, HugeClaimsInTinyFilesTakeNoMemory) {
    vyktest::TempDir dir;
    // The bytes B0 B3 are low byte first: 0xB3B0 = 46000. The square, 2116000000, still fits a
    // signed 32-bit int, so an overflow check alone would not turn these files down.
    std::vector<unsigned char> gif = {'G', 'I', 'F', '8', '9', 'a', 0xB0, 0xB3, 0xB0, 0xB3, 0, 0, 0};
    std::vector<unsigned char> gifFrame = gif;
    // The frame repeats the full size but brings just two bytes of compressed data.
    gifFrame.insert(gifFrame.end(), {0x2C, 0, 0, 0, 0, 0xB0, 0xB3, 0xB0, 0xB3, 0, 8, 2, 0, 1, 0, ';'});
    // One strip of four bytes stands against the 46000 rows claimed.
    std::vector<unsigned char> tiff = pictest::tiff(true,
                                                    {{256, pictest::LONG, {46000}},
                                                     {257, pictest::LONG, {46000}},
                                                     {258, pictest::SHORT, {8}},
                                                     {273, pictest::LONG, {8}}},
                                                    {0, 0, 0, 0});
    std::vector<unsigned char> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<unsigned char> ihdr;
    putBe(ihdr, 46000);
    putBe(ihdr, 46000);
    ihdr.insert(ihdr.end(), {8, 0, 0, 0, 0});
    // chunk adds correct checksums, so the file cannot be refused for a bad one before its size is
    // looked at.
    chunk(png, "IHDR", ihdr);
    chunk(png, "IDAT", {0x78, 0x9c, 0x03, 0x00, 0x00, 0x00, 0x00, 0x01});
    chunk(png, "IEND", {});
    std::vector<std::pair<char const*, std::vector<unsigned char>>> files = {
        {"13-byte GIF", gif}, {"GIF with a frame", gifFrame}, {"TIFF", tiff}, {"PNG", png}};
    for (auto const& [name, bytes] : files) {
        SCOPED_TRACE(name);
        std::string path = dir.file("huge");
        pictest::writeBytes(path, bytes);
        // Each file is read in a child of its own, because ru_maxrss is a peak that never falls:
        // memory taken for one file would hide what the next one takes.
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            // This changes the child's copy of the mask, so the parent has nothing to restore.
            VYK::Vyk::setMessageLevel(0);
            rusage before{}, after{};
            getrusage(RUSAGE_SELF, &before);
            Image img;
            int ok = ImageFile().read(path.c_str(), img);
            // The growth of the peak is compared with 64 * 1024 kilobytes, or 64 MB. The child
            // reports by exit code alone, and _exit skips the exit handlers and buffered output
            // inherited from the parent, which would otherwise run twice.
            getrusage(RUSAGE_SELF, &after);
            // ru_maxrss is in kilobytes.
            _exit(ok ? 2 : after.ru_maxrss - before.ru_maxrss < 64 * 1024 ? 0 : 3);
        }
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        // A child killed by a signal has no exit code, so this must hold before WEXITSTATUS means
        // anything; a crash in the decoder fails here.
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << "2: reported read, 3: took 64 MB or more";
    }
}
