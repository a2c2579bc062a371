#include "plot/Plot.h"

#include "../core/TestSupport.h"
#include "../graphics/FileDeviceSupport.h"
#include "../graphics/XvfbSupport.h"
#include "core/Const.h"
#include "core/FileTool.h"
#include "core/ParamWords.h"
#include "core/Vyk.h"
#include "geo/Domain.h"
#include "geo/GeomBox.h" // one box type for the plot and the devices
#include "graphics/Image.h"
#include "graphics/ImageFile.h"
#include "graphics/XWindow.h"
#include "plot/ColorFill.h"
#include "plot/Drawing.h"
#include "plot/ImageMath.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

using VYK::Const;
using VYK::Domain;
using VYK::EarthPoint;
using VYK::EarthPoints;
using VYK::GeomBox;
using VYK::GridPoint;
using VYK::Image;
using VYK::Plot;
using VYK::Rect;
using VYK::Vyk;

namespace {

void resetSettings() {
    for (char const* k : {"device", "geometry", "output", "title", "name", "parameter", "logo", "draw",
                          "label", "image_path", "color_label", "inter"})
        Vyk::resrc.set(k, "");
    Vyk::setDatabasePath(VYK_DATA_DIR);
}

TEST(PlotGeometry, DecodesTheThreeFormsAndRefusesOthers) {
    struct Case {
        char const* text;
        int result;
        float x, y, w, h;
    } cases[] = {
        {"640x480", 1, Const::MISS, Const::MISS, 640, 480},
        {"+10-20", 3, 10, -20, Const::MISS, Const::MISS},
        {"800x600-0+5", 2, -0.0f, 5, 800, 600},
        {"big", 0, 1, 2, 3, 4},
        {"", 0, 1, 2, 3, 4},
    };
    for (Case const& c : cases) {
        GeomBox g{1, 2, 3, 4};
        EXPECT_EQ(Plot::decodeGeometryStr(c.text, g), c.result) << c.text;
        EXPECT_EQ(g.x, c.x) << c.text;
        EXPECT_EQ(g.y, c.y) << c.text;
        EXPECT_EQ(g.width, c.w) << c.text;
        EXPECT_EQ(g.height, c.h) << c.text;
    }
    GeomBox g{};
    Plot::decodeGeometryStr("800x600-0+5", g);
    EXPECT_TRUE(std::signbit(g.x)) << "x is negative zero";
}

TEST(PlotPanels, PanelStringsGiveTheirBoxes) {
    struct Case {
        char const* text;
        int result;
        float x, y, w, h;
    } cases[] = {
        {"2x2+1+1", 1, 0.5f, 0, 0.5f, 0.5f},
        {"2x2+1+0", 1, 0.5f, 0.5f, 0.5f, 0.5f},
        {"10x1", 1, 0, 0, 0.125f, 1},
        {"2x0", 1, 0, 0, 0.5f, 1},
        {"0.5x1", 1, 0, 0, 0.5f, 1},
        {"0.5x1+0.5", 0, 0, 0, 1, 1},
        {"0.5x0.5+0.5+0", 1, 0.5f, 0, 0.5f, 0.5f},
        {"3x1", 1, 0, 0, 1.0f / 3, 1},
    };
    for (Case const& c : cases) {
        GeomBox g{};
        EXPECT_EQ(Plot::decodePanelStr(Rect(0, 0, 1, 1), c.text, g), c.result) << c.text;
        EXPECT_FLOAT_EQ(g.x, c.x) << c.text;
        EXPECT_FLOAT_EQ(g.y, c.y) << c.text;
        EXPECT_FLOAT_EQ(g.width, c.w) << c.text;
        EXPECT_FLOAT_EQ(g.height, c.h) << c.text;
    }
}

TEST(PlotSwitches, DrawingSpecsAndParameters) {
    resetSettings();
    Plot p;
    p.setDrawing("text_ul,bord");
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(p.isDrawing(i), i == 3 || i == 9) << i;
    p.setDrawing("-map");
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(p.isDrawing(i), i != 2) << i;
    p.setDrawing("none,data");
    EXPECT_EQ(p.isDrawing(1), 1);
    EXPECT_EQ(p.isDrawing(0), 0);
    p.setDrawing("");
    EXPECT_EQ(p.isDrawing(4), 1);
    EXPECT_EQ(p.isDrawing(10), 0);

    p.setParam("full_lab");
    EXPECT_EQ(p.getFull(), 2);
    p.setParam("Full");
    EXPECT_EQ(p.getFull(), 1);
    p.setParam("ti=Chart");
    EXPECT_STREQ(p.getTitle(), "Chart");
    p.setParam("title_of_it");
    EXPECT_STREQ(p.getTitle(), "le_of_it");
}

// The plot reads a text meant for its figure and drawings too: it takes its own items, in its
// own case rules, and leaves the others for them.
TEST(PlotParam, TakesItsOwnWordsAndLeavesTheRest) {
    resetSettings();
    Plot p;
    VYK::ParamWords words("ti=Chart,fc,FULL_LAB,ct=temp.clr,TZ=EST,Pan=2x1,fullx,lo=a.png,Inv,bar=5");
    EXPECT_EQ(p.readParam(words), 1);
    bool const taken[] = {true, false, true, false, false, true, false, true, true, true};
    ASSERT_EQ(words.getNum(), 10);
    for (int i = 0; i < words.getNum(); ++i)
        EXPECT_EQ(words.isTaken(i), taken[i]) << words.getItem(i);
    EXPECT_STREQ(p.getTitle(), "Chart");
    EXPECT_EQ(p.getFull(), 2);
}

TEST(PlotLabels, EscapesExpand) {
    resetSettings();
    Plot p;
    p.labelDate.set(VYK::DateVal(2024, 3, 5, 6, 7, 0));
    p.setDataSource("GFS");
    struct Case {
        char const* format;
        float hours;
        char const* want;
    } cases[] = {
        {"%y%m%d/%h%nZ", 12, "240305/0607Z"},
        {"%Y", 12, "2024"},
        {"%b %a", 12, "MAR TUE"},
        {"100%", 12, "100%"},
        {"%q", 12, "%q"},
        {"a_b", 12, "a b"},
        {"%S", 12, "GFS"},
        {"%f h", 48.7f, "48 h"},
        {"%fh", 6, "6h"},
        {"+%fh", 1200, "+1200h"},
        {"%fh", -12, "-12h"},
        {"%%", 0, "%"},
    };
    for (Case const& c : cases) {
        p.foreHours = c.hours;
        char out[100];
        p.formatLabel(c.format, out, sizeof out);
        EXPECT_STREQ(out, c.want) << c.format;
    }
    char small[5];
    p.foreHours = 123456;
    p.formatLabel("%f", small, sizeof small);
    EXPECT_STREQ(small, "1234") << "cut to the room given";
    p.formatLabel("", small, sizeof small);
    EXPECT_STREQ(small, "");
    // No room: the text read back is empty, not what the buffer held before.
    char none[5] = "old";
    EXPECT_EQ(p.formatLabel("%fh", none, 0), 1);
    EXPECT_STREQ(none, "");
}

TEST(PlotLabels, ThirtyAtMost) {
    resetSettings();
    Plot p;
    for (int i = 0; i < 30; ++i)
        ASSERT_EQ(p.addLabel("ul", "x"), 1);
    EXPECT_EQ(p.addLabel("ul", "one too many"), 0);
    EXPECT_EQ(p.setLabel("ur", "fixed"), 0);
    EXPECT_EQ(Plot::getLabelPosIndex("lr"), 5);
    EXPECT_EQ(Plot::getLabelPosIndex("zz"), 0);
}

// The ±180 cut of lat/lon lines: an end beyond the meridian moves onto it; a polyline that
// leaves and comes back is split by a break point.
TEST(PlotPrimitives, CropAtTheDateLine) {
    resetSettings();
    Plot p;
    Domain d("ll,0,0,73,37,5,5");
    p.setPanelDomain(0, d);
    VYK::Point a(170, 10), b(190, 20);
    EXPECT_EQ(p.cropLine(a, b), 1);
    EXPECT_FLOAT_EQ(b.x, 180);
    EXPECT_FLOAT_EQ(b.y, 15);
    VYK::Points line;
    for (float x : {170.0f, 190.0f, 200.0f, 170.0f})
        line.add(x, 0);
    p.cropLine(line);
    std::vector<float> xs;
    for (int i = 0; i < line.num; ++i)
        xs.push_back(line.get(i).x);
    EXPECT_EQ(xs, (std::vector<float>{170, 180, Const::MISS, 180, 170}));

    Domain plane("xy,0,0,11,11,1,1");
    p.setPanelDomain(0, plane);
    VYK::Point c(170, 0), e(190, 0);
    EXPECT_EQ(p.cropLine(c, e), 0) << "only lat/lon lines are cut";
}

TEST(PlotRemap, OnePixelPerCellOfTheDomain) {
    Image in;
    in.set(4, 2, 8);
    in.allocData();
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 4; ++c)
            in.setPixel(c, r, r * 4 + c);
    Domain src("ll,0,0,4,2,10,10");
    in.setDomain(src);
    Domain same("ll,0,0,4,2,10,10");
    Image out;
    ASSERT_EQ(VYK::ImageMath::remap(in, same, out), 1);
    ASSERT_EQ(out.width, 4);
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(out.getVal(c, r), r * 4 + c);
    Domain fine("ll,0,0,7,3,5,5"); // half the spacing: every source pixel twice
    ASSERT_EQ(VYK::ImageMath::remap(in, fine, out), 1);
    EXPECT_EQ(out.width, 7);
    EXPECT_EQ(out.height, 3);
    Image none;
    EXPECT_EQ(VYK::ImageMath::remap(none, fine, out), 0);
}

