/*
 * Reads a small report file into point values with SfcRaw and onto a grid with ObsMesh, over the
 * domain that eastUs sets up. writeFile makes five reports that differ in how they can be located,
 * so the counts after compute show which were kept. A reader needs its domain, variables and file
 * before compute gives 1. The last test depends on a global resource, which decides the file-name
 * convention of readers made after it is set.
 */
#include "surface/SfcRaw.h"

#include "../core/TestSupport.h"
#include "core/Const.h"
#include "core/StrLib.h"
#include "fields/Data.h"
#include "fields/Grids.h"
#include "surface/ObsMesh.h"
#include "surface/SfcData.h"
#include "surface/SfcFile.h"

#include <gtest/gtest.h>
#include <string>

using VYK::Date;
using VYK::Domain;
using VYK::EarthPoint;
using VYK::Raw;
using VYK::SfcData;
using VYK::SfcFile;
using VYK::SfcRaw;

namespace {
constexpr float FMISS = static_cast<float>(VYK::Const::MISS);
class SfcRawTest : public vyktest::InstalledData {};

SfcData report(char const* id, float lat, float lon, float temp, float dir, float speed) {
    SfcData o;
    VYK::StrLib::copy(o.id, sizeof o.id, id);
    o.lat = lat;
    o.lon = lon;
    o.temp = temp;
    o.windDir = dir;
    o.windSpeed = speed;
    return o;
}

// Gives an empty string when the file can't be opened, which the tests assert on. The file is
// closed before its path is handed out, so a reader finds the reports complete.
std::string writeFile(vyktest::TempDir const& dir) {
    std::string path = dir.file("sfc.vyk");
    SfcFile f;
    f.setDate(Date(2026, 12, 25, 18, 0, 0));
    if (f.open(path.c_str(), 1, 0) != 1)
        return "";
    // KIAD must be located by its id, KBWI has a position but no wind direction, SHIP1 counts on
    // its position, FAR lies outside the domain and NOWHERE can't be located. Three of the five
    // are to be kept.
    SfcData rs[] = {
        report("KIAD", FMISS, FMISS, 10.0f, 270.0f, 10.0f), report("KBWI", 39.3f, -76.5f, 8.0f, FMISS, 5.0f),
        report("SHIP1", 40.0f, -72.0f, 5.0f, 0.0f, 0.0f), report("FAR", 0.0f, 0.0f, 1.0f, 0.0f, 0.0f),
        report("NOWHERE", FMISS, FMISS, 1.0f, 0.0f, 0.0f)};
    for (SfcData& r : rs)
        f.write(r);
    f.close();
    return path;
}
// Latitude/longitude 30-50 N, 100-70 W at one degree: north is true north everywhere.
Domain eastUs() {
    Domain d;
    d.proj = 2;
    d.dx = d.dy = 1.0f;
    // 31 by 21 points make 30 by 20 steps of one degree about 40 N, 85 W, so SHIP1 at 72 W is just
    // inside.
    d.nx = 31;
    d.ny = 21;
    d.clat = 40.0f;
    d.clon = -85.0f;
    d.p2 = d.clon;
    d.setParam();
    return d;
}
} // namespace

