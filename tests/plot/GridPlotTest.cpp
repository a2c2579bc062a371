#include "plot/GridPlot.h"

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
#include "geo/GridPoint.h"
#include "plot/GridCont.h"
#include "plot/GridVect.h"
#include "plot/Plot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using record::Prim;
using record::Recorder;
using VYK::Domain;
using VYK::Grid;
using VYK::GridCont;
using VYK::GridPlot;
using VYK::Plot;
using VYK::Vyk;

namespace {

std::string const UV = std::string(VYK_TEST_DATA_DIR) + "/grib/g2_t3.0_p5.3_gfs_uv_two_fields_one_msg.grib2";
std::string const TEMP = std::string(VYK_TEST_DATA_DIR) + "/grib/g1_regular_ll_simple_2t.grib1";
char const* const UV_DOMAIN = "ll,0,0,144,73,2.5,2.5";
char const* const TEMP_DOMAIN = "ll,30,15,16,31,2,2";

void resetSettings() {
    Vyk::resrc.clear();
    Vyk::setDatabasePath(VYK_DATA_DIR);
}

int count(std::vector<Prim> const& prims, char kind) {
    int n = 0;
    for (Prim const& p : prims)
        n += p.kind == kind;
    return n;
}

// What a grid plot of the file with the variable (and parameters) puts on a metafile plot.
std::vector<Prim> drawnBy(GridPlot& gp, std::string const& file, char const* domain, int* result = nullptr) {
    Recorder r(domain);
    gp.setFilename(file.c_str());
    int done = gp.draw(r.get());
    if (result)
        *result = done;
    return r.finish();
}

bool readGrib(std::string const& path, Grid& a, Grid* b = nullptr) {
    VYK::GribFile f(path.c_str());
    return f.read(a) == 1 && (!b || f.read(*b) == 1);
}

} // namespace

// Forecast lists: a range expands into its times and makes a forecast loop of that many
// frames; a single time leaves a time loop over the selected files.
TEST(GridPlotParams, ForecastTimesAndLoops) {
    resetSettings();
    struct Case {
        char const* param;
        char const* times;
        int loopType;
        int frames; // with two files selected
    } const cases[] = {
        {"ft=0-24/12", "0,12,24", 2, 3}, {"ft=12", "12", 1, 2},
        {"ft=6-5/1", "", 1, 2},   // first above last: nothing
        {"ft=0-24/0", "0", 1, 2}, // a step that never reaches the end: the first time alone
        {"ft=24-0/-6", "", 1, 2},
    };
    for (Case const& c : cases) {
        GridPlot gp(c.param);
        gp.setFilename("a.grb,b.grb");
        EXPECT_STREQ(gp.getForeTimes(), c.times) << c.param;
        EXPECT_EQ(gp.getLoopType(), c.loopType) << c.param;
        EXPECT_EQ(gp.getNumFrames(), c.frames) << c.param;
    }
    // A mistyped range is cut at a loop's frame limit, the last step not run past the end of
    // the numbers.
    GridPlot huge("ft=0-2147483647/1");
    EXPECT_EQ(huge.getNumFrames(), GridPlot::MAX_FORE_TIMES);
    GridPlot edge("ft=2147483640-2147483647/5");
    EXPECT_STREQ(edge.getForeTimes(), "2147483640,2147483645");
}

TEST(GridPlotParams, ItemsAndTheirSettings) {
    resetSettings();
    GridPlot gp("va=temp,le=500mb,map_fill");
    EXPECT_STREQ(gp.getVariable(), "temp");
    EXPECT_STREQ(gp.getLevel(), "500mb");
    EXPECT_EQ(gp.getMapFill(), 1);
    gp.setParam("map_line,gs=wind");
    EXPECT_EQ(gp.getMapFill(), 0);
    EXPECT_STREQ(gp.getVariable(), "wind");
    EXPECT_FALSE(gp.map) << "no parameter asks for the default map";

    Vyk::resrc.set("time", "0-12/6");
    Vyk::resrc.set("level", "850mb");
    GridPlot fromSettings;
    EXPECT_STREQ(fromSettings.getForeTimes(), "0,6,12");
    EXPECT_STREQ(fromSettings.getLevel(), "850mb");
    resetSettings();
}

