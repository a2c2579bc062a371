#include "plot/VectPlot.h"

#include "../core/TestSupport.h"
#include "../graphics/FileDeviceSupport.h"
#include "../graphics/XvfbSupport.h"
#include "core/Const.h"
#include "core/Vyk.h"
#include "fields/FieldCalc.h"
#include "fields/GribFile.h"
#include "fields/Grid.h"
#include "fields/GridFile.h"
#include "geo/Domain.h"
#include "geo/EarthPoint.h"
#include "geo/GridPoint.h"
#include "geo/Wind.h"
#include "plot/GridVect.h"
#include "plot/Plot.h"
#include "plot/WindPlot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

using VYK::Domain;
using VYK::Grid;
using VYK::GridVect;
using VYK::Plot;
using VYK::VectPlot;
using VYK::Vyk;

namespace {

constexpr float MISS = static_cast<float>(VYK::Const::MISS);

void resetSettings() {
    for (char const* k : {"device", "geometry", "output", "title", "name", "parameter", "draw", "label",
                          "color_label", "inter", "con_interval", "con_base", "vect_mag", "color_line",
                          "color_fill", "plot_type", "color_data", "color_text"})
        Vyk::resrc.set(k, "");
    Vyk::setDatabasePath(VYK_DATA_DIR);
}

// A lat/lon field of nx x ny nodes one degree apart, centred on 0,0, with the components
// the function gives for each node (column i, row j; row 0 the northern one).
struct Field {
    Grid u;
    Grid v;
    Field(int nx, int ny, std::function<void(int, int, float&, float&)> at) {
        char text[64];
        std::snprintf(text, sizeof text, "ll,0,0,%d,%d,1,1", nx, ny);
        Domain d(text);
        for (Grid* g : {&u, &v}) {
            g->setSize(nx, ny);
            g->setDomain(d);
            g->allocData();
        }
        for (int j = 0; j < ny; ++j)
            for (int i = 0; i < nx; ++i) {
                float a = MISS, b = MISS;
                at(i, j, a, b);
                u.setValue(i, j, a);
                v.setValue(i, j, b);
            }
    }
    Domain domain() const { return u.getDomain(); }
};

Field uniform(int nx, int ny, float a, float b) {
    return Field(nx, ny, [=](int, int, float& u, float& v) { u = a, v = b; });
}

struct Seg {
    float x1, y1, x2, y2;
    float length() const { return std::hypot(x2 - x1, y2 - y1); }
};

// What a drawing puts on a metafile plot of the field's domain: every line record as one
// segment per pair of consecutive points.
std::vector<Seg> linesOf(Domain d, std::function<void(Plot&)> draw) {
    vyktest::TempDir dir;
    std::string path = dir.file("v.meta");
    {
        Plot p(("de=m,file=" + path).c_str());
        p.setPanel(d);
        draw(p);
        p.close();
    }
    std::istringstream in(filedev::readFile(path));
    std::vector<Seg> out;
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("L ", 0) != 0)
            continue;
        std::istringstream rec(line.substr(2));
        int n = 0;
        rec >> n;
        std::vector<float> xy;
        std::string pt;
        while (rec >> pt) {
            float x, y;
            if (std::sscanf(pt.c_str(), "%f,%f", &x, &y) == 2)
                xy.push_back(x), xy.push_back(y);
        }
        for (size_t k = 2; k + 1 < xy.size(); k += 2)
            out.push_back(Seg{xy[k - 2], xy[k - 1], xy[k], xy[k + 1]});
    }
    return out;
}

std::vector<Seg> drawField(Field& f, char const* params) {
    return linesOf(f.domain(), [&](Plot& p) {
        VectPlot vp(params);
        vp.draw(p, f.u, f.v);
    });
}

} // namespace

