#include "graphics/ImageFile.h"
#include "PictureSupport.h"
#include "graphics/Image.h"
#include "graphics/ImageFormat.h"
#include "satellite/SatImageFormat.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

using VYK::Image;
using VYK::ImageFile;
using VYK::ImageFormat;

namespace {

// A stand-in for a format of the satellite subsystem that records what the front end asks.
struct FakeFile {
    std::string name;
    int mode = -1, kind = -1, version = 0, reads = 0, writes = 0;
    bool open = false;
};
FakeFile* lastFake = nullptr;

ImageFormat const FAKE = {
    []() -> void* { return lastFake = new FakeFile; },
    [](void* o) { delete static_cast<FakeFile*>(o); },
    [](void* o, const char* name, int mode, int kind) {
        auto* f = static_cast<FakeFile*>(o);
        f->name = name;
        f->mode = mode;
        f->kind = kind;
        f->open = true;
        return 1;
    },
    [](void* o) { return static_cast<FakeFile*>(o)->open; },
    [](void* o) {
        static_cast<FakeFile*>(o)->open = false;
        return 1;
    },
    [](void* o, Image&) { return ++static_cast<FakeFile*>(o)->reads; },
    [](void* o, Image&) { return ++static_cast<FakeFile*>(o)->writes; },
    [](void* o, int v) { return static_cast<FakeFile*>(o)->version = v; },
};

// Registers a stand-in (or nothing) for the own format and GINI for one test; the library's
// own readers come back after it.
template <ImageFormat const* format> class WithFormats : public testing::Test {
protected:
    void SetUp() override {
        ImageFile::setOwnFormat(format);
        ImageFile::setGiniFormat(format);
    }
    void TearDown() override { VYK::SatImageFormat::install(); }
};
using WithFake = WithFormats<&FAKE>;
using WithoutFormats = WithFormats<nullptr>;

} // namespace

TEST(ImageFileTest, KindByContentThenName) {
    vyktest::TempDir dir;
    Image img;
    pictest::makeIndexed(img, 5, 4, 4);
    ASSERT_EQ(ImageFile().write(dir.file("a.png").c_str(), img), 1);
    ASSERT_EQ(ImageFile().write(dir.file("a.gif").c_str(), img), 1);
    // The contents decide before the name: a PNG called chart.GIF is read as PNG.
    std::rename(dir.file("a.png").c_str(), dir.file("chart.GIF").c_str());
    EXPECT_EQ(ImageFile::checkType(dir.file("chart.GIF").c_str()), ImageFile::PNG);
    ImageFile f;
    Image back;
    ASSERT_EQ(f.read(dir.file("chart.GIF").c_str(), back), 1);
    EXPECT_EQ(f.getKind(), ImageFile::PNG);
    EXPECT_EQ(pictest::pixels(back), pictest::pixels(img));

    struct Case {
        std::string head;
        int kind;
    } const heads[] = {{"GIF89a", ImageFile::GIF},
                       {"\x89PNG\r\n", ImageFile::PNG},
                       {"VYKIMGZ 2", ImageFile::IMG}, // the compressed variant is told apart by its reader
                       {std::string("MM\0*xxxx", 8), ImageFile::TIFF},
                       {std::string("II*\0", 4), ImageFile::TIFF},
                       {"II*", ImageFile::NONE},
                       {"hello", ImageFile::NONE}};
    for (auto const& h : heads)
        EXPECT_EQ(ImageFile::checkType(dir.write("h", h.head).c_str()), h.kind) << h.head;
    EXPECT_EQ(ImageFile::checkType(dir.file("missing").c_str()), ImageFile::NONE);

    struct Name {
        char const* name;
        int kind;
    } const names[] = {{"x.img", 1},  {"X.IMGZ", 2}, {"map.Gif", 4}, {"a.png", 5},
                       {"b.tiff", 3}, {"c.tif", 0},  {"d.gini", 6},  {"gif", 4},
                       {"if", 0},     {"", 0},       {"plain", 0}};
    for (auto const& n : names)
        EXPECT_EQ(ImageFile::checkFilename(n.name), n.kind) << n.name;
    EXPECT_EQ(ImageFile::getType("ginip"), 6);
    EXPECT_EQ(ImageFile::getType("gini"), 0);
    EXPECT_EQ(ImageFile::getType("GIF"), 0);
}

