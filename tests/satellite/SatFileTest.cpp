#include "satellite/SatFile.h"

#include "../core/TestSupport.h"
#include "GiniSupport.h"
#include "core/Date.h"
#include "geo/DomainVal.h"
#include "graphics/Image.h"
#include "satellite/ImgVykFile.h"
#include "satellite/SatKeyFile.h"

#include <gtest/gtest.h>
#include <string>

using VYK::DomainVal;
using VYK::Image;
using VYK::ImgVykFile;
using VYK::SatFile;
using VYK::SatKeyFile;

namespace {

std::string sample(std::string const& name) { return std::string(VYK_TEST_DATA_DIR) + "/satellite/" + name; }

std::string const NC4 = "abi_l1b_radm1_c13_g17_20191027_2000.nc";
std::string const GINI = "gini_tigh05_goes15_hi_regional_wv_20150716_1745_zlib.gini";

// A keyed-header image of the given size: the header text, then pixel i = i mod 256 to the end.
std::string keyed(std::string const& header, int width, int height) {
    std::string all(static_cast<size_t>(width) * height, '\0');
    for (size_t i = 0; i < all.size(); ++i)
        all[i] = static_cast<char>(i % 256);
    all.replace(0, header.size(), header);
    return all;
}

} // namespace

TEST(SatFile, TypeNames) {
    struct Case {
        char const* name;
        int code;
    } const cases[] = {{"raw", 1},    {"img", 2},  {"imgz", 3},   {"gini", 4},    {"giniz", 5}, {"ginip", 6},
                       {"netcdf", 7}, {"cdf", 7},  {"keyhdr", 8}, {"keysat", 8},  {"area", 9},  {"tiff", 10},
                       {"gif", 11},   {"png", 12}, {"GINI", 0},   {"netcdf4", 0}, {"", 0}};
    for (Case const& c : cases)
        EXPECT_EQ(SatFile::getType(c.name), c.code) << c.name;
    EXPECT_EQ(SatFile::getType(static_cast<char const*>(nullptr)), 0);
}

// The first word decides: the own format (its letters telling the compression), netCDF-4;
// a classic netCDF file needs its type name.
TEST(SatFile, SniffsTheFirstWord) {
    vyktest::TempDir dir;
    Image img;
    img.set(120, 100, 8);
    img.allocData();
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 120; ++x)
            img.setPixel(x, y, (x * 7 + y) % 256);
    std::string own = dir.file("own.img");
    {
        ImgVykFile w;
        ASSERT_EQ(w.open(own.c_str(), 1, 2), 1);
        ASSERT_EQ(w.write(img), 1);
    }
    ASSERT_EQ(vyktest::readAll(own).compare(0, 8, "VYKIMG4Z"), 0);
    EXPECT_EQ(SatFile::checkType(own.c_str()), 2);
    SatFile f;
    ASSERT_EQ(f.open(own.c_str(), 0, 0), 1);
    EXPECT_EQ(f.getType(), 2);
    Image back;
    ASSERT_EQ(f.read(back), 1);
    EXPECT_EQ(back.width, 120);
    EXPECT_EQ(back.getVal(50, 60), (50 * 7 + 60) % 256);

    EXPECT_EQ(SatFile::checkType(sample(NC4).c_str()), 7);
    std::string classic = dir.write("classic.nc", std::string("CDF\001", 4) + std::string(40, '\0'));
    EXPECT_EQ(SatFile::checkType(classic.c_str()), 0);
    EXPECT_EQ(f.open(classic.c_str(), 0, 0), 0);
    EXPECT_EQ(SatFile::checkType(dir.write("sat", "VYKSAT1\n").c_str()), 2);
    EXPECT_EQ(SatFile::checkType(dir.write("short", "VY").c_str()), 0);
    EXPECT_EQ(SatFile::checkType(dir.file("none").c_str()), -1);
    EXPECT_EQ(f.open(dir.file("none").c_str(), 0, 0), 0);

    SatFile cdf(sample(NC4).c_str(), 0, 0);
    ASSERT_TRUE(cdf.isOpen());
    Image header;
    ASSERT_EQ(cdf.getHeader(header), 1);
    EXPECT_STREQ(header.getInfo(), "G17 Channel[13] IR-Cln");
}