TEST(VectPlotParams, ItemsAndSkipBelowOne) {
    resetSettings();
    struct Case {
        char const* param;
        std::function<bool(VectPlot&)> holds;
    } const cases[] = {
        {"barb", [](VectPlot& v) { return v.getType() == 1; }},
        {"strm", [](VectPlot& v) { return v.getType() == 2; }},
        {"Barb", [](VectPlot& v) { return v.getType() == 0; }}, // words are case-sensitive
        {"sk=3", [](VectPlot& v) { return v.getSkipX() == 3 && v.getSkipY() == 3; }},
        {"sk=0", [](VectPlot& v) { return v.getSkipX() == 1 && v.getSkipY() == 1; }},
        {"sk=-2", [](VectPlot& v) { return v.getSkipX() == 1; }},
        {"mag=20", [](VectPlot& v) { return v.getMagnitude() == 20; }},
        {"sp=15", [](VectPlot& v) { return v.getMagnitude() == 15; }},
        {"cof=red", [](VectPlot& v) { return std::string(v.getColorFill()) == "red"; }},
        {"sc=2.5", [](VectPlot& v) { return v.getScale() == 2.5f; }},
        {"de=3", [](VectPlot& v) { return v.getDensity() == 3; }},
    };
    for (Case const& c : cases) {
        VectPlot v(c.param);
        EXPECT_TRUE(c.holds(v)) << c.param;
    }
    VectPlot v;
    v.setSkip(0, -1);
    EXPECT_EQ(v.getSkipX(), 1);
    EXPECT_EQ(v.getSkipY(), 1);
}

// Every node with a speed counts toward the scale, also where one component is 0.
TEST(VectPlotScale, LargestSpeedCountsZeroComponents) {
    struct Case {
        float u, v, max;
    } const cases[] = {{5, 0, 5}, {0, -7, 7}, {3, 4, 5}, {0, 0, MISS}};
    for (Case const& c : cases) {
        Field f = uniform(3, 2, c.u, c.v);
        EXPECT_FLOAT_EQ(VectPlot::maxSpeed(f.u, f.v), c.max) << c.u << "," << c.v;
    }
    Field some(3, 2, [](int i, int j, float& u, float& v) {
        if (i == 1 && j == 1)
            u = 30, v = 40;
        else if (i == 0)
            u = 1, v = MISS; // a node missing one component has no speed
    });
    EXPECT_FLOAT_EQ(VectPlot::maxSpeed(some.u, some.v), 50);
}

// An arrow of the field maximum is refLength long; with a magnitude given, an arrow of that
// magnitude is. A purely zonal field is scaled as any other.
TEST(VectPlotScale, ArrowLengthsFollowTheMaximumOrTheMagnitude) {
    resetSettings();
    Field f(5, 2, [](int i, int j, float& u, float& v) {
        v = 0;
        u = j == 1 ? MISS : i == 1 ? 20.0f : i == 3 ? 40.0f : MISS;
    });
    std::vector<Seg> byMax = drawField(f, "vect");
    ASSERT_EQ(byMax.size(), 6u) << "two arrows: shaft and two head lines each";
    float ref = byMax[3].length();
    EXPECT_NEAR(byMax[0].length(), ref / 2, 0.02 * ref) << "20 of a 40 maximum is half as long";

    std::vector<Seg> byMag = drawField(f, "vect,mag=20");
    ASSERT_EQ(byMag.size(), 6u);
    EXPECT_NEAR(byMag[0].length(), ref, 0.02 * ref) << "the given magnitude is refLength long";
    EXPECT_NEAR(byMag[3].length(), 2 * ref, 0.04 * ref);

    std::vector<Seg> unset = drawField(f, "vect,sc");
    ASSERT_EQ(unset.size(), 6u);
    EXPECT_NEAR(unset[3].length(), ref, 0.02 * ref) << "a scale without a number is the plain one";

    Field calm = uniform(3, 3, 0, 0);
    EXPECT_TRUE(drawField(calm, "vect").empty());
}

// Mismatched or empty grids draw nothing and say so; the reference arrow needs a field drawn
// first and is only put in the lower right.
TEST(VectPlotDraw, RefusalsAndTheReferenceArrow) {
    resetSettings();
    Field a = uniform(4, 3, 1, 1);
    Field b = uniform(5, 3, 1, 1);
    Grid empty;
    std::vector<int> results;
    std::vector<Seg> lines = linesOf(a.domain(), [&](Plot& p) {
        VectPlot vp;
        results.push_back(vp.drawVect(p, "lr"));
        results.push_back(vp.draw(p, a.u, b.v));
        results.push_back(vp.draw(p, a.u, empty));
        results.push_back(vp.drawVect(p, "lr"));
        results.push_back(vp.draw(p, a.u, a.v));
        results.push_back(vp.drawVect(p, "ul"));
    });
    EXPECT_EQ(results, (std::vector<int>{0, 0, 0, 0, 1, 1}));
    EXPECT_EQ(lines.size(), 12u * 3) << "only the twelve arrows of the good draw";
}

