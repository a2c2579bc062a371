/*
 * Draws small Redbook products and checks where their lines, symbols and texts land, by recorded
 * primitives and by one stored picture. Packets are written to a file, a RedbookPlot is given its
 * name and draws on a panel, and the Recorder returns what was drawn. Expected places pass through
 * the same stages as the data: earth point to product grid, grid to projection point by the
 * Domain, point to device by the Recorder. Rows are turned over on the way, since packets count y
 * from the bottom row and the Domain from the top.
 */
#include "products/RedbookPlot.h"

#include "../core/TestSupport.h"
#include "../graphics/FileDeviceSupport.h"
#include "../graphics/XvfbSupport.h"
#include "../plot/RecordSupport.h"
#include "RedbookWriter.h"
#include "geo/Domain.h"
#include "geo/GridPoint.h"
#include "plot/Plot.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <sys/time.h>
#include <vector>

using record::Prim;
using record::Recorder;
using VYK::RedbookPlot;
namespace rw = redbookwriter;

namespace {

// Both grids have 2400 by 1575 points and differ in corner and spacing. A panel made from one of
// these strings matches the product grid, so expected places can be computed with a plain Domain.
char const* const SMALL = "ps:90:-105,49.7,-105.75,2400,1575,.051,.051";
char const* const LARGE = "ps:90:-105,83,-105,2400,1575,.10,.10";

// The product grid position (x, y from the bottom row) of an earth point.
std::pair<int, int> gridOf(char const* domain, float lat, float lon) {
    // With 1575 rows, domain row 0 at the top becomes y = 1574. Positions are rounded because
    // packets hold whole numbers.
    VYK::Domain d(domain);
    VYK::EarthPoint e(lat, lon);
    VYK::GridPoint g;
    d.tran(e, g);
    return {static_cast<int>(std::lround(g.x)), static_cast<int>(std::lround(RedbookPlot::ROWS - 1 - g.y))};
}

class RedbookPlotRun : public vyktest::InstalledData {
protected:
    std::string product(std::string const& packets) {
        return dir.write("product.rb",
                         rw::transmission() + rw::header(88, 6, 28, 12, 0) + packets + rw::end());
    }
    // Without params the plot runs on its defaults. The file name must be set before draw, which
    // answers 1 when the product could be drawn.
    std::vector<Prim> drawOn(char const* panel, std::string const& path, char const* params = "") {
        Recorder rec(panel);
        RedbookPlot rp(params);
        rp.setFilename(path.c_str());
        EXPECT_EQ(rp.draw(rec.get()), 1);
        return rec.finish();
    }
    vyktest::TempDir dir;
};

// Symbol mode draws a cloud cover symbol for code 1, text mode the letter A one character
// width further right.
TEST_F(RedbookPlotRun, PlotDataSwitchesBetweenSymbolsAndText) {
    auto [x, y] = gridOf(SMALL, 40, -100);
    std::string path = product(rw::plotData(x, y, 0, {18, 1, 17, 'A'}));
    Recorder rec(SMALL);
    RedbookPlot rp;
    rp.setFilename(path.c_str());
    ASSERT_EQ(rp.draw(rec.get()), 1);
    VYK::Domain d(SMALL);
    VYK::Point start, next;
    // The start is computed back from the rounded x and y, not from the latitude and longitude;
    // otherwise the rounding to whole grid points would exceed the tolerance of 1e-4.
    d.tran(VYK::GridPoint(static_cast<float>(x), static_cast<float>(RedbookPlot::ROWS - 1 - y)), start);
    next = start;
    // Size code 0 gives characters 8 grid steps wide, so the letter after one symbol starts 8 * dx
    // further right.
    next.x += 8 * d.dx;
    VYK::Point devStart = rec.device(start), devNext = rec.device(next);
    std::vector<Prim> prims = rec.finish();
    std::string texts;
    int cloud = 0;
    for (Prim const& p : prims) {
        if (p.kind == 'T' && p.text == "A") {
            EXPECT_NEAR(p.x[0], devNext.x, 1e-4);
            EXPECT_NEAR(p.y[0], devNext.y, 1e-4);
        }
        if (p.kind == 'T')
            texts += p.text;
        // The symbol is known by its shape and place: no text, more than 4 points, and a first
        // point within two character widths of the start.
        if (p.kind != 'T' && p.x.size() > 4 && std::fabs(p.x[0] - devStart.x) < (devNext.x - devStart.x) * 2)
            ++cloud;
    }
    // All texts are joined, so this also shows that neither the mode codes 18 and 17 nor the
    // symbol code 1 was drawn as a character.
    EXPECT_EQ(texts, "A");
    EXPECT_GT(cloud, 0) << "the cloud symbol's circle";
}

TEST_F(RedbookPlotRun, VectorsAreOneLineUntilAFlagStartsAnother) {
    std::string path = product(rw::linked(1000, 700, {{10, 0}, {10, 5}, {-300, 200}, {0, 10}}) +
                               rw::absolute({{100, 100, 0}, {200, 100, 0}, {300, 150, 1}, {400, 150, 0}}));
    std::vector<Prim> prims = drawOn(SMALL, path);
    // The start and four steps make one line of 5 points, with the long step (-300, 200) in its
    // midst. The flag on the third absolute point cuts those four into 2 and 2. With fill, each
    // line is first filled and then drawn.
    EXPECT_EQ(Recorder::shapes(prims), "L5 L2 L2");
    std::vector<Prim> filled = drawOn(SMALL, path, "fill=sol");
    EXPECT_EQ(Recorder::shapes(filled), "F5 L5 F2 L2 F2 L2");
}

// getDomain and draw read the product on the same grid: the large one for proj 1 and 2.
TEST_F(RedbookPlotRun, ProjectionChoiceGivesOneGridToMapAndData) {
    // The start is the middle of the grid: 2400 / 2 = 1200 and (1575 - 1) / 2 = 787.
    std::string path = product(rw::linked(1200, 787, {{10, 0}}));
    struct {
        char const* params;
        float dx;
    } cases[] = {{"", 0.051f}, {"proj=1", 0.10f}, {"proj=2", 0.10f}};
    for (auto const& c : cases) {
        RedbookPlot rp(c.params);
        rp.setFilename(path.c_str());
        VYK::Domain d;
        ASSERT_EQ(rp.getDomain(d), 1) << c.params;
        EXPECT_FLOAT_EQ(d.dx, c.dx) << c.params;
        // On a panel of the domain getDomain gave, the data start at their grid position.
        Recorder rec(c.dx > 0.06f ? LARGE : SMALL);
        rp.draw(rec.get());
        // 0.06 lies between the two spacings, 0.051 and 0.10, so the comparison picks the string
        // of the grid expected for this case.
        VYK::Domain panel(c.dx > 0.06f ? LARGE : SMALL);
        VYK::Point at;
        panel.tran(VYK::GridPoint(1200, RedbookPlot::ROWS - 1 - 787), at);
        VYK::Point dev = rec.device(at);
        std::vector<Prim> prims = rec.finish();
        ASSERT_FALSE(prims.empty());
        EXPECT_NEAR(prims[0].x[0], dev.x, 1e-4) << c.params;
        EXPECT_NEAR(prims[0].y[0], dev.y, 1e-4) << c.params;
    }
    // A missing file makes both calls answer 0.
    RedbookPlot missing;
    missing.setFilename(dir.file("none.rb").c_str());
    VYK::Domain d;
    EXPECT_EQ(missing.getDomain(d), 0);
    Recorder rec;
    EXPECT_EQ(missing.draw(rec.get()), 0);
}

class RedbookPlotPicture : public xvfb::Suite<vyktest::InstalledData> {
protected:
    char const* skipped() const override { return "picture test"; }
    void prepare() override { filedev::makeOutputDirs(); }
};

// A small chart written from the packet layout: a front-like line, a closed contour, a title
// string and plot-data symbols (high, thunderstorm, cloud cover, rain).
TEST_F(RedbookPlotPicture, WrittenChart) {
    vyktest::TempDir dir;
    std::vector<std::pair<int, int>> steps;
    auto [x0, y0] = gridOf(SMALL, 35, -110);
    int px = x0, py = y0;
    // 15 steps follow the start, 16 points in all. Each step is taken from the rounded point
    // before it, so rounding errors do not add up along the line.
    for (float lon = -108; lon <= -80; lon += 2) {
        auto [x, y] = gridOf(SMALL, 35 + 5 * std::sin((lon + 110) / 8), lon);
        steps.push_back({x - px, y - py});
        px = x, py = y;
    }
    std::vector<std::vector<int>> ring;
    // 24 intervals of 15 degrees: point 24 falls on point 0 again and closes the contour. Only the
    // first point has the new-line flag, so the ring stays one line.
    for (int k = 0; k <= 24; ++k) {
        float a = k * 3.14159265f / 12;
        auto [x, y] = gridOf(SMALL, 44 + 4 * std::sin(a), -95 + 7 * std::cos(a));
        ring.push_back({x, y, k == 0});
    }
    auto [hx, hy] = gridOf(SMALL, 44, -95);
    auto [tx, ty] = gridOf(SMALL, 32, -92);
    auto [cx, cy] = gridOf(SMALL, 38, -100);
    auto [lx, ly] = gridOf(SMALL, 52, -120);
    // A plotParam stands ahead of the packets that are to use its color: 1 for the line, 2 for the
    // contour, 0 for the title and the symbols.
    std::string bytes = rw::transmission() + rw::header(88, 6, 28, 12, 0) + rw::plotParam(1) +
                        rw::linked(x0, y0, steps) + rw::plotParam(2) + rw::absolute(ring) + rw::plotParam(0) +
                        rw::charString(lx, ly, 2, "REDBOOK TEST CHART") +
                        rw::plotData(hx, hy, 2, {18, 90, 17}) + rw::plotData(tx, ty, 2, {18, 88, 9, 45}) +
                        rw::plotData(cx, cy, 1, {18, 1, 9, 3, 17, 'C', 'L', 'D'}) + rw::end();
    std::string path = dir.write("chart.rb", bytes);
    // The header has month, day, hour and minute but no year. Both file times are set to the
    // header's moment in 2021, so the picture cannot depend on the day the test runs.
    struct timeval when[2] = {{1624881600, 0}, {1624881600, 0}}; // 2021-06-28 12 UTC
    ASSERT_EQ(utimes(path.c_str(), when), 0);
    VYK::Vyk::resrc.put("image_path", dir.path().c_str());
    VYK::Vyk::resrc.put("output", "png:redbook.png");
    VYK::Plot plot("ge=800x600");
    ASSERT_TRUE(plot.getGraph().isOpen());
    // This panel is not the product grid, so unlike in the recorded tests the data must be carried
    // over from one domain to another.
    VYK::Domain d("ps:90:-105,42,-100,41,31,1,1");
    plot.setPanel(d);
    VYK::Vyk::resrc.put("color_data", "white,yellow,cyan");
    RedbookPlot rp("map,type=test");
    rp.setFilename(path.c_str());
    EXPECT_EQ(rp.draw(plot), 1);
    testing::internal::CaptureStdout();
    EXPECT_EQ(plot.end(), 1);
    testing::internal::GetCapturedStdout();
    filedev::expectPicture(dir.file("redbook.png"), "../plot/redbookplot-chart.png", 8, 300);
}

} // namespace
