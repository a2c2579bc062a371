#include "plot/ContPlot.h"

#include "../core/TestSupport.h"
#include "../graphics/FileDeviceSupport.h"
#include "../graphics/XvfbSupport.h"
#include "core/Const.h"
#include "core/Vyk.h"
#include "fields/GribFile.h"
#include "fields/Grid.h"
#include "geo/EarthPoint.h"
#include "geo/GridPoint.h"
#include "geo/Points.h"
#include "plot/MapPlot.h"
#include "plot/Plot.h"

#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <sstream>
#include <string>
#include <vector>

using VYK::Const;
using VYK::ContPlot;
using VYK::Domain;
using VYK::Grid;
using VYK::GridBox;
using VYK::MapPlot;
using VYK::Plot;
using VYK::Point;
using VYK::Points;
using VYK::Vyk;

namespace {

constexpr float MISS = static_cast<float>(Const::MISS);

class ContPlotTest : public vyktest::InstalledData {};

// A grid of the given rows (row 0 first), on its own plain plane.
Grid gridOf(std::vector<std::vector<float>> const& rows) {
    int ny = static_cast<int>(rows.size()), nx = static_cast<int>(rows[0].size());
    Grid g(nx, ny);
    for (int j = 0; j < ny; ++j)
        for (int i = 0; i < nx; ++i)
            g.setValue(i, j, rows[j][i]);
    return g;
}

// f = x^2 + y^2 on [-10, 10]^2 with n nodes a side.
Grid paraboloid(int n) {
    Grid g(n, n);
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            double x = -10 + 20.0 * i / (n - 1), y = -10 + 20.0 * j / (n - 1);
            g.setValue(i, j, static_cast<float>(x * x + y * y));
        }
    return g;
}

// Runs the line pass on a plot without a device (so only the level choice is observed);
// the warnings said on the way.
std::string chooseOnNullPlot(ContPlot& c, Grid& g) {
    Plot p;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    c.drawLine(p, g);
    return testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
}

TEST_F(ContPlotTest, TypeWordsAndOptions) {
    struct Word {
        char const* word;
        int code;
    } words[] = {{"none", 0}, {"value", 1}, {"gvalue", 1}, {"ln", 2},   {"dln", 2},   {"ndln", 2},
                 {"cf", 3},   {"lcf", 4},   {"LCF", 0},    {"line", 0}, {nullptr, 0}, {"", 0}};
    for (Word const& w : words)
        EXPECT_EQ(ContPlot::decodeType(w.word), w.code) << (w.word ? w.word : "null");

    struct Case {
        char const* list;
        int type, dash, step, radius, spaceX, spaceY, bar;
        float interval;
        char const* line;
    } cases[] = {
        {"dln,ln", 2, 1, 2, 2, Const::MISS, Const::MISS, 0, MISS, ""},
        {"ndln", 2, -1, 2, 2, Const::MISS, Const::MISS, 0, MISS, ""},
        {"ty=cf,int=5", 3, 0, 2, 2, Const::MISS, Const::MISS, 0, 5, ""},
        {"pl=lcf,ci=2.5,BAR", 4, 0, 2, 2, Const::MISS, Const::MISS, 1, 2.5f, ""},
        {"bar,NoBar", 2, 0, 2, 2, Const::MISS, Const::MISS, 0, MISS, ""},
        {"ty", 0, 0, 2, 2, Const::MISS, Const::MISS, 0, MISS, ""},
        {"lab=34", 2, 0, 3, 4, Const::MISS, Const::MISS, 0, MISS, ""},
        {"lab=2:0", 2, 0, 2, 0, Const::MISS, Const::MISS, 0, MISS, ""},
        {"lab=1:2:10", 2, 0, 1, 2, 10, 10, 0, MISS, ""},
        {"lab=2.3.4.5", 2, 0, 2, 3, 4, 5, 0, MISS, ""},
        {"lab=0", 2, 0, 0, 0, Const::MISS, Const::MISS, 0, MISS, ""},
        {"lab=x", 2, 0, 2, 2, Const::MISS, Const::MISS, 0, MISS, ""},
        {"coco=red", 2, 0, 2, 2, Const::MISS, Const::MISS, 0, MISS, "red"},
        {"coln=red", 2, 0, 2, 2, Const::MISS, Const::MISS, 0, MISS, "red"},
        {"co=red", 2, 0, 2, 2, Const::MISS, Const::MISS, 0, MISS, "red"},
        {"unknown,=,,", 2, 0, 2, 2, Const::MISS, Const::MISS, 0, MISS, ""},
    };
    for (Case const& c : cases) {
        ContPlot p(c.list);
        EXPECT_EQ(p.type, c.type) << c.list;
        EXPECT_EQ(p.dashMode, c.dash) << c.list;
        EXPECT_EQ(p.labelStep, c.step) << c.list;
        EXPECT_EQ(p.extremaRadius, c.radius) << c.list;
        EXPECT_EQ(p.labelSpaceX, c.spaceX) << c.list;
        EXPECT_EQ(p.labelSpaceY, c.spaceY) << c.list;
        EXPECT_EQ(p.bar, c.bar) << c.list;
        EXPECT_FLOAT_EQ(p.interval, c.interval) << c.list;
        EXPECT_STREQ(p.colorLine.get(), c.line) << c.list;
    }

    ContPlot p("cof=red,cola=blue,ct=my.clr,fill=hat,wi=3,sc=1.5,fm=%5.1f,base=>0,cb=<40");
    EXPECT_STREQ(p.colorFill.get(), "red");
    EXPECT_STREQ(p.colorLabel.get(), "blue");
    EXPECT_STREQ(p.colorTable.get(), "my.clr");
    EXPECT_EQ(p.fillStyle, 9);
    EXPECT_FLOAT_EQ(p.lineWidth, 3);
    EXPECT_FLOAT_EQ(p.scaleFactor, 1.5f);
    EXPECT_STREQ(p.textFormat, "%5.1f");
    EXPECT_FLOAT_EQ(p.minLimit, 0);
    EXPECT_FLOAT_EQ(p.maxLimit, 40);
    EXPECT_FLOAT_EQ(p.base, MISS);
    p.setBase("5,>x");
    EXPECT_FLOAT_EQ(p.base, 5);
    EXPECT_FLOAT_EQ(p.minLimit, MISS) << "a limit that does not parse is unset";
    p.setTextFormat("%12345678.3f");
    EXPECT_STREQ(p.textFormat, "%12345678") << "nine characters kept";
}

