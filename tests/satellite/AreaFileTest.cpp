#include "satellite/AreaFile.h"

#include "../core/TestSupport.h"
#include "core/Const.h"
#include "core/DateVal.h"
#include "geo/DomainVal.h"
#include "geo/EarthPoint.h"
#include "geo/GridPoint.h"
#include "graphics/Image.h"
#include "satellite/AreaNav.h"
#include "satellite/Gvar.h"
#include "satellite/SatFile.h"
#include "satellite/SatTool.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

using VYK::AreaFile;
using VYK::AreaNav;
using VYK::DateVal;
using VYK::DomainVal;
using VYK::EarthPoint;
using VYK::GridPoint;
using VYK::Gvar;
using VYK::Image;
using VYK::SatAngle;
using VYK::SatPoint;

namespace {

char const* const PYTHON = "/usr/bin/python3";
std::string const GOES8 = "area_goes8_gvar_band3_wv_19980917_0745.area";

std::string sample(std::string const& name) { return std::string(VYK_TEST_DATA_DIR) + "/satellite/" + name; }

std::string run(std::string const& cmd) {
    std::string out;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p)
        return out;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0)
        out.append(buf, n);
    pclose(p);
    return out;
}

// A small AREA file: directory words and navigation words (numbered from 1, word 1 of the
// navigation its type), then the image lines, in either byte order.
struct Area {
    std::vector<unsigned> dir = std::vector<unsigned>(65, 0);
    std::vector<unsigned> nav = std::vector<unsigned>(129, 0);
    std::string memo = "a test image";
    std::string pixels;
    bool big = true;

    Area(int lines, int elems, int prefix = 0) {
        dir[2] = 4;
        dir[3] = 76;
        dir[4] = 117123; // 2017, day 123
        dir[5] = 123000;
        dir[6] = 1;
        dir[7] = 1;
        dir[9] = lines;
        dir[10] = elems;
        dir[11] = 1;
        dir[12] = dir[13] = 1;
        dir[14] = 1;
        dir[15] = prefix;
        dir[19] = 8;
        dir[34] = 768;
        for (int l = 0; l < lines; ++l) {
            pixels += std::string(prefix, '\x7f');
            for (int e = 0; e < elems; ++e)
                pixels += static_cast<char>((l * 16 + e) % 250);
        }
    }
    void word(std::string& s, unsigned v) const {
        unsigned char b[4] = {static_cast<unsigned char>(v >> 24), static_cast<unsigned char>(v >> 16),
                              static_cast<unsigned char>(v >> 8), static_cast<unsigned char>(v)};
        if (!big)
            std::swap(b[0], b[3]), std::swap(b[1], b[2]);
        s.append(reinterpret_cast<char*>(b), 4);
    }
    std::string bytes(char const* type) const {
        std::string s;
        for (int n = 1; n <= 64; ++n) {
            if (n >= 25 && n <= 32)
                s += (memo + std::string(32, ' ')).substr((n - 25) * 4, 4);
            else if (n == 52)
                s += "GVAR";
            else if (n == 53)
                s += "RAW ";
            else
                word(s, dir[n]);
        }
        s += std::string(type, 4);
        for (size_t n = 2; n < nav.size(); ++n)
            word(s, nav[n]);
        return s + pixels;
    }
};

} // namespace

