#include "radar/KavradFile.h"
#include "../core/TestSupport.h"
#include "CompositeWriter.h"
#include "core/Const.h"
#include "core/DateVal.h"
#include "graphics/Image.h"
#include "radar/KavradPacket.h"

#include <gtest/gtest.h>
#include <random>
#include <string>

using namespace VYK;
using vyktest::bytesOf;
using vyktest::KavradSpec;
using vyktest::TempDir;

namespace {

// The pixel indices of the first n pixels of a row, as text.
std::string rowText(Image& img, int row, int n) {
    std::string s;
    for (int c = 0; c < n; ++c)
        s += std::to_string(img.getVal(c, row)) + (c + 1 < n ? " " : "");
    return s;
}

} // namespace

TEST(KavradFile, HeaderDateProductAndGrid) {
    struct Case {
        char product;
        int resolution, year;
        int cols, rows, fullYear;
        float dx;
    } const cases[] = {
        {'M', 10, 26, 2560, 2880, 2026, 0.0257812f},
        {'C', 12, 99, 5120, 5760, 1999, 0.0128906f},
        {'M', 0, 49, 5120, 5760, 2049, 0.0128906f},
    };
    TempDir dir;
    for (Case const& c : cases) {
        SCOPED_TRACE(c.resolution);
        KavradSpec spec;
        spec.product = c.product;
        spec.resolution = c.resolution;
        spec.year = c.year;
        KavradFile f(dir.write("k.kav", vyktest::kavradFile(spec)).c_str());
        ASSERT_EQ(f.readHeader(), 1);
        EXPECT_EQ(f.getNumCols(), c.cols);
        EXPECT_EQ(f.getNumRows(), c.rows);
        EXPECT_EQ(f.isProduct(), c.product == 'C');
        EXPECT_STREQ(f.getTitle(), "KAV Radar Master [dBZ]");
        DateVal d = f.getDate().get();
        EXPECT_EQ(d.year, c.fullYear);
        EXPECT_EQ(d.month, 7);
        EXPECT_EQ(d.day, 3);
        EXPECT_EQ(d.hour, 18);
        EXPECT_EQ(d.minute, 45);
        Domain const& dom = f.getDomain();
        EXPECT_EQ(dom.proj, 2);
        EXPECT_FLOAT_EQ(dom.clat, 39.0f);
        EXPECT_FLOAT_EQ(dom.clon, -96.0f);
        EXPECT_FLOAT_EQ(dom.dx, c.dx);
        EXPECT_EQ(dom.nx, c.cols);
        // Centred on 39 N, 96 W: the top left pixel lies half the grid up and west of it.
        Domain grid = dom;
        EarthPoint corner;
        grid.tran(GridPoint(0, 0), corner);
        EXPECT_NEAR(corner.lat, 39.0 + 0.5 * (c.rows - 1) * dom.dy, 1e-3);
        EXPECT_NEAR(corner.lon, -96.0 - 0.5 * (c.cols - 1) * c.dx, 1e-3);
    }
}

// Levels to pixel indices: plain 0-15 one up, the winter classes' no-echo levels to 1, the
// snow levels one down.
TEST(KavradFile, LevelIndices) {
    int const cases[][2] = {{0, 1},  {5, 6},   {15, 16}, {16, 0}, {17, 17}, {31, 31},
                            {32, 1}, {33, 32}, {47, 46}, {48, 1}, {49, 48}, {63, 62}};
    for (auto const& c : cases)
        EXPECT_EQ(KavradFile::indexOf(c[0]), c[1]) << "level " << c[0];
}