TEST_F(ContPlotTest, SettingsGiveTheDefaults) {
    Vyk::resrc.set("plot_type", "ndln");
    Vyk::resrc.set("con_interval", "4");
    Vyk::resrc.set("con_base", "2,<30");
    Vyk::resrc.set("color_cont", "yellow");
    Vyk::resrc.set("parameter", "lab=11");
    ContPlot p;
    EXPECT_EQ(p.type, 2);
    EXPECT_EQ(p.dashMode, -1);
    EXPECT_FLOAT_EQ(p.interval, 4);
    EXPECT_FLOAT_EQ(p.base, 2);
    EXPECT_FLOAT_EQ(p.maxLimit, 30);
    EXPECT_STREQ(p.colorLine.get(), "yellow");
    EXPECT_EQ(p.labelStep, 1);
    EXPECT_EQ(p.extremaRadius, 1);
}

// Values that would divide by zero or never reach the top level are refused with a warning;
// the draw then chooses them itself.
TEST_F(ContPlotTest, RefusesSpacingAndIntervalsThatCannotWork) {
    for (char const* list : {"lab=2:2:0", "lab=2:2:-3", "int=-5", "ci=nan", "int=inf"}) {
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        ContPlot p(list);
        std::string said = testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find("refused"), std::string::npos) << list << ": " << said;
        EXPECT_EQ(p.labelSpaceX, Const::MISS) << list;
        EXPECT_FLOAT_EQ(p.interval, MISS) << list;
    }
    testing::internal::CaptureStderr();
    ContPlot p("lab=1:1:0,int=0");
    testing::internal::GetCapturedStderr();
    EXPECT_FLOAT_EQ(p.interval, 0) << "0 asks for a chosen interval";
    Grid g = paraboloid(23);
    chooseOnNullPlot(p, g);
    EXPECT_EQ(p.labelSpaceX, 4) << "chosen from the grid";
    EXPECT_GT(p.interval, 0);
}

TEST_F(ContPlotTest, LevelChoice) {
    struct Case {
        float lo, hi;
        char const* param;
        float first, last;
        int num;
    } cases[] = {
        {3.2f, 27.5f, "int=5", 0, 30, 7},     {0, 30, "int=5", 0, 35, 8}, {3, 10, "int=4,base=2", 2, 10, 3},
        {0, 10, "int=5,base=>20", 10, 20, 3}, // a lower limit above the data
        {-12, -3, "int=5", -15, 0, 4},
    };
    for (Case const& c : cases) {
        Grid g = gridOf({{c.lo, c.hi}, {c.hi, c.lo}});
        ContPlot p(c.param);
        std::string said = chooseOnNullPlot(p, g);
        EXPECT_FLOAT_EQ(p.firstLevel, c.first) << c.param << " " << c.lo;
        EXPECT_FLOAT_EQ(p.lastLevel, c.last) << c.param << " " << c.lo;
        EXPECT_EQ(p.numLevels, c.num) << c.param << " " << c.lo;
        EXPECT_EQ(said.find("too small"), std::string::npos) << said;
        for (int k = 0; k < c.num; ++k)
            EXPECT_FLOAT_EQ(p.getLevel(k), c.first + k * p.interval);
    }

    // 1002 levels are too many: a coarser interval, said once.
    Grid g = gridOf({{0, 1000}, {500, 250}});
    ContPlot p("int=1");
    std::string said = chooseOnNullPlot(p, g);
    EXPECT_NE(said.find("Contour interval too small, recomputing..."), std::string::npos) << said;
    EXPECT_GT(p.interval, 1);
    EXPECT_LE(p.numLevels, ContPlot::MAX_LEVELS);
    EXPECT_LE(p.firstLevel, 0);
    EXPECT_GE(p.getLevel(p.numLevels - 1), 1000);

    // A fill table of 200 entries would choose an interval giving 168 levels: it is widened
    // again until the levels fit.
    std::string many = "red";
    for (int k = 1; k < 200; ++k)
        many += ",red";
    ContPlot wide("int=0.001");
    wide.setColorFill(many.c_str());
    chooseOnNullPlot(wide, g);
    EXPECT_EQ(wide.fill.getNum(), 200);
    EXPECT_GT(wide.numLevels, 1);
    EXPECT_LE(wide.numLevels, ContPlot::MAX_LEVELS);
    EXPECT_GE(wide.getLevel(wide.numLevels - 1), 1000);

    // Explicit values: the table's levels, no interval; beyond the table dataMax + 1.
    ContPlot ex;
    ex.setColorFill("0:red,10:green,20:blue");
    Grid h = gridOf({{0, 35}, {5, 12}});
    Plot none;
    ex.drawFill(none, h);
    EXPECT_EQ(ex.numLevels, 3);
    EXPECT_FLOAT_EQ(ex.firstLevel, 0);
    EXPECT_FLOAT_EQ(ex.interval, MISS);
    EXPECT_FLOAT_EQ(ex.getLevel(2), 20);
    EXPECT_FLOAT_EQ(ex.getLevel(3), 36);

    // An empty grid has no levels and keeps the interval unchosen.
    Grid empty(3, 3);
    ContPlot e;
    chooseOnNullPlot(e, empty);
    EXPECT_EQ(e.numLevels, 0);
    EXPECT_FLOAT_EQ(e.interval, MISS);
}

