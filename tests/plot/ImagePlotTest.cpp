#include "plot/ImagePlot.h"

#include "../core/TestSupport.h"
#include "../graphics/FileDeviceSupport.h"
#include "../graphics/XvfbSupport.h"
#include "RecordSupport.h"
#include "core/Const.h"
#include "core/Vyk.h"
#include "fields/GribFile.h"
#include "fields/Grid.h"
#include "geo/Domain.h"
#include "geo/EarthPoint.h"
#include "graphics/Image.h"
#include "graphics/ImageFile.h"
#include "plot/Plot.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <set>
#include <string>

using record::Recorder;
using VYK::Domain;
using VYK::EarthPoint;
using VYK::Image;
using VYK::ImagePlot;
using VYK::Plot;
using VYK::Vyk;

namespace {

std::string const TEMP_K = std::string(VYK_TEST_DATA_DIR) + "/grib/g1_regular_ll_simple_2t.grib1";
std::string const OWN_GRID = std::string(VYK_TEST_DATA_DIR) + "/fields/obsmesh_temp_2020010600.grd";

class ImagePlotTest : public vyktest::InstalledData {};

// A value image on a latitude/longitude grid about (40, -100), one degree a pixel: pixel
// (c, r) is 1 + c + r (column 0 is 0, so the corner pixel is "nothing"), its value 0.5 a step.
void valueImage(Image& img, int w = 20, int h = 10) {
    img.init();
    char text[80];
    std::snprintf(text, sizeof text, "ll,40,-100,%d,%d,1,1", w, h);
    Domain d(text);
    img.set(w, h, 8);
    img.setDomain(d);
    img.setColorType(2);
    img.allocData();
    img.allocValues();
    for (int k = 0; k < Image::NUM_VALUES; ++k)
        img.setValue(k, 0.5f * k);
    img.numValues = Image::NUM_VALUES;
    for (int r = 0; r < h; ++r)
        for (int c = 1; c < w; ++c)
            img.setPixel(c, r, c + r);
    img.setInfo("test values");
    img.setDatim("2024-06-01 12Z");
}

int distinctPixels(Image const& img) {
    Image copy = img;
    std::set<int> seen;
    for (int r = 0; r < copy.height; ++r)
        for (int c = 0; c < copy.width; ++c)
            seen.insert(copy.getVal(c, r));
    return static_cast<int>(seen.size());
}

} // namespace

// The time list and loop type, the parameter words and the first-match order.
TEST_F(ImagePlotTest, TimeListAndLoopType) {
    struct {
        char const* times;
        char const* list;
        int loop;
    } cases[] = {
        {"0-12/6", "0,6,12", 2}, {"0-10/6", "0,6,", 2}, {"6", "6", 1},
        {"3,9", "3,9", 2},       {"12-0/6", "", 1},     {"0-12/0", "0", 1},
    };
    for (auto const& c : cases) {
        ImagePlot ip;
        ip.setForeTime(c.times);
        EXPECT_STREQ(ip.getForeTime(), c.list) << c.times;
        EXPECT_EQ(ip.getLoopType(), c.loop) << c.times;
    }
    // A range that runs backwards keeps the list as it was.
    ImagePlot kept("ft=0-6/3");
    kept.setForeTime("12-0/6");
    EXPECT_STREQ(kept.getForeTime(), "0,3,6");
    // A fixed file makes a single time static.
    ImagePlot fixed;
    fixed.setFilename((std::string(VYK_TEST_DATA_DIR) + "/grib/g1_regular_ll_simple_2t.grib1").c_str());
    fixed.setForeTime("6");
    EXPECT_EQ(fixed.getLoopType(), 0);
}

