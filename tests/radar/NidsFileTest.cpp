#include "radar/NidsFile.h"
#include "../core/TestSupport.h"
#include "ProductBuilder.h"
#include "core/BZlib.h"
#include "core/Buffer.h"
#include "core/Const.h"
#include "core/Zlib.h"
#include "geo/EarthPoint.h"
#include "radar/NidsData.h"
#include "radar/NidsInfo.h"
#include "radar/NidsRadial.h"
#include "radar/NidsRun.h"
#include "radar/NidsText.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace VYK;
using vyktest::Bytes;
using vyktest::ProductSpec;
using vyktest::TempDir;

namespace {

constexpr float MISS = Const::MISS;

// Everything the header and the decoded grid say, to compare two readings of one product.
struct Reading {
    int ok = 0;
    int code = 0, time = 0, length = 0, source = 0, blocks = 0, mode = 0, vcp = 0, type = 0;
    float lat = 0, lon = 0, height = 0;
    int nx = 0, ny = 0;
    double sum = 0;
    int bytes = 0;
};

Reading readProduct(std::string const& path) {
    Reading r;
    NidsFile f(path.c_str());
    NidsInfo info;
    r.ok = f.readHeader(info);
    r.code = f.getCode();
    r.time = f.getMessTime();
    r.length = f.getMessLength();
    r.source = f.getSource();
    r.blocks = f.getNumBlocks();
    r.mode = f.getMode();
    r.vcp = f.getVcp();
    r.type = info.type;
    r.lat = f.getLat();
    r.lon = f.getLon();
    r.height = f.getHeight();
    NidsData d;
    f.readData(d);
    r.nx = d.nx;
    r.ny = d.ny;
    for (int k = 0; k < d.nx * d.ny; k++)
        r.sum += d.values[k] * (1 + k % 7);
    // Whatever else the file gives as product bytes.
    unsigned char b;
    while (f.readBytes(&b, 1) == 1) {
    }
    r.bytes = f.getProductBytes();
    return r;
}

void expectSame(Reading const& a, Reading const& b) {
    EXPECT_EQ(a.ok, b.ok);
    EXPECT_EQ(a.code, b.code);
    EXPECT_EQ(a.time, b.time);
    EXPECT_EQ(a.length, b.length);
    EXPECT_EQ(a.source, b.source);
    EXPECT_EQ(a.blocks, b.blocks);
    EXPECT_EQ(a.mode, b.mode);
    EXPECT_EQ(a.vcp, b.vcp);
    EXPECT_EQ(a.type, b.type);
    EXPECT_FLOAT_EQ(a.lat, b.lat);
    EXPECT_FLOAT_EQ(a.lon, b.lon);
    EXPECT_EQ(a.nx, b.nx);
    EXPECT_EQ(a.ny, b.ny);
    EXPECT_DOUBLE_EQ(a.sum, b.sum);
    EXPECT_EQ(a.bytes, b.bytes);
}

// The body as consecutive zlib streams of at most 4000 decoded bytes each, as the ingest feed
// sends products; the first stream repeats the heading before the product. The second header
// byte names the compression level (0x01 fastest, 0x5E low, 0x9C default, 0xDA best) with
// the check bits of each; the level is only a hint and the streams decode alike.
std::string zlibSegments(std::string const& body, std::string const& embedded, int levelByte = 0xDA) {
    std::string plain = embedded + body;
    std::string out;
    for (size_t at = 0; at < plain.size(); at += 4000) {
        std::string piece = plain.substr(at, 4000);
        Zlib z(0);
        std::vector<unsigned char> buf(piece.size() + 1000);
        z.set(reinterpret_cast<unsigned char*>(&piece[0]), static_cast<int>(piece.size()), buf.data(),
              static_cast<int>(buf.size()));
        z.comp(4);
        buf[1] = static_cast<unsigned char>(levelByte);
        out.append(reinterpret_cast<char*>(buf.data()), buf.size() - z.getOutLeft());
    }
    return out;
}

std::string bzip2(std::string const& plain) {
    BZlib bz(0);
    std::vector<unsigned char> buf(plain.size() + 1000);
    std::string in = plain;
    bz.setIn(reinterpret_cast<unsigned char*>(&in[0]), static_cast<int>(in.size()));
    bz.setOut(buf.data(), static_cast<int>(buf.size()));
    while (bz.comp(2) == 3) { // BZ_FINISH until the stream ends
    }
    return std::string(reinterpret_cast<char*>(buf.data()), buf.size() - bz.getOutLeft());
}

std::string radialProduct(ProductSpec const& spec, int bins, std::vector<vyktest::Radial> const& radials) {
    return vyktest::buildProduct(spec, vyktest::radialPacket(bins, radials));
}

} // namespace