// A static overlay only has to say how it draws; the rest is the interface's defaults.
struct Overlay : VYK::Drawing {
    int drawn = 0;
    int init() override { return 1; }
    int getSync() override { return 0; }
    int draw(Plot& p) override {
        ++drawn;
        return p.done();
    }
};

TEST(PlotDrawing, StaticDefaults) {
    Overlay o;
    Domain d;
    EXPECT_EQ(o.getDomain(d), 0);
    EXPECT_EQ(o.getLoopType(), 0);
    EXPECT_EQ(o.getNumFrames(), 1);
    EXPECT_EQ(o.getDateOffset(), 0);
}

// The device comes from "de=" over the "device" setting; its parameters are the text after
// the value's ',' or else the other arguments, never the "de=" token itself.
TEST(PlotOpen, DeviceFromArgumentsAndSettings) {
    vyktest::TempDir dir;
    struct Case {
        std::string setting;
        std::string args;
        std::string file;
    } cases[] = {
        {"", "de=p," + dir.file("a.ps"), dir.file("a.ps")},
        {"", dir.file("b.ps") + ",de=p,ti=B", dir.file("b.ps")},
        {"display", "de=m,file=" + dir.file("c.meta"), dir.file("c.meta")},
        {"p", dir.file("d.ps") + ",ti=D", dir.file("d.ps")},
        {"postscript," + std::string(dir.file("e.ps")), "ti=E", dir.file("e.ps")},
    };
    for (Case const& c : cases) {
        resetSettings();
        Vyk::resrc.set("device", c.setting.c_str());
        testing::internal::CaptureStdout();
        {
            Plot p(c.args.c_str());
            EXPECT_TRUE(p.getGraph().isOpen()) << c.args;
        }
        testing::internal::GetCapturedStdout();
        EXPECT_TRUE(VYK::FileTool::exist(c.file.c_str())) << c.args;
    }
    EXPECT_FALSE(VYK::FileTool::exist("de=p")) << "the device option is not a file name";
}

