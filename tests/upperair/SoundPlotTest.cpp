#include "upperair/SoundPlot.h"
#include "../graphics/FileDeviceSupport.h"
#include "../graphics/XvfbSupport.h"
#include "../plot/RecordSupport.h"
#include "../plot/TextBoxes.h"
#include "core/Calc.h"
#include "core/Const.h"
#include "core/String.h"
#include "core/Vyk.h"
#include "geo/Domain.h"
#include "geo/EarthPoint.h"
#include "geo/Rect.h"
#include "graphics/Graph.h"
#include "plot/Plot.h"
#include "upperair/HodoDiag.h"
#include "upperair/HodoPlot.h"
#include "upperair/ParcelParams.h"
#include "upperair/ThermPlot.h"
#include "upperair/UpaData.h"
#include "upperair/UpaTool.h"
#include "upperair/WindParams.h"

#include <cmath>
#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using record::Prim;
using record::Recorder;
using VYK::Const;
using VYK::Domain;
using VYK::EarthPoint;
using VYK::Point;
using VYK::SoundPlot;
using VYK::ThermPlot;
using VYK::UpaData;
using VYK::Vyk;

namespace {

constexpr float MISS = Const::MISS;
char const* const UPA_FILE = VYK_TEST_DATA_DIR "/upperair/22071300_upa.cvt";

void resetSettings() {
    for (char const* k :
         {"identifier", "model", "parameter", "color_grid", "color_label", "color_data", "color_parcel",
          "in_file", "hour", "num_hour", "time", "output", "image_path", "con_path"})
        Vyk::resrc.set(k, "");
    Vyk::setDatabasePath(VYK_DATA_DIR);
}

std::string domainText(VYK::DomainVal const& v) {
    VYK::String s;
    v.toString(s);
    return s.get();
}

// A plot on the metafile device with one panel of a diagram's domain, and the conversions a
// test needs to find a diagram point among the recorded vertices.
struct DiagramRun {
    explicit DiagramRun(VYK::DomainVal const& v) : text(domainText(v)), rec(text.c_str()) {
        domain = rec.get().getDomain();
    }
    // The device position of a diagram point (temperature C, pressure mb).
    Point device(float temp, float pres) {
        EarthPoint e(temp, pres);
        Point w;
        EXPECT_TRUE(domain.tran(e, w));
        return rec.device(w);
    }
    Point page(float x, float y) {
        VYK::Graph& g = rec.get().getGraph();
        int t = g.getTran();
        g.activateTran(0);
        Point p(g.plotX(x), g.plotY(y));
        g.activateTran(t);
        return p;
    }
    // The diagram point of a device position.
    EarthPoint diagram(float dx, float dy) {
        Point o = rec.device(Point(0, 0)), u = rec.device(Point(1, 1));
        Point w((dx - o.x) / (u.x - o.x), (dy - o.y) / (u.y - o.y));
        EarthPoint e;
        domain.tran(w, e);
        return e;
    }
    // What was drawn, the titles with it.
    std::vector<Prim> finish() {
        rec.get().drawLabels();
        return rec.finish();
    }
    std::string text;
    Recorder rec;
    Domain domain;
};

bool near(Point const& a, float x, float y, float tol = 1e-3f) {
    return std::fabs(a.x - x) < tol && std::fabs(a.y - y) < tol;
}

// The lines with a vertex at the point.
int linesThrough(std::vector<Prim> const& prims, Point const& at, float tol = 1e-3f) {
    int n = 0;
    for (Prim const& p : prims)
        if (p.kind == 'L')
            for (size_t i = 0; i < p.x.size(); ++i)
                if (near(at, p.x[i], p.y[i], tol)) {
                    ++n;
                    break;
                }
    return n;
}

Prim const* lineThrough(std::vector<Prim> const& prims, Point const& a, Point const& b) {
    for (Prim const& p : prims) {
        if (p.kind != 'L')
            continue;
        bool hasA = false, hasB = false;
        for (size_t i = 0; i < p.x.size(); ++i) {
            hasA = hasA || near(a, p.x[i], p.y[i]);
            hasB = hasB || near(b, p.x[i], p.y[i]);
        }
        if (hasA && hasB)
            return &p;
    }
    return nullptr;
}

std::vector<std::string> texts(std::vector<Prim> const& prims) {
    std::vector<std::string> out;
    for (Prim const& p : prims)
        if (p.kind == 'T')
            out.push_back(p.text);
    return out;
}

bool hasText(std::vector<Prim> const& prims, std::string const& t) {
    for (Prim const& p : prims)
        if (p.kind == 'T' && p.text == t)
            return true;
    return false;
}

// Largest distance of a line's vertices from the chord between its ends.
float bulge(Prim const& p) {
    float x0 = p.x.front(), y0 = p.y.front(), x1 = p.x.back(), y1 = p.y.back();
    float len = std::hypot(x1 - x0, y1 - y0), worst = 0;
    for (size_t i = 0; i < p.x.size(); ++i)
        worst = std::max(worst, std::fabs((p.x[i] - x0) * (y1 - y0) - (p.y[i] - y0) * (x1 - x0)) / len);
    return worst;
}

UpaData station(char const* id) {
    UpaData s;
    EXPECT_TRUE(VYK::UpaTool::getStation(UPA_FILE, id, s)) << id;
    return s;
}

class Therm : public testing::Test {
protected:
    void SetUp() override { resetSettings(); }
};

// ---- The diagram backgrounds --------------------------------------------------------------

TEST_F(Therm, TypesAndDomains) {
    struct {
        char const* name;
        int type, proj;
    } const cases[] = {{"skewt", 0, 40}, {"stuve", 1, 41}, {"ema", 2, 42}, {"teph", 3, 43},
                       {"rteph", 4, 44}, {"Stuve", 0, 40}, {"", 0, 40},    {"hodo", 0, 40}};
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ThermPlot::getType(c.name), c.type);
        ThermPlot t(("type=" + std::string(c.name)).c_str());
        EXPECT_EQ(t.getType(), c.type);
        // Every kind can be set up from its domain and maps the diagram's middle.
        Domain d;
        EXPECT_EQ(t.getDomain(d), 1);
        EXPECT_EQ(d.proj, c.proj);
        EarthPoint mid(-20, 500), back;
        Point p;
        ASSERT_TRUE(d.tran(mid, p));
        ASSERT_TRUE(d.tran(p, back));
        EXPECT_NEAR(back.lat, -20, 0.01);
        EXPECT_NEAR(back.lon, 500, 0.1);
    }
    ThermPlot plain("stuve,ty=ema,other");
    EXPECT_EQ(plain.getType(), 2) << "only ty words set the type";
    EXPECT_EQ(VYK::HodoDiag::getDomain(7).proj, 25);
    EXPECT_EQ(VYK::HodoDiag::getDomain(0).nx, 21);
}

