/*
 * Feeds small vector and metafile texts to VYK::MetaPlot, which replays them into a plot that
 * itself writes a metafile, and judges the replay by the "L" and "LCLR" records that come out.
 * polylines() turns those records into whole-number points, so counts and positions can be
 * compared. drawPanels() supplies one picture that is drawn both directly and through a replay,
 * compared first as polylines and then as PNG pixels. Device and output are shared settings in
 * Vyk::resrc, so they are set before a Plot is built, and a metafile is read only once its plot is
 * closed or destroyed.
 */
#include "plot/MetaPlot.h"

#include "../core/TestSupport.h"
#include "../graphics/FileDeviceSupport.h"
#include "../graphics/XvfbSupport.h"
#include "MetaPlotSupport.h"
#include "plot/MapPlot.h"
#include "plot/Plot.h"

#include <cmath>
#include <cstdio>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

using VYK::Domain;
using VYK::EarthPoint;
using VYK::MetaPlot;
using VYK::Plot;
using VYK::Vyk;

namespace {

using Lines = std::vector<std::string>;

// The polylines of a metafile as lists of points, each rounded to 1e-4.
std::vector<std::vector<std::pair<long, long>>> polylines(std::string const& meta) {
    std::vector<std::vector<std::pair<long, long>>> out;
    for (std::string const& l : metaplot::lines(meta, "L ")) {
        // Dropping the two characters "L " leaves the point count as the first word, followed by
        // the x,y pairs.
        std::istringstream in(l.substr(2));
        int n = 0;
        in >> n;
        std::vector<std::pair<long, long>> pts;
        std::string xy;
        while (in >> xy) {
            float x = 0, y = 0;
            // A word that is not a pair is left out of pts and so shows up as a count mismatch
            // below. A pair such as 0.25,0.5 is kept as 2500, 5000.
            if (std::sscanf(xy.c_str(), "%f,%f", &x, &y) == 2)
                pts.emplace_back(std::lround(x * 1e4), std::lround(y * 1e4));
        }
        // The count written in the record has to fit its pairs, so each test that calls this
        // function also checks that the replay writes well-formed records.
        EXPECT_EQ(static_cast<int>(pts.size()), n) << l;
        out.push_back(pts);
    }
    return out;
}

TEST(MetaPlotVectors, LinesColoursAndStrayWords) {
    // The expected line counts fit one polyline per step between neighbouring points: 40,-105 then
    // 41,-104 then 42,-103 gives 2, even with the word TEXT in between. Points without a LINE
    // before them give none, and then the colour is not written either.
    struct Case {
        char const* text;
        size_t lines;
        size_t colours;
    } cases[] = {
        {"VYKVECT LINE CO=red 40,-105 41,-104 LINE 38,-99 39,-98", 2, 1},
        {"VYKVECT CO=red 40,-105 41,-104", 0, 0},
        {"VYKVECT LINE 40,-105 junk 41;-104 41,-104,7 41,-104 WI=3 LINE", 1, 0},
        {"VYKVECT\nLINE 40,-105\n41,-104 TEXT 42,-103", 2, 0},
        {"VYKVECT LINE 40,-105 41,-1", 1, 0},
        {"VYKVECT LINE 40,", 0, 0},
    };
    for (auto const& c : cases) {
        // metaplot::MetaPlot is the plot that receives the drawing, while the plain MetaPlot below
        // is the replay under test. A new pair per case keeps colours and records of one row out
        // of the next.
        metaplot::MetaPlot m("ps:90:-100,40,-100,17,17,1,1");
        std::string path = m.dir.write("v.vect", c.text);
        MetaPlot replay;
        // The result is 1 even for rows that draw nothing; it does not tell whether a line was
        // drawn.
        EXPECT_EQ(replay.draw(m.plot, path.c_str()), 1) << c.text;
        std::string meta = m.text();
        auto lines = polylines(meta);
        EXPECT_EQ(lines.size(), c.lines) << c.text;
        // 16711680 is 255 * 65536, the red that the first row asks for.
        EXPECT_EQ(metaplot::lines(meta, "LCLR 16711680").size(), c.colours) << c.text;
    }
}

// Truncated and garbled metafiles replay what is there and nothing else.
TEST(MetaPlotReplay, GarbledMetafiles) {
    // A count that is too large, even one beyond the range of int, still gives the points that are
    // present; a negative count gives no line. As polylines() checks the output, "L 3" with two
    // pairs must come out as a record whose count is 2.
    struct Case {
        char const* text;
        size_t lines;
    } cases[] = {
        {"VYKMETA2\nSZ 100 100\nL 2 10,10 90,90\n", 1},
        {"VYKMETA2\nSZ 100 100\nL 99999999999999999999 10,10 90,90", 1},
        {"VYKMETA2\nSZ 100 100\nL 3 10,10 90,90", 1},
        {"VYKMETA2\nSZ 100 100\nL -4 10,10 90,90\nL 1e30 5,5", 0},
        {"VYKMETA2\nSZ 0 0\nTR 1e30\nTR -3\nVP 99999 0 0 1 1\nWIN 2 a b c d\nCL 1 2\nL 2 1,1", 0},
        {"VYKMETA2\nSZ 100 100\nCL 0 0 0 0\nL 2 10,10 90,90", 1},
        {"VYKMETA2\nSZ", 0},
        {"", 0},
    };
    for (auto const& c : cases) {
        metaplot::MetaPlot m("ps:90:-100,40,-100,17,17,1,1");
        std::string path = m.dir.write("g.meta", c.text);
        MetaPlot replay;
        EXPECT_EQ(replay.draw(m.plot, path.c_str()), 1) << c.text;
        EXPECT_EQ(polylines(m.text()).size(), c.lines) << c.text;
    }
}

// Records the replay does not draw are passed over whole (a text that reads like a line is no
// line); words that are no record are warned of, and an endless input stops at a bound.
TEST(MetaPlotReplay, WordsThatAreNotRecordsAreWarnedOf) {
    struct Case {
        char const* name;
        std::string text;
        size_t lines;
        char const* warning;
    } cases[] = {
        {"records passed over",
         "VYKMETA2\n#Title: L 2 1,1 9,9\nSZ 100 100\nLCLR 5\nT 10,10 L 2 5,5 6,6\nFONT L 2\nI\n0 0 "
         "translate\n"
         "L 2 3,3\ngrestore\nL 2 10,10 90,90\n",
         1, nullptr},
        {"stray words", "VYKMETA2\nSZ 100 100\nL 2 10,10 90,90\nhello there\nL 2 1,1 5,5\n", 2,
         "MetaPlot: 2 words that are not metafile records"},
        {"noise after the header",
         "VYKMETA2\nSZ 100 100\nL 2 10,10 90,90\n" + std::string(2000, 'x') + " " + std::string(3000, 'y') +
             "\n",
         1, "words that are not metafile records"},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        metaplot::MetaPlot m("ps:90:-100,40,-100,17,17,1,1");
        std::string path = m.dir.write("w.meta", c.text);
        MetaPlot replay;
        // Capture starts after the plot is opened and ends before text() closes it, so only what
        // draw() prints is judged.
        testing::internal::CaptureStderr();
        EXPECT_EQ(replay.draw(m.plot, path.c_str()), 1);
        std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(polylines(m.text()).size(), c.lines);
        if (c.warning)
            EXPECT_NE(said.find(c.warning), std::string::npos) << said;
        else
            EXPECT_EQ(said, "");
    }
    metaplot::MetaPlot m("ps:90:-100,40,-100,17,17,1,1");
    MetaPlot replay;
    testing::internal::CaptureStderr();
    // /dev/zero never reaches an end of file, so this call returns only because the replay sets
    // its own bound. Stopping there still counts as a success, with a message.
    EXPECT_EQ(replay.draw(m.plot, "/dev/zero"), 1);
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("replay stopped"), std::string::npos) << said;
}

