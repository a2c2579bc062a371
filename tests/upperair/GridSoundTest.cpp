/*
 * Tests that a vertical sounding can be built from gridded model fields at one point, 40N 100W. A
 * test lists constant fields, writes them through the fixture as an own-format or a GRIB file,
 * reads that file back through GridSound into a UpaData, and checks levels, units, surface
 * handling and refusals. Because the fields are constant, the expected values do not depend on how
 * the point is interpolated horizontally. Fields are given in K, m/s and Pa, while the sounding is
 * checked in C, knots and hPa.
 */
#include "upperair/GridSound.h"
#include "../core/TestSupport.h"
#include "../fields/GridTools.h"
#include "core/Const.h"
#include "core/Date.h"
#include "core/DateVal.h"
#include "core/Filename.h"
#include "fields/GribFile.h"
#include "fields/Grid.h"
#include "fields/GridFile.h"
#include "geo/DomainVal.h"
#include "geo/EarthPoint.h"
#include "upperair/UpaData.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace VYK;

namespace {

constexpr float MISS = Const::MISS;

// Both writers take the same Field list, so a test can change the file format without changing the
// data. Googletest builds a new fixture object for each test, so dir and its files are not shared
// between tests.
class GridSoundTest : public vyktest::InstalledData {
protected:
    struct Field {
        char const* level;
        char const* var;
        char const* units;
        float value;
    };

    // An own-format grid file of constant 3 x 3 latitude/longitude fields around 40N 100W.
    std::string file(std::vector<Field> const& fields) {
        // The name is fixed, so a second call in one test replaces what an earlier path refers to.
        // Read a file before writing the next; the test with too few grids relies on the earlier
        // fields being gone.
        std::string name = dir.file("model.grd");
        GridFile out(name.c_str(), 1, 2);
        for (Field const& f : fields)
            vyktest::writeConstantField(out, f.level, f.var, f.units, f.value);
        out.close();
        return name;
    }

    // Height, temperature, humidity and wind at 1000, 925, 850 and 500 hPa.
    std::vector<Field> column() {
        std::vector<Field> f;
        struct Lev {
            char const* level;
            // Height in metres and temperature in kelvin.
            float z, t;
        } levels[] = {{"1000mb", 110, 298}, {"925mb", 780, 294}, {"850mb", 1500, 289}, {"500mb", 5800, 263}};
        for (Lev const& l : levels) {
            f.push_back({l.level, "hght", "m", l.z});
            f.push_back({l.level, "temp", "K", l.t});
            f.push_back({l.level, "rhum", "%", 50});
            // With v at 0 this is a west wind: direction 270, and 10 m/s is 19.44 knots.
            f.push_back({l.level, "uwnd", "m/s", 10});
            f.push_back({l.level, "vwnd", "m/s", 0});
        }
        return f;
    }

    // The same fields as GRIB edition 1 messages in one file, on a 10 x 10 Lambert grid of
    // 40 km centred on 40N 100W (the only projection the GRIB writer writes).
    std::string gribFile(std::vector<Field> const& fields) {
        std::string name = dir.file("model.grb");
        GribFile out;
        out.open(name.c_str(), 1);
        if (!out.isOpen())
            return "";
        DomainVal d;
        d.proj = 4;
        d.p1 = 90;
        d.p2 = -100;
        d.p3 = d.p4 = 25;
        d.p5 = 63.71229f;
        d.clat = 40;
        d.clon = -100;
        d.nx = d.ny = 10;
        // 0.4 is the 40 km spacing, so grid lengths here are in units of 100 km.
        d.dx = d.dy = 0.4f;
        for (Field const& f : fields) {
            Grid g;
            // The domain has to be set before allocData, which takes no size of its own.
            g.setDomain(d);
            g.allocData();
            for (int j = 0; j < d.ny; ++j)
                for (int i = 0; i < d.nx; ++i)
                    g.setValue(i, j, f.value);
            g.setLevel(f.level);
            g.setForeTime("0hr");
            g.setVar(f.var);
            g.setUnits(f.units);
            DateVal date(2022, 7, 13, 12, 0, 0);
            g.setDate(date);
            if (!out.write(g))
                return "";
        }
        return out.close() ? name : "";
    }

