/*
 * Runs UpaRaw and SoundMesh on an edited copy of a decoded sounding file and compares points,
 * levels and grid values with known figures. The helpers write the copy into a temporary directory
 * and build two one-degree domains, one holding stations and one holding none. A test sets domain,
 * variable and file on an object and calls compute, which fills a Raw or a Grids and answers 1 or
 * 0. Settings sit in the shared table VYK::Vyk::resrc, so the tests that write to it clear it
 * before a case builds its object.
 */
#include "upperair/UpaRaw.h"
#include "../core/TestSupport.h"
#include "core/Const.h"
#include "fields/Data.h"
#include "fields/Grids.h"
#include "fields/VarSpec.h"
#include "upperair/SoundMesh.h"
#include "upperair/UpaData.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>

using VYK::Domain;
using VYK::EarthPoint;
using VYK::Raw;
using VYK::SoundMesh;
using VYK::UpaRaw;
using VYK::VarSpec;

namespace {

constexpr float FMISS = static_cast<float>(VYK::Const::MISS);

class UpaRawTest : public vyktest::InstalledData {};

// Changes the first match alone. Without a match the text stays as it is, so a key missing from
// the data shows up later, as a failed station or position check.
void replace(std::string& text, std::string const& from, std::string const& to) {
    size_t at = text.find(from);
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
}

// The decoded soundings of 13 July 2022 00 UTC with three reports changed: OAK carries a
// position of its own, GRB none, and UIL is renamed to a station the station file lacks.
std::string writeFile(vyktest::TempDir const& dir) {
    std::string text = vyktest::readAll(VYK_TEST_DATA_DIR "/upperair/22071300_upa.cvt");
    replace(text, "72493:OAK:37.73:-122.22", "72493:OAK:37.00:-122.00");
    replace(text, "72645:GRB:44.48:-88.13", "72645:GRB");
    // The position stays with the new name, so the report still lies inside the conus grid and its
    // unknown station is what keeps it out.
    replace(text, "72797:UIL:47.95:-124.55", "99999:ZZZ:47.95:-124.55");
    return dir.write("22071300_upa.cvt", text);
}

// A latitude/longitude grid at one degree: north is true north everywhere.
Domain latLon(float south, float west, int nx, int ny) {
    Domain d;
    d.proj = 2;
    d.dx = d.dy = 1.0f;
    d.nx = nx;
    d.ny = ny;
    // The centre lies half the intervals away from the corner: conus has 36 rows, so 20 + 35 / 2 =
    // 37.5, and 71 columns, so -130 + 70 / 2 = -95. The divisor must be a float, as integer
    // division would turn 17.5 into 17.
    d.clat = south + (ny - 1) / 2.0f;
    d.clon = west + (nx - 1) / 2.0f;
    d.p2 = d.clon;
    d.setParam();
    return d;
}

Domain conus() { return latLon(20.0f, -130.0f, 71, 36); }
Domain southernOcean() { return latLon(-60.0f, 0.0f, 21, 21); }

} // namespace

TEST_F(UpaRawTest, KnownStationsBecomePointsInFileOrder) {
    vyktest::TempDir dir;
    std::string path = writeFile(dir);
    Domain d = conus();
    UpaRaw r;
    r.setDomain(d);
    // Gives six fields, numbered 0 to 5 in list order; the comma inside the brackets does not
    // start a seventh. The entry "sfc:hght" names its own level and so must not take the 500 mb
    // set below.
    r.setVariable("temp,hght,uwndg,vwndg,sfc:hght,city[,data]");
    r.setLevel("500");
    r.setFilename(path.c_str());
    Raw raw;
    ASSERT_EQ(r.compute(raw), 1);
    ASSERT_EQ(raw.getNumFields(), 6);
    // ZZZ is absent although its report has a position within the grid: a station unknown to the
    // station file yields no point.
    char const* ids[] = {"OAK", "GRB", "ABR", "UNR", "CAR", "INL", "TFX"};
    ASSERT_EQ(raw.getNum(), 7);
    for (int k = 0; k < 7; k++)
        EXPECT_STREQ(raw.getId(k), ids[k]) << k;
    EXPECT_NEAR(raw.getLoc(0).lat, 37.00f, 1e-4); // the report's own position wins
    EXPECT_NEAR(raw.getLoc(0).lon, -122.00f, 1e-4);
    EXPECT_NEAR(raw.getLoc(1).lat, 44.48f, 1e-4); // none in the report: the station file's
    EXPECT_NEAR(raw.getLoc(1).lon, -88.13f, 1e-4);

    // OAK 500 mb: 5900 m, -6.1 C, 170 degrees 19 kt; GRB 500 mb: 5720 m, -12.1 C.
    EXPECT_NEAR(raw.getValue(0, 0), -6.1f, 1e-3);
    EXPECT_NEAR(raw.getValue(0, 1), 5900.0f, 0.5f);
    // The reports give knots and the fields metres per second: 19 kt is 9.77 m/s. A wind from 170
    // degrees blows towards the north, hence the minus signs: u = -9.77 sin 170 = -1.70 and v =
    // -9.77 cos 170 = +9.63.
    float ms = 19 * 0.5144f;
    EXPECT_NEAR(raw.getValue(0, 2), -ms * std::sin(170 * VYK::Const::DRC), 1e-3);
    EXPECT_NEAR(raw.getValue(0, 3), -ms * std::cos(170 * VYK::Const::DRC), 1e-3);
    EXPECT_NEAR(raw.getValue(1, 0), -12.1f, 1e-3);
    // Elevations come from the station file (OAK 3 m, GRB 209 m).
    EXPECT_NEAR(raw.getValue(0, 4), 3.0f, 0.5f);
    EXPECT_NEAR(raw.getValue(1, 4), 209.0f, 0.5f);
    EXPECT_STREQ(raw.getString(1, 5), "GRB");
    EXPECT_EQ(raw.getType(5), 2);

    VarSpec spec;
    ASSERT_EQ(raw.getVarSpec(0, spec), 1);
    EXPECT_EQ(spec.level.type1, 100);
    EXPECT_FLOAT_EQ(spec.level.value1, 500.0f);
    EXPECT_STREQ(spec.var.units, "C");
    ASSERT_EQ(raw.getVarSpec(4, spec), 1);
    EXPECT_EQ(spec.level.type1, 1); // its own level stays
    EXPECT_NE(raw.getInfo(0), nullptr);
    // Compared as strings, because comparing the two char pointers would test addresses and not
    // the text.
    EXPECT_NE(std::string(raw.getInfo(0)), std::string(raw.getInfo(1)));
}

