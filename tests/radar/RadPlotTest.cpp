// The radar plot dispatcher: its input types, the member each slot reaches, the default fill of
// the images it draws itself, and the reviewed pictures of a Level III product and of a
// Kavouras composite drawn through it.

#include "radar/RadPlot.h"
#include "../core/TestSupport.h"
#include "../graphics/FileDeviceSupport.h"
#include "../graphics/XvfbSupport.h"
#include "../plot/RecordSupport.h"
#include "CompositeWriter.h"
#include "core/Vyk.h"
#include "geo/Domain.h"
#include "geo/DomainTool.h"
#include "graphics/ColorMap.h"
#include "graphics/Image.h"
#include "graphics/RGB.h"
#include "plot/Plot.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>

using namespace VYK;

namespace {

std::string sample(char const* name) { return std::string(VYK_RADAR_SAMPLES_DIR) + "/" + name; }

void resetSettings() {
    Vyk::resrc.clear();
    Vyk::setDatabasePath(VYK_DATA_DIR);
}

class RadPlotTest : public testing::Test {
protected:
    void SetUp() override { resetSettings(); }
    void TearDown() override { resetSettings(); }
    vyktest::TempDir dir;
};

// A Kavouras composite of the coarse grid: rain in a band from Texas to the Great Lakes with
// cores of 50 to 60 dBZ, lighter rain over the north-east and showers in the west.
std::string kavouras() {
    struct Cell {
        float lat, lon, radius, peak; // degrees; level at the centre
    } const cells[] = {
        {31.0f, -97.5f, 3.0f, 11}, {34.5f, -94.0f, 2.5f, 10}, {37.5f, -91.0f, 2.8f, 9},
        {40.5f, -88.0f, 2.2f, 8},  {43.0f, -84.0f, 3.5f, 5},  {42.0f, -75.0f, 3.0f, 4},
        {45.0f, -121.0f, 2.0f, 5}, {39.0f, -108.0f, 1.5f, 6},
    };
    std::string s;
    for (int row = 0; row < 2880; ++row) {
        float lat = 39.0f + (1439.5f - row) * 0.0171874f;
        int level = -1, n = 0;
        auto flush = [&]() {
            if (n == 0)
                return;
            s += static_cast<char>(64 + level); // the level and its first pixel
            for (int left = n - 1; left > 0; left -= 255)
                s += vyktest::bytesOf({36, left > 255 ? 255 : left});
        };
        for (int col = 0; col < 2560; ++col) {
            float lon = -96.0f + (col - 1279.5f) * 0.0257812f;
            float best = 0;
            for (Cell const& c : cells) {
                float d = std::hypot(lat - c.lat, (lon - c.lon) * std::cos(lat * 0.01745f)) / c.radius;
                if (d < 1)
                    best = std::max(best, c.peak * (1 - d * d) + (d < 0.8f ? 1 : 0));
            }
            int l = best >= 1 ? std::min(static_cast<int>(best), 12) : 16; // 16: no echo
            if (l != level) {
                flush();
                level = l;
                n = 0;
            }
            ++n;
        }
        flush();
    }
    vyktest::KavradSpec spec;
    spec.stream = s + vyktest::bytesOf({33});
    return vyktest::kavradFile(spec);
}

} // namespace

TEST_F(RadPlotTest, InputTypes) {
    struct {
        char const* text;
        int type;
    } const cases[] = {
        {"nowrad", RadPlot::NOWRAD},    {"kavx", RadPlot::KAVRAD}, {"NIDS", RadPlot::KAVRAD}, // unknown: kept
        {"rcmsite", RadPlot::RCM_SITE}, {"rcmg", RadPlot::RCM},    {"lev2z", RadPlot::LEV2},
        {"nids", RadPlot::NIDS},        {"ginip", RadPlot::GINI},  {"img", RadPlot::IMG},
        {"grib", RadPlot::GRIB},        {"no", RadPlot::GRIB},     {"rcm", RadPlot::RCM},
    };
    RadPlot r;
    EXPECT_EQ(r.getInput(), RadPlot::RCM) << "coded messages first";
    for (auto const& c : cases) {
        r.setInput(c.text);
        EXPECT_EQ(r.getInput(), c.type) << c.text;
    }
    RadPlot site("in=rcmsite");
    EXPECT_EQ(site.rcm.input, RcmPlot::SITE);
    RadPlot grid("in=rcmg");
    EXPECT_EQ(grid.rcm.input, RcmPlot::GRID);
    // The digitized-radar plot is set up with its own words for the summary and a site.
    RadPlot mdr("in=mdr");
    EXPECT_EQ(mdr.getInput(), RadPlot::MDR);
    EXPECT_EQ(mdr.mdr.mode, 1);
    RadPlot mdrSite("in=mdrsite");
    EXPECT_EQ(mdrSite.getInput(), RadPlot::MDR_SITE);
    EXPECT_EQ(mdrSite.mdr.mode, 0);
    EXPECT_EQ(RadPlot::getType("kavouras"), RadPlot::KAVRAD);
    EXPECT_EQ(RadPlot::getType("ka"), 0);
    EXPECT_EQ(RadPlot::getType("Grib"), 0) << "compared in their case";
    // A convention of a known file type sets the type.
    RadPlot byConv("nc=gfs");
    EXPECT_EQ(byConv.getInput(), RadPlot::GRIB);
}