// One cell at one level, on the cell's own plane.
struct Cell {
    Grid grid;
    Domain domain;
    GridBox box;
    Cell(float ul, float ur, float ll, float lr) : grid(gridOf({{ul, ur}, {ll, lr}})) {
        domain = grid.getDomain();
        box.nudge = 0.001f;
        box.set(grid, domain, 0, 0);
    }
    GridBox at(float level) {
        GridBox b = box;
        b.setLevel(level);
        return b;
    }
};

// Whether a and b follow each other (either way) somewhere in the closed polygon.
bool hasEdge(Points const& poly, Point a, Point b) {
    auto same = [](float x1, float y1, Point p) {
        return std::fabs(x1 - p.x) < 1e-5 && std::fabs(y1 - p.y) < 1e-5;
    };
    for (int k = 0; k + 1 < poly.num; ++k)
        if ((same(poly.x[k], poly.y[k], a) && same(poly.x[k + 1], poly.y[k + 1], b)) ||
            (same(poly.x[k], poly.y[k], b) && same(poly.x[k + 1], poly.y[k + 1], a)))
            return true;
    return false;
}

// The saddle UL 10, UR 0, LL 0, LR 10: lines and band edges pair the crossings alike, so
// every line segment of a level is an edge of the band above it.
TEST_F(ContPlotTest, SaddleCellsPairLinesAndBandsAlike) {
    Cell c(10, 0, 0, 10);
    Point centre = Point::interp(c.box.loc[0], c.box.loc[3], 0.5f);
    struct Case {
        float lower, upper, tside;
        int polygons, points;
        bool throughCentre;
    } cases[] = {
        {5, 15, 2.0f, 2, 4, false}, // two triangles, one around UL and one around LR
        {3, 15, 1.2f, 1, 7, true},  // one hexagon through UL, the centre and LR
        {7, 15, 2.8f, 2, 4, false},
    };
    for (Case const& k : cases) {
        GridBox lo = c.at(k.lower), up = c.at(k.upper);
        EXPECT_NEAR(lo.tside, k.tside, 1e-5) << k.lower;
        Points polys[ContPlot::MAX_POLYS] = {Points(10), Points(10), Points(10), Points(10)};
        ASSERT_EQ(ContPlot::getBoxFill(lo, up, polys), k.polygons) << k.lower;
        bool centreFilled = false;
        for (int n = 0; n < k.polygons; ++n) {
            EXPECT_EQ(polys[n].num, k.points) << k.lower;
            EXPECT_EQ(polys[n].x[0], polys[n].x[polys[n].num - 1]) << "closed";
            centreFilled |= polys[n].within(centre) != 0;
        }
        EXPECT_EQ(centreFilled, k.throughCentre) << k.lower;
        Point ends[16];
        int segments = ContPlot::getBoxLines(lo, ends);
        ASSERT_EQ(segments, 2) << k.lower;
        for (int s = 0; s < segments; ++s) {
            bool onEdge = false;
            for (int n = 0; n < k.polygons; ++n)
                onEdge |= hasEdge(polys[n], ends[2 * s], ends[2 * s + 1]);
            EXPECT_TRUE(onEdge) << "level " << k.lower << " segment " << s << " is no band edge";
        }
    }
    // At level 7 the highs at UL and LR are cut off apart: C0 (top) joins C3 (left).
    GridBox b = c.at(7);
    EXPECT_EQ(ContPlot::getPartner(b, 0), 3);
    EXPECT_EQ(ContPlot::getPartner(b, 1), 2);
    EXPECT_EQ(ContPlot::getPartner(c.at(3), 0), 1);
}