// The device is asked for on the terminal when neither the arguments nor the settings name one
// and "inter" is set; the first letter of the answer chooses it, in either case.
TEST(PlotOpen, TerminalPromptChoosesTheDevice) {
    struct Case {
        char const* answer;
        int type; // 1 display, 2 PostScript, 3 HPGL, 4 metafile
    } cases[] = {{"P\n", 2}, {"postscript\n", 2}, {"h\n", 3}, {"M\n", 4}, {"x\n", 1}, {"", 1}};
    // The file devices write their default names in the working directory: a scratch one.
    vyktest::TempDir dir;
    char here[4096];
    ASSERT_NE(getcwd(here, sizeof here), nullptr);
    ASSERT_EQ(chdir(dir.path().c_str()), 0);
    for (Case const& c : cases) {
        resetSettings();
        Vyk::resrc.set("inter", "yes");
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        ASSERT_EQ(write(fds[1], c.answer, std::strlen(c.answer)),
                  static_cast<ssize_t>(std::strlen(c.answer)));
        close(fds[1]);
        int saved = dup(0);
        dup2(fds[0], 0);
        close(fds[0]);
        clearerr(stdin);
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        int type;
        {
            Plot p("ge=60x40");
            type = p.getGraph().getDeviceType();
        }
        std::string said = testing::internal::GetCapturedStdout();
        testing::internal::GetCapturedStderr();
        dup2(saved, 0);
        close(saved);
        clearerr(stdin);
        EXPECT_EQ(type, c.type) << c.answer;
        EXPECT_NE(said.find("Display (D) or Postscript (P): "), std::string::npos) << said;
    }
    Vyk::resrc.set("inter", "");
    ASSERT_EQ(chdir(here), 0);
}

// A logo: a small indexed picture in two colours.
std::string writeLogo(vyktest::TempDir const& dir) {
    Image img;
    img.set(24, 12, 8);
    img.allocData();
    img.allocColors(2);
    img.setColor(0, 1, 0.8f, 0);
    img.setColor(1, 0, 0, 0.6f);
    for (int r = 0; r < 12; ++r)
        for (int c = 0; c < 24; ++c)
            img.setPixel(c, r, (r / 4 + c / 6) % 2);
    std::string path = dir.file("logo.png");
    VYK::ImageFile f;
    f.write(path.c_str(), 5, img);
    return path;
}

// ---- Drawing calls as recorded by the metafile device ----------------------------------------

// A plot on the metafile with device text, so that every line, fill, text and image the plot
// hands down is one record of the file; mark() puts a comment before the records of a call.
class Recorder {
public:
    vyktest::TempDir dir;
    std::unique_ptr<Plot> plot;

    Recorder() {
        resetSettings();
        plot.reset(new Plot(("de=m,hfont,file=" + dir.file("calls.meta")).c_str()));
        Domain d("ll,0,0,73,37,5,5");
        plot->setPanel(d);
    }
    void mark(std::string const& name) { plot->message("@%s", name.c_str()); }
    // Closes the plot; the lines written after each mark.
    std::map<std::string, std::vector<std::string>> lines() {
        plot.reset();
        std::map<std::string, std::vector<std::string>> at;
        std::string text = vyktest::readAll(dir.file("calls.meta")), name;
        size_t pos = 0;
        while (pos < text.size()) {
            size_t end = text.find('\n', pos);
            std::string line = text.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
            pos = end == std::string::npos ? text.size() : end + 1;
            if (line.rfind("#@", 0) == 0)
                name = line.substr(2);
            else if (!name.empty())
                at[name].push_back(line);
        }
        return at;
    }
    // Lines, fills, texts and images among the lines.
    static int drawn(std::vector<std::string> const& lines) {
        int n = 0;
        for (std::string const& l : lines)
            n += l.rfind("L ", 0) == 0 || l.rfind("F ", 0) == 0 || l.rfind("T ", 0) == 0 || l == "I";
        return n;
    }
};

