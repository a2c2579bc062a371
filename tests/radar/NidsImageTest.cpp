// The mosaic builder: colour classes, winter classes, the near-radar filters, the merging rule and
// the placing of gates, on small products written for each case and on the real samples.

#include "radar/NidsImage.h"
#include "../core/TestSupport.h"
#include "ProductBuilder.h"
#include "core/Const.h"
#include "core/Filename.h"
#include "core/FloatArray.h"
#include "core/Vyk.h"
#include "fields/Grid.h"
#include "geo/Domain.h"
#include "graphics/Image.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace VYK;

namespace {

constexpr char const* FORTY_SIX = "-100,0,5,10,15,20,25,30,35,40,45,50,55,60,65,70,"
                                  "100,105,110,115,120,125,130,135,140,145,150,155,160,165,170,"
                                  "200,205,210,215,220,225,230,235,240,245,250,255,260,265,270";

class NidsImageTest : public ::testing::Test {
protected:
    void SetUp() override {
        Vyk::resrc.set("threshold", "");
        Vyk::resrc.set("parameter", "");
    }
    vyktest::TempDir dir;

    // A base reflectivity product of 230 one-km bins on 360 radials, every bin of level `level`
    // (the levels are 5 dBZ apart, level 3 made 11 dBZ), at the position given.
    std::string product(char const* name, int level, float lat = 33.172f, float lon = -86.770f,
                        int code = 19) {
        vyktest::ProductSpec spec;
        spec.code = code;
        spec.lat = lat;
        spec.lon = lon;
        spec.levels[3] = 11;
        std::vector<vyktest::Radial> radials;
        for (int k = 0; k < 360; k++) {
            std::vector<int> runs(15, 0xF0 | level);
            runs.push_back(0x50 | level);
            radials.push_back({static_cast<float>(k), 1.0f, runs});
        }
        return dir.write(name, vyktest::buildProduct(spec, vyktest::radialPacket(230, radials)));
    }
};

// A 1 km image of 601 x 601 pixels centred on the radar.
Image localImage(float lat = 33.172f, float lon = -86.770f) {
    Domain d;
    d.proj = 1;
    d.p1 = 90;
    d.p2 = -98;
    d.clat = lat;
    d.clon = lon;
    d.nx = d.ny = 601;
    d.dx = d.dy = 0.01f;
    d.setParam();
    Image img;
    img.set(d, 8);
    img.allocData();
    return img;
}

// The pixel of the image at the earth position given.
int pixelAt(Image& img, EarthPoint e) {
    GridPoint g;
    img.tran(e, g);
    return img.getVal(static_cast<int>(std::lround(g.x)), static_cast<int>(std::lround(g.y)));
}

// The point `km` from the radar at azimuth `az`.
EarthPoint from(float az, float km, float lat = 33.172f, float lon = -86.770f) {
    EarthPoint out;
    Domain::offsetLatLon(EarthPoint(lat, lon), az, km, out);
    return out;
}

} // namespace

TEST_F(NidsImageTest, ColourIndexOfValues) {
    NidsImage b;
    EXPECT_EQ(b.getNumThres(), 17);
    struct {
        float v;
        int index;
    } cases[] = {{45, 11}, {-105, 0}, {-100, 1},  {-20, 1}, {0, 2},
                 {70, 16}, {999, 16}, {1000, 17}, {NAN, 0}, {-1e30f, 0}};
    for (auto const& c : cases)
        EXPECT_EQ(b.getIndex(c.v), c.index) << c.v;
    // No values at all: only the sentinel, and everything below it is no echo.
    b.setThres("");
    EXPECT_EQ(b.getNumThres(), 1);
    EXPECT_EQ(b.getIndex(50), 0);
    EXPECT_EQ(b.getIndex(1000), 1);
}

TEST_F(NidsImageTest, WinterClassesOfTheFortySixValueList) {
    NidsImage b;
    b.setThres(FORTY_SIX);
    EXPECT_EQ(b.getNumThres(), 47);
    EXPECT_EQ(b.getFreezing(9), 24); // 40 dBZ: threshold 140
    EXPECT_EQ(b.getSnow(9), 39);     // threshold 240
    EXPECT_FLOAT_EQ(b.getThres(24), 140);
    EXPECT_FLOAT_EQ(b.getThres(39), 240);
    EXPECT_EQ(b.getFreezing(0), 0); // the no-echo class leads
    EXPECT_EQ(b.getSnow(0), 0);
    EXPECT_EQ(b.getFreezing(15), 30); // 70 -> 170
    // Without winter classes every ordinary class stays unmatched.
    NidsImage plain;
    EXPECT_EQ(plain.getFreezing(5), -1);
    // A list without snow classes matches freezing only (the warnings name each class).
    b.setThres("-100,0,10,20,100,110,120");
    EXPECT_EQ(b.getFreezing(2), 5);
    EXPECT_EQ(b.getSnow(2), -1);
}