// sk=2 takes even columns and even rows from column and row 0; barbs are drawn with the
// speed itself, so 10 and 20 kt give one and two full barbs whatever the maximum.
TEST(VectPlotDraw, SkipAndBarbsAtTheirOwnSpeed) {
    resetSettings();
    Field f = uniform(5, 3, 10, 0);
    EXPECT_EQ(drawField(f, "vect").size(), 15u * 3);
    EXPECT_EQ(drawField(f, "vect,sk=2").size(), 6u * 3) << "columns 0, 2, 4 of rows 0 and 2";
    EXPECT_EQ(drawField(f, "vect,sk=0").size(), 15u * 3) << "a skip of 0 counts as 1";
    Field g(2, 2, [](int i, int j, float& u, float& v) {
        if (j == 0)
            u = i == 0 ? -10.0f : -20.0f, v = 0;
    });
    std::vector<Seg> barbs = drawField(g, "barb");
    EXPECT_EQ(barbs.size(), 2u + 3u) << "staff and one barb, staff and two barbs";
}

// A west wind of 10 kt on rows at 1N, 0 and 1S: the barb goes north of the staff on the
// equator and north of it, south of it in the southern row.
TEST(VectPlotDraw, SouthernBarbsMirrored) {
    resetSettings();
    Field f(2, 3, [](int i, int, float& u, float& v) {
        if (i == 0)
            u = 10, v = 0;
    });
    std::vector<Seg> s = drawField(f, "barb");
    ASSERT_EQ(s.size(), 3u * 2) << "one barb and the staff in each row";
    std::vector<float> side;
    for (int row = 0; row < 3; ++row)
        side.push_back(s[2 * row].y2 - s[2 * row + 1].y2); // barb end against staff tip
    EXPECT_GT(side[0] * side[1], 0) << "1N and the equator alike";
    EXPECT_LT(side[0] * side[2], 0) << "1S mirrored";
}

// Streamlines: every flow is seeded, a zonal or meridional one too; lines stop at the edge of
// the data with an arrowhead; steps 0 draws nothing; crowded cells stop later lines.
TEST(VectPlotStream, SeedingStopsAndHeads) {
    resetSettings();
    for (auto uv : {std::pair<float, float>{5, 0}, {-5, 0}, {0, 5}, {0, -5}, {3, -3}}) {
        Field f = uniform(9, 9, uv.first, uv.second);
        std::vector<Seg> lines = drawField(f, "strm");
        EXPECT_GT(lines.size(), 10u) << uv.first << "," << uv.second;
    }
    Field f = uniform(9, 9, 3, -3);
    EXPECT_TRUE(drawField(f, "strm,sc=0").empty());
    EXPECT_LT(drawField(f, "strm").size(), drawField(f, "strm,de=4").size())
        << "a line stops in a cell another has filled";
    Field calm = uniform(9, 9, 0, 0);
    EXPECT_TRUE(drawField(calm, "strm").empty());

    // A single moving node of an otherwise missing field: the flow there is interpolated from
    // missing neighbours, so the line stops before its first shaft.
    Field lone(5, 5, [](int i, int j, float& u, float& v) {
        if (i == 2 && j == 2)
            u = 1, v = 0;
    });
    std::vector<Seg> l = drawField(lone, "strm");
    EXPECT_TRUE(l.empty()) << "a stop on the first step draws no head";

    // Eastward flow: shafts of a quarter spacing, and an arrowhead (two lines) at
    // the eastern edge where the data end.
    Field row = uniform(5, 3, 4, 0);
    std::vector<Seg> r = drawField(row, "strm");
    ASSERT_GE(r.size(), 3u);
    Seg shaft = r[0];
    EXPECT_NEAR(shaft.y1, shaft.y2, 1e-3);
    EXPECT_GT(shaft.x2, shaft.x1) << "the shaft runs with the flow";
    Seg h1 = r[r.size() - 2], h2 = r[r.size() - 1];
    EXPECT_NEAR(h1.x1, h2.x1, 1e-3) << "both head lines leave the tip";
    EXPECT_LT(h1.x2, h1.x1) << "and point back against the flow";
    EXPECT_LT(h2.x2, h2.x1);
}

namespace {

// The two-field u/v sample (global, 2.5 degrees, m/s).
bool readUV(Grid& u, Grid& v) {
    std::string path = std::string(VYK_TEST_DATA_DIR) + "/grib/g2_t3.0_p5.3_gfs_uv_two_fields_one_msg.grib2";
    VYK::GribFile f(path.c_str());
    return f.read(u) == 1 && f.read(v) == 1;
}

} // namespace