TEST_F(SfcRawTest, StationsShipsAndGridRelativeWinds) {
    vyktest::TempDir dir;
    std::string path = writeFile(dir);
    ASSERT_FALSE(path.empty());
    Domain d = eastUs();
    SfcRaw s("pr=5");
    s.setVariable("temp,uwndg,vwndg");
    s.setDomain(d);
    s.setFilename(path.c_str());
    Raw raw;
    ASSERT_EQ(s.compute(raw), 1);
    ASSERT_EQ(raw.getNumFields(), 3);
    ASSERT_EQ(raw.getNum(), 3);
    EXPECT_STREQ(raw.getId(0), "KIAD");
    EXPECT_NEAR(raw.getLoc(0).lat, 38.944f, 1e-3); // from the station file
    EXPECT_FLOAT_EQ(raw.getValue(0, 0), 10.0f);
    // 10 knots from 270 degrees blow due east: u is 10 x 0.5144 = 5.144 m/s and v is 0.
    EXPECT_NEAR(raw.getValue(0, 1), 5.144f, 1e-4);
    EXPECT_NEAR(raw.getValue(0, 2), 0.0f, 1e-4);
    EXPECT_STREQ(raw.getId(1), "KBWI");
    EXPECT_NEAR(raw.getLoc(1).lat, 39.3f, 1e-4); // its own position wins
    EXPECT_EQ(raw.getValue(1, 1), FMISS);        // no direction, no component
    EXPECT_STREQ(raw.getId(2), "SHIP1");
    EXPECT_FLOAT_EQ(raw.getValue(2, 0), 5.0f);

    // The ship's priority is the located-report priority: above the level it is dropped.
    SfcRaw strict("pr=5,loc_pr=6,va=temp");
    strict.setDomain(d);
    strict.setFilename(path.c_str());
    Raw r2;
    ASSERT_EQ(strict.compute(r2), 1);
    // KBWI carries its own position too but stays, so loc_pr=6 against pr=5 costs only the ship.
    ASSERT_EQ(r2.getNum(), 2);
    EXPECT_STREQ(r2.getId(1), "KBWI");

    // Definitions of the variable file expand; an unreadable file and no variables give 0.
    SfcRaw def("pr=5,va=sfcwind");
    def.setDomain(d);
    def.setFilename(path.c_str());
    Raw r3;
    ASSERT_EQ(def.compute(r3), 1);
    EXPECT_EQ(r3.getNumFields(), 2);
    EXPECT_NEAR(r3.getValue(0, 0), 5.144f, 1e-4);
    SfcRaw none("pr=5");
    none.setDomain(d);
    none.setFilename(path.c_str());
    Raw r4;
    EXPECT_EQ(none.compute(r4), 0);
    SfcRaw bad("va=temp");
    bad.setDomain(d);
    bad.setFilename(dir.file("missing.vyk").c_str());
    EXPECT_EQ(bad.compute(r4), 0);
}

TEST_F(SfcRawTest, ObsMeshGridsTheReportsOrFails) {
    vyktest::TempDir dir;
    std::string path = writeFile(dir);
    ASSERT_FALSE(path.empty());
    Domain d = eastUs();
    VYK::ObsMesh m("pr=5,grid=2,pass=2");
    EXPECT_EQ(m.getGridFactor(), 2);
    EXPECT_EQ(m.getNumPass(), 2);
    EXPECT_EQ(m.getReader().getPriority(), 5);
    m.setDomain(d);
    m.setVariable("temp");
    m.setFilename(path.c_str());
    VYK::Grids g;
    ASSERT_EQ(m.compute(g), 1);
    Domain scaled = eastUs();
    scaled.scaleGrid(2);
    EXPECT_EQ(g.getDomain(0).nx, scaled.nx);
    EarthPoint iad(38.944f, -77.456f);
    // The value comes from the analysed grid and not from the report itself, hence the wide
    // tolerance about KIAD's 10.0.
    EXPECT_NEAR(g.getValue(0, iad), 10.0f, 0.5f);
    EXPECT_EQ(VYK::ObsMesh("grid").getGridFactor(), 1);
    EXPECT_EQ(m.setDomain(""), 0);
    EXPECT_EQ(m.setDomain("us"), 1);

    // No file, and a domain far from every report: nothing gridded.
    VYK::ObsMesh none("pr=5");
    none.setDomain(d);
    none.setVariable("temp");
    none.setFilename(dir.file("missing.vyk").c_str());
    VYK::Grids g2;
    EXPECT_EQ(none.compute(g2), 0);
    Domain away = eastUs();
    away.clat = -40.0f;
    away.setParam();
    VYK::ObsMesh empty("pr=5");
    empty.setDomain(away);
    empty.setVariable("temp");
    empty.setFilename(path.c_str());
    VYK::Grids g3;
    EXPECT_EQ(empty.compute(g3), 0);
}

TEST_F(SfcRawTest, TheInFileSettingChoosesTheConvention) {
    auto file = [](VYK::Filename& f) { return std::string(f.getNameConv().getFile()); };
    VYK::Filename sfc, raw;
    sfc.setNameConv("sfc_cvt");
    raw.setNameConv("raw");
    // If both conventions gave the same file, the comparisons below would prove nothing.
    ASSERT_NE(file(sfc), file(raw));
    // plain is made and checked before in_file is set, chosen after it; the order of these lines
    // is the test.
    SfcRaw plain;
    EXPECT_EQ(file(plain), file(sfc));
    VYK::Vyk::resrc.set("in_file", "raw");
    SfcRaw chosen;
    EXPECT_EQ(file(chosen), file(raw));
    EXPECT_EQ(file(VYK::ObsMesh().getReader()), file(raw));
}
