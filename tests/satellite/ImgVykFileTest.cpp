/*
 * Checks the reading and writing of the VYKIMG image format: text lines for the magic, date, title
 * and domain, then optional binary tables and the pixels, raw or as zlib streams. Images are
 * written and read back for both versions, and hand-made files try the forms of the domain line,
 * external pixel files and damage. The last test goes through the general ImageFile front end.
 * Each test works in its own TempDir, and messages expected on standard error are captured around
 * the call that prints them.
 */
#include "satellite/ImgVykFile.h"

#include "../core/TestSupport.h"
#include "core/Const.h"
#include "core/Zlib.h"
#include "geo/Domain.h"
#include "graphics/Image.h"
#include "graphics/ImageFile.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using VYK::Const;
using VYK::Domain;
using VYK::Image;
using VYK::ImageFile;
using VYK::ImgVykFile;

namespace {

// A float copy, since the domain parameters and table values it is compared with are floats.
float const MISS = static_cast<float>(Const::MISS);

// An 8-bit value image of w x h whose pixel (c, r) is (c * 3 + r * 7) mod 251.
void makeValues(Image& img, int w, int h) {
    img.init();
    // The domain text carries the size as well, so w and h go both here and into set().
    std::string text = "lamb:90:-95:25:25,38,-98," + std::to_string(w) + "," + std::to_string(h) + ",0.1,0.1";
    Domain d(text.c_str());
    img.set(w, h, 8);
    img.setDomain(d);
    img.setColorType(2);
    img.allocData();
    for (int r = 0; r < h; ++r)
        for (int c = 0; c < w; ++c)
            img.setPixel(c, r, (c * 3 + r * 7) % 251);
    img.setDatim("12 Sep 2005 22:40");
    img.setInfo("Radar mosaic");
}

// Flattens the pixels row by row, so that two images can be compared with one vector comparison.
std::vector<int> pixels(Image& img) {
    std::vector<int> v;
    for (int r = 0; r < img.height; ++r)
        for (int c = 0; c < img.width; ++c)
            v.push_back(img.getVal(c, r));
    return v;
}

// Returns the magic without its line end, or the whole content when there is no newline.
std::string firstLine(std::string const& path) {
    std::string all = vyktest::readAll(path);
    return all.substr(0, all.find('\n'));
}

// The number of zlib streams laid end to end from byte `from` of a file.
int countStreams(std::string const& path, size_t from) {
    std::string all = vyktest::readAll(path);
    // The decoded bytes are only thrown away, so each pass may overwrite the same buffer.
    std::vector<unsigned char> in(all.begin() + from, all.end()), out(20000);
    VYK::Zlib z(1);
    int streams = 0, used = 0;
    while (used < static_cast<int>(in.size())) {
        z.set(in.data() + used, static_cast<int>(in.size()) - used, out.data(), static_cast<int>(out.size()));
        int status = z.decomp();
        // Status 1 marks the end of a stream. The unread rest then begins with the next stream, so
        // `used` moves on by what was consumed; a negative status ends the count.
        used = static_cast<int>(in.size()) - z.getInLeft();
        if (status == 1)
            ++streams;
        else if (status < 0)
            break;
    }
    return streams;
}

// The header lines and the position of the pixel data of a file written by the tests (the
// three text lines, the domain line and the tables of the given size).
size_t dataStart(std::string const& path, size_t tables) {
    std::string all = vyktest::readAll(path);
    size_t at = 0;
    // Only the text lines are found by their newlines. The tables are binary and may hold newline
    // bytes themselves, so their size is added instead of searched for.
    for (int i = 0; i < 4; ++i)
        at = all.find('\n', at) + 1;
    return at + tables;
}

} // namespace

