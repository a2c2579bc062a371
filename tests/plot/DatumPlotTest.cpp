#include "plot/DatumPlot.h"

#include "RecordSupport.h"
#include "core/Const.h"
#include "core/Vyk.h"
#include "fields/Datum.h"
#include "plot/CloudPlot.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>

using record::Prim;
using record::Recorder;
using VYK::Datum;
using VYK::DatumPlot;
using VYK::Point;
using VYK::Vyk;

namespace {

constexpr float MISS = static_cast<float>(VYK::Const::MISS);

class DatumPlotTest : public vyktest::InstalledData {};

std::string texts(std::vector<Prim> const& prims) {
    std::string s;
    for (Prim const& p : prims)
        if (p.kind == 'T')
            s += (s.empty() ? "" : "|") + p.text;
    return s;
}

TEST_F(DatumPlotTest, NumbersTextsAndFormats) {
    struct Case {
        int type;
        float value;
        char const* text;
        char const* attr;
        char const* param; // the plot's own parameters
        char const* drawn;
    } cases[] = {
        {Datum::DATA, 12.46f, "", "", "", "12"},
        {Datum::DATA, 12.46f, "", "fm=%4.1f", "", "12.5"},
        {Datum::DATA, MISS, "M", "", "", "M"},
        {Datum::DATA, MISS, "M", "fm=%4.1f", "", ""},
        {Datum::DATA, 12.46f, "", "%4.1f", "fm=%.2f", "12.46"},
        {Datum::DATA, -3.4f, "", "fm=%s", "", "-3"}, // refused: the plain number
        {Datum::VALUE, MISS, "M", "", "", ""},
        {Datum::VALUE, 3.7f, "", "", "", "4"},
        {Datum::TEXT, 3.7f, "KDEN", "", "", "KDEN"},
        {VYK::Const::MISS, 5, "KDEN", "", "ty=text", "KDEN"},
        {VYK::Const::MISS, 5, "KDEN", "value", "ty=text", "5"},
        {Datum::DATA, 5, "", "mk=x", "", ""},
        {Datum::INT, 5, "x", "", "", ""},
        {Datum::CONST, 5, "x", "", "", ""},
        {42, 5, "x", "", "", ""},
    };
    for (Case const& c : cases) {
        Recorder rec;
        DatumPlot dp;
        dp.setParam(c.param);
        Datum d;
        d.set(40, -100, c.type, c.value, c.attr);
        d.setData(c.text);
        testing::internal::CaptureStderr();
        dp.draw(rec.get(), d);
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(texts(rec.finish()), c.drawn) << c.attr << " " << c.param << " type " << c.type;
    }
}

// Offsets are station-model cells times the datum size (the panel's height here: 10 degrees).
TEST_F(DatumPlotTest, PlacesDatumsInTheStationModel) {
    Recorder rec;
    DatumPlot dp;
    Point station(0, 40); // 40N 100W in the panel
    struct {
        char const* attr;
        float dx, dy;
        int halign;
    } cases[] = {
        {"ul", -0.12f, 0.2f, 3}, {"lr", 0.12f, -0.2f, 1},
        {"xy=2 0", 0.24f, 0, 1}, {"sc=2,ur", 0.24f, 0.4f, 1},
        {"ur", 0.12f, 0.2f, 1}, // the scale was that datum's only
        {"", 0, 0, 2},
    };
    for (auto const& c : cases)
        dp.draw(rec.get(), 40, -100, Datum::TEXT, "T", c.attr);
    std::vector<Prim> prims = rec.finish();
    ASSERT_EQ(prims.size(), std::size(cases));
    int i = 0;
    for (auto const& c : cases) {
        Point want = rec.device(Point(station.x + c.dx, station.y + c.dy));
        EXPECT_NEAR(prims[i].x[0], want.x, 1e-4) << c.attr;
        EXPECT_NEAR(prims[i].y[0], want.y, 1e-4) << c.attr;
        ++i;
    }
    EXPECT_NE(prims[0].halign, prims[1].halign) << "left of the station right-aligned, right of it left";
    EXPECT_EQ(prims[3].halign, prims[1].halign);
}

TEST_F(DatumPlotTest, LinesBetweenStations) {
    Recorder rec;
    DatumPlot dp;
    Datum a, b;
    a.set(40, -100, Datum::LINE, "post", "");
    b.set(42, -95, Datum::TEXT, "B", "");
    dp.draw(rec.get(), a); // asks to be joined to the next station
    dp.draw(rec.get(), b);
    b.set(42, -95, Datum::LINE, "PRE", "");
    dp.draw(rec.get(), b); // back to the previous datum's station, B itself
    Datum to;
    to.set(40, -100, Datum::LINE, 38.0f, -104.0f, "");
    dp.draw(rec.get(), to);
    Datum leader;
    leader.set(40, -100, Datum::LINE, "", "ur");
    dp.draw(rec.get(), leader);
    std::vector<Prim> prims = rec.finish();
    ASSERT_EQ(Recorder::shapes(prims), "L2 TB L2 L2 L2");
    Point pa = rec.device(Point(0, 40)), pb = rec.device(Point(5, 42));
    EXPECT_NEAR(prims[0].x[0], pb.x, 1e-4);
    EXPECT_NEAR(prims[0].x[1], pa.x, 1e-4);
    EXPECT_NEAR(prims[0].y[1], pa.y, 1e-4);
    EXPECT_NEAR(prims[2].x[0], pb.x, 1e-4);
    EXPECT_NEAR(prims[2].x[1], pb.x, 1e-4);
    Point end = rec.device(Point(-4, 38));
    EXPECT_NEAR(prims[3].x[1], end.x, 1e-4);
    EXPECT_NEAR(prims[3].y[1], end.y, 1e-4);
    Point off = rec.device(Point(0.12f, 40.2f));
    EXPECT_NEAR(prims[4].x[1], off.x, 1e-4);
    EXPECT_NEAR(prims[4].y[1], off.y, 1e-4);
}

TEST_F(DatumPlotTest, FillColoursValuesButNotNamedOrMissingOnes) {
    Vyk::resrc.set("color_fill", "0:blue,10:yellow");
    Recorder rec;
    DatumPlot dp;
    dp.draw(rec.get(), 40, -100, Datum::DATA, 5.0f, "");
    dp.draw(rec.get(), 40, -100, Datum::DATA, 15.0f, "");
    dp.draw(rec.get(), 40, -100, Datum::DATA, 15.0f, "co=red");
    Datum m;
    m.set(40, -100, Datum::DATA, MISS, "");
    m.setData("M");
    dp.draw(rec.get(), m);
    VYK::Plot& p = rec.get();
    int blue = p.getColorValue("blue"), yellow = p.getColorValue("yellow"), red = p.getColorValue("red"),
        green = p.getColorValue("green");
    std::vector<Prim> prims = rec.finish();
    ASSERT_EQ(texts(prims), "5|15|15|M");
    EXPECT_EQ(prims[0].color, blue);
    EXPECT_EQ(prims[1].color, yellow);
    EXPECT_EQ(prims[2].color, red);
    EXPECT_EQ(prims[3].color, green);
}

TEST_F(DatumPlotTest, CloudAndMarkDatums) {
    Recorder rec;
    DatumPlot dp;
    dp.draw(rec.get(), 40, -100, Datum::CLOUD, "OBX", "");
    dp.draw(rec.get(), 40, -100, Datum::CLOUD, "4", "sc=2");
    std::vector<Prim> prims = rec.finish();
    ASSERT_EQ(Recorder::shapes(prims), "L13 L2 L2 L13 F8");
    // Radius: a hundredth of the datum size, so 0.1 degree here and twice that at "sc=2".
    float w = rec.device(Point(0.1f, 40)).x - rec.device(Point(0, 40)).x;
    EXPECT_NEAR(prims[0].x[0] - rec.device(Point(0, 40)).x, w, 1e-4);
    EXPECT_NEAR(prims[3].x[0] - rec.device(Point(0, 40)).x, 2 * w, 1e-4);
}

TEST_F(DatumPlotTest, MarkersAndSymbols) {
    Recorder rec;
    DatumPlot dp;
    dp.draw(rec.get(), 40, -100, Datum::MARK, "square", "");
    dp.draw(rec.get(), 40, -100, Datum::SYMB, "FZRA", "");
    dp.draw(rec.get(), 40, -100, Datum::SYMB, "NO-SUCH-SYMBOL", "");
    dp.draw(rec.get(), 40, -100, Datum::DATA, 7.0f, "mk=x");
    std::vector<Prim> prims = rec.finish();
    std::string s = Recorder::shapes(prims);
    ASSERT_FALSE(prims.empty());
    EXPECT_EQ(s.find('T'), std::string::npos) << s;
    // The square's closed outline first, then the symbol's strokes, then the cross: two lines.
    EXPECT_EQ(s.substr(0, 2), "L5") << s;
    EXPECT_EQ(s.substr(s.size() - 5), "L2 L2") << s;
    EXPECT_GT(prims.size(), 3u) << "the freezing-rain symbol drew strokes";
}

int drawWind(DatumPlot& dp, VYK::Plot& plot, float lat, float lon, int type, float dir, float speed,
             char const* attr) {
    Datum d;
    d.set(lat, lon, type, dir, speed, attr);
    return dp.draw(plot, d);
}

// A west wind at 30N has its barbs on the north side of the staff, at 30S on the south side.
TEST_F(DatumPlotTest, SouthernBarbsAreMirrored) {
    Recorder rec("ll,0,-100,21,81,1,1");
    DatumPlot dp;
    drawWind(dp, rec.get(), 30, -100, Datum::WBARB, 270, 25, "");
    drawWind(dp, rec.get(), -30, -100, Datum::WBARB, 270, 25, "");
    std::vector<Prim> prims = rec.finish();
    ASSERT_EQ(Recorder::shapes(prims), "L2 L2 L2 L2 L2 L2 L2 L2") << "two full, one half barb and the staff";
    float north = rec.device(Point(0, 30)).y, south = rec.device(Point(0, -30)).y;
    float up = rec.device(Point(0, 1)).y - rec.device(Point(0, 0)).y; // device y of a degree north
    for (int i = 0; i < 3; ++i) {
        EXPECT_GT((prims[i].y[1] - north) / up, 0.1f) << "barb " << i << " north of the northern staff";
        EXPECT_LT((prims[4 + i].y[1] - south) / up, -0.1f) << "barb " << i << " south of the southern staff";
    }
    EXPECT_NEAR(prims[3].y[0], north, 1e-3);
    EXPECT_NEAR(prims[3].y[1], north, 1e-3) << "a west wind's staff runs along the parallel";
}

// Calm winds draw a circle the size of the glyph's type; unusable winds draw nothing, or only a
// dotted barb's station dot. Each case is compared with the circles drawn directly.
TEST_F(DatumPlotTest, CalmAndUnusableWinds) {
    float const nan = std::nanf("");
    struct Case {
        int type;
        float dir, speed;
        std::vector<float> circles; // radii as fractions of the datum size
    } cases[] = {
        {Datum::WBARB, 0, 0, {0.003f}},
        {Datum::CBARB, 200, 0, {0.013f}},
        {Datum::DBARB, 0, 0, {0.003f, 0.006f}},
        {Datum::AVECT, 90, 0, {0.006f}},
        {Datum::WBARB, -1, 10, {}},
        {Datum::CBARB, MISS, 10, {}},
        {Datum::DBARB, -1, 10, {0.003f}},
        {Datum::WBARB, 270, MISS, {}},
        {Datum::WBARB, nan, nan, {}},
        {Datum::VECT, 270, 0, {}},
        {Datum::VECT, 270, -5, {}},
        {Datum::AVECT, 270, MISS, {}},
        {Datum::TRACK, 270, MISS, {}},
        {Datum::TRACK, 270, 0, {}},
    };
    for (Case const& c : cases) {
        Recorder got, want;
        DatumPlot dp;
        drawWind(dp, got.get(), 40, -100, c.type, c.dir, c.speed, "");
        Point p(0, 40);
        for (float r : c.circles)
            VYK::CloudPlot::draw(want.get(), p, r * want.get().getVert(), '0');
        std::vector<Prim> g = got.finish(), w = want.finish();
        ASSERT_EQ(Recorder::shapes(g), Recorder::shapes(w)) << "type " << c.type << " speed " << c.speed;
        for (size_t i = 0; i < g.size(); ++i)
            for (size_t k = 0; k < g[i].x.size(); ++k)
                EXPECT_NEAR(g[i].x[k], w[i].x[k], 1e-4) << "type " << c.type;
    }
}

// Barbs start where their type says, arrows follow the speed or carry it as a label, and a
// track is divided into its hours (its length is in plot units: a twentieth of a datum size here).
TEST_F(DatumPlotTest, WindGlyphSizes) {
    struct Case {
        int type;
        float speed;
        char const* attr;
        char const* shapes;
        float from, to; // first and last point of the staff or shaft, datum sizes east of the station
    } cases[] = {
        {Datum::WBARB, 10, "", "L2 L2", 0, 0.05f},
        {Datum::CBARB, 10, "", "L2 L2", 0.01f, 0.05f},
        {Datum::DBARB, 10, "", "L13 L2 L2", 0.003f, 0.05f},
        {Datum::VECT, 54, "", "L2 L2 L2", 0, 0.05f * 54 * 1.852f / 100},
        {Datum::AVECT, 54, "", "L2 L2 L2 T54", 0, 0.05f * 1.852f},
        {Datum::TRACK, 54, "", "L2 L2 L2 L2 L2 L2", 0, 54 * 1.852f * 2 / 100 / 20},
        {Datum::TRACK, 54, "mx=3", "L2 L2 L2 L2 L2 L2 L2 L2", 0, 54 * 1.852f * 3 / 100 / 20},
        {Datum::TRACK, 54, "mx=1e9", "", 0, 0},
    };
    for (Case const& c : cases) {
        Recorder rec("ll,0,0,21,21,1,1"); // the equator: a map factor of 1
        DatumPlot dp;
        // Every glyph points east: a barb's staff toward an east wind, arrows and tracks downwind of a west
        // one.
        bool barb = c.type <= Datum::DBARB;
        drawWind(dp, rec.get(), 0, 0, c.type, barb ? 90.0f : 270.0f, c.speed, c.attr);
        std::vector<Prim> prims = rec.finish();
        ASSERT_EQ(Recorder::shapes(prims), c.shapes) << "type " << c.type << " " << c.attr;
        if (prims.empty())
            continue;
        Prim const& line = c.type == Datum::DBARB ? prims[2] : barb ? prims[1] : prims[0];
        float unit = (rec.device(Point(1, 0)).x - rec.device(Point(0, 0)).x) * 20; // one datum size
        float x0 = rec.device(Point(0, 0)).x;
        EXPECT_NEAR((line.x[0] - x0) / unit, c.from, 1e-4) << "type " << c.type;
        EXPECT_NEAR((line.x[1] - x0) / unit, c.to, 1e-4) << "type " << c.type;
    }
}

// Ten variables at thousands of stations repeat the same few strings: each is parsed once
// until the plot is set up again for the next frame.
TEST_F(DatumPlotTest, ParsesEachAttributeStringOncePerFrame) {
    Recorder rec;
    DatumPlot dp;
    auto warnings = [&] {
        testing::internal::CaptureStderr();
        for (int i = 0; i < 500; ++i)
            dp.draw(rec.get(), 30 + i % 20, -105 + i % 10, Datum::DATA, 1.0f, "ul,fm=%s");
        std::string said = testing::internal::GetCapturedStderr();
        int n = 0;
        for (size_t at = said.find("not a format"); at != std::string::npos;
             at = said.find("not a format", at + 1))
            ++n;
        return n;
    };
    EXPECT_EQ(warnings(), 1);
    EXPECT_EQ(warnings(), 0);
    dp.init();
    EXPECT_EQ(warnings(), 1);
}

TEST_F(DatumPlotTest, FormatsFromSettingsAreChecked) {
    Vyk::resrc.set("format", "%s%n");
    testing::internal::CaptureStderr();
    DatumPlot dp;
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("not a format"), std::string::npos);
    EXPECT_EQ(dp.setFormat("%n"), 0);
    EXPECT_EQ(dp.setFormat("%6.2f"), 1);
    Recorder rec;
    dp.draw(rec.get(), 40, -100, Datum::DATA, 1.5f, "");
    EXPECT_EQ(texts(rec.finish()), "  1.50");
}

} // namespace

