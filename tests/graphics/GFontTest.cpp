/*
 * Checks how GFont reads stroke font files into glyphs and how it takes a name beginning with # as
 * a device font. The stroke tests select a glyph with setChar and then fetch its points with get,
 * which steps through that glyph and returns 0 at its end. Kind 1 is a drawn point and kind 2 a
 * pen move. Faulty files are written to a temporary directory, and their warnings are caught from
 * standard error.
 */
#include "graphics/GFont.h"
#include "../core/TestSupport.h"
#include "geo/Point.h"

#include <cstring>
#include <sstream>

using VYK::GFont;
using VYK::Point;

namespace {

const std::string fixture = std::string(VYK_TEST_DATA_DIR) + "/graphics/small.fnt";

// The points of one glyph as "kind:x,y" words.
std::string strokes(GFont& font, char c) {
    // A glyph that cannot be selected gives "none", which keeps it apart from a selected glyph
    // without points, which gives an empty text.
    if (!font.setChar(c))
        return "none";
    std::string out;
    Point p;
    int kind;
    while ((kind = font.get(p)) != 0)
        out += (out.empty() ? "" : " ") + std::to_string(kind) + ":" + std::to_string(static_cast<int>(p.x)) +
               "," + std::to_string(static_cast<int>(p.y));
    return out;
}

std::string readWarnings(GFont& font, std::string const& path) {
    testing::internal::CaptureStderr();
    font.read(path.c_str());
    return testing::internal::GetCapturedStderr();
}

} // namespace

TEST(GFontTest, ReadsGlyphsMovesAndWidths) {
    GFont font(fixture.c_str());
    ASSERT_TRUE(font.opened);
    EXPECT_EQ(font.type, 1);
    EXPECT_EQ(strokes(font, 'A'), "2:0,0 1:50,140 1:100,0 2:25,70 1:75,70");
    EXPECT_EQ(font.getWidth('A'), 100);
    // Only pen moves: nothing is drawn, yet the glyph has its width.
    EXPECT_EQ(strokes(font, 'B'), "2:2,10 2:72,50 2:12,90");
    EXPECT_EQ(font.getWidth('B'), 72);
    EXPECT_EQ(strokes(font, 'x'), "");
    EXPECT_EQ(font.getWidth('x'), 0);
    EXPECT_EQ(strokes(font, 'C'), "none");
    Point p;
    EXPECT_EQ(font.get(p), 0); // nothing selected after a failed setChar
    // The blank has a width although setChar refuses it, so a width above 0 does not mean that
    // there is a glyph to draw.
    EXPECT_EQ(font.getWidth(' '), 40);
    EXPECT_FALSE(font.setChar(' '));
    // A character beyond ASCII is negative where char is signed; it must still give width 0.
    EXPECT_EQ(font.getWidth('\xe9'), 0);
}

TEST(GFontTest, DeviceFontSpecifications) {
    // Underscores in the name become blanks, and the number after the colon is the height, which
    // is 12 when left out.
    GFont font("#helvetica_bold:18");
    EXPECT_EQ(font.type, 2);
    EXPECT_STREQ(font.name, "helvetica bold");
    EXPECT_EQ(font.height, 18);
    EXPECT_FALSE(font.setChar('A'));
    font.read("#fixed");
    EXPECT_STREQ(font.name, "fixed");
    EXPECT_EQ(font.height, 12);
    std::string longName = "#" + std::string(300, 'f');
    font.read(longName.c_str());
    // Of the 300 characters after the # only 99 are kept.
    EXPECT_EQ(std::strlen(font.name), 99u);
}

TEST(GFontTest, BadFilesKeepWhatWasReadBeforeTheFault) {
    vyktest::TempDir dir;
    GFont font(nullptr);
    // A first number of 128 or more marks a pen move with 128 added to x: 130 10 is a move to (2,
    // 10), while 20 20 draws to (20, 20). 255 ends a glyph and 254 ends the file.
    struct Case {
        const char* name;
        std::string text;
        std::string glyphA;
        const char* warning;
    } cases[] = {
        {"short", "0 A 130 10 20 20 255 B 5", "2:2,10 1:20,20", "ends before its end mark"},
        {"garbled", "0 A 130 10 20 20 foo 30 30 254", "2:2,10 1:20,20", "not a point"},
        {"range", "0 A 130 10 300 20 254", "2:2,10", "not a point"},
        {"huge", "0 A 130 10 99999999999999999999 20 254", "2:2,10", "not a point"},
        {"tail", "0 A 130 10 255", "2:2,10", "ends before its end mark"},
    };
    // One font reads the files in turn, so points left over from the file before would show up in
    // the next comparison.
    for (auto const& c : cases) {
        std::string err = readWarnings(font, dir.write(c.name, c.text));
        EXPECT_TRUE(font.opened) << c.name;
        EXPECT_EQ(strokes(font, 'A'), c.glyphA) << c.name;
        EXPECT_NE(err.find(c.warning), std::string::npos) << c.name << ": " << err;
    }
    EXPECT_EQ(font.read(dir.write("empty", "").c_str()), 0);
    EXPECT_EQ(font.read((dir.path() + "/none.fnt").c_str()), 0);
    EXPECT_FALSE(font.opened);
}

