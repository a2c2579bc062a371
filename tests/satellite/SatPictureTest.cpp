// GINI images and the own image files made of them, read through ImageFile, and AREA and netCDF
// images read through SatFile, drawn with the map by the plot window into PNG, compared with their
// reviewed pictures.

#include "../core/TestSupport.h"
#include "../graphics/FileDeviceSupport.h"
#include "../graphics/XvfbSupport.h"
#include "core/Vyk.h"
#include "geo/Domain.h"
#include "graphics/Image.h"
#include "graphics/ImageFile.h"
#include "plot/MapPlot.h"
#include "plot/Plot.h"
#include "satellite/SatFile.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>

using VYK::Domain;
using VYK::Image;
using VYK::ImageFile;
using VYK::Plot;
using VYK::Vyk;

namespace {

void resetSettings() {
    for (char const* k : {"device", "geometry", "output", "title", "name", "parameter", "logo", "draw",
                          "map_file", "color_map", "color_latlon", "image_path"})
        Vyk::resrc.set(k, "");
    Vyk::setDatabasePath(VYK_DATA_DIR);
}

class SatPicture : public xvfb::Suite<> {
protected:
    void prepare() override {
        resetSettings();
        filedev::makeOutputDirs();
        std::string out;
        filedev::run("mkdir -p " + std::string(VYK_BUILD_DIR) + "/test-output/satellite", out);
    }
    void TearDown() override { resetSettings(); }
    char const* skipped() const override { return "satellite picture tests"; }
};

// Infrared and water vapour: cold (high index) bright, as forecasters see them.
void greys(Image& img) {
    img.allocColors(256);
    for (int k = 0; k < 256; ++k)
        img.setColor(k, k / 255.0f, k / 255.0f, k / 255.0f);
    img.setColorType(1);
}

// Precipitation: nothing black, then blue through green and yellow to red.
void precipitation(Image& img) {
    img.allocColors(256);
    for (int k = 1; k < 256; ++k) {
        float t = std::min(1.0f, (k - 1) / 60.0f);
        img.setColor(k, t < 0.5f ? 0 : (t - 0.5f) * 2, t < 0.5f ? t * 2 : 1 - (t - 0.5f),
                     t < 0.5f ? 1 - t * 2 : 0);
    }
    img.setColorType(1);
}

// The image on its own domain with the map's outlines over it (both layers, so that the
// coasts show where the navigation puts them) and its title and date.
void drawPicture(Image& img, std::string const& path) {
    Vyk::resrc.set("output", ("png:" + path).c_str());
    float aspect = static_cast<float>(img.height) / img.width;
    int width = 600;
    std::string geometry =
        "ge=" + std::to_string(width) + "x" + std::to_string(static_cast<int>(width * aspect + 40));
    Plot p(geometry.c_str());
    ASSERT_TRUE(p.getGraph().isOpen());
    Domain d = img.getDomain();
    p.setPanel(d);
    EXPECT_EQ(p.drawImage(img), 1);
    VYK::MapPlot under("default,under"), over("over");
    EXPECT_EQ(under.draw(p), 1);
    EXPECT_EQ(over.draw(p), 1);
    p.addLabel("ul", img.getInfo());
    p.addLabel("ur", img.getDatim());
    p.drawLabels();
    testing::internal::CaptureStdout();
    EXPECT_EQ(p.manage(), 1);
    testing::internal::GetCapturedStdout();
}

struct Case {
    char const* file;
    char const* picture;
    void (*colour)(Image&);
};

void drawBoth(Case const& c) {
    vyktest::TempDir dir;
    Image gini;
    std::string in = std::string(VYK_TEST_DATA_DIR) + "/satellite/" + c.file;
    ASSERT_EQ(ImageFile().read(in.c_str(), gini), 1) << c.file;
    // The own format keeps the pixels, the values and the domain; colours are the plot's.
    std::string own = dir.file("copy.imgz");
    ASSERT_EQ(ImageFile().write(own.c_str(), gini), 1);
    Image copy;
    ASSERT_EQ(ImageFile().read(own.c_str(), copy), 1);
    std::string reference = std::string("../satellite/") + c.picture;
    for (Image* img : {&gini, &copy}) {
        c.colour(*img);
        std::string path = dir.file(img == &gini ? "gini.png" : "own.png");
        drawPicture(*img, path);
        filedev::expectPicture(path, reference, 8, 100);
    }
}

// Counts that grow with radiance (warm high): the range the image uses, reversed, so that cold
// clouds are bright as well.
void warmDark(Image& img) {
    int low = 255, high = 0;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            low = std::min(low, img.getVal(x, y));
            high = std::max(high, img.getVal(x, y));
        }
    img.allocColors(256);
    for (int k = 0; k < 256; ++k) {
        float t = high > low ? std::clamp((high - k) / static_cast<float>(high - low), 0.0f, 1.0f) : 0.5f;
        img.setColor(k, t, t, t);
    }
    img.setColorType(1);
}

void drawSat(char const* file, char const* type, char const* picture) {
    vyktest::TempDir dir;
    Image img;
    std::string in = std::string(VYK_TEST_DATA_DIR) + "/satellite/" + file;
    ASSERT_EQ(VYK::SatFile().read(in.c_str(), type, img), 1) << file;
    warmDark(img);
    std::string path = dir.file("sat.png");
    drawPicture(img, path);
    filedev::expectPicture(path, std::string("../satellite/") + picture, 8, 100);
}

} // namespace

TEST_F(SatPicture, AreaGoes8WaterVapour) {
    drawSat("area_goes8_gvar_band3_wv_19980917_0745.area", "area", "area_goes8_wv.png");
}

TEST_F(SatPicture, NetCdfBand13FixedGrid) {
    drawSat("abi_l1b_radm1_c13_g17_20191027_2000.nc", "netcdf", "cdf_g17_c13.png");
}

TEST_F(SatPicture, AlaskaInfraredPolarStereographic) {
    drawBoth({"gini_tigb02_goes10_ak_national_8km_ir_20050912_2345_zlib.gini", "gini_alaska_ir.png", greys});
}

TEST_F(SatPicture, HawaiiWaterVapourMercator) {
    drawBoth({"gini_tigh05_goes15_hi_regional_wv_20150716_1745_zlib.gini", "gini_hawaii_wv.png", greys});
}

TEST_F(SatPicture, RadarPrecipitationLambert) {
    drawBoth({"gini_ticz99_radar_composite_ntp_20041206_2154_png.gini", "gini_radar_ntp.png", precipitation});
}