// The stream bytes on a coarse image: 0x45 sets level 5 and paints one pixel, 0x03 three more;
// the control bytes; a run that passes the row's end goes on in the next row.
TEST(KavradFile, StreamPaintsRows) {
    KavradSpec spec;
    std::string s = bytesOf({0x45, 0x03}); // row 0: 4 pixels of index 6
    s += bytesOf({0xA0, 36, 200});         // level 32 (index 1) twice, then 200 more
    s += bytesOf({0x40 | 17, 35});         // level 17: one pixel, then the row's rest
    s += bytesOf({0x80 | 40, 34});         // row 1: level 40, 2 pixels, painted again
    s += bytesOf({0x40 | 2});              // level 2: 1 pixel and 12 runs of 255,
    for (int k = 0; k < 12; ++k)           // 3065 in all: 505 into row 2
        s += bytesOf({36, 255});
    s += bytesOf({33, 0x41, 35}); // the end: nothing after it is painted
    spec.stream = s;
    TempDir dir;
    KavradFile f(dir.write("k.kav", vyktest::kavradFile(spec)).c_str());
    Image img;
    ASSERT_EQ(f.read(img), 1);
    ASSERT_EQ(img.width, 2560);
    ASSERT_EQ(img.height, 2880);
    EXPECT_EQ(rowText(img, 0, 8), "6 6 6 6 1 1 1 1");
    EXPECT_EQ(img.getVal(205, 0), 1);
    EXPECT_EQ(img.getVal(206, 0), 17);
    EXPECT_EQ(img.getVal(2559, 0), 17);
    EXPECT_EQ(rowText(img, 1, 6), "39 39 39 39 3 3");
    EXPECT_EQ(img.getVal(2559, 1), 3);
    EXPECT_EQ(img.getVal(504, 2), 3);
    EXPECT_EQ(img.getVal(505, 2), 0);
    EXPECT_EQ(img.getVal(0, 3), 0);

    EXPECT_EQ(img.colorType, 2);
    EXPECT_EQ(img.getValue(0), -150.0f);
    EXPECT_EQ(img.getValue(1), 0.0f);
    EXPECT_EQ(img.getValue(6), 27.0f);
    EXPECT_EQ(img.getValue(16), 77.0f);
    EXPECT_EQ(img.getValue(17), 107.0f);
    EXPECT_EQ(img.getValue(31), 177.0f);
    EXPECT_EQ(img.getValue(32), 207.0f);
    EXPECT_EQ(img.getValue(46), 277.0f);
    EXPECT_EQ(img.getValue(47), 1000.0f);
    EXPECT_EQ(img.cutBase, 1);
    EXPECT_EQ(img.cutoff[1], 17);
    EXPECT_EQ(img.cutoff[2], 32);
    EXPECT_STREQ(img.getInfo(), "KAV Radar Master [dBZ]");

    spec.product = 'C';
    KavradFile g(dir.write("c.kav", vyktest::kavradFile(spec)).c_str());
    ASSERT_EQ(g.read(img), 1);
    float const product[] = {-150, 20, 30, 40, 45, 50, 55, 1000};
    for (int k = 0; k < 8; ++k)
        EXPECT_EQ(img.getValue(k), product[k]) << k;
}

// Short, cut and damaged files: no header is a failure; a damaged stream ends the image.
TEST(KavradFile, DamagedFilesNeverBreakTheReader) {
    KavradSpec spec;
    std::string s;
    for (int k = 0; k < 300; ++k)
        s += bytesOf({0x40 | (k % 64), k % 32, 36, k % 256, 35, 34});
    spec.stream = s;
    std::string original = vyktest::kavradFile(spec);
    TempDir dir;
    Image img;
    KavradFile shortFile(dir.write("short", original.substr(0, 2000)).c_str());
    EXPECT_EQ(shortFile.read(img), 0);
    EXPECT_FALSE(img.validData());

    std::mt19937 rng(703);
    for (int round = 0; round < 60; ++round) {
        std::string bytes = original.substr(0, 2048 + rng() % (original.size() - 2048));
        for (int k = 0, n = rng() % 20; k < n && bytes.size() > 2048; ++k)
            bytes[2048 + rng() % (bytes.size() - 2048)] = static_cast<char>(rng());
        KavradFile f(dir.write("bad", bytes).c_str());
        ASSERT_EQ(f.read(img), 1);
        EXPECT_LE(img.width, 5120);
    }

    // A header without its product letter, time digits or resolution code is no header.
    struct Case {
        int at; // within the header
        char byte;
        char const* fault;
    } const cases[] = {
        {14, ' ', "no product letter"},        {14, 'c', "no product letter"},
        {16, 'x', "no time of twelve digits"}, {27, ' ', "no time of twelve digits"},
        {16, '2', "no time of twelve digits"}, // hour 28
        {24, '1', "no time of twelve digits"}, // month 17
        {38, ' ', "no resolution code"},       {38, '\xFF', "no resolution code"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.at);
        std::string bad = original;
        bad[1996 + c.at] = c.byte;
        KavradFile f(dir.write("bad", bad).c_str());
        testing::internal::CaptureStderr();
        EXPECT_EQ(f.read(img), 0);
        std::string warnings = testing::internal::GetCapturedStderr();
        EXPECT_NE(warnings.find(c.fault), std::string::npos) << warnings;
        EXPECT_FALSE(img.validData());
    }
    // Nor is noise of any length, with a fixed seed.
    int read = 0;
    testing::internal::CaptureStderr();
    for (int round = 0; round < 400; ++round) {
        std::string noise(20 + rng() % 6000, '\0');
        for (char& c : noise)
            c = static_cast<char>(rng());
        KavradFile f(dir.write("noise", noise).c_str());
        read += f.read(img);
    }
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(read, 0);

    KavradFile closed;
    KavradPacket p;
    EXPECT_EQ(closed.readHeader(), 0);
    EXPECT_EQ(closed.readPacket(p), 0);
    EXPECT_EQ(closed.rewind(), 0);
    EXPECT_EQ(closed.close(), 0);
    EXPECT_EQ(closed.read(img), 0);
}