// A domain installed in a fresh panel is fitted to its aspect, centred, with 4% of the panel
// left above and below for labels; a second domain keeps that layout. The empty layout of
// setPanel() fills the panel with the page plane.
TEST(PlotPanels, DomainsInstalledAndQueried) {
    Recorder r; // its panel already shows a lat/lon domain
    Plot& p = *r.plot;
    VYK::Graph& g = p.getGraph();
    Rect page = g.getMaxViewport(), view = g.getViewport();
    float h = page.y2 - page.y1;
    EXPECT_NEAR((view.x2 - view.x1) / (view.y2 - view.y1), 2, 1e-3);
    EXPECT_NEAR(view.x1 + view.x2, page.x1 + page.x2, 1e-4) << "centred";
    EXPECT_NEAR(view.y1 + view.y2, page.y1 + page.y2, 1e-4);
    EXPECT_GE(view.y1, page.y1 + 0.04f * h - 1e-4);
    EXPECT_LE(view.y2, page.y2 - 0.04f * h + 1e-4);
    EXPECT_EQ(p.getProj(), 2);
    EXPECT_EQ(p.getDomNx(), 73);
    EXPECT_EQ(p.getDomNy(), 37);
    EXPECT_FLOAT_EQ(p.getDomDx(), 5);
    EXPECT_FLOAT_EQ(p.getDomAspect(), 2);
    EXPECT_FLOAT_EQ(p.getDomVert(), 180);
    EarthPoint in(10, 10);
    VYK::Point right(500, 0);
    EXPECT_EQ(p.withinDomain(in), 1);
    EXPECT_EQ(p.whereDomain(in), 5);
    EXPECT_EQ(p.whereDomain(right), 6);
    EXPECT_EQ(p.withinDomainExt(right, 2), 0);

    VYK::DomainVal small = Domain("ll,40,-100,11,11,1,1").get();
    p.setDomain(small);
    Rect again = g.getViewport(), window = g.getWindow();
    EXPECT_EQ(again.x1, view.x1) << "a panel with a domain keeps its layout";
    EXPECT_EQ(again.y2, view.y2);
    EXPECT_FLOAT_EQ(window.x1, -5);
    EXPECT_FLOAT_EQ(window.y2, 45);
    EXPECT_FLOAT_EQ(p.getDomCLat(), 40);
    EXPECT_FLOAT_EQ(p.getDomCLon(), -100);

    Recorder fresh;
    Plot& q = *fresh.plot;
    Domain none;
    q.setPanelDomain(0, none);
    q.setPanel();
    Rect all = q.getGraph().getViewport();
    EXPECT_FLOAT_EQ(all.x2 - all.x1, page.x2 - page.x1) << "no viewport of no size";
    EXPECT_FLOAT_EQ(all.y2 - all.y1, h);
    EXPECT_EQ(q.getProj(), 21) << "the page plane";
}

// A colour switched off silences every call of its kind, at plot, earth and grid positions
// alike, and no call of another kind; an empty colour name gives the device colour back.
TEST(PlotPrimitives, ColourOffSilencesItsKindOnly) {
    enum Kind { LINE, FILL, TEXT, MARK };
    struct Call {
        char const* name;
        Kind kind;
        std::function<int(Plot&)> draw;
    };
    auto earthList = [] {
        EarthPoints e;
        for (float lon : {10.0f, 30.0f, 30.0f, 10.0f})
            e.add(EarthPoint(lon == 10 ? 10 : 20, lon));
        return e;
    };
    std::vector<Call> calls = {
        {"line xy", LINE, [](Plot& p) { return p.drawLine(10, 10, 20, 20); }},
        {"line points", LINE,
         [](Plot& p) {
             VYK::Point a(10, 10), b(20, 20);
             return p.drawLine(a, b);
         }},
        {"line earth", LINE,
         [](Plot& p) {
             EarthPoint a(10, 10), b(20, 20);
             return p.drawLine(a, b);
         }},
        {"line grid", LINE,
         [](Plot& p) {
             GridPoint a(10, 10), b(20, 20);
             return p.drawLine(a, b);
         }},
        {"polyline earth", LINE,
         [&](Plot& p) {
             EarthPoints e = earthList();
             return p.drawLine(e);
         }},
        {"spline earth", LINE,
         [&](Plot& p) {
             EarthPoints e = earthList();
             return p.drawSpline(e);
         }},
        {"rectangle", LINE, [](Plot& p) { return p.drawRect(10, 10, 20, 20); }},
        {"circle earth", LINE,
         [](Plot& p) {
             EarthPoint c(40, 40);
             return p.drawCircle(c, 500);
         }},
        {"fill earth", FILL,
         [&](Plot& p) {
             EarthPoints e = earthList();
             return p.drawFill(e);
         }},
        {"fillarea", FILL,
         [](Plot& p) {
             VYK::Points q;
             for (float x : {0.0f, 10.0f, 10.0f})
                 q.add(x, x == 0 ? 0 : x * 2 - 10);
             return p.drawFillarea(q);
         }},
        {"fill rectangle", FILL,
         [](Plot& p) {
             Rect r(10, 10, 20, 20);
             return p.drawFill(r);
         }},
        {"text xy", TEXT, [](Plot& p) { return p.drawText(10, 10, "a"); }},
        {"text earth", TEXT,
         [](Plot& p) {
             EarthPoint e(10, 10);
             return p.drawText(e, "a");
         }},
        {"text grid", TEXT,
         [](Plot& p) {
             GridPoint g(10, 10);
             return p.drawText(g, "a");
         }},
        {"formatted text earth", TEXT,
         [](Plot& p) {
             EarthPoint e(10, 10);
             return p.drawFormText(e, "%d hPa", 500);
         }},
        {"mark xy", MARK, [](Plot& p) { return p.drawMark(10, 10); }},
        {"mark earth", MARK,
         [](Plot& p) {
             EarthPoint e(10, 10);
             return p.drawMark(e);
         }},
        {"mark grid", MARK,
         [](Plot& p) {
             GridPoint g(10, 10);
             return p.drawMark(g);
         }},
    };
    // A switch, not a table of member pointers: GCC's bounds check misreads an index into such a
    // table and fails the sanitizer build.
    auto setColor = [](Plot& p, int kind, char const* name) {
        switch (kind) {
        case LINE:
            return p.setLineColor(name);
        case FILL:
            return p.setFillColor(name);
        case TEXT:
            return p.setTextColor(name);
        default:
            return p.setMarkColor(name);
        }
    };
    char const* kindNames[] = {"line", "fill", "text", "mark"};
    for (int off = LINE; off <= MARK; ++off) {
        Recorder r;
        Plot& p = *r.plot;
        p.setMark();
        p.setMarkType("plus");
        for (int kind = LINE; kind <= MARK; ++kind)
            setColor(p, kind, "yellow");
        setColor(p, off, "off");
        for (Call const& c : calls) {
            r.mark(c.name);
            EXPECT_EQ(c.draw(p) != 0, c.kind != off) << kindNames[off] << " off: " << c.name;
        }
        setColor(p, off, "");
        for (Call const& c : calls)
            if (c.kind == off) {
                r.mark(std::string("again ") + c.name);
                EXPECT_NE(c.draw(p), 0) << c.name << " after an empty colour";
            }
        auto lines = r.lines();
        for (Call const& c : calls) {
            EXPECT_EQ(Recorder::drawn(lines[c.name]) > 0, c.kind != off)
                << kindNames[off] << " off: " << c.name;
            if (c.kind == off) {
                EXPECT_GT(Recorder::drawn(lines[std::string("again ") + c.name]), 0) << c.name;
            }
        }
    }
}

