/*
 * Runs the guidance reader MosRaw and the gridder GuideMesh on station bulletins and checks the
 * points, grids and file conventions that result. Both are used in the same order: a settings
 * string, then domain, variables and file name, and last compute, which returns 1 or 0 and fills
 * the Raw or Grids passed to it. GuideMesh holds a reader of its own, so settings such as the
 * forecast hours are checked through getReader. The last test works through the shared settings in
 * Vyk::resrc instead, where the moment an object reads them matters.
 */
#include "guidance/GuideMesh.h"
#include "guidance/MosRaw.h"

#include "../core/TestSupport.h"
#include "core/Const.h"
#include "core/Filename.h"
#include "core/ForeTime.h"
#include "core/String.h"
#include "core/Vyk.h"
#include "fields/Data.h"
#include "fields/Grids.h"
#include "fields/VarSpec.h"
#include "geo/Domain.h"
#include "geo/EarthPoint.h"

#include <gtest/gtest.h>
#include <string>

using VYK::Domain;
using VYK::MosRaw;
using VYK::Raw;

namespace {

std::string const MET = VYK_TEST_DATA_DIR "/guidance/met_2017081212.txt";

class GuideMeshTest : public vyktest::InstalledData {};

// Latitude/longitude 30-50 N, 100-70 W at one degree: north is true north everywhere.
Domain northCentral() {
    Domain d;
    d.proj = 2;
    d.dx = d.dy = 1.0f;
    // At one degree a step, 31 columns about -85 reach from -100 to -70, and 21 rows about 40
    // reach from 30 to 50.
    d.nx = 31;
    d.ny = 21;
    d.clat = 40.0f;
    d.clon = -85.0f;
    d.p2 = d.clon;
    // The fields are assigned directly, so setParam has to follow each change of them; the test
    // that moves the centre calls it again.
    d.setParam();
    return d;
}

} // namespace

TEST_F(GuideMeshTest, ForecastTimeTexts) {
    // A text "first-last/step" is written out as a list with both ends included. A range that runs
    // backwards is refused like one whose step does not advance, and the earlier hours stay.
    struct Case {
        char const* before;
        char const* text;
        char const* after;
    } const cases[] = {
        {"", "12-36/12", "12,24,36"},
        {"6", "36-12/12", "6"},
        {"", "18", "18"},
        {"12-36/12", "0-12/6", "0,6,12"},
        // A step that never advances is refused rather than looped on.
        {"6", "12-36/0", "6"},
        {"6", "12-36/-6", "6"},
    };
    // One reader takes both texts in turn, so a refused second text shows as the first one
    // surviving.
    for (Case const& c : cases) {
        MosRaw r;
        r.setForeTime(c.before);
        r.setForeTime(c.text);
        EXPECT_STREQ(r.getForeTime(), c.after) << c.before << " then " << c.text;
    }
    // The "ft" word of the constructor is expanded in the same way as the text given to
    // setForeTime.
    MosRaw p("mo=gfs,ft=6-12/3,va=temp");
    EXPECT_STREQ(p.getModel(), "gfs");
    EXPECT_STREQ(p.getForeTime(), "6,9,12");
}

