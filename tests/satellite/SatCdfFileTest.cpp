#include "satellite/SatCdfFile.h"

#include "core/Const.h"
#include "core/Date.h"
#include "core/DateVal.h"
#include "geo/DomainVal.h"
#include "geo/EarthPoint.h"
#include "geo/GridPoint.h"
#include "graphics/Image.h"
#include "satellite/SatFile.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

using VYK::Date;
using VYK::DateVal;
using VYK::EarthPoint;
using VYK::GridPoint;
using VYK::Image;
using VYK::SatCdfFile;
using VYK::SatFile;

namespace {

char const* const PYTHON = "/usr/bin/python3";
std::string const C13 = "abi_l1b_radm1_c13_g17_20191027_2000.nc";
std::string const C01 = "abi_l1b_radm1_c01_g16_20200101_0001.nc";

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

bool hasPython(char const* modules) {
    return std::system((std::string(PYTHON) + " -c 'import " + modules + "' 2>/dev/null").c_str()) == 0;
}

std::string tmp(std::string const& name) {
    return std::string(::testing::TempDir()) + "/satcdf_" + std::to_string(::getpid()) + "_" + name;
}

// A small netCDF file from CDL text, written by ncgen (kind "classic" or "netCDF-4").
std::string makeCdf(std::string const& name, std::string const& cdl, char const* kind) {
    std::string cdlName = tmp(name + ".cdl"), ncName = tmp(name + ".nc");
    std::ofstream(cdlName) << "netcdf t {\n" << cdl << "}\n";
    std::string cmd = std::string("ncgen -k '") + kind + "' -o " + ncName + " " + cdlName + " 2>&1";
    EXPECT_EQ(run(cmd), "");
    std::remove(cdlName.c_str());
    return ncName;
}

} // namespace

// What the reader finds in the level 1b band 13 file, against python3-netcdf4 reading the same file:
// raw counts divided by the pixel scale 16 (12-bit band), the title, the date, and the
// brightness temperature table from the file's Planck constants.
TEST(SatCdfFile, RadianceFileAgainstNetCdf4) {
    if (!hasPython("netCDF4"))
        GTEST_SKIP() << "python3-netcdf4 missing";
    SatCdfFile f;
    ASSERT_EQ(f.open(sample(C13).c_str()), 1);
    Image img;
    ASSERT_EQ(f.read(img), 1);
    EXPECT_EQ(img.width, 500);
    EXPECT_EQ(img.height, 500);
    EXPECT_STREQ(img.getInfo(), "G17 Channel[13] IR-Cln");
    DateVal d = img.getDate().get();
    EXPECT_EQ(d.year, 2019);
    EXPECT_EQ(d.month, 10);
    EXPECT_EQ(d.day, 27);
    EXPECT_EQ(d.hour, 20);
    EXPECT_EQ(d.minute, 0);
    EXPECT_EQ(f.getMaxValue(), 4095);
    EXPECT_EQ(SatCdfFile::pixelScale(f.getMaxValue()), 16);

    std::string ref =
        run(std::string(PYTHON) +
            " -c \"\n"
            "import netCDF4, math\n"
            "d = netCDF4.Dataset('" +
            sample(C13) +
            "'); r = d['Rad']; r.set_auto_maskandscale(False)\n"
            "v = r[:]\n"
            "for y, x in ((0, 0), (250, 250), (499, 499), (10, 400), (321, 17)): print(y, x, int(v[y, x]))\n"
            "fk1, fk2, bc1, bc2 = [float(d[n][0]) for n in ('planck_fk1', 'planck_fk2', 'planck_bc1', "
            "'planck_bc2')]\n"
            "for i in (20, 100, 171, 250):\n"
            "  R = i * r.scale_factor * 16 + r.add_offset\n"
            "  print(i, (fk2 / math.log(fk1 / R + 1) - bc1) / bc2 - 273.15)\n"
            "\"");
    std::istringstream in(ref);
    for (int k = 0; k < 5; ++k) {
        int y, x, raw;
        ASSERT_TRUE(in >> y >> x >> raw) << ref;
        EXPECT_EQ(img.getVal(x, y), std::min(raw / 16, 255)) << y << "," << x;
    }
    for (int k = 0; k < 4; ++k) {
        int i;
        double t;
        ASSERT_TRUE(in >> i >> t) << ref;
        EXPECT_NEAR(img.getValue(i), t, 0.01) << i;
    }
}

