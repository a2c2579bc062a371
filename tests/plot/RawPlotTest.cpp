/*
 * Checks what RawPlot draws from small station files by reading the drawing back. Each test writes
 * a five-station file through the fixture, draws it on a fresh Recorder and compares the texts, or
 * the presence of fills, with the expected ones. The column, format and limits come either from a
 * layer spec passed to draw() or from constructor parameters with setFilename(). Labels are read
 * before finish(), because finish() closes the plot.
 */
#include "plot/RawPlot.h"

#include "RecordSupport.h"
#include "core/Vyk.h"
#include "plot/Plot.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using record::Prim;
using record::Recorder;
using VYK::RawPlot;
using VYK::Vyk;

namespace {

class RawPlotTest : public vyktest::InstalledData {
protected:
    // Five stations of the panel (35..45 N, 110..90 W) with two columns; one value missing.
    std::string file(char const* description, char const* tmax = "5.0 -2.5 - 12.0 30.0") {
        // Cuts tmax at single spaces, one token per station. After the last token `at` stays at
        // t.size(), where substr() still yields an empty string; a larger position would throw.
        std::string values[5];
        std::string t(tmax);
        for (int i = 0, at = 0; i < 5; ++i) {
            size_t end = t.find(' ', at);
            values[i] = t.substr(at, end == std::string::npos ? std::string::npos : end - at);
            at = end == std::string::npos ? static_cast<int>(t.size()) : static_cast<int>(end) + 1;
        }
        char const* ids[] = {"KAAA", "KBBB", "KCCC", "KDDD", "KEEE"};
        // The stations run diagonally from south-west to north-east, at least one degree inside
        // the panel's edges.
        float lats[] = {36, 38, 40, 42, 44}, lons[] = {-108, -104, -100, -96, -92};
        std::string text =
            std::string("VYKRAW\n00Z 6 JAN 2020\n!") + description + "\nID LAT LON TMAX TMIN\n$\n";
        // TMIN is made from the index, 0.0 down to -4.0, so KCCC has a TMIN even where its TMAX is
        // "-".
        for (int i = 0; i < 5; ++i)
            text += std::string(ids[i]) + " " + std::to_string(lats[i]) + " " + std::to_string(lons[i]) +
                    " " + values[i] + " " + std::to_string(-i) + ".0\n";
        return dir.write("points.raw", text);
    }
    // Joins the device texts in drawing order, so the expected strings also fix the station order.
    // No text at all gives "".
    static std::string texts(std::vector<Prim> const& prims) {
        std::string s;
        for (Prim const& p : prims)
            if (p.kind == 'T')
                s += (s.empty() ? "" : "|") + p.text;
        return s;
    }
    static int count(std::vector<Prim> const& prims, char kind) {
        int n = 0;
        for (Prim const& p : prims)
            n += p.kind == kind;
        return n;
    }
    vyktest::TempDir dir;
};

TEST_F(RawPlotTest, LayerSpecsNameTheColumnAndItsAttributes) {
    std::string path = file("Maximum temperature");
    // The cases after the four good specs are an unknown column, an absent file, a malformed file
    // and broken brackets: each must draw no text yet still return 1.
    struct Case {
        std::string spec;
        char const* drawn;
    } cases[] = {
        {path + "-TMAX[%.1f]", "5.0|-2.5|12.0|30.0"}, // the missing value draws nothing
        {path + "-TMIN[fm=%.0f:ul]", "0|-1|-2|-3|-4"},
        {path, "5|-2|12|30"}, // the first value column
        {path + "[%.2f]", "5.00|-2.50|12.00|30.00"},
        {path + "-NOSUCH", ""},
        {dir.file("none.raw") + "-TMAX", ""},
        {dir.write("bad.raw", "VYKRAW\nxx\n\nID LAT LON T\n$\nKAAA abc 1e999 nan\nKBBB\n\x01\x02"), ""},
        {"-[", ""},
        {"x[" + std::string(300, ']'), ""},
    };
    for (Case const& c : cases) {
        Recorder rec;
        RawPlot rp;
        // Messages are captured and dropped, so their wording is not tested.
        testing::internal::CaptureStderr();
        EXPECT_EQ(rp.draw(rec.get(), c.spec.c_str()), 1);
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(rec.get().getNumLabels(), 0) << "a map layer adds no labels";
        EXPECT_EQ(texts(rec.finish()), c.drawn) << c.spec;
    }
}

TEST_F(RawPlotTest, FrameLabelsTellTheFileFromTheColumn) {
    for (char const* description : {"Data", "Maximum temperature"}) {
        Recorder rec;
        RawPlot rp("va=TMAX");
        rp.setFilename(file(description).c_str());
        EXPECT_EQ(rp.draw(rec.get()), 1);
        VYK::Plot& plot = rec.get();
        // ASSERT, since the lines below index labels 0 and 1.
        ASSERT_EQ(plot.getNumLabels(), 2);
        std::string ul = plot.getLabel(0).text;
        EXPECT_EQ(ul.find("Data"), std::string::npos) << ul;
        // Compares two truths: the description must lead the label exactly when it is not the
        // plain word "Data".
        EXPECT_EQ(ul.find("Maximum temperature - ") == 0, std::string(description) != "Data") << ul;
        EXPECT_EQ(std::string(plot.getLabel(1).pos), "ur");
        EXPECT_TRUE(plot.labelDate.isSet());
        EXPECT_EQ(texts(rec.finish()), "5|-2|12|30");
    }
}

// A value token carries its own format ("-2.5:%.1f"): it reaches the plot, after the
// attributes of a map layer.
TEST_F(RawPlotTest, TokenFormatReachesThePlot) {
    // The token holds no space, so file() keeps value and format together.
    std::string path = file("Data", "5.0 -2.5:%.1f - 12.0 30.0");
    Recorder rec;
    RawPlot rp("va=TMAX");
    rp.setFilename(path.c_str());
    EXPECT_EQ(rp.draw(rec.get()), 1);
    EXPECT_EQ(texts(rec.finish()), "5|-2.5|12|30");
    Recorder layer;
    EXPECT_EQ(RawPlot().draw(layer.get(), (path + "-TMAX[%.2f]").c_str()), 1);
    // The layer's %.2f shapes the other three values, while -2.5 keeps the %.1f of its token.
    EXPECT_EQ(texts(layer.finish()), "5.00|-2.5|12.00|30.00");
}

// Values outside min..max are left out of the station values and out of the analysis alike.
TEST_F(RawPlotTest, MinAndMaxFilterBothKinds) {
    // With 0 to 100, -2.5 and 120 drop out and 5 and 30 remain, enough for fills. In the third row
    // all four values lie outside, so neither texts nor fills appear. A min that is no number sets
    // no limit.
    struct Case {
        char const* params;
        char const* tmax;
        char const* drawn; // station values
        bool filled;       // contours drawn with "pl=cf"
    } cases[] = {
        {"", "5.0 -2.5 - 120.0 30.0", "5|-2|120|30", true},
        {"min=0,max=100", "5.0 -2.5 - 120.0 30.0", "5|30", true},
        {"min=0,max=100", "150.0 -20.0 - 120.0 101.0", "", false},
        {"min=oops", "5.0 -2.5 - 120.0 30.0", "5|-2|120|30", true},
    };
    for (Case const& c : cases) {
        std::string path = file("Data", c.tmax);
        for (char const* type : {"none", "cf"}) {
            Recorder rec;
            // The comma is added only when parameters follow, giving "pl=cf" or
            // "pl=cf,min=0,max=100".
            RawPlot rp((std::string("pl=") + type + (c.params[0] ? "," : "") + c.params).c_str());
            rp.setFilename(path.c_str());
            testing::internal::CaptureStderr();
            EXPECT_EQ(rp.draw(rec.get()), 1);
            testing::internal::GetCapturedStderr();
            std::vector<Prim> prims = rec.finish();
            if (std::string(type) == "none") {
                EXPECT_EQ(texts(prims), c.drawn) << c.params;
            } else {
                // Only the presence of fills is compared, not their number.
                EXPECT_EQ(count(prims, 'F') > 0, c.filled) << c.params << " " << c.tmax;
            }
        }
    }
}

// The analysis's "min_sta=" is no limit: it leaves "min=" as it was.
TEST_F(RawPlotTest, MinimumStationsLeaveTheLowerLimit) {
    std::string path = file("Data", "5.0 -2.5 - 120.0 30.0");
    Recorder rec;
    RawPlot rp("pl=none,min=0,min_sta=1");
    rp.setFilename(path.c_str());
    EXPECT_EQ(rp.draw(rec.get()), 1);
    // -2.5 is dropped by min=0, while 120 stays because no max is given.
    EXPECT_EQ(texts(rec.finish()), "5|120|30");
}

} // namespace