// The components at the cursor, with the grid position of that point.
TEST(GridVectQuery, QueryLocPrintsTheComponents) {
    resetSettings();
    Grid u, v;
    ASSERT_TRUE(readUV(u, v));
    GridVect gv;
    std::vector<Seg> drawn = linesOf(u.getDomain(), [&](Plot& p) { gv.draw(p, u, v); });
    EXPECT_FALSE(drawn.empty());
    testing::internal::CaptureStdout();
    gv.callback("QueryLoc", "40.0,-100.0", nullptr);
    gv.callback("KeyPress", "40.0,-100.0", nullptr);
    std::string said = testing::internal::GetCapturedStdout();
    VYK::GridPoint g;
    u.tran(VYK::EarthPoint(40, -100), g);
    char want[120];
    std::snprintf(want, sizeof want, "GridVect value [%.2f,%.2f]: %f,%f\n", g.x, g.y, u.getValue(g),
                  v.getValue(g));
    EXPECT_EQ(said, want);
    EXPECT_NEAR(g.y, 20, 1e-3) << "40N is row 20 from 90N";
}

class VectPictureTest : public xvfb::Suite<> {
protected:
    const char* skipped() const override { return "picture tests"; }
    void prepare() override { resetSettings(); }
    void TearDown() override { resetSettings(); }

    // The sample drawn by the grid vector drawing on a domain of its own, without a map.
    void picture(char const* name, char const* domain, char const* params, char const* color) {
        Grid u, v;
        ASSERT_TRUE(readUV(u, v));
        if (std::strstr(params, "barb")) { // barbs count knots
            ASSERT_EQ(VYK::FieldCalc::units(u, "kt"), 1);
            ASSERT_EQ(VYK::FieldCalc::units(v, "kt"), 1);
        }
        vyktest::TempDir dir;
        std::string out = dir.file(name);
        Vyk::resrc.set("output", ("png:" + out).c_str());
        Vyk::resrc.set("color_data", color);
        Plot p("ge=480x300");
        ASSERT_TRUE(p.getGraph().isOpen());
        Domain d = domain ? Domain(domain) : u.getDomain();
        p.setPanel(d);
        GridVect gv(params);
        gv.draw(p, u, v);
        testing::internal::CaptureStdout();
        EXPECT_EQ(p.end(), 1);
        testing::internal::GetCapturedStdout();
        filedev::expectPicture(out, std::string("../plot/") + name, 8, 300);
    }
};

TEST_F(VectPictureTest, BarbsOverNorthAmerica) {
    picture("vect_barbs.png", "ll,45,-100,33,19,2.5,2.5", "barb,sk=2,sc=1.2", "yellow");
}

TEST_F(VectPictureTest, ArrowsOfTheGlobe) {
    picture("vect_arrows.png", nullptr, "vect,sk=3,sc=4,vbar", "cyan");
}

// Coloured by speed, with the fill handed to the colour bar.
TEST_F(VectPictureTest, StreamlinesOfTheGlobe) {
    Vyk::resrc.set("color_fill", "0:cyan,20:green,40:yellow,60:orange,80:red");
    picture("vect_streamlines.png", nullptr, "strm,sk=3,sc=1,bar", "white");
}

// Flow converging on a line between columns 4 and 5: a line reaching it turns by 180 degrees
// within one step and stops there with a head, instead of swinging back and forth. Each row
// has one eastward line of 19 quarter-spacing shafts (x 0 to 4.5, reversed at 4.75) and one
// westward line of 13 (x 8 to 5, stopped at 4.75 in the cell the eastward line took); the
// later seeds of each row start in cells already taken.
TEST(VectPlotStream, AReversalStopsTheLine) {
    resetSettings();
    Field f = Field(9, 3, [](int i, int, float& u, float& v) { u = i <= 4 ? 4.0f : -2.0f, v = 0; });
    std::vector<Seg> lines = drawField(f, "strm");
    float quarter = 0;
    for (Seg const& s : lines)
        quarter = std::max(quarter, std::fabs(s.y2 - s.y1) < 1e-3f ? s.length() : 0.0f);
    int east = 0, west = 0, heads = 0;
    for (Seg const& s : lines) {
        bool shaft = std::fabs(s.y2 - s.y1) < 1e-3f && std::fabs(s.length() - quarter) < 0.01f * quarter;
        if (!shaft)
            heads++;
        else if (s.x2 > s.x1)
            east++;
        else
            west++;
    }
    EXPECT_EQ(east, 3 * 19);
    EXPECT_EQ(west, 3 * 13) << "a line swinging back would add westward shafts";
    EXPECT_GT(heads, 0);
}

