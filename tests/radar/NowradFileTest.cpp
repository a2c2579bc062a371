#include "radar/NowradFile.h"
#include "../core/TestSupport.h"
#include "CompositeWriter.h"
#include "core/Const.h"
#include "core/DateVal.h"
#include "graphics/Image.h"
#include "radar/NowradPacket.h"

#include <cctype>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

using namespace VYK;
using vyktest::bytesOf;
using vyktest::nowradRun;
using vyktest::NowradSpec;
using vyktest::TempDir;

namespace {

std::string writeNowrad(TempDir& dir, NowradSpec const& spec, char const* name = "c.nowrad") {
    return dir.write(name, vyktest::nowradFile(spec));
}

} // namespace

// Each packet form of a line, read in turn: the run, the value and the mask level in force.
TEST(NowradFile, PacketFormsOfALine) {
    struct Case {
        std::vector<int> bytes;
        int run, value, mask;
    } const cases[] = {
        {{0x35}, 4, 5, 0},
        {{0xE2, 0x09}, 10, 2, 0},
        {{0xD1, 0x00, 0x01}, 257, 1, 0},
        {{0xF3}, 0, 0, 3},             // a mask level, no pixels
        {{0x27}, 3, 7, 3},             // the mask stays for the rest of the line
        {{0x00, 0x12, 0x34}, 1, 0, 3}, // a zero not followed by a tag is a pixel of 0...
        {{}, 2, 2, 3},                 // ...and the two bytes after it are packets of their own
        {{}, 4, 4, 3},
    };
    std::string line;
    for (Case const& c : cases)
        line += bytesOf(c.bytes);
    NowradSpec spec;
    spec.lines = {line, nowradRun(9, 20)};
    TempDir dir;
    NowradFile f(writeNowrad(dir, spec).c_str());
    ASSERT_TRUE(f.isOpen());
    ASSERT_EQ(f.readHeader(), 1);
    ASSERT_EQ(f.readLine(), 1);
    EXPECT_EQ(f.getLineNum(), 0);
    NowradPacket p;
    int pixels = 0;
    for (Case const& c : cases) {
        SCOPED_TRACE(pixels);
        ASSERT_EQ(f.readPacket(p), 1);
        EXPECT_EQ(p.run, c.run);
        EXPECT_EQ(p.value, c.value);
        EXPECT_EQ(p.mask, c.mask);
        pixels += c.run;
    }
    EXPECT_EQ(f.getPixelCount(), pixels);
    EXPECT_EQ(f.readPacket(p), 0) << "the next line's tag ends the line";
    ASSERT_EQ(f.readLine(), 1);
    EXPECT_EQ(f.getLineNum(), 1);
    ASSERT_EQ(f.readPacket(p), 1);
    EXPECT_EQ(p.mask, 0) << "a new line starts without mask";
    EXPECT_EQ(p.run, 20);
    EXPECT_EQ(f.readPacket(p), 0);
    EXPECT_EQ(f.readLine(), 0) << "the closing block is no line";
}

