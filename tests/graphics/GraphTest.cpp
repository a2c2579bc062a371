/*
 * Drives a Graph on a metafile device and compares the text records left on disk with expected
 * strings, so coordinates, attribute changes and their order are checked without a display.
 * MetaGraph opens the device on a file named after the test; the test draws through g, and close()
 * ends the plot before records() reads the file back. Drawing calls and attribute setters are also
 * checked by their result, 1 for a change or a drawing and 0 for none.
 */
#include "graphics/Graph.h"

#include "FileDeviceSupport.h"
#include "geo/Points.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

using VYK::Graph;
using VYK::Rect;

namespace {

// The records of a metafile after its header ("SZ" line and title).
std::vector<std::string> records(const std::string& path) {
    std::istringstream in(filedev::readFile(path));
    std::vector<std::string> out;
    std::string line;
    bool body = false;
    while (std::getline(in, line)) {
        // This check stands ahead of the one that sets body, so the title line itself is not taken
        // as a record.
        if (body && line != "#End of plot")
            out.push_back(line);
        if (line.rfind("#VYK Plot:", 0) == 0)
            body = true;
    }
    return out;
}

// A record with its numbers printed to one decimal, so that float rounding does not matter.
std::string rounded(const std::string& record) {
    // The decimal point is required, so whole numbers such as a point count or a colour pass
    // through unchanged: "L 2 251.000000,1.000000" becomes "L 2 251.0,1.0".
    std::regex number("-?[0-9]+\\.[0-9]+");
    std::string out;
    std::sregex_iterator it(record.begin(), record.end(), number), end;
    size_t at = 0;
    for (; it != end; ++it) {
        out += record.substr(at, static_cast<size_t>(it->position()) - at);
        char text[40];
        std::snprintf(text, sizeof(text), "%.1f", std::stod(it->str()));
        out += text;
        // Moves past the number's original text, not its shorter printed form, as positions count
        // in record.
        at = static_cast<size_t>(it->position() + it->length());
    }
    return out + record.substr(at);
}

// A context on a metafile of 1000 x 800 units: NDC (0, 0, 1, 0.8), 1000 units per NDC unit.
struct MetaGraph {
    std::string path;
    Graph g;
    explicit MetaGraph(const std::string& name) : path(filedev::outDir("Graph" + name) + "/out.meta") {
        g.setDevice("meta", ("meta," + path + ",sz=1000x800").c_str());
        g.open();
    }
    // Ends the plot first, as the records are read from the finished file; call it after the last
    // drawing.
    std::vector<std::string> close() {
        g.close();
        return records(path);
    }
};

} // namespace

TEST(GraphTest, WithoutDeviceEverythingAnswersZero) {
    Graph g;
    VYK::Points p;
    p.add(0, 0);
    p.add(1, 1);
    Rect r(0, 0, 1, 1);
    EXPECT_EQ(g.setLineColor(3), 0);
    EXPECT_EQ(g.drawLine(p), 0);
    EXPECT_EQ(g.drawFill(r), 0);
    EXPECT_EQ(g.activateTran(), 0);
    EXPECT_EQ(g.update(), 0);
    EXPECT_EQ(g.doCallback("x", ""), 1);
    EXPECT_EQ(g.getDeviceViewport().x1, -9999);
    EXPECT_FALSE(g.isOpen());
}

