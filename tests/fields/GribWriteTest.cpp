#include "../core/TestSupport.h"
#include "GribTools.h"
#include "core/Const.h"
#include "core/FileTool.h"
#include "fields/GribFile.h"
#include "fields/GridFile.h"
#include "geo/Domain.h"

#include <cmath>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <string>

using gribtest::ecData;
using gribtest::haveEcCodes;
using gribtest::Point3;
using VYK::Const;
using VYK::GribFile;
using VYK::Grid;
using VYK::GridFile;

namespace {

class GribWriteTest : public vyktest::InstalledData {};

bool isMiss(float v) { return v == static_cast<float>(Const::MISS); }

// The decoded values of a one-message file in message order, as grib_dump prints them in
// JSON (a missing point as "null", or -1e+100 when it is the last; here NaN).
std::vector<double> ecValues(std::string const& file) {
    std::vector<double> out;
    FILE* p = popen(("grib_dump -j '" + file + "' 2>/dev/null").c_str(), "r");
    if (!p)
        return out;
    char line[4096];
    bool in = false;
    while (fgets(line, sizeof line, p)) {
        std::string s(line);
        if (!in) {
            in = s.find("\"values\"") != std::string::npos;
            continue;
        }
        size_t close = s.find(']');
        if (close != std::string::npos)
            line[close] = 0;
        for (char* q = line; *q;) {
            char* end = nullptr;
            if (std::strncmp(q, "null", 4) == 0) {
                out.push_back(std::nan(""));
                q += 4;
                continue;
            }
            double v = std::strtod(q, &end);
            if (end == q) {
                q++;
                continue;
            }
            out.push_back(v <= -1e99 ? std::nan("") : v);
            q = end;
        }
        if (close != std::string::npos)
            break;
    }
    pclose(p);
    return out;
}
bool holeAt(int i, int j) { return (i == 3 && j == 2) || (i == 19 && j == 14) || (j == 7 && i > 10); }

// A 20 x 15 Lambert grid of 40 km over the plains, with a few missing points.
Grid lambert(int year) {
    VYK::DomainVal d;
    d.proj = 4;
    d.p1 = 90;
    d.p2 = -95;
    d.p3 = 25;
    d.p4 = 25;
    d.p5 = 63.71229f;
    d.clat = 40;
    d.clon = -95;
    d.nx = 20;
    d.ny = 15;
    d.dx = d.dy = 0.4f;
    Grid g;
    g.setDomain(d);
    g.allocData();
    for (int j = 0; j < 15; j++)
        for (int i = 0; i < 20; i++)
            g.setValue(i, j, holeAt(i, j) ? Const::MISS : 250.0f + 0.7f * i + 1.3f * j);
    g.setLevel("500mb");
    g.setVar("temp");
    g.setForeTime("12hr");
    VYK::DateVal date(year, 1, 2, 12, 0, 0);
    g.setDate(date);
    return g;
}

} // namespace