// The fixed grid against PROJ's geostationary projection with the file's sweep axis: the centre
// and the four corner pixels of both level 1b files.
TEST(SatCdfFile, FixedGridAgainstPyproj) {
    if (!hasPython("pyproj, netCDF4"))
        GTEST_SKIP() << "python3-pyproj or python3-netcdf4 missing";
    for (std::string const& name : {C13, C01}) {
        SCOPED_TRACE(name);
        SatCdfFile f(sample(name).c_str());
        Image img;
        ASSERT_EQ(f.read(img), 1);
        VYK::DomainVal v = img.getDomainVal();
        EXPECT_EQ(v.proj, 10);
        EXPECT_TRUE(v.e);
        EXPECT_FLOAT_EQ(v.p3, (35786023.0f + 6378137.0f) / 100000);
        EXPECT_EQ(v.p4, 1);
        int n = img.width;
        std::string ref = run(std::string(PYTHON) +
                              " -c \"\n"
                              "import netCDF4, pyproj\n"
                              "d = netCDF4.Dataset('" +
                              sample(name) +
                              "'); p = d['goes_imager_projection']\n"
                              "h = p.perspective_point_height\n"
                              "g = pyproj.Proj(proj='geos', h=h, lon_0=p.longitude_of_projection_origin, "
                              "sweep=p.sweep_angle_axis, a=p.semi_major_axis, b=p.semi_minor_axis)\n"
                              "x = d['x']; y = d['y']\n"
                              "for c, r in ((" +
                              std::to_string((n - 1) / 2.0) + ", " + std::to_string((n - 1) / 2.0) +
                              "), (0, 0), (" + std::to_string(n - 1) + ", 0), (0, " + std::to_string(n - 1) +
                              "), (" + std::to_string(n - 1) + ", " + std::to_string(n - 1) +
                              ")):\n"
                              "  lon, lat = g((c * x.scale_factor + x.add_offset) * h, (r * y.scale_factor + "
                              "y.add_offset) * h, inverse=True)\n"
                              "  print(c, r, lat, lon)\n"
                              "\"");
        std::istringstream in(ref);
        for (int k = 0; k < 5; ++k) {
            double c, r, lat, lon;
            ASSERT_TRUE(in >> c >> r >> lat >> lon) << ref;
            EarthPoint e;
            ASSERT_EQ(img.tran(GridPoint(static_cast<float>(c), static_cast<float>(r)), e), 1);
            // Within a tenth of a 1-2 km pixel.
            EXPECT_NEAR(e.lat, lat, 0.003) << c << "," << r;
            EXPECT_NEAR(e.lon, lon, 0.003) << c << "," << r;
        }
    }
}

