#include "../core/TestSupport.h"
#include "GribTools.h"
#include "core/Const.h"
#include "core/FileTool.h"
#include "core/Filename.h"
#include "fields/GribFile.h"
#include "fields/GribPDB.h"
#include "fields/GridFile.h"
#include "fields/GridSpec.h"
#include "fields/Grids.h"
#include "geo/Domain.h"

#include <chrono>
#include <cmath>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

using gribtest::be;
using gribtest::ecData;
using gribtest::getBe;
using gribtest::haveEcCodes;
using gribtest::makeSection;
using gribtest::Message2;
using gribtest::Point3;
using VYK::Const;
using VYK::GribFile;
using VYK::Grid;
using VYK::GridFile;

namespace {

class GribReadTest : public vyktest::InstalledData {};

std::string sample(char const* name) { return std::string(VYK_TEST_DATA_DIR) + "/grib/" + name; }
std::string bytesOf(char const* name) { return vyktest::readAll(sample(name)); }
bool isMiss(float v) { return v == static_cast<float>(Const::MISS); }

// Every field of a file through read().
std::vector<Grid> readAll(GribFile& f, std::vector<int>* scanDirs = nullptr,
                          std::vector<double>* steps = nullptr) {
    std::vector<Grid> out;
    Grid g;
    while (out.size() < 1000 && f.read(g)) {
        out.push_back(g);
        if (scanDirs)
            scanDirs->push_back(f.getScanDir());
        if (steps)
            steps->push_back(f.getPacking().binScale * f.getPacking().decScale);
    }
    return out;
}
std::vector<Grid> readFile(std::string const& name, char const* param = "") {
    GribFile f(name.c_str());
    f.setParam(param);
    return readAll(f);
}

// A 5.0 data representation section: npts, reference, E, D and bits per value.
std::string drs(int templ, long long npts, float ref, int e, int d, int nbits, std::string extra = "") {
    uint32_t r;
    std::memcpy(&r, &ref, 4);
    auto sm2 = [](int v) { return be(v < 0 ? (0x8000 | -v) : v, 2); };
    return makeSection(5, be(npts, 4) + be(templ, 2) + be(r, 4) + sm2(e) + sm2(d) + be(nbits, 1) + be(0, 1) +
                              extra);
}

// The 2 m temperature sample (16 x 31) with its data representation, bitmap and data sections
// replaced.
std::string with2t(std::string const& s5, std::string const& s7,
                   std::string const& s6 = makeSection(6, be(255, 1))) {
    Message2 m(bytesOf("g2_t3.0_p5.0_2t.grib2"));
    return m.join({m.get(1), m.get(3), m.get(4), s5, s6, s7});
}

// A PNG image held in stored (uncompressed) deflate blocks, so that its samples are exactly
// what the test wrote.
uint32_t crc32(std::string const& s) {
    uint32_t c = 0xFFFFFFFFu;
    for (unsigned char b : s) {
        c ^= b;
        for (int k = 0; k < 8; k++)
            c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    }
    return c ^ 0xFFFFFFFFu;
}
std::string chunk(char const* type, std::string const& data) {
    std::string td = std::string(type) + data;
    return be(data.size(), 4) + td + be(crc32(td), 4);
}
std::string makePng(int w, int h, int colour, int depth, std::function<uint32_t(int)> sample) {
    int channels = colour == 2 ? 3 : colour == 6 ? 4 : colour == 4 ? 2 : 1;
    std::string raw;
    for (int r = 0; r < h; r++) {
        raw += '\0';
        if (depth < 8) {
            int acc = 0, held = 0;
            for (int i = 0; i < w; i++) {
                acc = (acc << depth) | static_cast<int>(sample(r * w + i));
                held += depth;
                if (held == 8) {
                    raw += static_cast<char>(acc);
                    acc = held = 0;
                }
            }
            if (held)
                raw += static_cast<char>(acc << (8 - held));
            continue;
        }
        for (int i = 0; i < w; i++)
            raw += be(sample(r * w + i), channels * depth / 8);
    }
    std::string z = "\x78\x01";
    uint32_t a = 1, b = 0;
    for (unsigned char c : raw) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    for (size_t at = 0; at < raw.size() || at == 0; at += 65535) {
        size_t n = std::min<size_t>(65535, raw.size() - at);
        bool last = at + n >= raw.size();
        z += static_cast<char>(last ? 1 : 0);
        z += static_cast<char>(n & 0xFF);
        z += static_cast<char>(n >> 8);
        z += static_cast<char>(~n & 0xFF);
        z += static_cast<char>((~n >> 8) & 0xFF);
        z += raw.substr(at, n);
        if (last)
            break;
    }
    z += be((b << 16) | a, 4);
    std::string ihdr = be(w, 4) + be(h, 4) + be(depth, 1) + be(colour, 1) + std::string(3, '\0');
    return std::string("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", ihdr) + chunk("IDAT", z) + chunk("IEND", "");
}

} // namespace