TEST(ImgVykFileTest, RoundTripsInBothVersionsRawAndCompressed) {
    vyktest::TempDir dir;
    Image img;
    makeValues(img, 130, 90); // 11700 pixels: two compressed blocks
    img.allocValues();
    // Index 10 gets 10 * 0.5 - 32 = -27, which is checked after reading. Index 255 is then
    // overwritten to see that the missing value survives the file too.
    for (int i = 0; i < 256; ++i)
        img.setValue(i, i * 0.5f - 32);
    img.setValue(255, MISS);
    // Read back as base 0 with two cut-offs, 100 and 200, kept at indexes 1 and 2 of the array.
    img.setCutoff("0:100:200");
    // Code 1 writes raw pixels and code 2 compressed ones. In the magic, 4 is the version, Z means
    // compressed, V a value table and C a cut-off table; version 3 shows no V or C although the
    // image has both tables.
    struct Case {
        int version, code;
        char const* magic;
    } const cases[] = {{4, 1, "VYKIMG4VC"}, {4, 2, "VYKIMG4ZVC"}, {3, 1, "VYKIMG"}, {3, 2, "VYKIMGZ"}};
    for (Case const& c : cases) {
        std::string path = dir.file("rt.img");
        ImgVykFile f;
        f.setVer(c.version);
        ASSERT_EQ(f.write(path.c_str(), c.code, img), 1) << c.magic;
        // Writing by path closes the file again before returning, so the content can be inspected
        // at once.
        EXPECT_FALSE(f.isOpen());
        EXPECT_EQ(firstLine(path), c.magic);
        if (c.code == 2) {
            // The compressed data of version 4 comes after both tables: 1024 bytes are 256 values
            // of four bytes, and 8 more belong to the cut-offs.
            EXPECT_EQ(countStreams(path, dataStart(path, c.version == 4 ? 1024 + 8 : 0)), 2) << c.magic;
        }
        Image back;
        // The reader is not told a version and has to take it from the magic.
        ImgVykFile r;
        ASSERT_EQ(r.read(path.c_str(), back), 1) << c.magic;
        EXPECT_EQ(back.width, 130);
        EXPECT_EQ(back.height, 90);
        EXPECT_EQ(back.source, 1);
        EXPECT_EQ(pixels(back), pixels(img)) << c.magic;
        EXPECT_STREQ(back.getInfo(), "Radar mosaic");
        EXPECT_STREQ(back.getDatim(), "12 Sep 2005 22:40");
        EXPECT_TRUE(back.getDate().isSet()) << c.magic;
        Domain d = back.getDomain();
        EXPECT_EQ(d.proj, 4);
        EXPECT_NEAR(d.clat, 38, 1e-4);
        EXPECT_NEAR(d.clon, -98, 1e-4);
        EXPECT_NEAR(d.dx, 0.1, 1e-6);
        EXPECT_NEAR(d.p3, 25, 1e-4);
        if (c.version == 4) {
            EXPECT_EQ(back.colorType, 2);
            EXPECT_FLOAT_EQ(back.getValue(10), -27);
            EXPECT_FLOAT_EQ(back.getValue(255), MISS);
            EXPECT_EQ(back.numCutoff, 2);
            EXPECT_EQ(back.cutoff[1], 100);
            EXPECT_EQ(back.cutoff[2], 200);
            EXPECT_EQ(back.cutBase, 0);
        } else {
            // Version 3 carries no tables: the value table is read only after "V".
            EXPECT_EQ(back.colorType, 1);
            EXPECT_FALSE(back.values);
        }
    }
}