// A vector entry of the shipped list draws what the grid vector drawing draws of the same
// components; a missing file draws nothing and fails.
TEST(GridPlotDraw, VectorEntryAsTheVectorDrawing) {
    resetSettings();
    GridPlot gp("va=arrows,nolabel");
    std::vector<Prim> viaList = drawnBy(gp, UV, UV_DOMAIN);
    Grid u, v;
    ASSERT_TRUE(readGrib(UV, u, &v));
    Recorder r(UV_DOMAIN);
    VYK::GridVect gv("vect,nolabel");
    gv.draw(r.get(), u, v);
    std::vector<Prim> direct = r.finish();
    EXPECT_GT(count(direct, 'L'), 1000);
    EXPECT_EQ(Recorder::shapes(viaList), Recorder::shapes(direct));
    EXPECT_FLOAT_EQ(gp.getVect().getU().getValue(10, 20), u.getValue(10, 20));

    int result = 1;
    std::vector<Prim> none =
        drawnBy(gp, std::string(VYK_TEST_DATA_DIR) + "/grib/gone.grib2", UV_DOMAIN, &result);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(count(none, 'L') + count(none, 'F'), 0);
}

// Functions: wind speed from the two components, and a constant argument "#5" that stands
// for a grid of 5 everywhere.
TEST(GridPlotDraw, FunctionsAndConstants) {
    resetSettings();
    Grid u, v;
    ASSERT_TRUE(readGrib(UV, u, &v));
    struct Case {
        char const* variable;
        float (*expect)(float u, float v);
    } const cases[] = {
        {"wspd(uwnd,vwnd)[m/s,ln]", [](float a, float b) { return std::sqrt(a * a + b * b); }},
        {"sub(uwnd,#5)[m/s,ln]", [](float a, float) { return a - 5; }},
        {"mul(#5,vwnd)[m/s,ln]", [](float, float b) { return 5 * b; }},
    };
    for (Case const& c : cases) {
        GridPlot gp;
        gp.setVariable(c.variable);
        std::vector<Prim> drawn = drawnBy(gp, UV, UV_DOMAIN);
        EXPECT_GT(count(drawn, 'L'), 10) << c.variable;
        Grid const& g = gp.getCont().getGrid();
        ASSERT_EQ(g.getNx(), 144) << c.variable;
        for (int k : {0, 1000, 5000, 10000}) {
            int i = k % 144, j = k / 144;
            EXPECT_NEAR(g.getValue(i, j), c.expect(u.getValue(i, j), v.getValue(i, j)), 1e-3)
                << c.variable << " at " << i << "," << j;
        }
    }
}

// A group labels the plot once, with its name and the date of its first field, and its
// members draw without labels of their own.
TEST(GridPlotDraw, GroupLabelsOnce) {
    resetSettings();
    GridPlot gp;
    gp.setVariable("Wind_at_10_mb{speed,wind}");
    Recorder r(UV_DOMAIN);
    gp.setFilename(UV.c_str());
    EXPECT_EQ(gp.draw(r.get()), 1);
    Plot& p = r.get();
    std::vector<std::string> labels;
    for (int i = 0; i < p.getNumLabels(); i++)
        labels.push_back(std::string(p.getLabel(i).pos) + " " + p.getLabel(i).text);
    ASSERT_EQ(labels.size(), 2u) << testing::PrintToString(labels);
    EXPECT_EQ(labels[0], "ul Wind_at_10_mb");
    EXPECT_EQ(labels[1].substr(0, 3), "ur ");
    EXPECT_NE(labels[1].find("3 day valid 00:00:00Z TUE 11 OCT 11"), std::string::npos) << labels[1];
    EXPECT_TRUE(p.labelDate.isSet());
    std::vector<Prim> drawn = r.finish();
    EXPECT_GT(count(drawn, 'F'), 100) << "the speed bands";
    EXPECT_GT(count(drawn, 'L'), 1000) << "the barbs";
}