// Every edition 2 sample decodes as ecCodes decodes it, within half the packing step: simple,
// complex with and without spatial differencing (orders 1 and 2), missing-value management,
// JPEG 2000, PNG, the bitmap, two fields in one message, WMO headings and the constant field.
TEST_F(GribReadTest, SamplesMatchEcCodes) {
    struct Case {
        char const* file;
        int fields;
    } cases[] = {
        {"g2_t3.0_p5.0_2t.grib2", 1},
        {"g2_t3.0_p5.3_gfs_uv_two_fields_one_msg.grib2", 2},
        {"g2_t3.0_p5.41_mrms_echotop.grib2", 1},
        {"g2_t3.10_p5.3_ndfd_mint_wmo_headers.grib2", 2},
        {"g2_t3.20_p5.0_ngm_5msgs.grib2", 5},
        {"g2_t3.20_p5.3_aqm_o3_bitmap.grib2", 1},
        {"g2_t3.30_p5.0_hrrr_srad_constant_4msgs.grib2", 4},
        {"g2_t3.30_p5.2_ndfd_critfireo_msg1.grib2", 1},
        {"g2_t3.40_p5.40_cfs_tmax.grib2", 1},
    };
    bool ec = haveEcCodes();
    if (!ec)
        std::printf("grib_get_data not installed: values are not compared\n");
    for (Case const& c : cases) {
        SCOPED_TRACE(c.file);
        GribFile f(sample(c.file).c_str());
        std::vector<int> scan;
        std::vector<double> steps;
        std::vector<Grid> grids = readAll(f, &scan, &steps);
        ASSERT_EQ(static_cast<int>(grids.size()), c.fields);
        std::vector<Point3> ref = ec ? ecData(sample(c.file)) : std::vector<Point3>();
        size_t k = 0;
        for (size_t n = 0; n < grids.size(); n++) {
            Grid& g = grids[n];
            ASSERT_TRUE(g.isData());
            if (!ec)
                continue;
            int nx = g.getNx(), ny = g.getNy();
            ASSERT_GE(ref.size(), k + static_cast<size_t>(nx) * ny);
            int wrong = 0, missing = 0;
            double worst = 0;
            for (int r = 0; r < ny; r++) {
                int row = scan[n] < 0 ? r : ny - 1 - r;
                for (int i = 0; i < nx; i++) {
                    Point3 const& q = ref[k + static_cast<size_t>(r) * nx + i];
                    float got = g.getValue(i, row);
                    if (q.missing) {
                        missing++;
                        wrong += !isMiss(got);
                        continue;
                    }
                    double err = std::fabs(got - q.value);
                    wrong += err > steps[n] / 2 + 1e-6 * std::fabs(q.value) || isMiss(got);
                    worst = std::max(worst, err);
                }
            }
            EXPECT_EQ(wrong, 0) << "field " << n << " largest difference " << worst << " missing " << missing;
            k += static_cast<size_t>(nx) * ny;
        }
        EXPECT_EQ(k, ref.size());
    }
    // The constant field: no bits per value, every point the reference.
    std::vector<Grid> hrrr = readFile(sample("g2_t3.30_p5.0_hrrr_srad_constant_4msgs.grib2"));
    ASSERT_EQ(hrrr.size(), 4u);
    float lo, hi;
    hrrr[0].getRange(lo, hi);
    EXPECT_EQ(lo, hi);
}