// The bands of a cell, level by level over its whole range, tile it: their areas add up to
// the cell's, saddles included, so no band overlaps or leaves out a piece of another.
TEST_F(ContPlotTest, BandsTileTheirCell) {
    auto area = [](Points const& p) {
        double a = 0;
        for (int k = 0; k + 1 < p.num; ++k)
            a += double(p.x[k]) * p.y[k + 1] - double(p.x[k + 1]) * p.y[k];
        return std::fabs(a) / 2;
    };
    unsigned seed = 30;
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return float((seed >> 16) % 1000) / 10;
    };
    int saddles = 0;
    for (int trial = 0; trial < 400; ++trial) {
        Cell c(next(), next(), next(), next());
        float step = 0.5f + next() / 10;
        double total = 0;
        Points polys[ContPlot::MAX_POLYS] = {Points(10), Points(10), Points(10), Points(10)};
        for (float lo = -step * 0.37f; lo < 100; lo += step) {
            GridBox l = c.at(lo), u = c.at(lo + step);
            saddles += l.nside == 4;
            int n = ContPlot::getBoxFill(l, u, polys);
            for (int k = 0; k < n; ++k)
                total += area(polys[k]);
        }
        ASSERT_NEAR(total, 1.0, 1e-3) << "trial " << trial << " values " << c.box.val[0] << " "
                                      << c.box.val[1] << " " << c.box.val[2] << " " << c.box.val[3];
    }
    EXPECT_GT(saddles, 10) << "the cases include saddles";
}

TEST_F(ContPlotTest, BandPolygonsOfOneCell) {
    // UL 0, UR 10, LL 10, LR 20.
    Cell c(0, 10, 10, 20);
    Points polys[ContPlot::MAX_POLYS] = {Points(10), Points(10), Points(10), Points(10)};
    struct Case {
        float lower, upper;
        int points; // closing repeat included; 0: nothing
    } cases[] = {
        {5, 15, 7},   // U's two crossings, LL, L's two crossings, UR
        {15, 25, 4},  // the triangle around LR
        {-5, 25, 5},  // the whole cell
        {-10, -5, 0}, // below the cell
        {25, 30, 0},  // above it
    };
    for (Case const& k : cases) {
        int n = ContPlot::getBoxFill(c.at(k.lower), c.at(k.upper), polys);
        EXPECT_EQ(n, k.points ? 1 : 0) << k.lower;
        if (n) {
            EXPECT_EQ(polys[0].num, k.points) << k.lower;
        }
    }
    // Every vertex stays in the cell.
    ContPlot::getBoxFill(c.at(5), c.at(15), polys);
    for (int v = 0; v < polys[0].num; ++v) {
        VYK::GridPoint gp;
        c.grid.tran(Point(polys[0].x[v], polys[0].y[v]), gp);
        EXPECT_GE(gp.x, -1e-4);
        EXPECT_LE(gp.x, 1 + 1e-4);
        EXPECT_GE(gp.y, -1e-4);
        EXPECT_LE(gp.y, 1 + 1e-4);
    }
}

// Every segment end of f = x^2 + y^2 lies on a cell side (within 1e-4 of a cell), where the
// side's linear profile meets the level within the tolerance; f itself is off the level there by no more than
// the linear interpolation error of the side (h^2 / 4 for a second derivative of 2).
TEST_F(ContPlotTest, LinesOfAParaboloidLieOnTheirCircles) {
    int const n = 41;
    double const h = 20.0 / (n - 1);
    Grid g = paraboloid(n);
    ContPlot cp("int=10");
    Plot none;
    cp.drawLine(none, g);
    ASSERT_EQ(cp.numLevels, 22) << "0 to 200 and one level above the top";
    Domain d = g.getDomain();
    int checked = 0;
    for (int j = 0; j + 1 < n; ++j)
        for (int i = 0; i + 1 < n; ++i) {
            cp.box.set(g, d, i, j);
            for (int k = 0; k < cp.numLevels; ++k) {
                float level = cp.getLevel(k);
                GridBox b = cp.box;
                if (!b.setLevel(level))
                    continue;
                Point ends[16];
                int segs = ContPlot::getBoxLines(b, ends);
                EXPECT_GE(segs, 1);
                for (int e = 0; e < 2 * segs; ++e) {
                    VYK::GridPoint gp;
                    g.tran(ends[e], gp);
                    double fi = gp.x - i, fj = gp.y - j;
                    bool onSide = std::fabs(fi) < 1e-4 || std::fabs(fi - 1) < 1e-4 || std::fabs(fj) < 1e-4 ||
                                  std::fabs(fj - 1) < 1e-4;
                    ASSERT_TRUE(onSide) << i << "," << j << " level " << level;
                    double x = -10 + h * gp.x, y = -10 + h * gp.y;
                    double linear = g.getValue(VYK::GridPoint(gp.x, gp.y));
                    // A node on the level is moved by the tolerance, 1e-4 of the range.
                    double tolerance = 200 * 1e-4 + 1e-4;
                    EXPECT_NEAR(linear, level, tolerance) << i << "," << j;
                    EXPECT_NEAR(x * x + y * y, level, h * h / 4 + tolerance) << i << "," << j;
                    ++checked;
                }
            }
        }
    EXPECT_GT(checked, 1000);
}