// The lines of each diagram at the values they stand for: the dry adiabat of 303.15 K, the
// moist adiabat of wet-bulb 20 C at 1000 mb, the 10 g/kg line, the 500 mb isobar and the 0 C
// isotherm all pass through their diagram points.
TEST_F(Therm, LinesAtTheirValuesOnEveryDiagram) {
    EXPECT_NEAR(VYK::Calc::tempOnDryAd(300, 500), 246.1, 0.05);
    for (int type = 0; type <= 4; ++type) {
        SCOPED_TRACE(type);
        DiagramRun run(ThermPlot::getDomain(type));
        ThermPlot t;
        t.setType(type);
        ASSERT_EQ(t.draw(run.rec.get()), 1);
        float dry = VYK::Calc::tempOnDryAd(303.15f, 500) - 273.15f;
        float moist = VYK::Calc::tempOnSatAd(VYK::Calc::thetaeOnSatAd(293.15f, 1000), 700) - 273.15f;
        float mix = VYK::Calc::tempOnMixRat(10, 850) - 273.15f;
        Point dryA = run.device(dry, 500),
              dryB = run.device(VYK::Calc::tempOnDryAd(303.15f, 700) - 273.15f, 700);
        Point moistA = run.device(moist, 700), moistB = run.device(20, 1000);
        Point mixA = run.device(mix, 850), mixB = run.device(VYK::Calc::tempOnMixRat(10, 500) - 273.15f, 500);
        Point isobarA = run.device(-30, 500), isobarB = run.device(0, 500);
        Point zeroA = run.device(0, 900), zeroB = run.device(0, 400);
        std::vector<Prim> prims = run.finish();
        EXPECT_TRUE(lineThrough(prims, dryA, dryB)) << "dry adiabat";
        EXPECT_TRUE(lineThrough(prims, moistA, moistB)) << "moist adiabat";
        EXPECT_TRUE(lineThrough(prims, mixA, mixB)) << "mixing-ratio line";
        Prim const* isobar = lineThrough(prims, isobarA, isobarB);
        ASSERT_TRUE(isobar) << "isobar";
        Prim const* isotherm = lineThrough(prims, zeroA, zeroB);
        ASSERT_TRUE(isotherm) << "isotherm";
        // Isotherms are straight on every diagram; the isobars bend on the tephigrams only.
        EXPECT_LT(bulge(*isotherm), 1e-4);
        if (type >= 3)
            EXPECT_GT(bulge(*isobar), 5e-3);
        else
            EXPECT_LT(bulge(*isobar), 1e-4);
        for (char const* label : {"0", "10", "mb", "C", "g/kg"})
            EXPECT_TRUE(hasText(prims, label)) << label;
    }
}

TEST_F(Therm, SkewTIsothermsLeanByTheDomainsSkew) {
    VYK::DomainVal v = ThermPlot::getDomain(0);
    DiagramRun run(v);
    ThermPlot t;
    t.draw(run.rec.get());
    Point a = run.device(-10, 1000), b = run.device(-10, 200);
    Point o = run.rec.device(Point(0, 0)), u = run.rec.device(Point(1, 1));
    std::vector<Prim> prims = run.finish();
    ASSERT_TRUE(lineThrough(prims, a, b));
    // In the plane: one dx of temperature per dy of -ln p.
    float across = (b.x - a.x) / (u.x - o.x), up = (b.y - a.y) / (u.y - o.y);
    EXPECT_NEAR(across / up, v.dx / v.dy, 0.01 * v.dx / v.dy);
    EXPECT_NEAR(up, std::log(1000.0 / 200), 1e-3);
}