// ecCodes 2.28 cannot decode template 5.200, so the JMA sample is checked against points
// computed by hand with the WMO formula. Section 5 gives 8 bits a value, MV = 3 and the level
// values 1, 2, 3 (D = 0), so the run-length digits have base 2^8 - 1 - 3 = 252. The data
// begin 0 20 28 | 1 23 | 0 238 | 1 27 | 0 ...: level 0 (missing) for 1 + 16 + 24*252 = 6065
// points, level 1 for 1 + 19 = 20 points, missing for 1 + 234 = 235, level 1 for 1 + 23 = 24.
// The scan runs west to east and north to south over 256 columns: point 6065 is row 23,
// column 177, and point 6320 row 24, column 176.
TEST_F(GribReadTest, RunLengthAgainstHandComputedPoints) {
    std::vector<Grid> g = readFile(sample("g2_t3.0_p5.200_jma_tornado_field7.grib2"));
    ASSERT_EQ(g.size(), 1u);
    ASSERT_EQ(g[0].getNx(), 256);
    ASSERT_EQ(g[0].getNy(), 336);
    struct Case {
        int i;
        int j;
        float v;
    } cases[] = {{0, 0, Const::MISS}, {176, 23, Const::MISS}, {177, 23, 1},
                 {196, 23, 1},        {197, 23, Const::MISS}, {175, 24, Const::MISS},
                 {176, 24, 1},        {199, 24, 1},           {200, 24, Const::MISS}};
    for (Case const& c : cases)
        EXPECT_EQ(g[0].getValue(c.i, c.j), c.v) << c.i << "," << c.j;
    // Widths the packing cannot have are refused before anything is shifted by them.
    std::string bytes = bytesOf("g2_t3.0_p5.200_jma_tornado_field7.grib2");
    Message2 m(bytes);
    size_t s5 = 16;
    for (auto const& s : m.sections) {
        if (static_cast<unsigned char>(s[4]) == 5)
            break;
        s5 += s.size();
    }
    ASSERT_LT(s5 + 12, bytes.size());
    vyktest::TempDir dir;
    for (int nbits : {0, 17, 64, 136, 255}) {
        bytes[s5 + 11] = static_cast<char>(nbits);
        EXPECT_TRUE(readFile(dir.write("w.grb", bytes)).empty()) << nbits;
    }
}

// PNG packing takes every depth the template allows, and refuses other images and damaged
// data instead of giving a field of missing values.
TEST_F(GribReadTest, PngDepths) {
    vyktest::TempDir dir;
    struct Case {
        int colour;
        int depth;
        int nbits;
        uint32_t maxSample;
    } cases[] = {{0, 1, 1, 1},       {0, 2, 2, 3},         {0, 4, 4, 15},         {0, 8, 8, 255},
                 {0, 16, 16, 65535}, {2, 8, 24, 0xFFFFFF}, {6, 8, 32, 0x7FFFFFFF}};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.nbits);
        auto sample = [&c](int k) { return static_cast<uint32_t>((k * 2654435761u) % (c.maxSample + 1ull)); };
        std::string png = makePng(16, 31, c.colour, c.depth, sample);
        std::vector<Grid> g =
            readFile(dir.write("p.grb", with2t(drs(41, 496, 0.5f, 1, 1, c.nbits), makeSection(7, png))));
        ASSERT_EQ(g.size(), 1u);
        for (int k : {0, 1, 17, 250, 495}) {
            double want = (sample(k) * 2.0 + 0.5) * 0.1;
            EXPECT_NEAR(g[0].getValue(k % 16, k / 16), want, 1e-6 * std::fabs(want) + 1e-6) << k;
        }
    }
    std::string grey = makePng(16, 31, 4, 8, [](int k) { return static_cast<uint32_t>(k); }); // grey + alpha
    std::string good = makePng(16, 31, 0, 16, [](int k) { return static_cast<uint32_t>(k); });
    std::string small = makePng(16, 30, 0, 16, [](int k) { return static_cast<uint32_t>(k); });
    for (std::string const& bad : {grey, small, good.substr(0, good.size() - 30),
                                   std::string("not a png at all"), good.substr(0, 8) + std::string(40, 'x')})
        EXPECT_TRUE(
            readFile(dir.write("p.grb", with2t(drs(41, 496, 0, 0, 0, 16), makeSection(7, bad)))).empty());
}

