#include "guidance/MosPlot.h"

#include "../core/TestSupport.h"
#include "../graphics/FileDeviceSupport.h"
#include "../graphics/XvfbSupport.h"
#include "../plot/RecordSupport.h"
#include "../plot/TextBoxes.h"
#include "core/Vyk.h"
#include "fields/Grid.h"
#include "fields/Grids.h"
#include "geo/Domain.h"
#include "geo/EarthPoint.h"
#include "guidance/GuideMesh.h"
#include "plot/GridCont.h"
#include "plot/Plot.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using record::Prim;
using record::Recorder;
using VYK::MosPlot;
using VYK::Vyk;

namespace {

char const* const MAV = VYK_TEST_DATA_DIR "/guidance/mav_2014010100.txt";
char const* const WEST_US = "ll,41,-117,20,16,1,1";
char const* const MIDWEST = "ps:90:-91,45,-91,41,29,0.4,0.4";

// Every station of the file is drawn whatever the map's size ("stat_prior" 9).
class MosPlotTest : public vyktest::InstalledData {
protected:
    void SetUp() override {
        vyktest::InstalledData::SetUp();
        Vyk::resrc.put("stat_prior", "9");
    }
};

std::string textsAt(std::vector<Prim> const& prims, VYK::Point const& at, float within) {
    std::string s;
    for (Prim const& p : prims)
        if (p.kind == 'T' && std::fabs(p.x[0] - at.x) < within && std::fabs(p.y[0] - at.y) < within)
            s += (s.empty() ? "" : "|") + p.text;
    return s;
}

std::string labels(VYK::Plot& plot) {
    std::string s;
    for (int k = 0; k < plot.getNumLabels(); ++k)
        s += std::string(plot.getLabel(k).pos) + ":" + plot.getLabel(k).text + ";";
    return s;
}

// Three models' bulletins at one projection each: TMP upper left and DPT lower left at every
// station of the guidance station file, as guidelist lists them; one label pair for the run.
TEST_F(MosPlotTest, StationValuesAreTheGuidanceOfTheProjection) {
    struct Station {
        char const* id;
        float lat, lon;
        char const *temp, *dewp;
    };
    struct Case {
        char const* file;
        char const* words;
        char const* domain;
        std::vector<Station> stations;
    } const cases[] = {
        // GFS of 1 January 2014 00 UTC, the "12" column of 1 January.
        {MAV,
         "mo=gfs,ft=12hr",
         WEST_US,
         {{"KEED", 34.767f, -114.617f, "45", "18"},
          {"KELN", 47.033f, -120.533f, "31", "26"},
          {"KEPH", 47.300f, -119.517f, "21", "20"}}},
        // NAM of 12 August 2017 12 UTC, the "12" column of 13 August.
        {VYK_TEST_DATA_DIR "/guidance/met_2017081212.txt",
         "mo=nam,ft=24hr",
         MIDWEST,
         {{"KFOZ", 47.783f, -93.650f, "50", "47"},
          {"KFPK", 42.574f, -84.811f, "56", "54"},
          {"KFRM", 43.650f, -94.417f, "60", "52"},
          {"KFSD", 43.582f, -96.742f, "65", "59"}}},
        // GFS extended of 10 July 2020 12 UTC, the "24" column.
        {VYK_TEST_DATA_DIR "/guidance/mex_2020071012.txt",
         "mo=gfsx,ft=24hr",
         MIDWEST,
         {{"KY63", 45.983f, -95.983f, "64", "62"},
          {"KY70", 42.938f, -85.061f, "68", "64"},
          {"KYIP", 42.233f, -83.533f, "71", "62"},
          {"KYKN", 42.917f, -97.383f, "64", "63"}}},
    };
    for (Case const& c : cases) {
        Recorder rec(c.domain);
        MosPlot mp(c.words);
        mp.setVariable("temp[F,ul:fm=%.0f],dewp[F,ll:fm=%.0f]");
        mp.setFilename(c.file);
        ASSERT_EQ(mp.draw(rec.get()), 1) << c.words;
        VYK::Domain d(c.domain);
        float size = rec.get().getVert();
        std::string said = labels(rec.get());
        EXPECT_EQ(rec.get().getNumLabels(), 2) << said;
        EXPECT_NE(said.find("ur:"), std::string::npos) << said;
        std::vector<Prim> prims = rec.finish();
        float near = std::fabs(rec.device(VYK::Point(0.001f * size, 0)).x - rec.device(VYK::Point(0, 0)).x);
        for (Station const& s : c.stations) {
            VYK::Point p;
            VYK::EarthPoint e(s.lat, s.lon);
            ASSERT_TRUE(d.tran(e, p));
            auto cell = [&](float dx, float dy) {
                return rec.device(VYK::Point(p.x + dx * size, p.y + dy * size));
            };
            EXPECT_EQ(textsAt(prims, cell(-0.012f, 0.02f), near), s.temp) << c.words << " " << s.id;
            EXPECT_EQ(textsAt(prims, cell(-0.012f, -0.02f), near), s.dewp) << c.words << " " << s.id;
        }
    }
}

// On a chart of half the hemisphere Ellensburg and Ephrata (80 km apart) would write their values
// into one another: by default the second model is left out and no text overprints another;
// "nothin" draws both.
TEST_F(MosPlotTest, StationModelsNeverOverprint) {
    for (char const* words : {"mo=gfs,ft=12hr", "nothin,mo=gfs,ft=12hr"}) {
        Recorder rec("ll,40,-100,121,61,1,1");
        MosPlot mp(words);
        mp.setVariable("temp[F,ul:fm=%.0f],dewp[F,ll:fm=%.0f]");
        mp.setFilename(MAV);
        ASSERT_EQ(mp.draw(rec.get()), 1) << words;
        record::DrawnTexts drawn = record::stationTexts(rec);
        std::vector<std::string> const& over = drawn.over;
        if (words[0] == 'n') {
            EXPECT_EQ(drawn.texts.size(), 6u);
            EXPECT_FALSE(over.empty()) << "the crowded chart this test stands for";
        } else {
            EXPECT_EQ(drawn.texts.size(), 4u) << "one of the neighbours is left out";
            EXPECT_EQ(over, std::vector<std::string>());
        }
    }
}

// With a contour plot type the station entry is the guidance gridder's field of the same
// settings, drawn as the grid plot draws that grid.
TEST_F(MosPlotTest, ContourModeDrawsTheGriddersField) {
    Vyk::resrc.put("plot_type", "ln");
    Recorder viaPlot(WEST_US);
    MosPlot mp("mo=gfs,ft=12hr,nolabel");
    mp.setVariable("temp[F,int=2]");
    mp.setFilename(MAV);
    ASSERT_EQ(mp.draw(viaPlot.get()), 1);
    std::vector<Prim> drawn = viaPlot.finish();

    Recorder direct(WEST_US);
    VYK::GuideMesh mesh;
    VYK::Domain d = direct.get().getDomain();
    mesh.getReader().setModel("gfs");
    mesh.getReader().setForeTime("12hr");
    mesh.setDomain(d);
    mesh.getReader().setPrior(d);
    mesh.setVariable("temp[F]");
    mesh.setFilename(MAV);
    VYK::Grids grids;
    ASSERT_EQ(mesh.compute(grids), 1);
    VYK::Grid g;
    ASSERT_TRUE(grids.get(0, g));
    VYK::GridCont cont;
    cont.label = 0;
    cont.setParam("mo=gfs,ft=12hr,nolabel,int=2");
    cont.getContPlot().setType("ln");
    ASSERT_EQ(cont.draw(direct.get(), g), 1);
    int lines = 0;
    for (Prim const& p : drawn)
        lines += p.kind == 'L';
    EXPECT_GT(lines, 3);
    EXPECT_EQ(Recorder::shapes(drawn), Recorder::shapes(direct.finish()));
}

// The "mo", "ft", "co", "ct", "va" and "tz" words, and the flags that nothing sets.
TEST_F(MosPlotTest, ParameterWords) {
    MosPlot mp("mo=gfs,ft=36hr,co=red,ct=vyk.clr,va=mos,tz=EST");
    EXPECT_STREQ(mp.getModel(), "gfs");
    EXPECT_STREQ(mp.getForeTime(), "36hr");
    EXPECT_STREQ(mp.getColor(), "red");
    EXPECT_STREQ(mp.getColorTable(), "vyk.clr");
    EXPECT_STREQ(mp.getVariable(), "mos");
    VYK::Timezone est;
    est.set("EST");
    EXPECT_EQ(mp.getTimezone().getOffset(), est.getOffset());
    EXPECT_EQ(mp.getSync(), 0);
    EXPECT_EQ(mp.getLoopType(), 1);
    MosPlot plain;
    EXPECT_STREQ(plain.getModel(), "nam");
    EXPECT_STREQ(plain.getForeTime(), "24hr");
}

// A missing file says so and draws nothing; an empty list, unknown names and a garbled
// bulletin draw no values, never crash, and still return 1.
TEST_F(MosPlotTest, BadInputDrawsNothing) {
    Vyk::setMessageLevel("print,error,warn,mess");
    {
        Recorder rec(WEST_US);
        MosPlot mp("mo=gfs");
        mp.setVariable("temp[F,ul]");
        mp.setFilename("/nonexistent/mav.txt");
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        EXPECT_EQ(mp.draw(rec.get()), 0);
        std::string said = testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find("MosPlot: Unable to open file: /nonexistent/mav.txt"), std::string::npos) << said;
        EXPECT_TRUE(rec.finish().empty());
    }
    vyktest::TempDir dir;
    std::string text = vyktest::readAll(MAV);
    std::string garbled =
        dir.write("garbled.txt", text.substr(0, text.size() / 3) + "\nKEED   GFS MOS GUIDANCE\nTMP 4");
    struct Case {
        char const* file;
        char const* variable;
    } const cases[] = {{MAV, ""}, {MAV, "nosuchvar[,ul]"}, {MAV, "fn((("}, {garbled.c_str(), "temp[F,ul]"}};
    for (Case const& c : cases) {
        Recorder rec(WEST_US);
        MosPlot mp("mo=gfs,ft=12hr");
        mp.setVariable(c.variable);
        mp.setFilename(c.file);
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        EXPECT_EQ(mp.draw(rec.get()), 1) << c.variable;
        testing::internal::GetCapturedStdout();
        testing::internal::GetCapturedStderr();
        bool garbledFile = c.file != MAV;
        for (Prim const& p : rec.finish())
            EXPECT_TRUE(garbledFile || p.kind != 'T' || p.text.empty()) << c.variable << ": " << p.text;
    }
}

} // namespace

