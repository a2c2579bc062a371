#include "surface/SfcPlot.h"

#include "../graphics/FileDeviceSupport.h"
#include "../graphics/XvfbSupport.h"
#include "../plot/RecordSupport.h"
#include "../plot/TextBoxes.h"
#include "ObsFeedTree.h"
#include "core/Vyk.h"
#include "geo/Domain.h"
#include "geo/EarthPoint.h"
#include "plot/Plot.h"
#include "surface/ObsFeed.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using record::Prim;
using record::Recorder;
using VYK::SfcPlot;
using VYK::Vyk;

namespace {

// The bundled METAR bulletins of 00 UTC 6 January 2020 decoded as obsfeed decodes them.
class SfcPlotRun : public vyktest::ObsFeedTree {
protected:
    void SetUp() override {
        vyktest::ObsFeedTree::SetUp();
        bulletin(vyktest::readAll(VYK_DATA_DIR "/demo/surface/20010600_sfc.dat"), "20010600_sfc.dat");
        VYK::ObsFeed feed;
        ASSERT_EQ(feed.decode(), 1);
        cvt = dir.file("cvt/20010600_sfc.cvt");
        ASSERT_TRUE(vyktest::pathExists(cvt));
    }
    std::string cvt;
};

// The texts drawn near a device point, joined by '|'.
std::string textsAt(std::vector<Prim> const& prims, VYK::Point const& at, float within) {
    std::string s;
    for (Prim const& p : prims)
        if (p.kind == 'T' && std::fabs(p.x[0] - at.x) < within && std::fabs(p.y[0] - at.y) < within)
            s += (s.empty() ? "" : "|") + p.text;
    return s;
}

char const* const NORTHEAST = "ll,41,-80,31,11,1,1";

// The shipped station model puts each report's values in their cells: temperature and dew
// point in F upper and lower left, the coded sea-level pressure upper right.
TEST_F(SfcPlotRun, StationModelValuesMatchTheReports) {
    Recorder rec(NORTHEAST);
    SfcPlot sp("nothin,va=sfc,pr=9");
    sp.setFilename(cvt.c_str());
    ASSERT_EQ(sp.draw(rec.get()), 1);
    VYK::Domain d(NORTHEAST);
    float size = rec.get().getVert();
    std::vector<Prim> prims = rec.finish();
    struct Station {
        char const* id;
        float lat, lon;
        char const *temp, *dewp, *pres;
    } const stations[] = {
        {"KNYC", 40.779f, -73.969f, "37", "16", "154"}, // 2.8 C, -8.9 C, SLP 1015.4
        {"KORD", 41.979f, -87.905f, "40", "31", "130"}, // 4.4 C, -0.6 C, SLP 1013.0
        {"KYNG", 41.261f, -80.679f, "32", "24", "139"}, // 0.0 C, -4.4 C, SLP 1013.9
    };
    for (Station const& s : stations) {
        VYK::Point p;
        VYK::EarthPoint e(s.lat, s.lon);
        ASSERT_TRUE(d.tran(e, p));
        auto cell = [&](float dx, float dy) {
            return rec.device(VYK::Point(p.x + dx * size, p.y + dy * size));
        };
        float near = std::fabs(rec.device(VYK::Point(0.001f * size, 0)).x - rec.device(VYK::Point(0, 0)).x);
        EXPECT_EQ(textsAt(prims, cell(-0.012f, 0.02f), near), s.temp) << s.id;
        EXPECT_EQ(textsAt(prims, cell(-0.012f, -0.02f), near), s.dewp) << s.id;
        EXPECT_EQ(textsAt(prims, cell(0.012f, 0.02f), near), s.pres) << s.id;
    }
}

// Every station of the hour (pr=9) over the north-east: by default no model covers another, so
// no two of their texts overprint; "nothin" draws them all, one over another.
TEST_F(SfcPlotRun, StationModelsNeverOverprint) {
    for (char const* words : {"va=sfc,pr=9", "nothin,va=sfc,pr=9"}) {
        Recorder rec(NORTHEAST);
        SfcPlot sp(words);
        sp.setFilename(cvt.c_str());
        ASSERT_EQ(sp.draw(rec.get()), 1) << words;
        record::DrawnTexts drawn = record::stationTexts(rec);
        std::vector<std::string> const& over = drawn.over;
        if (words[0] == 'n')
            EXPECT_GT(over.size(), 5u) << "the dense map this test stands for";
        else
            EXPECT_EQ(over, std::vector<std::string>());
    }
}

// Two station variables in one pass: every station's pair comes together, and the run adds one
// label pair, titled for the station model it draws rather than for its last variable.
TEST_F(SfcPlotRun, ARunOfVariablesIsOnePassWithOneLabelPair) {
    Recorder rec(NORTHEAST);
    SfcPlot sp("pr=9");
    sp.setVariable("temp[F,tl:co=red:fm=%3.0f],dewp[F,bl]");
    sp.setFilename(cvt.c_str());
    ASSERT_EQ(sp.draw(rec.get()), 1);
    VYK::Plot& plot = rec.get();
    int red = plot.getColorValue("red");
    std::string labels;
    for (int k = 0; k < plot.getNumLabels(); ++k)
        labels += std::string(plot.getLabel(k).pos) + ":" + plot.getLabel(k).text + ";";
    EXPECT_EQ(plot.getNumLabels(), 2) << labels;
    EXPECT_NE(labels.find("ul:"), std::string::npos) << labels;
    EXPECT_NE(labels.find("ul:Station model;"), std::string::npos) << labels;
    EXPECT_EQ(labels.find("Dew"), std::string::npos) << "not titled by its last variable: " << labels;
    EXPECT_NE(labels.find("ur:"), std::string::npos) << labels;
    std::vector<Prim> prims = rec.finish();
    // Each station's temperature (three characters, red) comes right before its dew point.
    int pairs = 0, red3 = 0;
    for (size_t k = 0; k + 1 < prims.size(); ++k)
        if (prims[k].kind == 'T' && prims[k].color == red && prims[k].text.size() == 3) {
            ++red3;
            pairs += prims[k + 1].kind == 'T' && prims[k + 1].color != red;
        }
    EXPECT_GT(red3, 10) << "the entry's \"co=red:fm=%3.0f\" reached the datums";
    EXPECT_EQ(pairs, red3) << "one pass: every station's pair together";
}

// With a contour plot type the station variables are analysed and colour filled instead.
TEST_F(SfcPlotRun, FieldModeContoursTheStationVariables) {
    for (char const* type : {"", ",pl=cf"}) {
        Recorder rec(NORTHEAST);
        SfcPlot sp((std::string("pr=9") + type).c_str());
        sp.setVariable("temp[F,tl],dewp[F,bl]"); // a "va=" item would end at the first comma
        sp.setFilename(cvt.c_str());
        ASSERT_EQ(sp.draw(rec.get()), 1);
        std::vector<Prim> prims = rec.finish();
        int fills = 0;
        for (Prim const& p : prims)
            fills += p.kind == 'F';
        EXPECT_EQ(fills > 0, type[0] != 0) << type;
    }
}

// A format from a variable list is one float conversion or nothing: "%s" and "%n" never reach
// printf, the values are drawn plain and the refusal is said.
TEST_F(SfcPlotRun, FormatsFromTheListAreChecked) {
    Recorder rec(NORTHEAST);
    SfcPlot sp("pr=9");
    sp.setVariable("temp[F,tl:fm=%s%n]");
    sp.setFilename(cvt.c_str());
    Vyk::setMessageLevel("print,error,warn,mess");
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    ASSERT_EQ(sp.draw(rec.get()), 1);
    std::string said = testing::internal::GetCapturedStderr() + testing::internal::GetCapturedStdout();
    EXPECT_NE(said.find("not a format"), std::string::npos) << said;
    std::vector<Prim> prims = rec.finish();
    int numbers = 0;
    for (Prim const& p : prims)
        if (p.kind == 'T') {
            EXPECT_EQ(p.text.find_first_not_of("-0123456789"), std::string::npos) << p.text;
            ++numbers;
        }
    EXPECT_GT(numbers, 10);
}

TEST_F(SfcPlotRun, MissingFileAndEmptyList) {
    Recorder rec(NORTHEAST);
    SfcPlot sp("va=sfc");
    sp.setFilename(dir.file("cvt/none.cvt").c_str());
    Vyk::setMessageLevel("print,error,warn,mess");
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    EXPECT_EQ(sp.draw(rec.get()), 0);
    std::string said = testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
    size_t at = said.find("SfcPlot: Unable to open file");
    ASSERT_NE(at, std::string::npos) << said;
    EXPECT_EQ(said.find("SfcPlot: Unable to open file", at + 1), std::string::npos) << "said once";
    SfcPlot empty("");
    empty.setFilename(cvt.c_str());
    EXPECT_EQ(empty.draw(rec.get()), 1);
    EXPECT_TRUE(rec.finish().empty()) << "an empty list draws no data and no labels";
}

// ---- Reviewed pictures: the station-model map and the analysed temperature under it --------

class SfcPlotPicture : public xvfb::Suite<SfcPlotRun> {
protected:
    const char* skipped() const override { return "picture test"; }
    void drawPicture(char const* variable, char const* name) {
        Vyk::resrc.put("image_path", dir.path().c_str());
        Vyk::resrc.put("output", (std::string("png:") + name).c_str());
        VYK::Plot plot("ge=800x560");
        ASSERT_TRUE(plot.getGraph().isOpen());
        VYK::Domain d("ps:90:-80,41,-80,41,29,0.5,0.5");
        plot.setPanel(d);
        SfcPlot sp(("map,pr=2," + std::string(variable)).c_str());
        sp.setFilename(cvt.c_str());
        EXPECT_EQ(sp.draw(plot), 1);
        testing::internal::CaptureStdout();
        EXPECT_EQ(plot.end(), 1);
        testing::internal::GetCapturedStdout();
    }
};

TEST_F(SfcPlotPicture, StationModels) {
    drawPicture("va=sfc", "sfc.png");
    filedev::expectPicture(dir.file("sfc.png"), "../plot/sfcplot-stations.png", 8, 300);
}

// The station models on paper: PostScript rendered by Ghostscript. What the window draws in white
// (circles, sky cover, barbs, visibility) is drawn black on the white page.
TEST_F(SfcPlotRun, StationModelsOnPaper) {
    std::string out;
    if (filedev::run("command -v gs", out) != 0)
        GTEST_SKIP() << "Ghostscript is not installed (scripts/install-deps --test)";
    std::string ps = dir.file("sfc.ps");
    {
        VYK::Plot plot(("de=p," + ps).c_str());
        ASSERT_TRUE(plot.getGraph().isOpen());
        VYK::Domain d("ps:90:-80,41,-80,41,29,0.5,0.5");
        plot.setPanel(d);
        SfcPlot sp("map,pr=2,va=sfc");
        sp.setFilename(cvt.c_str());
        EXPECT_EQ(sp.draw(plot), 1);
        testing::internal::CaptureStdout();
        EXPECT_EQ(plot.end(), 1);
        testing::internal::GetCapturedStdout();
    }
    std::string png = dir.file("sfc-ps.png");
    ASSERT_EQ(filedev::run(
                  "gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=png16m -r50 -sOutputFile=" + png + " " + ps, out),
              0)
        << out;
    filedev::expectPicture(png, "../plot/sfcplot-paper.png", 8, 300);
}

TEST_F(SfcPlotPicture, StationModelsOverAnalysedTemperature) {
    drawPicture("va=sfctemp,rad_inf=8,pass=2", "sfctemp.png");
    filedev::expectPicture(dir.file("sfctemp.png"), "../plot/sfcplot-temperature.png", 8, 300);
}

} // namespace