// No curve runs past the top of the window towards 0 mb, where the Stuve and the tephigrams
// would have nowhere to put it; their tops still reach the window's top.
TEST_F(Therm, CurvesEndAtTheWindowsTopPressure) {
    for (int type : {1, 4, 0}) {
        SCOPED_TRACE(type);
        DiagramRun run(ThermPlot::getDomain(type));
        VYK::Rect win = run.rec.get().getGraph().getWindow();
        float top = 1e9;
        for (Point c : {Point(win.x1, win.y2), Point(win.x2, win.y2)}) {
            EarthPoint e;
            ASSERT_TRUE(run.domain.tran(c, e));
            top = std::min(top, e.lon);
        }
        ThermPlot t;
        t.setType(type);
        t.draw(run.rec.get());
        std::vector<Prim> prims = run.finish();
        float lowest = 1e9;
        int lines = 0;
        for (Prim const& p : prims)
            if (p.kind == 'L' && p.x.size() > 5) {
                ++lines;
                for (size_t i = 0; i < p.x.size(); ++i) {
                    EarthPoint e = run.diagram(p.x[i], p.y[i]);
                    lowest = std::min(lowest, e.lon);
                }
            }
        EXPECT_GT(lines, 40);
        EXPECT_GT(lowest, top - 1);
        EXPECT_LT(lowest, top + 1);
    }
}

// Labels follow the window: every second pressure from the bottom (a range of 950 mb in 50 mb
// steps) starting with the whole step at or above the bottom's 1050 mb, the mixing ratios of
// every second entry.
TEST_F(Therm, LabelsOfTheSkewT) {
    DiagramRun run(ThermPlot::getDomain(0));
    ThermPlot t;
    t.draw(run.rec.get());
    std::vector<Prim> prims = run.finish();
    for (char const* shown : {"1050", "950", "550", "150", "-40", "40", "0.1", "0.4", "1.0", "3.0", "20"})
        EXPECT_TRUE(hasText(prims, shown)) << shown;
    for (char const* skipped : {"1000", "900", "500", "0.2", "15"})
        EXPECT_FALSE(hasText(prims, skipped)) << skipped;
}

// ---- The sounding plot ----------------------------------------------------------------------

// The lines that start at a page point's device position (barbs start at the point).
int linesFrom(std::vector<Prim> const& prims, Point const& at) {
    int n = 0;
    for (Prim const& p : prims)
        if (p.kind == 'L' && !p.x.empty() && near(at, p.x[0], p.y[0], 2e-3f))
            ++n;
    return n;
}

// Where a line crosses the device height y, by linear interpolation; MISS when it does not.
float crossingX(Prim const& p, float y) {
    for (size_t i = 1; i < p.x.size(); ++i)
        if ((p.y[i - 1] - y) * (p.y[i] - y) <= 0 && p.y[i] != p.y[i - 1])
            return p.x[i - 1] + (p.x[i] - p.x[i - 1]) * (y - p.y[i - 1]) / (p.y[i] - p.y[i - 1]);
    return MISS;
}

TEST_F(Therm, StationSoundingOnEveryDiagram) {
    UpaData car = station("CAR");
    ASSERT_GT(car.num, 20);
    VYK::ParcelParams parcel;
    parcel.set(car);
    for (int type = 0; type <= 4; ++type) {
        SCOPED_TRACE(type);
        DiagramRun run(ThermPlot::getDomain(type));
        SoundPlot sp("id=car");
        sp.setType(type);
        sp.setFilename(UPA_FILE);
        testing::internal::CaptureStdout();
        EXPECT_EQ(sp.draw(run.rec.get()), 1);
        testing::internal::GetCapturedStdout();
        std::vector<Point> temps, dews;
        // Each trace from its first level with the value up to its first later gap.
        auto trace = [&](std::vector<Point>& out, bool (UpaData::*valid)(int) const,
                         float (UpaData::*value)(int) const) {
            for (int i = 0; i < car.num; ++i) {
                if ((car.*valid)(i))
                    out.push_back(run.device((car.*value)(i), car.getPres(i)));
                else if (!out.empty())
                    break;
            }
        };
        trace(temps, &UpaData::validTemp, &UpaData::getTemp);
        trace(dews, &UpaData::validDewp, &UpaData::getDewp);
        ASSERT_GT(temps.size(), 10u);
        ASSERT_GT(dews.size(), 5u);
        Point lcl = run.device(parcel.lcl.temp - 273.15f, parcel.lcl.pres);
        float elY = run.device(0, parcel.elPres).y;
        std::vector<Prim> prims = run.finish();
        for (auto const* trace : {&temps, &dews}) {
            Prim const* line = lineThrough(prims, trace->front(), trace->back());
            ASSERT_TRUE(line);
            ASSERT_EQ(line->x.size(), trace->size());
            for (size_t i = 0; i < trace->size(); ++i)
                EXPECT_TRUE(near((*trace)[i], line->x[i], line->y[i])) << "level " << i;
        }
        EXPECT_EQ(linesThrough(prims, lcl), 1) << "the parcel curve turns at the LCL";
        char text[32];
        std::snprintf(text, sizeof text, "LCL:%1.0f", static_cast<double>(parcel.lcl.pres));
        EXPECT_TRUE(hasText(prims, text)) << text;
        std::snprintf(text, sizeof text, "LFC:%1.0f", static_cast<double>(parcel.lfcPres));
        EXPECT_TRUE(hasText(prims, text)) << text;
        std::snprintf(text, sizeof text, "EL:%1.0f", static_cast<double>(parcel.elPres));
        EXPECT_TRUE(hasText(prims, text)) << text;
        EXPECT_TRUE(hasText(prims, "CAR [72712] Sounding"));
        if (type == 0 && parcel.elPres > 0) {
            // On the skew-T a pressure is a height: the parcel meets the temperature at its EL.
            Prim const* parcelLine = nullptr;
            for (Prim const& p : prims)
                if (p.kind == 'L' && linesThrough({p}, lcl) == 1)
                    parcelLine = &p;
            Prim const* tempLine = lineThrough(prims, temps.front(), temps.back());
            ASSERT_TRUE(parcelLine && tempLine);
            float a = crossingX(*parcelLine, elY), b = crossingX(*tempLine, elY);
            EXPECT_NEAR(run.diagram(a, elY).lat, run.diagram(b, elY).lat, 1.0);
        }
    }
}