TEST_F(GuideMeshTest, PointsOfTheStationsInTheDomain) {
    Domain d = northCentral();
    MosRaw r("pr=9,mo=nam,ft=12");
    // Four names give five fields, because moswind fills two, u and v, at indexes 3 and 4.
    r.setVariable("temp,pop6,cldcv,moswind");
    r.setDomain(d);
    r.setFilename(MET.c_str());
    Raw raw;
    ASSERT_EQ(r.compute(raw), 1);
    EXPECT_STREQ(raw.getSource(), "NAM MOS");
    ASSERT_EQ(raw.getNumFields(), 5);
    ASSERT_EQ(raw.getNum(), 4);
    char const* ids[] = {"KFOZ", "KFPK", "KFRM", "KFSD"};
    for (int i = 0; i < 4; i++)
        EXPECT_STREQ(raw.getId(i), ids[i]);
    EXPECT_NEAR(raw.getLoc(0).lat, 47.783f, 1e-3); // from mos.cty
    // KFOZ at 12 hours (00 UTC 13 August): 74 F, P06 2 %, clear sky, wind from 210 at 1 knot.
    EXPECT_FLOAT_EQ(raw.getValue(0, 0), 74);
    EXPECT_FLOAT_EQ(raw.getValue(0, 1), 2);
    EXPECT_FLOAT_EQ(raw.getValue(0, 2), 0);
    // Wind from 210 degrees at 1 knot: u = -0.5144 sin 210, v = -0.5144 cos 210.
    EXPECT_NEAR(raw.getValue(0, 3), 0.2572f, 1e-3);
    EXPECT_NEAR(raw.getValue(0, 4), 0.4455f, 1e-3);
    VYK::VarSpec spec;
    // The variable was named without units or level, yet its description carries both, along with
    // the hour asked for.
    raw.getVarSpec(0, spec);
    EXPECT_STREQ(spec.var.abbr, "temp");
    EXPECT_STREQ(spec.var.units, "F");
    EXPECT_FLOAT_EQ(spec.fore.getHours(), 12);
    VYK::String level;
    spec.level.toString(level);
    EXPECT_STREQ(level.get(), "sfc");

    // No station in the domain: the fields are still described, without a forecast time.
    Domain away = northCentral();
    // The rows now run from 50 to 30 south, which leaves every station of the bulletin outside.
    away.clat = -40.0f;
    away.setParam();
    MosRaw empty("pr=9");
    empty.setVariable("temp");
    empty.setDomain(away);
    empty.setFilename(MET.c_str());
    Raw none0;
    // An empty selection still succeeds: compute returns 1 with no points, unlike the failures
    // below, which return 0.
    ASSERT_EQ(empty.compute(none0), 1);
    EXPECT_EQ(none0.getNum(), 0);
    VYK::VarSpec described;
    none0.getVarSpec(0, described);
    EXPECT_EQ(described.fore.kind, VYK::Const::MISS);
    described.level.toString(level);
    EXPECT_STREQ(level.get(), "sfc");

    // No variable, an unreadable file: nothing.
    MosRaw none("pr=9,ft=12");
    none.setDomain(d);
    none.setFilename(MET.c_str());
    EXPECT_EQ(none.compute(raw), 0);
    MosRaw missing("pr=9,ft=12,va=temp");
    missing.setDomain(d);
    missing.setFilename("/nonexistent/mos.dat");
    EXPECT_EQ(missing.compute(raw), 0);
}

// Bulletins that give the identifier without its region letter, or with the record separator
// shown as "^^", still find their stations.
TEST_F(GuideMeshTest, IdentifierForms) {
    std::string text = "\x01\r\r\n1 \r\r\nFOUS44 KWNO 121200\r\r\n";
    // All four bulletins share the same rows, so the form of the identifier is the one thing that
    // can decide whether a station is found.
    for (char const* id : {"FSD", "^^PHSF", "HHI", "NOWHERE"}) {
        text += std::string(id) + "   NAM MOS GUIDANCE    8/12/2017  1200 UTC\r\r\n";
        text += "TMP  75 78 74 58 52 49 50 65 67 64 60 53 50 49 49 58 66 71 68 52 49\r\r\n";
        text += "OBV   N  N  N  N  N  N  N  N  N  N  N  N  N FG FG BR  N  N  N  N FG\r\r\n";
    }
    vyktest::TempDir dir;
    std::string path = dir.write("mos.txt", text + "\x03");
    Domain globe;
    // 361 by 181 points at one degree cover the whole globe, so no station can drop out because of
    // its position.
    globe.proj = 2;
    globe.dx = globe.dy = 1.0f;
    globe.nx = 361;
    globe.ny = 181;
    globe.clat = 0;
    globe.clon = 0;
    globe.p2 = 0;
    globe.setParam();
    MosRaw r("pr=9,ft=6,va=temp");
    r.setDomain(globe);
    r.setFilename(path.c_str());
    Raw raw;
    ASSERT_EQ(r.compute(raw), 1);
    // Four bulletins give three points, since NOWHERE has no known location. The others keep the
    // identifier as the bulletin writes it, less the "^^".
    ASSERT_EQ(raw.getNum(), 3);
    EXPECT_STREQ(raw.getId(0), "FSD");
    EXPECT_NEAR(raw.getLoc(0).lat, 43.582f, 1e-3);
    EXPECT_STREQ(raw.getId(1), "PHSF");
    EXPECT_NEAR(raw.getLoc(1).lat, 19.783f, 1e-3);
    EXPECT_STREQ(raw.getId(2), "HHI"); // PHHI
    EXPECT_NEAR(raw.getLoc(2).lon, -158.033f, 1e-3);
}