// A field without data octets, or with no bits per value, is the reference scaled by 10^-D.
TEST_F(GribReadTest, ConstantFieldTakesDecimalScale) {
    vyktest::TempDir dir;
    std::string complexTail = std::string(10, '\0') + be(1, 4) + be(0, 1) + be(0, 1) + be(496, 4) + be(1, 1) +
                              be(496, 4) + be(0, 1); // one group of 496 points
    struct Case {
        char const* name;
        std::string s5;
        std::string s7;
    } cases[] = {
        {"simple, no bits", drs(0, 496, 1234, 0, 2, 0), makeSection(7, std::string(10, '\x55'))},
        {"simple, no data", drs(0, 496, 1234, 3, 2, 12), makeSection(7, "")},
        {"complex, no data", drs(2, 496, 1234, 0, 2, 8, complexTail), makeSection(7, "")},
        {"jpeg 2000, no data", drs(40, 496, 1234, 0, 2, 8), makeSection(7, "")},
        {"png, no bits", drs(41, 496, 1234, 0, 2, 0), makeSection(7, "")},
    };
    for (auto const& c : cases) {
        std::vector<Grid> g = readFile(dir.write("c.grb", with2t(c.s5, c.s7)));
        ASSERT_EQ(g.size(), 1u) << c.name;
        EXPECT_FLOAT_EQ(g[0].getValue(3, 7), 12.34f) << c.name;
        EXPECT_FLOAT_EQ(g[0].getValue(15, 30), 12.34f) << c.name;
    }
}

// The spike filter ("max_bad") rejects an edition 2 field damaged in transmission as it does
// an edition 1 field: from the point where the values jump back and forth, the rest is missing.
// Without the option, and on sound data, every value stays.
TEST_F(GribReadTest, SpikeFilterOnEdition2) {
    vyktest::TempDir dir;
    std::string data;
    for (int k = 0; k < 496; k++) // 8 bits a value, a smooth ramp with garbage from point 200
        data += static_cast<char>(k >= 200 && k < 240 ? (k & 1 ? 255 : 0) : (k / 4) & 0x7F);
    std::string damaged = dir.write("d.grb", with2t(drs(0, 496, 1000, 0, 1, 8), makeSection(7, data)));
    std::string sound =
        dir.write("s.grb", with2t(drs(0, 496, 1000, 0, 1, 8),
                                  makeSection(7, data.substr(0, 200) + std::string(296, 'A'))));
    auto missing = [](Grid& g) {
        int n = 0;
        for (int j = 0; j < g.getNy(); j++)
            for (int i = 0; i < g.getNx(); i++)
                n += isMiss(g.getValue(i, j));
        return n;
    };
    std::vector<Grid> plain = readFile(damaged);
    ASSERT_EQ(plain.size(), 1u);
    EXPECT_EQ(missing(plain[0]), 0);
    testing::internal::CaptureStderr();
    std::vector<Grid> filtered = readFile(damaged, "max_bad=3");
    testing::internal::GetCapturedStderr();
    ASSERT_EQ(filtered.size(), 1u);
    // Tripped at the fourth jump beyond 128 (point 204): that point and all after it.
    EXPECT_EQ(missing(filtered[0]), 496 - 204);
    std::vector<Grid> clean = readFile(sound, "max_bad=3");
    ASSERT_EQ(clean.size(), 1u);
    EXPECT_EQ(missing(clean[0]), 0);
}