TEST_F(ContPlotTest, HighsAndLows) {
    struct Case {
        char const* name;
        std::vector<std::vector<float>> rows;
        int i, j, radius, want;
    } cases[] = {
        {"peak", {{1, 2, 1}, {2, 5, 2}, {1, 2, 1}}, 1, 1, 1, 1},
        {"pit", {{3, 3, 3}, {3, 0, 3}, {3, 3, 3}}, 1, 1, 1, -1},
        {"plateau", {{1, 2, 1}, {2, 5, 5}, {1, 2, 1}}, 1, 1, 1, 0},
        {"edge", {{9, 2, 1}, {2, 1, 0}}, 0, 0, 2, 1},
        {"edge, one missing", {{9, MISS, 1}, {2, 1, 0}}, 0, 0, 1, 1},
        {"edge, two missing", {{9, MISS, 1}, {MISS, 1, 0}}, 0, 0, 1, 0},
        {"all missing", {{MISS, MISS, MISS}, {MISS, 4, MISS}, {MISS, MISS, MISS}}, 1, 1, 1, 0},
        {"single node", {{7}}, 0, 0, 2, 1},
        {"higher beyond radius 1", {{1, 2, 1, 9}, {2, 5, 2, 1}, {1, 2, 1, 1}}, 1, 1, 2, 0},
        {"radius beyond the grid", {{1, 2}, {2, 5}}, 1, 1, 1000000, 1},
        {"missing node", {{MISS, 2}, {2, 5}}, 0, 0, 1, 0},
    };
    for (Case const& c : cases) {
        Grid g = gridOf(c.rows);
        EXPECT_EQ(ContPlot::getExtremum(g, c.i, c.j, c.radius), c.want) << c.name;
    }
    ContPlot off("lab=0");
    Grid g = gridOf({{1, 2}, {3, 4}});
    Plot none;
    EXPECT_EQ(off.drawMaxMin(none, g), 0);
    EXPECT_EQ(off.drawLineLabels(none, g), 0);
}

TEST_F(ContPlotTest, LineLabelPlaces) {
    // A level running right to left (crossing sides 1 and 3) in a labelled column, or top to
    // bottom (sides 0 and 2) in a labelled row; cut corners and saddles get none.
    struct Case {
        float ul, ur, ll, lr, level;
        bool column, row, labelled;
    } cases[] = {
        {0, 0, 10, 10, 5, true, false, true},  {0, 0, 10, 10, 5, false, true, false},
        {0, 10, 0, 10, 5, false, true, true},  {0, 10, 0, 10, 5, true, false, false},
        {0, 10, 10, 20, 5, true, true, false}, {10, 0, 0, 10, 7, true, true, false},
    };
    for (Case const& k : cases) {
        Cell c(k.ul, k.ur, k.ll, k.lr);
        Point p(MISS, MISS);
        EXPECT_EQ(ContPlot::getLabelPoint(c.at(k.level), k.column, k.row, p), k.labelled ? 1 : 0)
            << k.ul << k.ur << k.ll << k.lr << " " << k.column << k.row;
        if (k.labelled) {
            GridBox b = c.at(k.level);
            EXPECT_FLOAT_EQ(p.x, (b.crossPoint[0].x + b.crossPoint[1].x) / 2);
        }
    }
    // Spacing from the grid size, kept for later draws.
    Plot none;
    for (auto [nx, space] : {std::pair<int, int>{4, 1}, {23, 4}}) {
        ContPlot cp;
        Grid g(nx, 3);
        for (int i = 0; i < nx; ++i)
            for (int j = 0; j < 3; ++j)
                g.setValue(i, j, static_cast<float>(i + j));
        EXPECT_EQ(cp.drawLineLabels(none, g), 1);
        EXPECT_EQ(cp.labelSpaceX, space) << nx;
        EXPECT_EQ(cp.labelSpaceY, 1) << nx;
    }
}

TEST_F(ContPlotTest, GridValueFormats) {
    struct Case {
        char const* format;
        bool ok;
    } cases[] = {{"%5.1f", true}, {"%g", true},    {"%-+#08.3e", true}, {"T=%.0f%%", true}, {"%d", false},
                 {"%s", false},   {"%f%f", false}, {"%*f", false},      {"%lf", false},     {"abc", false},
                 {"", false},     {"%", false},    {"%5.1", false},     {"%%", false},      {"%n", false}};
    for (Case const& c : cases)
        EXPECT_EQ(ContPlot::isFloatFormat(c.format), c.ok) << c.format;
    EXPECT_FALSE(ContPlot::isFloatFormat(nullptr));
}

TEST_F(ContPlotTest, FieldLabels) {
    Grid g = gridOf({{0, 30}, {12, 7}});
    g.setInfo("500 MB HGHT");
    g.setDatim("240305/1200V012");
    g.setGenName("GFS");
    ContPlot cp("int=5");
    Plot p;
    cp.drawLabels(p, g);
    std::map<std::string, std::string> got;
    for (int i = 0; i < p.getNumLabels(); ++i)
        got[p.getLabel(i).pos] = p.getLabel(i).text;
    EXPECT_EQ(got["ul"], "500 MB HGHT");
    EXPECT_EQ(got["ur"], "240305/1200V012");
    EXPECT_EQ(got["lr"], "Int: 5 Lo: 0 Hi: 30");
    EXPECT_STREQ(p.dataSource, "GFS");

    Plot q;
    ContPlot noInterval;
    noInterval.drawLabels(q, g);
    EXPECT_EQ(std::string(q.getLabel(2).text), "Lo: 0 Hi: 30");

    Grid empty(2, 2);
    Plot r;
    cp.drawLabels(r, empty);
    EXPECT_EQ(r.getNumLabels(), 2) << "only ul and ur without data";
}