// The GOES-8 water vapour sector: size, date, title, the GVAR centre and corners, and pixels
// (two-byte counts brought to 8 bits) as read by hand from the file.
TEST(AreaFile, Goes8WaterVapour) {
    AreaFile f;
    ASSERT_EQ(f.open(sample(GOES8).c_str()), 1);
    Image img;
    ASSERT_EQ(f.read(img), 1);
    EXPECT_EQ(f.getDir().satId(), 70);
    EXPECT_STREQ(f.getDir().sourceType(), "GVAR");
    EXPECT_STREQ(f.getDir().calType(), "RAW ");
    EXPECT_EQ(img.width, 1800);
    EXPECT_EQ(img.height, 400);
    EXPECT_STREQ(img.getInfo(), "Water vapor");
    DateVal d = img.getDate().get();
    EXPECT_EQ(d.year, 1998);
    EXPECT_EQ(d.month, 9);
    EXPECT_EQ(d.day, 17);
    EXPECT_EQ(d.hour, 7);
    EXPECT_EQ(d.minute, 45);
    EXPECT_EQ(img.getVal(0, 0), 7744 >> 7);
    EXPECT_EQ(img.getVal(900, 200), 6272 >> 7);
    EXPECT_EQ(img.values, nullptr);
    DomainVal v = img.getDomainVal();
    EXPECT_EQ(v.proj, 10);
    EXPECT_TRUE(v.e);
    EXPECT_NEAR(v.p2, -75, 1e-3);
    EXPECT_FLOAT_EQ(v.p3, 421.643f);

    // Each image corner and the centre: the domain of the image, the GVAR navigation itself and
    // PROJ's geostationary view (the imager scans like the sweep-x fixed grid) agree.
    if (std::system((std::string(PYTHON) + " -c 'import pyproj' 2>/dev/null").c_str()) != 0)
        GTEST_SKIP() << "python3-pyproj missing";
    Gvar const& g = f.getGvar();
    struct Corner {
        float col, row;
    } const corners[] = {{0, 0}, {1799, 0}, {0, 399}, {1799, 399}, {899.5f, 199.5f}};
    std::string pts;
    for (Corner const& c : corners) {
        SatAngle a;
        g.tran(SatPoint(3797 + 8 * c.row, 10881 + 4 * c.col), a);
        pts += "(" + std::to_string(a.scan) + "," + std::to_string(a.elev) + "),";
    }
    double h = (42164.365 / 6378.388 - 1) * 6378137;
    std::string ref = run(std::string(PYTHON) +
                          " -c \"\n"
                          "import pyproj\n"
                          "g = pyproj.Proj(proj='geos', h=" +
                          std::to_string(h) + ", lon_0=" + std::to_string(v.p2) +
                          ", sweep='x', a=6378137, b=6356753.3)\n"
                          "for x, y in (" +
                          pts +
                          "):\n"
                          "  lon, lat = g(x * " +
                          std::to_string(h) + ", y * " + std::to_string(h) +
                          ", inverse=True)\n"
                          "  print(lat, lon)\n"
                          "\"");
    std::istringstream in(ref);
    for (Corner const& c : corners) {
        double lat, lon;
        ASSERT_TRUE(in >> lat >> lon) << ref;
        EarthPoint e, n;
        ASSERT_EQ(g.tran(SatPoint(3797 + 8 * c.row, 10881 + 4 * c.col), n), 1);
        EXPECT_NEAR(n.lat, lat, 1e-3) << c.col << "," << c.row;
        EXPECT_NEAR(n.lon, lon, 1e-3) << c.col << "," << c.row;
        ASSERT_EQ(img.tran(GridPoint(c.col, c.row), e), 1);
        EXPECT_NEAR(e.lat, lat, 0.01) << c.col << "," << c.row;
        EXPECT_NEAR(e.lon, lon, 0.01) << c.col << "," << c.row;
    }
}

// Byte orders: a big-endian file has its numbers swapped, never its texts; Satid 76 with band
// map 8 is GOES-11 infrared with the GOES-7 table unless a calibration is given.
TEST(AreaFile, ByteOrdersTitlesAndTables) {
    vyktest::TempDir dir;
    for (bool big : {true, false}) {
        Area a(3, 5);
        a.big = big;
        std::string name = dir.write("a.area", a.bytes("XXXX"));
        AreaFile f;
        ASSERT_EQ(f.open(name.c_str()), 1);
        Image img;
        ASSERT_EQ(f.read(img), 1) << big;
        EXPECT_STREQ(img.getInfo(), "GOES 11 Infrared");
        EXPECT_STREQ(f.getDir().comment(), "a test image                    ");
        EXPECT_STREQ(f.getDir().sourceType(), "GVAR");
        ASSERT_NE(img.values, nullptr);
        EXPECT_FLOAT_EQ(img.getValue(100), VYK::SatTool::toIRG7Temp(100));
        EXPECT_EQ(img.getVal(4, 2), 36);
        EXPECT_EQ(img.getDate().get().month, 5);
        EXPECT_EQ(img.getDomainProj(), VYK::Const::MISS); // unknown navigation: no domain

        VYK::SatFile s(name.c_str(), 0, "area");
        EXPECT_EQ(s.setCalibration("goesi"), 1);
        ASSERT_EQ(s.read(img), 1);
        EXPECT_FLOAT_EQ(img.getValue(100), VYK::SatTool::toIRGITemp(100));
    }
    Area plain(2, 2);
    plain.dir[3] = 50;
    std::string name = dir.write("b.area", plain.bytes("XXXX"));
    AreaFile f;
    f.open(name.c_str());
    Image img;
    ASSERT_EQ(f.read(img), 1);
    EXPECT_STREQ(img.getInfo(), "a test image"); // other satellites: the memo
    EXPECT_EQ(img.values, nullptr);
}