// One product in every framing the reader recognises gives the same header, grid and bytes.
TEST(NidsFile, EveryFramingReadsTheSameProduct) {
    ProductSpec spec;
    std::vector<vyktest::Radial> radials = vyktest::evenRadials(360, 0x3A);
    std::string bare = radialProduct(spec, 230, radials);
    std::string heading = "SDUS54 KBMX 020205\r\r\nN0RBMX\r\r\n";
    std::string ccb = std::string("\x40\x0C\x00\x01RUKWBC\x02\x00\x00\x00\x05\x01\x13\x0f$\x01KDEN", 24);
    struct Case {
        char const* name;
        std::string bytes;
    } cases[] = {
        {"bare", bare},
        {"wmo heading", heading + bare},
        {"other heading", "NXUS64 KBMX 020258\r\r\nGSMBMX\r\r\n" + bare},
        {"ingest header", "** 12345 **\r\nSDUS54 KBMX 020205\r\r\n" + bare},
        {"control block", ccb + heading + bare},
        {"soh bulletin", "\x01\r\r\n282 \r\r\n" + heading + bare + "\r\r\n\x03"},
        {"soh zlib", "\x01\r\r\n282 \r\r\n" + heading + zlibSegments(bare, ccb + heading) + "\r\r\n\x03"},
        {"zlib fastest", "\x01\r\r\n282 \r\r\n" + heading + zlibSegments(bare, ccb + heading, 0x01)},
        {"zlib low", "\x01\r\r\n282 \r\r\n" + heading + zlibSegments(bare, ccb + heading, 0x5E)},
        {"zlib default", "\x01\r\r\n282 \r\r\n" + heading + zlibSegments(bare, ccb + heading, 0x9C)},
    };
    TempDir dir;
    Reading plain = readProduct(dir.write("bare", bare));
    ASSERT_EQ(plain.ok, 1);
    EXPECT_EQ(plain.code, 19);
    EXPECT_EQ(plain.bytes, static_cast<int>(bare.size())); // the ETX and CR CR LF never count
    EXPECT_EQ(plain.nx, 360);
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        expectSame(readProduct(dir.write("p", c.bytes)), plain);
    }

    // A real product sent compressed at each level reads as the product itself.
    std::string sample =
        vyktest::readAll(std::string(VYK_RADAR_SAMPLES_DIR) + "/l3_p19_n0r_kbmx_20150102_0205_wmo.nids");
    ASSERT_EQ(sample.compare(0, heading.size(), heading), 0);
    Reading real = readProduct(dir.write("real", sample));
    ASSERT_EQ(real.ok, 1);
    ASSERT_EQ(real.nx, 360);
    for (int level : {0x01, 0x5E, 0x9C, 0xDA}) {
        SCOPED_TRACE(level);
        std::string body = sample.substr(heading.size());
        Reading r = readProduct(
            dir.write("z", "\x01\r\r\n282 \r\r\n" + heading + zlibSegments(body, ccb + heading, level)));
        expectSame(r, real);
    }
}