TEST(ImgVykFileTest, DomainLinesOfEveryForm) {
    vyktest::TempDir dir;
    // The expected parameters include those a line leaves out: the short LC form gets 30 and 60
    // for p3 and p4, and PS gets 90 for p1. The older forms end with the cell sizes and then the
    // pixel counts, while the last case, with commas, has the counts before the cell sizes.
    struct Case {
        char const* line;
        int proj, nx, ny;
        float p1, p2, p3, p4, clat;
    } const cases[] = {
        {"LC:25.0 38.5 -98.0 0.05 0.05 4 3", 4, 4, 3, 25, 25, 30, 60, 38.5f},
        {"lc:90:-95:25:25:63.7 38.5 -98.0 0.05 0.05 4 3", 4, 4, 3, 90, -95, 25, 25, 38.5f},
        {"PS:-105.0 60 -100 0.5 0.5 4 3", 1, 4, 3, 90, -105, MISS, MISS, 60},
        {"LL 10 20 1 1 4 3", 2, 4, 3, MISS, 20, MISS, MISS, 10},
        {"ME 10 20 1 1 4 3", 3, 4, 3, MISS, 20, MISS, MISS, 10},
        {"SAT:0.000000:-75.000000 0 -75 0.1 0.1 4 3", 10, 4, 3, 0, -75, MISS, MISS, 0},
        {"4 3", Const::MISS, 4, 3, MISS, MISS, MISS, MISS, MISS},
        {"NONE\n4 3", Const::MISS, 4, 3, MISS, MISS, MISS, MISS, MISS},
        {"merc:0:-160,20,-160,4,3,0.25,0.25", 3, 4, 3, 0, -160, MISS, MISS, 20},
    };
    for (Case const& c : cases) {
        std::string path =
            dir.write("d.img", std::string("VYKIMG\n12 Sep 2005\ntitle\n") + c.line + "\n" + "abcdefghijkl");
        Image img;
        ImgVykFile f;
        ASSERT_EQ(f.read(path.c_str(), img), 1) << c.line;
        EXPECT_EQ(img.width, c.nx) << c.line;
        EXPECT_EQ(img.height, c.ny) << c.line;
        Domain d = img.getDomain();
        EXPECT_EQ(d.proj, c.proj) << c.line;
        EXPECT_FLOAT_EQ(d.p1, c.p1) << c.line;
        EXPECT_FLOAT_EQ(d.p2, c.p2) << c.line;
        EXPECT_FLOAT_EQ(d.p3, c.p3) << c.line;
        EXPECT_FLOAT_EQ(d.p4, c.p4) << c.line;
        EXPECT_FLOAT_EQ(d.clat, c.clat) << c.line;
        // The twelve letters fill 4 x 3 pixels, so (3, 2) is byte 2 * 4 + 3 = 11, the letter l. It
        // is right only if the header ended at exactly the right byte.
        EXPECT_EQ(img.getVal(3, 2), 'l') << c.line;
    }
    // 640 x 480 without a domain (and without the pixels, which no read makes up).
    std::string path = dir.write("n.img", "VYKIMG\n\n\nNONE\n640 480\n");
    Image img;
    ImgVykFile none;
    ASSERT_EQ(none.open(path.c_str(), 0), 1);
    // Header and data are read in separate steps here, so that the header can succeed where the
    // pixels fail and the size it set can still be checked.
    ASSERT_EQ(none.readHeader(img), 1);
    testing::internal::CaptureStderr();
    EXPECT_EQ(none.readData(img), 0);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("0 bytes cannot hold a picture of 640 x 480"),
              std::string::npos);
    EXPECT_EQ(img.width, 640);
    EXPECT_EQ(img.height, 480);
    EXPECT_EQ(img.getDomainProj(), Const::MISS);
}