// GINI products are told by their bytes, with or without a heading, whatever their body; any of
// the three GINI type names opens the body the file has. Files of other kinds are no GINI.
TEST(SatFile, SniffsGiniBodies) {
    vyktest::TempDir dir;
    gini::Header h;
    struct Case {
        char const* name;
        gini::Bytes bytes;
        int type;
    } const cases[] = {
        {"raw", gini::raw(h), SatFile::GINI},    {"raw, no heading", gini::raw(h, ""), SatFile::GINI},
        {"zlib", gini::zlib(h), SatFile::GINIZ}, {"png", gini::png(h), SatFile::GINIP},
        {"text", gini::Bytes(700, 'x'), 0},      {"zeros", gini::Bytes(700, 0), 0},
    };
    for (Case const& c : cases) {
        std::string path = dir.file("g.gini");
        gini::save(path, c.bytes);
        EXPECT_EQ(SatFile::checkType(path.c_str()), c.type) << c.name;
        if (!c.type)
            continue;
        for (char const* type : {"gini", "giniz", "ginip"}) {
            Image img;
            testing::internal::CaptureStderr();
            ASSERT_EQ(SatFile().read(path.c_str(), type, img), 1) << c.name << " as " << type;
            EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << c.name << " as " << type;
            EXPECT_EQ(img.width, h.nx);
            EXPECT_EQ(img.getVal(7, 11), gini::pixel(7, 11)) << c.name << " as " << type;
        }
    }
    EXPECT_EQ(SatFile::checkType(sample(GINI).c_str()), SatFile::GINIZ);
    EXPECT_EQ(SatFile::checkType(sample("area_goes8_gvar_band3_wv_19980917_0745.area").c_str()), 0);
}

// Reading by name closes after a read that worked and leaves the file open after one that failed;
// the calibration goes only to the readers that take one.
TEST(SatFile, ReadByNameAndSettings) {
    vyktest::TempDir dir;
    SatFile f;
    Image img;
    ASSERT_EQ(f.read(sample(GINI).c_str(), "giniz", img), 1);
    EXPECT_FALSE(f.isOpen());
    EXPECT_EQ(img.width, 560);

    std::string junk = dir.write("junk.gini", std::string(600, 'x'));
    EXPECT_EQ(f.read(junk.c_str(), "gini", img), 0);
    EXPECT_TRUE(f.isOpen());
    f.close();

    ASSERT_EQ(f.open(sample(GINI).c_str(), 0, "giniz"), 1);
    EXPECT_EQ(f.setCalibration("goes7"), 0);
    f.close();

    std::string key = dir.write("k.img", keyed("x100 y20 end ", 100, 20));
    ASSERT_EQ(f.open(key.c_str(), 0, "keyhdr"), 1);
    EXPECT_EQ(f.setCalibration("goes7"), 1);
    EXPECT_EQ(f.setDomain("lamb:25:-95:25:25,35,-95,100,20,0.1,0.1"), 1);
    ASSERT_EQ(f.read(img), 1);
    EXPECT_NE(img.values, nullptr);
    EXPECT_EQ(img.getDomainVal().proj, 4);
    EXPECT_FLOAT_EQ(img.getDomainVal().clat, 35);
}