TEST_F(ImagePlotTest, ParameterWords) {
    ImagePlot ip("map,overlay,bars,cutoff=0:20:40,pixoff=3,minlon=-100,maxlon=-80.5,zoom=2,ty=vis,tz=EST5");
    EXPECT_EQ(ip.drawMap, 1);
    EXPECT_EQ(ip.over, 1);
    EXPECT_EQ(ip.bar, 1);
    EXPECT_STREQ(ip.cutoff, "0:20:40");
    EXPECT_EQ(ip.pixoff, 3);
    EXPECT_FLOAT_EQ(ip.minLon, -100);
    EXPECT_FLOAT_EQ(ip.maxLon, -80.5f);
    EXPECT_FLOAT_EQ(ip.zoom, 2);
    EXPECT_STREQ(ip.type, "vis");
    ImagePlot other("mapx,nobar,TY=ir,Ty=ir");
    EXPECT_EQ(other.drawMap, 0) << "only the whole word turns the map on";
    EXPECT_EQ(other.bar, 0);
    EXPECT_STREQ(other.type, "") << "ty is compared with its case";
    ImagePlot off("bar,nobar");
    EXPECT_EQ(off.bar, 0);
    ImagePlot longCut("cutoff=0:10:20:30:40:50:60:70:80:90");
    EXPECT_EQ(std::string(longCut.cutoff).size(), 20u) << "cut to its 20 characters";
}

// Without a view projection the image is shown pixel for pixel at the upper left and the plot
// takes the clipped image's domain (a metafile has no pixels, so its view has no projection).
TEST_F(ImagePlotTest, UnprojectedView) {
    Image img;
    valueImage(img, 40, 30);
    {
        Recorder rec("");
        ImagePlot ip;
        ASSERT_EQ(ip.draw(rec.get(), img), 1);
        Image shown = ip.getImage();
        EXPECT_EQ(shown.width, 40);
        EXPECT_EQ(shown.height, 30);
        EXPECT_EQ(shown.getVal(5, 7), img.getVal(5, 7));
        Domain d = rec.get().getDomain();
        EXPECT_EQ(d.proj, img.getDomain().proj);
        EXPECT_EQ(d.nx, 40);
        EXPECT_NEAR(d.clat, img.getDomain().clat, 0.51);
        rec.finish();
    }
}