// Colour images keep their pixels as colour indexes: no file is ever a header alone.
TEST(ImgVykFileTest, ColourImagesAreWrittenAsIndexes) {
    vyktest::TempDir dir;
    Image pal;
    pal.set(3, 2, 8);
    pal.allocData();
    pal.allocColors(4);
    // Index 3 has the device value 103, so a file written from device values would read back as
    // 103 and not 3.
    for (int i = 0; i < 4; ++i)
        pal.setColorVal(i, 100 + i); // device values must not be what is written
    pal.setPixel(2, 1, 3);
    std::string path = dir.file("pal.img");
    ASSERT_EQ(ImgVykFile().write(path.c_str(), 1, pal), 1);
    Image back;
    ASSERT_EQ(ImgVykFile().read(path.c_str(), back), 1);
    EXPECT_EQ(pixels(back), (std::vector<int>{0, 0, 0, 0, 0, 3}));

    Image rgb;
    rgb.set(2, 2, 24);
    rgb.setColorType(0);
    rgb.setRedMask(0xFF0000);
    rgb.setGrnMask(0xFF00);
    rgb.setBluMask(0xFF);
    rgb.allocData();
    // The two pixels not set stay 0, which is black. In row order the colours are red 0, black 1,
    // black 1 and green 2, the indexes expected below.
    rgb.setPixel(0, 0, 0xFF0000);
    rgb.setPixel(1, 1, 0x00FF00);
    ASSERT_EQ(ImgVykFile().write(path.c_str(), 2, rgb), 1);
    ASSERT_EQ(ImgVykFile().read(path.c_str(), back), 1);
    EXPECT_EQ(pixels(back), (std::vector<int>{0, 1, 1, 2}));

    // Nothing to write: refused, and no file is left behind.
    Image empty;
    // The size is set but no pixels are allocated. The path still holds the file of the RGB image,
    // so the check that it is gone shows that a refused write does not leave the old file either.
    empty.set(4, 4, 8);
    testing::internal::CaptureStderr();
    EXPECT_EQ(ImgVykFile().write(path.c_str(), 1, empty), 0);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("no pixels"), std::string::npos);
    EXPECT_FALSE(vyktest::pathExists(path));
    // Without a path, write() and read() work on a file opened before, and none is open here.
    ImgVykFile closed;
    EXPECT_EQ(closed.write(rgb), 0);
    EXPECT_EQ(closed.read(back), 0);
}

TEST(ImgVykFileTest, ExternalPixelFileOnlyBesideTheImage) {
    vyktest::TempDir dir;
    dir.write("pix.dat", "ABCDEF");
    // The star in the magic means that the pixels are in another file, named on the line after the
    // size. Pixel (2, 1) is byte 1 * 3 + 2 = 5 of pix.dat, the F.
    std::string path = dir.write("ext.img", "VYKIMG*\n\n\n3 2\npix.dat\n");
    Image img;
    ASSERT_EQ(ImgVykFile().read(path.c_str(), img), 1);
    EXPECT_EQ(img.getVal(2, 1), 'F');
    // An absolute path, a parent directory, a home directory, a pipe, a URL and a dash. The
    // message is checked as well, because a file that merely cannot be opened would also give 0.
    for (std::string name : {"/etc/passwd", "../ext.img", "~/x", "|touch", "http://x/y", "-"}) {
        path = dir.write("bad.img", "VYKIMG*\n\n\n3 2\n" + name + "\n");
        testing::internal::CaptureStderr();
        EXPECT_EQ(ImgVykFile().read(path.c_str(), img), 0) << name;
        EXPECT_NE(testing::internal::GetCapturedStderr().find("external pixel file refused"),
                  std::string::npos)
            << name;
    }
    // This name is of the permitted kind but the file does not exist, so the read fails as well.
    path = dir.write("gone.img", "VYKIMG*\n\n\n3 2\nmissing.dat\n");
    testing::internal::CaptureStderr();
    EXPECT_EQ(ImgVykFile().read(path.c_str(), img), 0);
    testing::internal::GetCapturedStderr();
}