TEST(SatFile, WritesRawPixelsWhole) {
    vyktest::TempDir dir;
    Image img;
    img.set(7, 3, 8);
    img.allocData();
    for (int i = 0; i < 21; ++i)
        img.setPixel(i % 7, i / 7, i + 1);
    SatFile f;
    std::string raw = dir.file("out.raw");
    ASSERT_EQ(f.write(raw.c_str(), SatFile::RAW, img), 1);
    std::string bytes = vyktest::readAll(raw);
    ASSERT_EQ(bytes.size(), 21u);
    EXPECT_EQ(bytes[20], 21);
    Image empty;
    EXPECT_EQ(f.write(dir.file("empty.raw").c_str(), SatFile::RAW, empty), 0);
    EXPECT_FALSE(vyktest::pathExists(dir.file("empty.raw")));
    EXPECT_EQ(f.write(dir.file("x.gini").c_str(), SatFile::GINI, img), 0);
}

// The keyed header: 40 bytes of header are pixels 0, the header's words fill size, title, date
// and domain.
TEST(SatKeyFile, HeaderAndPixels) {
    vyktest::TempDir dir;
    // Exactly 40 bytes up to and with the separator after "end".
    std::string head = "idGOES-09IR x64 y8 pl lat40 lon-100 end ";
    ASSERT_EQ(head.size(), 40u);
    std::string file = dir.write("k.img", keyed(head, 64, 8));
    SatKeyFile k(file.c_str(), 1);
    Image img;
    ASSERT_EQ(k.read(img), 1);
    EXPECT_STREQ(img.getInfo(), "GOES-09IR");
    EXPECT_EQ(img.width, 64);
    EXPECT_EQ(img.height, 8);
    for (int x = 0; x < 40; ++x)
        EXPECT_EQ(img.getVal(x, 0), 0) << x;
    EXPECT_EQ(img.getVal(40, 0), 40);
    EXPECT_EQ(img.getVal(3, 5), (5 * 64 + 3) % 256);
    DomainVal v = img.getDomainVal();
    EXPECT_EQ(v.proj, 4);
    EXPECT_FLOAT_EQ(v.dx, 0.08f);
    EXPECT_FLOAT_EQ(v.clat, 40);

    std::string plain =
        dir.write("p.img", keyed("x32 y4 lat10 lon20 ref125 ref2-100 ref330 ref460 fld86400 end ", 32, 4));
    SatKeyFile p(plain.c_str(), 1);
    ASSERT_EQ(p.read(img), 1);
    v = img.getDomainVal();
    EXPECT_EQ(v.proj, 20);
    EXPECT_FLOAT_EQ(v.p1, 25);
    EXPECT_FLOAT_EQ(v.p2, -100);
    EXPECT_FLOAT_EQ(v.p3, 30);
    EXPECT_FLOAT_EQ(v.p4, 60);
    EXPECT_FLOAT_EQ(v.clon, 20);
    EXPECT_EQ(img.getDate().get().day, 2);

    // A header longer than a row: every pixel is still the file byte of its place.
    std::string tall = "idGOES-9IR x12 y15 pl lat40 lon-100 end ";
    SatKeyFile w(dir.write("w.img", keyed(tall, 12, 15)).c_str(), 1);
    testing::internal::CaptureStderr();
    ASSERT_EQ(w.read(img), 1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    for (int i = 0; i < 180; ++i)
        ASSERT_EQ(img.getVal(i % 12, i / 12), i < static_cast<int>(tall.size()) ? 0 : i) << i;
}

TEST(SatKeyFile, MapLineRemoval) {
    struct Case {
        unsigned char in[5], out[5];
    } const cases[] = {{{10, 20, 255, 255, 30}, {10, 20, 20, 20, 30}},
                       {{252, 251, 7, 250, 255}, {0, 0, 7, 250, 250}}};
    vyktest::TempDir dir;
    for (Case const& c : cases) {
        std::string head = "x12 y2 end ";
        std::string body(24, '\0');
        body.replace(0, head.size(), head);
        for (int i = 0; i < 5; ++i)
            body[12 + i] = static_cast<char>(c.in[i]);
        std::string file = dir.write("m.img", body);
        SatFile f(file.c_str(), 0, "keysat");
        f.setMapRemove(1);
        Image img;
        ASSERT_EQ(f.read(img), 1);
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(img.getVal(i, 1), c.out[i]) << i;
    }
}

// A header without "end" and fewer than three known words fails and reads nothing; a file too
// short for its image is refused; garbage never crashes.
TEST(SatKeyFile, DamagedFiles) {
    vyktest::TempDir dir;
    Image img;
    SatKeyFile k(dir.write("a.img", "x10 y10 what ever").c_str(), 1);
    EXPECT_EQ(k.readHeader(img), 0);
    EXPECT_EQ(k.read(img), 0);

    SatKeyFile huge(dir.write("b.img", "x999999 y999999 end ").c_str(), 1);
    EXPECT_EQ(huge.read(img), 0);

    // The file is the image: one that cannot hold it is refused before any pixel is kept.
    SatKeyFile shortFile(dir.write("c.img", keyed("x50 y50 end ", 50, 3)).c_str(), 1);
    testing::internal::CaptureStderr();
    EXPECT_EQ(shortFile.read(img), 0);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("150 bytes cannot hold a picture of 50 x 50"),
              std::string::npos);

    std::string noise(3000, '\0');
    for (size_t i = 0; i < noise.size(); ++i)
        noise[i] = static_cast<char>((i * 7919) % 251 + 1);
    SatKeyFile n(dir.write("n.img", noise).c_str(), 1);
    n.read(img);
    std::string longWord = "x" + std::string(5000, '9') + " y5 end ";
    SatKeyFile w(dir.write("w.img", longWord).c_str(), 1);
    w.read(img);
    for (char const* head : {"fld99999999999999999999 x8 y8 end ", "fld-9223372036854775808 x8 y8 end ",
                             "lat1e999 lon-nan ref1inf x8 y8 end ", "x-5 y8 end ", "x8 y0 end "}) {
        SatKeyFile g(dir.write("g.img", keyed(head, 40, 40)).c_str(), 1);
        g.read(img);
    }
    SatKeyFile closed;
    EXPECT_EQ(closed.read(img), -1);
    EXPECT_EQ(closed.readData(img), -1);
    EXPECT_EQ(closed.open(dir.file("none").c_str(), 1), 0);
}

