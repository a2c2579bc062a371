#include "upperair/UpaPlot.h"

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
#include "plot/GridCont.h"
#include "plot/Plot.h"
#include "upperair/SoundFeed.h"
#include "upperair/SoundMesh.h"

#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <sys/stat.h>
#include <vector>

using record::Prim;
using record::Recorder;
using VYK::UpaPlot;
using VYK::Vyk;

namespace {

char const* const CVT = VYK_TEST_DATA_DIR "/upperair/22071300_upa.cvt";
char const* const NORTH_US = "ll,44,-96,64,16,1,1";

class UpaPlotTest : public vyktest::InstalledData {};

// The texts drawn near a device point, joined by '|'.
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

// The 500 mb station model puts each sounding's values in their cells: temperature and
// dew-point depression (C) upper and lower left, the height (dam) upper right; decoded by hand
// from the TEMP groups "50hhh TTTDD".
TEST_F(UpaPlotTest, StationModelsCarryTheSoundingAtTheLevel) {
    for (char const* words : {"va=upadam,le=500", "va=upa500"}) {
        Recorder rec(NORTH_US);
        UpaPlot up(words);
        up.setFilename(CVT);
        ASSERT_EQ(up.draw(rec.get()), 1) << words;
        VYK::Domain d(NORTH_US);
        float size = rec.get().getVert();
        std::string said = labels(rec.get());
        EXPECT_NE(said.find("500"), std::string::npos) << words << ": " << said;
        std::vector<Prim> prims = rec.finish();
        struct Station {
            char const* id;
            float lat, lon;
            char const *temp, *dewd, *hght;
        } const stations[] = {
            {"GRB", 44.48f, -88.13f, "-12", "4", "572"},  // 50572 12141
            {"ABR", 45.45f, -98.41f, "-9", "24", "582"},  // 50582 08974
            {"UNR", 44.07f, -103.21f, "-8", "14", "589"}, // 50589 08364
            {"CAR", 46.87f, -68.02f, "-10", "8", "567"},  // 50567 10358
            {"INL", 48.57f, -93.38f, "-14", "2", "570"},  // 50570 14120
        };
        for (Station const& s : stations) {
            VYK::Point p;
            VYK::EarthPoint e(s.lat, s.lon);
            ASSERT_TRUE(d.tran(e, p));
            auto cell = [&](float dx, float dy) {
                return rec.device(VYK::Point(p.x + dx * size, p.y + dy * size));
            };
            float near =
                std::fabs(rec.device(VYK::Point(0.001f * size, 0)).x - rec.device(VYK::Point(0, 0)).x);
            EXPECT_EQ(textsAt(prims, cell(-0.012f, 0.02f), near), s.temp) << words << " " << s.id;
            EXPECT_EQ(textsAt(prims, cell(-0.012f, -0.02f), near), s.dewd) << words << " " << s.id;
            EXPECT_EQ(textsAt(prims, cell(0.012f, 0.02f), near), s.hght) << words << " " << s.id;
        }
    }
}

// A station variable with a contour plot type is the sounding gridder's field of the same
// settings, drawn as the grid plot draws that grid.
TEST_F(UpaPlotTest, ContouredParameterIsTheGriddersField) {
    Recorder viaPlot(NORTH_US);
    UpaPlot up("le=500,pl=ln,nolabel");
    up.setVariable("hght[m,int=30]");
    up.setFilename(CVT);
    ASSERT_EQ(up.draw(viaPlot.get()), 1);
    std::vector<Prim> drawn = viaPlot.finish();

    Recorder direct(NORTH_US);
    VYK::SoundMesh mesh;
    VYK::Domain d = direct.get().getDomain();
    mesh.setDomain(d);
    mesh.setLevel("500");
    mesh.setVariable("hght[m]");
    mesh.setFilename(CVT);
    VYK::Grids grids;
    ASSERT_EQ(mesh.compute(grids), 1);
    VYK::Grid g;
    ASSERT_TRUE(grids.get(0, g));
    VYK::GridCont cont;
    cont.label = 0;
    cont.setParam("le=500,pl=ln,nolabel,int=30");
    cont.getContPlot().setType("ln");
    ASSERT_EQ(cont.draw(direct.get(), g), 1);
    std::vector<Prim> expected = direct.finish();
    int lines = 0;
    for (Prim const& p : drawn)
        lines += p.kind == 'L';
    EXPECT_GT(lines, 3);
    EXPECT_EQ(Recorder::shapes(drawn), Recorder::shapes(expected));
}

// Functions nested two layers deep under a last entry at the top: the inner ones first, with
// constant arguments, so that the field comes back as the analysed height itself.
TEST_F(UpaPlotTest, NestedFunctionsWithConstants) {
    auto draw = [](char const* variable) {
        Recorder rec(NORTH_US);
        UpaPlot up("nolabel");
        up.setVariable(variable);
        up.setFilename(CVT);
        EXPECT_EQ(up.draw(rec.get()), 1) << variable;
        return Recorder::shapes(rec.finish());
    };
    std::string plain = draw("p500:hght[m,ln,int=30]");
    EXPECT_NE(plain.find('L'), std::string::npos);
    EXPECT_EQ(draw("add[m,ln,int=30](add(add(p500:hght,#60.5),#39.5),#-100)"), plain);
    EXPECT_NE(draw("add[m,ln,int=30](p500:hght,#15)"), plain) << "the constant is added";
}

// A group at the top labels the plot once from its own entry; the contours inside it draw no
// labels of their own, where the same entries outside a group do.
TEST_F(UpaPlotTest, GroupsLabelOnce) {
    struct Case {
        char const* variable;
        bool grouped;
    } const cases[] = {
        {"Chart{p500:hght[m,ln,int=30],p500:temp[C,ul]}", true},
        {"p500:hght[m,ln,int=30],p500:temp[C,ul]", false},
    };
    for (Case const& c : cases) {
        Recorder rec(NORTH_US);
        UpaPlot up("");
        up.setVariable(c.variable);
        up.setFilename(CVT);
        ASSERT_EQ(up.draw(rec.get()), 1);
        std::string said = labels(rec.get());
        if (c.grouped)
            EXPECT_EQ(rec.get().getNumLabels(), 2) << said;
        else
            EXPECT_GT(rec.get().getNumLabels(), 2) << said;
        rec.finish();
    }
}

// Station entries before a second panel entry are drawn in the first panel only, those after
// it in the second only.
TEST_F(UpaPlotTest, PanelsSplitTheEntries) {
    Recorder rec(NORTH_US);
    UpaPlot up("");
    up.setVariable("panel[0.5x1+0+0],p500:temp[C,ul:fm=%.0f],panel[0.5x1+0.5+0],p500:hght[dam,ur:fm=%.0f]");
    up.setFilename(CVT);
    ASSERT_EQ(up.draw(rec.get()), 1);
    int temps = 0, heights = 0;
    for (Prim const& p : rec.finish()) {
        if (p.kind != 'T' || p.text.empty())
            continue;
        if (p.text[0] == '-') {
            ++temps;
            EXPECT_LT(p.x[0], 0.5f) << p.text;
        } else if (p.text.size() == 3 && p.text[0] == '5') {
            ++heights;
            EXPECT_GT(p.x[0], 0.5f) << p.text;
        }
    }
    EXPECT_EQ(temps, 8);
    EXPECT_EQ(heights, 8);
}

TEST_F(UpaPlotTest, ParameterWordsAndFileChoice) {
    UpaPlot up("va=temp,le=500,tz=EST,sync");
    EXPECT_STREQ(up.getVariable(), "temp");
    EXPECT_STREQ(up.getLevel(), "500");
    VYK::Timezone est;
    est.set("EST");
    EXPECT_EQ(up.getTimezone().getOffset(), est.getOffset());
    EXPECT_EQ(up.getSync(), 1);
    EXPECT_EQ(up.getLoopType(), 1);
    EXPECT_EQ(UpaPlot().getSync(), 0);

    VYK::Date date;
    date.set(2022, 7, 13, 0, 0, 0);
    UpaPlot a, b;
    a.setFilename(date);
    b.setFilename(date, "anything");
    VYK::Date da, db;
    EXPECT_EQ(a.getDate(da), b.getDate(db));
    EXPECT_EQ(da.getSeconds(), db.getSeconds());
}

// A missing file says so once and draws nothing; unknown names and an empty list draw no
// data and no labels, and never crash.
TEST_F(UpaPlotTest, BadInputDrawsNothing) {
    Vyk::setMessageLevel("print,error,warn,mess");
    {
        Recorder rec(NORTH_US);
        UpaPlot up("va=upa");
        up.setFilename("/nonexistent/22071300_upa.cvt");
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        EXPECT_EQ(up.draw(rec.get()), 0);
        std::string said = testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find("UpaPlot: Unable to open file: /nonexistent/22071300_upa.cvt"), std::string::npos)
            << said;
        EXPECT_TRUE(rec.finish().empty());
    }
    vyktest::TempDir dir;
    std::string garbled = dir.write("garbled.cvt", "VYKUPAx\n00Z 13 JUL 22\n72493:OAK:37.7\n99999\n");
    struct Case {
        char const* file;
        char const* variable;
        char const* said; // what the plot says of it; nothing for ""
    } const cases[] = {
        {CVT, "", ""},
        {CVT, "p500:nosuchvar[,ul]", "UpaPlot: No station has a value of nosuchvar"},
        {CVT, "p500:temp[", "UpaPlot: No variables in: p500:temp["},
        {CVT, "add[m,ln](p500:nosuchvar)", "Unable to compute add"},
        {garbled.c_str(), "upa500", ""},
    };
    for (Case const& c : cases) {
        Recorder rec(NORTH_US);
        UpaPlot up("");
        up.setVariable(c.variable);
        up.setFilename(c.file);
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        EXPECT_EQ(up.draw(rec.get()), 1) << c.variable;
        std::string said = testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
        if (c.said[0]) {
            EXPECT_NE(said.find(c.said), std::string::npos) << c.variable << ": " << said;
        }
        for (Prim const& p : rec.finish())
            EXPECT_TRUE(p.kind != 'T' || p.text.empty()) << c.variable << ": " << p.text;
    }
}

} // namespace