// A figure across the date line of a lat/lon map is drawn on both sides, each line piece cut
// at the edge it crosses; one that stays on the map is drawn once.
TEST(PlotPrimitives, DateLineCrossingsDrawBothSides) {
    struct Case {
        char const* name;
        std::vector<std::vector<float>> points; // lat, lon
        bool fill;
        bool spline;
        int pieces;
    } cases[] = {
        {"segment", {{10, 170}, {20, -170}}, false, false, 2},
        {"polyline", {{0, 150}, {10, 175}, {0, -160}}, false, false, 2},
        {"spline", {{0, 150}, {10, 175}, {0, -160}}, false, true, 2},
        {"spline on the map", {{0, 10}, {10, 30}, {0, 50}}, false, true, 1},
        {"fill", {{0, 170}, {10, 170}, {10, -170}, {0, -170}}, true, false, 2},
    };
    for (Case const& c : cases) {
        Recorder r;
        Plot& p = *r.plot;
        float left = p.getGraph().plotX(-180), right = p.getGraph().plotX(180);
        EarthPoints e;
        for (auto const& q : c.points)
            e.add(EarthPoint(q[0], q[1]));
        r.mark(c.name);
        if (c.fill)
            p.drawFill(e);
        else if (c.spline)
            p.drawSpline(e);
        else if (c.points.size() == 2) {
            EarthPoint a = e.get(0), b = e.get(1);
            p.drawLine(a, b);
        } else
            p.drawLine(e);
        auto lines = r.lines()[c.name];
        EXPECT_EQ(Recorder::drawn(lines), c.pieces) << c.name;
        if (c.fill || c.pieces != 2)
            continue;
        // Of the two pieces one ends on the right edge, the other begins on the left.
        std::vector<float> lo, hi;
        for (std::string const& l : lines) {
            if (l.rfind("L ", 0) != 0)
                continue;
            float mn = 1e9f, mx = -1e9f, x, y;
            int n = 0, used = 0;
            std::sscanf(l.c_str(), "L %d %n", &n, &used);
            for (char const* s = l.c_str() + used; std::sscanf(s, "%f,%f %n", &x, &y, &used) == 2;
                 s += used) {
                mn = std::min(mn, x);
                mx = std::max(mx, x);
            }
            lo.push_back(mn);
            hi.push_back(mx);
        }
        ASSERT_EQ(lo.size(), 2u) << c.name;
        EXPECT_NEAR(std::max(hi[0], hi[1]), right, 0.5f) << c.name;
        EXPECT_NEAR(std::min(lo[0], lo[1]), left, 0.5f) << c.name;
    }
}

// Logos that cannot be read are named in a warning and skipped; names that are not GIF or PNG
// are passed over unread; the readable ones are drawn where their position codes put them.
TEST(PlotLogos, UnreadableLogoWarnsAndTheOthersDraw) {
    Recorder r;
    Plot& p = *r.plot;
    ASSERT_EQ(writeLogo(r.dir), r.dir.file("logo.png"));
    Vyk::resrc.set("image_path", r.dir.path().c_str());
    p.setLogo("im:missing.png:ul,logo.jpg,if:logo.png::0.1:0.1,im:logo.png:ul");
    p.setImageAlign(2, 2);
    r.mark("logos");
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    EXPECT_EQ(p.drawLogos(), 1);
    std::string said = testing::internal::GetCapturedStderr() + testing::internal::GetCapturedStdout();
    EXPECT_NE(said.find("Logo not found: " + r.dir.file("missing.png")), std::string::npos) << said;
    EXPECT_EQ(said.find("jpg"), std::string::npos) << said;
    auto lines = r.lines()["logos"];
    std::vector<std::string> seen;
    for (std::string const& l : lines)
        if (l == "I" || l.rfind("IALIGN", 0) == 0 || l.rfind("#Logo", 0) == 0)
            seen.push_back(l);
    std::vector<std::string> want = {"#Logo: " + r.dir.file("missing.png"),
                                     "#Logo: " + r.dir.file("logo.png"),
                                     "IALIGN 3 1",
                                     "I",
                                     "#Logo: " + r.dir.file("logo.png"),
                                     "IALIGN 1 3",
                                     "I",
                                     "IALIGN 1 3"};
    EXPECT_EQ(seen, want);
}