// The default map comes only when asked for (map is not a parameter); a map entry of the
// list replaces it.
TEST(GridPlotDraw, MapsOnlyWhenAsked) {
    resetSettings();
    auto lines = [](char const* params, bool map) {
        GridPlot gp(params);
        gp.map = map;
        return count(drawnBy(gp, TEMP, TEMP_DOMAIN), 'L');
    };
    int bare = lines("va=temp,nolabel", false);
    EXPECT_GT(bare, 10);
    EXPECT_EQ(lines("va=temp,nolabel,map_fill", false), bare);
    int withMap = lines("va=temp,nolabel", true);
    EXPECT_GT(withMap, bare + 50) << "coasts and borders of Europe and Africa";
    EXPECT_EQ(lines("va=map[us_states.out],temp,nolabel", true),
              lines("va=map[us_states.out],temp,nolabel", false))
        << "a map entry takes the place of the default maps";

    // A filled entry puts the outlines over its bands, though the drawing's own type is lines.
    GridPlot gp("nolabel");
    gp.setVariable("temp[C,cf]");
    gp.map = true;
    std::vector<Prim> drawn = drawnBy(gp, TEMP, TEMP_DOMAIN);
    size_t lastFill = 0, firstLine = drawn.size();
    for (size_t k = 0; k < drawn.size(); k++) {
        if (drawn[k].kind == 'F')
            lastFill = k;
        if (drawn[k].kind == 'L')
            firstLine = std::min(firstLine, k);
    }
    EXPECT_GT(lastFill, 0u);
    EXPECT_GT(firstLine, lastFill) << "an outline under the bands";
    EXPECT_LT(firstLine, drawn.size());
}

// Panel entries open a new panel each, and the entries after one draw into it.
TEST(GridPlotDraw, PanelsOfTheList) {
    resetSettings();
    GridPlot gp;
    gp.setVariable("panel[2x1+0+0],temp,panel[2x1+1+0],tempcf");
    Recorder r(TEMP_DOMAIN);
    int panelsBefore = r.get().getNumPanels();
    gp.setFilename(TEMP.c_str());
    EXPECT_EQ(gp.draw(r.get()), 1);
    EXPECT_EQ(r.get().getNumPanels(), panelsBefore + 2);
    std::vector<Prim> drawn = r.finish();
    EXPECT_GT(count(drawn, 'L'), 10) << "the lines of the first panel";
    EXPECT_GT(count(drawn, 'F'), 10) << "the bands of the second";
}

// Garbled input draws nothing and fails nothing it should not: a truncated GRIB file, a
// list with an unmatched bracket, a name no file holds, a function of a missing field.
TEST(GridPlotDraw, GarbledInputDrawsNothing) {
    resetSettings();
    vyktest::TempDir dir;
    std::string cut = dir.file("cut.grib2");
    std::string whole = vyktest::readAll(UV);
    {
        FILE* f = std::fopen(cut.c_str(), "wb");
        ASSERT_TRUE(f);
        std::fwrite(whole.data(), 1, whole.size() / 3, f);
        std::fclose(f);
    }
    struct Case {
        std::string file;
        char const* variable;
    } const cases[] = {
        {cut, "wind"},        {cut, "speed"},           {UV, "wind>[kt,barb]"}, {UV, "temp"},
        {UV, "sub(temp,#5)"}, {UV, "Group{temp,hght}"}, {UV, "wind<uwnd>"},     {UV, "#"},
    };
    for (Case const& c : cases) {
        GridPlot gp;
        gp.setVariable(c.variable);
        int result = 0;
        std::vector<Prim> drawn = drawnBy(gp, c.file, UV_DOMAIN, &result);
        // Nothing of the asked-for fields is there: the plot says so rather than passing for one.
        // ("wind>[kt,barb]" names no field at all, so nothing is missing.)
        EXPECT_EQ(result, std::string(c.variable) == "wind>[kt,barb]" ? 1 : 0) << c.variable;
        EXPECT_EQ(count(drawn, 'L') + count(drawn, 'F'), 0) << c.variable;
    }
}

