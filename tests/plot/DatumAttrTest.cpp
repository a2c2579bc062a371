/*
 * Feeds attribute strings to DatumAttr and compares its public fields with expected values. A
 * string is a list of items split by commas or colons, each a key=value pair or a bare word. A
 * field that no item sets holds the missing value, or an empty string if it is text. The later
 * tests check which formats are accepted and how set() lays a PlotAttr over fields that are
 * already filled.
 */
#include "plot/DatumAttr.h"

#include "../core/TestSupport.h"
#include "core/Const.h"
#include "core/StrLib.h"
#include "plot/PlotAttr.h"

#include <gtest/gtest.h>
#include <string>

using VYK::DatumAttr;

namespace {

// The missing value is needed in two types: halign, valign, mark and type are compared as
// integers, the offsets, scale and weight as floats.
constexpr int IMISS = VYK::Const::MISS;
constexpr float MISS = static_cast<float>(IMISS);

// Offsets are cells times 0.012 across and 0.02 up, so "xy=2 -1" gives 0.024 and -0.02. A
// coordinate that is absent, unreadable or not finite counts as 1, which is why "xy=0" gives 0 and
// 0.02. A sign can also begin the second number, as in "xy=-1+2". An empty "fm=" clears the format
// set before it.
TEST(DatumAttr, ItemsAndTheirFields) {
    struct Case {
        char const* text;
        float dx, dy;
        int halign, valign;
        char const* color;
        char const* format;
    } cases[] = {
        {"tl,co=red,%4.1f", -0.012f, 0.012f, 3, 3, "red", "%4.1f"},
        {"co=red:xy=2 -1", 0.024f, -0.02f, 1, 3, "red", ""},
        {"xy=-1+2", -0.012f, 0.04f, 3, 3, "", ""},
        {"xy=0", 0, 0.02f, 2, 3, "", ""},
        {"xy=abc", 0.012f, 0.02f, 1, 3, "", ""},
        {"xy=nan inf", 0.012f, 0.02f, 1, 3, "", ""},
        {"co=red,ta=rt", MISS, MISS, 3, 1, "red", ""},
        {"ta=LB", MISS, MISS, 1, 5, "", ""},
        {"ta=R", MISS, MISS, 3, 3, "", ""},
        {"ta=", MISS, MISS, 2, 3, "", ""},
        {"ur,ta=cs", 0.012f, 0.02f, 2, 4, "", ""},
        {"blue,FM=%.0f", MISS, MISS, IMISS, IMISS, "blue", "%.0f"},
        {"wbarbs", MISS, MISS, IMISS, IMISS, "wbarbs", ""},
        {"foo=1", MISS, MISS, IMISS, IMISS, "", ""},
        {"fm=%4.1f,fm=", MISS, MISS, IMISS, IMISS, "", ""},
    };
    for (Case const& c : cases) {
        DatumAttr a(c.text);
        EXPECT_FLOAT_EQ(a.dx, c.dx) << c.text;
        EXPECT_FLOAT_EQ(a.dy, c.dy) << c.text;
        EXPECT_EQ(a.halign, c.halign) << c.text;
        EXPECT_EQ(a.valign, c.valign) << c.text;
        EXPECT_STREQ(a.color, c.color) << c.text;
        EXPECT_STREQ(a.format, c.format) << c.text;
    }
}

// The fifteen keywords of the station model are the cells of "xy=": columns -1, 0, 1 and rows
// 1, 0.6, 0, -0.6, -1, with the text on the side away from the station.
TEST(DatumAttr, StationModelIsTheXyGrid) {
    char const* rows[] = {"u", "t", "c", "b", "l"};
    char const* cols[] = {"l", "c", "r"};
    float y[] = {1, 0.6f, 0, -0.6f, -1};
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 3; ++c) {
            std::string word = std::string(rows[r]) + cols[c];
            // For r = 1 and c = 2 the word "tr" is compared with "xy=1 0.600000".
            std::string xy = "xy=" + std::to_string(c - 1) + " " + std::to_string(y[r]);
            // These three must be built before the loop below changes word in place; upper holds
            // the lower-case word behind a colour item.
            DatumAttr a(word.c_str()), b(xy.c_str()), upper(("co=red," + word).c_str());
            for (char& ch : word)
                ch = static_cast<char>(ch - 'a' + 'A');
            DatumAttr caps(word.c_str());
            EXPECT_FLOAT_EQ(a.dx, b.dx) << word;
            EXPECT_FLOAT_EQ(a.dy, b.dy) << word;
            EXPECT_EQ(a.halign, b.halign) << word;
            EXPECT_EQ(a.halign, 3 - c) << word;
            EXPECT_EQ(a.valign, 3) << word;
            EXPECT_FLOAT_EQ(caps.dy, a.dy) << word;
            EXPECT_FLOAT_EQ(upper.dx, a.dx) << word;
        }
}

