/*
 * Checks the text, mark and symbol output of Graph against metafile records, using a two-glyph
 * stroke font so simple that the expected coordinates can be worked out by hand. TextPage writes
 * the font and its list to a temporary directory, points the database path there, opens the device
 * and selects the font; a test changes attributes, draws, and then calls close() for the rounded
 * records. Stroke text arrives as L records, device text as T records that hold the string itself.
 * The database path is shared by the whole process, so two pages must not be alive at once.
 */
#include "graphics/Graph.h"

#include "../core/TestSupport.h"
#include "FileDeviceSupport.h"
#include "core/Vyk.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

using VYK::Graph;
using VYK::Rect;

namespace {

// Two glyphs whose geometry is easy to follow: 'L' (width 60) from the cap line down to the
// baseline and right, 'T' (width 80) across the cap line and down its middle.
const char* FONT = "0 L 128 140 0 35 60 35 255 T 128 140 80 140 168 140 40 35 254\n";

// A metafile of 1000 x 800 units with the window equal to the page, so that window and plot
// units agree (plot y grows downward: plot y = 800 - window y), and a text height of 105:
// one font unit is one window unit.
struct TextPage {
    // Declared before g and so destroyed after it: the directory object outlives the context that
    // takes its fonts from there.
    vyktest::TempDir dir;
    std::string path;
    Graph g;
    explicit TextPage(const std::string& name, const std::string& fontList = "") {
        dir.write("box.fnt", FONT);
        dir.write("vyk.fnl", "box box.fnt\n" + fontList);
        // The path must be set before setFont() below looks up "box"; the temporary directory
        // stands ahead of the library's own data.
        VYK::Vyk::setDatabasePath((dir.path() + ":" + VYK_DATA_DIR).c_str());
        path = filedev::outDir("GraphText" + name) + "/out.meta";
        g.setDevice("meta", ("meta," + path + ",sz=1000x800").c_str());
        g.open();
        Rect page(0, 0, 1000, 800);
        g.setWindow(page);
        g.setFont("box");
        g.setTextHeight(105);
        // The fraction counts in 100 font units, not in the height of 105: the gap is 25 units, so
        // after an L of width 60 at x = 100 the next glyph starts at 185. The character width of
        // 0.8 means 80 units in the same way.
        g.setTextSpacing(0.25f);
    }
    // The path is static and would otherwise still name this page's directory in the next test.
    ~TextPage() { VYK::Vyk::setDatabasePath(nullptr); }
    // The records after the header, numbers rounded to whole units.
    std::vector<std::string> close() {
        g.close();
        std::istringstream in(filedev::readFile(path));
        std::vector<std::string> out;
        std::string line;
        bool body = false;
        while (std::getline(in, line)) {
            // Clip records are dropped too, so the expected lists hold only attributes and
            // drawing.
            if (body && line != "#End of plot" && line.rfind("CL ", 0) != 0)
                out.push_back(round(line));
            if (line.rfind("#VYK Plot:", 0) == 0)
                body = true;
        }
        return out;
    }
    // Rounds a number only where a field begins: at the start, or after a space or comma. The 105
    // inside "-*-105-*" follows a minus sign and is copied as it is, and the "-" that opens
    // "-misc" is tried but does not parse, so a font name survives unchanged.
    static std::string round(const std::string& record) {
        std::string out;
        for (size_t i = 0; i < record.size();) {
            float v;
            int used = 0;
            bool numberStart = (std::isdigit(static_cast<unsigned char>(record[i])) || record[i] == '-') &&
                               (i == 0 || record[i - 1] == ' ' || record[i - 1] == ',');
            // %n stores the characters consumed but does not count in sscanf's result, so 1 means
            // that the number was read.
            if (numberStart && std::sscanf(record.c_str() + i, "%f%n", &v, &used) == 1 && used > 0) {
                char text[32];
                std::snprintf(text, sizeof text, "%.0f", static_cast<double>(v) + 0.0);
                // Adding 0.0 only clears an exact negative zero; a value such as -0.3 still prints
                // as "-0" and is caught here.
                out += std::string(text) == "-0" ? "0" : text;
                i += static_cast<size_t>(used);
            } else {
                out += record[i++];
            }
        }
        return out;
    }
};

} // namespace