// Which level a field is evaluated at: its own, the requested one, the setting, or none.
TEST_F(UpaRawTest, LevelOfEachField) {
    vyktest::TempDir dir;
    std::string path = writeFile(dir);
    Domain d = conus();
    // The rows show the order of precedence: a level written before the variable, then the "le"
    // parameter, then the setting. In "700:temp,temp" with le=500 the first field stays at 700 mb
    // (13.4) and the second goes to 500 mb (-6.1). The tempk row is the same 500 mb value in
    // kelvin, -6.1 + 273.15 = 267.05.
    struct Case {
        char const* name;
        char const* variable;
        char const* param;   // reader parameter text
        char const* setting; // setting "level"
        float levels[2];     // of fields 0 and 1, FMISS for none
        float oak[2];        // OAK's values
    } const cases[] = {
        {"parameter", "temp", "le=500", nullptr, {500, FMISS}, {-6.1f, FMISS}},
        {"own level kept", "700:temp,temp", "le=500", nullptr, {700, 500}, {13.4f, -6.1f}},
        {"setting", "temp,hght", "", "850", {850, 850}, {22.0f, 1507.0f}},
        {"parameter over setting", "temp", "le=700", "850", {700, FMISS}, {13.4f, FMISS}},
        {"expanded file entry", "tempk", "le=500", nullptr, {500, FMISS}, {267.05f, FMISS}},
    };
    for (Case const& c : cases) {
        // Without this the level of an earlier row would still be set for the next one. The new
        // setting is stored before the UpaRaw is built, so it is there for the constructor as well
        // as for compute.
        VYK::Vyk::resrc.clear();
        if (c.setting)
            VYK::Vyk::resrc.set("level", c.setting);
        UpaRaw r(c.param);
        r.setDomain(d);
        r.setVariable(c.variable);
        r.setFilename(path.c_str());
        Raw raw;
        ASSERT_EQ(r.compute(raw), 1) << c.name;
        ASSERT_GT(raw.getNum(), 0) << c.name;
        // The table has room for two fields, and a row with a single field leaves its second
        // entries unread.
        for (int i = 0; i < raw.getNumFields() && i < 2; i++) {
            VarSpec spec;
            raw.getVarSpec(i, spec);
            EXPECT_FLOAT_EQ(spec.level.value1, c.levels[i]) << c.name << " field " << i;
            EXPECT_NEAR(raw.getValue(0, i), c.oak[i], 0.01f) << c.name << " field " << i;
        }
    }

    // No level anywhere: the field has none and its value is whatever the variable gives
    // without one, never a stale level.
    VYK::Vyk::resrc.clear();
    // The last rows of the table stored a level of 850, so this object is built after another
    // clear and would otherwise pick that level up.
    UpaRaw none;
    none.setDomain(d);
    none.setVariable("temp");
    none.setFilename(path.c_str());
    Raw raw;
    ASSERT_EQ(none.compute(raw), 1);
    VarSpec spec;
    raw.getVarSpec(0, spec);
    EXPECT_EQ(spec.level.type1, VYK::Const::MISS);
}

