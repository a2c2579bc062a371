#include "satellite/SatPlot.h"

#include "../core/TestSupport.h"
#include "../graphics/FileDeviceSupport.h"
#include "../graphics/XvfbSupport.h"
#include "GiniSupport.h"
#include "core/Const.h"
#include "core/Vyk.h"
#include "fields/GribFile.h"
#include "fields/Grid.h"
#include "geo/Domain.h"
#include "geo/EarthPoint.h"
#include "geo/GridPoint.h"
#include "graphics/Image.h"
#include "graphics/ImageFile.h"
#include "plot/Plot.h"
#include "satellite/SatFile.h"

#include <algorithm>
#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <utility>

using VYK::Domain;
using VYK::EarthPoint;
using VYK::Image;
using VYK::Plot;
using VYK::SatFile;
using VYK::SatPlot;
using VYK::Vyk;

namespace {

class SatPlotTest : public vyktest::InstalledData {};

// An 8-bit grey image on a latitude/longitude grid about (40, -100), one degree a pixel, 40
// wide (-119.5 to -80.5 east) and 20 high; pixel (c, r) is 10 + c + r, value 0.5 a count.
void greyImage(Image& img) {
    img.init();
    Domain d("ll,40,-100,40,20,1,1");
    img.set(40, 20, 8);
    img.setDomain(d);
    img.setColorType(2);
    img.allocData();
    img.allocValues();
    for (int k = 0; k < Image::NUM_VALUES; ++k)
        img.setValue(k, 0.5f * k);
    img.numValues = Image::NUM_VALUES;
    for (int r = 0; r < 20; ++r)
        for (int c = 0; c < 40; ++c)
            img.setPixel(c, r, 10 + c + r);
    img.setInfo("GOES-TEST IR");
    img.setDatim("2024-06-01 12Z");
    VYK::Date when;
    when.set(2024, 6, 1, 12, 0, 0);
    img.setDate(when);
}

std::string writeOwn(vyktest::TempDir& dir, std::string const& name) {
    Image img;
    greyImage(img);
    std::string path = dir.file(name);
    EXPECT_EQ(VYK::ImageFile().write(path.c_str(), img), 1);
    return path;
}

int countLabels(Plot& p, char const* pos) {
    int n = 0;
    for (int k = 0; k < p.getNumLabels(); ++k)
        n += std::string(p.getLabel(k).pos) == pos;
    return n;
}

// A plot on the metafile device: its view has no pixels, so images go on pixel for pixel.
struct MetaPlot {
    vyktest::TempDir dir;
    Plot plot;
    MetaPlot() : plot(("de=m,hfont,file=" + dir.file("plot.meta")).c_str()) {
        Domain d("ll,40,-100,40,20,1,1");
        plot.setPanel(d);
    }
};

} // namespace

TEST_F(SatPlotTest, ParameterWords) {
    SatPlot sp("lab=GOES-16,in=area,no_pixave,minlon=-100,datim,sync,map,bar,map_rem,calib=brit,"
               "cutoff=0:20:40,tz=EST5,zoom=2,over,pixoff=4,image_dom=us");
    EXPECT_STREQ(sp.label, "GOES-16");
    EXPECT_EQ(sp.satType, SatFile::AREA);
    EXPECT_EQ(sp.pixAve, 0);
    EXPECT_FLOAT_EQ(sp.minLon, -100);
    EXPECT_EQ(sp.maxLon, static_cast<float>(VYK::Const::MISS));
    EXPECT_EQ(sp.datimLabel, 1);
    EXPECT_EQ(sp.getSync(), 1);
    EXPECT_EQ(sp.map, 1);
    EXPECT_EQ(sp.bar, 1);
    EXPECT_EQ(sp.mapRemove, 1);
    EXPECT_STREQ(sp.cutoff, "0:20:40");
    EXPECT_EQ(sp.over, 1);
    EXPECT_EQ(sp.pixoff, 4);
    EXPECT_EQ(sp.getLoopType(), 1);

    struct {
        char const* param;
        char const* output;
    } outputs[] = {{"ou=sat_%y%m%d.img", "sat_%y%m%d.img"}, {"ou", ""}, {"OU=x.img", "x.img"}};
    for (auto const& c : outputs) {
        SatPlot o("ou=before");
        o.setParam(c.param);
        EXPECT_STREQ(o.getOutput(), c.output) << c.param;
    }
    // The setting "output" gives the pattern, unless it is the plot window's picture file.
    for (auto [setting, pattern] :
         {std::pair{"sat_%y%m%d.img", "sat_%y%m%d.img"}, {"png:/tmp/x.png", ""}, {"out.gif", ""}}) {
        Vyk::resrc.set("output", setting);
        EXPECT_STREQ(SatPlot().getOutput(), pattern) << setting;
    }
    Vyk::resrc.set("output", "");
    SatPlot words("mapx,nobar,bar,nobar,Ho=12");
    EXPECT_EQ(words.map, 0) << "only the whole word";
    EXPECT_EQ(words.bar, 0);
    // The default convention "sat_vis" falls to the table's "sat", whose files are own images.
    EXPECT_EQ(SatPlot().satType, SatFile::IMG);
}