// Levels 0, 150, 250 and 600 m above the ground: barbs at 0, 250 and 600 (150 m lies within
// 200 m of the level below it); a calm level gets a circle and counts as drawn; a level without
// a height is always drawn.
TEST_F(Therm, BarbsKeepTwoHundredMetresApart) {
    UpaData s;
    struct {
        float pres, hght, spd;
    } const levels[] = {{1000, 100, 10}, {983, 250, 15},  {971, 350, 0},  {940, 450, 20},
                        {900, 700, 25},  {880, MISS, 30}, {870, 830, 30}, {700, 3000, 40}};
    for (auto const& l : levels)
        s.addLevel(VYK::UpaLevel(l.pres, l.hght, 20, 10, 270, l.spd));
    s.setId("TEST");
    DiagramRun run(ThermPlot::getDomain(0));
    SoundPlot sp("noparcel");
    VYK::Rect vp = run.rec.get().getGraph().getViewport(), win = run.rec.get().getGraph().getWindow();
    std::vector<Point> at;
    for (auto const& l : levels) {
        Point edge, page;
        ASSERT_TRUE(ThermPlot::edgePoint(run.domain, win.x2, win.y1, l.pres, edge));
        run.rec.get().getGraph().tranWindow(1, edge.x, edge.y, 0, page.x, page.y);
        at.push_back(run.page(vp.x2, page.y));
    }
    ASSERT_EQ(sp.draw(run.rec.get(), s), 1);
    std::vector<Prim> prims = run.finish();
    int const drawn[] = {1, 0, 1, 0, 1, 1, 1, 1}; // 971 calm: its circle does not start there
    for (size_t i = 0; i < at.size(); ++i)
        if (i != 2) {
            EXPECT_EQ(linesFrom(prims, at[i]) > 0, drawn[i] == 1) << "level " << i;
        }
    int circles = 0;
    for (Prim const& p : prims)
        circles += p.kind == 'L' && p.x.size() == 73;
    EXPECT_EQ(circles, 1) << "the calm level";
    EXPECT_TRUE(hasText(prims, "TEST Sounding"));
    EXPECT_FALSE(hasText(prims, "-PARCEL-"));
}

// Strong winds from every side, as the polar soundings bring: no barb reaches the column of
// values beside the diagram, whose first character stands clear of the farthest feather.
TEST_F(Therm, BarbsStandClearOfTheColumn) {
    UpaData s;
    for (int k = 0; k < 36; ++k) {
        float pres = 1000 - 25.0f * k;
        s.addLevel(VYK::UpaLevel(pres, 100 + 300.0f * k, 15 - 2.2f * k, 7 - 2.2f * k, 45.0f + 9.0f * (k % 5),
                                 65 + (k % 3) * 30));
    }
    s.setId("WIND");
    s.lat = -90;
    s.lon = 0;
    s.setElev(2835);
    DiagramRun run(ThermPlot::getDomain(0));
    // The diagram on the left of the page, as the example lays it out, the column on its right.
    Domain d = run.domain;
    VYK::Rect room(0.05f, 0.05f, 0.55f, 0.7f);
    run.rec.get().setPanel(room, d);
    run.domain = run.rec.get().getDomain();
    VYK::Rect vp = run.rec.get().getGraph().getViewport();
    float edge = run.page(vp.x2, 0).x, unit = run.page(1, 0).x - run.page(0, 0).x;
    SoundPlot sp("noparcel");
    ASSERT_EQ(sp.draw(run.rec.get(), s), 1);
    std::vector<Prim> prims = run.finish();
    float barbs = -1e9f, column = 1e9f;
    int columnLines = 0;
    for (Prim const& p : prims) {
        // Staffs, feathers and pennants (the traces are long lines inside the diagram).
        if ((p.kind == 'L' && p.x.size() <= 3) || p.kind == 'F')
            for (float x : p.x)
                if (x > edge + 0.001f * unit)
                    barbs = std::max(barbs, x);
        if (p.kind == 'T' && p.x[0] > edge) {
            column = std::min(column, p.x[0]);
            ++columnLines;
        }
    }
    ASSERT_GT(columnLines, 3);
    ASSERT_GT(barbs, edge + 0.02f * unit) << "no barb drawn";
    EXPECT_LT(barbs, column - 0.002f * unit) << "a barb runs into the column";
}

