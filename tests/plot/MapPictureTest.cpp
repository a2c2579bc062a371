/*
 * Draws maps into real image files and checks the pixels, so that a projection and the outlines
 * drawn through it have to agree. The four projection tests hand a domain and a few capes to
 * drawMap, which draws the map, projects the capes through the plot's own domain, writes the PNG
 * and then looks for outline colour at those places. The loop test instead runs one MapPlot
 * through a three-frame Figure and compares colour counts between the saved frames. Both routes
 * choose their output through the shared resource settings, which have to be in place before the
 * plot opens.
 */
#include "plot/MapPlot.h"

#include "../core/TestSupport.h"
#include "../graphics/FileDeviceSupport.h"
#include "../graphics/XvfbSupport.h"
#include "MetaPlotSupport.h"
#include "geo/Domain.h"
#include "graphics/Image.h"
#include "graphics/ImageFile.h"
#include "graphics/RGB.h"
#include "plot/Drawing.h"
#include "plot/Figure.h"
#include "plot/Plot.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using VYK::Domain;
using VYK::EarthPoint;
using VYK::MapPlot;
using VYK::Plot;
using VYK::Point;
using VYK::Vyk;

namespace {

// Settings are reset on both sides of a test, because "output" and "image_path" set by one test
// would otherwise still apply to the next.
class MapPicture : public xvfb::Suite<> {
protected:
    void prepare() override {
        metaplot::resetSettings();
        filedev::makeOutputDirs();
    }
    void TearDown() override { metaplot::resetSettings(); }
};

struct Known {
    char const* place;
    float lat, lon;
};

// Whether a pixel within `reach` of (x, y) has the outline colour of the countries (red) or
// of the states (light grey).
bool outlineNear(filedev::Picture const& pic, float x, float y, int reach) {
    int cx = static_cast<int>(std::lround(x)), cy = static_cast<int>(std::lround(y));
    // The window is square: a reach of 2 tests up to 25 pixels, which allows for rounding and for
    // a coarse outline.
    for (int r = cy - reach; r <= cy + reach; ++r)
        for (int c = cx - reach; c <= cx + reach; ++c) {
            // A cape near the edge has part of its window outside the picture, and those positions
            // must not be indexed.
            if (r < 0 || c < 0 || r >= pic.height || c >= pic.width)
                continue;
            // Pixels are stored row by row, three bytes each: in a picture 480 wide, (10, 2)
            // starts at byte 3 * (2 * 480 + 10) = 2910.
            unsigned char const* p = &pic.rgb[3 * (static_cast<size_t>(r) * pic.width + c)];
            bool red = p[0] > 200 && p[1] < 60 && p[2] < 60;
            // Grey needs three equal channels from 171 to 209, so neither white nor black counts
            // as an outline.
            bool grey = p[0] > 170 && p[0] < 210 && p[1] == p[0] && p[2] == p[0];
            if (red || grey)
                return true;
        }
    return false;
}

// The shipped map list under and over, written as PNG, compared with its reviewed picture,
// and the coast found where the projection puts some well-known capes.
void drawMap(char const* name, char const* domain, std::vector<Known> const& capes) {
    vyktest::TempDir dir;
    std::string path = dir.file(std::string(name) + ".png");
    // Must come before the Plot, whose constructor opens the device named here.
    Vyk::resrc.set("output", ("png:" + path).c_str());
    Plot p("ge=480x400");
    ASSERT_TRUE(p.getGraph().isOpen());
    Domain d(domain);
    p.setPanel(d);
    MapPlot under("default,under"), over("over");
    EXPECT_EQ(under.draw(p), 1);
    EXPECT_EQ(over.draw(p), 1);
    std::vector<Point> at;
    for (Known const& k : capes) {
        EarthPoint e(k.lat, k.lon);
        Point q;
        // The capes go through the domain the plot reports, not the one requested, so they share
        // the projection of the drawn map.
        Domain pd = p.getDomain();
        ASSERT_TRUE(pd.tran(e, q)) << k.place;
        at.emplace_back(p.getGraph().plotX(q.x), p.getGraph().plotY(q.y));
    }
    testing::internal::CaptureStdout();
    EXPECT_EQ(p.manage(), 1);
    testing::internal::GetCapturedStdout();
    filedev::expectPicture(path, std::string("../plot/map_") + name + ".png", 8, 150);
    filedev::Picture pic;
    ASSERT_TRUE(filedev::readPng(path, pic));
    // at has one point per cape here, since a cape that fails to project has already ended the
    // function.
    for (size_t i = 0; i < capes.size(); ++i)
        EXPECT_TRUE(outlineNear(pic, at[i].x, at[i].y, 2))
            << name << ": no coast near " << capes[i].place << " at " << at[i].x << "," << at[i].y;
}

TEST_F(MapPicture, PolarStereographicNorthAmerica) {
    drawMap("polar_na", "ps:90:-105,52,-100,49,41,2,2",
            {{"Cape Hatteras", 35.22f, -75.53f},
             {"Cape Mendocino", 40.44f, -124.41f},
             {"Point Barrow", 71.39f, -156.48f}});
}

TEST_F(MapPicture, LambertEurope) {
    drawMap(
        "lambert_eu", "lamb:1:10:40:60,52,10,41,33,1,1",
        {{"Cabo da Roca", 38.78f, -9.50f}, {"Land's End", 50.07f, -5.71f}, {"Cap Gris-Nez", 50.87f, 1.58f}});
}

// The map is centred on 180 and spans 72 * 5 = 360 degrees, so capes lie on both sides of the date
// line: Cape Dezhnev at -169.65 is 10.35 degrees east of the centre.
TEST_F(MapPicture, GlobeAcrossTheDateLine) {
    drawMap("globe_dl", "ll,0,180,73,37,5,5",
            {{"Cape Dezhnev", 66.08f, -169.65f},
             {"Cape of Good Hope", -34.36f, 18.47f},
             {"Cape Horn", -55.98f, -67.27f}});
}

TEST_F(MapPicture, MercatorAtlantic) {
    drawMap("mercator_atl", "merc,20,-40,61,41,2,2",
            {{"Cabo de Sao Roque", -5.48f, -35.26f},
             {"Cap-Vert", 14.72f, -17.53f},
             {"Cape Hatteras", 35.22f, -75.53f}});
}

// A time loop with data for every frame that draws nothing of its own.
struct Frames : VYK::Drawing {
    VYK::Date selected;
    int init() override { return 1; }
    int getSync() override { return 0; }
    int getLoopType() override { return 1; }
    // The comma expression stores the date first and then returns 1; getDate hands the same date
    // back.
    int setFilename(VYK::Date& d, char const*) override { return selected = d, 1; }
    int getDate(VYK::Date& d) override { return d = selected, 1; }
    int draw(Plot&) override { return 1; }
};

// A map whose list has a section, drawn by the same MapPlot on every frame of a loop, keeps
// all its layers on every frame written as GIF.
TEST_F(MapPicture, ThreeFrameLoopKeepsTheMap) {
    vyktest::TempDir dir;
    Vyk::resrc.set("output", ("gif:" + dir.file("loop.gif")).c_str());
    Vyk::resrc.set("image_path", dir.path().c_str());
    VYK::Figure fig;
    fig.open("ge=320x260");
    Domain d("ps:90:-105,52,-100,49,41,2,2");
    fig.startPlot(d);
    Frames loop;
    MapPlot map("default,under");
    fig.addDrawing(loop);
    fig.addDrawing(map);
    VYK::Date last(2024, 3, 5, 12, 0, 0);
    fig.setDate(last, 3600, 3);
    fig.setParam("nobord");
    testing::internal::CaptureStdout();
    fig.endPlot();
    VYK::Graph& g = fig.plot.getGraph();
    ASSERT_EQ(g.getNumFrames(), 3);
    std::vector<std::vector<int>> counts;
    for (int i = 0; i < 3; ++i) {
        g.setFrame(i);
        std::string name = "frame" + std::to_string(i) + ".gif";
        // The name is relative and is read back from dir, which "image_path" points to.
        ASSERT_EQ(fig.plot.saveImage(name.c_str()), 1);
        VYK::Image img;
        VYK::ImageFile f;
        ASSERT_TRUE(f.read(dir.file(name).c_str(), img)) << name;
        int red = 0, grey = 0;
        for (int r = 0; r < img.height; ++r)
            for (int c = 0; c < img.width; ++c) {
                VYK::RGB px;
                img.getRGB(c, r, px);
                float cr = px.r, cg = px.g, cb = px.b;
                // Each comparison adds 0 or 1, so these are pixel counts for the whole frame.
                red += cr > 0.9f && cg < 0.1f && cb < 0.1f;
                grey += cr > 0.7f && cr < 0.8f && cg == cr && cb == cr;
            }
        counts.push_back({red, grey});
    }
    testing::internal::GetCapturedStdout();
    // Without these minimums, three frames that all lost the map would still compare equal.
    EXPECT_GT(counts[0][0], 500);
    EXPECT_GT(counts[0][1], 500);
    EXPECT_EQ(counts[1], counts[0]);
    EXPECT_EQ(counts[2], counts[0]);
    if (counts[1] != counts[0] || counts[2] != counts[0]) {
        std::string out;
        filedev::run("cp " + dir.file("frame*.gif") + " " + VYK_BUILD_DIR + "/test-output/plot/", out);
    }
}

} // namespace