TEST_F(RadPlotTest, DomainByType) {
    Domain us, d;
    DomainTool::set(us, "us");
    RadPlot site("in=rcmsite,id=BMX");
    ASSERT_EQ(site.getDomain(d), 1);
    EXPECT_EQ(d.proj, 1);
    EXPECT_EQ(d.nx, 90);
    EXPECT_NEAR(d.clat, 33.172f, 1e-3) << "the coded-message plot's site domain";
    RadPlot mdrSite("in=mdrsite,id=BMX");
    Domain own;
    mdrSite.mdr.getDomain(own);
    ASSERT_EQ(mdrSite.getDomain(d), 1);
    EXPECT_TRUE(Domain::compare(d, own)) << "the digitized-radar plot's site domain";
    EXPECT_FALSE(Domain::compare(d, us));
    RadPlot mosaic("in=rcm,id=BMX");
    ASSERT_EQ(mosaic.getDomain(d), 1);
    EXPECT_TRUE(Domain::compare(d, us));
    RadPlot nowrad("in=nowrad");
    ASSERT_EQ(nowrad.getDomain(d), 1);
    EXPECT_TRUE(Domain::compare(d, us));

    // The product and volume plots answer for their files; the file name reaches them.
    RadPlot nids("in=nids");
    nids.setFilename(sample("l3_p19_n0r_kbmx_20150102_0205_wmo.nids").c_str());
    nids.nids.getDomain(own);
    ASSERT_EQ(nids.getDomain(d), 1);
    EXPECT_TRUE(Domain::compare(d, own));
    EXPECT_EQ(d.ny, 461);
    RadPlot lev2("in=lev2");
    lev2.setFilename(sample("l2_msg31_ktlx_20170101_0300_vcp32_bz2.ar2v").c_str());
    ASSERT_EQ(lev2.getDomain(d), 1);
    EXPECT_NEAR(d.clat, 35.333f, 0.01f);
    Date when(2017, 1, 1, 3, 0, 0);
    lev2.setFilename(when, "unused");
    Date got;
    lev2.getDate(got);
    lev2.lev2.getDate(when);
    EXPECT_EQ(got.getSeconds(), when.getSeconds()) << "the date reaches the level II plot";
}

// The images the dispatcher draws itself take the reflectivity classes unless a fill is given.
TEST_F(RadPlotTest, DefaultFill) {
    Image img;
    img.set(10, 10, 8);
    img.allocData();
    img.setColorType(2);
    img.allocValues();
    img.setValue(0, -100.0f);
    for (int k = 1; k <= 16; ++k)
        img.setValue(k, 5.0f * k + 2); // index 10: 52 dBZ
    img.setValue(17, 1000.0f);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            img.setPixel(x, y, 10);
    struct {
        char const* fill;
        char const* colour;
    } const cases[] = {{"", "lred"}, {"-100:off,20:green", "green"}};
    for (auto const& c : cases) {
        RadPlot r;
        if (c.fill[0])
            r.setColorFill(c.fill); // a parameter list would split the fill at its commas
        record::Recorder rec;
        Plot& p = rec.get();
        ASSERT_EQ(r.draw(p, img), 1);
        ColorMap map;
        p.getColorMap(map);
        RGB want, got;
        ASSERT_TRUE(map.get(map.getInd(c.colour), want));
        r.image.getImage().getRGB(10, got);
        EXPECT_FLOAT_EQ(got.r, want.r) << c.fill;
        EXPECT_FLOAT_EQ(got.g, want.g) << c.fill;
        EXPECT_FLOAT_EQ(got.b, want.b) << c.fill;
    }
}