// A scale of 0, 5000, 1e99 or "abc" becomes 1, not missing, whereas an unreadable weight ends up
// missing even after a good one, as "we=2,we=x" shows. An unknown marker name gives 5, but an
// empty one leaves mark missing.
TEST(DatumAttr, ScaleMarkerTypeAndNumbers) {
    struct Case {
        char const* text;
        float scale;
        int mark, type;
        float weight;
    } cases[] = {
        {"sc=0", 1.0f, IMISS, IMISS, MISS},
        {"sc=5000", 1.0f, IMISS, IMISS, MISS},
        {"sc=abc", 1.0f, IMISS, IMISS, MISS},
        {"sc=0.5", 0.5f, IMISS, IMISS, MISS},
        {"mk=square", MISS, 6, IMISS, MISS},
        {"mk=dotted", MISS, 8, IMISS, MISS},
        {"mk=xyz", MISS, 5, IMISS, MISS},
        {"mk=12", MISS, 12, IMISS, MISS},
        {"mk=", MISS, IMISS, IMISS, MISS},
        {"WBARB", MISS, IMISS, 7, MISS},
        {"wx:we=2", MISS, IMISS, 13, 2},
        {"we=2,we=x", MISS, IMISS, IMISS, MISS},
        {"we=1e99,sc=1e99", 1.0f, IMISS, IMISS, MISS},
        {"value,text", MISS, IMISS, 3, MISS},
    };
    for (Case const& c : cases) {
        DatumAttr a(c.text);
        EXPECT_FLOAT_EQ(a.scale, c.scale) << c.text;
        EXPECT_EQ(a.mark, c.mark) << c.text;
        EXPECT_EQ(a.type, c.type) << c.text;
        EXPECT_FLOAT_EQ(a.weight, c.weight) << c.text;
    }
    // One string fills many fields at once; the dots in the file names do not split items, and
    // "mn=-4" keeps its sign.
    DatumAttr a("te=1.5:exp=2:mx=6:sk=3:sh=1:hi=0.8:wi=3:fo=simplex.fnt:sf=wx.smb:rs=t:mn=-4");
    EXPECT_FLOAT_EQ(a.expan, 2);
    EXPECT_FLOAT_EQ(a.max, 6);
    EXPECT_FLOAT_EQ(a.min, -4);
    EXPECT_EQ(a.skip, 3);
    EXPECT_EQ(a.shadow, 1);
    EXPECT_FLOAT_EQ(a.height, 0.8f);
    EXPECT_FLOAT_EQ(a.width, 3);
    EXPECT_STREQ(a.font, "simplex.fnt");
    EXPECT_STREQ(a.symbol, "wx.smb");
    EXPECT_STREQ(a.resrc, "t");
}

// A format reaches printf with one float: anything else from a variable file or a setting is
// refused and the format in force stays.
TEST(DatumAttr, FormatOnlyWhenOneFloatConversion) {
    for (char const* bad : {"%s", "%n", "fm=%d", "fm=%f%f", "fm=%10.3f%%%%", "%4.1f %s"}) {
        testing::internal::CaptureStderr();
        DatumAttr a("%5.2f");
        // parse() works on top of the fields already set, so a refused format must leave "%5.2f"
        // from the constructor.
        a.parse(bad);
        std::string said = testing::internal::GetCapturedStderr();
        EXPECT_STREQ(a.format, "%5.2f") << bad;
        EXPECT_NE(said.find("not a format for one number"), std::string::npos) << bad;
    }
    DatumAttr a;
    // In printf "%%" prints a percent sign and takes no argument, so this still has a single float
    // conversion.
    EXPECT_EQ(a.setFormat("%.1f%%"), 1);
    EXPECT_STREQ(a.format, "%.1f%%");
}

TEST(DatumAttr, TakesFromAPlotAttrOnlyWhatItSets) {
    DatumAttr a("co=red,we=3,fo=modern.fnt");
    // Colour "off" does not replace red, and the weight stays 3 because this PlotAttr sets none.
    VYK::PlotAttr off("co=off:wi=2");
    a.set(off);
    EXPECT_STREQ(a.color, "red");
    EXPECT_FLOAT_EQ(a.width, 2);
    EXPECT_FLOAT_EQ(a.weight, 3);
    VYK::PlotAttr font;
    // The comparison at the end needs all 30 characters, so a font name cut short on the way
    // through set() would fail.
    std::string longName(30, 'f');
    font.setColor("blue");
    VYK::StrLib::copy(font.font, sizeof font.font, longName.c_str());
    a.set(font);
    EXPECT_STREQ(a.color, "blue");
    EXPECT_EQ(std::string(a.font), longName);
}

} // namespace