// Read from its own file: the first field, or the one its field specification names; a file
// that is not there leaves an empty grid and draws nothing.
TEST(GridContFiles, ReadsItsOwnField) {
    resetSettings();
    GridCont gc("nolabel");
    gc.setFilename(TEMP.c_str());
    Domain d;
    EXPECT_EQ(gc.getDomain(d), 1);
    EXPECT_EQ(d.nx, 16);
    Recorder r(TEMP_DOMAIN);
    EXPECT_EQ(gc.draw(r.get()), 1);
    EXPECT_GT(count(r.finish(), 'L'), 10);
    EXPECT_EQ(gc.getGrid().getNx(), 16);

    gc.setFilename((std::string(VYK_TEST_DATA_DIR) + "/grib/gone.grib1").c_str());
    EXPECT_EQ(gc.getDomain(d), 0);
    Recorder none(TEMP_DOMAIN);
    EXPECT_EQ(gc.draw(none.get()), 1);
    EXPECT_EQ(count(none.finish(), 'L'), 0);
    EXPECT_FALSE(gc.getGrid().isData());
}

// With the defaults a contour drawing adds its field labels and counts one finished drawing,
// without a map; "QueryLoc" reports the value and the grid position at the cursor.
TEST(GridContDraw, LabelsAndQuery) {
    resetSettings();
    Grid t;
    ASSERT_TRUE(readGrib(TEMP, t));
    Recorder r(TEMP_DOMAIN);
    GridCont gc;
    gc.draw(r.get(), t);
    Plot& p = r.get();
    EXPECT_GT(p.getNumLabels(), 0);
    std::vector<Prim> drawn = r.finish();
    EXPECT_GT(count(drawn, 'L'), 10);

    testing::internal::CaptureStdout();
    gc.callback("QueryLoc", "40.0,10.0", nullptr);
    gc.callback("ButtonPress", "40.0,10.0", nullptr);
    gc.callback("QueryLoc", "garbled", nullptr);
    std::string said = testing::internal::GetCapturedStdout();
    VYK::GridPoint g;
    t.tran(VYK::EarthPoint(40, 10), g);
    char want[120];
    std::snprintf(want, sizeof want, "GridCont value [%.2f,%.2f]: %f\n", g.x, g.y, t.getValue(g));
    EXPECT_EQ(said, want);
    EXPECT_NEAR(g.x, 5, 1e-3) << "10E is column 5 from 0E";
}

// Over a colour fill the map outlines go on top of the bands, in the colour of "color_fmap".
TEST(GridContDraw, MapOverTheFill) {
    resetSettings();
    Grid t;
    ASSERT_TRUE(readGrib(TEMP, t));
    auto outlineColors = [&](char const* fmap) {
        Vyk::resrc.set("color_fmap", fmap);
        Recorder r(TEMP_DOMAIN);
        GridCont gc("cf,nolabel");
        gc.map = 1;
        gc.draw(r.get(), t);
        std::vector<Prim> drawn = r.finish();
        size_t lastFill = 0;
        for (size_t k = 0; k < drawn.size(); k++)
            if (drawn[k].kind == 'F')
                lastFill = k;
        std::vector<int> colors;
        for (size_t k = 0; k < drawn.size(); k++)
            if (drawn[k].kind == 'L') {
                EXPECT_GT(k, lastFill) << "an outline under the fill";
                colors.push_back(drawn[k].color);
            }
        EXPECT_GT(lastFill, 0u);
        return colors;
    };
    std::vector<int> green = outlineColors("green"), blue = outlineColors("blue");
    ASSERT_GT(green.size(), 50u);
    EXPECT_EQ(green.size(), blue.size());
    EXPECT_NE(green, blue);
    resetSettings();
}

// ---- Reviewed pictures of the shipped plot variables ------------------------------------------

namespace {

class GridPictureTest : public xvfb::Suite<> {
protected:
    const char* skipped() const override { return "picture tests"; }
    void prepare() override {
        resetSettings();
        filedev::makeOutputDirs();
    }
    void TearDown() override { resetSettings(); }

