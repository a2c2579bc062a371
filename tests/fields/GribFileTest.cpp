#include "fields/GribFile.h"
#include "../core/TestSupport.h"
#include "GribTools.h"
#include "core/Const.h"
#include "geo/Domain.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <gtest/gtest.h>
#include <random>
#include <sstream>
#include <string>
#include <vector>

using gribtest::decodeAll;
using gribtest::decodeFile;
using gribtest::ecData;
using gribtest::Field;
using gribtest::haveEcCodes;
using gribtest::Point3;
using VYK::Const;
using VYK::DomainVal;
using VYK::GribFile;
using VYK::GribParam;

namespace {

class GribFileTest : public vyktest::InstalledData {};

std::string sample(char const* name) { return std::string(VYK_TEST_DATA_DIR) + "/grib/" + name; }
std::string bytesOf(char const* name) { return vyktest::readAll(sample(name)); }

int get3(std::string const& s, size_t at) {
    return (static_cast<unsigned char>(s[at]) << 16) | (static_cast<unsigned char>(s[at + 1]) << 8) |
           static_cast<unsigned char>(s[at + 2]);
}
void put3(std::string& s, size_t at, int v) {
    s[at] = static_cast<char>(v >> 16);
    s[at + 1] = static_cast<char>(v >> 8);
    s[at + 2] = static_cast<char>(v);
}
void put4(std::string& s, size_t at, unsigned v) {
    for (int i = 0; i < 4; i++)
        s[at + i] = static_cast<char>(v >> (24 - 8 * i));
}

std::vector<Field> decodeBytes(vyktest::TempDir& dir, std::string const& bytes, int* rounds = nullptr) {
    return decodeFile(dir.write("t.grb", bytes), rounds);
}

// Offset of edition 2 section num in a one-message buffer, walking the sections by length.
size_t section2(std::string const& s, int num) {
    size_t at = 16;
    while (at + 5 <= s.size()) {
        size_t len = (static_cast<size_t>(static_cast<unsigned char>(s[at])) << 24) | get3(s, at + 1);
        if (static_cast<unsigned char>(s[at + 4]) == num)
            return at;
        if (len == 0)
            break;
        at += len;
    }
    return 0;
}

double lonDiff(double a, double b) {
    double d = std::fmod(std::fabs(a - b), 360.0);
    return d > 180 ? 360 - d : d;
}

} // namespace

TEST(GribFileConv, NumberConversions) {
    struct Case {
        unsigned char b[4];
        float ibm;
    } cases[] = {
        {{0x42, 0x64, 0x00, 0x00}, 100.0f}, {{0xC2, 0x64, 0x00, 0x00}, -100.0f},
        {{0x00, 0x64, 0x12, 0x34}, 0.0f}, // first octet 0 is 0 whatever the mantissa
        {{0x41, 0x10, 0x00, 0x00}, 1.0f},   {{0x40, 0x80, 0x00, 0x00}, 0.5f},
    };
    for (Case const& c : cases)
        EXPECT_FLOAT_EQ(GribFile::convIBMFloat(c.b), c.ibm) << int(c.b[0]) << " " << int(c.b[1]);
    unsigned char s1[2] = {0x80, 0x03}, s2[2] = {0x00, 0x00}, s3[2] = {0x00, 0x05};
    EXPECT_FLOAT_EQ(GribFile::convScale(s1), 0.125f);
    EXPECT_FLOAT_EQ(GribFile::convScale(s2), 1.0f);
    EXPECT_FLOAT_EQ(GribFile::convScale(s3), 32.0f);
    unsigned char f1[4] = {0x42, 0xC8, 0x00, 0x00}, f2[4] = {0xBF, 0x80, 0x00, 0x00};
    EXPECT_FLOAT_EQ(GribFile::convIEEEFloat(f1), 100.0f);
    EXPECT_FLOAT_EQ(GribFile::convIEEEFloat(f2), -1.0f);
}

TEST(GribFileOptions, SetParam) {
    GribFile f;
    EXPECT_TRUE(f.getUseHdr());
    EXPECT_EQ(f.getMaxBad(), -1);
    EXPECT_EQ(f.getMissValue(), static_cast<float>(Const::MISS));
    f.setParam("NoHdr,wrap,miss_val=0,max_bad=0,other");
    EXPECT_FALSE(f.getUseHdr());
    EXPECT_EQ(f.getWrap(), 1);
    EXPECT_EQ(f.getMissValue(), 0.0f);
    EXPECT_EQ(f.getMaxBad(), 5); // below 1 turns the filter on with a tolerance of 5
    f.setParam("usehdr,nowrap,max_bad=8,miss_val=-1.5");
    EXPECT_TRUE(f.getUseHdr());
    EXPECT_EQ(f.getWrap(), 0);
    EXPECT_EQ(f.getMaxBad(), 8);
    EXPECT_EQ(f.getMissValue(), -1.5f);
}