// Complex packing with spatial differencing of order 2 restores a ramp exactly, also with
// missing points kept out of the differences.
TEST_F(GribReadTest, SpatialDifferencingOrder2Ramp) {
    vyktest::TempDir dir;
    // Values 100 + 3k: second differences are 0; V1 = 100, V2 = 103, the minimum 0. One group
    // of width 0 and reference 0 holds every difference.
    std::string tail = std::string(10, '\0') + be(1, 4) + be(0, 1) + be(1, 1) + be(496, 4) + be(1, 1) +
                       be(496, 4) + be(8, 1) + be(2, 1) + be(2, 1);
    std::string s5 = drs(3, 496, 0, 0, 0, 8, tail);
    s5[4 + 22 - 1 + 1] = 0; // group splitting
    std::string data = be(100, 2) + be(103, 2) + be(0, 2) + be(0, 1) + be(0, 1) + be(0, 1);
    std::vector<Grid> g = readFile(dir.write("r.grb", with2t(s5, makeSection(7, data))));
    ASSERT_EQ(g.size(), 1u);
    for (int k : {0, 1, 2, 100, 495})
        EXPECT_EQ(g[0].getValue(k % 16, k / 16), 100 + 3 * k) << k;
    // Group lengths that do not add up to the points refuse the field.
    std::string wrong = s5;
    wrong.replace(4 + 43 - 1 + 1, 4, be(495, 4));
    EXPECT_TRUE(readFile(dir.write("r.grb", with2t(wrong, makeSection(7, data)))).empty());
}

// Fields of one message: each read delivers the next, a peek the header of the next, and a
// second field with bitmap indicator 254 uses the bitmap of the first.
TEST_F(GribReadTest, MultiFieldMessagesAndBitmapReuse) {
    std::string uv = sample("g2_t3.0_p5.3_gfs_uv_two_fields_one_msg.grib2");
    GribFile f(uv.c_str());
    Grid a, b;
    ASSERT_EQ(f.peek(a), 1);
    EXPECT_EQ(a.getVar().ind, 33);
    EXPECT_FALSE(a.isData());
    ASSERT_EQ(f.peek(a), 1); // a peek after a peek moves on
    EXPECT_EQ(a.getVar().ind, 34);
    ASSERT_EQ(f.read(b), 1); // the peeked second field, not the first
    EXPECT_EQ(b.getVar().ind, 34);
    EXPECT_TRUE(b.isData());
    Grid end;
    EXPECT_EQ(f.read(end), 0);
    EXPECT_FALSE(end.isData());
    std::vector<Grid> both = readFile(uv);
    ASSERT_EQ(both.size(), 2u);
    EXPECT_EQ(both[1].getValue(10, 10), b.getValue(10, 10));

    vyktest::TempDir dir;
    Message2 m(bytesOf("g2_t3.20_p5.3_aqm_o3_bitmap.grib2"));
    std::string reuse = makeSection(6, be(254, 1));
    std::string two = m.join(
        {m.get(1), m.get(3), m.get(4), m.get(5), m.get(6), m.get(7), m.get(4), m.get(5), reuse, m.get(7)});
    std::vector<Grid> g = readFile(dir.write("two.grb", two));
    ASSERT_EQ(g.size(), 2u);
    int nx = g[0].getNx(), ny = g[0].getNy(), miss = 0, differ = 0;
    for (int j = 0; j < ny; j++)
        for (int i = 0; i < nx; i++) {
            miss += isMiss(g[1].getValue(i, j));
            differ += g[0].getValue(i, j) != g[1].getValue(i, j);
        }
    EXPECT_GT(miss, 0);
    EXPECT_EQ(differ, 0);
}

// Selection: '#k' counts fields from here, a wanted field takes the first field it matches,
// and nothing matched is a failure, with the grid left empty.
TEST_F(GribReadTest, Selection) {
    std::string ngm = sample("g2_t3.20_p5.0_ngm_5msgs.grib2");
    std::vector<Grid> all = readFile(ngm);
    ASSERT_EQ(all.size(), 5u);
    struct Case {
        char const* spec;
        int field; // -1: no match
    } cases[] = {{"#0", 0}, {"#1", 1}, {"#4", 4}, {"#5", -1}, {"0:9999mb:temp", -1}};
    for (Case const& c : cases) {
        GribFile f(ngm.c_str());
        Grid g;
        int r = f.read(c.spec, g);
        EXPECT_EQ(r, c.field >= 0) << c.spec;
        if (c.field < 0) {
            EXPECT_FALSE(g.isData()) << c.spec;
            continue;
        }
        EXPECT_EQ(g.getVar().ind, all[c.field].getVar().ind) << c.spec;
        EXPECT_EQ(g.getValue(20, 20), all[c.field].getValue(20, 20)) << c.spec;
    }
    // By wanted field, and a collection filled from one pass.
    VYK::GridSpec spec = all[3].getSpec();
    GribFile f(ngm.c_str());
    Grid g;
    ASSERT_EQ(f.read(spec, g), 1);
    EXPECT_EQ(g.getValue(5, 5), all[3].getValue(5, 5));
    VYK::Grids grids;
    grids.addSpec(all[2].getSpec());
    grids.addSpec(all[0].getSpec());
    GribFile f2(ngm.c_str());
    EXPECT_EQ(f2.read(grids), 1);
    EXPECT_TRUE(grids.isSet(0) && grids.isSet(1));
    Grid got;
    grids.get(0, got);
    EXPECT_EQ(got.getValue(7, 7), all[2].getValue(7, 7));
    VYK::Grids none;
    none.addSpec("0:9999mb:temp");
    GribFile f3(ngm.c_str());
    EXPECT_EQ(f3.read(none), 0);
}