// A line prefix of 4 bytes before every line; lines cut short keep what they have.
TEST(AreaFile, LinePrefixAndShortData) {
    vyktest::TempDir dir;
    Area a(4, 6, 4);
    std::string all = a.bytes("XXXX");
    std::string name = dir.write("p.area", all);
    AreaFile f;
    f.open(name.c_str());
    Image img;
    ASSERT_EQ(f.read(img), 1);
    for (int l = 0; l < 4; ++l)
        for (int e = 0; e < 6; ++e)
            ASSERT_EQ(img.getVal(e, l), (l * 16 + e) % 250) << l << "," << e;

    std::string cut = dir.write("c.area", all.substr(0, all.size() - 12));
    f.open(cut.c_str());
    ASSERT_EQ(f.read(img), 1);
    EXPECT_EQ(img.getVal(3, 2), 35); // the cut line keeps its first four elements
    EXPECT_EQ(img.getVal(4, 2), 0);
    EXPECT_EQ(img.getVal(0, 3), 0);
}

// The map navigations: projection, parameters and the centre of the image.
TEST(AreaFile, MapNavigations) {
    vyktest::TempDir dir;
    struct Case {
        char const* type;
        std::vector<std::pair<int, int>> words;
        int proj;
        float clat, clon, p2, dx;
    };
    // Image of 101 x 101 at resolution 1, its centre at line and element 51.
    Case const cases[] = {
        // Latitude/longitude: line 1 at 50N, element 1 at 100W (stored west positive),
        // 0.1 degree steps; words 12 to 15 zero: divisors 10^4.
        {"RECT", {{2, 1}, {3, 500000}, {4, 1}, {5, 1000000}, {6, 1000}, {7, 1000}}, 2, 45, -95, -95, 0.1f},
        // Polar stereographic: the pole at line 51, element 51 - 100; 10 km at 60N, normal 105W.
        {"PS  ", {{2, 51}, {3, -49}, {4, 600000}, {5, 10000}, {6, 1050000}, {7, 6371200}}, 1, 0, 0, -105, 0},
        // Mercator: equator at line 551, 105W at element 51, 10 km true at 20N (200000 DDMMSS).
        {"MERC",
         {{2, 551}, {3, 51}, {4, 200000}, {5, 10000}, {6, 1050000}, {7, 6371200}},
         3,
         0,
         -105,
         -105,
         0},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.type);
        Area a(101, 101);
        for (auto const& w : c.words)
            a.nav[w.first] = static_cast<unsigned>(w.second);
        std::string name = dir.write("n.area", a.bytes(c.type));
        AreaFile f;
        f.open(name.c_str());
        Image img;
        ASSERT_EQ(f.read(img), 1);
        DomainVal v = img.getDomainVal();
        EXPECT_EQ(v.proj, c.proj);
        EXPECT_NEAR(v.p2, c.p2, 1e-4);
        if (c.proj == 2) {
            EXPECT_NEAR(v.clat, c.clat, 1e-4);
            EXPECT_NEAR(v.clon, c.clon, 1e-4);
            EXPECT_NEAR(v.dx, c.dx, 1e-6);
        } else if (c.proj == 1) {
            // 100 pixels of 10 km right of the pole along the normal longitude's parallel.
            EXPECT_NEAR(v.clon, -105 + 90, 1e-3);
            EXPECT_GT(v.clat, 80);
            EXPECT_NEAR(v.p3, 60, 1e-4);
        } else {
            // 500 rows of 10 km at 20N north of the equator: y = 500 * 0.1 / cos(20).
            double y = 500 * 0.1 / std::cos(20 * VYK::Const::DRC) / 63.712;
            double lat = (2 * std::atan(std::exp(y)) - M_PI / 2) * VYK::Const::RDC;
            EXPECT_NEAR(v.clat, lat, 0.02);
            EXPECT_NEAR(v.clon, c.clon, 1e-3);
        }
    }
    EXPECT_NEAR(AreaNav::unpackAngle(1053000), 105.5, 1e-9);
    EXPECT_NEAR(AreaNav::unpackAngle(-453015), -(45 + 30 / 60.0 + 15 / 3600.0), 1e-9);
}