TEST_F(GribFileTest, CheckType) {
    vyktest::TempDir dir;
    struct Case {
        std::string bytes;
        int type;
    } cases[] = {{"GRIB....", GribFile::FRAME_RAW},       {"** YTPA12", GribFile::FRAME_FILED},
                 {"****0000", GribFile::FRAME_NCEP},      {"\x01\r\r\n123", GribFile::FRAME_NOAAPORT},
                 {"some text", GribFile::FRAME_NOAAPORT}, {"", GribFile::FRAME_NOAAPORT}};
    for (Case const& c : cases)
        EXPECT_EQ(GribFile::checkType(dir.write("f", c.bytes).c_str()), c.type) << c.bytes;
    EXPECT_EQ(GribFile::checkType(dir.file("none").c_str()), 0);
    GribFile f;
    EXPECT_EQ(f.open(dir.file("none").c_str()), 0);
    EXPECT_FALSE(f.isOpen());
}

// Every edition 1 sample decodes as ecCodes reads it: parameter, level, time, grid, the first
// and last grid points through the domain, and every value within the packing precision.
TEST_F(GribFileTest, Edition1SamplesMatchEcCodes) {
    struct Case {
        char const* file;
        int fields;
        int ind;
        int levelType;
        float level;
        float fore;
        int nx;
        int ny;
        int proj;
        double step; // 2^E 10^-D
    } cases[] = {
        {"g1_regular_ll_simple_2t.grib1", 1, 11, 1, 0, 0, 16, 31, 2, std::ldexp(1.0, -10)},
        {"g1_polar_stereographic_cmc_ws300.grib1", 1, 32, 100, 300, 12, 135, 95, 1, std::ldexp(1.0, -2)},
        {"g1_lambert_nlwrs.grib1", 1, 112, 103, 0, 18, 475, 475, 4, std::ldexp(1.0, 22)},
        {"g1_regular_ll_bitmap_2t_2msgs.grib1", 2, 11, 1, 0, 0, 180, 91, 2, 8},
    };
    bool ec = haveEcCodes();
    if (!ec)
        std::printf("grib_get_data not installed: values are not compared\n");
    for (Case const& c : cases) {
        SCOPED_TRACE(c.file);
        std::vector<Field> fields = decodeFile(sample(c.file));
        ASSERT_EQ(static_cast<int>(fields.size()), c.fields);
        std::vector<Point3> ref = ec ? ecData(sample(c.file)) : std::vector<Point3>();
        size_t k = 0;
        for (Field& f : fields) {
            EXPECT_EQ(f.pdb.var.ind, c.ind);
            EXPECT_EQ(f.pdb.level.type1, c.levelType);
            EXPECT_FLOAT_EQ(f.pdb.level.value1, c.level);
            EXPECT_FLOAT_EQ(f.pdb.foreTime.start, c.fore);
            EXPECT_EQ(f.grid.getNx(), c.nx);
            EXPECT_EQ(f.grid.getNy(), c.ny);
            EXPECT_EQ(f.domain.proj, c.proj);
            if (!ec)
                continue;
            int nx = c.nx, ny = c.ny;
            ASSERT_GE(ref.size(), k + static_cast<size_t>(nx) * ny);
            double worst = 0;
            int wrong = 0;
            float const* v = f.grid.getData();
            for (int r = 0; r < ny; r++) {
                int row = f.scanDir < 0 ? r : ny - 1 - r;
                for (int i = 0; i < nx; i++) {
                    Point3 const& q = ref[k + static_cast<size_t>(r) * nx + i];
                    float got = v[row * nx + i];
                    if (q.missing) {
                        wrong += got != static_cast<float>(Const::MISS);
                        continue;
                    }
                    double err = std::fabs(got - q.value);
                    double tol = c.step / 2 + 1e-6 * std::fabs(q.value);
                    wrong += err > tol;
                    worst = std::max(worst, err);
                }
            }
            EXPECT_EQ(wrong, 0) << "largest difference " << worst;
            // First and last points of the scan through the domain.
            VYK::Domain dom(f.domain);
            VYK::EarthPoint e;
            Point3 const& first = ref[k];
            Point3 const& last = ref[k + static_cast<size_t>(nx) * ny - 1];
            dom.tran(VYK::GridPoint(0, f.scanDir < 0 ? 0 : ny - 1), e);
            EXPECT_NEAR(e.lat, first.lat, 0.01);
            EXPECT_LT(lonDiff(e.lon, first.lon), 0.01);
            dom.tran(VYK::GridPoint(nx - 1, f.scanDir < 0 ? ny - 1 : 0), e);
            EXPECT_NEAR(e.lat, last.lat, 0.01);
            EXPECT_LT(lonDiff(e.lon, last.lon), 0.01);
            k += static_cast<size_t>(nx) * ny;
        }
    }
}