TEST_F(GuideMeshTest, GridsTheGuidanceOrFails) {
    VYK::GuideMesh m("pr=9,mo=nam,ft=12,grid=2,pass=2");
    // One settings string serves both objects: the mesh takes "grid" and "pass", and its reader
    // takes "ft".
    EXPECT_EQ(m.getGridFactor(), 2);
    EXPECT_EQ(m.getNumPass(), 2);
    EXPECT_STREQ(m.getReader().getForeTime(), "12");
    Domain d = northCentral();
    m.setDomain(d);
    m.setVariable("temp,dewp");
    m.setFilename(MET.c_str());
    VYK::Grids g;
    ASSERT_EQ(m.compute(g), 1);
    ASSERT_EQ(g.getNum(), 2);
    Domain scaled = northCentral();
    // The expected size comes from scaling the same domain by the grid factor, so it follows
    // scaleGrid and not a fixed number.
    scaled.scaleGrid(2);
    EXPECT_EQ(g.getDomain(0).nx, scaled.nx);
    // The value is read back from the grid at the station's position, and gridding need not
    // reproduce a report exactly, hence the tolerance of 1.5.
    VYK::EarthPoint fsd(43.582f, -96.742f);
    // KFSD at 12 hours: 77 F, dew point 55 F.
    EXPECT_NEAR(g.getValue(0, fsd), 77, 1.5);
    EXPECT_NEAR(g.getValue(1, fsd), 55, 1.5);

    VYK::GuideMesh none("pr=9,ft=12");
    none.setDomain(d);
    none.setVariable("temp");
    none.setFilename("/nonexistent/mos.dat");
    VYK::Grids g2;
    EXPECT_EQ(none.compute(g2), 0);
}

// The "model" setting picks the convention of the model's first piece, and "in_file" given as
// well still wins; the gridder's file settings are its reader's own.
TEST_F(GuideMeshTest, TheModelAndInFileSettingsChooseTheConvention) {
    auto file = [](VYK::Filename& f) { return std::string(f.getNameConv().getFile()); };
    VYK::Filename mos, gfs, raw;
    mos.setNameConv("mos_dat");
    gfs.setNameConv("gfs");
    raw.setNameConv("raw");
    // The checks below tell the conventions apart by their file patterns, so they would prove
    // nothing if these patterns were equal.
    ASSERT_NE(file(mos), file(gfs));
    ASSERT_NE(file(gfs), file(raw));
    MosRaw plain;
    EXPECT_EQ(file(plain), file(mos));
    // Built before any setting is made, so the mesh can follow the later ones only through
    // setFile.
    VYK::GuideMesh mesh;
    VYK::Vyk::resrc.set("model", "gfs");
    MosRaw byModel;
    EXPECT_EQ(file(byModel), file(gfs));
    mesh.setFile();
    EXPECT_EQ(file(mesh.getReader()), file(gfs));
    // "model" is still "gfs" here, which makes this a test of precedence and not just of "in_file"
    // alone.
    VYK::Vyk::resrc.set("in_file", "raw");
    MosRaw byFile;
    EXPECT_EQ(file(byFile), file(raw));
    mesh.setFile();
    EXPECT_EQ(file(mesh.getReader()), file(raw));
}
