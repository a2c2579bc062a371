/*
 * Draws radar data from sample volumes to PNG files and compares them with stored pictures. The
 * sweep tests share one path: a Lev2Plot gives the domain of its own plane, a Plot takes that as
 * its panel, and the finished file goes to the comparison. The mosaic test first merges two
 * volumes into one image, passes it through an image file, and then draws it between two layers of
 * map.
 */
#include "radar/Lev2Plot.h"

#include "../core/TestSupport.h"
#include "../graphics/FileDeviceSupport.h"
#include "../graphics/XvfbSupport.h"
#include "core/Filename.h"
#include "geo/Domain.h"
#include "graphics/Image.h"
#include "graphics/ImageFile.h"
#include "plot/MapPlot.h"
#include "plot/Plot.h"
#include "radar/VolMosaic.h"

#include <gtest/gtest.h>
#include <string>

using VYK::Vyk;

namespace {

// Reviewed pictures: the lowest reflectivity and velocity sweeps of the Oklahoma City volume
// over the default map, each in the sweep's own plane.
class Lev2Picture : public xvfb::Suite<vyktest::InstalledData> {
protected:
    const char* skipped() const override { return "picture tests"; }
    void prepare() override {
        filedev::makeOutputDirs();
        std::string out;
        filedev::run("mkdir -p " + std::string(VYK_BUILD_DIR) + "/test-output/radar", out);
        Vyk::setMessageLevel("error,warn");
    }
    void TearDown() override {
        Vyk::setMessageLevel("print,error,warn,mess");
        xvfb::Suite<vyktest::InstalledData>::TearDown();
    }
    // The plot's panel is the domain the sweep itself reports, so getDomain has to succeed before
    // anything is drawn. A failed ASSERT leaves only this helper; the calling test still goes on
    // to compare the picture.
    void drawSweep(char const* variable, char const* name) {
        std::string params = std::string("fi=") + VYK_RADAR_SAMPLES_DIR +
                             "/l2_msg31_ktlx_20170101_0300_vcp32_bz2.ar2v,map,range=230,va=" + variable;
        VYK::Lev2Plot sweep(params.c_str());
        // The output name is put in the resources before the Plot is constructed, because the Plot
        // opens its graph at construction.
        Vyk::resrc.put("output", (std::string("png:") + dir.file(name)).c_str());
        VYK::Plot plot("ge=800x560");
        ASSERT_TRUE(plot.getGraph().isOpen());
        VYK::Domain d;
        ASSERT_EQ(sweep.getDomain(d), 1);
        plot.setPanel(d);
        EXPECT_EQ(sweep.draw(plot), 1);
        testing::internal::CaptureStdout();
        EXPECT_EQ(plot.end(), 1);
        testing::internal::GetCapturedStdout();
    }
    vyktest::TempDir dir;
};

TEST_F(Lev2Picture, LowestReflectivitySweep) {
    drawSweep("ref1", "ref.png");
    filedev::expectPicture(dir.file("ref.png"), "../radar/lev2-ktlx-ref1.png", 8, 300);
}

// The digit in the variable selects the sweep, so the lowest velocity comes from sweep 2 while the
// reflectivity comes from sweep 1.
TEST_F(Lev2Picture, LowestVelocitySweep) {
    drawSweep("vel2", "vel.png");
    filedev::expectPicture(dir.file("vel.png"), "../radar/lev2-ktlx-vel2.png", 8, 300);
}

// The mosaic of the sample volumes (Oklahoma City whole, Chicago's first 120 radials) as
// volmosaic writes it, read back and drawn over the map.
TEST_F(Lev2Picture, VolumeMosaicOverTheMap) {
    VYK::Domain d;
    d.set("ps,38.3,-93,800,600,.025,.025");
    VYK::Image img;
    img.set(d, 8);
    img.allocData();
    VYK::VolMosaic b;
    // One mosaic object and one image serve both sites; each addSite call adds to what the image
    // already holds.
    b.setup(img);
    for (char const* f :
         {"l2_msg31_ktlx_20170101_0300_vcp32_bz2.ar2v", "l2_msg31_klot_20210729_1238_chunks12.ar2v"}) {
        VYK::Filename name;
        name.set((std::string(VYK_RADAR_SAMPLES_DIR) + "/" + f).c_str());
        EXPECT_EQ(b.addSite(name, img), 1) << f;
        EXPECT_TRUE(b.isRead()) << f;
    }
    std::string own = dir.file("mosaic.img");
    ASSERT_EQ(VYK::ImageFile().write(own.c_str(), img), 1);
    // Only the image read back is coloured and drawn, so the picture also depends on the file
    // keeping the values and the domain.
    VYK::Image back;
    ASSERT_EQ(VYK::ImageFile().read(own.c_str(), back), 1);
    // Index 1 (covered, no echo) dark grey; the reflectivity classes as the sweep plot colours
    // them.
    float const colours[][3] = {
        {0, 0, 0},     {.25f, .25f, .25f}, {.3f, .3f, 1},   {.4f, .6f, 1},   {0, .8f, .8f}, {.5f, 1, 1},
        {0, .7f, 0},   {.5f, 1, .5f},      {.7f, .5f, .2f}, {1, 1, 0},       {1, 0, 0},     {1, .5f, .5f},
        {.8f, 0, .8f}, {1, .5f, 1},        {.5f, .5f, .5f}, {.8f, .8f, .8f}, {1, 1, 1},     {1, 1, 1}};
    back.allocColors(256);
    for (int k = 0; k < 256; k++) {
        // The table has 18 entries, so higher indices share the last one: index 40 takes entry 17,
        // white.
        int c = k < 18 ? k : 17;
        back.setColor(k, colours[c][0], colours[c][1], colours[c][2]);
    }
    back.setColorType(1);
    back.setTransColor(0);
    std::string path = dir.file("volmosaic.png");
    Vyk::resrc.put("output", ("png:" + path).c_str());
    VYK::Plot p("ge=800x640");
    ASSERT_TRUE(p.getGraph().isOpen());
    VYK::Domain bd = back.getDomain();
    p.setPanel(bd);
    // The outlines over the image: the covered discs would hide them.
    VYK::MapPlot under("under"), over("default,over");
    under.draw(p);
    EXPECT_EQ(p.drawImage(back), 1);
    over.draw(p);
    p.addLabel("ul", back.getInfo());
    p.addLabel("ur", back.getDatim());
    p.drawLabels();
    testing::internal::CaptureStdout();
    p.manage();
    testing::internal::GetCapturedStdout();
    filedev::expectPicture(path, "../radar/lev2-volmosaic.png", 8, 300);
}

} // namespace