// The headers of every edition 2 sample: parameter, level, forecast time, grid size and first
// grid point as grib_ls gives them (README of the samples).
TEST_F(GribFileTest, Edition2Headers) {
    struct Case {
        char const* file;
        int field;
        int fields;
        int ind;
        int levelType;
        float level;
        int foreKind;
        float fore;
        int nx;
        int ny;
        int proj;
        double lat1;
        double lon1;
    } cases[] = {
        {"g2_t3.0_p5.0_2t.grib2", 0, 1, 11, 103, 2, 0, 0, 16, 31, 2, 60, 0},
        {"g2_t3.0_p5.3_gfs_uv_two_fields_one_msg.grib2", 0, 2, 33, 100, 10, 0, 72, 144, 73, 2, 90, 0},
        {"g2_t3.0_p5.3_gfs_uv_two_fields_one_msg.grib2", 1, 2, 34, 100, 10, 0, 72, 144, 73, 2, 90, 0},
        {"g2_t3.0_p5.41_mrms_echotop.grib2", 0, 1, 209003044, 102, 500, 0, 0, 3000, 1500, 2, 24.995, 270.005},
        {"g2_t3.0_p5.200_jma_tornado_field7.grib2", 0, 1, 193000, 1, Const::MISS, 0, 60, 256, 336, 2, 47.9583,
         118.0625},
        {"g2_t3.10_p5.3_ndfd_mint_wmo_headers.grib2", 1, 2, 16, 1, 0, 7, 43, 177, 129, 3, 16.8287, 291.805},
        {"g2_t3.20_p5.0_ngm_5msgs.grib2", 0, 5, 54, 104, 1, 0, 48, 53, 45, 1, 7.647, 226.557},
        {"g2_t3.20_p5.0_ngm_5msgs.grib2", 1, 5, 63, 1, 0, 4, 36, 53, 45, 1, 7.647, 226.557},
        {"g2_t3.20_p5.3_aqm_o3_bitmap.grib2", 0, 1, 14193, 104, 1, 3, 0, 825, 553, 1, 40.53, 181.429},
        {"g2_t3.30_p5.0_hrrr_srad_constant_4msgs.grib2", 3, 4, 120, 1, 0, 3, 45, 1799, 1059, 4, 21.1381,
         237.28},
        {"g2_t3.30_p5.2_ndfd_critfireo_msg1.grib2", 0, 1, 192192, 1, 0, 3, 0, 2145, 1377, 4, 20.19, 238.45},
        // A Gaussian grid has no projection here; its size still lets its values be placed.
        {"g2_t3.40_p5.40_cfs_tmax.grib2", 0, 1, 15, 103, 2, 0, 6, 384, 190, Const::MISS, 0, 0},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " field " + std::to_string(c.field));
        std::vector<Field> fields = decodeFile(sample(c.file));
        ASSERT_EQ(static_cast<int>(fields.size()), c.fields);
        Field& f = fields[c.field];
        EXPECT_EQ(f.pdb.version, 2);
        EXPECT_EQ(f.pdb.var.ind, c.ind);
        EXPECT_EQ(f.pdb.level.type1, c.levelType);
        EXPECT_FLOAT_EQ(f.pdb.level.value1, c.level);
        EXPECT_EQ(f.pdb.foreTime.kind, c.foreKind);
        EXPECT_FLOAT_EQ(f.pdb.foreTime.start, c.fore);
        EXPECT_EQ(f.domain.nx, c.nx);
        EXPECT_EQ(f.domain.ny, c.ny);
        EXPECT_EQ(f.domain.proj, c.proj);
        if (c.proj == Const::MISS)
            continue;
        VYK::Domain dom(f.domain);
        VYK::EarthPoint e;
        dom.tran(VYK::GridPoint(0, f.scanDir < 0 ? 0 : c.ny - 1), e);
        EXPECT_NEAR(e.lat, c.lat1, 0.01);
        EXPECT_LT(lonDiff(e.lon, c.lon1), 0.01);
    }
}

// Every corner and the middle of the projected grids lie where ecCodes places them: the rows
// of a Mercator grid are spaced by its Dj from the first point, not from the rounded last.
TEST_F(GribFileTest, GridPointsMatchEcCodes) {
    if (!haveEcCodes())
        GTEST_SKIP() << "grib_get_data not installed";
    for (char const* file : {"g2_t3.10_p5.3_ndfd_mint_wmo_headers.grib2", "g2_t3.20_p5.0_ngm_5msgs.grib2",
                             "g1_lambert_nlwrs.grib1"}) {
        SCOPED_TRACE(file);
        std::vector<Field> fields = decodeFile(sample(file));
        ASSERT_FALSE(fields.empty());
        Field& f = fields[0];
        std::vector<Point3> ref = ecData(sample(file));
        int nx = f.domain.nx, ny = f.domain.ny;
        ASSERT_GE(ref.size(), static_cast<size_t>(nx) * ny);
        VYK::Domain dom(f.domain);
        double worst = 0;
        for (int j : {0, ny / 2, ny - 1})
            for (int i : {0, nx / 2, nx - 1}) {
                Point3 const& q = ref[static_cast<size_t>(j) * nx + i];
                VYK::EarthPoint e;
                dom.tran(
                    VYK::GridPoint(static_cast<float>(i), static_cast<float>(f.scanDir < 0 ? j : ny - 1 - j)),
                    e);
                double dist = std::hypot(e.lat - q.lat, lonDiff(e.lon, q.lon) * std::cos(q.lat * M_PI / 180));
                worst = std::max(worst, dist);
            }
        // A thousandth of a degree is about 100 m, a twentieth of the finest spacing here.
        EXPECT_LT(worst, 0.001);
    }
}