TEST(ImgVykFileTest, DamagedFilesFailOrReadAsFarAsTheyGo) {
    vyktest::TempDir dir;
    Image img;
    makeValues(img, 120, 100);
    std::string good = dir.file("good.imgz");
    ASSERT_EQ(ImgVykFile().write(good.c_str(), 2, img), 1);
    std::string all = vyktest::readAll(good);
    // The image has neither a value table nor cut-offs, so the pixel streams begin right after the
    // four text lines.
    size_t data = dataStart(good, 0);

    // Result 1 is expected only where compressed data stops early, since the rows before the cut
    // can still be used. Raw data that is too short fails, and so does a stream overwritten after
    // its first 40 bytes.
    struct Case {
        char const* what;
        std::string bytes;
        int result;
    } const cases[] = {
        {"not the format", "VYKIMX\n", 0},
        {"header only", "VYKIMG\n", 0},
        {"size zero", "VYKIMG\n\n\n0 5\n", 0},
        {"size too large", "VYKIMG\n\n\n30000 30000\n", 0},
        {"negative size", "VYKIMG\n\n\n-4 5\n", 0},
        {"unreadable domain", "VYKIMG\n\n\nLL 1 2\n", 0},
        {"short value table", "VYKIMG4V\n\n\n4 4\n\1\2\3", 0},
        {"short cut-off table", "VYKIMG4C\n\n\n4 4\n\0\0\0\7\0", 0},
        {"short raw pixels", "VYKIMG\n\n\n4 4\nabc", 0},
        {"compressed data cut", all.substr(0, data + (all.size() - data) / 2), 1},
        {"compressed data damaged", all.substr(0, data + 40) + std::string(200, '\x55'), 0},
    };
    for (Case const& c : cases) {
        std::string path = dir.write("bad.img", c.bytes);
        Image back;
        testing::internal::CaptureStderr();
        testing::internal::CaptureStdout();
        EXPECT_EQ(ImgVykFile().read(path.c_str(), back), c.result) << c.what;
        testing::internal::GetCapturedStdout();
        std::string said = testing::internal::GetCapturedStderr();
        // A partial read must succeed but also say on standard error that only some of the data
        // was there.
        if (c.result == 1) {
            EXPECT_NE(said.find("ImgVykFile::readData: only"), std::string::npos) << c.what;
        }
    }
    // A cut compressed file keeps the rows it holds.
    Image cut;
    std::string path = dir.write("cut.img", all.substr(0, data + (all.size() - data) / 2));
    testing::internal::CaptureStderr();
    ASSERT_EQ(ImgVykFile().read(path.c_str(), cut), 1);
    testing::internal::GetCapturedStderr();
    // Row 3 lies near the top, in the part decoded before the cut; its pixel 5 is 5 * 3 + 3 * 7 =
    // 36.
    EXPECT_EQ(cut.getVal(5, 3), img.getVal(5, 3));
}

// The front end reads and writes the own format by content, name and type.
TEST(ImgVykFileTest, ThroughTheImageFileFrontEnd) {
    vyktest::TempDir dir;
    Image img;
    makeValues(img, 40, 30);
    ImageFile f;
    // The file name chooses the form: .imgz is written compressed and .img raw.
    std::string z = dir.file("m.imgz"), plain = dir.file("m.img");
    ASSERT_EQ(f.write(z.c_str(), img), 1);
    EXPECT_EQ(firstLine(z), "VYKIMG4Z");
    // Set between the two writes, so that only the second file is of version 3.
    ASSERT_EQ(f.setVer(3), 1);
    ASSERT_EQ(f.write(plain.c_str(), img), 1);
    EXPECT_EQ(firstLine(plain), "VYKIMG");
    for (std::string const& path : {z, plain}) {
        Image back;
        ASSERT_EQ(ImageFile().read(path.c_str(), back), 1) << path;
        EXPECT_EQ(pixels(back), pixels(img)) << path;
        EXPECT_EQ(back.getDomainProj(), 4);
    }
    // The name now claims PNG, so the read can succeed only if the content decides the format.
    std::rename(z.c_str(), dir.file("renamed.png").c_str());
    Image back;
    ASSERT_EQ(ImageFile().read(dir.file("renamed.png").c_str(), back), 1);
    EXPECT_EQ(back.width, 40);
}