// The mask text must have its three items; a missing field leaves the image as it was.
TEST_F(SatPlotTest, ModelMaskTexts) {
    SatPlot sp;
    EXPECT_STREQ(sp.getModelMask(), "");
    sp.setModelMask("");
    EXPECT_STREQ(sp.getModelMask(), SatPlot::DEFAULT_MASK);
    Image img, before;
    greyImage(img);
    before = img;
    VYK::Date when = img.getDate();
    for (char const* text : {"ruc,init:2m_ag:temp:C", "ruc", "a,b,c,d", "nomodel,init:2m_ag:temp:C,-10"}) {
        sp.setModelMask(text);
        EXPECT_EQ(sp.maskModel(img, when), 0) << text;
        EXPECT_EQ(img.getVal(5, 5), before.getVal(5, 5)) << text;
    }
}

// A model field masks the pixels at or above it plus the offset. The field is the 2 m
// temperature (K) of a GRIB file named by a model of a table of the test's own; the image's
// values run from 250 to 309 K across it, so every offset keeps some pixels and masks others.
TEST_F(SatPlotTest, ModelMaskFromAGribField) {
    vyktest::TempDir dir;
    std::string grib = std::string(VYK_TEST_DATA_DIR) + "/grib/g1_regular_ll_simple_2t.grib1";
    std::string copy = dir.write("mask.grib1", vyktest::readAll(grib));
    dir.write("model.lup", "maskm 1 maskc\n");
    dir.write("name.cnv", "maskc " + copy + " - 1,grib\n");
    Vyk::setDatabasePath((dir.path() + ":" + VYK_DATA_DIR).c_str());
    Image img;
    Domain d("ll,30,15,10,6,2,2");
    img.set(10, 6, 8);
    img.setDomain(d);
    img.setColorType(2);
    img.allocData();
    img.allocValues();
    for (int k = 0; k < Image::NUM_VALUES; ++k)
        img.setValue(k, 200.0f + k);
    img.numValues = Image::NUM_VALUES;
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 10; ++c)
            img.setPixel(c, r, 50 + c + 10 * r);
    VYK::Grid t;
    ASSERT_EQ(VYK::GribFile(grib.c_str()).read(t), 1);
    VYK::Date when = t.getDate();
    for (float offset : {-20.0f, 0.0f, 15.0f}) {
        char mask[60];
        std::snprintf(mask, sizeof mask, "maskm,temp,%g", offset);
        Image masked = img;
        SatPlot sp;
        sp.setModelMask(mask);
        testing::internal::CaptureStderr();
        int result = sp.maskModel(masked, when);
        std::string said = testing::internal::GetCapturedStderr();
        ASSERT_EQ(result, 1) << mask << ": " << said;
        int kept = 0, wrong = 0;
        for (int r = 0; r < 6; ++r)
            for (int c = 0; c < 10; ++c) {
                EarthPoint e;
                img.tran(VYK::GridPoint(static_cast<float>(c), static_cast<float>(r)), e);
                bool keep = img.getValue(c, r) < t.getValue(e) + offset;
                kept += keep;
                wrong += (masked.getVal(c, r) != 0) != keep;
            }
        EXPECT_EQ(wrong, 0) << mask;
        EXPECT_GT(kept, 0) << mask;
        EXPECT_LT(kept, 60) << mask;
    }
}