// A file that cannot be opened is named, and nothing is drawn.
TEST_F(RadPlotTest, UnreadableFiles) {
    struct {
        char const* input;
        char const* message;
    } const cases[] = {
        {"nowrad", "RadPlot: Unable to open Nowrad file"}, {"kav", "RadPlot: Unable to open Kavrad file"},
        {"img", "RadPlot: Unable to open Image file"},     {"ginip", "RadPlot: Unable to open Image file"},
        {"grib", "RadPlot: Unable to open GRIB file"},
    };
    std::string junk = dir.write("junk", "not a radar file\n");
    for (auto const& c : cases) {
        RadPlot r((std::string("in=") + c.input).c_str());
        r.setFilename(dir.file("absent").c_str());
        record::Recorder rec;
        testing::internal::CaptureStderr();
        EXPECT_EQ(r.draw(rec.get()), 0) << c.input;
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find(c.message), std::string::npos) << c.input << ": " << err;
        EXPECT_TRUE(rec.finish().empty()) << c.input;
    }
    // A file that opens but is no composite draws nothing either.
    RadPlot kav("in=kav");
    kav.setFilename(junk.c_str());
    record::Recorder rec;
    testing::internal::CaptureStderr();
    EXPECT_EQ(kav.draw(rec.get()), 0);
    testing::internal::GetCapturedStderr();
}

namespace {

class RadPicture : public xvfb::Suite<> {
protected:
    void prepare() override {
        resetSettings();
        filedev::makeOutputDirs();
        std::string out;
        filedev::run("mkdir -p " + std::string(VYK_BUILD_DIR) + "/test-output/radar", out);
    }
    void TearDown() override { resetSettings(); }
    char const* skipped() const override { return "radar picture tests"; }

    int drawFrame(RadPlot& r, Domain& d, std::string const& path, int width) {
        Vyk::resrc.set("output", ("png:" + path).c_str());
        int height = static_cast<int>(width * static_cast<float>(d.ny) / d.nx) + 40;
        Plot p(("ge=" + std::to_string(width) + "x" + std::to_string(height)).c_str());
        if (!p.getGraph().isOpen())
            return -1;
        p.setPanel(d);
        int result = r.draw(p);
        p.drawLabels();
        testing::internal::CaptureStdout();
        p.manage();
        testing::internal::GetCapturedStdout();
        return result;
    }
    vyktest::TempDir dir;
};

} // namespace

TEST_F(RadPicture, LevelIIIProduct) {
    RadPlot r("in=nids,map,dist=100:200,site");
    r.setFilename(sample("l3_p19_n0r_kbmx_20150102_0205_wmo.nids").c_str());
    Domain d;
    ASSERT_EQ(r.getDomain(d), 1);
    std::string path = dir.file("rad_nids.png");
    ASSERT_EQ(drawFrame(r, d, path, 820), 1);
    filedev::expectPicture(path, "../radar/picture_rad_n0r_kbmx.png", 8, 300);
}

TEST_F(RadPicture, KavourasComposite) {
    RadPlot r("in=kav,map");
    r.setFilename(dir.write("18450326.kav", kavouras()).c_str());
    Domain d;
    ASSERT_EQ(r.getDomain(d), 1);
    std::string path = dir.file("rad_kav.png");
    ASSERT_EQ(drawFrame(r, d, path, 800), 1);
    filedev::expectPicture(path, "../radar/picture_rad_kavouras.png", 8, 300);
}

// The image kinds drawn here: a GINI radar composite through the image front end, and a GRIB
// field classed by the fill from its minimum up.
TEST_F(RadPlotTest, GiniAndGribImages) {
    RadPlot gini("in=ginip");
    gini.setFilename(
        (std::string(VYK_TEST_DATA_DIR) + "/satellite/gini_ticz99_radar_composite_ntp_20041206_2154_png.gini")
            .c_str());
    record::Recorder rec("ps:90:-105,38,-98,100,70,.5,.5");
    ASSERT_EQ(gini.draw(rec.get()), 1);
    EXPECT_TRUE(gini.image.getImage().validData());
    rec.finish();

    RadPlot grib("in=grib");
    grib.setFilename((std::string(VYK_TEST_DATA_DIR) + "/grib/g2_t3.0_p5.0_2t.grib2").c_str());
    grib.setColorFill("-100:off,250:blue,270:green,290:yellow,300:red");
    record::Recorder rec2("ll,0,0,73,37,5,5");
    ASSERT_EQ(grib.draw(rec2.get()), 1);
    Image const& drawn = grib.image.getImage();
    ASSERT_TRUE(drawn.validData());
    // The field runs from 270.47 K: the thresholds at or below it ("off", 250, 270) are no classes.
    EXPECT_NEAR(drawn.getValue(0), 270.47f, 0.01f);
    EXPECT_FLOAT_EQ(drawn.getValue(1), 290.0f);
    EXPECT_FLOAT_EQ(drawn.getValue(2), 300.0f);
    rec2.finish();
}