// A result of 1 does not imply a record: setLineWidth(1) answers 1 because the stored -1 changes,
// yet the expected list has no LWID.
TEST(GraphTest, AttributesGoOutOnlyWhenTheyChange) {
    MetaGraph m("Attributes");
    Graph& g = m.g;
    EXPECT_EQ(g.setLineColor(1), 0) << "1 is stored after open";
    EXPECT_EQ(g.setLineWidth(1), 1) << "the stored width starts at -1";
    EXPECT_EQ(g.setLineWidth(1), 0);
    EXPECT_EQ(g.setLineColor(255), 1);
    EXPECT_EQ(g.setLineColor(255), 0);
    EXPECT_EQ(g.setLineStyle(1), 0);
    EXPECT_EQ(g.setLineStyle(3), 1);
    EXPECT_EQ(g.setFillColor(65280), 1);
    EXPECT_EQ(g.setFillStyle(0), 0);
    EXPECT_EQ(g.setFillStyle(4), 1);
    // Number 4 is refused and the transformation in use stays 0.
    EXPECT_EQ(g.setTran(4), 0);
    EXPECT_EQ(g.getTran(), 0);
    VYK::Points one;
    one.add(0.5f, 0.5f);
    EXPECT_EQ(g.drawLine(one), 0) << "a single point";
    VYK::Points outside;
    outside.add(2, 2);
    outside.add(3, 3);
    EXPECT_EQ(g.drawLine(outside), 0) << "wholly outside the window";
    std::vector<std::string> want = {"LCLR 255", "LSTY 3", "FCLR 65280", "FSTY 4"};
    EXPECT_EQ(m.close(), want);
}

// A shadow of 2 gives two copies, 1 and 2 plot units right and down, in the drop colour and width.
// The x of 0.25 becomes 250, so the copies begin at 251 and 252. The line's own width and colour
// are then set again and it is drawn last, over its shadow.
TEST(GraphTest, DropShadowDrawsCopiesBelowRight) {
    MetaGraph m("Shadow");
    Graph& g = m.g;
    g.setLineColor(255);
    g.setLineWidth(2);
    g.setDropShadow(2);
    g.setDropColor(0);
    g.setDropWidth(4);
    VYK::Points p;
    p.add(0.25f, 0.8f);
    p.add(0.5f, 0.8f);
    EXPECT_EQ(g.drawLine(p), 1);
    // NDC y 0.8 is the top of the 800-unit page.
    std::vector<std::string> want = {"LCLR 255",
                                     "LWID 2.00",
                                     "LCLR 0",
                                     "LWID 4.00",
                                     "L 2 251.000000,1.000000 501.000000,1.000000 ",
                                     "L 2 252.000000,2.000000 502.000000,2.000000 ",
                                     "LWID 2.00",
                                     "LCLR 255",
                                     "L 2 250.000000,0.000000 500.000000,0.000000 "};
    EXPECT_EQ(m.close(), want);
}

TEST(GraphTest, ViewportAspectWorksInsideTheLimits) {
    MetaGraph m("Aspect");
    Graph& g = m.g;
    Rect ndc = g.getMaxViewport();
    EXPECT_FLOAT_EQ(ndc.x2, 1);
    EXPECT_FLOAT_EQ(ndc.y2, 0.8f);
    // The insets leave x 0.1 to 0.9 and y 0.1 to 0.7, an area of 0.8 by 0.6. Aspect is width over
    // height: 1 gives 0.6 by 0.6 and 4 gives 0.8 by 0.2, while 0 fills the area. The spare room is
    // placed by h (1 left, 2 centre, 3 right) and v (1 bottom, 2 centre, 3 top).
    struct Case {
        float aspect;
        int h, v;
        Rect want;
    } cases[] = {
        {0, 2, 2, Rect(0.1f, 0.1f, 0.9f, 0.7f)}, {1, 2, 2, Rect(0.2f, 0.1f, 0.8f, 0.7f)},
        {1, 1, 2, Rect(0.1f, 0.1f, 0.7f, 0.7f)}, {1, 3, 2, Rect(0.3f, 0.1f, 0.9f, 0.7f)},
        {4, 2, 1, Rect(0.1f, 0.1f, 0.9f, 0.3f)}, {4, 2, 3, Rect(0.1f, 0.5f, 0.9f, 0.7f)},
        {4, 2, 2, Rect(0.1f, 0.3f, 0.9f, 0.5f)},
    };
    for (const Case& c : cases) {
        Rect limits;
        limits.setu(0.1f, 0.1f, -0.1f, -0.1f); // negative corners are insets
        EXPECT_EQ(g.setViewportAspect(limits, c.aspect, c.h, c.v), 1);
        Rect v = g.getViewport();
        EXPECT_NEAR(v.x1, c.want.x1, 1e-5) << c.aspect << " " << c.h << c.v;
        EXPECT_NEAR(v.y1, c.want.y1, 1e-5) << c.aspect << " " << c.h << c.v;
        EXPECT_NEAR(v.x2, c.want.x2, 1e-5) << c.aspect << " " << c.h << c.v;
        EXPECT_NEAR(v.y2, c.want.y2, 1e-5) << c.aspect << " " << c.h << c.v;
    }
    // A "Redraw" resets every transformation to the whole NDC area and sets the clip.
    Rect w(0, 0, 10, 10);
    g.setWindow(w);
    Rect vp(0.2f, 0.2f, 0.4f, 0.4f);
    g.setViewport(3, vp);
    g.callback("Redraw", "1000:800", nullptr);
    // Transformation 0 had its window changed and 3 its viewport, so both kinds of change must be
    // undone.
    for (int n : {0, 3}) {
        g.setTran(n);
        EXPECT_FLOAT_EQ(g.getWindow().x2, 1);
        EXPECT_FLOAT_EQ(g.getViewport().y2, 0.8f);
    }
    std::vector<std::string> recs = m.close();
    ASSERT_FALSE(recs.empty());
    EXPECT_EQ(recs.back().rfind("CL ", 0), 0u) << recs.back();
}