// ---- Reviewed picture: the NAM MOS temperature 24 hours ahead over the upper Midwest ---------

namespace {

class MosPlotPicture : public xvfb::Suite<MosPlotTest> {
protected:
    const char* skipped() const override { return "picture test"; }
    vyktest::TempDir dir;
};

TEST_F(MosPlotPicture, TemperatureChart) {
    Vyk::resrc.put("image_path", dir.path().c_str());
    Vyk::resrc.put("output", "png:mostemp.png");
    // Four stations far apart: the analysis reaches out further than the default.
    Vyk::resrc.put("parameter", "rad_inf=15,pass=2");
    VYK::Plot plot("ge=800x560");
    ASSERT_TRUE(plot.getGraph().isOpen());
    VYK::Domain d("ps:90:-91,45,-91,41,29,0.4,0.4");
    plot.setPanel(d);
    MosPlot mp("map,va=mostemp,mo=nam,ft=24hr");
    mp.setFilename(VYK_TEST_DATA_DIR "/guidance/met_2017081212.txt");
    testing::internal::CaptureStdout();
    EXPECT_EQ(mp.draw(plot), 1);
    EXPECT_EQ(plot.end(), 1);
    testing::internal::GetCapturedStdout();
    filedev::expectPicture(dir.file("mostemp.png"), "../plot/mosplot-temperature.png", 8, 300);
}

} // namespace