// Stroke geometry: each case one line of text at (100, 100), the records it gives.
TEST(GraphTextTest, StrokeTextGeometry) {
    // Plot y 700 is the point. The vertical alignment v puts the baseline there (0) or shifts it:
    // 125 down for the top (1), 105 for the cap line (2), 50 for the half line (3), and 35 up for
    // the cell bottom (5). A charWidth of 0 keeps each glyph's own width. With the up vector (-1,
    // 0) the 105-unit stem reaches left to x = -5 and the 60-unit foot runs up the page to 640.
    struct Case {
        const char* what;
        int h, v;
        float expansion, charWidth, upX, upY;
        const char* text;
        std::vector<std::string> want;
    } cases[] = {
        {"baseline at the point", 0, 0, 1, 0, 0, 1, "L", {"L 3 100,595 100,700 160,700 "}},
        {"centred", 2, 0, 1, 0, 0, 1, "L", {"L 3 70,595 70,700 130,700 "}},
        {"right", 3, 0, 1, 0, 0, 1, "L", {"L 3 40,595 40,700 100,700 "}},
        {"top at the point", 1, 1, 1, 0, 0, 1, "L", {"L 3 100,720 100,825 160,825 "}},
        {"cap line", 1, 2, 1, 0, 0, 1, "L", {"L 3 100,700 100,805 160,805 "}},
        {"half line", 1, 3, 1, 0, 0, 1, "L", {"L 3 100,645 100,750 160,750 "}},
        {"cell bottom", 1, 5, 1, 0, 0, 1, "L", {"L 3 100,560 100,665 160,665 "}},
        {"expanded twice", 1, 0, 2, 0, 0, 1, "L", {"L 3 100,595 100,700 220,700 "}},
        {"rotated, up to the left", 1, 0, 1, 0, -1, 0, "L", {"L 3 -5,700 100,700 100,640 "}},
        {"two glyphs, 25 units apart",
         1,
         0,
         1,
         0,
         0,
         1,
         "LT",
         {"L 3 100,595 100,700 160,700 ", "L 2 185,595 265,595 ", "L 2 225,595 225,700 "}},
        {"space without a glyph advances 40 + 25",
         1,
         0,
         1,
         0,
         0,
         1,
         "L L",
         {"L 3 100,595 100,700 160,700 ", "L 3 250,595 250,700 310,700 "}},
        {"unknown character does not advance",
         1,
         0,
         1,
         0,
         0,
         1,
         "LxL",
         {"L 3 100,595 100,700 160,700 ", "L 3 185,595 185,700 245,700 "}},
        // Cells of 80 units: L centred in its cell (+10), T 80 wide fills its own.
        {"character width 0.8",
         1,
         0,
         1,
         0.8f,
         0,
         1,
         "LT",
         {"L 3 110,595 110,700 170,700 ", "L 2 205,595 285,595 ", "L 2 245,595 245,700 "}},
        {"centred in cells: T = 100 + 80",
         2,
         0,
         1,
         0.8f,
         0,
         1,
         "LT",
         {"L 3 20,595 20,700 80,700 ", "L 2 115,595 195,595 ", "L 2 155,595 155,700 "}},
    };
    for (const Case& c : cases) {
        // The index gives each case its own output directory; it works only while c is a reference
        // into the array, not a copy.
        TextPage page(std::string("Geometry") + std::to_string(&c - cases));
        Graph& g = page.g;
        g.setTextAlign(c.h, c.v);
        g.setTextExpansion(c.expansion);
        g.setTextCharWidth(c.charWidth);
        g.setTextDirection(c.upX, c.upY);
        EXPECT_EQ(g.drawTextLine(100, 100, c.text), 1);
        EXPECT_EQ(page.close(), c.want) << c.what;
    }
}

TEST(GraphTextTest, MultiLineTextSteps13HeightsDownTheUpVector) {
    // Line step 1.3 * 105 = 136.5 window units; the point at y = 100.25 keeps the rounded
    // plot coordinates off halves.
    struct Case {
        int v;
        std::vector<std::string> want;
    } cases[] = {
        // Top: the first line at the point.
        {1, {"L 3 100,720 100,825 160,825 ", "L 3 100,856 100,961 160,961 "}},
        // Half line with two lines: floor(1/2) = 0, so the first line is not moved up.
        {3, {"L 3 100,645 100,750 160,750 ", "L 3 100,781 100,886 160,886 "}},
        // Baseline: moved up one step, the last line on the point.
        {0, {"L 3 100,458 100,563 160,563 ", "L 3 100,595 100,700 160,700 "}},
    };
    for (const Case& c : cases) {
        TextPage page("Lines" + std::to_string(c.v));
        page.g.setTextAlign(1, c.v);
        // For the baseline case the last line lies at plot y 800 - 100.25 = 699.75, printed 700,
        // and the first at 699.75 - 136.5 = 563.25, printed 563.
        EXPECT_EQ(page.g.drawText(100, 100.25f, "L\nL"), 1);
        std::vector<std::string> got = page.close();
        EXPECT_EQ(got, c.want) << "valign " << c.v;
    }
}