TEST_F(GribFileTest, LabelsAndTables) {
    std::vector<Field> ngm = decodeFile(sample("g2_t3.20_p5.0_ngm_5msgs.grib2"));
    ASSERT_EQ(ngm.size(), 5u);
    EXPECT_EQ(std::string(ngm[0].grid.getDatim()).rfind("ngm 48 hour valid 12Z FRI 10 DEC 04", 0), 0u)
        << ngm[0].grid.getDatim();
    EXPECT_NE(std::string(ngm[1].grid.getDatim()).find(" ending "), std::string::npos); // an accumulation
    std::vector<Field> t2 = decodeFile(sample("g1_regular_ll_simple_2t.grib1"));
    ASSERT_EQ(t2.size(), 1u);
    EXPECT_STREQ(t2[0].grid.getDatim(), "Analysis for 12Z  6 FEB 08");
    EXPECT_EQ(t2[0].grid.getVersion(), 1);
    EXPECT_EQ(t2[0].grid.getSource(), 98);

    // An edition 1 row for one centre takes precedence over the generic row of the parameter;
    // a row with three numbers applies to every table.
    GribParam a = GribParam::getVer1Param(1, 98, 128, 167);
    EXPECT_STREQ(a.abbr, "temp");
    GribParam b = GribParam::getVer1Param(1, 54, 2, 11);
    EXPECT_STREQ(b.abbr, "temp");
    EXPECT_EQ(b.ind, 11);
    GribParam c = GribParam::getVer2Param(7, 0, 1, 250); // no row names it
    EXPECT_EQ(c.ind, 1250);
    EXPECT_STREQ(c.abbr, "");
    GribParam d = GribParam::getVer1Param(1, 7, 3, 250);
    EXPECT_EQ(d.ind, 7 * 1000000 + 3 * 1000 + 250);
}

TEST(GribParamFile, ThreeNumberRowsAndPrecedence) {
    vyktest::TempDir dir;
    dir.write("grib_var.lup", "# test\n1 7 11 dewp K Centre seven row\n1 0 0 11 temp K Temperature\n");
    dir.write("variable.lup", "11 temp Temperature\n17 dewp Dew point temperature\n");
    VYK::Vyk::resrc.clear();
    VYK::Vyk::setDatabasePath(dir.path().c_str());
    GribParam a = GribParam::getVer1Param(1, 7, 2, 11);
    EXPECT_STREQ(a.abbr, "dewp");
    EXPECT_EQ(a.table, 0);
    EXPECT_EQ(a.ind, 17);
    GribParam b = GribParam::getVer1Param(1, 98, 128, 11);
    EXPECT_STREQ(b.abbr, "temp");
    VYK::Vyk::setDatabasePath(nullptr);
}

// The shape of the earth of an edition 2 grid gives its radius, and an ellipsoid its flag.
TEST_F(GribFileTest, EarthShapes) {
    std::string base = bytesOf("g2_t3.0_p5.0_2t.grib2");
    size_t s3 = section2(base, 3);
    ASSERT_GT(s3, 0u);
    struct Case {
        int shape;
        int scale;
        unsigned value;
        float p5;
        bool e;
    } cases[] = {
        {0, 0, 0, 63.6747f, false},  {1, 2, 637122900, 63.71229f, false}, {1, 0, 6400000, 64.0f, false},
        {2, 0, 0, 63.7816f, true},   {4, 0, 0, 63.78137f, true},          {5, 0, 0, 63.78137f, true},
        {6, 0, 0, 63.71229f, false}, {8, 0, 0, 63.712f, false},           {9, 0, 0, 63.77563f, true}};
    vyktest::TempDir dir;
    for (Case const& c : cases) {
        std::string b = base;
        b[s3 + 14] = static_cast<char>(c.shape);
        b[s3 + 15] = static_cast<char>(c.scale);
        put4(b, s3 + 16, c.value);
        std::vector<Field> f = decodeBytes(dir, b);
        ASSERT_EQ(f.size(), 1u);
        EXPECT_NEAR(f[0].domain.p5, c.p5, 1e-4) << c.shape;
        EXPECT_EQ(f[0].domain.e, c.e) << c.shape;
    }
}