// ---- Whole plots on a private X server and on PostScript -----------------------------------

class PlotWindowTest : public xvfb::Suite<> {
protected:
    void prepare() override { resetSettings(); }
};

// Four panels of the globe, each with a line across the date line, margin labels of two
// drawings, a colour bar, the border and a logo.
void drawScene(Plot& p) {
    char const* cells[] = {"2x2+0+0", "2x2+1+0", "2x2+0+1", "2x2+1+1"};
    p.labelDate.set(VYK::DateVal(2024, 3, 5, 6, 0, 0));
    VYK::ColorMap map = p.getColorMap();
    VYK::ColorFill fill(map, "temp.fill");
    for (int i = 0; i < 4; ++i) {
        p.newPanel(cells[i]);
        Domain d("ll,0,0,73,37,5,5");
        p.setPanel(d);
        p.foreHours = static_cast<float>(i * 500);
        p.setDataSource("GFS");
        p.setLine("co=yellow:wi=2");
        EarthPoint a(10, 150), b(-20, -160);
        p.drawLine(a, b);
        p.setLine("co=cyan");
        VYK::EarthPoints box;
        for (float lon : {-170.0f, -120.0f, -120.0f, -170.0f, -170.0f})
            box.add(EarthPoint(lon < -150 ? 40 : 60, lon));
        p.drawLine(box);
        p.addLabel("ul", "Temperature");
        p.addLabel("ur", "%y%m%d/%hZ");
        p.done();
        p.addLabel("ul", "F%f_h");
        p.addLabel("lr", "%S");
        p.done();
        p.setBar(fill);
    }
}

TEST_F(PlotWindowTest, OutputPngOfATwoByTwoLayout) {
    vyktest::TempDir dir;
    std::string logo = writeLogo(dir);
    Vyk::resrc.set("image_path", dir.path().c_str());
    Vyk::resrc.set("output", "png:plot2x2.png");
    Vyk::resrc.set("logo", ("im:" + logo + ":ur:0:0").c_str());
    Vyk::resrc.set("color_label", "white");
    Plot p("ge=480x400");
    ASSERT_TRUE(p.getGraph().isOpen());
    EXPECT_TRUE(p.isImageOutput());
    drawScene(p);
    testing::internal::CaptureStdout();
    EXPECT_EQ(p.end(), 1);
    std::string said = testing::internal::GetCapturedStdout();
    std::string path = dir.file("plot2x2.png");
    EXPECT_NE(said.find("Created PNG file: " + path), std::string::npos) << said;
    std::string out;
    if (filedev::run("command -v pngcheck", out) == 0) {
        EXPECT_EQ(filedev::run("pngcheck -q " + path, out), 0) << out;
    }
    filedev::expectPicture(path, "../plot/plot2x2.png", 8, 300);
}

TEST_F(PlotWindowTest, FailedWriteIsAFailure) {
    // Below a plain file no directory can be made, whoever runs the test.
    vyktest::TempDir dir;
    std::string blocked = dir.write("plain", "x") + "/sub";
    Vyk::resrc.set("image_path", blocked.c_str());
    Vyk::resrc.set("output", ("png:" + blocked + "/x.png").c_str());
    Plot p("ge=100x80");
    ASSERT_TRUE(p.getGraph().isOpen());
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    EXPECT_EQ(p.manage(), 0);
    EXPECT_EQ(p.saveImage((blocked + "/x.gif").c_str()), 0);
    std::string said = testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
    EXPECT_EQ(said.find("Created"), std::string::npos) << said;
    EXPECT_EQ(p.saveImage("x.jpg"), 0);
    EXPECT_EQ(p.saveImage("ab"), 0);
}

TEST_F(PlotWindowTest, OutputSettingsThatSelectAFile) {
    struct Case {
        char const* output;
        bool file;
    } cases[] = {
        {"chart.gif", true}, {"gif:chart", true}, {"png=chart", true}, {"chart.jpg", false}, {"gi", false}};
    for (Case const& c : cases) {
        Vyk::resrc.set("output", c.output);
        Plot p("ge=50x40");
        EXPECT_EQ(p.isImageOutput(), c.file) << c.output;
    }
}

// Keys reach the plot window through the X server: a position query reports "QueryLoc" (to
// every listener of the window, which takes them as "AnyEvent"),
// Alt-s and Alt-S save under names built from the title, Return ends the loop.
struct Catcher : VYK::Listener {
    std::vector<std::string> where;
    void callback(char const* type, char const* detail, void const*) override {
        if (std::string(type) == "QueryLoc")
            where.push_back(detail);
    }
};