TEST(GraphTextTest, DeviceTextAlignmentShadowAndSizeField) {
    TextPage page("Device", "sized #-misc-fixed-medium-r-*-*-{10}-*\nbad #nofont\n");
    Graph& g = page.g;
    EXPECT_EQ(g.setFont("box"), 0) << "the font in use is not reloaded";
    EXPECT_EQ(g.setFont(""), 0);
    EXPECT_EQ(g.setFont("sized"), 1);
    // Kind 3 is the device font whose name has a size field; the stroke fallback in the next test
    // reports 1.
    EXPECT_EQ(g.getFontKind(), 3);
    EXPECT_EQ(g.setTextHeight(50), 1) << "a new height selects a new device font";
    EXPECT_EQ(g.setTextHeight(50), 0);
    // The half line, 3 for the context, appears as 2 in the TALIGN record.
    g.setTextAlign(2, 3);
    g.setTextColor(255);
    g.setDropColor(0);
    g.setDropShadow(2);
    EXPECT_EQ(g.drawText(100, 100, "ab"), 1);
    std::vector<std::string> want = {
        // size = height / window height * device height * n / 10
        "FONT -misc-fixed-medium-r-*-*-105-*",
        "FONT -misc-fixed-medium-r-*-*-50-*",
        "TCLR 255",
        "TALIGN 2 2",
        "TCLR 0",
        "T 100,700 ab", // one plot unit right and down per copy
        "T 101,701 ab",
        "TCLR 255",
        "T 100,700 ab",
    };
    EXPECT_EQ(page.close(), want);
}

TEST(GraphTextTest, DeviceFontTheDeviceRejectsFallsBackToStrokes) {
    TextPage page("Fallback", "bad #nofont\n");
    Graph& g = page.g;
    g.close(); // a closed context has no device to ask: the font cannot load
    testing::internal::CaptureStderr();
    // The result is 1 although the requested font failed, because the stroke font loaded in its
    // place.
    EXPECT_EQ(g.setFont("bad"), 1);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("setFont: unable to load font: #nofont, using modern"), std::string::npos) << err;
    EXPECT_EQ(g.getFontKind(), 1);
}

// Texts longer than the line and format buffers are cut to 99 characters, never overrun.
TEST(GraphTextTest, LongTextIsCutTo99Characters) {
    TextPage page("Long");
    Graph& g = page.g;
    // A leading # names a device font directly, with no entry in the font list. Stroke output
    // would not do here, as the box font has no glyph for x and the text could not be read back.
    g.setFont("#fixed");
    std::string longLine(300, 'x');
    // The cut applies to each line separately, so the second line still comes out whole.
    EXPECT_EQ(g.drawText(100, 100, (longLine + "\nshort").c_str()), 1);
    EXPECT_EQ(g.drawFormText(100, 100, "%s%s", longLine.c_str(), "tail"), 1);
    std::vector<std::string> recs = page.close();
    std::vector<std::string> texts;
    // In "T 100,700 short" the search from index 2 skips the blank after T and finds the one
    // behind the coordinates; the text follows it.
    for (const std::string& r : recs)
        if (r.rfind("T ", 0) == 0)
            texts.push_back(r.substr(r.find(' ', 2) + 1));
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0], std::string(99, 'x'));
    EXPECT_EQ(texts[1], "short");
    EXPECT_EQ(texts[2], std::string(99, 'x'));
}