// The query prints the pixel and the value under a place, with more decimals for small values.
TEST_F(ImagePlotTest, QueryDecimals) {
    Image img;
    valueImage(img);
    Recorder rec("ll,40,-100,20,10,1,1");
    ImagePlot ip;
    ASSERT_EQ(ip.draw(rec.get(), img), 1);
    Image shown = ip.getImage();
    struct {
        float lat, lon;
        char const* decimals; // the text after the last '.'
    } cases[] = {{44.5f, -109.9f, "000"}, {40.0f, -99.0f, "00"}, {36, -91, "0"}}; // 0, 7, 13
    for (auto const& c : cases) {
        EarthPoint e(c.lat, c.lon);
        float value = shown.getValue(e);
        char detail[40];
        std::snprintf(detail, sizeof detail, "%f,%f", c.lat, c.lon);
        testing::internal::CaptureStdout();
        ip.callback("QueryLoc", detail, nullptr);
        std::string said = testing::internal::GetCapturedStdout();
        ASSERT_EQ(said.rfind("ImagePlot value [", 0), 0u) << said;
        EXPECT_EQ(said.find('\n'), said.size() - 1) << "one line: " << said;
        std::string tail = said.substr(said.rfind('.') + 1);
        EXPECT_EQ(tail, std::string(c.decimals) + "\n") << said << " value " << value;
    }
    testing::internal::CaptureStdout();
    ip.callback("ButtonPress", "40,-100", nullptr);
    ip.callback("QueryLoc", "garbled", nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    rec.finish();
}

// A GRIB field of 2 m temperature in K without a fill: the classes start at the field's
// minimum, so the field spreads over the colours instead of falling into the top one.
TEST_F(ImagePlotTest, GribClassesFromTheMinimum) {
    VYK::Grid t;
    ASSERT_EQ(VYK::GribFile(TEMP_K.c_str()).read(t), 1);
    float lo = 0, hi = 0;
    t.getRange(lo, hi);
    ASSERT_GT(lo, 200) << "a field in K";
    Vyk::resrc.set("input", "grib");
    Recorder rec("ll,30,15,16,31,2,2");
    ImagePlot ip;
    ip.setFilename(TEMP_K.c_str());
    Domain d;
    EXPECT_EQ(ip.getDomain(d), 1);
    EXPECT_EQ(d.nx, 16);
    ASSERT_EQ(ip.draw(rec.get()), 1);
    rec.finish();
    int numFill = rec.get().getColorMap().getNumFill();
    ASSERT_GT(numFill, 4);
    // The raw image before colouring: a fresh read through the same steps.
    Recorder again("");
    ImagePlot grid;
    grid.setFilename(TEMP_K.c_str());
    ASSERT_EQ(grid.draw(again.get()), 1);
    Image shown = grid.getImage();
    EXPECT_FLOAT_EQ(shown.getValue(0), lo);
    EXPECT_NEAR(shown.getValue(1), lo + (hi - lo) / numFill, 1e-3);
    EXPECT_GT(distinctPixels(shown), numFill / 2);
    again.finish();

    // A missing GRIB file still gives a domain, the national one.
    ImagePlot gone;
    gone.setFilename((std::string(VYK_TEST_DATA_DIR) + "/grib/gone.grib1").c_str());
    Domain us;
    EXPECT_EQ(gone.getDomain(us), 1);
    EXPECT_NE(us.proj, VYK::Const::MISS);
}

// The own grid format with a fill of thresholds: the minimum, then the thresholds.
TEST_F(ImagePlotTest, OwnGridWithThresholds) {
    Vyk::resrc.set("input", "grd");
    ImagePlot ip; // a fill of several entries cannot go in the parameter list, whose items it would split
    ip.setColorFill("-10:blue,0:green,10:red");
    ip.setFilename(OWN_GRID.c_str());
    Recorder rec("");
    ASSERT_EQ(ip.draw(rec.get()), 1);
    Image shown = ip.getImage();
    EXPECT_FLOAT_EQ(shown.getValue(1), -10);
    EXPECT_FLOAT_EQ(shown.getValue(2), 0);
    EXPECT_FLOAT_EQ(shown.getValue(3), 10);
    EXPECT_LT(shown.getValue(0), -10);
    rec.finish();
}

// Files that are missing or garbled give 0 and a warning, and draw nothing.
TEST_F(ImagePlotTest, MissingAndGarbledFiles) {
    vyktest::TempDir dir;
    std::string garbled = dir.write("bad.img", "VYKIMG 1\nwidth 90000 height 90000\n\x01\x02");
    std::string truncatedPng = dir.write("bad.png", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
    struct {
        std::string file;
        char const* input;
        char const* warning;
    } cases[] = {
        {dir.file("none.gif"), "", "ImagePlot: Unable to open file: "},
        {garbled, "", "ImagePlot: Unable to open file: "},
        {truncatedPng, "", "ImagePlot: Unable to open file: "},
        {dir.file("none.grd"), "grd", "ImagePlot: Unable to open grid file: "},
        {dir.file("none.grib"), "grib", "ImagePlot: Unable to open file: "},
        {garbled, "grib", "ImagePlot: Unable to open file: "},
    };
    for (auto const& c : cases) {
        Vyk::resrc.set("input", c.input);
        ImagePlot ip;
        ip.setFilename(c.file.c_str());
        Recorder rec("ll,40,-100,21,11,1,1");
        testing::internal::CaptureStderr();
        EXPECT_EQ(ip.draw(rec.get()), 0) << c.file;
        std::string said = testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find(c.warning + c.file), std::string::npos) << said;
        EXPECT_EQ(ip.getImage().width, 0);
        if (!*c.input) {
            Domain d("ll,10,10,5,5,1,1");
            EXPECT_EQ(ip.getDomain(d), 0);
            EXPECT_EQ(d.nx, 5) << "left as it was";
        }
        rec.finish();
    }
    ImagePlot ip;
    Recorder rec("");
    testing::internal::CaptureStderr();
    EXPECT_EQ(ip.draw(rec.get(), static_cast<char const*>(nullptr)), 0);
    testing::internal::GetCapturedStderr();
    rec.finish();
}

// An own-format image file round the file front end: the domain and the drawing.
TEST_F(ImagePlotTest, ImageFileDomainAndDraw) {
    vyktest::TempDir dir;
    Image img;
    valueImage(img);
    std::string path = dir.file("values.img");
    ASSERT_EQ(VYK::ImageFile().write(path.c_str(), img), 1);
    ImagePlot ip;
    ip.setFilename(path.c_str());
    Domain d;
    ASSERT_EQ(ip.getDomain(d), 1);
    EXPECT_EQ(d.nx, 20);
    EXPECT_NEAR(d.clat, 40, 1e-3);
    Recorder rec("ll,40,-100,20,10,1,1");
    ASSERT_EQ(ip.draw(rec.get(), path.c_str()), 1);
    Plot& p = rec.get();
    bool titled = false;
    for (int k = 0; k < p.getNumLabels(); ++k)
        titled = titled || std::string(p.getLabel(k).text) == "test values";
    EXPECT_TRUE(titled);
    EXPECT_TRUE(p.labelDate.isSet() || !img.getDate().isSet());
    rec.finish();
}

// ---- Reviewed picture --------------------------------------------------------------------------

namespace {

class ImagePicture : public xvfb::Suite<> {
protected:
    char const* skipped() const override { return "image plot pictures"; }
    void prepare() override {
        Vyk::resrc.clear();
        Vyk::setDatabasePath(VYK_DATA_DIR);
        filedev::makeOutputDirs();
    }
    void TearDown() override {
        Vyk::resrc.clear();
        Vyk::setDatabasePath(VYK_DATA_DIR);
    }
};

} // namespace

// The 2 m temperature GRIB field as an image with the map over it and its colour bar.
TEST_F(ImagePicture, GribFieldAsAnImage) {
    vyktest::TempDir dir;
    std::string out = dir.file("image-grib.png");
    Vyk::resrc.set("output", ("png:" + out).c_str());
    Vyk::resrc.set("input", "grib");
    Plot p("ge=560x400");
    ASSERT_TRUE(p.getGraph().isOpen());
    Domain d("ll,44,15,15,11,2,2");
    p.setPanel(d);
    ImagePlot ip("map,bar");
    ip.setFilename(TEMP_K.c_str());
    ASSERT_EQ(ip.draw(p), 1);
    Domain view;
    p.getViewDomain(view);
    ASSERT_NE(view.proj, VYK::Const::MISS);
    EXPECT_EQ(ip.getImage().width, view.nx) << "remapped onto the view, a pixel a cell";
    EXPECT_EQ(ip.getImage().height, view.ny);
    testing::internal::CaptureStdout();
    EXPECT_EQ(p.end(), 1);
    testing::internal::GetCapturedStdout();
    filedev::expectPicture(out, "../plot/image-grib.png", 8, 300);
}

// A field remapped onto a view larger than itself leaves the view blank outside it (a pixel
// value the field does not use, drawn transparent), not in the lowest class's colour.
TEST_F(ImagePicture, GribFieldOnALargerViewIsBlankOutside) {
    vyktest::TempDir dir;
    std::string out = dir.file("image-grib-wide.png");
    Vyk::resrc.set("output", ("png:" + out).c_str());
    Vyk::resrc.set("input", "grib");
    Plot p("ge=400x400");
    ASSERT_TRUE(p.getGraph().isOpen());
    Domain d("ll,30,15,40,40,2,2");
    p.setPanel(d);
    ImagePlot ip("map");
    ip.setFilename(TEMP_K.c_str());
    ASSERT_EQ(ip.draw(p), 1);
    Image shown = ip.getImage();
    ASSERT_GT(shown.width, 100);
    ASSERT_GE(shown.transColor, 0);
    long blank = 0;
    for (int r = 0; r < shown.height; ++r)
        for (int c = 0; c < shown.width; ++c)
            blank += shown.getVal(c, r) == shown.transColor;
    // The field's 62 by 32 degrees of the view's 80 by 80 are drawn, the rest is blank.
    double fraction = static_cast<double>(blank) / (static_cast<double>(shown.width) * shown.height);
    EXPECT_NEAR(fraction, 1 - 62.0 * 32.0 / (80.0 * 80.0), 0.04);
    EXPECT_EQ(shown.getVal(0, 0), shown.transColor);
    EXPECT_EQ(shown.getVal(shown.width - 1, shown.height - 1), shown.transColor);
    EXPECT_NE(shown.getVal(shown.width / 2, shown.height / 2), shown.transColor);
    testing::internal::CaptureStdout();
    EXPECT_EQ(p.end(), 1);
    testing::internal::GetCapturedStdout();
    filedev::expectPicture(out, "../plot/image-grib-wide.png", 8, 300);
}