// A heading line is passed over through its line feed up to 4096 bytes, the feed included; a
// longer one is no heading, and the file no product.
TEST(NidsFile, HeadingLinesUpToTheirLimit) {
    std::string heading = "SDUS54 KBMX 020205\r\r\nN0RBMX\r\r\n";
    std::string sample =
        vyktest::readAll(std::string(VYK_RADAR_SAMPLES_DIR) + "/l3_p19_n0r_kbmx_20150102_0205_wmo.nids");
    ASSERT_EQ(sample.compare(0, heading.size(), heading), 0);
    std::string body = sample.substr(heading.size());
    TempDir dir;
    Reading real = readProduct(dir.write("real", sample));
    ASSERT_EQ(real.ok, 1);
    for (int length : {9, 4095, 4096, 4097, 9000}) {
        SCOPED_TRACE(length);
        std::string line = "N0RBMX" + std::string(static_cast<size_t>(length) - 9, ' ') + "\r\r\n";
        Reading r = readProduct(dir.write("h", "SDUS54 KBMX 020205\r\r\n" + line + body));
        if (length <= 4096)
            expectSame(r, real);
        else
            EXPECT_EQ(r.ok, 0);
    }
}

// A symbology that is one bzip2 stream: its bytes are the product's; the read that crosses the
// stream's end fails and the bytes after it are read plain.
TEST(NidsFile, Bzip2SymbologyEndsWithItsStream) {
    ProductSpec spec;
    spec.code = 94;
    std::string plain = radialProduct(spec, 460, vyktest::evenRadials(360, 0x3A));
    std::string product = plain.substr(0, 120) + bzip2(plain.substr(120)) + "TAIL";
    TempDir dir;
    NidsFile f(dir.write("bz", product).c_str());
    NidsInfo info;
    ASSERT_EQ(f.readHeader(info), 1);
    EXPECT_EQ(info.type, 0xAF1F);
    NidsData d;
    f.readData(d);
    EXPECT_EQ(d.nx, 360);
    EXPECT_EQ(d.ny, 460);
    unsigned char b[4];
    EXPECT_EQ(f.getProductBytes(), static_cast<int>(plain.size()));
    EXPECT_EQ(f.readBytes(b, 1), 0); // the stream has ended
    ASSERT_EQ(f.readBytes(b, 4), 1);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(b), 4), "TAIL");
}

// A long product, plain, deflated and in bzip2, decodes whole: every bin of every radial holds
// its run's level, read from a file or from a pipe (whose size is not known, so that it comes
// in several reads), and a second readHeader reads a file again from its first byte.
TEST(NidsFile, LongProductFromAFileAndAPipe) {
    ProductSpec spec;
    spec.code = 94;
    const int bins = 460, covered = 400;
    std::vector<vyktest::Radial> radials;
    for (int a = 0; a < 360; a++) {
        std::vector<int> runs;
        for (int k = 0; k < covered; k++)
            runs.push_back(0x10 | ((a + k) % 16));
        radials.push_back({static_cast<float>(a), 1, runs});
    }
    std::string plain = radialProduct(spec, bins, radials);
    ASSERT_GT(plain.size(), 2u * NidsFile::INPUT_SIZE);
    std::string heading = "SDUS54 KBMX 020205\r\r\nN0QBMX\r\r\n";
    std::string ccb = std::string("\x40\x0C\x00\x01RUKWBC\x02\x00\x00\x00\x05\x01\x13\x0f$\x01KDEN", 24);
    struct Case {
        char const* name;
        std::string bytes;
    } cases[] = {
        {"plain", heading + plain},
        {"zlib", "\x01\r\r\n282 \r\r\n" + heading + zlibSegments(plain, ccb + heading)},
        {"bzip2", heading + plain.substr(0, 120) + bzip2(plain.substr(120))},
    };
    TempDir dir;
    for (Case const& c : cases) {
        std::string path = dir.write(c.name, c.bytes);
        for (std::string const& name : {path, "|cat " + path}) {
            SCOPED_TRACE(name);
            NidsFile f(name.c_str());
            int passes = name[0] == '|' ? 1 : 2;
            for (int pass = 0; pass < passes; pass++) {
                NidsInfo info;
                ASSERT_EQ(f.readHeader(info), 1);
                NidsData d;
                ASSERT_EQ(f.readData(d), 1);
                ASSERT_EQ(d.nx, 360);
                ASSERT_EQ(d.ny, bins);
                for (int a = 0; a < 360; a++)
                    for (int b = 0; b < bins; b++) {
                        float want = b < covered ? f.getThres((a + b) % 16) : NidsData::NO_RADIAL;
                        ASSERT_EQ(d.getValue(a, b), want)
                            << "pass " << pass << ", radial " << a << ", bin " << b;
                    }
            }
        }
    }
}

