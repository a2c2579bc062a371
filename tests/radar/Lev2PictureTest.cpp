#include "radar/Lev2Plot.h"

#include "../core/TestSupport.h"
#include "../graphics/FileDeviceSupport.h"
#include "../graphics/XvfbSupport.h"
#include "geo/Domain.h"
#include "plot/Plot.h"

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
    void drawSweep(char const* variable, char const* name) {
        std::string params = std::string("fi=") + VYK_RADAR_SAMPLES_DIR +
                             "/l2_msg31_ktlx_20170101_0300_vcp32_bz2.ar2v,map,range=230,va=" + variable;
        VYK::Lev2Plot sweep(params.c_str());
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

TEST_F(Lev2Picture, LowestVelocitySweep) {
    drawSweep("vel2", "vel.png");
    filedev::expectPicture(dir.file("vel.png"), "../radar/lev2-ktlx-vel2.png", 8, 300);
}

} // namespace