// The header blocks: both identification texts, both navigations.
TEST(NowradFile, HeaderTitleDateAndDomain) {
    TempDir dir;
    NowradSpec spec;
    NowradFile f(writeNowrad(dir, spec).c_str());
    ASSERT_EQ(f.readHeader(), 1);
    EXPECT_STREQ(f.getTitle(), "NOWRad Radar Master Composite [dBZ]");
    DateVal d = f.getDate().get();
    EXPECT_EQ(d.year, 2026);
    EXPECT_EQ(d.month, 12);
    EXPECT_EQ(d.day, 24);
    EXPECT_EQ(d.hour, 14);
    EXPECT_EQ(d.minute, 35);
    EXPECT_EQ(f.getNumRows(), 3);
    EXPECT_EQ(f.getNumCols(), 20);
    Domain const& dom = f.getDomain();
    EXPECT_EQ(dom.proj, 2);
    EXPECT_NEAR(dom.clon, -100.0, 1e-3);
    EXPECT_NEAR(dom.p2, -100.0, 1e-3);
    EXPECT_NEAR(dom.clat, 49.9, 1e-3) << "the top row's latitude less one row";
    EXPECT_NEAR(dom.dx, 0.2, 1e-5);
    EXPECT_NEAR(dom.dy, 0.1, 1e-5);
    EXPECT_EQ(dom.nx, 20);
    EXPECT_EQ(dom.ny, 3);

    NowradSpec us;
    us.ident = vyktest::nowradIdent(false, "02:05 01-Jun-2025");
    us.nav = 'L';
    // Parallels 45 and 33, pole latitude 90 and longitude -98; a centre and spacings that lose.
    us.navLines = {"0.785398 0.575959", "1.570796 -1.710423", "-1.7 0.6", "0 0.01 0.01"};
    NowradFile g(writeNowrad(dir, us, "us.nowrad").c_str());
    ASSERT_EQ(g.readHeader(), 1);
    EXPECT_STREQ(g.getTitle(), "NOWRad Radar US Composite [dBZ]");
    d = g.getDate().get();
    EXPECT_EQ(d.month, 6);
    EXPECT_EQ(d.hour, 2);
    Domain lam = g.getDomain();
    EXPECT_EQ(lam.proj, 4);
    EXPECT_NEAR(lam.p4, 45.0, 1e-3);
    EXPECT_NEAR(lam.p3, 33.0, 1e-3);
    EXPECT_NEAR(lam.p1, 90.0, 1e-3);
    EXPECT_NEAR(lam.p2, -98.0, 1e-3);
    EXPECT_NEAR(lam.clat, 38.69, 1e-4);
    EXPECT_NEAR(lam.clon, -96.03, 1e-4);
    EXPECT_NEAR(lam.dx, 0.0722, 1e-6);
    EXPECT_NEAR(lam.dy, 0.0859, 1e-6);
    // The earth keeps its radius: the composite's centre lands at its own grid centre.
    EarthPoint centre(38.69f, -96.03f);
    GridPoint at;
    ASSERT_EQ(lam.tran(centre, at), 1);
    EXPECT_NEAR(at.x, 9.5, 1e-3);
    EXPECT_NEAR(at.y, 1.0, 1e-3);
}

// Months are told apart by their letters alone.
TEST(NowradFile, MonthLetters) {
    char const* names[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                           "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    TempDir dir;
    for (int m = 1; m <= 12; ++m) {
        std::string upper = names[m - 1];
        for (char& c : upper)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        for (std::string const& name : {std::string(names[m - 1]), upper}) {
            SCOPED_TRACE(name);
            NowradSpec spec;
            spec.ident = vyktest::nowradIdent(true, ("23:59 07-" + name + "-2024").c_str());
            NowradFile f(writeNowrad(dir, spec).c_str());
            ASSERT_EQ(f.readHeader(), 1);
            EXPECT_EQ(f.getDate().get().month, m);
        }
    }
    NowradSpec spec;
    spec.ident = vyktest::nowradIdent(true, "23:59 07-Xyz-2024");
    NowradFile f(writeNowrad(dir, spec).c_str());
    ASSERT_EQ(f.readHeader(), 1);
    EXPECT_EQ(f.getDate().getSeconds(), Const::MISS) << "an unknown month leaves the date unset";
}

// The image: lines painted row by row in the order read, runs cut at the row's end, lines
// beyond the image's rows left alone; the value table of the composite.
TEST(NowradFile, ReadPaintsTheImage) {
    NowradSpec spec;
    spec.lines = {
        nowradRun(0, 5) + nowradRun(3, 10) + nowradRun(15, 5),
        bytesOf({0xF2}) + nowradRun(7, 300), // cut at column 20
        nowradRun(1, 2),                     // the rest of the row stays 0
        nowradRun(4, 20),                    // a fourth line of a three-row image
    };
    TempDir dir;
    NowradFile f(writeNowrad(dir, spec).c_str());
    Image img;
    ASSERT_EQ(f.read(img), 1);
    ASSERT_EQ(img.width, 20);
    ASSERT_EQ(img.height, 3);
    std::string rows[3];
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 20; ++c)
            rows[r] += "0123456789ABCDEF"[img.getVal(c, r) & 15];
    EXPECT_EQ(rows[0], "000003333333333FFFFF");
    EXPECT_EQ(rows[1], "77777777777777777777");
    EXPECT_EQ(rows[2], "11000000000000000000");
    EXPECT_STREQ(img.getInfo(), "NOWRad Radar Master Composite [dBZ]");
    EXPECT_EQ(img.colorType, 2);
    EXPECT_EQ(img.getValue(0), -100.0f);
    EXPECT_EQ(img.getValue(1), 7.0f);
    EXPECT_EQ(img.getValue(16), 82.0f);
    EXPECT_EQ(img.getValue(17), 1000.0f);
    EXPECT_EQ(img.getDomain().proj, 2);
    EXPECT_EQ(img.getDate().get().day, 24);
    EXPECT_NE(std::string(img.getDatim()), "");
}