TEST(MetaPlotVectors, MissingFileIsAFailure) {
    metaplot::MetaPlot m("ps:90:-100,40,-100,17,17,1,1");
    MetaPlot replay;
    // Both streams are captured and joined, so the test does not depend on which of them carries
    // the message.
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    int r = replay.draw(m.plot, m.dir.file("none.vect").c_str());
    std::string said = testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
    EXPECT_EQ(r, 0);
    EXPECT_NE(said.find("MetaPlot: Unable to open file"), std::string::npos) << said;
}

// Two panels with a shape that is not symmetric either way, in plane and earth coordinates.
void drawPanels(Plot& p) {
    char const* cells[] = {"2x1+0+0", "2x1+1+0"};
    char const* domains[] = {"ps:90:-100,40,-100,17,17,1,1", "lamb:1:10:40:60,52,10,41,33,1,1"};
    for (int i = 0; i < 2; ++i) {
        p.newPanel(cells[i]);
        Domain d(domains[i]);
        p.setPanel(d);
        p.setLineColor("white");
        VYK::Rect l = d.getLimits();
        float w = l.x2 - l.x1, h = l.y2 - l.y1;
        VYK::Points f;
        // The outline of a letter F, left open at the foot, in fractions of the panel's limits:
        // with x from 0 to 10, 0.2 falls at 2. A mirrored or upside-down replay would move its
        // points.
        float shape[][2] = {{0.2f, 0.1f},  {0.2f, 0.9f},  {0.8f, 0.9f},  {0.8f, 0.8f},  {0.3f, 0.8f},
                            {0.3f, 0.57f}, {0.6f, 0.57f}, {0.6f, 0.43f}, {0.3f, 0.43f}, {0.3f, 0.1f}};
        for (auto const& s : shape)
            f.add(l.x1 + s[0] * w, l.y1 + s[1] * h);
        p.drawLine(f);
        // Latitude comes first: the first panel gets a line from 36,-105 to 44,-94, the second one
        // from 45,0 to 55,20.
        EarthPoint a(i ? 45 : 36, i ? 0 : -105), b(i ? 55 : 44, i ? 20 : -94);
        p.drawLine(a, b);
    }
}