TEST_F(NidsImageTest, ParameterItems) {
    struct {
        char const* text;
        int radius, cut, length, clearAir, interp, box;
    } cases[] = {
        {"crad=20", 20, Const::MISS, Const::MISS, 1, 0, 0},
        {"ramp=20:100", 0, 20, 100, 1, 0, 0},
        {"RAMP=20", 0, 20, 200, 1, 0, 0},
        {"noclar,interp,box", 0, Const::MISS, Const::MISS, 0, 1, 1},
        {"noclar,clar,rala,unknown", 0, Const::MISS, Const::MISS, 1, 0, 0},
    };
    for (auto const& c : cases) {
        NidsImage b(c.text);
        EXPECT_EQ(b.getClearRadius(), c.radius) << c.text;
        EXPECT_EQ(b.getRampCut(), c.cut) << c.text;
        EXPECT_EQ(b.getRampLength(), c.length) << c.text;
        EXPECT_EQ(b.getClearAirUse(), c.clearAir) << c.text;
        EXPECT_EQ(b.getInterpolate(), c.interp) << c.text;
        EXPECT_EQ(b.getBox(), c.box) << c.text;
    }
}

TEST_F(NidsImageTest, ValueTableFollowsThresholds) {
    NidsImage b;
    Image img = localImage();
    b.setup(img);
    EXPECT_EQ(img.colorType, 2);
    EXPECT_FLOAT_EQ(img.getValue(0), -150);
    EXPECT_FLOAT_EQ(img.getValue(1), -100);
    EXPECT_FLOAT_EQ(img.getValue(11), 45);
    EXPECT_FLOAT_EQ(img.getValue(17), 1000);
    b.setThres(FORTY_SIX);
    b.setup(img);
    EXPECT_FLOAT_EQ(img.getValue(25), 140);
    EXPECT_FLOAT_EQ(img.getValue(47), 1000);
}

TEST_F(NidsImageTest, ClearRadiusAndRamp) {
    // Level 2 is 10 dBZ, level 3 11 dBZ.
    Filename ten, eleven;
    ten.set(product("ten", 2).c_str());
    eleven.set(product("eleven", 3).c_str());
    struct {
        char const* param;
        Filename* file;
        float km;
        bool kept;
    } cases[] = {
        {"crad=20", &ten, 15, false},
        {"crad=20", &ten, 25, true},
        {"crad=20", &ten, 2, false},
        {"ramp=20:100", &ten, 48, false},
        {"ramp=20:100", &eleven, 48, true},
        {"ramp=20:100", &ten, 58, true},
        {"", &ten, 5, true},
    };
    for (auto const& c : cases) {
        NidsImage b(c.param);
        Image img = localImage();
        ASSERT_EQ(b.addSite(*c.file, img), 1);
        int want = c.kept ? b.getIndex(c.file == &ten ? 10 : 11) : b.getIndex(-20);
        for (float az : {0.0f, 90.0f, 200.0f})
            EXPECT_EQ(pixelAt(img, from(az, c.km)), want) << c.param << " at " << c.km << " km, " << az;
    }
}

TEST_F(NidsImageTest, CoverageEndsAtTheLastBin) {
    Filename f;
    f.set(product("p", 8).c_str()); // 40 dBZ
    for (char const* param : {"", "interp", "box"}) {
        NidsImage b(param);
        Image img = localImage();
        ASSERT_EQ(b.addSite(f, img), 1);
        EXPECT_EQ(pixelAt(img, from(45, 100)), 10) << param;
        EXPECT_EQ(pixelAt(img, from(300, 225)), 10) << param;
        EXPECT_EQ(pixelAt(img, from(300, 240)), 0) << param;
        EXPECT_STREQ(img.getInfo(), b.getData().info);
    }
}

// Interpolation blends neighbour radials across north and takes the outer bin as its own
// neighbour: a uniform product stays uniform up to its edge.
TEST_F(NidsImageTest, InterpolationWrapsAtNorthAndClampsTheEdge) {
    Filename f;
    f.set(product("p", 8).c_str());
    NidsImage b("interp");
    Image img = localImage();
    ASSERT_EQ(b.addSite(f, img), 1);
    int covered = 0;
    for (int row = 0; row < img.height; row++)
        for (int col = 0; col < img.width; col++) {
            int v = img.getVal(col, row);
            if (v == 0)
                continue;
            covered++;
            // 40 dBZ + the class-centre offset; the radar's own pixel is cleared.
            if (v != 10) {
                EXPECT_EQ(v, 1) << col << "," << row;
            }
        }
    EXPECT_GT(covered, 150000);
    EXPECT_EQ(pixelAt(img, from(359.7f, 120)), 10);
    EXPECT_EQ(pixelAt(img, from(0.3f, 229)), 10);
}