namespace {

// The US upper-air products of 13 July 2022 00 UTC decoded as soundfeed decodes them.
class UpaHour : public vyktest::InstalledData {
protected:
    void SetUp() override {
        vyktest::InstalledData::SetUp();
        Vyk::setMessageLevel("error");
        mkdir(dir.file("dat").c_str(), 0755);
        mkdir(dir.file("cvt").c_str(), 0755);
        Vyk::resrc.put("data_path", dir.file("dat").c_str());
        Vyk::resrc.put("con_path", dir.file("cvt").c_str());
        std::string text =
            vyktest::readAll(VYK_TEST_DATA_DIR "/upperair/temp_pilot_us_kwbc_2022071300_noaaport.txt");
        Vyk::resrc.put("filename", dir.write("dat/22071300_upa.dat", text).c_str());
        testing::internal::CaptureStdout();
        VYK::SoundFeed feed;
        ASSERT_EQ(feed.decode(), 1);
        testing::internal::GetCapturedStdout();
        cvt = dir.file("cvt/22071300_upa.cvt");
        Vyk::resrc.clear();
        Vyk::setDatabasePath(VYK_DATA_DIR);
    }
    void TearDown() override {
        Vyk::setMessageLevel("print,error,warn,mess");
        vyktest::InstalledData::TearDown();
    }
    vyktest::TempDir dir;
    std::string cvt;
};

char const* const CONUS = "ps:90:-97,39,-97,61,41,1,1";

// The standard charts of the whole hour against soundlist's listing of the same soundings
// (mandatory levels, temperature, dew-point depression, height), rounded as the charts print them.
TEST_F(UpaHour, ChartsAgreeWithSoundlist) {
    struct Station {
        char const* id;
        float lat, lon;
        char const *t850, *dd850, *z850, *t500, *dd500, *z500;
    } const stations[] = {
        {"OAK", 37.73f, -122.22f, "22", "18", "1507", "-6", "9", "590"},
        {"ABR", 45.45f, -98.41f, "18", "8", "1524", "-9", "24", "582"},
        {"CAR", 46.87f, -68.02f, "15", "2", "1383", "-10", "8", "567"},
        {"INL", 48.57f, -93.38f, "12", "6", "1476", "-14", "2", "570"},
        {"OUN", 35.18f, -97.44f, "21", "5", "1552", "-7", "29", "594"},
        {"JAX", 30.50f, -81.70f, "19", "4", "1561", "-6", "15", "592"},
        {"MFL", 25.75f, -80.38f, "19", "6", "1566", "-6", "14", "592"},
        {"DDC", 37.76f, -99.97f, "21", "10", "1551", "-7", "23", "592"},
        {"SLC", 40.77f, -111.95f, "33", "30", "1499", "-8", "3", "594"},
        {"BUF", 42.94f, -78.72f, "13", "1", "1458", "-11", "18", "573"},
        {"OHX", 36.25f, -86.57f, "20", "3", "1525", "-6", "10", "588"},
        {"BIS", 46.77f, -100.76f, "16", "8", "1531", "-9", "30", "584"},
    };
    for (char const* chart : {"upa850", "upa500"}) {
        bool at850 = chart[3] == '8';
        Recorder rec(CONUS);
        // Every station's model, so that each listed one is on the chart.
        UpaPlot up((std::string("nothin,va=") + chart).c_str());
        up.setFilename(cvt.c_str());
        ASSERT_EQ(up.draw(rec.get()), 1) << chart;
        VYK::Domain d(CONUS);
        float size = rec.get().getVert();
        std::vector<Prim> prims = rec.finish();
        float near = std::fabs(rec.device(VYK::Point(0.001f * size, 0)).x - rec.device(VYK::Point(0, 0)).x);
        for (Station const& s : stations) {
            VYK::Point p;
            VYK::EarthPoint e(s.lat, s.lon);
            ASSERT_TRUE(d.tran(e, p));
            auto cell = [&](float dx, float dy) {
                return rec.device(VYK::Point(p.x + dx * size, p.y + dy * size));
            };
            EXPECT_EQ(textsAt(prims, cell(-0.012f, 0.02f), near), at850 ? s.t850 : s.t500)
                << chart << " " << s.id;
            EXPECT_EQ(textsAt(prims, cell(-0.012f, -0.02f), near), at850 ? s.dd850 : s.dd500)
                << chart << " " << s.id;
            EXPECT_EQ(textsAt(prims, cell(0.012f, 0.02f), near), at850 ? s.z850 : s.z500)
                << chart << " " << s.id;
        }
    }
}

// The 500 mb station models of the whole hour over the United States: by default no model
// covers another (their texts never overprint), the most important stations kept; "nothin"
// draws every model, and then the models of the east run into one another.
TEST_F(UpaHour, StationModelsNeverOverprint) {
    std::map<std::string, size_t> texts;
    for (char const* words : {"le=500,va=upadam", "nothin,le=500,va=upadam"}) {
        Recorder rec(CONUS);
        UpaPlot up(words);
        up.setFilename(cvt.c_str());
        ASSERT_EQ(up.draw(rec.get()), 1) << words;
        record::DrawnTexts drawn = record::stationTexts(rec);
        texts[words] = drawn.texts.size();
        std::vector<std::string> const& over = drawn.over;
        if (words[0] == 'n')
            EXPECT_GT(over.size(), 10u) << "the dense chart this test stands for";
        else
            EXPECT_EQ(over, std::vector<std::string>());
    }
    size_t thinned = texts["le=500,va=upadam"], all = texts["nothin,le=500,va=upadam"];
    EXPECT_GT(thinned, all / 3) << "most of the network stays";
    EXPECT_LT(thinned, all);
}

// ---- Reviewed pictures: the 500 and 850 mb charts of the whole NOAAPORT hour -----------------

class UpaPlotPicture : public xvfb::Suite<UpaHour> {
protected:
    const char* skipped() const override { return "picture test"; }
    void drawPicture(char const* variable, char const* name) {
        Vyk::resrc.put("image_path", dir.path().c_str());
        Vyk::resrc.put("output", (std::string("png:") + name).c_str());
        VYK::Plot plot("ge=1000x700");
        ASSERT_TRUE(plot.getGraph().isOpen());
        VYK::Domain d(CONUS);
        plot.setPanel(d);
        UpaPlot up(("map,sc=0.8,va=" + std::string(variable)).c_str());
        up.setFilename(cvt.c_str());
        EXPECT_EQ(up.draw(plot), 1);
        testing::internal::CaptureStdout();
        EXPECT_EQ(plot.end(), 1);
        testing::internal::GetCapturedStdout();
    }
};

TEST_F(UpaPlotPicture, Chart500) {
    drawPicture("upa500", "upa500.png");
    filedev::expectPicture(dir.file("upa500.png"), "../plot/upaplot-500.png", 8, 300);
}

TEST_F(UpaPlotPicture, Chart850) {
    drawPicture("upa850", "upa850.png");
    filedev::expectPicture(dir.file("upa850.png"), "../plot/upaplot-850.png", 8, 300);
}

} // namespace