// The window of 100 by 80 fills the 1000 by 800 page, so a window unit is 10 plot units and plot y
// = 800 - 10 * y. The rectangle's corner (10, 10) is thus written as 100,700, and that point is
// repeated at the end to close the outline.
TEST(GraphTest, RectanglesCirclesAndTransformations) {
    MetaGraph m("Shapes");
    Graph& g = m.g;
    Rect win(0, 0, 100, 80);
    g.setWindow(win);
    EXPECT_EQ(g.drawRect(10, 10, 20, 20), 1);
    EXPECT_EQ(g.drawCircle(50, 40, 10), 1);
    Rect r(0, 0, 10, 10);
    EXPECT_EQ(g.drawFill(r), 1);
    float x = 0, y = 0;
    g.tranPlotWindow(500, 400, x, y);
    EXPECT_NEAR(x, 50, 1e-3);
    EXPECT_NEAR(y, 40, 1e-3);
    Rect half(0, 0, 0.5f, 0.4f);
    g.setViewport(1, half);
    float x2 = 0, y2 = 0;
    // The path leads through NDC: (50, 40) in transformation 0 is (0.5, 0.4), the top-right corner
    // of viewport 1, where the window of transformation 1 has its corner (1, 0.8).
    g.tranWindow(0, 50, 40, 1, x2, y2);
    EXPECT_NEAR(x2, 1, 1e-4) << "the centre of tran 0 is the top-right corner of tran 1's viewport";
    EXPECT_NEAR(y2, 0.8f, 1e-4);
    std::vector<std::string> recs = m.close();
    ASSERT_EQ(recs.size(), 3u);
    EXPECT_EQ(rounded(recs[0]), "L 5 100.0,700.0 200.0,700.0 200.0,600.0 100.0,600.0 100.0,700.0 ");
    EXPECT_EQ(rounded(recs[1]).rfind("L 73 500.0,300.0 ", 0), 0u) << "the circle starts at the top";
    EXPECT_EQ(rounded(recs[2]), "F 5 0.0,800.0 0.0,700.0 100.0,700.0 100.0,800.0 0.0,800.0 ");
}

// A second device replaces the first: the first is closed (its file complete) and released.
TEST(GraphTest, SettingADeviceTwiceReleasesTheFirst) {
    std::string dir = filedev::outDir("GraphTwice");
    Graph g;
    g.setDevice("meta", ("meta," + dir + "/one.meta,sz=100x100").c_str());
    g.open();
    g.setLineColor(255);
    g.setDevice("meta", ("meta," + dir + "/two.meta,sz=100x100").c_str());
    EXPECT_FALSE(g.isOpen());
    EXPECT_NE(filedev::readFile(dir + "/one.meta").find("#End of plot"), std::string::npos);
    g.open();
    g.close();
    EXPECT_NE(filedev::readFile(dir + "/two.meta").find("#End of plot"), std::string::npos);
}