// Direct drawing into a metafile, replayed into a second one of the same size: the same
// polylines in the same places, panels and y direction included.
TEST(MetaPlotReplay, MetafileReplaysInPlace) {
    vyktest::TempDir dir;
    metaplot::resetSettings();
    Vyk::resrc.set("device", ("m,x,file=" + dir.file("direct.meta") + ",sz=480x400").c_str());
    {
        // The block ends the plot's life before the second plot reads direct.meta.
        Plot p("");
        drawPanels(p);
    }
    Vyk::resrc.set("device", ("m,x,file=" + dir.file("replay.meta") + ",sz=480x400").c_str());
    {
        Plot p("");
        p.setLineColor("white");
        MetaPlot replay;
        EXPECT_EQ(replay.draw(p, dir.file("direct.meta").c_str()), 1);
    }
    auto direct = polylines(vyktest::readAll(dir.file("direct.meta")));
    auto replayed = polylines(vyktest::readAll(dir.file("replay.meta")));
    // Two panels with two drawLine calls each give at least 4 polylines; without this bound two
    // empty files would pass as equal.
    ASSERT_GE(direct.size(), 4u);
    // This has to be fatal, because the loop uses the indices of direct on replayed.
    ASSERT_EQ(replayed.size(), direct.size());
    for (size_t i = 0; i < direct.size(); ++i) {
        ASSERT_EQ(replayed[i].size(), direct[i].size()) << i;
        for (size_t k = 0; k < direct[i].size(); ++k) {
            // Coordinates are in steps of 1e-4, so 5000 against 5002 passes and 5003 does not.
            EXPECT_NEAR(replayed[i][k].first, direct[i][k].first, 2) << i << " " << k;
            EXPECT_NEAR(replayed[i][k].second, direct[i][k].second, 2) << i << " " << k;
        }
    }
    metaplot::resetSettings();
}