// An encrypted body (it begins with "R3") is not read: the read that meets it says so with -1
// and every later read fails.
TEST(NidsFile, EncryptedBodyIsNotRead) {
    std::string plain = radialProduct(ProductSpec(), 20, vyktest::evenRadials(360, 0x3A));
    TempDir dir;
    NidsFile f(dir.write("r3", plain.substr(0, 120) + "R3" + plain.substr(122)).c_str());
    ASSERT_EQ(f.messHeader(), 1);
    ASSERT_EQ(f.prodDesc(), 1);
    unsigned char b[2];
    EXPECT_EQ(f.readBytes(b, 2), -1);
    EXPECT_EQ(f.readBytes(b, 2), 0);
    EXPECT_EQ(f.prodSymb(), 0);
    NidsInfo info;
    EXPECT_EQ(f.readHeader(info), 1); // the header is still there
    EXPECT_EQ(info.code, 19);
    EXPECT_EQ(info.type, 0);
}

// The data levels of the sixteen-level products and of the products with scaled levels.
TEST(NidsFile, DataLevelsDecodeByProduct) {
    struct Case {
        int code;
        int word;
        int index; // the halfword set, the level checked
        float level;
    } cases[] = {
        {19, 0x8000, 0, -100},
        {19, 0x8001, 0, -90},
        {19, 0x8002, 0, -90},
        {19, 0x8003, 0, -90},
        {19, 0x2000 | 100, 3, 5},
        {19, 0x0100 | 20, 3, -20},
        {19, 0x1000 | 55, 3, 5.5f},
        {19, 0x0800 | 5, 3, 5.01f},
        {19, 0x0400 | 5, 3, 4.99f},
        {19, 0x8000 | 0x0100 | 0x2000, 3, -100},
        {32, -320, 0, -32},
        {81, 125, 1, 0.125f},
        {99, 100, 1, 19.44f},
        {138, 250, 0, 2.5f},
        {134, 0xC000, 0, NidsFile::float16(0xC000)},
        {135, 0x7F, 0, 127},
    };
    TempDir dir;
    for (Case const& c : cases) {
        SCOPED_TRACE(testing::Message() << "code " << c.code << " word " << std::hex << c.word);
        ProductSpec spec;
        spec.code = c.code;
        spec.levels[c.index] = c.word;
        NidsFile f(dir.write("p", radialProduct(spec, 10, vyktest::evenRadials(360, 0x10))).c_str());
        NidsInfo info;
        ASSERT_EQ(f.readHeader(info), 1);
        EXPECT_NEAR(info.thres[c.index], c.level, 1e-4);
    }
    EXPECT_LT(NidsFile::float16(0xC000), 0); // the sign bit of a digital VIL level
    EXPECT_FLOAT_EQ(NidsFile::float16(0x4000), 1.0f);
    EXPECT_FLOAT_EQ(NidsFile::float16(0x0200), 1.0f); // e = 0: 2 f / 1024
    EXPECT_FLOAT_EQ(NidsFile::float32(0x3F80, 0), 1.0f);

    // Code 186 ends with fixed levels whatever its halfwords; a dual-polarisation scale of 0
    // becomes 1.
    ProductSpec tzl;
    tzl.code = 186;
    NidsFile f(dir.write("p", radialProduct(tzl, 10, vyktest::evenRadials(360, 0x10))).c_str());
    NidsInfo info;
    ASSERT_EQ(f.readHeader(info), 1);
    EXPECT_FLOAT_EQ(info.thres[0], -32);
    EXPECT_FLOAT_EQ(info.thres[1], 0.5f);
    EXPECT_FLOAT_EQ(info.thres[2], 256);
    ProductSpec dual;
    dual.code = 159;
    for (int& w : dual.levels)
        w = 0;
    dual.levels[2] = 0x4300; // 128.0
    NidsFile g(dir.write("p", radialProduct(dual, 10, vyktest::evenRadials(360, 0x10))).c_str());
    ASSERT_EQ(g.readHeader(info), 1);
    EXPECT_FLOAT_EQ(info.thres[0], 1.0f);
    EXPECT_FLOAT_EQ(info.thres[2], 128.0f);
}

