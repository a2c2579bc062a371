#include "upperair/UpaXSectPlot.h"

#include "../core/TestSupport.h"
#include "../graphics/FileDeviceSupport.h"
#include "../graphics/XvfbSupport.h"
#include "core/Const.h"
#include "core/Vyk.h"
#include "geo/Rect.h"
#include "plot/Plot.h"
#include "upperair/UpaFile.h"
#include "upperair/UpaRawinData.h"

#include <gtest/gtest.h>
#include <string>

using VYK::Vyk;

namespace {

constexpr float MISS = static_cast<float>(VYK::Const::MISS);

// Reviewed pictures of crossview's drawing: potential temperature contours with the winds of
// a spatial section of real soundings, and of a time section of one station.
class SectionPicture : public xvfb::Suite<vyktest::InstalledData> {
protected:
    const char* skipped() const override { return "section pictures"; }
    void prepare() override {
        Vyk::setMessageLevel("error");
        filedev::makeOutputDirs();
        std::string out;
        filedev::run("mkdir -p " + std::string(VYK_BUILD_DIR) + "/test-output/upperair", out);
        Vyk::resrc.put("con_path", dir.path().c_str());
    }
    void TearDown() override {
        Vyk::setMessageLevel("print,error,warn,mess");
        xvfb::Suite<vyktest::InstalledData>::TearDown();
    }
    void drawPicture(char const* file, char const* name) {
        Vyk::resrc.put("output", (std::string("png:") + dir.file(name)).c_str());
        VYK::Plot plot("ge=900x700");
        ASSERT_TRUE(plot.getGraph().isOpen());
        VYK::Rect r(0.06f, 0.05f, 0.95f, 0.95f);
        plot.setPanel(r, 1.25f);
        VYK::UpaXSectPlot section;
        section.setFilename(file);
        testing::internal::CaptureStdout();
        EXPECT_EQ(section.draw(plot), 1);
        EXPECT_EQ(plot.end(), 1);
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(section.getFailures(), 0);
    }
    vyktest::TempDir dir;
};

TEST_F(SectionPicture, SpatialSectionOfRealSoundings) {
    Vyk::resrc.put("identifier", "UIL,TFX,UNR,ABR,INL,GRB,CAR");
    Vyk::resrc.put("variable", "thetaw");
    drawPicture(VYK_TEST_DATA_DIR "/upperair/22071300_upa.cvt", "spatial.png");
    filedev::expectPicture(dir.file("spatial.png"), "../upperair/xsection-spatial.png", 8, 300);
}

// Fourteen soundings from Key West to the Olympic peninsula, the Florida stations a few
// hundred kilometres apart: the names that would touch one another (Miami, Tampa Bay by Key West
// and Cape Canaveral, Peachtree City by Nashville, Topeka by Springfield) are left out rather
// than run together, since the page has no room for a second line.
TEST_F(SectionPicture, CrowdedStationNamesStandApart) {
    Vyk::resrc.put("identifier", "KEY,MFL,XMR,TBW,JAX,FFC,OHX,SGF,TOP,LBF,RIW,BOI,OTX,UIL");
    Vyk::resrc.put("variable", "thetaw");
    drawPicture(VYK_TEST_DATA_DIR "/upperair/22071300_section.cvt", "crowded.png");
    filedev::expectPicture(dir.file("crowded.png"), "../upperair/xsection-crowded.png", 8, 300);
}

// Five soundings of one station 12 hours apart: a warm front aloft, the wind backing to the
// south-west and freshening.
TEST_F(SectionPicture, TimeSectionOfOneStation) {
    std::string last;
    for (int k = 0; k < 5; ++k) {
        int day = 13 + k / 2, hour = k % 2 ? 12 : 0;
        char name[40];
        std::snprintf(name, sizeof name, "2207%02d%02d_upa.cvt", day, hour);
        last = dir.file(name);
        VYK::UpaFile f;
        VYK::Date d(2022, 7, day, hour, 0, 0);
        f.setDate(d);
        ASSERT_EQ(f.open(last.c_str(), 1, VYK::UpaFile::VYK), 1);
        VYK::UpaRawinData r;
        r.setId("OAX", "72558", 41.32f, -96.37f);
        float const pres[] = {970, 925, 850, 700, 500, 400, 300, 250, 200, 150, 100};
        float const hght[] = {350, 780, 1500, 3130, 5850, 7550, 9650, 10950, 12450, 14250, 16650};
        float const temp[] = {22, 19, 15, 5, -11, -22, -37, -45, -54, -57, -58};
        for (int i = 0; i < 11; ++i) {
            // Warmer air spreads in above 850 mb from the second day.
            float warm = pres[i] <= 850 && pres[i] >= 400 ? 1.5f * k : 0.5f * k;
            VYK::UpaLevel l(pres[i], hght[i], temp[i] + warm + 0.1f, temp[i] + warm - 6.1f,
                            300.0f - 15.0f * k, pres[i] >= 150 ? 10.0f + 3.0f * k + hght[i] / 400.0f : MISS);
            if (i == 0)
                l.kind = VYK::UpaLevel::SURFACE;
            int at = r.addMan(l);
            if (i == 0)
                r.setSfc(at);
        }
        ASSERT_EQ(f.write(r), 1);
        ASSERT_EQ(f.close(), 1);
    }
    Vyk::resrc.put("identifier", "OAX");
    Vyk::resrc.put("num_hour", "-48");
    Vyk::resrc.put("variable", "thetaw");
    drawPicture(last.c_str(), "time.png");
    filedev::expectPicture(dir.file("time.png"), "../upperair/xsection-time.png", 8, 300);
}

} // namespace