// The records a contour drawing leaves in a metafile: line styles ("LSTY n") before the
// segments ("L 2 ..."), and fills ("F n ...").
std::vector<std::string> metaRecords(ContPlot& cp, Grid& g) {
    vyktest::TempDir dir;
    std::string path = dir.file("c.mf");
    {
        Plot p(("de=m,file=" + path).c_str());
        Domain d = g.getDomain();
        p.setPanel(d);
        cp.draw(p, g);
    }
    std::vector<std::string> records;
    std::string text = vyktest::readAll(path), line;
    for (char c : text) {
        if (c != '\n') {
            line += c;
            continue;
        }
        if (line.rfind("LSTY", 0) == 0 || line.rfind("L 2", 0) == 0 || line.rfind("F ", 0) == 0)
            records.push_back(line.substr(0, line.rfind("L 2", 0) == 0 ? 3 : line.size()));
        line.clear();
    }
    return records;
}

// The style in force at each segment, in drawing order.
std::string segmentStyles(std::vector<std::string> const& records) {
    std::string styles, current = "1"; // solid until a style is written
    for (std::string const& r : records) {
        if (r.rfind("LSTY", 0) == 0)
            current = r.substr(5);
        else if (r == "L 2")
            styles += current;
    }
    return styles;
}

TEST_F(ContPlotTest, DashedLinesBelowTheBase) {
    // One row of cells, each crossed by one level: -5, 0, 5, 10 from left to right.
    Grid g = gridOf({{-7, -3, 2, 7, 12}, {-7, -3, 2, 7, 12}});
    struct Case {
        char const* param;
        char const* styles;
    } cases[] = {
        {"ndln,int=5,lab=0", "2111"},       // below 0 without a base
        {"ndln,int=5,cb=10,lab=0", "2221"}, // below the base 10
        {"dln,ln,int=5,lab=0", "2222"},     // "ln" after "dln" keeps the dashes
        {"ln,int=5,lab=0", "1111"},
    };
    for (Case const& c : cases) {
        ContPlot cp(c.param);
        EXPECT_EQ(segmentStyles(metaRecords(cp, g)), c.styles) << c.param;
    }
}

// Colours of the contour's own colour table reach the plot under their own names: lines
// coloured by level from a fill over the table's colours draw in those colours.
TEST_F(ContPlotTest, OwnColourTableColoursTheLevels) {
    vyktest::TempDir dir;
    std::string table = dir.write("own.clr", "alpha 1.0 0.0 0.0\nbeta 0.0 0.0 1.0\n");
    Grid g = gridOf({{-2, 2, 7}, {-2, 2, 7}});
    ContPlot cp(("ln,int=5,co=miss,lab=0,ct=" + table).c_str());
    cp.setColorFill("alpha-beta");
    std::string meta = dir.file("c.mf");
    {
        Plot p(("de=m,file=" + meta).c_str());
        Domain d = g.getDomain();
        p.setPanel(d);
        cp.draw(p, g);
    }
    std::string text = vyktest::readAll(meta);
    EXPECT_NE(text.find("LCLR 16711680\nL 2"), std::string::npos) << "level 0 in alpha: " << text;
    EXPECT_NE(text.find("LCLR 255\nL 2"), std::string::npos) << "level 5 in beta: " << text;
}

TEST_F(ContPlotTest, MissingCornersAndBandsWithoutColourAreNotFilled) {
    // Two cells; the left one has a missing corner.
    Grid g = gridOf({{MISS, 2, 3}, {1, 2, 3}});
    ContPlot cp("cf,int=10,lab=0");
    cp.setColorFill("red,red");
    std::vector<std::string> r = metaRecords(cp, g);
    int fills = 0;
    for (std::string const& s : r)
        fills += s.rfind("F ", 0) == 0;
    EXPECT_EQ(fills, 1) << "only the whole right cell";
    // With explicit values 0, 10, 20 and a band without colour the others are still drawn:
    // the cell from 5 to 5 whole, the part below 10 of the cell from 5 to 15 and the part
    // above 20 of the cell from 15 to 25.
    Grid h = gridOf({{5, 5}, {5, 5}, {15, 15}, {25, 25}});
    ContPlot ex("cf,lab=0");
    ex.setColorFill("0:red,10:off,20:blue");
    r = metaRecords(ex, h);
    fills = 0;
    for (std::string const& s : r)
        fills += s.rfind("F ", 0) == 0;
    EXPECT_EQ(fills, 3);
}

// The area the fill records of a metafile cover, in device units.
double filledArea(std::vector<std::string> const& records) {
    double area = 0;
    for (std::string const& r : records) {
        if (r.rfind("F ", 0) != 0)
            continue;
        std::istringstream in(r.substr(2));
        int n = 0;
        in >> n;
        std::vector<double> x(n), y(n);
        char comma = 0;
        for (int k = 0; k < n; ++k)
            in >> x[k] >> comma >> y[k];
        double twice = 0;
        for (int k = 0; k < n; ++k)
            twice += x[k] * y[(k + 1) % n] - x[(k + 1) % n] * y[k];
        area += std::fabs(twice) / 2;
    }
    return area;
}