// Damaged files: short directories and navigation blocks, absurd sizes, garbage, never a crash.
TEST(AreaFile, DamagedFiles) {
    vyktest::TempDir dir;
    Area a(10, 10);
    std::string all = a.bytes("RECT");
    Image img;
    for (size_t cut : {size_t(0), size_t(7), size_t(100), size_t(256), size_t(300), size_t(767)}) {
        AreaFile f;
        f.open(dir.write("t.area", all.substr(0, cut)).c_str());
        EXPECT_EQ(f.read(img), 0) << cut;
    }
    Area huge(1, 1);
    huge.dir[9] = 1000000;
    huge.dir[10] = 1000000;
    AreaFile h;
    h.open(dir.write("h.area", huge.bytes("XXXX")).c_str());
    EXPECT_EQ(h.read(img), 0);

    Area gvar(2, 2);
    AreaFile g;
    g.open(dir.write("g.area", gvar.bytes("GVAR").substr(0, 1500)).c_str());
    EXPECT_EQ(g.read(img), 0);

    std::string noise(5000, '\0');
    for (size_t i = 0; i < noise.size(); ++i)
        noise[i] = static_cast<char>(i * 131 % 256);
    AreaFile n;
    n.open(dir.write("n.area", noise).c_str());
    EXPECT_EQ(n.read(img), 0);
    Area weird(3, 3);
    weird.dir[11] = 3; // three-byte elements: no pixels
    weird.dir[15] = -5;
    weird.pixels += std::string(18, '\0'); // room for them
    AreaFile w;
    w.open(dir.write("w.area", weird.bytes("MOLL")).c_str());
    EXPECT_EQ(w.read(img), 1);
    EXPECT_EQ(AreaFile().close(), 0);
    EXPECT_EQ(AreaFile().open("/nonexistent/x.area"), 0);
}

// Directory and navigation words garbled one at a time, in every navigation: any result but a
// crash or a read past the data.
TEST(AreaFile, GarbledWords) {
    vyktest::TempDir dir;
    unsigned const values[] = {0u, 1u, 0x7fffffffu, 0x80000000u, 0xffffffffu, 100000u};
    for (char const* type : {"GVAR", "RECT", "PS  ", "LAMB", "MERC", "MSAT", "MOLL"}) {
        for (int word = 1; word <= 64; ++word)
            for (unsigned v : values) {
                Area a(4, 4);
                a.nav[2] = a.nav[3] = 2;
                a.nav[4] = a.nav[5] = a.nav[6] = a.nav[7] = a.nav[8] = 1000;
                a.dir[word] = v;
                a.nav[word] = v;
                std::string all = a.bytes(type);
                if (std::string(type) == "GVAR")
                    all += std::string(2560 - 512, '\0');
                AreaFile f;
                f.open(dir.write("g.area", all).c_str());
                Image img;
                f.read(img);
            }
    }
}