// Framings: filed "** ", NOAAPORT SOH/ETX and "****" headings are found, and a stray byte
// between raw messages is passed over.
TEST_F(GribFileTest, Framings) {
    std::string m1 = bytesOf("g1_regular_ll_simple_2t.grib1");
    std::string m2 = bytesOf("g1_regular_ll_bitmap_2t_2msgs.grib1");
    std::string m2a = m2.substr(0, get3(m2, 4)), m2b = m2.substr(get3(m2, 4));
    struct Case {
        char const* name;
        std::string bytes;
        int type;
        char const* heading;
    } cases[] = {
        {"raw with stray bytes", m1 + "x" + m2 + "\n", GribFile::FRAME_RAW, ""},
        {"filed",
         "** YTPA12 KWBC 081200 123456\n" + m1 + "\n** YTPC12 KWBC 081200 123457\n" + m2a +
             "\n** YTPB12 KWBC 081200 123458\n" + m2b,
         GribFile::FRAME_FILED, "YTPB12 KWBC 081200"},
        {"noaaport",
         "\x01\r\r\n001\r\r\nYTPA12 KWBC 081200\r\r\n" + m1 +
             "\r\r\n\x03\x01\r\r\n002\r\r\nYTPC12 KWBC 081200\r\r\n" + m2a +
             "\r\r\n\x03\x01\r\r\n003\r\r\nYTPB12 KWBC 081200\r\r\n" + m2b + "\r\r\n\x03",
         GribFile::FRAME_NOAAPORT, "YTPB12 KWBC 081200"},
        {"ncep",
         "****0000001234****\nYTPA12 KWBC 081200\r\r\n" + m1 +
             "****0000001234****\nYTPB12 KWBC 081200\r\r\n" + m2,
         GribFile::FRAME_NCEP, ""},
        {"text before noaaport",
         "junk line\nmore\n\x01\r\r\n001\r\r\nYTPA12 KWBC 081200\r\r\n" + m1 +
             "\r\r\n\x03\x01\r\r\n002\r\r\nYTPC12 KWBC 081200\r\r\n" + m2a +
             "\x03\x01\r\r\n003\r\r\nYTPB12 KWBC 081200\r\r\n" + m2b,
         GribFile::FRAME_NOAAPORT, "YTPB12 KWBC 081200"},
    };
    vyktest::TempDir dir;
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        std::string name = dir.write("f.grb", c.bytes);
        EXPECT_EQ(GribFile::checkType(name.c_str()), c.type);
        std::vector<Field> f = decodeFile(name);
        ASSERT_EQ(f.size(), 3u);
        EXPECT_EQ(f[0].grid.getNx(), 16);
        EXPECT_EQ(f[2].grid.getNx(), 180);
        EXPECT_EQ(f[2].heading, c.heading);
    }
    // The NDFD sample carries its own "****" headings.
    std::vector<Field> ndfd = decodeFile(sample("g2_t3.10_p5.3_ndfd_mint_wmo_headers.grib2"));
    EXPECT_EQ(ndfd.size(), 2u);
}

// Damaged messages are refused with a warning and the reader goes on with the next one, also
// when the damaged one's own length is wrong: the search for the next "GRIB" runs to the end.
TEST_F(GribFileTest, MalformedMessages) {
    std::string good = bytesOf("g1_regular_ll_simple_2t.grib1");
    int pdsLen = get3(good, 8);
    int gdsLen = get3(good, 8 + pdsLen);
    size_t pds = 8, gds = 8 + pdsLen, bds = gds + gdsLen;
    std::string g2 = bytesOf("g2_t3.0_p5.0_2t.grib2");
    size_t s1 = 16;
    struct Case {
        char const* name;
        std::string bytes;
    };
    std::vector<Case> cases;
    auto patched = [&](std::string s, size_t at, int v) {
        put3(s, at, v);
        return s;
    };
    cases.push_back({"product definition length 0", patched(good, pds, 0)});
    cases.push_back({"product definition beyond the message", patched(good, pds, 0x7FFFF0)});
    cases.push_back({"grid description length 0", patched(good, gds, 0)});
    cases.push_back({"data length beyond the message", patched(good, bds, 0x7FFFF0)});
    cases.push_back({"message length 0", patched(good, 4, 0)});
    cases.push_back({"message length too large", patched(good, 4, 0xFFFFF0)});
    std::string noEnd = good;
    noEnd.replace(get3(good, 4) - 4, 4, "7776");
    cases.push_back({"no 7777", noEnd});
    std::string complex = good;
    complex[bds + 3] = static_cast<char>(complex[bds + 3] | 0x40);
    cases.push_back({"complex packing", complex});
    std::string harmonic = good;
    harmonic[bds + 3] = static_cast<char>(harmonic[bds + 3] | 0x80);
    cases.push_back({"spherical harmonics", harmonic});
    std::string wide = good;
    wide[bds + 10] = 40;
    cases.push_back({"bits per value beyond the data", wide});
    std::string g2zero = g2;
    put4(g2zero, s1, 0);
    cases.push_back({"edition 2 section length 0", g2zero});
    std::string g2huge = g2;
    put4(g2huge, s1, 0x7FFFFFF0u);
    cases.push_back({"edition 2 section length 0x7FFFFFF0", g2huge});
    std::string g2len = g2;
    put4(g2len, 12, 0x7FFFFFF0u);
    cases.push_back({"edition 2 message length 0x7FFFFFF0", g2len});

    vyktest::TempDir dir;
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // The damaged message, then a sound one that must still be read.
        int rounds = 0;
        std::vector<Field> f = decodeBytes(dir, c.bytes + good, &rounds);
        EXPECT_LE(rounds, 3);
        ASSERT_EQ(f.size(), 1u);
        EXPECT_EQ(f.back().grid.getNx(), 16);
    }
    // Truncated anywhere: nothing half-decoded is delivered.
    for (size_t n = 0; n < static_cast<size_t>(get3(good, 4)); n += 23) {
        std::vector<Field> f = decodeBytes(dir, good.substr(0, n));
        EXPECT_TRUE(f.empty()) << n;
    }
    for (size_t n = 0; n < g2.size(); n += 29)
        EXPECT_TRUE(decodeBytes(dir, g2.substr(0, n)).empty()) << n;
}