// Pixel scales of the bit depths and valid maxima: the brightest counts of a band never wrap.
TEST(SatCdfFile, PixelScaleKeepsBrightestCounts) {
    struct Case {
        int maxValue, scale;
    } const cases[] = {{4095, 16}, {1023, 4}, {16383, 64},          {255, 1},
                       {4094, 16}, {0, 1},    {2147483647, 8388608}};
    for (Case const& c : cases)
        EXPECT_EQ(SatCdfFile::pixelScale(c.maxValue), c.scale) << c.maxValue;

    SatCdfFile f(sample(C01).c_str());
    Image img;
    // Every variable the reader needs is there: the layouts and attributes it only looks for
    // are not reported.
    testing::internal::CaptureStderr();
    ASSERT_EQ(f.read(img), 1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(SatCdfFile::pixelScale(f.getMaxValue()), 4);
    EXPECT_STREQ(img.getInfo(), "G16 Channel[1] Vis-Blue");
    EXPECT_EQ(img.values, nullptr); // reflective band: no temperatures
}

TEST(SatCdfFile, StartDates) {
    struct Case {
        char const* text;
        int ok, year, month, day, hour, minute, second;
    } const cases[] = {
        {"2017123120000", 1, 2017, 5, 3, 12, 0, 0},
        {"2017123120", 1, 2017, 5, 3, 12, 0, 0}, // four numbers: seconds 0
        {"2017-05-03T12:30:15", 1, 2017, 5, 3, 12, 30, 15},
        {"2017-05-03T12:30:15Z", 1, 2017, 5, 3, 12, 30, 15},
        {"2017999120000", 0, 0, 0, 0, 0, 0, 0},
        {"", 0, 0, 0, 0, 0, 0, 0},
        {"yesterday", 0, 0, 0, 0, 0, 0, 0},
    };
    for (Case const& c : cases) {
        Date d;
        ASSERT_EQ(SatCdfFile::parseStartDate(c.text, d), c.ok) << c.text;
        if (!c.ok)
            continue;
        DateVal v = d.get();
        EXPECT_EQ(v.year, c.year) << c.text;
        EXPECT_EQ(v.month, c.month) << c.text;
        EXPECT_EQ(v.day, c.day) << c.text;
        EXPECT_EQ(v.hour, c.hour) << c.text;
        EXPECT_EQ(v.minute, c.minute) << c.text;
        EXPECT_EQ(static_cast<int>(v.second), c.second) << c.text;
    }
}

// A sectorized tile: channel title, the 12-bit valid maximum, the kelvin table, the fill value,
// the row blocks and the Lambert grid centred at its real middle.
TEST(SatCdfFile, SectorizedTile) {
    std::string cdl =
        "dimensions: y = 300; x = 3;\n"
        "variables:\n"
        " short Sectorized_CMI(y, x); Sectorized_CMI:valid_max = 4095;\n"
        "  Sectorized_CMI:units = \"kelvin\"; Sectorized_CMI:scale_factor = 0.05f;\n"
        "  Sectorized_CMI:add_offset = 150.f; Sectorized_CMI:grid_mapping = \"lambert_projection\";\n"
        "  Sectorized_CMI:_FillValue = 4080s;\n"
        " short x(x); x:scale_factor = 2000.f; x:add_offset = -1000.f;\n"
        " short y(y); y:scale_factor = -2000.f; y:add_offset = 299000.f;\n"
        " int lambert_projection; lambert_projection:longitude_of_central_meridian = -95.f;\n"
        "  lambert_projection:standard_parallel = 25.f;\n"
        "  lambert_projection:latitude_of_projection_origin = 25.f;\n"
        " :satellite_id = \"G16\"; :channel_id = 13; :start_date_time = \"2017123120000\";\n"
        "data:\n x = 0, 1, 2; y = 0;\n Sectorized_CMI = 0, 4095, 4080, 16, 31, 32";
    for (int i = 6; i < 900; ++i)
        cdl += ", " + std::to_string(i % 4096);
    cdl += ";\n";
    std::string name = makeCdf("cmi", cdl, "classic");
    SatCdfFile f(name.c_str());
    Image img;
    ASSERT_EQ(f.read(img), 1);
    EXPECT_STREQ(img.getInfo(), "G16 Channel[13] IR-Cln");
    DateVal d = img.getDate().get();
    EXPECT_EQ(d.month, 5);
    EXPECT_EQ(d.day, 3);
    EXPECT_EQ(d.hour, 12);
    EXPECT_EQ(img.width, 3);
    EXPECT_EQ(img.height, 300);
    // Pixel 0 is the fill value alone: the lowest counts are pixel 1.
    int const want[] = {1, 255, 0, 1, 1, 2};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(img.getVal(i % 3, i / 3), want[i]) << i;
    EXPECT_EQ(img.getVal(2, 299), 899 / 16); // past the first row block
    EXPECT_NEAR(img.getValue(10), 10 * 0.05 * 16 + 150 - 273.15, 1e-3);
    VYK::DomainVal v = img.getDomainVal();
    EXPECT_EQ(v.proj, 4);
    EXPECT_FLOAT_EQ(v.dx, 0.02f);
    EXPECT_FLOAT_EQ(v.dy, 0.02f);
    // Half a column from the left and half way down the plane is at the origin (x = y = 0).
    EarthPoint mid;
    ASSERT_EQ(img.tran(GridPoint(0.5f, 149.5f), mid), 1);
    EXPECT_NEAR(mid.lon, -95, 1e-3);
    EXPECT_NEAR(mid.lat, 25, 1e-3);
    std::remove(name.c_str());
}

// Files the reader refuses or reads as far as they go, never a crash.
TEST(SatCdfFile, DamagedFilesNeverCrash) {
    std::string none = makeCdf("none", "dimensions: x = 2;\nvariables: short other(x);\n", "classic");
    SatCdfFile f(none.c_str());
    Image img;
    EXPECT_EQ(f.readHeader(img), 0);
    EXPECT_EQ(f.read(img), 0);
    EXPECT_EQ(f.readData(img), 0);
    std::remove(none.c_str());

    // An image variable without x or y dimensions, and one of absurd size.
    std::string bad = makeCdf("bad", "dimensions: a = 2;\nvariables: short Rad(a, a);\n", "classic");
    EXPECT_EQ(f.open(bad.c_str()), 1);
    EXPECT_EQ(f.read(img), 0);
    std::remove(bad.c_str());

    std::vector<char> whole;
    {
        std::ifstream in(sample(C13), std::ios::binary);
        whole.assign(std::istreambuf_iterator<char>(in), {});
    }
    for (size_t cut : {size_t(0), size_t(8), size_t(4000), whole.size() / 2, whole.size() - 100}) {
        std::string name = tmp("cut.nc");
        std::ofstream(name, std::ios::binary).write(whole.data(), static_cast<std::streamsize>(cut));
        SatCdfFile g;
        if (g.open(name.c_str()) == 1) {
            Image i;
            g.read(i);
        }
        std::remove(name.c_str());
    }
    EXPECT_EQ(SatCdfFile().open("/nonexistent/file.nc"), 0);
    EXPECT_EQ(SatCdfFile::checkType("/nonexistent/file.nc"), -1);
    EXPECT_EQ(SatCdfFile().close(), 0);
}