    // Returns the result of GridSound::get, which the tests expect to be 1 for a sounding and 0
    // for a refusal. Without params the column has a 50 hPa step.
    int get(std::string const& name, UpaData& snd, char const* params = "") {
        Filename fn(name.c_str());
        GridSound gs(params);
        return gs.get(fn, 0, EarthPoint(40, -100), snd);
    }

    // Index of the level at exactly p, or -1. Exact comparison works because the pressures looked
    // up, even 912.5, have exact float values.
    static int levelAt(UpaData const& d, float p) {
        for (int i = 0; i < d.num; ++i)
            if (d.getPres(i) == p)
                return i;
        return -1;
    }

    vyktest::TempDir dir;
};

} // namespace

TEST_F(GridSoundTest, ColumnLevelsUnitsAndTheSurfaceCut) {
    std::vector<Field> f = column();
    // 98000 Pa is 980 hPa, which lies between the 1000 and 925 hPa levels, so just the lowest
    // level of column() is underground.
    f.push_back({"sfc", "pres", "Pa", 98000});
    f.push_back({"2m_ag", "temp", "K", 300});
    f.push_back({"10m_ag", "uwnd", "m/s", 0});
    f.push_back({"10m_ag", "vwnd", "m/s", -5});
    UpaData snd;
    ASSERT_EQ(get(file(f), snd), 1);
    EXPECT_STREQ(snd.id, "40.0,-100.0");
    EXPECT_EQ(snd.date.getYear00(), 22);

    int i500 = levelAt(snd, 500);
    ASSERT_GE(i500, 0);
    EXPECT_NEAR(snd.getTemp(i500), 263 - 273.15f, 1e-3) << "K to C";
    EXPECT_NEAR(snd.getDir(i500), 270, 1e-3);
    EXPECT_NEAR(snd.getSpd(i500), 19.44, 1e-3) << "m/s to knots";
    // At 50% humidity the dew point must be below the temperature; checking the order alone keeps
    // the test free of any one vapour pressure formula.
    EXPECT_LT(snd.getDewp(i500), snd.getTemp(i500));
    EXPECT_EQ(levelAt(snd, 925), -1) << "925 is not on a 50 hPa column";

    // The surface at 980 hPa: the 1000 hPa level below it keeps its height only.
    ASSERT_NE(snd.sfc, Const::MISS);
    EXPECT_EQ(snd.getPres(snd.sfc), 980);
    EXPECT_NEAR(snd.getTemp(snd.sfc), 300 - 273.15f, 1e-3);
    EXPECT_NEAR(snd.getDir(snd.sfc), 0, 1e-3) << "a wind from the north";
    int i1000 = levelAt(snd, 1000);
    ASSERT_GE(i1000, 0);
    EXPECT_EQ(snd.getHght(i1000), 110);
    EXPECT_EQ(snd.getTemp(i1000), MISS);
    EXPECT_EQ(snd.getDewp(i1000), MISS);
    EXPECT_EQ(snd.getDir(i1000), MISS);
    EXPECT_NE(snd.getTemp(levelAt(snd, 850)), MISS);

    UpaData fine;
    ASSERT_EQ(get(file(f), fine, "dp=25"), 1);
    // Counting up from 1050 hPa in steps of 25 reaches 925 at the fifth step, where a stored level
    // gives 294 K, or 20.85 C.
    int i925 = levelAt(fine, 925);
    ASSERT_GE(i925, 0);
    EXPECT_NEAR(fine.getTemp(i925), 294 - 273.15f, 1e-3);
}