// The domains of a one-radar radial product, a precipitation array and a national raster.
TEST(NidsFile, DomainsByProductKind) {
    TempDir dir;
    ProductSpec spec;
    NidsFile f(dir.write("p", radialProduct(spec, 230, vyktest::evenRadials(360, 0x10))).c_str());
    NidsInfo info;
    ASSERT_EQ(f.readHeader(info), 1);
    DomainVal d = f.getDomainVal();
    EXPECT_EQ(d.proj, 1);
    EXPECT_EQ(d.nx, 461);
    EXPECT_EQ(d.ny, 461);
    EXPECT_EQ(info.nx, 460);
    EXPECT_EQ(info.ny, 460);
    EXPECT_FLOAT_EQ(info.res, 1);
    EXPECT_NEAR(info.cres, 1.866f / (1 + std::sin(33.172 * Const::DRC)) / 100, 1e-6);
    EXPECT_STREQ(info.info, "Base reflectivity [dBZ]");
    EXPECT_STREQ(info.misc, "Md=pr Rng=230(1.0) El=0.5 Mx=49");

    // A national product: Lambert conformal, the width from parameter 10, the rows as height.
    ProductSpec national;
    national.code = 37;
    national.source = 10000;
    national.params[9] = 1800;
    std::vector<std::vector<int>> rows(1000, std::vector<int>{0x10});
    NidsFile n(dir.write("n", vyktest::buildProduct(national, vyktest::rasterPacket(rows))).c_str());
    ASSERT_EQ(n.readHeader(info), 1);
    d = n.getDomainVal();
    EXPECT_EQ(d.proj, 4);
    EXPECT_EQ(d.nx, 1800);
    EXPECT_EQ(d.ny, 1000);
    EXPECT_FLOAT_EQ(d.p2, -98);
    EXPECT_FLOAT_EQ(d.p3, 33);
    EXPECT_FLOAT_EQ(d.p4, 45);
    EXPECT_FLOAT_EQ(d.dx, 0.02f);
    EXPECT_EQ(info.nx, 1800);
    EXPECT_EQ(info.ny, 1000);
    EXPECT_STREQ(info.info, "Composite reflectivity [dBZ]");

    // A code no table knows still reads, with its own name.
    ProductSpec odd;
    odd.code = 999;
    NidsFile o(dir.write("o", radialProduct(odd, 10, vyktest::evenRadials(360, 0x10))).c_str());
    ASSERT_EQ(o.readHeader(info), 1);
    EXPECT_STREQ(info.info, "Not supported - 999");
    EXPECT_FLOAT_EQ(info.res, 0);
}