TEST(GraphTextTest, MarkShapes) {
    // Size 20 (r = 10) at (100, 100): plot (100, 700).
    struct Case {
        int type;
        std::vector<std::string> want;
    } cases[] = {
        {0, {}},
        {1, {"L 5 100,700 102,700 102,698 100,698 100,700 "}},
        {2, {"L 2 90,700 110,700 ", "L 2 100,710 100,690 "}},
        {3, {"L 2 90,700 110,700 ", "L 2 90,710 110,690 ", "L 2 100,690 100,710 ", "L 2 110,710 90,690 "}},
        {4,
         {"L 13 90,700 91,695 95,691 100,690 105,691 109,695 110,700 109,705 105,709 100,710 "
          "95,709 91,705 90,700 "}},
        {5, {"L 2 90,710 110,690 ", "L 2 110,710 90,690 "}},
        {6, {"L 5 90,690 110,690 110,710 90,710 90,690 "}},
        {7, {"L 4 90,710 110,710 100,690 90,710 "}},
        {8, {"L 2 100,700 101,699 "}},
        {9, {"L 4 90,690 110,690 100,710 90,690 "}},
        {10, {"L 4 100,690 105,700 95,700 100,710 "}},
        {11, {}},
    };
    for (const Case& c : cases) {
        TextPage page("Mark" + std::to_string(c.type));
        // Type 1 is already stored after open, so setting it changes nothing.
        EXPECT_EQ(page.g.setMarkType(c.type), c.type == 1 ? 0 : 1);
        page.g.setMarkSize(20);
        EXPECT_EQ(page.g.drawMark(100, 100), 1);
        EXPECT_EQ(page.close(), c.want) << "type " << c.type;
    }
}

TEST(GraphTextTest, CircleMarkIsA12GonOfHalfTheSize) {
    TextPage page("Circle");
    Graph& g = page.g;
    Rect unit(0, 0, 1, 0.8f);
    g.setWindow(unit);
    g.setMarkType(4);
    g.setMarkSize(0.02f);
    g.setMarkColor(255);
    g.setDropShadow(1);
    g.setDropColor(0);
    EXPECT_EQ(g.drawMark(0.5f, 0.4f), 1);
    std::vector<std::string> recs = page.close();
    // Mark colour, shadow colour, shadow copy, mark colour again, then the mark itself; the copy
    // in recs[2] is not compared.
    ASSERT_EQ(recs.size(), 5u);
    EXPECT_EQ(recs[0], "MCLR 255");
    EXPECT_EQ(recs[1], "MCLR 0");
    EXPECT_EQ(recs[3], "MCLR 255");
    // Radius 0.01 window units = 10 plot units around (500, 400).
    EXPECT_EQ(recs[4].rfind("L 13 490,400 491,395 495,391 500,390 ", 0), 0u) << recs[4];
}

TEST(GraphTextTest, SymbolsAreAlignedAndScaled) {
    TextPage page("Symbol");
    Graph& g = page.g;
    // Each symbol is a name, points in units of the symbol size, a letter that draws the points so
    // far (L line, F fill) and a closing $. At size 50 the box spans 100 to 150 from the point;
    // with alignment (2, 3) the triangle is centred on it, 75 to 125.
    page.dir.write("two.smb", "box 0,0 1,0 1,1 L $ tri 0,0 1,0 0.5,1 F 0,0 $\n");
    EXPECT_EQ(g.setSymbol("two.smb"), 1);
    EXPECT_EQ(g.setSymbol("two.smb"), 0);
    EXPECT_EQ(g.drawSymbol(100, 100, "nosuch", 50), 0);
    EXPECT_EQ(g.drawSymbol(100, 100, "box", 50), 1);
    g.setTextAlign(2, 3);
    EXPECT_EQ(g.drawSymbol(100, 100, "tri", 50), 1) << "the point left over at the end is not drawn";
    std::vector<std::string> want = {"L 3 100,700 150,700 150,650 ", "F 3 75,725 125,725 100,675 "};
    EXPECT_EQ(page.close(), want);
}

TEST(GraphTextTest, WithoutDeviceTextAndMarksAnswerZero) {
    Graph g;
    EXPECT_EQ(g.drawText(0, 0, "x"), 0);
    EXPECT_EQ(g.drawTextLine(0, 0, "x"), 0);
    EXPECT_EQ(g.drawMark(0, 0), 0);
    EXPECT_EQ(g.drawSymbol(0, 0, "x", 1), 0);
    EXPECT_EQ(g.setTextColor(5), 0);
    EXPECT_EQ(g.setMarkSize(0.5f), 1) << "sizes need no device";
    EXPECT_EQ(g.setTextDirection(0, 0), 0) << "(0, 0) has no direction";
}