// Cells lying wholly in one band are filled as runs along their row; a missing node ends a
// run even where the missing mark itself lies inside the band (here -20000 to 0), and the run
// starts again after it: the filled area is that of the cells with four values.
TEST_F(ContPlotTest, AMissingNodeEndsARunOfWholeCells) {
    std::vector<float> row(9, -5.0f), holed = row;
    holed[4] = MISS;
    Grid full = gridOf({row, row}), cut = gridOf({holed, row});
    ContPlot a("cf,int=20000,lab=0"), b("cf,int=20000,lab=0");
    double whole = filledArea(metaRecords(a, full));
    ASSERT_GT(whole, 0);
    EXPECT_NEAR(filledArea(metaRecords(b, cut)) / whole, 6.0 / 8.0, 1e-3);
}

// Missing corners and cells beyond the levels leave nothing drawn, and a garbled field (NaN,
// huge values, one row) never hangs or crashes a pass.
TEST_F(ContPlotTest, AwkwardFieldsDrawSafely) {
    Plot none;
    std::vector<Grid> grids = {
        gridOf({{MISS, 1, 2}, {3, 4, 5}}),        gridOf({{1, 2, 3, 4}}),
        gridOf({{1e30f, -1e30f}, {0, 1}}),        gridOf({{std::nanf(""), 1}, {2, 3}}),
        gridOf({{1e8f, 1e8f + 8}, {1e8f, 1e8f}}), gridOf({{5, 5}, {5, 5}}),
    };
    for (char const* type : {"ln", "cf", "lcf", "value"})
        for (Grid& g : grids) {
            ContPlot cp((std::string(type) + ",int=0.0001,lab=1:1").c_str());
            testing::internal::CaptureStdout();
            testing::internal::CaptureStderr();
            EXPECT_EQ(cp.draw(none, g), 1) << type;
            testing::internal::GetCapturedStdout();
            testing::internal::GetCapturedStderr();
            EXPECT_LE(cp.numLevels, ContPlot::MAX_LEVELS) << type;
        }
}

} // namespace

// ---- Whole contour plots on a private X server ------------------------------------------------

