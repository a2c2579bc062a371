// The Level II mosaic builder: threshold ranges, the sweep gathered into one-degree radials
// (gap fill, the sweep chosen), clear-air sites, the near-radar filters and placing on the
// image, on volumes written for each case and on the real Oklahoma City volume.

#include "radar/VolMosaic.h"
#include "../core/TestSupport.h"
#include "Lev2Builder.h"
#include "core/Const.h"
#include "core/Filename.h"
#include "core/Vyk.h"
#include "fields/Grid.h"
#include "geo/Domain.h"
#include "graphics/Image.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

using namespace VYK;
using lev2::Bytes;

namespace {

constexpr float LAT = 35.333f, LON = -97.278f; // KTLX, as the station list has it

class VolMosaicTest : public vyktest::InstalledData {
protected:
    void SetUp() override {
        vyktest::InstalledData::SetUp();
        Vyk::resrc.set("threshold", "");
        Vyk::resrc.set("parameter", "");
    }
    std::string write(char const* name, Bytes const& b) {
        return dir.write(name, std::string(b.begin(), b.end()));
    }
    vyktest::TempDir dir;
};

// A reflectivity moment of `gates` 500 m gates from 0 km, each byte `code` (dBZ = (code - 66) / 2).
lev2::Moment31 ref(int gates, int code) {
    return {"REF", gates,
            0,     500,
            8,     2.0f,
            66.0f, std::vector<unsigned char>(static_cast<size_t>(gates), static_cast<unsigned char>(code))};
}

// The code of a radial: its azimuth kept in the value, so each row of the polar array tells
// which radial filled it.
int codeOf(int az) { return 70 + az % 150; }

// One cut of one-degree radials at the azimuths given, each with its own value.
std::vector<Bytes> cut(int elevNum, std::vector<int> const& azimuths, int vcp = 12, int gates = 120) {
    std::vector<Bytes> radials;
    for (int az : azimuths)
        radials.push_back(lev2::message31(static_cast<float>(az), 0.5f * elevNum, elevNum,
                                          {ref(gates, codeOf(az) + (elevNum - 1) * 4)}, true, LAT, LON, vcp));
    return radials;
}

std::vector<int> allBut(std::vector<int> const& missing) {
    std::vector<int> az;
    for (int a = 0; a < 360; a++)
        if (std::find(missing.begin(), missing.end(), a) == missing.end())
            az.push_back(a);
    return az;
}

// A 1 km image of 201 x 201 pixels centred on the radar.
Image localImage(float lat = LAT, float lon = LON) {
    Domain d;
    d.proj = 1;
    d.p1 = 90;
    d.p2 = -98;
    d.clat = lat;
    d.clon = lon;
    d.nx = d.ny = 201;
    d.dx = d.dy = 0.01f;
    d.setParam();
    Image img;
    img.set(d, 8);
    img.allocData();
    return img;
}

int pixelAt(Image& img, float az, float km) {
    EarthPoint at;
    Domain::offsetLatLon(EarthPoint(LAT, LON), az, km, at);
    GridPoint g;
    img.tran(at, g);
    return img.getVal(static_cast<int>(std::lround(g.x)), static_cast<int>(std::lround(g.y)));
}

int echoes(Image& img) {
    int n = 0;
    for (int r = 0; r < img.height; r++)
        for (int c = 0; c < img.width; c++)
            n += img.getVal(c, r) > 0;
    return n;
}

TEST_F(VolMosaicTest, ThresholdRangesAndSingleValues) {
    struct Case {
        char const* list;
        int values; // without the sentinel
        float first, last;
    } const cases[] = {
        {"0-70/5", 15, 0, 70},
        {"-100,0-70/5", 16, -100, 70},
        {"-100,0,5", 3, -100, 5},
        {"0-2000/1", 199, 0, 198}, // at most 199 classes and the sentinel
    };
    for (Case const& c : cases) {
        VolMosaic b;
        b.setThres(c.list);
        EXPECT_EQ(b.getNumThres(), c.values + 1) << c.list;
        EXPECT_FLOAT_EQ(b.getThres(0), c.first) << c.list;
        EXPECT_FLOAT_EQ(b.getThres(c.values - 1), c.last) << c.list;
        EXPECT_FLOAT_EQ(b.getThres(c.values), 1000.0f) << c.list;
    }
    VolMosaic b; // the default classes, as the Level III mosaic has them
    EXPECT_EQ(b.getIndex(45), 11);
    EXPECT_EQ(b.getIndex(-105), 0);
    EXPECT_EQ(b.getIndex(70), 16);
    EXPECT_EQ(b.getIndex(1000), 17);
    b.setThres("");
    EXPECT_EQ(b.getIndex(45), 1) << "a table of the sentinel alone gives its count";
}

TEST_F(VolMosaicTest, ParameterItems) {
    VolMosaic b("comp,scan=3,range=150,noclar,crad=20,interp,ramp=20:0,late=5,id4");
    EXPECT_EQ(b.getArchive(), 1);
    EXPECT_EQ(b.getSweep(), 3);
    EXPECT_FLOAT_EQ(b.getRange(), 150);
    EXPECT_EQ(b.getClearAirUse(), 0);
    EXPECT_EQ(b.getClearRadius(), 20);
    EXPECT_EQ(b.getInterpolate(), 1);
    EXPECT_EQ(b.getRampCut(), 20);
    EXPECT_EQ(b.getRampLength(), 200);
    b.setFileType(0);
    EXPECT_EQ(b.getArchive(), 1) << "nothing turns archive input off";
}

TEST_F(VolMosaicTest, OneLostRadialIsFilledTwoAreNot) {
    std::string path =
        write("gap.ar2v", lev2::volume({{lev2::fixedMessage(2)}, cut(1, allBut({100, 200, 201}))}));
    VolMosaic b;
    Filename f(path.c_str());
    ASSERT_EQ(b.readSite(f), 1);
    ASSERT_TRUE(b.isRead());
    ASSERT_EQ(b.getNumGates(), 120);
    auto dbz = [](int az) { return (codeOf(az) - 66) / 2.0f; };
    EXPECT_FLOAT_EQ(b.getValue(99, 5), dbz(99));
    EXPECT_FLOAT_EQ(b.getValue(100, 5), dbz(99)) << "filled from the radial before";
    EXPECT_FLOAT_EQ(b.getValue(101, 119), dbz(101));
    EXPECT_FLOAT_EQ(b.getValue(200, 5), VolMosaic::NO_DATA);
    EXPECT_FLOAT_EQ(b.getValue(201, 5), VolMosaic::NO_DATA);
    EXPECT_FLOAT_EQ(b.getValue(202, 5), dbz(202));
}

TEST_F(VolMosaicTest, SweepChosenByScan) {
    std::vector<Bytes> two = cut(1, allBut({}));
    std::vector<Bytes> second = cut(2, allBut({}));
    std::string both = write("two.ar2v", lev2::volume({two, second}));
    std::string one = write("one.ar2v", lev2::volume({two}));
    VolMosaic b("scan=2");
    Filename f(both.c_str());
    ASSERT_EQ(b.readSite(f), 1);
    EXPECT_FLOAT_EQ(b.getValue(10, 0), (codeOf(10) + 4 - 66) / 2.0f) << "the second cut's values";
    Image img = localImage();
    Filename g(one.c_str());
    EXPECT_EQ(b.addSite(g, img), 1) << "the file was read";
    EXPECT_FALSE(b.isRead());
    EXPECT_EQ(b.addSite(img), 0) << "but it has no second sweep";
    EXPECT_EQ(echoes(img), 0);
}

// Clear air is coverage patterns 30 to 39 only; 121, 212 and 215 are precipitation patterns.
TEST_F(VolMosaicTest, ClearAirSitesLeftOutWithNoclar) {
    struct Case {
        int vcp;
        int mode;
    } const cases[] = {{12, 1}, {21, 1}, {31, 2}, {32, 2}, {35, 2}, {121, 1}, {212, 1}, {215, 1}};
    for (Case const& c : cases) {
        std::string path = write("v.ar2v", lev2::volume({cut(1, allBut({}), c.vcp)}));
        VolMosaic skip("noclar");
        Image img = localImage();
        Filename f(path.c_str());
        ASSERT_EQ(skip.addSite(f, img), 1);
        EXPECT_EQ(skip.getMode(), c.mode) << c.vcp;
        EXPECT_EQ(echoes(img) > 0, c.mode == 1) << c.vcp;
        EXPECT_FLOAT_EQ(img.getValue(11), 45) << "the value table is made either way";
    }
}

TEST_F(VolMosaicTest, NearRadarFiltersAndPlacing) {
    // Every gate 30 dBZ out to 60 km.
    std::vector<Bytes> radials;
    for (int az = 0; az < 360; az++)
        radials.push_back(
            lev2::message31(static_cast<float>(az), 0.5f, 1, {ref(120, 126)}, true, LAT, LON, 12));
    std::string path = write("flat.ar2v", lev2::volume({radials}));
    struct Case {
        char const* param;
        float km;
        int index; // 30 dBZ is class 8; cleared gates (-20 dBZ) class 1
    } const cases[] = {
        {"", 10, 8},        {"", 55, 8},          {"", 70, 0},           {"crad=20", 15, 1},
        {"crad=20", 25, 8}, {"ramp=40:40", 5, 1}, {"ramp=40:40", 30, 8}, {"interp", 30, 8},
    };
    for (Case const& c : cases) {
        VolMosaic b(c.param);
        Image img = localImage();
        Filename f(path.c_str());
        ASSERT_EQ(b.addSite(f, img), 1);
        for (float az : {0.0f, 90.0f, 225.0f})
            EXPECT_EQ(pixelAt(img, az, c.km), c.index) << c.param << " " << c.km << " km at " << az;
    }
}

TEST_F(VolMosaicTest, EchoesLieAtTheirAzimuth) {
    // 40 dBZ on the radials 80 to 100 only, nothing elsewhere.
    std::vector<Bytes> radials;
    for (int az = 0; az < 360; az++)
        radials.push_back(lev2::message31(static_cast<float>(az), 0.5f, 1,
                                          {ref(120, az >= 80 && az <= 100 ? 146 : 0)}, true, LAT, LON, 12));
    VolMosaic b;
    Image img = localImage();
    Filename f(write("east.ar2v", lev2::volume({radials})).c_str());
    ASSERT_EQ(b.addSite(f, img), 1);
    EXPECT_EQ(pixelAt(img, 90, 30), 10);
    EXPECT_EQ(pixelAt(img, 85, 50), 10);
    for (float az : {0.0f, 60.0f, 120.0f, 180.0f, 270.0f})
        EXPECT_EQ(pixelAt(img, az, 30), 1) << az;
}

// Gates counted from the first gate's range: 40 dBZ from 20 to 40 km lies there, not from
// the radar out to 20 km.
TEST_F(VolMosaicTest, GatesStartAtTheFirstGateRange) {
    lev2::Moment31 far{"REF", 40, 20000, 500, 8, 2.0f, 66.0f, std::vector<unsigned char>(40, 146)};
    std::vector<Bytes> radials;
    for (int az = 0; az < 360; az++)
        radials.push_back(lev2::message31(static_cast<float>(az), 0.5f, 1, {far}, true, LAT, LON, 12));
    Filename f(write("far.ar2v", lev2::volume({radials})).c_str());
    for (char const* param : {"", "interp"}) {
        VolMosaic b(param);
        Image img = localImage();
        ASSERT_EQ(b.addSite(f, img), 1);
        for (float az : {0.0f, 90.0f, 225.0f}) {
            SCOPED_TRACE(testing::Message() << param << " " << az);
            EXPECT_EQ(pixelAt(img, az, 10), 0);
            EXPECT_EQ(pixelAt(img, az, 19), 0);
            EXPECT_EQ(pixelAt(img, az, 21), 10);
            EXPECT_EQ(pixelAt(img, az, 39), 10);
            EXPECT_EQ(pixelAt(img, az, 45), 0);
        }
        // The near-radar filters still count the range from the radar.
        VolMosaic near("crad=30");
        Image cleared = localImage();
        ASSERT_EQ(near.addSite(f, cleared), 1);
        EXPECT_EQ(pixelAt(cleared, 90, 25), 1);
        EXPECT_EQ(pixelAt(cleared, 90, 35), 10);
    }
}

TEST_F(VolMosaicTest, ImageWithoutDomainTakesTheSites) {
    std::string path = write("v.ar2v", lev2::volume({cut(1, allBut({}))}));
    VolMosaic b;
    Image img;
    Filename f(path.c_str());
    ASSERT_EQ(b.addSite(f, img), 1);
    EXPECT_EQ(img.width, 3 * 120 + 1);
    EXPECT_EQ(img.height, 2 * 120 + 1);
    EXPECT_STREQ(img.getInfo(), "Level II Base refl mosaic [dBZ]");
    EXPECT_GT(echoes(img), 30000);
}

TEST_F(VolMosaicTest, RadarPlacedByItsVolumeOrRefused) {
    Bytes placed = lev2::volume({cut(1, allBut({}))}, true, lev2::volumeHeader("AR2V0006.", "KZZZ"));
    std::vector<Bytes> bare;
    for (int az = 0; az < 360; az++)
        bare.push_back(lev2::message31(static_cast<float>(az), 0.5f, 1, {ref(120, 126)}, false));
    Bytes nowhere = lev2::volume({bare}, true, lev2::volumeHeader("AR2V0006.", "KZZZ"));
    VolMosaic b;
    Filename f(write("placed.ar2v", placed).c_str());
    EXPECT_EQ(b.readSite(f), 1);
    EXPECT_NEAR(b.getInfo().latitude, LAT, 1e-4);
    Vyk::setMessageLevel("error");
    Filename g(write("nowhere.ar2v", nowhere).c_str());
    EXPECT_EQ(b.readSite(g), 0) << "never placed at a default point";
    Filename missing("/nonexistent/volume.ar2v");
    EXPECT_EQ(b.readSite(missing), 0);
    Vyk::setMessageLevel("print,error,warn,mess");
}

// Cut volumes read as far as they go; nothing reads past the polar array or the records.
TEST_F(VolMosaicTest, DamagedVolumes) {
    Bytes whole = lev2::volume({{lev2::fixedMessage(2)}, cut(1, allBut({})), cut(2, allBut({}))});
    Vyk::setMessageLevel("error");
    for (size_t at : {size_t(0), size_t(30), whole.size() / 4, whole.size() / 2, whole.size() - 10}) {
        Bytes part(whole.begin(), whole.begin() + static_cast<long>(at));
        VolMosaic b;
        Image img = localImage();
        Filename f(write("cut.ar2v", part).c_str());
        b.addSite(f, img);
        if (b.isRead()) {
            EXPECT_LE(b.getNumGates(), 120);
        }
    }
    // Garbled message fields (azimuths, gate counts, intervals, elevation numbers) of a volume
    // of plain messages, where no compression stands between the damage and the mosaic.
    std::vector<Bytes> messages = cut(1, allBut({}), 12, 40);
    Bytes plain = lev2::plainVolume(messages);
    std::mt19937 random(47);
    for (int k = 0; k < 60; k++) {
        Bytes bad = plain;
        for (int n = 0; n < 40; n++)
            bad[24 + random() % (bad.size() - 24)] = static_cast<unsigned char>(random());
        VolMosaic b(k % 2 ? "interp" : "");
        Image img = localImage();
        Filename f(write("garbled.ar2v", bad).c_str());
        b.addSite(f, img);
        if (b.isRead()) {
            EXPECT_LE(b.getNumGates(), VolMosaic::MAX_GATES);
        }
    }
    Vyk::setMessageLevel("print,error,warn,mess");
}

TEST_F(VolMosaicTest, MaskNeedsWinterClasses) {
    VolMosaic b;
    Image img = localImage();
    b.setup(img);
    Grid mask;
    EXPECT_EQ(b.applyMask(img, mask), 0) << "the default table has no winter classes";
    b.setThres("-100,0-70/5,100-170/5,200-270/5");
    EXPECT_EQ(b.getFreezing(9), 24);
    EXPECT_EQ(b.getSnow(9), 39);
    EXPECT_EQ(b.applyMask(img, mask), 1);
}

TEST_F(VolMosaicTest, OklahomaCityLowestSweep) {
    VolMosaic b;
    Filename f((std::string(VYK_RADAR_SAMPLES_DIR) + "/l2_msg31_ktlx_20170101_0300_vcp32_bz2.ar2v").c_str());
    ASSERT_EQ(b.readSite(f), 1);
    EXPECT_EQ(b.getNumGates(), 1832);
    EXPECT_EQ(b.getMode(), 2) << "VCP 32 is a clear-air pattern";
    EXPECT_STREQ(b.getInfo().identifier, "TLX");
    // Gates below the radar's threshold read as no data too; near the radar every degree has
    // some echo.
    int filled = 0;
    for (int a = 0; a < 360; a++) {
        bool any = false;
        for (int g = 0; g < 400 && !any; g++)
            any = b.getValue(a, g) != VolMosaic::NO_DATA;
        filled += any;
    }
    EXPECT_EQ(filled, 360) << "the half-degree radials fill every degree";
    Image img = localImage();
    b.addSite(img);
    // Every pixel from the first gate, 2.125 km out, lies within the sweep's reach; the score
    // of pixels nearer the radar are not covered.
    EXPECT_EQ(pixelAt(img, 0, 0), 0);
    EXPECT_EQ(pixelAt(img, 90, 1), 0);
    EXPECT_GE(pixelAt(img, 90, 3), 1);
    EXPECT_LE(img.width * img.height - echoes(img), 25);
}

} // namespace