// Radials land in the azimuth their start angle names: 360 or 720 of them, a single missing
// radial filled from its predecessor (also across north), two missing left empty, a start of
// 360 degrees or more folded onto the circle.
TEST(NidsFile, RadialsFillTheirAzimuths) {
    TempDir dir;
    ProductSpec spec;
    for (int n : {360, 720}) {
        NidsFile f(dir.write("p", radialProduct(spec, 20, vyktest::evenRadials(n, 0x3A))).c_str());
        NidsInfo info;
        ASSERT_EQ(f.readHeader(info), 1);
        NidsData d;
        ASSERT_EQ(f.readData(d), 1);
        EXPECT_EQ(d.nx, n);
        EXPECT_EQ(d.ny, 20);
        EXPECT_EQ(d.type, 0);
        // 0x3A: three bins of level 10 (50 dBZ), the rest never written.
        EXPECT_FLOAT_EQ(d.getValue(n - 1, 2), 50);
        EXPECT_FLOAT_EQ(d.getValue(n - 1, 3), NidsData::NO_RADIAL);
        EXPECT_FLOAT_EQ(d.getValue(n, 0), MISS);
        EXPECT_FLOAT_EQ(d.getValue(0, 20), MISS);
        EXPECT_FLOAT_EQ(d.getValue(-1, 0), MISS);
    }

    std::vector<vyktest::Radial> radials;
    for (int a = 0; a < 360; a++) {
        if (a == 0 || a == 100 || a == 200 || a == 201)
            continue;
        radials.push_back({static_cast<float>(a), 1, {0x10 | (a % 15 + 1)}});
    }
    radials.push_back({360.1f, 1, {0x1F}}); // at 0 again, after 359
    NidsFile f(dir.write("p", radialProduct(spec, 5, radials)).c_str());
    NidsInfo info;
    ASSERT_EQ(f.readHeader(info), 1);
    NidsData d;
    f.readData(d);
    EXPECT_FLOAT_EQ(d.getValue(100, 0), d.getValue(99, 0));   // one missing: filled
    EXPECT_FLOAT_EQ(d.getValue(200, 0), NidsData::NO_RADIAL); // two missing: left empty
    EXPECT_FLOAT_EQ(d.getValue(201, 0), NidsData::NO_RADIAL);
    EXPECT_FLOAT_EQ(d.getValue(0, 0), f.getThres(15)); // the 360.1 radial
    EXPECT_FLOAT_EQ(d.getValue(359, 0), f.getThres(359 % 15 + 1));
    EXPECT_FLOAT_EQ(d.getValue(1, 0), f.getThres(2));

    // Across north: 359 then 1 fills 0 with 359.
    std::vector<vyktest::Radial> north = {{358, 1, {0x13}}, {359, 1, {0x14}}, {1, 1, {0x15}}};
    NidsFile g(dir.write("p", radialProduct(spec, 5, north)).c_str());
    ASSERT_EQ(g.readHeader(info), 1);
    g.readData(d);
    EXPECT_FLOAT_EQ(d.getValue(0, 0), g.getThres(4));
    EXPECT_FLOAT_EQ(d.getValue(2, 0), NidsData::NO_RADIAL);

    // A position on the earth looks up its bin: half a kilometre north is the first bin of
    // azimuth 0; five degrees north is beyond the product's range.
    EarthPoint nearNorth(spec.lat + 0.0045f, spec.lon);
    EXPECT_FLOAT_EQ(d.getValue(nearNorth), g.getThres(4));
    EarthPoint farNorth(spec.lat + 5, spec.lon);
    EXPECT_FLOAT_EQ(d.getValue(farNorth), MISS);
}