// Index files: offsets are 64-bit, "offset.field" names a field of the message, a garbled line
// or one past the file is passed over and later lines still count; a file opened by a name
// object uses its index when the index mode is on.
TEST_F(GribReadTest, IndexFile) {
    vyktest::TempDir dir;
    std::string uv = bytesOf("g2_t3.0_p5.3_gfs_uv_two_fields_one_msg.grib2");
    std::string ngm = bytesOf("g2_t3.20_p5.0_ngm_5msgs.grib2");
    std::string data = dir.write("d.grb", uv + ngm);
    std::vector<Grid> ngmFields = readFile(sample("g2_t3.20_p5.0_ngm_5msgs.grib2"));
    size_t third = uv.size();
    for (int k = 0; k < 2; k++)
        third += static_cast<size_t>(getBe(ngm, third - uv.size() + 8, 8));
    std::string index = "0.2 YTPA12 KWBC / GRIB2 S7 M96 G0 T0 L100 H10 V34\n"
                        "garbled line\n"
                        "4294967296 past the file, 0 when read as 32 bits / GRIB2 V11\n"
                        "0.0 no field 0 / GRIB2 V11\n" +
                        std::to_string(third) + " NGM third / 7:39 5 48 104 1 54\n";
    std::string idx = dir.write("d.idx", index);
    VYK::Filename name(data.c_str());
    name.setHeader(idx.c_str());
    {
        GribFile f(name);
        EXPECT_TRUE(f.getUseHdr());
        Grid g;
        ASSERT_EQ(f.peek(g), 1); // from the line alone
        EXPECT_EQ(g.getVar().ind, 34);
        EXPECT_FALSE(g.isData());
        ASSERT_EQ(f.read(g), 1);
        EXPECT_EQ(g.getVar().ind, 34); // the second field of the message at 0
        EXPECT_TRUE(g.isData());
        ASSERT_EQ(f.read(g), 1);
        EXPECT_EQ(g.getVar().ind, ngmFields[2].getVar().ind);
        EXPECT_EQ(g.getValue(9, 9), ngmFields[2].getValue(9, 9));
        EXPECT_EQ(f.read(g), 0);
    }
    {
        GribFile f; // index mode off: the data file alone
        f.useHdrFile(false);
        f.open(name);
        EXPECT_EQ(readAll(f).size(), 7u);
    }
    GridFile gf;
    gf.setParam("nohdr");
    ASSERT_EQ(gf.open(name), 1);
    Grid g;
    ASSERT_EQ(gf.read(g), 1);
    EXPECT_EQ(g.getVar().ind, 33); // not through the index
}