// A written message reads back, here and in ecCodes, with the same values within half the
// packing step, its missing points in the bitmap, and the year's century.
TEST_F(GribWriteTest, LambertWithMissingPointsReadsBack) {
    vyktest::TempDir dir;
    std::string name = dir.file("out.grb");
    Grid g = lambert(2100);
    GridFile out;
    out.setValueBits(10);
    ASSERT_EQ(out.write(name.c_str(), GridFile::GRIB, g), 1);
    float lo, hi;
    g.getRange(lo, hi);
    double step = std::ldexp(1.0, GribFile::convScale((hi - lo) / 1023.0f));

    GridFile in;
    ASSERT_EQ(in.open(name.c_str()), 1);
    EXPECT_EQ(in.getType(), GridFile::GRIB);
    Grid back;
    ASSERT_EQ(in.read(back), 1);
    ASSERT_EQ(back.getNx(), 20);
    ASSERT_EQ(back.getNy(), 15);
    EXPECT_EQ(back.getDateVal().year, 2100);
    EXPECT_EQ(back.getLevel().toTypeCode(), g.getLevel().toTypeCode());
    EXPECT_EQ(back.getLevel().toLevelCode(), g.getLevel().toLevelCode());
    EXPECT_FLOAT_EQ(back.getForeHours(), 12);
    EXPECT_EQ(back.getVar().ind, 11); // temp, by its abbreviation
    EXPECT_EQ(back.getProj(), 4);
    for (int j = 0; j < 15; j++)
        for (int i = 0; i < 20; i++) {
            float v = back.getValue(i, j);
            if (holeAt(i, j)) {
                EXPECT_TRUE(isMiss(v)) << i << "," << j;
            } else {
                EXPECT_NEAR(v, g.getValue(i, j), step / 2 + 1e-4) << i << "," << j;
            }
        }
    EXPECT_EQ(in.read(back), 0);

    if (!haveEcCodes())
        return;
    // grib_get_data of ecCodes 2.28 lays out a GRIB1 Lambert grid scanned north to south as if
    // it ran from the south (its last point lies north of its first), so values are compared
    // in message order (grib_dump), and only the first point is taken from grib_get_data.
    std::vector<double> values = ecValues(name);
    ASSERT_EQ(values.size(), 300u);
    for (int j = 0; j < 15; j++)
        for (int i = 0; i < 20; i++) {
            double q = values[static_cast<size_t>(j) * 20 + i]; // west to east, north to south
            if (holeAt(i, j)) {
                EXPECT_TRUE(std::isnan(q)) << i << "," << j;
            } else {
                EXPECT_NEAR(q, g.getValue(i, j), step / 2 + 1e-4) << i << "," << j;
            }
        }
    std::vector<Point3> ref = ecData(name);
    ASSERT_EQ(ref.size(), 300u);
    VYK::Domain dom = g.getDomain();
    VYK::EarthPoint e;
    dom.tran(VYK::GridPoint(0, 0), e);
    EXPECT_NEAR(ref.front().lat, e.lat, 0.01);
    EXPECT_NEAR(ref.front().lon - 360, e.lon, 0.01);
}

// What edition 1 cannot code is refused, and a failing write is reported; no file is left.
TEST_F(GribWriteTest, Refusals) {
    vyktest::TempDir dir;
    std::string name = dir.file("bad.grb");
    struct Case {
        char const* what;
        std::function<void(Grid&)> change;
    } cases[] = {
        {"variable beyond one octet",
         [](Grid& g) {
             g.getVar();
             VYK::Variable v;
             v.setInd(300);
             g.setVar(v);
         }},
        {"level beyond two octets", [](Grid& g) { g.setLevel("70000m"); }},
        {"forecast beyond one octet", [](Grid& g) { g.setForeTime("300hr"); }},
        {"not Lambert",
         [](Grid& g) {
             VYK::DomainVal d = g.getDomainVal();
             d.proj = 1;
             g.setDomain(d);
         }},
    };
    for (Case const& c : cases) {
        Grid g = lambert(2024);
        c.change(g);
        GridFile out;
        EXPECT_EQ(out.write(name.c_str(), GridFile::GRIB, g), 0) << c.what;
        EXPECT_FALSE(VYK::FileTool::exist(name.c_str())) << c.what;
    }
    GribFile full;
    full.open("/dev/full", 1);
    ASSERT_TRUE(full.isOpen());
    Grid g = lambert(2024);
    EXPECT_EQ(full.write(g), 0);
}