// A GVAR block whose time-dependent orbit series carry chosen values, 465 minutes after epoch:
// the sub-satellite point and two image corners against an independent evaluation of the
// published orbit model; with every series value zero it navigates as a block without the
// time-dependent flag.
TEST(Gvar, TimeDependentOrbitSeries) {
    vyktest::TempDir dir;
    int const lon[13] = {20000, 300, 50, 1500, -1200, 800, -600, 400, -300, 900, -700, 200, -150};
    int const radius[11] = {30000000, -20000000, 15000000, 5000000, -4000000, 3000000,
                            -2000000, 1000000,   -1000000, 500000,  -400000};
    // Latitude and yaw large enough that their cubic terms show.
    int const lat[9] = {1000000000, -8000, 6000, 2000, -1500, 500, -400, 1000, -900};
    int const yaw[9] = {1000000000, -10000, 8000, 3000, -2000, 600, -500, 1200, -1100};
    int const refLon = -13089969; // 75W
    auto block = [&](bool timeDependent, bool series) {
        Area a(2, 2);
        a.nav.assign(AreaFile::GVAR_WORDS + 1, 0);
        a.dir[6] = 4000;  // upper-left line
        a.dir[7] = 12000; // and element
        a.dir[12] = 6000; // line and element resolution: the corners 6000 apart
        a.dir[13] = 6000;
        a.dir[34] = 256 + AreaFile::GVAR_WORDS * 4;
        a.nav[3] = timeDependent ? 0 : 128;
        a.nav[6] = static_cast<unsigned>(refLon);
        a.nav[13] = 0x19982600u; // epoch 1998 day 260 00:00:00.000
        a.nav[14] = 0;
        if (series) {
            for (int i = 0; i < 13; ++i)
                a.nav[19 + i] = static_cast<unsigned>(lon[i]);
            for (int i = 0; i < 11; ++i)
                a.nav[32 + i] = static_cast<unsigned>(radius[i]);
            for (int i = 0; i < 9; ++i) {
                a.nav[43 + i] = static_cast<unsigned>(lat[i]);
                a.nav[52 + i] = static_cast<unsigned>(yaw[i]);
            }
        }
        a.nav[368] = 98260;    // image 1998 day 260
        a.nav[369] = 74500000; // 07:45:00.000
        a.nav[370] = 1;        // imager
        AreaFile f;
        EXPECT_EQ(f.open(dir.write("t.area", a.bytes("GVAR")).c_str()), 1);
        Image img;
        EXPECT_EQ(f.read(img), 1);
        return std::pair<Gvar, DomainVal>(f.getGvar(), img.getDomainVal());
    };
    SatPoint const corners[] = {SatPoint(4000, 12000), SatPoint(10000, 18000)};

    std::ostringstream input;
    input.precision(17);
    input << 465 << " " << refLon * 1e-7;
    for (int v : lon)
        input << " " << v * 1e-7;
    for (int v : radius)
        input << " " << v * 1e-7;
    for (int v : lat)
        input << " " << v * 1e-7;
    for (int v : yaw)
        input << " " << v * 1e-7;
    for (SatPoint const& c : corners)
        input << " " << c.line << " " << c.elem;
    std::string script = VYK_SOURCE_TESTS_DIR "/gvar_orbit_reference.py";
    std::string in = dir.write("orbit.txt", input.str());
    std::istringstream ref(run(std::string(PYTHON) + " " + script + " < " + in));

    auto [g, v] = block(true, true);
    double lat0, lon0;
    ASSERT_TRUE(ref >> lat0 >> lon0);
    EarthPoint sub;
    g.getSubPoint(sub);
    EXPECT_NEAR(sub.lat, lat0, 1e-4);
    EXPECT_NEAR(sub.lon, lon0, 1e-4);
    EXPECT_NEAR(v.p1, lat0, 1e-4);
    EXPECT_NEAR(v.p2, lon0, 1e-4);
    for (SatPoint const& c : corners) {
        double la, lo;
        ASSERT_TRUE(ref >> la >> lo);
        EarthPoint e;
        ASSERT_EQ(g.tran(c, e), 1);
        EXPECT_NEAR(e.lat, la, 1e-4) << c.line << "," << c.elem;
        EXPECT_NEAR(e.lon, lo, 1e-4) << c.line << "," << c.elem;
    }

    auto [zero, zv] = block(true, false);
    auto [clear, cv] = block(false, true);
    EXPECT_FLOAT_EQ(zv.p1, cv.p1);
    EXPECT_FLOAT_EQ(zv.p2, cv.p2);
    for (SatPoint const& c : corners) {
        EarthPoint a, b;
        ASSERT_EQ(zero.tran(c, a), 1);
        ASSERT_EQ(clear.tran(c, b), 1);
        EXPECT_FLOAT_EQ(a.lat, b.lat);
        EXPECT_FLOAT_EQ(a.lon, b.lon);
    }
}