// Read from its own files: the first two selected names are the components, and every frame
// takes two files.
TEST(GridVectFiles, ComponentsFromTheFirstTwoFiles) {
    resetSettings();
    vyktest::TempDir dir;
    Field f = uniform(4, 3, 6, -2);
    std::string a = dir.file("u.grd"), b = dir.file("v.grd");
    VYK::GridFile out;
    ASSERT_EQ(out.write(a.c_str(), f.u), 1);
    ASSERT_EQ(out.write(b.c_str(), f.v), 1);
    GridVect gv("nolabel");
    gv.setFilename((a + "," + b + "," + a + "," + b).c_str());
    EXPECT_EQ(gv.getNumFrames(), 2);
    std::vector<Seg> lines = linesOf(f.domain(), [&](Plot& p) { EXPECT_EQ(gv.draw(p), 1); });
    EXPECT_EQ(lines.size(), 12u * 3);
    EXPECT_FLOAT_EQ(gv.getU().getValue(1, 1), 6);
    EXPECT_FLOAT_EQ(gv.getV().getValue(1, 1), -2);
    Domain d;
    EXPECT_EQ(gv.getDomain(d), 1);
    EXPECT_EQ(d.nx, 4);

    // A frame whose second component is gone draws nothing, not the last frame's field.
    gv.setFilename((a + "," + dir.file("gone.grd")).c_str());
    lines = linesOf(f.domain(), [&](Plot& p) { gv.draw(p); });
    EXPECT_TRUE(lines.empty());
    EXPECT_FALSE(gv.getV().isData());
}

// With a drop shadow the glyph goes down twice, the shadowed pass under a plain one, and the
// shadow setting is left as it was.
TEST(WindGlyphShadow, DrawnTwiceAndRestored) {
    resetSettings();
    Domain d("ll,0,0,11,11,1,1");
    int shadowAfter = -1;
    auto barbLines = [&](char const* attr) {
        return linesOf(d,
                       [&](Plot& p) {
                           p.setLine(attr);
                           VYK::Point at(0, 0);
                           VYK::Wind w(270, 65);
                           VYK::WindPlot::drawBarb(p, at, w, 3, 0);
                           shadowAfter = p.getGraph().getDropShadow();
                       })
            .size();
    };
    size_t plain = barbLines("co=white");
    EXPECT_EQ(plain, 3u) << "full barb, half barb, staff (the pennant is a fill)";
    EXPECT_EQ(shadowAfter, 0);
    size_t shadowed = barbLines("co=white:sh=1");
    EXPECT_EQ(shadowed, plain * 2) << "the shadowed pass, then the plain one over it";
    EXPECT_EQ(shadowAfter, 1);
}

// On a polar stereographic panel north points at the pole: a north wind drawn on the map is the
// barb whose staff points from the station at the pole, and on a lat/lon panel nothing turns.
TEST(WindGlyphMap, DirectionsTurnedToThePanel) {
    resetSettings();
    struct Case {
        char const* domain;
        float lat, lon;
    } const cases[] = {
        {"ps,90,-100,21,21,1,1", 60, -10}, {"ps,90,-100,21,21,1,1", 70, 150}, {"ll,0,0,11,11,1,1", 2, 3}};
    for (Case const& c : cases) {
        Domain d(c.domain);
        VYK::EarthPoint at(c.lat, c.lon), pole(90, 0);
        VYK::Point p, top;
        ASSERT_EQ(d.tran(at, p), 1);
        float toNorth = 0;
        if (d.tran(pole, top) && d.proj != 2)
            toNorth = static_cast<float>(std::atan2(top.x - p.x, top.y - p.y) * VYK::Const::RDC);
        auto draw = [&](bool map, float dir) {
            return linesOf(d, [&](Plot& plot) {
                VYK::Wind w(dir, 20);
                VYK::Point q = p;
                map ? VYK::WindPlot::drawBarbMap(plot, q, w, 0.5f, 0)
                    : VYK::WindPlot::drawBarb(plot, q, w, 0.5f, 0);
            });
        };
        if (d.proj != 2) {
            EXPECT_GT(std::fabs(toNorth), 45) << "far from the central meridian north is not up";
        }
        std::vector<Seg> onMap = draw(true, 0), turned = draw(false, toNorth);
        ASSERT_EQ(onMap.size(), turned.size()) << c.domain;
        for (size_t k = 0; k < onMap.size(); ++k) {
            EXPECT_NEAR(onMap[k].x2, turned[k].x2, 0.05) << c.domain << " " << k;
            EXPECT_NEAR(onMap[k].y2, turned[k].y2, 0.05) << c.domain << " " << k;
        }
    }
}