TEST_F(UpaRawTest, NothingAcceptedAndRefusals) {
    vyktest::TempDir dir;
    std::string path = writeFile(dir);
    // A domain without stations: described fields and no points.
    Domain away = southernOcean();
    UpaRaw r("le=500");
    r.setDomain(away);
    r.setVariable("upwind,temp");
    r.setFilename(path.c_str());
    Raw raw;
    // An empty domain is a success with zero points, unlike a missing variable or file below,
    // which give 0. The field list is still filled: "upwind" expands to two fields, the first
    // being uwndg, and temp makes the third.
    ASSERT_EQ(r.compute(raw), 1);
    EXPECT_EQ(raw.getNumFields(), 3);
    EXPECT_EQ(raw.getNum(), 0);
    VarSpec spec;
    ASSERT_EQ(raw.getVarSpec(0, spec), 1);
    EXPECT_STREQ(spec.var.abbr, "uwndg");

    Domain d = conus();
    UpaRaw novar;
    novar.setDomain(d);
    novar.setFilename(path.c_str());
    EXPECT_EQ(novar.compute(raw), 0);
    UpaRaw nofile("le=500");
    nofile.setDomain(d);
    nofile.setVariable("temp");
    nofile.setFilename(dir.file("missing.cvt").c_str());
    EXPECT_EQ(nofile.compute(raw), 0);
    std::string garbled = dir.write("garbled.cvt", "VYKUPAx\n00Z 13 JUL 22\n72493:OAK 9 ZZ $ 7 X\n:::: $");
    UpaRaw bad("le=500");
    bad.setDomain(d);
    bad.setVariable("temp");
    bad.setFilename(garbled.c_str());
    ASSERT_EQ(bad.compute(raw), 1);
    // Either outcome passes: no points, or points whose value is missing. What a damaged report
    // may not do is produce a number.
    for (int k = 0; k < raw.getNum(); k++)
        EXPECT_EQ(raw.getValue(k, 0), FMISS);
}

TEST_F(UpaRawTest, SoundMeshAnalysisSettings) {
    // Both numbers of "object_param" replace built-in values, filter first and radius second.
    // Named items then override by name: rad_inf=7 beats the 4, while the filter stays 6 because
    // no item mentions it.
    struct Case {
        char const* name;
        char const* objectParam;
        char const* param;
        float filter, radInf;
        int passes, factor;
    } const cases[] = {
        {"built-in", nullptr, nullptr, 8.0f, 5.0f, 1, 1},
        {"two numbers", "6,4", nullptr, 6.0f, 4.0f, 1, 1},
        {"items win", "6,4", "pass=3,rad_inf=7,grid=3", 6.0f, 7.0f, 3, 3},
    };
    for (Case const& c : cases) {
        VYK::Vyk::resrc.clear();
        if (c.objectParam)
            VYK::Vyk::resrc.set("object_param", c.objectParam);
        SoundMesh m(c.param);
        EXPECT_FLOAT_EQ(m.getFilter(), c.filter) << c.name;
        EXPECT_FLOAT_EQ(m.getRadInf(), c.radInf) << c.name;
        EXPECT_EQ(m.getNumPass(), c.passes) << c.name;
        EXPECT_FLOAT_EQ(m.getConverg(), 0.2f) << c.name;
        EXPECT_EQ(m.getGridFactor(), c.factor) << c.name;
    }
}

TEST_F(UpaRawTest, SoundMeshGridsOrReportsNothing) {
    vyktest::TempDir dir;
    std::string path = writeFile(dir);
    Domain d = conus();
    SoundMesh m("grid=3,pass=3,le=500");
    m.setDomain(d);
    m.setVariable("temp");
    m.setFilename(path.c_str());
    VYK::Grids g;
    ASSERT_EQ(m.compute(g), 1);
    ASSERT_EQ(g.getNum(), 1);
    // The factor multiplies intervals, not points: 70 intervals become 210, so 71 columns become
    // 211, and 36 rows become 106.
    EXPECT_EQ(g.getDomain(0).nx - 1, 3 * (d.nx - 1));
    EXPECT_EQ(g.getDomain(0).ny - 1, 3 * (d.ny - 1));
    EarthPoint grb(44.48f, -88.13f);
    // The tolerance is a full degree because this samples an analysed grid at the station and does
    // not read the report itself.
    EXPECT_NEAR(g.getValue(0, grb), -12.1f, 1.0f);

    // A null file stands for the good one, and "away" picks the domain without stations. Each row
    // spoils one input, so a compute that returns 1 points at the check that let it through.
    struct Case {
        char const* name;
        char const* file;
        char const* variable;
        bool domain, away;
    } const nothing[] = {
        {"no file", "missing.cvt", "temp", true, false},
        {"no stations in the domain", nullptr, "temp", true, true},
        {"no domain from the caller", nullptr, "temp", false, false},
        {"a variable no sounding has", nullptr, "nosuchvar", true, false},
        {"no variable", nullptr, "", true, false},
    };
    for (Case const& c : nothing) {
        SoundMesh none("le=500");
        // Declared outside the if below, so that the domain still exists when compute runs.
        Domain dd = c.away ? southernOcean() : conus();
        if (c.domain)
            none.setDomain(dd);
        none.setVariable(c.variable);
        none.setFilename(c.file ? dir.file(c.file).c_str() : path.c_str());
        VYK::Grids g2;
        EXPECT_EQ(none.compute(g2), 0) << c.name;
    }
}