// A model column read from GRIB: a 25 hPa step, the surface cut at 980 hPa, K to C and m/s to
// knots, with the values packed to the precision the messages carry.
TEST_F(GridSoundTest, ColumnFromGribMessages) {
    std::vector<Field> f = column();
    f.push_back({"sfc", "pres", "Pa", 98000});
    f.push_back({"2m_ag", "temp", "K", 300});
    f.push_back({"10m_ag", "uwnd", "m/s", 0});
    f.push_back({"10m_ag", "vwnd", "m/s", -5});
    std::string name = gribFile(f);
    ASSERT_FALSE(name.empty());
    UpaData snd;
    ASSERT_EQ(get(name, snd, "dp=25"), 1);
    EXPECT_EQ(snd.date.getYear00(), 22);
    struct Expect {
        float pres, temp, spd;
    } const levels[] = {
        {925, 294 - 273.15f, 19.44f}, {850, 289 - 273.15f, 19.44f}, {500, 263 - 273.15f, 19.44f}};
    for (Expect const& e : levels) {
        int i = levelAt(snd, e.pres);
        ASSERT_GE(i, 0) << e.pres;
        EXPECT_NEAR(snd.getTemp(i), e.temp, 0.05f) << e.pres;
        // The direction comes from packed components, hence the wider tolerance: an error of 0.05
        // m/s in v against a u of 10 turns it by about 0.3 degrees.
        EXPECT_NEAR(snd.getDir(i), 270, 0.5f) << e.pres;
        EXPECT_NEAR(snd.getSpd(i), e.spd, 0.05f) << e.pres;
    }
    // 912.5 is midway between 925 and 900, so finding it would mean a finer step than the 25 asked
    // for.
    EXPECT_EQ(levelAt(snd, 912.5f), -1);
    ASSERT_NE(snd.sfc, Const::MISS);
    EXPECT_NEAR(snd.getPres(snd.sfc), 980, 0.05f);
    EXPECT_NEAR(snd.getTemp(snd.sfc), 300 - 273.15f, 0.05f);
    EXPECT_NEAR(snd.getSpd(snd.sfc), 5 * 1.944f, 0.05f);
    int i1000 = levelAt(snd, 1000);
    ASSERT_GE(i1000, 0);
    EXPECT_NEAR(snd.getHght(i1000), 110, 0.5f);
    EXPECT_EQ(snd.getTemp(i1000), MISS) << "below the surface";
}

TEST_F(GridSoundTest, OptionsAndRefusals) {
    GridSound gs("dp=100,pname=sfcp");
    EXPECT_FLOAT_EQ(gs.dp, 100);
    EXPECT_STREQ(gs.pname, "sfcp");
    GridSound longName("pname=averyverylongname");
    // A long name is cut to nine characters, not rejected.
    EXPECT_STREQ(longName.pname, "averyvery");

    // The surface pressure of the field named by the option.
    std::vector<Field> f = column();
    f.push_back({"sfc", "sfcp", "Pa", 90000});
    f.push_back({"2m_ag", "temp", "K", 300});
    UpaData snd;
    ASSERT_EQ(get(file(f), snd, "dp=100,pname=sfcp"), 1);
    // 90000 Pa is 900 hPa. Steps of 100 from 1050 give 950 and 850, so the surface is a level of
    // its own between them.
    EXPECT_EQ(snd.getPres(snd.sfc), 900);

    // No surface pressure: nothing is cut below the 1050 hPa bottom.
    UpaData whole;
    ASSERT_EQ(get(file(column()), whole), 1);
    EXPECT_NE(whole.getTemp(levelAt(whole, 1000)), MISS);

    UpaData few;
    // Both streams are captured and joined, so the check holds whichever one carries the message.
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    EXPECT_EQ(
        get(file({{"500mb", "hght", "m", 5800}, {"500mb", "temp", "K", 263}, {"850mb", "temp", "K", 289}}),
            few),
        0);
    std::string said = testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("Too few grids to make sounding"), std::string::npos) << said;

    UpaData tiny;
    // A 3 hPa step needs more than 180 levels just from 1050 to 500 hPa. The refusal must also
    // leave no partial column, hence the check of num.
    EXPECT_EQ(get(file(column()), tiny, "dp=3"), 0) << "a column of more levels than a sounding holds";
    EXPECT_EQ(tiny.num, 0);
    UpaData zero;
    // A step of zero would never move up the column, so it has to be refused.
    EXPECT_EQ(get(file(column()), zero, "dp=0"), 0);

    UpaData none;
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    EXPECT_EQ(get(dir.file("absent.grd"), none), 0);
    said = testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("Unable to open file"), std::string::npos) << said;

    // A truncated file: what was read before the break, no crash.
    std::string name = file(column());
    std::string text = vyktest::readAll(name);
    std::string cut = dir.write("cut.grd", text.substr(0, text.size() / 3));
    UpaData partial;
    get(cut, partial);
    // Reaching this line is the test. The result of get is not checked, since how many fields
    // survive in the first third depends on the file layout.
    SUCCEED();
}
