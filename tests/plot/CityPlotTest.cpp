/*
 * Draws a small station file through CityPlot into a Recorder and checks which labels or markers
 * come out, where and in what colour. The drawn helper does the drawing for most tests and joins
 * the recorded texts into one string, so a single comparison covers both the selection and the
 * order of the stations. Much of the behaviour comes from the shared Vyk::resrc settings, which
 * have to be set before the drawing they are meant for.
 */
#include "plot/CityPlot.h"

#include "RecordSupport.h"
#include "core/Vyk.h"

#include <gtest/gtest.h>
#include <string>

using record::Prim;
using record::Recorder;
using VYK::CityPlot;
using VYK::Point;
using VYK::Vyk;

namespace {

class CityPlotTest : public vyktest::InstalledData {
protected:
    // Draws the four test stations (priorities 0, 3, 5, 9) on a 10-degree-high map, which
    // shows priorities up to 4; answers the texts drawn, '|'-separated.
    std::string drawn(char const* params, std::vector<Prim>* all = nullptr) {
        Recorder rec;
        CityPlot city;
        city.setParam(params);
        city.setFilename(VYK_TEST_DATA_DIR "/plot/cities.cty");
        EXPECT_EQ(city.draw(rec.get()), 1) << params;
        std::vector<Prim> prims = rec.finish();
        std::string s;
        for (Prim const& p : prims)
            if (p.kind == 'T')
                s += (s.empty() ? "" : "|") + p.text;
        // Callers that need positions, colours or line primitives pass a vector here, since the
        // returned string holds only the texts.
        if (all)
            *all = prims;
        return s;
    }
};

// An unsigned "stat_prior" is the limit itself, while a signed one shifts the default of 4. "+1"
// gives 5 and lets in KCCC, "-2" gives 2 and drops CBBB with its priority 3, and "0" keeps KAAA
// alone. The "num" row shows 0 for KAAA and 5 for CBBB, and the rows with nzero keep only CBBB.
TEST_F(CityPlotTest, LabelsAndPriorityThinning) {
    struct {
        char const* prior;
        char const* params;
        char const* texts;
    } cases[] = {
        {"", "", "KAAA|CBBB"},
        {"", "wmo,nzero", "72002"},
        {"", "WMO", "72001|72002"},
        {"", "num", "0|5"},
        {"", "pr", "0|3"},
        {"", "cn", "US|CA"},
        {"", "st", "CO|AB"},
        {"", "nzero=2", "CBBB"},
        {"+1", "", "KAAA|CBBB|KCCC"},
        {"-2", "", "KAAA"},
        {"9", "", "KAAA|CBBB|KCCC|KDDD"},
        {"0", "pr", "0"},
    };
    for (auto const& c : cases) {
        Vyk::resrc.set("stat_prior", c.prior);
        EXPECT_EQ(drawn(c.params), c.texts) << "stat_prior '" << c.prior << "' " << c.params;
    }
}

TEST_F(CityPlotTest, LabelsAreGreenAndAtTheStation) {
    std::vector<Prim> prims;
    ASSERT_EQ(drawn("", &prims), "KAAA|CBBB");
    Recorder colours; // the same colour table, for the device value of green
    int green = colours.get().getColorValue("green");
    // This Recorder is built like the one inside drawn, so both convert map points to the same
    // device positions. The stations are expected at x 0 and 5, y 40 and 42.
    Point kaaa = colours.device(Point(0, 40)), cbbb = colours.device(Point(5, 42));
    EXPECT_EQ(prims[0].color, green);
    EXPECT_NEAR(prims[0].x[0], kaaa.x, 1e-4);
    EXPECT_NEAR(prims[0].y[0], kaaa.y, 1e-4);
    EXPECT_NEAR(prims[1].x[0], cbbb.x, 1e-4);
    EXPECT_NEAR(prims[1].y[0], cbbb.y, 1e-4);
}

TEST_F(CityPlotTest, FillColoursLabelsByPriority) {
    // Each threshold colours the priorities from its value up to the next one: KAAA with 0 is red,
    // CBBB with 3 is past the 2 and is blue.
    Vyk::resrc.set("color_fill", "0:red,2:blue");
    std::vector<Prim> prims;
    ASSERT_EQ(drawn("", &prims), "KAAA|CBBB");
    Recorder colours;
    EXPECT_EQ(prims[0].color, colours.get().getColorValue("red"));
    EXPECT_EQ(prims[1].color, colours.get().getColorValue("blue"));
}

TEST_F(CityPlotTest, StationFileFromTheSetting) {
    CityPlot city;
    // Without an argument the name comes from the "city_file" setting, and from sao.cty while that
    // is not set. The setting is looked up at the call, so setFilename must be called again after
    // a change.
    city.setFilename();
    EXPECT_EQ(std::string(city.getFilename()), std::string(VYK_DATA_DIR) + "/sao.cty");
    Vyk::resrc.set("city_file", "upa.cty");
    city.setFilename();
    EXPECT_EQ(std::string(city.getFilename()), std::string(VYK_DATA_DIR) + "/upa.cty");
}

TEST_F(CityPlotTest, MarkersInsteadOfLabels) {
    CityPlot city;
    city.setParam("mark=circle");
    EXPECT_EQ(city.getMarker(), 4);
    // A bare "mark" goes back to marker 2 and does not keep the circle chosen before.
    city.setParam("mark");
    EXPECT_EQ(city.getMarker(), 2);
    std::vector<Prim> prims;
    EXPECT_EQ(drawn("mark=circle", &prims), "");
    int lines = 0;
    for (Prim const& p : prims)
        lines += p.kind == 'L';
    EXPECT_GE(lines, 2) << "a circle at each of the two stations";
}

TEST_F(CityPlotTest, ExtraPointsAndFilters) {
    // A bare identifier acts as a filter, so KAAA disappears although its priority would let it
    // through. An entry with latitude and longitude adds a point, labelled with its name or, if
    // there is one, with the fourth field. Underscores are drawn as blanks.
    Vyk::resrc.set("identifier", "CBBB,Home_Base:40.0:-105.3,Site:38.0:-100:Camp_1");
    std::vector<Prim> prims;
    std::string s = drawn("", &prims);
    EXPECT_EQ(s, "CBBB|Home Base|Camp 1") << s;
    ASSERT_GE(prims.size(), 2u);
    // The extra points are drawn after the stations of the file, which is why they are looked up
    // from the end.
    EXPECT_EQ(prims[prims.size() - 2].text, "Home Base");
    EXPECT_EQ(prims.back().text, "Camp 1");
    Recorder at;
    // Map x counts degrees from longitude -100, so -105.3 becomes -5.3 and -100 becomes 0.
    Point home = at.device(Point(-5.3f, 40)), site = at.device(Point(0, 38));
    EXPECT_NEAR(prims[prims.size() - 2].x[0], home.x, 1e-4);
    EXPECT_NEAR(prims.back().x[0], site.x, 1e-4);
    EXPECT_NEAR(prims.back().y[0], site.y, 1e-4);
}

TEST_F(CityPlotTest, MissingStationFileDrawsNothing) {
    Recorder rec;
    CityPlot city;
    city.setFilename("no-such-file.cty");
    EXPECT_EQ(city.draw(rec.get()), 0);
    EXPECT_TRUE(rec.finish().empty());
    EXPECT_EQ(city.getLoopType(), 0);
    EXPECT_EQ(city.getNumFrames(), 1);
    EXPECT_EQ(city.getDateOffset(), 1);
}

} // namespace