// Digital radial bytes 0 and 1 are no data and byte 2 is the product's minimum, each byte
// after it one increment more; precipitation-array level 255 is no data; rows beyond the grid
// are dropped.
TEST(NidsFile, DigitalAndArrayRunsKnowNoData) {
    TempDir dir;
    struct Case {
        int code, minimum, increment; // the first two level halfwords
        float atTwo, atHundred;
    } const cases[] = {
        {94, -320, 5, -32, 17},                          // super-resolution reflectivity, dBZ
        {32, -320, 5, -32, 17},                          // hybrid reflectivity
        {182, -635, 5, -63.5f, -14.5f},                  // terminal radar velocity, m/s
        {99, -635, 5, -63.5f * 1.944f, -14.5f * 1.944f}, // velocity in knots
        {186, 0, 0, -32, 17},                            // fixed levels whatever the halfwords
    };
    NidsInfo info;
    NidsData d;
    for (Case const& c : cases) {
        SCOPED_TRACE(c.code);
        ProductSpec spec;
        spec.code = c.code;
        spec.levels[0] = c.minimum;
        spec.levels[1] = c.increment;
        Bytes p;
        p.h(16).h(0).h(4).h(0).h(0).h(999).h(360);
        for (int a = 0; a < 360; a++)
            p.h(4).h(a * 10).h(10).c(0).c(1).c(2).c(100);
        NidsFile f(dir.write("p", vyktest::buildProduct(spec, p.b)).c_str());
        ASSERT_EQ(f.readHeader(info), 1);
        f.readData(d);
        EXPECT_FLOAT_EQ(d.getValue(7, 0), MISS);
        EXPECT_FLOAT_EQ(d.getValue(7, 1), MISS);
        EXPECT_NEAR(d.getValue(7, 2), c.atTwo, 1e-3);
        EXPECT_NEAR(d.getValue(7, 3), c.atHundred, 1e-3);
    }

    ProductSpec dpa;
    dpa.code = 81;
    dpa.levels[0] = 0;
    dpa.levels[1] = 125; // 0.125
    Bytes q;
    q.h(17).h(0).h(0).h(4).h(3);
    for (int r = 0; r < 3; r++)
        q.h(4).c(2).c(8).c(2).c(255);
    NidsFile g(dir.write("q", vyktest::buildProduct(dpa, q.b)).c_str());
    ASSERT_EQ(g.readHeader(info), 1);
    EXPECT_EQ(info.type, 17);
    EXPECT_EQ(info.nx, 3);
    g.readData(d);
    EXPECT_EQ(d.type, 1);
    EXPECT_FLOAT_EQ(d.getValue(1, 2), 1.0f);
    EXPECT_FLOAT_EQ(d.getValue(2, 2), MISS);
    EXPECT_FLOAT_EQ(d.getValue(3, 0), MISS); // beyond the 3 x 3 grid
}

// A product of two layers: the second is reached after the first layer's packets, also when
// the packet reader has taken the second layer's divider; after the last layer the graphic
// block follows.
TEST(NidsFile, LayersFollowOneAnother) {
    Bytes first, second;
    first.h(8).h(6 + 4).h(3).h(10).h(20).s("ONE ");
    second.h(8).h(6 + 4).h(5).h(30).h(40).s("TWO ");
    Bytes symb;
    symb.h(-1).h(1).l(10 + 6 + static_cast<int>(first.b.size()) + 6 + static_cast<int>(second.b.size())).h(2);
    symb.h(-1).l(static_cast<int>(first.b.size())).s(first.b);
    symb.h(-1).l(static_cast<int>(second.b.size())).s(second.b);
    Bytes page;
    page.h(8).h(6 + 5).h(1).h(0).h(0).s("PAGE1");
    Bytes graphic;
    graphic.h(-1)
        .h(2)
        .l(10 + 4 + static_cast<int>(page.b.size()))
        .h(1)
        .h(1)
        .h(static_cast<int>(page.b.size()))
        .s(page.b);
    ProductSpec spec;
    std::string header = vyktest::buildProduct(spec, "").substr(0, 120);
    int total = 120 + static_cast<int>(symb.b.size() + graphic.b.size());
    Bytes length;
    length.l(total);
    header.replace(8, 4, length.b);
    Bytes offset;
    offset.l(60 + static_cast<int>(symb.b.size()) / 2);
    header.replace(112, 4, offset.b); // offset to the graphic block
    TempDir dir;
    NidsFile f(dir.write("p", header + symb.b + graphic.b).c_str());
    NidsInfo info;
    ASSERT_EQ(f.readHeader(info), 1);
    NidsText t;
    ASSERT_EQ(f.readText(t), 1);
    EXPECT_STREQ(t.text, "ONE ");
    EXPECT_EQ(f.readPacket(), 0); // the next layer's divider
    ASSERT_EQ(f.prodSymbLayer(), 1);
    EXPECT_EQ(f.readPacket(), 8);
    ASSERT_EQ(f.readText(t), 1);
    EXPECT_STREQ(t.text, "TWO ");
    EXPECT_EQ(f.readPacket(), 0); // the graphic block's divider
    EXPECT_EQ(f.prodSymbLayer(), 0);
    ASSERT_EQ(f.graphic(), 1);
    ASSERT_EQ(f.graphicLayer(), 1);
    EXPECT_EQ(f.readPacket(), 8);
    ASSERT_EQ(f.readText(t), 1);
    EXPECT_STREQ(t.text, "PAGE1");
    EXPECT_EQ(f.readPacket(), 0); // the page has ended
    EXPECT_EQ(f.getGraphOffset() * 2, 120 + static_cast<int>(symb.b.size()));
    EXPECT_EQ(f.getSymbOffset(), 60);
}