TEST_F(SatPlotTest, DomainOfTheSelectedFile) {
    vyktest::TempDir dir;
    std::string own = writeOwn(dir, "one.img");
    SatPlot sp("in=img");
    Domain d("ll,10,10,5,5,1,1");
    EXPECT_EQ(sp.getDomain(d), 0) << "no file chosen";
    sp.setFilename(own.c_str());
    ASSERT_EQ(sp.getDomain(d), 1);
    EXPECT_EQ(d.nx, 40);
    EXPECT_NEAR(d.clon, -100, 1e-3);
    // Without a type each file tells its own: GINI of every body, the own format, netCDF-4.
    gini::Header h;
    h.nx = 30;
    std::string raw = dir.file("raw.gini"), png = dir.file("png.gini");
    gini::save(raw, gini::raw(h));
    gini::save(png, gini::png(h));
    std::string const data = std::string(VYK_TEST_DATA_DIR) + "/satellite/";
    struct {
        std::string path;
        int nx;
    } const files[] = {
        {raw, 30},
        {png, 30},
        {data + "gini_tigh05_goes15_hi_regional_wv_20150716_1745_zlib.gini", 560},
        {data + "abi_l1b_radm1_c13_g17_20191027_2000.nc", 500},
        {own, 40},
    };
    for (auto const& f : files) {
        SatPlot any;
        any.setFilename(f.path.c_str());
        Domain on("ll,10,10,5,5,1,1");
        ASSERT_EQ(any.getDomain(on), 1) << f.path;
        EXPECT_EQ(on.nx, f.nx) << f.path;
        EXPECT_NE(on.proj, VYK::Const::MISS) << f.path;
        MetaPlot m;
        testing::internal::CaptureStderr();
        EXPECT_EQ(any.draw(m.plot), 1) << f.path;
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << f.path;
        m.plot.close();
    }

    SatPlot gone("in=img");
    gone.setFilename(dir.file("gone.img").c_str());
    Domain kept("ll,10,10,5,5,1,1");
    EXPECT_EQ(gone.getDomain(kept), 0);
    EXPECT_EQ(kept.nx, 5);
}

// A list of files is drawn one over the other; the third missing ends the drawing with 0 after
// the first two, and the over-map layer is left out.
TEST_F(SatPlotTest, SeveralFilesWithTheThirdMissing) {
    vyktest::TempDir dir;
    std::string a = writeOwn(dir, "a.img"), b = writeOwn(dir, "b.img");
    std::string missing = dir.file("c.img");
    struct {
        std::string list;
        int result;
        int drawn;
    } cases[] = {
        {a + "," + b + "," + missing, 0, 2},
        {a + "," + b, 1, 2},
        {missing + "," + a, 0, 0},
        {a, 1, 1},
    };
    for (auto const& c : cases) {
        MetaPlot m;
        SatPlot sp("in=img");
        sp.setFilename(c.list.c_str());
        testing::internal::CaptureStderr();
        EXPECT_EQ(sp.draw(m.plot), c.result) << c.list;
        std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(countLabels(m.plot, "ul"), c.drawn) << c.list;
        EXPECT_EQ(said.find("SatPlot: Unable to open file: ") != std::string::npos, c.result == 0) << said;
        m.plot.close();
    }
}

// Garbled and truncated files give 0 and a warning, never a crash.
TEST_F(SatPlotTest, GarbledFiles) {
    vyktest::TempDir dir;
    std::string own = writeOwn(dir, "whole.img");
    std::string bytes = vyktest::readAll(own);
    struct {
        char const* name;
        std::string text;
        char const* type;
    } cases[] = {
        {"cut.img", bytes.substr(0, bytes.size() / 2), "in=img"},
        {"head.img", bytes.substr(0, 20), "in=img"},
        {"junk.gini", std::string(700, '\x7f'), "in=giniz"},
        {"empty.area", "", "in=area"},
    };
    for (auto const& c : cases) {
        std::string path = dir.write(c.name, c.text);
        MetaPlot m;
        SatPlot sp(c.type);
        sp.setFilename(path.c_str());
        testing::internal::CaptureStderr();
        int result = sp.draw(m.plot);
        testing::internal::GetCapturedStderr();
        // A cut image may still give its first rows; either way nothing breaks.
        EXPECT_TRUE(result == 0 || result == 1) << c.name;
        m.plot.close();
    }
}