namespace {

class ContPlotWindowTest : public xvfb::Suite<> {
protected:
    void prepare() override {
        Vyk::resrc.clear();
        Vyk::setDatabasePath(VYK_DATA_DIR);
        Vyk::resrc.set("color_label", "black");
        Vyk::resrc.set("background", "white");
    }
    void TearDown() override {
        Vyk::resrc.clear();
        Vyk::setDatabasePath(nullptr);
    }
    // The rendered picture is compared with the reviewed one in tests/data/plot.
    static void expectReference(std::string const& path, std::string const& name) {
        filedev::makeOutputDirs();
        filedev::expectPicture(path, "../plot/" + name, 8, 400);
    }
};

// Filled bands of f = x^2 + y^2 with interval 20 are the annuli r^2 in [20k, 20k + 20): each
// inside the square has the area 20 pi, 20 pi / 400 of the square the grid covers.
TEST_F(ContPlotWindowTest, FilledBandsOfAParaboloidHaveTheAnnuliAreas) {
    vyktest::TempDir dir;
    Vyk::resrc.set("image_path", dir.path().c_str());
    Vyk::resrc.set("output", "png:annuli.png");
    Vyk::resrc.set("draw", "-bord,-text_ul,-text_ur,-text_ll,-text_lr");
    Plot p("ge=420x420");
    ASSERT_TRUE(p.getGraph().isOpen());
    Grid g = paraboloid(81);
    Domain d = g.getDomain();
    p.setPanel(d);
    // The sixteen fill colours of vyk.clr, one band each (no band takes a colour twice).
    ContPlot cp("cf,int=20,lab=0,cof=fill01-fill16");
    cp.draw(p, g);
    ASSERT_EQ(p.end(), 1);
    filedev::Picture pic;
    ASSERT_TRUE(filedev::readPng(dir.file("annuli.png"), pic));
    std::string out, keep = std::string(VYK_BUILD_DIR) + "/test-output/plot";
    filedev::run("mkdir -p '" + keep + "' && cp '" + dir.file("annuli.png") + "' '" + keep + "'", out);
    long const rgb[16] = {0x5a0096, 0x3c14c8, 0x1e46f0, 0x0082ff, 0x00b4ff, 0x00dcdc, 0x00c878, 0x3cdc00,
                          0xa0f000, 0xf0f000, 0xffc800, 0xff9600, 0xff6400, 0xf02800, 0xc80000, 0xff00c8};
    std::map<long, long> counts;
    for (size_t i = 0; i + 2 < pic.rgb.size(); i += 3)
        counts[(long(pic.rgb[i]) << 16) | (long(pic.rgb[i + 1]) << 8) | pic.rgb[i + 2]]++;
    // Bands 0 .. 4 lie inside the square; bands 5 and later (from r^2 = 100 to 200, reaching
    // into the corners) fill the rest, which is also counted to find the square's pixels.
    long square = 0;
    for (long c : rgb)
        square += counts[c];
    ASSERT_GT(square, 100000);
    for (int k = 0; k < 5; ++k) {
        double got = double(counts[rgb[k]]) / square;
        EXPECT_NEAR(got, 20 * M_PI / 400, 0.03 * 20 * M_PI / 400) << "band " << k;
    }
    double corners = 1 - 100 * M_PI / 400;
    long rest = 0;
    for (int k = 5; k < 16; ++k)
        rest += counts[rgb[k]];
    EXPECT_NEAR(double(rest) / square, corners, 0.03 * corners);
}

// A CMC 300 hPa wind speed field on its own polar stereographic projection, four ways:
// lines with labels and highs and lows, filled bands, "lcf" with a colour bar, and grid values
// of a small field with a format, each over the shipped map background. The map outlines lie
// under lines and over fills, as a grid contour drawing layers them.
TEST_F(ContPlotWindowTest, ContoursOfARealField) {
    vyktest::TempDir dir;
    Vyk::resrc.set("image_path", dir.path().c_str());
    Vyk::resrc.set("output", "png:contours.png");
    Plot p("ge=640x560");
    ASSERT_TRUE(p.getGraph().isOpen());
    VYK::GribFile f;
    ASSERT_TRUE(f.open(VYK_TEST_DATA_DIR "/grib/g1_polar_stereographic_cmc_ws300.grib1"));
    Grid g;
    testing::internal::CaptureStderr();
    ASSERT_TRUE(f.read(g));
    testing::internal::GetCapturedStderr();
    auto drawOverMap = [&p](ContPlot& cp, Grid& grid) {
        MapPlot under("default,under"), over("over");
        if (cp.type == 3 || cp.type == 4) {
            under.fillCont = over.fillCont = 1;
            under.setParam("nodefault");
            over.setParam("default");
        }
        EXPECT_EQ(under.draw(p), 1);
        cp.draw(p, grid);
        cp.drawLabels(p, grid);
        EXPECT_EQ(over.draw(p), 1);
        p.done();
    };
    Domain d = g.getDomain();
    struct Panel {
        char const* cell;
        char const* param;
    } panels[] = {
        {"2x2+0+0", "ln,int=10,co=blue,lab=2:8,cola=black"},
        {"2x2+1+0", "cf,int=10,cof=fill01-fill16,lab=0"},
        {"2x2+0+1", "lcf,int=10,cof=fill01-fill16,co=black,lab=2:0,bar"},
    };
    for (Panel const& pn : panels) {
        p.newPanel(pn.cell);
        p.setPanel(d);
        Grid copy = g; // node positions are kept per grid and panel
        ContPlot cp(pn.param);
        drawOverMap(cp, copy);
    }
    p.newPanel("2x2+1+1");
    // Gulf of Maine to Nova Scotia on a 2-degree grid. The outer ring is missing, so no value
    // is cut by the panel's edge.
    float const M = MISS;
    Grid small = gridOf({{M, M, M, M, M, M, M},
                         {M, 1.25f, 3.5f, 7, 12.3f, 9, M},
                         {M, 2, 6.5f, 14, 19.75f, 11, M},
                         {M, 0.5f, 4, 9.5f, 13, 8, M},
                         {M, M, M, M, M, M, M}});
    Domain sd("ll,43,-67,7,5,2,2");
    small.setDomain(sd);
    p.setPanel(sd);
    ContPlot values("value,int=5,cof=blue-red,fm=%5.1f,sc=3");
    drawOverMap(values, small);
    testing::internal::CaptureStdout();
    ASSERT_EQ(p.end(), 1);
    testing::internal::GetCapturedStdout();
    expectReference(dir.file("contours.png"), "contours.png");
}

} // namespace

namespace {

// Node positions are kept with the plot domain they were made for: drawing the same grid on
// another domain places its nodes afresh, on either way of placing them (one row and column
// for a latitude/longitude plot, every node for a polar stereographic one), and the first
// domain again gets its own positions back.
TEST_F(ContPlotTest, NodePositionsFollowThePlotDomain) {
    Grid g = paraboloid(11);
    Domain own("ll,45,-95,11,11,1,1");
    g.setDomain(own);
    Domain shifted("ll,40,-100,25,25,1,1"), polar("ps:90:-105:60,40,-100,25,17,1.2,1.2");
    for (Domain* d : {&own, &shifted, &polar, &own}) {
        Plot p;
        p.setPanel(*d);
        ContPlot cp("cf,int=20,lab=0");
        cp.draw(p, g);
        ASSERT_TRUE(g.isLocate(*d));
        for (int j : {0, 4, 10})
            for (int i : {0, 7, 10}) {
                VYK::EarthPoint e;
                Point want;
                g.tran(VYK::GridPoint(float(i), float(j)), e);
                d->tran(e, want);
                Point got = g.getLocate(i, j);
                EXPECT_NEAR(got.x, want.x, 1e-3) << d->proj << " node " << i << "," << j;
                EXPECT_NEAR(got.y, want.y, 1e-3) << d->proj << " node " << i << "," << j;
                // A cell reads its corners for the plot it is drawn on.
                if (i < 10 && j < 10) {
                    GridBox b;
                    b.set(g, *d, i, j);
                    EXPECT_NEAR(b.getPoint(0).x, want.x, 1e-3);
                    EXPECT_NEAR(b.getPoint(0).y, want.y, 1e-3);
                }
            }
    }
    // Moving the grid itself also leaves the kept positions behind.
    Domain moved("ll,35,-95,11,11,1,1");
    g.setDomain(moved);
    EXPECT_FALSE(g.isLocate(own));
}

} // namespace