TEST_F(Therm, ParametersAndForecastRanges) {
    SoundPlot sp("noparcel,parcel,co=red,cosd=green,diag,id=OAK");
    EXPECT_EQ(sp.show_parcel, 1);
    EXPECT_EQ(sp.draw_diagram, 1);
    EXPECT_STREQ(sp.line_color.get(), "red");
    EXPECT_STREQ(sp.parcel_color.get(), "green");
    EXPECT_STREQ(sp.station_id, "OAK");
    sp.setId("ABCDEFGHIJKLMNOPQRS");
    EXPECT_STREQ(sp.station_id, "ABCDEFGHIJKLMN");

    struct {
        char const* before;
        char const* text;
        int result;
        char const* after;
    } const cases[] = {
        {"", "0-12/6", 1, "0,6,12"}, {"", "0-10/4", 1, "0,4,8,"}, {"3,", "6-6/1", 1, "3,6"},
        {"", "12-0/6", 1, ""},       {"1", "24", 1, "24"},        {"", "0-12/0", 0, ""},
        {"5", "0-12/-6", 0, "5"},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.text);
        SoundPlot f;
        f.fore_times.set(c.before);
        testing::internal::CaptureStderr();
        EXPECT_EQ(f.setForeTime(c.text), c.result);
        testing::internal::GetCapturedStderr();
        EXPECT_STREQ(f.fore_times.get(), c.after);
    }
}

TEST_F(Therm, ParcelGivenAndTitlesBounded) {
    UpaData car = station("CAR");
    car.setId("ABCDEFGHIJKLMNOPQR");
    DiagramRun run(ThermPlot::getDomain(0));
    SoundPlot sp("par=850:12:8");
    ASSERT_EQ(sp.draw(run.rec.get(), car), 1);
    std::vector<Prim> prims = run.finish();
    EXPECT_TRUE(hasText(prims, "850/12/8"));
    bool title = false;
    for (std::string const& t : texts(prims))
        if (t.rfind("ABCDEFGHIJKLMNOPQR [72712]", 0) == 0) {
            title = true;
            EXPECT_EQ(t.size(), 29u) << t;
        }
    EXPECT_TRUE(title);
}

// A station the file lacks: the warning, an empty diagram titled "No data", 0. A file cut in the
// middle of a report and a file that is not there draw without a crash.
TEST_F(Therm, MissingStationAndDamagedFiles) {
    vyktest::TempDir dir;
    std::string all = vyktest::readAll(UPA_FILE);
    std::string cut = dir.write("cut.cvt", all.substr(0, all.size() / 2 + 7));
    std::string junk = dir.write("junk.cvt", "VYKUPAx\n00Z 13 JUL 22\n72712:CAR:x:y 99999 ////\n\x01\x02");
    struct {
        char const* file;
        char const* id;
        int result;
    } const cases[] = {{UPA_FILE, "XXX", 0},
                       {cut.c_str(), "CAR", 1},
                       {cut.c_str(), "INL", 0},
                       {junk.c_str(), "CAR", -1},
                       {"/nonexistent/upa.cvt", "CAR", 0}};
    for (auto const& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + c.id);
        DiagramRun run(ThermPlot::getDomain(0));
        SoundPlot sp;
        sp.setId(c.id);
        sp.setFilename(c.file);
        testing::internal::CaptureStderr();
        testing::internal::CaptureStdout();
        int r = sp.draw(run.rec.get());
        testing::internal::GetCapturedStdout();
        testing::internal::GetCapturedStderr();
        if (c.result >= 0) {
            EXPECT_EQ(r, c.result);
        }
        std::vector<Prim> prims = run.finish();
        if (r == 0) {
            EXPECT_TRUE(hasText(prims, std::string(c.id) + " - No data"));
        }
    }
}

// ---- The hodograph ------------------------------------------------------------------------

UpaData windProfile() {
    // Winds whose vector grows along one straight line: u = 5 + k, v = 10 + 2k knots.
    UpaData s;
    float const pres[] = {1000, 925, 850, 800, 700, 600, 500, 400, 300};
    for (int k = 0; k < 9; ++k) {
        VYK::Wind w;
        w.set(VYK::Vect(5 + 4.0f * k, 10 + 8.0f * k));
        s.addLevel(VYK::UpaLevel(pres[k], 100 + 900.0f * k, 20 - 7.0f * k, 10 - 8.0f * k, w.dir, w.speed));
    }
    s.setId("LINE");
    s.setElev(100);
    s.sfc = 0;
    return s;
}

// The device positions of the tips of a sounding's winds on a grid whose outer ring is `outer`.
std::vector<Point> pathAt(DiagramRun& run, UpaData const& s, float outer) {
    std::vector<Point> at;
    float k = VYK::HodoDiag::scale(outer);
    for (int i = 0; i < s.num; ++i) {
        VYK::Vect v = VYK::Wind::toVect(s.getDir(i), s.getSpd(i));
        at.push_back(run.rec.device(Point(k * v.u, k * v.v)));
    }
    return at;
}