TEST_F(PlotWindowTest, KeysFromXdotool) {
    std::string out;
    if (filedev::run("command -v xdotool", out) != 0)
        GTEST_SKIP() << "xdotool is not installed (scripts/install-deps --test)";
    vyktest::TempDir dir;
    Vyk::resrc.set("image_path", dir.path().c_str());
    Plot p("ge=300x200,ti=Surface map");
    ASSERT_TRUE(p.getGraph().isOpen());
    Domain d("ll,0,0,73,37,5,5");
    p.setPanel(d);
    Catcher c;
    ASSERT_TRUE(p.addCallback("AnyEvent", &c, nullptr));
    p.update();
    auto pump = [&](double seconds, std::function<bool()> done) {
        timespec s, t;
        clock_gettime(CLOCK_MONOTONIC, &s);
        do {
            VYK::XWindow::checkEvent();
            if (done())
                return;
            struct timespec nap = {0, 20000000};
            nanosleep(&nap, nullptr);
            clock_gettime(CLOCK_MONOTONIC, &t);
        } while ((t.tv_sec - s.tv_sec) + (t.tv_nsec - s.tv_nsec) / 1e9 < seconds);
    };
    pump(0.5, [] { return false; });
    ASSERT_EQ(xvfb::runOn(server->display(),
                          "xdotool search --name 'Surface map' mousemove --window %1 150 100", out),
              0)
        << out;
    pump(0.3, [] { return false; });
    testing::internal::CaptureStdout();
    ASSERT_EQ(xvfb::runOn(server->display(), "xdotool key alt+v", out), 0) << out;
    pump(3, [&] { return !c.where.empty(); });
    ASSERT_EQ(xvfb::runOn(server->display(), "xdotool key alt+s", out), 0) << out;
    pump(3, [&] { return VYK::FileTool::exist(dir.file("Surface_map.gif").c_str()); });
    ASSERT_EQ(xvfb::runOn(server->display(), "xdotool key alt+shift+s", out), 0) << out;
    pump(3, [&] { return VYK::FileTool::exist(dir.file("Surface_map.png").c_str()); });
    std::string said = testing::internal::GetCapturedStdout();
    ASSERT_EQ(c.where.size(), 1u) << said;
    float lat = 99, lon = 999;
    ASSERT_EQ(std::sscanf(c.where[0].c_str(), "%f,%f", &lat, &lon), 2) << c.where[0];
    EXPECT_NEAR(lat, 0, 8);
    EXPECT_NEAR(lon, 0, 8);
    EXPECT_NE(said.find("Lat: "), std::string::npos) << said;
    EXPECT_TRUE(VYK::FileTool::exist(dir.file("Surface_map.gif").c_str())) << said;
    EXPECT_TRUE(VYK::FileTool::exist(dir.file("Surface_map.png").c_str()))
        << "single-frame PNG names use the whole title: " << said;
    p.callback("KeyPress", "ret:1:1", nullptr);
    EXPECT_TRUE(p.getGraph().isOpen()) << "a lower-case r does nothing";
    p.callback("KeyPress", "Ret-Alt:1:1", nullptr);
    EXPECT_FALSE(p.getGraph().isOpen());
}

// A picture with a domain is remapped onto the panel it is drawn in, one pixel per device pixel
// of the plot area; one without a domain is drawn as it is, from the window's upper left.
TEST_F(PlotWindowTest, ImagesRemappedToThePanel) {
    vyktest::TempDir dir;
    Vyk::resrc.set("image_path", dir.path().c_str());
    // The globe in 10-degree cells: a colour a quadrant, and a dark band from 30 to 40 N.
    auto globe = [](Image& img) {
        img.set(36, 18, 8);
        img.allocData();
        img.allocColors(5);
        img.setColor(0, 0.9f, 0.1f, 0.1f); // north-west
        img.setColor(1, 0.1f, 0.8f, 0.1f); // north-east
        img.setColor(2, 0.1f, 0.2f, 0.9f); // south-west
        img.setColor(3, 0.9f, 0.9f, 0.1f); // south-east
        img.setColor(4, 0.1f, 0.1f, 0.1f);
        for (int r = 0; r < 18; ++r)
            for (int c = 0; c < 36; ++c) {
                int lat = 85 - 10 * r, lon = -175 + 10 * c;
                img.setPixel(c, r, lat == 35 ? 4 : (lat > 0 ? 0 : 2) + (lon > 0 ? 1 : 0));
            }
    };
    Image mapped, plain;
    globe(mapped);
    globe(plain);
    Domain world("ll,0,0,36,18,10,10");
    mapped.setDomain(world);
    Plot p("ge=320x160");
    ASSERT_TRUE(p.getGraph().isOpen());
    Domain half("ll,0,0,19,10,10,10"); // 180 by 90 degrees about (0, 0)
    p.newPanel("2x1+0+0");
    p.setPanel(half);
    p.setImageAlign("ul");
    EXPECT_EQ(p.drawImage(mapped), 1);
    Rect view = p.getGraph().getDeviceViewport();
    p.newPanel("2x1+1+0");
    p.setPanel(half);
    EXPECT_EQ(p.drawImage(plain), 1);
    ASSERT_EQ(p.saveImage("images.png"), 1);
    std::string path = dir.file("images.png");
    filedev::Picture pic;
    ASSERT_TRUE(filedev::readPng(path, pic));
    // The quadrants of the globe meet at the centre of the left plot area, which they fill.
    float top = std::min(view.y1, view.y2), bottom = std::max(view.y1, view.y2);
    struct Spot {
        char const* what;
        float fx, fy;
        int rgb[3];
    } spots[] = {{"north-west", 0.2f, 0.4f, {230, 25, 25}},
                 {"north-east", 0.8f, 0.4f, {25, 204, 25}},
                 {"south-west", 0.2f, 0.8f, {25, 51, 230}},
                 {"south-east", 0.8f, 0.95f, {230, 230, 25}},
                 {"the band at 35 N", 0.5f, 0.1f, {25, 25, 25}}};
    for (Spot const& s : spots) {
        int c = static_cast<int>(view.x1 + s.fx * (view.x2 - view.x1));
        int r = static_cast<int>(top + s.fy * (bottom - top));
        unsigned char const* q = &pic.rgb[(static_cast<size_t>(r) * pic.width + c) * 3];
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(q[k], s.rgb[k], 3) << s.what;
    }
    filedev::expectPicture(path, "../plot/image-remap.png", 8, 100);
}

