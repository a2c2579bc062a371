#include "plot/MapPlot.h"

#include "../core/TestSupport.h"
#include "../graphics/FileDeviceSupport.h"
#include "../graphics/XvfbSupport.h"
#include "MetaPlotSupport.h"
#include "geo/Domain.h"
#include "graphics/Image.h"
#include "graphics/ImageFile.h"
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

class MapPicture : public testing::Test {
protected:
    static xvfb::Server* server;
    static void SetUpTestSuite() {
        if (!xvfb::Server::installed())
            return;
        server = new xvfb::Server();
        server->start();
    }
    static void TearDownTestSuite() {
        delete server;
        server = nullptr;
    }
    void SetUp() override {
        if (!xvfb::Server::installed())
            GTEST_SKIP() << "Xvfb is not installed (scripts/install-deps --test): window tests skipped";
        ASSERT_TRUE(server && server->running()) << "Xvfb did not start";
        metaplot::resetSettings();
        std::string out;
        filedev::run("mkdir -p " + std::string(VYK_BUILD_DIR) + "/test-output/plot " + VYK_BUILD_DIR + "/test-output/graphics", out);
    }
    void TearDown() override { metaplot::resetSettings(); }
};
xvfb::Server* MapPicture::server = nullptr;

struct Known {
    char const* place;
    float lat, lon;
};

// Whether a pixel within `reach` of (x, y) has the outline colour of the countries (red) or
// of the states (light grey).
bool outlineNear(filedev::Picture const& pic, float x, float y, int reach) {
    int cx = static_cast<int>(std::lround(x)), cy = static_cast<int>(std::lround(y));
    for (int r = cy - reach; r <= cy + reach; ++r)
        for (int c = cx - reach; c <= cx + reach; ++c) {
            if (r < 0 || c < 0 || r >= pic.height || c >= pic.width)
                continue;
            unsigned char const* p = &pic.rgb[3 * (static_cast<size_t>(r) * pic.width + c)];
            bool red = p[0] > 200 && p[1] < 60 && p[2] < 60;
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
    for (size_t i = 0; i < capes.size(); ++i)
        EXPECT_TRUE(outlineNear(pic, at[i].x, at[i].y, 2))
            << name << ": no coast near " << capes[i].place << " at " << at[i].x << "," << at[i].y;
}

TEST_F(MapPicture, PolarStereographicNorthAmerica) {
    drawMap("polar_na", "ps:90:-105,52,-100,49,41,2,2",
            {{"Cape Hatteras", 35.22f, -75.53f}, {"Cape Mendocino", 40.44f, -124.41f}, {"Point Barrow", 71.39f, -156.48f}});
}

TEST_F(MapPicture, LambertEurope) {
    drawMap("lambert_eu", "lamb:1:10:40:60,52,10,41,33,1,1",
            {{"Cabo da Roca", 38.78f, -9.50f}, {"Land's End", 50.07f, -5.71f}, {"Cap Gris-Nez", 50.87f, 1.58f}});
}

TEST_F(MapPicture, GlobeAcrossTheDateLine) {
    drawMap("globe_dl", "ll,0,180,73,37,5,5",
            {{"Cape Dezhnev", 66.08f, -169.65f}, {"Cape of Good Hope", -34.36f, 18.47f}, {"Cape Horn", -55.98f, -67.27f}});
}

TEST_F(MapPicture, MercatorAtlantic) {
    drawMap("mercator_atl", "merc,20,-40,61,41,2,2",
            {{"Cabo de Sao Roque", -5.48f, -35.26f}, {"Cap-Vert", 14.72f, -17.53f}, {"Cape Hatteras", 35.22f, -75.53f}});
}

} // namespace