TEST_F(Therm, HodographPathMarksAndColumn) {
    UpaData s = windProfile();
    for (int i = 0; i < s.num; ++i)
        s.levels[i].kind = VYK::UpaLevel::isMandatory(s.levels[i].pres) ? 1 : 0;
    DiagramRun run(VYK::HodoDiag::getDomain(0));
    VYK::HodoPlot hodo;
    // The strongest wind, 83 kt at the top, puts the outer ring at 90 kt.
    std::vector<Point> at = pathAt(run, s, 90);
    VYK::ParcelParams parcel;
    parcel.set(s);
    VYK::WindParams winds;
    winds.cape = parcel.cape;
    winds.set(s);
    ASSERT_EQ(hodo.draw(run.rec.get(), s), 1);
    std::vector<Prim> prims = run.finish();
    // The path: one segment per level above the first, all on one straight line.
    int segments = 0;
    for (size_t i = 1; i < at.size(); ++i)
        for (Prim const& p : prims)
            if (p.kind == 'L' && p.x.size() == 2 && near(at[i - 1], p.x[0], p.y[0]) &&
                near(at[i], p.x[1], p.y[1]))
                ++segments;
    EXPECT_EQ(segments, 8);
    Prim chord;
    chord.x = {at.front().x, at[4].x, at.back().x};
    chord.y = {at.front().y, at[4].y, at.back().y};
    EXPECT_LT(bulge(chord), 1e-4);
    for (char const* label : {"925", "850", "700", "500", "400", "300", "LINE Sounding", "-WIND-", "90",
                              "270", "180", "0", "10", "50", "80"})
        EXPECT_TRUE(hasText(prims, label)) << label;
    EXPECT_FALSE(hasText(prims, "100")) << "no ring beyond the one that holds the wind";
    EXPECT_FALSE(hasText(prims, "1000")) << "the first level gets no mark";
    EXPECT_FALSE(hasText(prims, "800")) << "not a mandatory level";
    char text[32];
    std::snprintf(text, sizeof text, "STM:%1.0f/%1.0f", static_cast<double>(winds.storm.dir),
                  static_cast<double>(winds.storm.speed));
    EXPECT_TRUE(hasText(prims, text)) << text;
    std::snprintf(text, sizeof text, "HEL:%1.0f", static_cast<double>(winds.hel.total));
    EXPECT_TRUE(hasText(prims, text)) << text;
}

TEST_F(Therm, HodographPathStops) {
    struct {
        char const* param;
        int missingDirAt; // level whose direction is removed, -1 none
        int segments;
        float outer; // the ring that holds the strongest wind drawn
    } const cases[] = {{"", -1, 8, 90},
                       {"min_pr=500", -1, 6, 70},
                       {"min_pr=501", -1, 5, 60},
                       {"", 3, 2, 30},
                       {"", 0, 7, 90}};
    for (auto const& c : cases) {
        SCOPED_TRACE(std::string(c.param) + " " + std::to_string(c.missingDirAt));
        UpaData s = windProfile();
        DiagramRun run(VYK::HodoDiag::getDomain(0));
        std::vector<Point> at = pathAt(run, s, c.outer);
        if (c.missingDirAt >= 0)
            s.setDir(c.missingDirAt, MISS);
        VYK::HodoPlot hodo;
        hodo.setParam(c.param);
        hodo.draw(run.rec.get(), s);
        std::vector<Prim> prims = run.finish();
        int segments = 0;
        for (size_t i = 1; i < at.size(); ++i)
            for (Prim const& p : prims)
                segments += p.kind == 'L' && p.x.size() == 2 && near(at[i - 1], p.x[0], p.y[0]) &&
                            near(at[i], p.x[1], p.y[1]);
        EXPECT_EQ(segments, c.segments);
    }
    // A 20 knot wind from the south is above the centre, from the east on the "90" side.
    VYK::Vect south = VYK::Wind::toVect(180, 20), east = VYK::Wind::toVect(90, 20);
    EXPECT_NEAR(south.u, 0, 1e-4);
    EXPECT_NEAR(south.v, 20, 1e-4);
    EXPECT_NEAR(east.u, -20, 1e-4);
}

// A station asked for by its WMO number, as soundlist takes it: the sounding plot and the
// hodograph both find Caribou (72712); a number no report has is still not found.
TEST_F(Therm, StationsByWmoNumber) {
    for (char const* id : {"72712", "72713"}) {
        SCOPED_TRACE(id);
        bool known = std::string(id) == "72712";
        DiagramRun run(ThermPlot::getDomain(0));
        SoundPlot sp;
        sp.setId(id);
        sp.setFilename(UPA_FILE);
        testing::internal::CaptureStderr();
        EXPECT_EQ(sp.draw(run.rec.get()), known ? 1 : 0);
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(hasText(run.finish(), "CAR [72712] Sounding"), known);

        Vyk::resrc.set("identifier", id);
        DiagramRun polar(VYK::HodoDiag::getDomain(0));
        VYK::HodoPlot hodo;
        hodo.setFilename(UPA_FILE);
        testing::internal::CaptureStderr();
        EXPECT_EQ(hodo.draw(polar.rec.get()), known ? 1 : 0);
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(hasText(polar.finish(), "CAR [72712] Sounding"), known);
    }
}

TEST(HodoDiag, OuterRingIsTheSmallestTenThatHoldsTheWind) {
    struct {
        float speed, outer;
    } const cases[] = {{0, 10},  {MISS, 10}, {-5, 10},   {3, 10},    {10, 10},           {10.5f, 20},
                       {17, 20}, {83, 90},   {125, 130}, {151, 160}, {std::nanf(""), 10}};
    for (auto const& c : cases)
        EXPECT_EQ(VYK::HodoDiag::outerRing(c.speed), c.outer) << c.speed;
}