TEST_F(NidsImageTest, FoldedNeighboursStayFolded) {
    // Level 0 of these products is range folded (-90); the composite reflectivity with clutter
    // removed is one of the reflectivity products that get no offset.
    Filename f;
    f.set(product("v", 0, 33.172f, -86.770f, 67).c_str());
    NidsImage b("interp");
    Image img = localImage();
    ASSERT_EQ(b.addSite(f, img), 1);
    EXPECT_FLOAT_EQ(b.getData().values[1000], -90);
    EXPECT_EQ(pixelAt(img, from(10, 50)), 1);
}

TEST_F(NidsImageTest, LargerIndexWinsWhateverTheOrder) {
    Filename weak, strong;
    weak.set(product("weak", 4).c_str());                     // 20 dBZ
    strong.set(product("strong", 10, 33.6f, -86.3f).c_str()); // 50 dBZ, 64 km away
    Image a = localImage(), c = localImage();
    NidsImage b;
    ASSERT_EQ(b.addSite(weak, a), 1);
    ASSERT_EQ(b.addSite(strong, a), 1);
    ASSERT_EQ(b.addSite(strong, c), 1);
    ASSERT_EQ(b.addSite(weak, c), 1);
    ASSERT_EQ(a.getDataSize(), c.getDataSize());
    int same = 0;
    for (long long k = 0; k < a.getDataSize(); k++)
        same += a.data[k] == c.data[k];
    EXPECT_EQ(same, a.getDataSize());
    EXPECT_EQ(pixelAt(a, EarthPoint(33.4f, -86.5f)), 12); // both cover: the stronger
    EXPECT_EQ(pixelAt(a, from(225, 200)), 6);             // only the weak one
}

TEST_F(NidsImageTest, ClearAirSitesSkipped) {
    vyktest::ProductSpec spec;
    spec.mode = 1;
    std::string path = dir.write(
        "clear", vyktest::buildProduct(spec, vyktest::radialPacket(20, vyktest::evenRadials(360, 0x5A))));
    Filename f;
    f.set(path.c_str());
    Image img = localImage();
    NidsImage skip("noclar");
    EXPECT_EQ(skip.addSite(f, img), 0);
    NidsImage use;
    EXPECT_EQ(use.addSite(f, img), 1);
    EXPECT_EQ(pixelAt(img, from(90, 3)), 12);
}

TEST_F(NidsImageTest, MaskRecodesIntoWinterClasses) {
    NidsImage b;
    b.setThres(FORTY_SIX);
    Image img = localImage();
    b.setup(img);
    // Three columns of 40 dBZ (index 10), and one of 75 dBZ (index 17) whose 175 class is
    // missing from the list.
    for (int row = 0; row < img.height; row++) {
        img.setPixel(100, row, 10);
        img.setPixel(300, row, 10);
        img.setPixel(500, row, 10);
        img.setPixel(501, row, b.getIndex(75));
    }
    EXPECT_EQ(b.getIndex(75), 16);
    Grid mask(601, 601);
    Domain d = img.getDomain();
    mask.setDomain(d);
    for (int j = 0; j < 601; j++)
        for (int i = 0; i < 601; i++)
            mask.setValue(i, j, i < 200 ? 0.0f : (i < 400 ? 1.0f : 2.0f));
    ASSERT_EQ(b.applyMask(img, mask), 1);
    EXPECT_EQ(img.getVal(100, 50), 10);
    EXPECT_EQ(img.getVal(300, 50), 25); // freezing class 24
    EXPECT_EQ(img.getVal(500, 50), 40); // snow class 39
    EXPECT_EQ(img.getVal(20, 50), 0);   // no echo is never recoded
    EXPECT_EQ(img.cutBase, 1);
}

TEST_F(NidsImageTest, UnmatchedWinterClassKeepsItsEcho) {
    NidsImage b;
    b.setThres("-100,0,10,20,100,110,120");
    Image img = localImage();
    b.setup(img);
    img.setPixel(10, 10, 3); // 10 dBZ: freezing 110 (class 5), no snow class
    Grid mask(601, 601);
    Domain d = img.getDomain();
    mask.setDomain(d);
    for (int j = 0; j < 601; j++)
        for (int i = 0; i < 601; i++)
            mask.setValue(i, j, 2.0f);
    b.applyMask(img, mask);
    EXPECT_EQ(img.getVal(10, 10), 3);
}