// Clears the shared settings around each picture test. TearDown() also runs when a fatal assertion
// has left the test body early, so a device or output path does not reach the next test.
class MetaPlotPicture : public xvfb::Suite<> {
protected:
    void prepare() override {
        metaplot::resetSettings();
        filedev::makeOutputDirs();
    }
    void TearDown() override { metaplot::resetSettings(); }
};

// The acceptance of the replay: drawing → metafile → replay → PNG is the direct PNG.
TEST_F(MetaPlotPicture, RoundTripEqualsTheDirectPicture) {
    vyktest::TempDir dir;
    testing::internal::CaptureStdout();
    Vyk::resrc.set("output", ("png:" + dir.file("direct.png")).c_str());
    {
        Plot p("ge=480x400");
        drawPanels(p);
        p.manage();
    }
    // The output setting is emptied before the metafile plot and the device setting before the
    // last picture, so that each plot finds only its own target.
    Vyk::resrc.set("output", "");
    Vyk::resrc.set("device", ("m,x,file=" + dir.file("plot.meta") + ",sz=480x400").c_str());
    {
        Plot p("");
        drawPanels(p);
    }
    Vyk::resrc.set("device", "");
    Vyk::resrc.set("output", ("png:" + dir.file("replay.png")).c_str());
    {
        // The same 480x400 size as the direct picture and the metafile, since the pictures are
        // compared pixel by pixel.
        Plot p("ge=480x400");
        p.setLineColor("white");
        MetaPlot replay;
        EXPECT_EQ(replay.draw(p, dir.file("plot.meta").c_str()), 1);
        p.manage();
    }
    testing::internal::GetCapturedStdout();
    filedev::expectPicture(dir.file("direct.png"), "../plot/meta_direct.png", 8, 20);
    filedev::Picture direct, replayed;
    ASSERT_TRUE(filedev::readPng(dir.file("direct.png"), direct));
    ASSERT_TRUE(filedev::readPng(dir.file("replay.png"), replayed));
    ASSERT_EQ(direct.rgb.size(), replayed.rgb.size());
    // Points that fall on a pixel edge may round to either side once they went through the
    // six decimals of the metafile: a lit pixel must have a lit one at most a pixel away in the
    // other picture, and most must agree exactly.
    auto on = [](filedev::Picture const& p, int x, int y) {
        // Pixels lie row by row with three bytes each, and only the first byte is tested, which is
        // enough for white lines. At width 480, x=2 and y=1 give index 3 * 482 = 1446. Points
        // outside the picture count as dark, which near() relies on at the borders.
        return x >= 0 && y >= 0 && x < p.width && y < p.height && p.rgb[3 * (size_t(y) * p.width + x)] > 0;
    };
    auto near = [&](filedev::Picture const& p, int x, int y) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (on(p, x + dx, y + dy))
                    return true;
        return false;
    };
    int lit = 0, differ = 0, stray = 0;
    for (int y = 0; y < direct.height; ++y)
        for (int x = 0; x < direct.width; ++x) {
            bool a = on(direct, x, y), b = on(replayed, x, y);
            lit += a;
            differ += a != b;
            // Looking both ways catches a line that the replay lost as well as one that it added.
            stray += (a && !near(replayed, x, y)) || (b && !near(direct, x, y));
        }
    // Two blank pictures would agree perfectly, so a minimum of lit pixels is required.
    EXPECT_GT(lit, 500);
    EXPECT_EQ(stray, 0);
    // At most one pixel in fifty may differ: with 5000 lit pixels, 100. A pixel that moved by one
    // place counts twice, once where it was and once where it went.
    EXPECT_LE(differ, lit / 50) << "of " << lit << " lit pixels";
    // The replayed picture lies in a temporary directory, so it is copied to the build tree when
    // the comparison fails.
    if (stray > 0 || differ > lit / 50) {
        std::string out;
        filedev::run(
            "cp " + dir.file("replay.png") + " " + VYK_BUILD_DIR + "/test-output/plot/meta_replay.png", out);
    }
}

} // namespace