// A light-wind sounding (17 kt at most) whose mandatory levels crowd about the centre: two rings,
// the outer one at the grid's full radius, and no text of the grid or the path over another.
TEST_F(Therm, HodographRingsFollowTheWindAndLabelsStayApart) {
    UpaData s;
    float const pres[] = {1000, 925, 850, 700, 600, 500, 400, 300, 250, 200};
    float const dir[] = {150, 170, 190, 200, 220, 230, 240, 250, 260, 270};
    float const spd[] = {5, 6, 7, 8, 9, 10, 12, 14, 16, 17};
    for (int i = 0; i < 10; ++i) {
        s.addLevel(VYK::UpaLevel(pres[i], 100 + 1000.0f * i, 20 - 6.0f * i, 10 - 6.0f * i, dir[i], spd[i]));
        s.levels[i].kind = VYK::UpaLevel::isMandatory(pres[i]) ? 1 : 0;
    }
    s.setId("CALM");
    DiagramRun run(VYK::HodoDiag::getDomain(0));
    Point centre = run.rec.device(Point(0, 0));
    float full = std::fabs(run.rec.device(Point(125, 0)).x - centre.x);
    float vert = run.rec.get().getVert();
    float h = std::fabs(run.rec.device(Point(0, 0.02f * vert)).y - centre.y);
    float up = run.rec.device(Point(0, 1)).y > centre.y ? 1.0f : -1.0f;
    VYK::HodoPlot hodo;
    ASSERT_EQ(hodo.draw(run.rec.get(), s), 1);
    std::vector<Prim> prims = run.finish();
    std::vector<float> rings;
    for (Prim const& p : prims)
        if (p.kind == 'L' && p.x.size() == 73)
            rings.push_back(std::hypot(p.x[0] - centre.x, p.y[0] - centre.y));
    ASSERT_EQ(rings.size(), 2u);
    EXPECT_NEAR(std::max(rings[0], rings[1]), full, 0.01f * full);
    EXPECT_NEAR(std::min(rings[0], rings[1]), full / 2, 0.01f * full);
    for (char const* label : {"0", "10", "20", "200"})
        EXPECT_TRUE(hasText(prims, label)) << label;
    EXPECT_FALSE(hasText(prims, "30"));
    // The texts of the grid and the path (the column and the titles lie outside the grid).
    VYK::Rect grid(centre.x - full * 1.2f, centre.y - full * 1.2f, centre.x + full * 1.2f,
                   centre.y + full * 1.2f);
    std::vector<Prim> inside;
    for (Prim const& p : prims)
        if (p.kind == 'T' && p.x[0] > grid.x1 && p.x[0] < grid.x2 && p.y[0] > grid.y1 && p.y[0] < grid.y2)
            inside.push_back(p);
    ASSERT_GE(inside.size(), 8u);
    EXPECT_EQ(record::overprinted(inside, h, up), std::vector<std::string>());
}

TEST_F(Therm, HodographOfAStationFile) {
    Vyk::resrc.set("identifier", "car");
    DiagramRun run(VYK::HodoDiag::getDomain(0));
    VYK::HodoPlot hodo;
    hodo.setFilename(UPA_FILE);
    EXPECT_EQ(hodo.draw(run.rec.get()), 1);
    std::vector<Prim> prims = run.finish();
    EXPECT_TRUE(hasText(prims, "CAR [72712] Sounding"));
    EXPECT_TRUE(hasText(prims, "850"));

    Vyk::resrc.set("identifier", "XXX");
    DiagramRun none(VYK::HodoDiag::getDomain(0));
    VYK::HodoPlot missing;
    missing.setFilename(UPA_FILE);
    testing::internal::CaptureStderr();
    EXPECT_EQ(missing.draw(none.rec.get()), 0);
    testing::internal::GetCapturedStderr();
    EXPECT_TRUE(none.finish().empty()) << "nothing is drawn for a missing station";
}

} // namespace

namespace {

// ---- Reviewed pictures: Caribou, Maine, 13 July 2022 00 UTC on each diagram and its hodograph

class SoundPicture : public xvfb::Suite<Therm> {
protected:
    const char* skipped() const override { return "picture test"; }
    // One drawing on a 900 x 900 page, the diagram leaving room on its right for the column.
    void drawPicture(VYK::Drawing& drawing, char const* name) {
        Vyk::resrc.put("image_path", dir.path().c_str());
        Vyk::resrc.put("output", (std::string("png:") + name).c_str());
        VYK::Plot plot("ge=900x900");
        ASSERT_TRUE(plot.getGraph().isOpen());
        Domain d;
        drawing.getDomain(d);
        VYK::Rect room(0.09f, 0.06f, 0.8f, 0.96f);
        plot.setPanel(room, d);
        drawing.setFilename(UPA_FILE);
        testing::internal::CaptureStdout();
        EXPECT_EQ(drawing.draw(plot), 1);
        EXPECT_EQ(plot.end(), 1);
        testing::internal::GetCapturedStdout();
    }
    vyktest::TempDir dir;
};

TEST_F(SoundPicture, Diagrams) {
    struct {
        int type;
        char const* name;
    } const cases[] = {{0, "sounding-skewt.png"},
                       {1, "sounding-stuve.png"},
                       {2, "sounding-emagram.png"},
                       {3, "sounding-tephigram.png"}};
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        SoundPlot sp("id=CAR,diag");
        sp.setType(c.type);
        drawPicture(sp, c.name);
        filedev::expectPicture(dir.file(c.name), std::string("../upperair/") + c.name, 8, 300);
    }
}