TEST_F(NidsImageTest, SingleProductImageOnItsOwnDomain) {
    Filename f;
    f.set(product("p", 8).c_str());
    NidsImage b;
    Image img;
    ASSERT_EQ(b.setImage(f, img), 1);
    EXPECT_EQ(img.width, 461);
    EXPECT_EQ(img.getVal(230, 100), 10);
    EXPECT_EQ(img.getVal(2, 2), 0);
    Filename none;
    none.set(dir.file("none").c_str());
    EXPECT_EQ(b.setImage(none, img), 0);
}

// Damaged products: every truncation of a real product is read and merged without a crash,
// and a site that could not be read leaves the image as it was.
TEST_F(NidsImageTest, DamagedProductsNeverCrash) {
    std::string whole =
        vyktest::readAll(std::string(VYK_RADAR_SAMPLES_DIR) + "/l3_p19_n0r_kbmx_20150102_0205_wmo.nids");
    ASSERT_GT(whole.size(), 1000u);
    NidsImage b;
    Image img = localImage();
    for (size_t n : {size_t(0), size_t(10), size_t(60), size_t(150), whole.size() / 3, whole.size() - 7}) {
        Filename f;
        f.set(dir.write("cut", whole.substr(0, n)).c_str());
        b.addSite(f, img);
    }
    NidsImage fresh;
    EXPECT_EQ(fresh.addSite(img), 0); // nothing held
    Filename none;
    none.set(dir.file("missing").c_str());
    EXPECT_EQ(fresh.addSite(none, img), 0);
}

// Where the mosaic puts bin b of radial a of a real product, against the geodesic point at that
// azimuth and range on the WGS84 ellipsoid (pyproj Geod.fwd, computed once for these cases).
TEST_F(NidsImageTest, GatesLieOnTheGeodesicPoints) {
    struct {
        float az, km, lat, lon;
    } cases[] = {
        {0, 10, 33.2622f, -86.7700f},   {0, 100, 34.0736f, -86.7700f},   {0, 229, 35.2364f, -86.7700f},
        {45, 10, 33.2357f, -86.6941f},  {45, 100, 33.8072f, -86.0063f},  {45, 229, 34.6194f, -85.0044f},
        {90, 10, 33.1720f, -86.6628f},  {90, 100, 33.1674f, -85.6979f},  {90, 229, 33.1478f, -84.3153f},
        {135, 10, 33.1082f, -86.6942f}, {135, 100, 32.5321f, -86.0173f}, {135, 229, 31.7001f, -85.0620f},
        {180, 10, 33.0818f, -86.7700f}, {180, 100, 32.2703f, -86.7700f}, {180, 229, 31.1069f, -86.7700f},
        {225, 10, 33.1082f, -86.8458f}, {225, 100, 32.5321f, -87.5227f}, {225, 229, 31.7001f, -88.4780f},
        {270, 10, 33.1720f, -86.8772f}, {270, 100, 33.1674f, -87.8421f}, {270, 229, 33.1478f, -89.2247f},
        {315, 10, 33.2357f, -86.8459f}, {315, 100, 33.8072f, -87.5337f}, {315, 229, 34.6194f, -88.5356f},
        {359, 10, 33.2622f, -86.7719f}, {359, 100, 34.0734f, -86.7889f}, {359, 229, 35.2361f, -86.8139f},
    };
    Filename f;
    f.set((std::string(VYK_RADAR_SAMPLES_DIR) + "/l3_p19_n0r_kbmx_20150102_0205_wmo.nids").c_str());
    NidsImage b;
    ASSERT_EQ(b.readSite(f), 1);
    NidsData const& d = b.getData();
    ASSERT_EQ(d.type, 0);
    ASSERT_EQ(d.nx, 360);
    ASSERT_EQ(d.ny, 230);
    Domain polar(d.domain);
    float res = b.getInfo().res;
    ASSERT_FLOAT_EQ(res, 1.0f);
    for (auto const& c : cases) {
        // The earth point of the gate, and the gate the mosaic samples at the geodesic point.
        EarthPoint e;
        ASSERT_EQ(polar.tran(GridPoint(c.az / polar.dx, c.km / res), e), 1);
        EXPECT_LT(Domain::calcEarthDist(e, EarthPoint(c.lat, c.lon)), 3.0f) << c.az << " " << c.km;
        EarthPoint geo(c.lat, c.lon);
        GridPoint g;
        ASSERT_EQ(polar.tran(geo, g), 1);
        EXPECT_NEAR(g.y * res, c.km, 3.0f) << c.az << " " << c.km;
        float daz = std::fabs(g.x * polar.dx - c.az);
        daz = std::min(daz, 360 - daz);
        EXPECT_LT(daz * c.km * 3.14159f / 180, 3.0f) << c.az << " " << c.km;
    }
}
