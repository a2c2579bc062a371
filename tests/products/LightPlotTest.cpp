#include "products/LightPlot.h"

#include "../core/TestSupport.h"
#include "../graphics/FileDeviceSupport.h"
#include "../graphics/XvfbSupport.h"
#include "../plot/RecordSupport.h"
#include "LightWriter.h"
#include "geo/Domain.h"
#include "plot/Plot.h"

#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <vector>

using lightwriter::Flash;
using record::Prim;
using record::Recorder;
using VYK::LightPlot;

namespace {

// Hourly NOAA-port files of 8 September 2016 12 and 13 UTC under the "nldn" convention.
class LightPlotRun : public vyktest::InstalledData {
protected:
    void SetUp() override {
        vyktest::InstalledData::SetUp();
        mkdir(dir.file("dat").c_str(), 0755);
        VYK::Vyk::resrc.put("data_path", dir.file("dat").c_str());
    }
    void hourFile(char const* name, std::vector<Flash> const& flashes) {
        dir.write("dat/" + std::string(name), lightwriter::noaa(flashes));
    }
    // The lower-right label and the texts of a plot of the 13 UTC file.
    // A frame's date selects its file; a file named alone is read by itself.
    std::string drawAt(char const* params, std::vector<Prim>* prims = nullptr, bool byName = false) {
        Recorder rec("ll,37,-97,21,11,1,1");
        LightPlot lp(params);
        VYK::Date d(2016, 9, 8, 13, 0, 0);
        if (byName)
            lp.setFilename(dir.file("dat/16090813_nldn.dat").c_str());
        else
            lp.setFilename(d);
        EXPECT_EQ(lp.draw(rec.get()), 1);
        std::string label;
        for (int i = 0; i < rec.get().getNumLabels(); ++i)
            if (std::string(rec.get().getLabel(i).pos) == "lr")
                label = rec.get().getLabel(i).text;
        std::vector<Prim> p = rec.finish();
        if (prims)
            *prims = p;
        return label;
    }
    static int64_t at(int hour, int minute, int second) {
        return VYK::Date(2016, 9, 8, hour, minute, static_cast<float>(second)).getSeconds();
    }
    vyktest::TempDir dir;
};

// A 10-minute window at minute 5 reaches into the file before; at minute 30 it does not (a
// flash of 13:25 filed in the 12 UTC file would count if that file were read).
TEST_F(LightPlotRun, WindowReadsTheFilesItReaches) {
    hourFile("16090812_nldn.dat", {{at(12, 58, 0), 0, 37, -97, -10, 1}, {at(13, 25, 0), 0, 37, -97, -10, 1}});
    hourFile("16090813_nldn.dat", {{at(13, 2, 0), 0, 37, -97, 10, 1}, {at(13, 24, 0), 0, 37, -96, 10, 1}});
    EXPECT_EQ(drawAt("vdate=20160908_1305"), "Time: 12:58:00-13:02:00 Num: 2");
    EXPECT_EQ(drawAt("vdate=20160908_1330"), "Time: 13:24:00-13:24:00 Num: 1");
    EXPECT_EQ(drawAt("vdate=20160908_1200"), "Num: 0");
    EXPECT_EQ(drawAt("vdate=20160908_1330,min=90"), "Time: 12:58:00-13:25:00 Num: 4");
    // A frame's date is its valid time; a file without one ends its window at its last flash.
    EXPECT_EQ(drawAt(""), "Time: 12:58:00-12:58:00 Num: 1");
    EXPECT_EQ(drawAt("", nullptr, true), "Time: 13:24:00-13:24:00 Num: 1");
}

TEST_F(LightPlotRun, PolarityMarks) {
    hourFile("16090813_nldn.dat", {{at(13, 2, 0), 0, 37, -97, 0, 1},
                                   {at(13, 3, 0), 0, 37, -96, 10, 1},
                                   {at(13, 4, 0), 0, 37, -98, -10, 1},
                                   {at(13, 4, 0), 0, 20, -60, -10, 1}});
    std::vector<Prim> prims;
    EXPECT_EQ(drawAt("mark+-,vdate=20160908_1305", &prims), "Time: 13:02:00-13:04:00 Num: 3")
        << "the flash outside the map is left out";
    std::string signs;
    for (Prim const& p : prims)
        if (p.kind == 'T' && (p.text == "+" || p.text == "-"))
            signs += p.text;
    EXPECT_EQ(signs, "-+-") << "a signal of 0 is drawn as -";
}

class LightPlotPicture : public xvfb::Suite<vyktest::InstalledData> {
protected:
    char const* skipped() const override { return "picture test"; }
    void prepare() override { filedev::makeOutputDirs(); }
};

// The last hour of the USPLN file of 23 October 2006 18 UTC, coloured by age.
TEST_F(LightPlotPicture, UsplnWindowByAge) {
    vyktest::TempDir dir;
    VYK::Vyk::resrc.put("image_path", dir.path().c_str());
    VYK::Vyk::resrc.put("output", "png:light.png");
    VYK::Vyk::resrc.put("variable", "age");
    VYK::Plot plot("ge=800x600");
    ASSERT_TRUE(plot.getGraph().isOpen());
    VYK::Domain d("merc,15,-85,41,31,1,1");
    plot.setPanel(d);
    LightPlot lp("in=uspln,min=60,map,bar,mark=plus,sc=0.5");
    lp.setFilename(VYK_TEST_DATA_DIR "/products/lightning_uspln_text_20061023_18.txt");
    EXPECT_EQ(lp.draw(plot), 1);
    testing::internal::CaptureStdout();
    EXPECT_EQ(plot.end(), 1);
    testing::internal::GetCapturedStdout();
    filedev::expectPicture(dir.file("light.png"), "../plot/lightplot-uspln.png", 8, 300);
}

} // namespace