// Each reader tells what its pixels stand for, so that a picture given no enhancement shows them:
// calibrated infrared as temperatures, GINI counts (colder upwards) and the visible as they are,
// GVAR counts (warmer upwards) reversed, radar composites as products.
TEST(SatFile, ScaleOfThePixels) {
    struct Case {
        char const* file;
        char const* type;
        int kind;
        char const* units;
    } const cases[] = {
        {"abi_l1b_radm1_c13_g17_20191027_2000.nc", "netcdf", VYK::SatScale::TEMPERATURE, "C"},
        {"abi_l1b_radm1_c01_g16_20200101_0001.nc", "netcdf", VYK::SatScale::COUNTS, ""},
        {"gini_tigb02_goes10_ak_national_8km_ir_20050912_2345_zlib.gini", "giniz", VYK::SatScale::TEMPERATURE,
         "C"},
        {"gini_ticz99_radar_composite_ntp_20041206_2154_png.gini", "ginip", VYK::SatScale::PRODUCT, ""},
        {"area_goes8_gvar_band3_wv_19980917_0745.area", "area", VYK::SatScale::COUNTS_WARM, ""},
    };
    for (Case const& c : cases) {
        SatFile f;
        Image img;
        ASSERT_EQ(f.open(sample(c.file).c_str(), 0, c.type), 1) << c.file;
        ASSERT_EQ(f.read(img), 1) << c.file;
        EXPECT_EQ(f.getScale().kind, c.kind) << c.file;
        EXPECT_STREQ(f.getScale().units, c.units) << c.file;
    }
}