// A length off by one or bytes before the first message lose no later message: the counts
// are what grib_ls of ecCodes gives for the same files.
TEST_F(GribFileTest, NoMessageLostAfterDamageOrLeadingBytes) {
    std::string five = bytesOf("g2_t3.20_p5.0_ngm_5msgs.grib2");
    unsigned first = get3(five, 13);
    auto firstLength = [&](unsigned n) {
        std::string s = five;
        put4(s, 12, n);
        return s;
    };
    struct Case {
        char const* name;
        std::string bytes;
        size_t fields;
    } cases[] = {
        {"first length one more", firstLength(first + 1), 4},
        {"first length one less", firstLength(first - 1), 4},
        {"a leading NUL", std::string(1, '\0') + five, 5},
        {"100 bytes of padding", std::string(100, ' ') + five, 5},
        {"a text line", "not a heading\n" + five, 5},
        {"lines of noise", std::string(3000, 'x') + "\n\n\n\n\n" + five, 5},
        {"a NUL between messages", five.substr(0, first) + '\0' + five.substr(first), 5},
    };
    vyktest::TempDir dir;
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        std::string name = dir.write("five.grb", c.bytes);
        EXPECT_EQ(decodeFile(name).size(), c.fields);
    }
}

// Noise holds no message: the reader reports none and ends.
TEST_F(GribFileTest, NoiseGivesNoField) {
    std::mt19937 rng(41);
    vyktest::TempDir dir;
    int fields = 0;
    for (int round = 0; round < 200; round++) {
        std::string b(64 + rng() % 4000, '\0');
        for (char& c : b)
            c = static_cast<char>(rng());
        // Some start like a message or a bulletin, so the search and the framing are both used.
        if (round % 3 == 1)
            b.replace(0, 4, "GRIB");
        else if (round % 3 == 2)
            b.replace(0, 4, "\x01\r\r\n");
        int rounds = 0;
        fields += static_cast<int>(decodeBytes(dir, b, &rounds).size());
        EXPECT_LT(rounds, 100);
        GribFile f(dir.write("noise.grb", b).c_str());
        VYK::Grid g;
        fields += f.read(g);
    }
    EXPECT_EQ(fields, 0);
    // An endless input ends the search at a bound, with a warning.
    testing::internal::CaptureStderr();
    EXPECT_TRUE(decodeFile("/dev/zero").empty());
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("search stopped"), std::string::npos) << said;
}

// A parameter the tables do not know is told once per reader, not once per message, and keeps
// the same stand-in index in every message.
TEST_F(GribFileTest, UnknownParameterToldOnce) {
    std::string one = bytesOf("g2_t3.0_p5.41_mrms_echotop.grib2");
    vyktest::TempDir dir;
    testing::internal::CaptureStderr();
    std::vector<Field> f = decodeBytes(dir, one + one + one);
    std::string said = testing::internal::GetCapturedStderr();
    ASSERT_EQ(f.size(), 3u);
    size_t first = said.find("No GRIB2 lookup for var");
    ASSERT_NE(first, std::string::npos) << said;
    EXPECT_EQ(said.find("No GRIB2 lookup for var", first + 1), std::string::npos) << said;
    EXPECT_EQ(f[0].pdb.var.ind, f[2].pdb.var.ind);
}

// Layers of edition 1 keep the system's order of their bounds: the larger pressure or sigma
// first, the smaller depth first.
TEST_F(GribFileTest, Edition1LayersInTheirOrder) {
    std::string good = bytesOf("g1_regular_ll_simple_2t.grib1");
    struct Case {
        int type, o11, o12;
        int level;
        float first, second;
    } cases[] = {
        {101, 50, 85, 100, 850, 500},
        {108, 90, 100, 104, 1, 0.9f},
        {112, 10, 40, 106, 10, 40},
    };
    vyktest::TempDir dir;
    for (Case const& c : cases) {
        SCOPED_TRACE(c.type);
        std::string b = good;
        b[8 + 9] = static_cast<char>(c.type);
        b[8 + 10] = static_cast<char>(c.o11);
        b[8 + 11] = static_cast<char>(c.o12);
        std::vector<Field> f = decodeBytes(dir, b);
        ASSERT_EQ(f.size(), 1u);
        EXPECT_EQ(f[0].pdb.level.type1, c.level);
        EXPECT_EQ(f[0].pdb.level.type2, c.level);
        EXPECT_FLOAT_EQ(f[0].pdb.level.value1, c.first);
        EXPECT_FLOAT_EQ(f[0].pdb.level.value2, c.second);
    }
}