namespace {

// Whatever a garbled report leaves in a datum draws something sensible or nothing.
TEST_F(DatumPlotTest, GarbledDatumsAreHarmless) {
    Recorder rec;
    DatumPlot dp;
    std::string longest(79, 'x');
    char const* attrs[] = {"%%%%%%%%",       ":::::",          ",,,",
                           "xy=1e30 -1e30",  "sc=nan,hi=inf",  "ta=\x01\x02",
                           "mk=99999999999", "fm=%999999999f", "co=nosuchcolour",
                           longest.c_str()};
    testing::internal::CaptureStderr();
    for (char const* a : attrs)
        for (int type = -1; type <= 16; ++type) {
            dp.draw(rec.get(), 40, -100, type, 1e30f, a);
            dp.draw(rec.get(), 40, -100, type, "\x7f\x80 text", a);
            drawWind(dp, rec.get(), -40, -100, type, 1e30f, -1e30f, a);
            drawWind(dp, rec.get(), 40, -100, type, std::nanf(""), INFINITY, a);
        }
    testing::internal::GetCapturedStderr();
    rec.finish();
    Recorder nowhere;
    Datum d;
    d.set(std::nanf(""), -100, Datum::TEXT, "X", "");
    dp.draw(nowhere.get(), d);
    d.set(40, -100, Datum::TEXT, "Y", "");
    dp.draw(nowhere.get(), d);
    EXPECT_EQ(texts(nowhere.finish()), "Y") << "a station that cannot be placed draws nothing";
}

} // namespace