TEST_F(SoundPicture, Hodograph) {
    Vyk::resrc.set("identifier", "CAR");
    VYK::HodoPlot hodo;
    drawPicture(hodo, "hodograph.png");
    filedev::expectPicture(dir.file("hodograph.png"), "../upperair/hodograph.png", 8, 300);
}

} // namespace

namespace {

// In a time loop each frame selects the file of its own date: CAR is in the 00 UTC file only.
TEST_F(Therm, EachDateDrawsItsOwnFile) {
    vyktest::TempDir dir;
    std::string all = vyktest::readAll(UPA_FILE);
    dir.write("22071300_upa.cvt", all);
    size_t car = all.find("72712:CAR");
    ASSERT_NE(car, std::string::npos);
    dir.write("22071312_upa.cvt", all.substr(0, all.find('\n', all.find('\n') + 1) + 1)); // no reports
    Vyk::resrc.set("con_path", dir.path().c_str());
    Vyk::resrc.set("identifier", "CAR");
    VYK::Date early, late;
    early.set(VYK::DateVal(2022, 7, 13, 0, 0, 0));
    late.set(VYK::DateVal(2022, 7, 13, 12, 0, 0));
    for (VYK::Date* date : {&late, &early}) {
        bool hasCar = date == &early;
        SCOPED_TRACE(hasCar ? "00 UTC" : "12 UTC");
        VYK::HodoPlot hodo;
        SoundPlot sp;
        hodo.setFilename(*date);
        sp.setFilename(*date);
        std::string name = hodo.filename.getName() ? hodo.filename.getName() : "";
        EXPECT_NE(name.find(hasCar ? "22071300_upa.cvt" : "22071312_upa.cvt"), std::string::npos) << name;
        DiagramRun hodoRun(VYK::HodoDiag::getDomain(0)), soundRun(ThermPlot::getDomain(0));
        testing::internal::CaptureStderr();
        testing::internal::CaptureStdout();
        EXPECT_EQ(hodo.draw(hodoRun.rec.get()), hasCar ? 1 : 0);
        EXPECT_EQ(sp.draw(soundRun.rec.get()), hasCar ? 1 : 0);
        testing::internal::GetCapturedStdout();
        testing::internal::GetCapturedStderr();
    }
    Vyk::resrc.set("con_path", "");
}

} // namespace

namespace {

// A trace starts at its first level with a value and ends at the first gap after it.
TEST_F(Therm, TracesEndAtTheFirstGap) {
    struct {
        int missingAt;
        size_t vertices;
    } const cases[] = {{2, 2}, {0, 9}, {-1, 10}};
    for (auto const& c : cases) {
        SCOPED_TRACE(c.missingAt);
        UpaData s;
        for (int k = 0; k < 10; ++k)
            s.addLevel(VYK::UpaLevel(1000 - 80.0f * k, MISS, k == c.missingAt ? MISS : 20 - 6.0f * k, MISS,
                                     MISS, MISS));
        DiagramRun run(ThermPlot::getDomain(0));
        SoundPlot sp("noparcel");
        Point first = run.device(20 - 6.0f * (c.missingAt == 0 ? 1 : 0), c.missingAt == 0 ? 920 : 1000);
        sp.draw(run.rec.get(), s);
        std::vector<Prim> prims = run.finish();
        size_t longest = 0;
        for (Prim const& p : prims)
            if (p.kind == 'L' && near(first, p.x[0], p.y[0]))
                longest = std::max(longest, p.x.size());
        EXPECT_EQ(longest, c.vertices);
    }
}

// The identifiers of a file, 13 to a line: 26 make two full lines and no empty third.
TEST_F(Therm, IdentifiersThirteenToALine) {
    // The reports of the fixture, each from its heading line (the one with the identifier).
    std::string all = vyktest::readAll(UPA_FILE);
    size_t body = all.find('\n', all.find('\n') + 1) + 1;
    std::vector<std::string> reports;
    for (size_t at = body; at < all.size();) {
        size_t end = all.find('\n', at);
        std::string line = all.substr(at, end == std::string::npos ? std::string::npos : end - at + 1);
        if (line.find(':') != std::string::npos || reports.empty())
            reports.push_back(line);
        else
            reports.back() += line;
        at = end == std::string::npos ? all.size() : end + 1;
    }
    ASSERT_EQ(reports.size(), 8u);
    vyktest::TempDir dir;
    for (int count : {26, 27, 5}) {
        SCOPED_TRACE(count);
        std::string text = all.substr(0, body);
        for (int k = 0; k < count; ++k) {
            std::string r = reports[k % 8];
            r[r.find(':') + 1] = static_cast<char>('A' + k / 8); // a new identifier for every copy
            text += r;
        }
        std::string name = dir.write("ids" + std::to_string(count) + ".cvt", text);
        testing::internal::CaptureStdout();
        EXPECT_EQ(SoundPlot::listIds(name.c_str()), 1);
        std::string out = testing::internal::GetCapturedStdout();
        int lines = 0, dashes = 0;
        for (char ch : out) {
            lines += ch == '\n';
            dashes += ch == '-';
        }
        EXPECT_EQ(dashes, count);
        EXPECT_EQ(lines, (count + 12) / 13) << out;
        EXPECT_EQ(out.back(), '\n');
    }
}

} // namespace