// The bits per value asked for ("nbits" of the option list) are written, the originating
// centre of the grid is kept, and a constant grid packs to zeros with binary scale 0.
TEST_F(GribWriteTest, BitsCentreAndConstantGrid) {
    vyktest::TempDir dir;
    std::string name = dir.file("b.grb");
    size_t const bds = 8 + 28 + 42; // no bitmap: every point present
    auto filled = [](float base, float slope) {
        Grid g = lambert(2024);
        for (int j = 0; j < 15; j++)
            for (int i = 0; i < 20; i++)
                g.setValue(i, j, base + slope * (i * 15 + j));
        return g;
    };
    struct Case {
        char const* param;
        int bits;
    } cases[] = {{"", 8}, {"nbits=16", 16}, {"nohdr,nbits=12", 12}};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.param);
        Grid g = filled(98000, 13.4f); // sea-level pressure in Pa
        GridFile out;
        out.setParam(c.param);
        ASSERT_EQ(out.write(name.c_str(), GridFile::GRIB, g), 1);
        std::string bytes = vyktest::readAll(name);
        EXPECT_EQ(static_cast<unsigned char>(bytes[bds + 10]), c.bits);
        float lo, hi;
        g.getRange(lo, hi);
        double step = std::ldexp(1.0, GribFile::convScale((hi - lo) / static_cast<float>((1 << c.bits) - 1)));
        Grid back;
        ASSERT_EQ(GridFile().read(name.c_str(), back), 1);
        double worst = 0;
        for (int j = 0; j < 15; j++)
            for (int i = 0; i < 20; i++)
                worst =
                    std::max(worst, static_cast<double>(std::fabs(back.getValue(i, j) - g.getValue(i, j))));
        EXPECT_LE(worst, step / 2 + 0.01);
        if (c.bits == 16) {
            EXPECT_LT(worst, 0.1) << "a tenth of a pascal, not 8 Pa";
        }
    }

    Grid ncep = filled(250, 0.5f);
    ncep.setSource(7);
    ASSERT_EQ(GridFile().write(name.c_str(), GridFile::GRIB, ncep), 1);
    EXPECT_EQ(static_cast<unsigned char>(vyktest::readAll(name)[8 + 4]), 7);
    Grid back;
    ASSERT_EQ(GridFile().read(name.c_str(), back), 1);
    EXPECT_EQ(back.getSource(), 7);

    Grid constant = filled(500, 0);
    ASSERT_EQ(GridFile().write(name.c_str(), GridFile::GRIB, constant), 1);
    std::string bytes = vyktest::readAll(name);
    EXPECT_EQ(static_cast<unsigned char>(vyktest::readAll(name)[8 + 4]), 0) << "no centre known";
    EXPECT_EQ(bytes[bds + 4], 0);
    EXPECT_EQ(bytes[bds + 5], 0) << "binary scale 0";
    int nonZero = 0;
    for (size_t k = bds + 11; k + 4 < bytes.size(); k++)
        nonZero += bytes[k] != 0;
    EXPECT_EQ(nonZero, 0);
    ASSERT_EQ(GridFile().read(name.c_str(), back), 1);
    EXPECT_NEAR(back.getValue(7, 7), 500, 1e-3);
}

// Years written and read back by their century; the IBM float of the reference.
TEST_F(GribWriteTest, CenturyAndReference) {
    vyktest::TempDir dir;
    for (int year : {2000, 2024, 2099, 2100, 1999}) {
        std::string name = dir.file("y.grb");
        Grid g = lambert(year);
        ASSERT_EQ(GridFile().write(name.c_str(), GridFile::GRIB, g), 1);
        std::string bytes = vyktest::readAll(name);
        int yearOfCentury = static_cast<unsigned char>(bytes[8 + 12]);
        int century = static_cast<unsigned char>(bytes[8 + 24]);
        EXPECT_EQ((century - 1) * 100 + yearOfCentury, year);
        Grid back;
        ASSERT_EQ(GridFile().read(name.c_str(), back), 1);
        EXPECT_EQ(back.getDateVal().year, year);
    }
    unsigned char b[4];
    GribFile::convIBMFloat(100.0f, b);
    EXPECT_EQ(b[0], 0x42);
    EXPECT_EQ(b[1], 0x64);
    GribFile::convIBMFloat(-100.0f, b);
    EXPECT_EQ(b[0], 0xC2);
    for (float v : {1.0f, 0.001f, -273.15f, 101325.0f, 1e-30f}) {
        GribFile::convIBMFloat(v, b);
        float r = GribFile::convIBMFloat(b);
        EXPECT_NEAR(r, v, std::fabs(v) * 1e-6) << v;
        EXPECT_LE(r, v) << v; // never above the value, so no point packs below 0
    }
}