TEST(GFontTest, MorePointsThanTheTableHoldsAreCutWithAWarning) {
    vyktest::TempDir dir;
    std::ostringstream text;
    text << "0 A 128 0";
    // The remainder keeps x at 127 or less, so none of the 8000 pairs is taken for a move or an
    // end mark, and 127 becomes the width.
    for (int i = 0; i < 8000; ++i)
        text << " " << i % 128 << " " << i % 160;
    text << " 255 B 10 10 254\n";
    GFont font(nullptr);
    std::string err = readWarnings(font, dir.write("big.fnt", text.str()));
    EXPECT_NE(err.find("more points"), std::string::npos) << err;
    ASSERT_TRUE(font.setChar('A'));
    int n = 0;
    Point p;
    while (font.get(p))
        ++n;
    EXPECT_EQ(n, GFont::MAX_POINTS - 1);
    EXPECT_EQ(font.getWidth('A'), 127);
    // B follows the point at which the table was full, so it is not stored.
    EXPECT_FALSE(font.setChar('B'));
}

TEST(GFontTest, FontNamesAreOpenedAsPlainFiles) {
    vyktest::TempDir dir;
    // Were the name run as a command, touch would create this file.
    std::string marker = dir.file("ran");
    GFont font(("|touch " + marker).c_str());
    EXPECT_FALSE(font.opened);
    EXPECT_FALSE(vyktest::pathExists(marker));
}

TEST(GFontTest, ShippedFontCoversPrintableAscii) {
    GFont font((std::string(VYK_DATA_DIR) + "/modern.fnt").c_str());
    ASSERT_TRUE(font.opened);
    // The range leaves out the blank (32), which has a width but no strokes, and the delete
    // character (127).
    for (int c = 33; c < 127; ++c) {
        ASSERT_TRUE(font.setChar(static_cast<char>(c))) << static_cast<char>(c);
        int draws = 0;
        Point p;
        int kind;
        while ((kind = font.get(p)) != 0) {
            draws += kind == 1;
            EXPECT_TRUE(p.x >= 0 && p.x <= 127 && p.y >= 0 && p.y <= 160) << static_cast<char>(c);
        }
        EXPECT_GT(draws, 0) << static_cast<char>(c);
        EXPECT_GT(font.getWidth(static_cast<char>(c)), 0) << static_cast<char>(c);
    }
    EXPECT_EQ(font.getWidth(' '), 40);
    // Capitals stand on the baseline and reach the cap line.
    ASSERT_TRUE(font.setChar('H'));
    // Both start values lie outside the 0 to 160 range of y, so the first point replaces them.
    float low = 1000, high = -1000;
    Point p;
    while (font.get(p)) {
        low = std::min(low, p.y);
        high = std::max(high, p.y);
    }
    EXPECT_EQ(low, 35);
    EXPECT_EQ(high, 140);
}

TEST(GFontTest, ShippedFontListHasAStrokeAndADeviceEntry) {
    std::istringstream list(vyktest::readAll(std::string(VYK_DATA_DIR) + "/vyk.fnl"));
    std::string line;
    int stroke = 0, device = 0;
    while (std::getline(list, line)) {
        char name[32], spec[128];
        // The widths leave one byte in each buffer for the closing null, and the second field runs
        // to the line end, so a specification may contain blanks.
        ASSERT_EQ(std::sscanf(line.c_str(), "%31s %127[^\n]", name, spec), 2) << line;
        // The joined path is a temporary that lives until the constructor has returned.
        GFont font(spec[0] == '#' ? spec : (std::string(VYK_DATA_DIR) + "/" + spec).c_str());
        EXPECT_TRUE(font.opened) << line;
        stroke += font.type == 1;
        device += font.type == 2;
    }
    EXPECT_EQ(stroke, 1);
    EXPECT_EQ(device, 1);
}