// Messages that cannot be read whole say why: an edition 0 message is named as such and the
// next message is read; a grid that cannot be placed keeps its values and names its type.
TEST_F(GribFileTest, OldEditionAndUnplacedGridsAreNamed) {
    std::string good = bytesOf("g1_regular_ll_simple_2t.grib1");
    int pdsLen = get3(good, 8);
    size_t gds = 8 + pdsLen;
    int gdsLen = get3(good, gds);
    std::string rest = good.substr(gds, get3(good, 4) - gds);
    // Edition 0: "GRIB", a product definition of 24 octets (its fourth octet 0), the sections.
    std::string pds0 = good.substr(8, 24);
    put3(pds0, 0, 24);
    pds0[3] = 0;
    std::string old = "GRIB" + pds0 + rest;
    vyktest::TempDir dir;
    testing::internal::CaptureStderr();
    std::vector<Field> f = decodeBytes(dir, old + good);
    std::string said = testing::internal::GetCapturedStderr();
    ASSERT_EQ(f.size(), 1u) << said;
    EXPECT_EQ(f[0].grid.getNx(), 16);
    EXPECT_NE(said.find("edition 0 (" + std::to_string(old.size()) + " bytes)"), std::string::npos) << said;

    std::string rotated = good;
    rotated[gds + 5] = 10;
    ASSERT_GE(gdsLen, 32);
    testing::internal::CaptureStderr();
    f = decodeBytes(dir, rotated);
    said = testing::internal::GetCapturedStderr();
    ASSERT_EQ(f.size(), 1u);
    EXPECT_EQ(f[0].grid.getNx(), 16);
    EXPECT_EQ(f[0].domain.proj, Const::MISS);
    EXPECT_NE(said.find("grid type 10 (rotated latitude/longitude) cannot be placed"), std::string::npos)
        << said;
}

// Thinned-grid row lengths must lie inside the section and add up to the grid's points.
TEST_F(GribFileTest, ThinnedRowLengthsChecked) {
    // A 3.0 grid of 2 rows whose list (one octet a row) follows the template.
    std::string g2 = bytesOf("g2_t3.0_p5.0_2t.grib2");
    size_t s3 = section2(g2, 3);
    ASSERT_GT(s3, 0u);
    int len3 = get3(g2, s3 + 1);
    std::string head = g2.substr(0, s3), sect3 = g2.substr(s3, len3), rest = g2.substr(s3 + len3);
    auto make = [&](int points, std::vector<int> rows, bool cut) {
        std::string s = sect3;
        put4(s, 6, static_cast<unsigned>(points));
        s[10] = 1;
        put4(s, 30, 0xFFFFFFFFu);
        put4(s, 34, static_cast<unsigned>(rows.size()));
        std::string list;
        for (int r : rows)
            list += static_cast<char>(r);
        if (cut)
            list.resize(list.size() / 2);
        s += list;
        put4(s, 0, static_cast<unsigned>(s.size()));
        std::string m = head + s + rest;
        put4(m, 12, static_cast<unsigned>(m.size()));
        return m;
    };
    vyktest::TempDir dir;
    std::vector<Field> ok = decodeBytes(dir, make(9, {4, 5}, false));
    ASSERT_EQ(ok.size(), 1u);
    EXPECT_EQ(ok[0].domain.nx, 5);
    EXPECT_EQ(ok[0].domain.ny, 2);
    EXPECT_TRUE(decodeBytes(dir, make(10, {4, 5}, false)).empty());     // sum differs from the points
    EXPECT_TRUE(decodeBytes(dir, make(9, {4, 5, 0, 0}, true)).empty()); // list cut by the section
}

// One grid read over fields of changing sizes and bitmaps holds each field exactly as a fresh
// grid reads it: nothing of a larger field or of a plain one before a bitmapped one survives,
// whether the values are unpacked in bulk or one by one (the spike filter on).
TEST_F(GribFileTest, OneGridReadsEveryFieldAsAFreshOne) {
    std::string s = bytesOf("g1_regular_ll_simple_2t.grib1");
    // Sizes and bitmaps (every missEvery points the last missRun missing) in an order that
    // puts each kind after one that would leave values behind.
    struct Msg {
        int nx, ny, missEvery, missRun;
    } msgs[] = {{64, 40, 0, 0},   {9, 7, 0, 0},   {64, 40, 3, 1}, {64, 40, 0, 0},
                {64, 40, 40, 20}, {63, 40, 7, 1}, {5, 3, 2, 1},   {64, 40, 0, 0}};
    vyktest::TempDir dir;
    std::string all;
    std::vector<std::string> alone;
    unsigned seed = 1;
    for (Msg const& m : msgs) {
        std::string one = gribtest::makeEdition1(s, m.nx, m.ny, m.missEvery, seed++, m.missRun);
        all += one;
        alone.push_back(dir.write("one" + std::to_string(alone.size()) + ".grb", one));
    }
    std::string name = dir.write("all.grb", all);
    for (int maxBad : {-1, 1000}) {
        SCOPED_TRACE(maxBad);
        GribFile f(name.c_str());
        f.setMaxBad(maxBad);
        VYK::Grid g;
        for (size_t k = 0; k < alone.size(); k++) {
            SCOPED_TRACE(k);
            ASSERT_EQ(f.read(g), 1);
            GribFile one(alone[k].c_str());
            one.setMaxBad(maxBad);
            VYK::Grid fresh;
            ASSERT_EQ(one.read(fresh), 1);
            ASSERT_EQ(g.getNx(), msgs[k].nx);
            ASSERT_EQ(g.getNy(), msgs[k].ny);
            ASSERT_EQ(fresh.getNx(), msgs[k].nx);
            int n = msgs[k].nx * msgs[k].ny;
            int every = msgs[k].missEvery;
            int missing =
                every > 0 ? n / every * msgs[k].missRun + std::max(0, n % every - (every - msgs[k].missRun))
                          : 0;
            EXPECT_EQ(g.getValid(), n - missing);
            EXPECT_EQ(std::memcmp(g.getData(), fresh.getData(), sizeof(float) * static_cast<size_t>(n)), 0);
        }
        EXPECT_EQ(f.read(g), 0);
        EXPECT_FALSE(g.isData());
    }
}