// The save keys with several frames: the frame shown is saved under its number, or, while the
// frames loop, every frame under its own, and the frame shown before comes back. The colour
// named by "trans_col" is the transparent one of the saved pictures.
TEST_F(PlotWindowTest, SaveKeysWithFramesAndATransparentColour) {
    vyktest::TempDir dir;
    Vyk::resrc.set("image_path", dir.path().c_str());
    Plot p("ge=60x40,ti=,trans_col=white");
    ASSERT_TRUE(p.getGraph().isOpen());
    VYK::Graph& g = p.getGraph();
    for (int i = 0; i < 3; ++i) {
        p.newFrame();
        p.setLineColor(i == 1 ? "white" : "red");
        p.drawLine(0, 0, 1, 1);
    }
    ASSERT_EQ(g.getNumFrames(), 3);
    g.setFrame(1);
    testing::internal::CaptureStdout();
    p.callback("KeyPress", "s-Alt:1:1", nullptr);
    g.doCallback("KeyPress", "l-Alt:1:1"); // the window device starts the loop
    ASSERT_TRUE(g.isLooping());
    p.callback("KeyPress", "S-Alt:1:1", nullptr);
    std::string said = testing::internal::GetCapturedStdout();
    EXPECT_EQ(g.getFrame(), 1);
    for (char const* name : {"output-01.gif", "output-00.png", "output-01.png", "output-02.png"})
        EXPECT_TRUE(VYK::FileTool::exist(dir.file(name).c_str())) << name << ": " << said;
    EXPECT_FALSE(VYK::FileTool::exist(dir.file("output-00.gif").c_str())) << said;
    Image saved;
    VYK::ImageFile f;
    ASSERT_EQ(f.read(dir.file("output-01.png").c_str(), saved), 1);
    EXPECT_EQ(saved.transColor, p.getColorValue("white"));
    EXPECT_NE(saved.transColor, -1);
    EXPECT_EQ(p.deleteAllFrames(), 1);
    EXPECT_EQ(g.getNumFrames(), 0);
}

// The same scene on PostScript, rendered with Ghostscript: the plot areas sit where the window
// drew them (dark pixels of the four panel borders at the same fractions of the page).
TEST_F(PlotWindowTest, PostscriptAgreesInLayout) {
    std::string out;
    if (filedev::run("command -v gs", out) != 0)
        GTEST_SKIP() << "Ghostscript is not installed (scripts/install-deps --test)";
    vyktest::TempDir dir;
    std::string logo = writeLogo(dir);
    Vyk::resrc.set("logo", ("im:" + logo + ":ur:0:0").c_str());
    Vyk::resrc.set("color_label", "black");
    std::string ps = dir.file("plot.ps");
    {
        Plot p(("de=p," + ps).c_str());
        ASSERT_TRUE(p.getGraph().isOpen());
        drawScene(p);
        p.drawBorder();
        p.drawLabels();
    }
    std::string png = dir.file("plot-ps.png");
    ASSERT_EQ(filedev::run(
                  "gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=png16m -r36 -sOutputFile=" + png + " " + ps, out),
              0)
        << out;
    // Left beside the build's test output for review.
    filedev::run("mkdir -p " + std::string(VYK_BUILD_DIR) + "/test-output/plot && cp " + png + " " +
                     VYK_BUILD_DIR + "/test-output/plot/plot-ps.png",
                 out);
    filedev::Picture pic;
    ASSERT_TRUE(filedev::readPng(png, pic));
    // Rows that hold dark border pixels across most of a panel: two bands of panels.
    int dark = 0;
    for (size_t i = 0; i + 2 < pic.rgb.size(); i += 3)
        dark += pic.rgb[i] < 100 && pic.rgb[i + 1] < 100 && pic.rgb[i + 2] < 100;
    EXPECT_GT(dark, 200) << "borders and labels drawn";
    auto darkIn = [&](float fx1, float fy1, float fx2, float fy2) {
        int n = 0;
        for (int r = static_cast<int>(fy1 * pic.height); r < static_cast<int>(fy2 * pic.height); ++r)
            for (int c = static_cast<int>(fx1 * pic.width); c < static_cast<int>(fx2 * pic.width); ++c) {
                unsigned char const* q = &pic.rgb[(static_cast<size_t>(r) * pic.width + c) * 3];
                n += q[0] < 100 && q[1] < 100 && q[2] < 100;
            }
        return n;
    };
    for (auto q :
         {std::vector<float>{0, 0, 0.5f, 0.5f}, {0.5f, 0, 1, 0.5f}, {0, 0.5f, 0.5f, 1}, {0.5f, 0.5f, 1, 1}})
        EXPECT_GT(darkIn(q[0], q[1], q[2], q[3]), 20) << "every quarter holds a panel";
}

} // namespace