// The header of a message in memory: after a bulletin heading, and walked by full section
// lengths past a local section 2 longer than 255 octets.
TEST_F(GribReadTest, DecodeHeaderInMemory) {
    std::string g1 = bytesOf("g1_regular_ll_simple_2t.grib1");
    std::string m = "YTPA12 ECMF 061200\r\r\n" + g1;
    VYK::GribPDB p;
    ASSERT_EQ(p.decode(reinterpret_cast<unsigned char const*>(m.data()), static_cast<long long>(m.size())),
              1);
    EXPECT_EQ(p.version, 1);
    EXPECT_EQ(p.source, 98);
    EXPECT_EQ(p.var.ind, 11);
    EXPECT_EQ(p.refTime.year, 2008);

    vyktest::TempDir dir;
    Message2 two(bytesOf("g2_t3.20_p5.0_ngm_5msgs.grib2"));
    std::string local = makeSection(2, std::string(300, '\x01'));
    std::string withLocal =
        two.join({two.get(1), local, two.get(3), two.get(4), two.get(5), two.get(6), two.get(7)});
    std::vector<Grid> read = readFile(dir.write("l.grb", withLocal));
    ASSERT_EQ(read.size(), 1u);
    VYK::GribPDB q;
    ASSERT_EQ(q.decode(reinterpret_cast<unsigned char const*>(withLocal.data()),
                       static_cast<long long>(withLocal.size())),
              1);
    EXPECT_EQ(q.version, 2);
    EXPECT_EQ(q.source, read[0].getSource());
    EXPECT_EQ(q.var.ind, read[0].getVar().ind);
    EXPECT_EQ(q.grid, read[0].getGrid());
    EXPECT_EQ(q.level.toTypeCode(), read[0].getLevel().toTypeCode());
    EXPECT_EQ(q.level.toLevelCode(), read[0].getLevel().toLevelCode());
    EXPECT_EQ(q.foreTime.toCode(), read[0].getForeTime().toCode());

    std::string junk = "no message here at all, not one";
    for (size_t n : {size_t(0), size_t(3), junk.size()})
        EXPECT_EQ(q.decode(reinterpret_cast<unsigned char const*>(junk.data()), static_cast<long long>(n)),
                  0);
    EXPECT_EQ(q.decode(reinterpret_cast<unsigned char const*>(g1.data()), 20), 0); // too short
    for (size_t n = 20; n < withLocal.size(); n += 37) // cut anywhere: no read beyond it
        q.decode(reinterpret_cast<unsigned char const*>(withLocal.data()), static_cast<long long>(n));
}

// wrap repeats the first column after the last; a boustrophedon scan reverses every other
// row.
TEST_F(GribReadTest, WrapAndBoustrophedon) {
    std::vector<Grid> plain = readFile(sample("g2_t3.0_p5.3_gfs_uv_two_fields_one_msg.grib2"));
    std::vector<Grid> wrapped = readFile(sample("g2_t3.0_p5.3_gfs_uv_two_fields_one_msg.grib2"), "wrap");
    ASSERT_EQ(wrapped.size(), 2u);
    ASSERT_EQ(wrapped[0].getNx(), 145);
    for (int j : {0, 36, 72}) {
        EXPECT_EQ(wrapped[0].getValue(144, j), wrapped[0].getValue(0, j));
        EXPECT_EQ(wrapped[0].getValue(77, j), plain[0].getValue(77, j));
    }
    EXPECT_NEAR(wrapped[0].getDomainVal().clon, plain[0].getDomainVal().clon + 1.25, 1e-4);

    vyktest::TempDir dir;
    Message2 m(bytesOf("g2_t3.0_p5.0_2t.grib2"));
    std::string s3 = m.get(3);
    s3[71] = static_cast<char>(s3[71] | 0x10);
    std::vector<Grid> boust =
        readFile(dir.write("b.grb", m.join({m.get(1), s3, m.get(4), m.get(5), m.get(6), m.get(7)})));
    std::vector<Grid> normal = readFile(sample("g2_t3.0_p5.0_2t.grib2"));
    ASSERT_EQ(boust.size(), 1u);
    ASSERT_EQ(normal.size(), 1u);
    bool north = (static_cast<unsigned char>(s3[71]) & 0x40) == 0;
    for (int r : {0, 1, 2, 30}) {
        int row = north ? r : 30 - r;
        for (int i : {0, 5, 15}) {
            int col = r % 2 ? 15 - i : i;
            EXPECT_EQ(boust[0].getValue(col, row), normal[0].getValue(i, row)) << r << "," << i;
        }
    }
}