// The prepared image goes to the output pattern at the image's date, whole or not at all.
TEST_F(SatPlotTest, SaveImage) {
    vyktest::TempDir dir;
    Image img;
    greyImage(img);
    SatPlot none;
    EXPECT_EQ(none.saveImage(img), 0);

    SatPlot sp;
    sp.setOutput(("@" + dir.path() + "/sat_%y%m%d%h.img").c_str());
    ASSERT_EQ(sp.saveImage(img), 1);
    std::string path = dir.file("sat_24060112.img");
    Image back;
    ASSERT_EQ(VYK::ImageFile().read(path.c_str(), back), 1) << path;
    EXPECT_EQ(back.width, 40);
    EXPECT_EQ(back.getVal(3, 4), img.getVal(3, 4));
    struct stat st;
    EXPECT_NE(stat((path + ".part").c_str(), &st), 0) << "no partial file left";

    SatPlot nowhere;
    std::string plain = dir.write("plain", "a file, not a directory");
    nowhere.setOutput(("@" + plain + "/sat.img").c_str());
    testing::internal::CaptureStderr();
    EXPECT_EQ(nowhere.saveImage(img), 0);
    testing::internal::GetCapturedStderr();
}

// The query names the label, the pixel position, the pixel and its value, from the image as
// given (before any masking).
TEST_F(SatPlotTest, Query) {
    MetaPlot m;
    SatPlot sp("lab=IR");
    Image img;
    greyImage(img);
    ASSERT_EQ(sp.draw(m.plot, img), 1);
    testing::internal::CaptureStdout();
    sp.callback("QueryLoc", "40.5,-99.5", nullptr);
    sp.callback("QueryLoc", "junk", nullptr);
    sp.callback("KeyPress", "40.5,-99.5", nullptr);
    std::string said = testing::internal::GetCapturedStdout();
    Image const& kept = sp.getImage();
    Image copy = kept;
    EarthPoint e(40.5f, -99.5f);
    int pixel = copy.getPixel(e);
    char want[120];
    std::snprintf(want, sizeof want, "SatPlot IR value[20,9]: %d %f\n", pixel, copy.getValue(e));
    EXPECT_EQ(said, want);
    m.plot.close();
}

// ---- Drawn pictures -----------------------------------------------------------------------

namespace {

class SatPlotPicture : public xvfb::Suite<> {
protected:
    void prepare() override {
        Vyk::resrc.clear();
        Vyk::setDatabasePath(VYK_DATA_DIR);
        filedev::makeOutputDirs();
        std::string out;
        filedev::run("mkdir -p " + std::string(VYK_BUILD_DIR) + "/test-output/satellite", out);
    }
    void TearDown() override {
        Vyk::resrc.clear();
        Vyk::setDatabasePath(VYK_DATA_DIR);
    }
    char const* skipped() const override { return "satellite plot pictures"; }
};

int brightness(filedev::Picture const& p, int x, int y) {
    size_t at = (static_cast<size_t>(y) * p.width + x) * 3;
    return p.rgb[at] + p.rgb[at + 1] + p.rgb[at + 2];
}

} // namespace

// minlon=-100 alone blanks every pixel west of 100 W (it becomes the transparent black) and
// leaves the rest coloured.
TEST_F(SatPlotPicture, MinimumLongitudeAlone) {
    vyktest::TempDir dir;
    std::string out = dir.file("minlon.png");
    Vyk::resrc.set("output", ("png:" + out).c_str());
    Plot p("ge=400x200");
    ASSERT_TRUE(p.getGraph().isOpen());
    Domain d("ll,40,-100,40,20,1,1");
    p.setPanel(d);
    SatPlot sp("minlon=-100");
    sp.setColorFill("0:black,5:red,10:yellow,20:white");
    Image img;
    greyImage(img);
    for (int r = 0; r < 20; ++r)
        for (int c = 0; c < 40; ++c)
            img.setPixel(c, r, 40); // 20: white everywhere
    ASSERT_EQ(sp.draw(p, img), 1);
    testing::internal::CaptureStdout();
    EXPECT_EQ(p.end(), 1);
    testing::internal::GetCapturedStdout();
    filedev::Picture pic;
    ASSERT_TRUE(filedev::readPng(out, pic));
    VYK::Point west, east;
    EarthPoint w(40, -110), e(40, -90);
    d.tran(w, west);
    d.tran(e, east);
    int wx = static_cast<int>(p.getGraph().plotX(west.x)), wy = static_cast<int>(p.getGraph().plotY(west.y));
    int ex = static_cast<int>(p.getGraph().plotX(east.x)), ey = static_cast<int>(p.getGraph().plotY(east.y));
    EXPECT_LT(brightness(pic, wx, pic.height - 1 - wy), 100) << "west of 100 W blanked";
    EXPECT_GT(brightness(pic, ex, pic.height - 1 - ey), 600) << "east of it kept";
}

