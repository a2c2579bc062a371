#include "guidance/MeteoPlot.h"

#include "../graphics/FileDeviceSupport.h"
#include "../graphics/XvfbSupport.h"
#include "../surface/ObsFeedTree.h"
#include "core/Vyk.h"
#include "geo/Domain.h"
#include "plot/Plot.h"
#include "surface/ObsFeed.h"

#include <gtest/gtest.h>
#include <string>

using VYK::MeteoPlot;
using VYK::Vyk;

namespace {

// Reviewed pictures of the shipped panels ("metsfc", "metmos" of trendchart.var): a GFS MOS
// bulletin, and the bundled METAR hour decoded as obsfeed decodes it.
class MeteoPicture : public xvfb::Suite<vyktest::ObsFeedTree> {
protected:
    const char* skipped() const override { return "meteogram pictures"; }
    void prepare() override {
        filedev::makeOutputDirs();
        std::string out;
        filedev::run("mkdir -p " + std::string(VYK_BUILD_DIR) + "/test-output/guidance", out);
    }
    void drawPicture(MeteoPlot& meteogram, std::string const& name) {
        Vyk::resrc.put("output", ("png:" + dir.file(name)).c_str());
        VYK::Plot plot("ge=900x700");
        ASSERT_TRUE(plot.getGraph().isOpen());
        VYK::Domain d;
        meteogram.getDomain(d);
        plot.setPanel(d);
        EXPECT_EQ(meteogram.draw(plot), 1);
        testing::internal::CaptureStdout();
        EXPECT_EQ(plot.end(), 1);
        testing::internal::GetCapturedStdout();
    }
};

TEST_F(MeteoPicture, GfsGuidanceOfEphrata) {
    Vyk::resrc.put("variable", "metmos");
    MeteoPlot meteogram;
    meteogram.setModel("gfs");
    meteogram.setIdent("KEPH");
    meteogram.setFilename(VYK_TEST_DATA_DIR "/guidance/mav_2014010100.txt");
    drawPicture(meteogram, "mav.png");
    filedev::expectPicture(dir.file("mav.png"), "../guidance/meteogram-mav-keph.png", 8, 300);
}

// The 24 hours up to 00 UTC 6 January 2020 at Chicago O'Hare: the bundled bulletins hold that
// hour alone, so the hours before are gaps at their times.
TEST_F(MeteoPicture, SurfaceHoursOfChicago) {
    bulletin(vyktest::readAll(VYK_DATA_DIR "/demo/surface/20010600_sfc.dat"), "20010600_sfc.dat");
    VYK::ObsFeed feed;
    ASSERT_EQ(feed.decode(), 1);
    Vyk::resrc.put("filename", "");
    Vyk::resrc.put("variable", "metsfc");
    MeteoPlot meteogram;
    meteogram.setIdent("KORD");
    meteogram.setFilename(dir.file("cvt/20010600_sfc.cvt").c_str());
    drawPicture(meteogram, "sfc.png");
    filedev::expectPicture(dir.file("sfc.png"), "../guidance/meteogram-sfc-kord.png", 8, 300);
}

} // namespace