// A text packet keeps its first 99 characters and the reader goes on with the next packet.
TEST(NidsFile, LongTextIsCut) {
    std::string text(120, 'x');
    text[0] = 'A';
    Bytes p;
    p.h(8).h(6 + 120).h(3).h(10).h(20).s(text);
    p.h(7).h(8).h(1).h(2).h(3).h(4);
    TempDir dir;
    NidsFile f(dir.write("p", vyktest::buildProduct(ProductSpec(), p.b)).c_str());
    NidsInfo info;
    ASSERT_EQ(f.readHeader(info), 1);
    ASSERT_TRUE(f.isPacketText());
    NidsText t;
    ASSERT_EQ(f.readText(t), 1);
    EXPECT_EQ(std::string(t.text), text.substr(0, 99));
    EXPECT_FLOAT_EQ(t.value, f.getThres(3));
    EXPECT_FLOAT_EQ(t.x, 10);
    EXPECT_EQ(f.readPacket(), 7);
    EXPECT_TRUE(f.isPacketVector());
}

// Lengths and counts that do not fit their block are refused before use; the same reader
// then reads a good product.
TEST(NidsFile, DamagedLengthsAreRefused) {
    TempDir dir;
    ProductSpec spec;
    std::string good = radialProduct(spec, 20, vyktest::evenRadials(360, 0x3A));
    struct Case {
        char const* name;
        size_t at; // byte of the product changed
        int value; // halfword written there
    } cases[] = {
        {"message length", 10, 0x0080},    // the product claims to end inside its symbology
        {"symbology length", 124, 0x7FFF}, // high halfword of the block length
        {"layer length", 132, 0x7FFF},     // high halfword of the layer length
        {"radial count", 148, 0x7FFF},     // radials that the layer cannot hold
        {"bin count", 140, 0x7FFF},        // more bins than any product has
        {"radial length", 150, 0x7000},    // a radial longer than its layer
    };
    NidsFile f;
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        std::string bad = good;
        bad[c.at] = static_cast<char>(c.value >> 8);
        bad[c.at + 1] = static_cast<char>(c.value & 255);
        ASSERT_EQ(f.open(dir.write("bad", bad).c_str()), 1);
        NidsInfo info;
        EXPECT_EQ(f.readHeader(info), 1); // the header itself is whole
        NidsData d;
        f.readData(d);
        int written = 0;
        for (int k = 0; k < d.nx * d.ny; k++)
            written += d.values[k] != NidsData::NO_RADIAL;
        EXPECT_EQ(written, 0);
        ASSERT_EQ(f.open(dir.write("good", good).c_str()), 1);
        ASSERT_EQ(f.readHeader(info), 1);
        f.readData(d);
        EXPECT_FLOAT_EQ(d.getValue(359, 0), 50);
    }
}

// A product that inflates past the limit is cut there, not held in memory whole.
TEST(NidsFile, InflationIsBounded) {
    ProductSpec spec;
    spec.code = 94;
    std::string plain = radialProduct(spec, 20, vyktest::evenRadials(360, 0x3A));
    std::string huge = plain.substr(120) + std::string(NidsFile::MAX_PRODUCT_BYTES + 1000, '\0');
    std::string product = plain.substr(0, 120) + bzip2(huge);
    TempDir dir;
    NidsFile f(dir.write("bomb", product).c_str());
    NidsInfo info;
    ASSERT_EQ(f.readHeader(info), 1);
    NidsData d;
    f.readData(d);
    unsigned char b[4096];
    int reads = 0;
    while (f.readBytes(b, sizeof b) == 1)
        reads++;
    EXPECT_LE(f.getProductBytes(), NidsFile::MAX_PRODUCT_BYTES + NidsFile::STREAM_SIZE);
}