// A field large enough for its unpacking to be shared among threads holds the values the
// value-by-value path gives (the spike filter finds nothing in these values), after a small
// field in the same file and before a bitmapped one; cut short, it is refused as the
// value-by-value path refuses it, and the field after it is still found.
TEST_F(GribFileTest, LargeFieldsSharedUnpack) {
    std::string s = bytesOf("g1_regular_ll_simple_2t.grib1");
    std::string small = gribtest::makeEdition1(s, 9, 7, 0, 3);
    std::string large = gribtest::makeEdition1(s, 1201, 1000, 0, 4);
    std::string holes = gribtest::makeEdition1(s, 1201, 1000, 11, 5);
    std::string cut = large.substr(0, large.size() / 3 * 2);
    vyktest::TempDir dir;
    std::string whole = dir.write("whole.grb", small + large + holes);
    std::string broken = dir.write("cut.grb", small + cut + holes);
    for (std::string const& name : {whole, broken}) {
        SCOPED_TRACE(name);
        GribFile shared(name.c_str());
        GribFile alone(name.c_str());
        alone.setMaxBad(1000);
        VYK::Grid a, b;
        int fields = 0;
        while (true) {
            int ra = shared.read(a);
            int rb = alone.read(b);
            ASSERT_EQ(ra, rb) << fields;
            if (!ra)
                break;
            fields++;
            ASSERT_EQ(a.getNx(), b.getNx());
            ASSERT_EQ(a.getNy(), b.getNy());
            size_t n = static_cast<size_t>(a.getNx()) * a.getNy();
            EXPECT_EQ(std::memcmp(a.getData(), b.getData(), sizeof(float) * n), 0) << fields;
        }
        EXPECT_EQ(fields, name == whole ? 3 : 2);
    }
}

// Random damage to the samples: never a crash, a hang or a read beyond a buffer (the sanitizer
// build catches those). Runs VYK_FUZZ_SECONDS (2 by default) over a bounded number of rounds.
TEST_F(GribFileTest, MutatedSamples) {
    std::vector<std::string> corpus;
    for (char const* name :
         {"g1_regular_ll_simple_2t.grib1", "g1_regular_ll_bitmap_2t_2msgs.grib1",
          "g1_polar_stereographic_cmc_ws300.grib1", "g2_t3.0_p5.0_2t.grib2", "g2_t3.20_p5.0_ngm_5msgs.grib2",
          "g2_t3.0_p5.3_gfs_uv_two_fields_one_msg.grib2", "g2_t3.30_p5.0_hrrr_srad_constant_4msgs.grib2"})
        corpus.push_back(bytesOf(name));
    double seconds = 2;
    if (char const* env = std::getenv("VYK_FUZZ_SECONDS"))
        seconds = std::atof(env);
    std::mt19937 rng(20261231);
    auto pick = [&rng](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(rng); };
    char const* const pieces[] = {"GRIB", "7777", "\xff\xff\xff\xff", "\0\0\0\0", "\x01\r\r\n",
                                  "** ",  "****"};
    vyktest::TempDir dir;
    std::string name = dir.file("m.grb");
    auto start = std::chrono::steady_clock::now();
    long rounds = 0;
    for (; rounds < 200000; ++rounds) {
        if (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() > seconds)
            break;
        std::string b = corpus[pick(corpus.size())];
        for (int m = 1 + static_cast<int>(pick(6)); m > 0 && !b.empty(); --m) {
            size_t at = pick(b.size());
            switch (pick(5)) {
            case 0:
                b[at] = static_cast<char>(pick(256));
                break;
            case 1:
                b[at] = static_cast<char>(b[at] ^ (1 << pick(8)));
                break;
            case 2: {
                std::string p = pieces[pick(sizeof pieces / sizeof pieces[0])];
                if (p.empty())
                    p = std::string(4, '\0');
                b.replace(at, std::min(p.size(), b.size() - at), p);
                break;
            }
            case 3:
                b.resize(at);
                break;
            default:
                b.erase(at, pick(16));
                break;
            }
        }
        FILE* fp = std::fopen(name.c_str(), "wb");
        std::fwrite(b.data(), 1, b.size(), fp);
        std::fclose(fp);
        int n = 0;
        GribFile f(name.c_str());
        f.setParam(pick(2) ? "max_bad=3" : "");
        std::vector<Field> out = decodeAll(f, &n);
        ASSERT_LT(n, 10000) << "the reader did not advance";
        for (Field const& fld : out)
            ASSERT_TRUE(fld.edition == 2 || fld.grid.getData() != nullptr);
    }
    EXPECT_GT(rounds, 50);
}