// Blocks out of order stop the header where they stand; lines after it still decode.
TEST(NowradFile, HeaderOutOfOrderKeepsWhatItGave) {
    NowradSpec spec;
    spec.lines = {nowradRun(6, 20)};
    std::string bytes = vyktest::nowradFile(spec);
    // Without its navigation block: the line tag stands where the navigation belongs.
    size_t nav = bytes.find(vyktest::nowradTag(0x0B));
    size_t line = bytes.find(vyktest::nowradTag(0x0C));
    std::string noNav = bytes.substr(0, nav) + bytes.substr(line);
    TempDir dir;
    NowradFile f(dir.write("nonav", noNav).c_str());
    EXPECT_EQ(f.readHeader(), 0);
    f.rewind();
    Image img;
    ASSERT_EQ(f.read(img), 1);
    EXPECT_EQ(img.width, 20);
    EXPECT_EQ(img.getVal(19, 0), 6);
    EXPECT_EQ(img.getDomain().proj, Const::MISS);

    // Without the size nothing can be painted: a failure, not an empty success.
    size_t size = bytes.find(vyktest::nowradTag(0x0A));
    NowradFile g(dir.write("nosize", bytes.substr(0, size) + bytes.substr(line)).c_str());
    EXPECT_EQ(g.read(img), 0);
    EXPECT_FALSE(img.validData());

    NowradFile closed;
    NowradPacket p;
    EXPECT_EQ(closed.readHeader(), 0);
    EXPECT_EQ(closed.readLine(), 0);
    EXPECT_EQ(closed.readPacket(p), 0);
    EXPECT_EQ(closed.rewind(), 0);
    EXPECT_EQ(closed.close(), 0);
    EXPECT_EQ(closed.read(img), 0);
}

// Cut and damaged composites, including absurd sizes: the reader ends where the damage is,
// never past its buffers (the sanitizer build watches) and never loops.
TEST(NowradFile, DamagedFilesNeverBreakTheReader) {
    NowradSpec spec;
    spec.rows = 6;
    spec.cols = 40;
    for (int r = 0; r < 6; ++r)
        spec.lines.push_back(nowradRun(r, 7) + bytesOf({0xF1}) + nowradRun(r + 8, 300) + nowradRun(0, 1));
    std::string original = vyktest::nowradFile(spec);
    TempDir dir;
    std::mt19937 rng(1226);
    for (size_t n = 0; n < original.size(); ++n) {
        NowradFile f(dir.write("cut", original.substr(0, n)).c_str());
        Image img;
        f.read(img);
    }
    for (int round = 0; round < 400; ++round) {
        std::string bytes = original;
        if (round % 4 == 0) // an absurd size
            bytes.replace(bytes.find("6 40"), 4, round % 8 ? "99999 99999" : "-3 40");
        for (int k = 0, n = 1 + rng() % 12; k < n; ++k)
            bytes[rng() % bytes.size()] = static_cast<char>(rng());
        NowradFile f(dir.write("bad", bytes).c_str());
        Image img;
        if (f.read(img) == 1) {
            ASSERT_TRUE(img.validData());
            EXPECT_EQ(img.getDataSize(), static_cast<long long>(img.width) * img.height);
        }
    }
}