// The GOES I-M conversions of an undisturbed imager and sounder at 75W.
TEST(Gvar, Conversions) {
    Gvar g;
    g.refLon = -75 * VYK::Const::DRC;
    g.initConstants(0, 0, 0, 0);
    g.initParams();
    SatAngle a;
    g.tran(SatPoint(2.5f, 1), a);
    EXPECT_FLOAT_EQ(a.elev, 0.220896f);
    EXPECT_FLOAT_EQ(a.scan, -0.24544f);
    SatPoint p;
    g.tran(a, p);
    EXPECT_NEAR(p.line, 2.5, 1e-3);
    EXPECT_NEAR(p.elem, 1, 1e-3);

    // Line and element to the earth and back, over the disc.
    for (float line : {4000.f, 7889.f, 11000.f})
        for (float elem : {11000.f, 15340.f, 19000.f}) {
            EarthPoint e;
            ASSERT_EQ(g.tran(SatPoint(line, elem), e), 1) << line << "," << elem;
            SatPoint back;
            ASSERT_EQ(g.tran(e, back), 1);
            EXPECT_NEAR(back.line, line, 0.01);
            EXPECT_NEAR(back.elem, elem, 0.01);
        }
    // The nadir.
    SatAngle down(0, 0);
    EarthPoint e;
    ASSERT_EQ(g.tran(down, e), 1);
    EXPECT_NEAR(e.lat, 0, 1e-4);
    EXPECT_NEAR(e.lon, -75, 1e-4);

    EXPECT_EQ(g.tran(EarthPoint(95, -75), p), 0);
    EXPECT_EQ(p.line, VYK::Const::MISS);
    EXPECT_EQ(g.tran(EarthPoint(0, 105), p), 0); // the far side
    // Beside the earth, and grazing the limb (the earth is 0.1513 rad wide from here).
    EXPECT_EQ(g.tran(SatAngle(0, 0.2f), e), 0);
    EXPECT_EQ(e.lat, VYK::Const::MISS);
    double limb = std::asin(1 / (42164.365 / 6378.388));
    ASSERT_EQ(g.tran(SatAngle(0, static_cast<float>(limb) - 1e-7f), e), 1);
    EXPECT_NEAR(std::fabs(e.lon + 75), 81.3, 0.1);

    Gvar s;
    s.instrument = 1;
    s.initConstants(0, 0, 0, 0);
    s.initParams();
    SatAngle sa;
    s.tran(SatPoint(2, 1), sa);
    SatAngle direct;
    direct.elev = static_cast<float>(0.22089375 - (2 - 4.5) * 2.8e-4);
    EXPECT_FLOAT_EQ(sa.elev, direct.elev);
    // AREA line 7911 is sounder line 792 (and AREA line 11 would be sounder line 2).
    EarthPoint viaArea, viaSounder;
    ASSERT_EQ(s.tran(SatPoint(7911, 8771), viaArea), 1);
    SatAngle a2;
    s.tran(SatPoint(792, 878), a2);
    ASSERT_EQ(s.tran(a2, viaSounder), 1);
    EXPECT_FLOAT_EQ(viaArea.lat, viaSounder.lat);
    SatPoint back;
    ASSERT_EQ(s.tran(viaArea, back), 1);
    EXPECT_NEAR(back.line, 7911, 0.1);
    EXPECT_NEAR(back.elem, 8771, 0.1);
}

TEST(Gvar, TimesAndAttitude) {
    EXPECT_DOUBLE_EQ(Gvar::epochTime(DateVal(1950, VYK::Const::MISS, 1, 0, 0, 0)), 0);
    EXPECT_DOUBLE_EQ(Gvar::epochTime(0x19500010u, 0u), 0);
    EXPECT_DOUBLE_EQ(Gvar::epochTime(DateVal(1950, VYK::Const::MISS, 2, 1, 30, 30)), 1440 + 90.5);
    // 1998 day 260 14:35:12.345
    EXPECT_NEAR(Gvar::epochTime(0x19982601u, 0x43512345u),
                Gvar::epochTime(DateVal(1998, VYK::Const::MISS, 260, 14, 35, 12.345f)), 1e-6);
    EXPECT_NEAR(Gvar::epochTime(DateVal(1998, 9, 17, 0, 0, 0)),
                Gvar::epochTime(DateVal(1998, VYK::Const::MISS, 260, 0, 0, 0)), 1e-9);

    int words[Gvar::ATTITUDE_WORDS] = {};
    words[0] = 10000000; // exponential 1 rad
    words[1] = 10000;    // over 100 minutes
    words[2] = 5000000;  // mean 0.5
    words[3] = 2;        // two sines
    words[4] = 1000000;  // 0.1 cos(0 wa + 0)
    words[6] = 2000000;  // 0.2 cos(1 wa + 0)
    words[34] = 1;       // one monomial
    words[35] = 1;       // cos(1 wa)
    words[36] = 2;       // (wa - 0)^2
    words[37] = 3000000; // 0.3
    Gvar::AttitudeAngle a;
    Gvar::setAttitudeAngle(words, a);
    double wa = 0.5, te = 50;
    double want = 0.5 + std::exp(-0.5) + 0.1 + 0.2 * std::cos(wa) + 0.3 * wa * wa * std::cos(wa);
    EXPECT_NEAR(Gvar::adjustAttitude(a, wa, te), want, 1e-12);
    EXPECT_NEAR(Gvar::adjustAttitude(a, wa, -1), want - std::exp(-0.5), 1e-12);
    words[3] = 99; // counts are bounded
    Gvar::setAttitudeAngle(words, a);
    EXPECT_EQ(a.sines, Gvar::MAX_SINES);
}