TEST(ImageFileTest, OpenReadWriteRules) {
    vyktest::TempDir dir;
    Image img;
    pictest::makeIndexed(img, 6, 6, 8);
    ImageFile f;
    // A missing file is opened by its name's ending only, and the reader then fails.
    EXPECT_EQ(f.open(dir.file("none.gif").c_str()), 0);
    EXPECT_EQ(f.getKind(), ImageFile::GIF);
    // TIFF is read only; writing by name to out.tiff or to a kind without ending fails.
    EXPECT_EQ(f.write(dir.file("out.tiff").c_str(), img), 0);
    EXPECT_EQ(f.write(dir.file("out.dat").c_str(), img), 0);
    struct stat st;
    EXPECT_NE(stat(dir.file("out.tiff").c_str(), &st), 0);

    // A type name in capitals finds no kind and falls back to detection.
    std::string gif = dir.file("pic.dat");
    ASSERT_EQ(f.write(gif.c_str(), ImageFile::GIF, img), 1);
    ASSERT_EQ(f.open(gif.c_str(), 0, "GIF"), 1);
    EXPECT_EQ(f.getKind(), ImageFile::GIF);
    Image back;
    EXPECT_EQ(f.read(back), 1);
    // read on a front end opened for writing, write on one opened for reading.
    EXPECT_EQ(f.write(back), 0);
    ASSERT_EQ(f.open(dir.file("w.png").c_str(), 1), 1);
    EXPECT_EQ(f.read(back), 0);
    EXPECT_EQ(f.write(back), 1);

    // A picture that cannot be written leaves no file behind, also where its name was free.
    Image empty;
    for (char const* name : {"empty.gif", "empty.png"}) {
        EXPECT_EQ(f.write(dir.file(name).c_str(), empty), 0) << name;
        EXPECT_NE(stat(dir.file(name).c_str(), &st), 0) << name;
    }

    // Names come from data too: a leading '|' is a file name, never a command.
    std::string marker = dir.file("ran");
    std::string cmd = "|touch " + marker;
    EXPECT_EQ(f.read(cmd.c_str(), back), 0);
    EXPECT_NE(stat(marker.c_str(), &st), 0);
}

// Without the satellite subsystem's readers their kinds are refused with a clear warning, and
// the front end stays usable for the others.
TEST_F(WithoutFormats, SatelliteKindsWithoutTheirReaders) {
    vyktest::TempDir dir;
    Image img;
    ImageFile f;
    std::string own = dir.write("a.img", "VYKIMG ...");
    testing::internal::CaptureStderr();
    EXPECT_EQ(f.read(own.c_str(), img), 0);
    EXPECT_EQ(f.write(dir.file("b.gini").c_str(), img), 0);
    EXPECT_EQ(f.setVer(2), 0);
    std::string out = testing::internal::GetCapturedStderr();
    EXPECT_NE(out.find("ImageFile: the own image format (img, imgz) is not available"), std::string::npos);
    EXPECT_NE(out.find("ImageFile: GINI images are not available"), std::string::npos);
}

TEST_F(WithFake, SatelliteKindsGoToTheirReaders) {
    vyktest::TempDir dir;
    Image img;
    ImageFile f;
    ASSERT_EQ(f.write(dir.file("out.imgz").c_str(), img), 1);
    ASSERT_NE(lastFake, nullptr);
    FakeFile* own = lastFake;
    EXPECT_EQ(own->mode, 1);
    EXPECT_EQ(own->kind, 2); // compressed pixel data
    EXPECT_EQ(own->writes, 1);
    EXPECT_EQ(f.write(dir.file("out.img").c_str(), img), 1);
    EXPECT_EQ(own->kind, 1);
    EXPECT_EQ(f.setVer(3), 3);
    EXPECT_EQ(own->version, 3);
    // Content first: a file that begins "VYKIMG" is the own format whatever its name.
    std::string path = dir.write("sat.png", "VYKIMGZ...");
    EXPECT_EQ(f.read(path.c_str(), img), 1);
    EXPECT_EQ(own->mode, 0);
    EXPECT_EQ(own->reads, 1);
    EXPECT_FALSE(own->open);
    // GINI is found by its name and opened with kind 3.
    path = dir.write("east.gini", "....");
    EXPECT_EQ(f.read(path.c_str(), img), 1);
    EXPECT_NE(lastFake, own);
    EXPECT_EQ(lastFake->kind, 3);
}