    // The grid plot of the file with the default maps, on its own domain, as a PNG.
    void picture(char const* name, std::string const& file, char const* domain, char const* variable,
                 char const* params) {
        vyktest::TempDir dir;
        std::string out = dir.file(name);
        Vyk::resrc.set("output", ("png:" + out).c_str());
        Plot p("ge=560x400");
        ASSERT_TRUE(p.getGraph().isOpen());
        Domain d(domain);
        p.setPanel(d);
        GridPlot gp(params);
        gp.setVariable(variable);
        gp.map = true;
        gp.setFilename(file.c_str());
        ASSERT_EQ(gp.draw(p), 1);
        testing::internal::CaptureStdout();
        EXPECT_EQ(p.end(), 1);
        testing::internal::GetCapturedStdout();
        filedev::expectPicture(out, std::string("../plot/") + name, 8, 300);
    }
};

} // namespace

// On a window the cursor query (the v key with Alt) reaches the contour drawing of the last
// entry, once however often it was drawn, and reports the value at the cursor.
TEST_F(GridPictureTest, QueryLocOnTheWindow) {
    Plot p("ge=400x300");
    ASSERT_TRUE(p.getGraph().isOpen());
    Domain d(TEMP_DOMAIN);
    p.setPanel(d);
    GridPlot gp("nolabel");
    gp.setVariable("temp");
    gp.setFilename(TEMP.c_str());
    for (int frame = 0; frame < 3; frame++)
        ASSERT_EQ(gp.draw(p), 1);
    testing::internal::CaptureStdout();
    p.callback("KeyPress", "v-Alt:200:150", nullptr);
    std::string said = testing::internal::GetCapturedStdout();
    float lat = 0, lon = 0;
    ASSERT_EQ(std::sscanf(said.c_str(), "Lat: %f Lon: %f", &lat, &lon), 2) << said;
    Grid t = gp.getCont().getGrid();
    VYK::EarthPoint e(lat, lon);
    VYK::GridPoint g;
    t.tran(e, g);
    // The position printed first is rounded: the value is compared within that rounding.
    char want[120];
    std::snprintf(want, sizeof want, "GridCont value [%.2f,%.2f]: ", g.x, g.y);
    size_t at = said.find("GridCont value");
    ASSERT_NE(at, std::string::npos) << said;
    EXPECT_EQ(said.substr(at, std::strlen(want)), want);
    EXPECT_EQ(said.find("GridCont value", at + 1), std::string::npos) << "reported more than once: " << said;
    EXPECT_NEAR(std::atof(said.c_str() + at + std::strlen(want)), t.getValue(e), 0.01);
    EXPECT_GT(t.getValue(e), -10.0f) << "a 2 m temperature in C";
}

// Wind speed bands and lines under barbs, with the group's labels, over North America; the
// outlines go over the bands.
TEST_F(GridPictureTest, SpeedAndBarbsOverNorthAmerica) {
    Vyk::resrc.set("color_data", "yellow");
    picture("grid_speed_barbs.png", UV, "ll,45,-100,33,19,2.5,2.5", "Wind_10_mb{speed,wind}", "sk=2");
}

TEST_F(GridPictureTest, StreamlinesOfTheGlobe) {
    Vyk::resrc.set("color_data", "yellow");
    picture("grid_streamlines.png", UV, UV_DOMAIN, "strm", "sk=3");
}

// A gridder's own grid file (obsmesh's analysis of a METAR hour) as the grid plot draws GRIB:
// filled bands with lines and labels, the outlines over the bands, and the colour bar of the
// temperature fill, whose negative values stand apart.
TEST_F(GridPictureTest, AnObsmeshGridWithItsColourBar) {
    Vyk::resrc.set("color_fill", "temp.fill");
    std::string grid = std::string(VYK_TEST_DATA_DIR) + "/fields/obsmesh_temp_2020010600.grd";
    picture("grid_obsmesh.png", grid, "pstereo:90:-97:::,38.5,-97,49,33,1.2,1.2", "tempcf", "bar");
}

// Filled 2 m temperature with lines over the bands, Europe and North Africa.
TEST_F(GridPictureTest, TemperatureOfEurope) {
    Vyk::resrc.set("color_fill", "temp.fill");
    picture("grid_temperature.png", TEMP, "ll,42,15,19,15,2,2", "tempcf", nullptr);
}