// Damaged representation and data sections of every packing: never a crash, a hang or a read
// beyond a buffer (the sanitizer build checks that), and every field delivered has values.
TEST_F(GribReadTest, DamagedDataSections) {
    std::vector<std::string> corpus;
    for (char const* name : {"g2_t3.0_p5.0_2t.grib2", "g2_t3.0_p5.3_gfs_uv_two_fields_one_msg.grib2",
                             "g2_t3.0_p5.200_jma_tornado_field7.grib2", "g2_t3.40_p5.40_cfs_tmax.grib2",
                             "g2_t3.10_p5.3_ndfd_mint_wmo_headers.grib2"})
        corpus.push_back(bytesOf(name));
    corpus.push_back(with2t(drs(41, 496, 0, 0, 0, 16), makeSection(7, makePng(16, 31, 0, 16, [](int k) {
                                                                       return static_cast<uint32_t>(k);
                                                                   }))));
    double seconds = 2;
    if (char const* env = std::getenv("VYK_FUZZ_SECONDS"))
        seconds = std::atof(env);
    std::mt19937 rng(20270101);
    auto pick = [&rng](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(rng); };
    vyktest::TempDir dir;
    std::string name = dir.file("m.grb");
    auto start = std::chrono::steady_clock::now();
    long rounds = 0;
    for (; rounds < 100000; ++rounds) {
        if (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() > seconds)
            break;
        std::string b = corpus[pick(corpus.size())];
        // Damage falls mostly on sections 5 to 7, after the headers.
        Message2 m(b.substr(b.find("GRIB")));
        size_t s5 = b.find("GRIB") + 16;
        for (auto const& s : m.sections) {
            if (static_cast<unsigned char>(s[4]) == 5)
                break;
            s5 += s.size();
        }
        for (int k = 1 + static_cast<int>(pick(4)); k > 0 && s5 < b.size(); --k) {
            size_t at = s5 + pick(std::min<size_t>(b.size() - s5, 200));
            if (pick(4) == 0)
                at = s5 + pick(b.size() - s5);
            b[at] = pick(2) ? static_cast<char>(pick(256)) : static_cast<char>(b[at] ^ (1 << pick(8)));
        }
        if (pick(8) == 0)
            b.resize(pick(b.size()));
        FILE* fp = std::fopen(name.c_str(), "wb");
        std::fwrite(b.data(), 1, b.size(), fp);
        std::fclose(fp);
        GribFile f(name.c_str());
        for (Grid const& g : readAll(f))
            ASSERT_TRUE(g.isData());
    }
    EXPECT_GT(rounds, 20);
}

// Through the grid file front end: GRIB is read with the options it forwards.
TEST_F(GribReadTest, GridFileReadsGrib) {
    std::string uv = sample("g2_t3.0_p5.3_gfs_uv_two_fields_one_msg.grib2");
    GridFile f;
    f.setParam("wrap,miss_val=0");
    ASSERT_EQ(f.open(uv.c_str()), 1);
    EXPECT_EQ(f.getType(), GridFile::GRIB);
    Grid g;
    ASSERT_EQ(f.peek(g), 1);
    EXPECT_FALSE(g.isData());
    ASSERT_EQ(f.read(g), 1);
    EXPECT_EQ(g.getNx(), 145);
    EXPECT_EQ(g.getVar().ind, 33);
    f.rewind();
    ASSERT_EQ(f.read(g, "#1"), 1);
    EXPECT_EQ(g.getVar().ind, 34);
    EXPECT_EQ(f.read(g), 0);
}

// A message without a data section is no field: read passes over it to the next message, and
// returns 0 when there is none; peek likewise.
TEST_F(GribReadTest, MessageWithoutDataIsNoField) {
    vyktest::TempDir dir;
    Message2 m(bytesOf("g2_t3.0_p5.0_2t.grib2"));
    std::string empty = m.join({m.get(1), m.get(3), m.get(4)});
    Grid g;
    GribFile alone(dir.write("e.grb", empty).c_str());
    EXPECT_EQ(alone.read(g), 0);
    EXPECT_FALSE(g.isData());
    std::string both = dir.write("b.grb", empty + bytesOf("g2_t3.0_p5.0_2t.grib2"));
    std::vector<Grid> read = readFile(both);
    ASSERT_EQ(read.size(), 1u);
    EXPECT_TRUE(read[0].isData());
    GribFile f(both.c_str());
    ASSERT_EQ(f.peek(g), 1);
    EXPECT_EQ(f.peek(g), 0);
}