// A GOES-8 water vapour image, enhanced from dry (dark) through moist (white) to the coldest
// tops (blue), remapped onto a Lambert view of North America with the map over it.
TEST_F(SatPlotPicture, WaterVapourOnALambertView) {
    vyktest::TempDir dir;
    std::string out = dir.file("satplot-wv-lambert.png");
    Vyk::resrc.set("output", ("png:" + out).c_str());
    Plot p("ge=640x480");
    ASSERT_TRUE(p.getGraph().isOpen());
    Domain d("lamb::-80:25:25,24,-78,64,40,1.1,1.1");
    p.setPanel(d);
    SatPlot sp("in=area,map,lab=WV");
    sp.setColorFill("0:black,8:blue,28:cyan,38:white,48:lgray,58:gray,70:#505050,84:lbrown");
    sp.setFilename(
        (std::string(VYK_TEST_DATA_DIR) + "/satellite/area_goes8_gvar_band3_wv_19980917_0745.area").c_str());
    ASSERT_EQ(sp.draw(p), 1);
    testing::internal::CaptureStdout();
    EXPECT_EQ(p.end(), 1);
    testing::internal::GetCapturedStdout();
    filedev::expectPicture(out, "../satellite/satplot-wv-lambert.png", 8, 300);
}

// Images given no enhancement, each on its own navigation at 800 pixels wide with the map and
// the colour bar: grey scales of sat.clr (infrared cold bright, by brightness temperature where
// the file calibrates it), colour classes for the radar composite, no data and the space around
// the image in the background, and the title, date and bar labels clear of one another.
TEST_F(SatPlotPicture, DefaultPicturesOnTheirOwnNavigation) {
    struct Case {
        char const* file;
        char const* param; // AREA files have no mark to tell them by
        char const* picture;
    } const cases[] = {
        {"gini_tigb02_goes10_ak_national_8km_ir_20050912_2345_zlib.gini", "", "satplot-gini-alaska-ir.png"},
        {"gini_ticz99_radar_composite_ntp_20041206_2154_png.gini", "", "satplot-gini-radar-ntp.png"},
        {"abi_l1b_radm1_c13_g17_20191027_2000.nc", "", "satplot-abi-c13.png"},
        {"area_goes8_gvar_band3_wv_19980917_0745.area", ",in=area", "satplot-area-goes8-wv.png"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.file);
        vyktest::TempDir dir;
        std::string out = dir.file(c.picture);
        Vyk::resrc.set("output", ("png:" + out).c_str());
        SatPlot sp((std::string("map,bar") + c.param).c_str());
        sp.setFilename((std::string(VYK_TEST_DATA_DIR) + "/satellite/" + c.file).c_str());
        Domain d;
        ASSERT_EQ(sp.getDomain(d), 1);
        int height = std::max(450, static_cast<int>(800.0 * d.ny / d.nx) + 80);
        Plot p(("ge=800x" + std::to_string(height)).c_str());
        ASSERT_TRUE(p.getGraph().isOpen());
        p.setPanel(d);
        testing::internal::CaptureStderr();
        ASSERT_EQ(sp.draw(p), 1);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        testing::internal::CaptureStdout();
        EXPECT_EQ(p.end(), 1);
        testing::internal::GetCapturedStdout();
        filedev::expectPicture(out, std::string("../satellite/") + c.picture, 8, 300);
    }
}
