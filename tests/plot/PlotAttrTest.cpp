/*
 * Checks how PlotAttr reads attribute strings such as "red:wi=2" into a colour name, numbers,
 * codes and short texts, and how attributes from several sources are combined. Values that a
 * string does not set stay at the missing value, which is how later layers can tell them from
 * given ones. Parsing stores only the name of a colour; its index is a separate field that
 * validColor() and update() also take into account.
 */
#include "plot/PlotAttr.h"

#include "core/Const.h"

#include <gtest/gtest.h>
#include <string>

using VYK::Const;
using VYK::PlotAttr;

namespace {

// The missing value in the two types of the fields, so that the table can mark a field as unset.
constexpr float M = static_cast<float>(Const::MISS);
constexpr int MI = Const::MISS;

} // namespace

// The attribute strings of settings, fill tables and datum formats, with what each sets.
TEST(PlotAttrTest, ParseTable) {
    // A first word without "=" is taken as the colour name, so "h2" is a colour but "red:h2" a
    // height of 2. A number that cannot be read leaves width or style unset, while "fi=abc" gives
    // fill 0. Names and labels are cut to 19 characters, and "5%" becomes fill 15.
    struct Case {
        const char* text;
        const char* color;
        float width, height, weight, expansion;
        int style, shadow, fill;
        const char* font;
        const char* label;
    } cases[] = {
        {"red", "red", M, M, M, M, MI, MI, MI, "", ""},
        {"red:wi=2", "red", 2, M, M, M, MI, MI, MI, "", ""},
        {"co=blue,wi=3", "blue", 3, M, M, M, MI, MI, MI, "", ""},
        {"co=red:st=dsh:wi=2", "red", 2, M, M, M, 2, MI, MI, "", ""},
        {"CO=green", "green", M, M, M, M, MI, MI, MI, "", ""},
        {"wi=abc", "", M, M, M, M, MI, MI, MI, "", ""},
        {"x:wi=", "x", M, M, M, M, MI, MI, MI, "", ""},
        {"x:st=7", "x", M, M, M, M, 7, MI, MI, "", ""},
        {"x:st=x", "x", M, M, M, M, MI, MI, MI, "", ""},
        {"x:st=LLSDSH", "x", M, M, M, M, 4, MI, MI, "", ""},
        {"x:fi=hat", "x", M, M, M, M, MI, MI, 9, "", ""},
        {"x:fp=XX", "x", M, M, M, M, MI, MI, 9, "", ""},
        {"x:fi=5%", "x", M, M, M, M, MI, MI, 15, "", ""},
        {"x:fi=abc", "x", M, M, M, M, MI, MI, 0, "", ""},
        {"x:fM", "x", M, M, M, M, MI, MI, MI, "", ""},
        {"x:f3", "x", M, M, M, M, MI, MI, 3, "", ""},
        {"x:fz", "x", M, M, M, M, MI, MI, MI, "", ""},
        {"x:tabcdef", "x", M, M, M, M, MI, MI, MI, "cdef", ""},
        {"x:ta", "x", M, M, M, M, MI, MI, MI, "", ""},
        {"h2", "h2", M, M, M, M, MI, MI, MI, "", ""},
        {"red:h2", "red", M, 2, M, M, MI, MI, MI, "", ""},
        {"x:sh=2:sc=1.5:s3:w2.5", "x", 2.5f, 1.5f, M, M, 3, 2, MI, "", ""},
        {"x:hi=0.8:we=2:te=1.2:e0.9", "x", M, 0.8f, 2, 0.9f, MI, MI, MI, "", ""},
        {"x:fo=helvetica:la=Heavy_rain", "x", M, M, M, M, MI, MI, MI, "helvetica", "Heavy_rain"},
        {"x:la=a_label_longer_than_twenty", "x", M, M, M, M, MI, MI, MI, "", "a_label_longer_than"},
        {"a_colour_name_longer_than_twenty", "a_colour_name_longe", M, M, M, M, MI, MI, MI, "", ""},
        {"x:zz=1:q", "x", M, M, M, M, MI, MI, MI, "", ""},
        {":wi=4", "", 4, M, M, M, MI, MI, MI, "", ""},
        {"", "", M, M, M, M, MI, MI, MI, "", ""},
        {"x:::", "x", M, M, M, M, MI, MI, MI, "", ""},
    };
    for (const Case& c : cases) {
        PlotAttr a(c.text);
        EXPECT_STREQ(a.color_name, c.color) << c.text;
        // The index stays unset for all rows, even where a colour name was read.
        EXPECT_EQ(a.color, MI) << c.text;
        EXPECT_FLOAT_EQ(a.width, c.width) << c.text;
        EXPECT_FLOAT_EQ(a.height, c.height) << c.text;
        EXPECT_FLOAT_EQ(a.weight, c.weight) << c.text;
        EXPECT_FLOAT_EQ(a.expansion, c.expansion) << c.text;
        EXPECT_EQ(a.style, c.style) << c.text;
        EXPECT_EQ(a.shadow, c.shadow) << c.text;
        EXPECT_EQ(a.fill, c.fill) << c.text;
        EXPECT_STREQ(a.font, c.font) << c.text;
        EXPECT_STREQ(a.label, c.label) << c.text;
    }
    // A font name of 300 characters is cut to 119 instead of running past the field.
    PlotAttr longFont((std::string("x:fo=") + std::string(300, 'f')).c_str());
    EXPECT_EQ(std::string(longFont.font), std::string(119, 'f'));
    PlotAttr none(nullptr);
    EXPECT_STREQ(none.color_name, "");
}

TEST(PlotAttrTest, DefaultsLayering) {
    // The first string wins over the second, which only supplies defaults: the width is 3 and not
    // 1, while the colour comes from the defaults.
    PlotAttr a("wi=3", "co=white:wi=1");
    EXPECT_STREQ(a.color_name, "white");
    EXPECT_FLOAT_EQ(a.width, 3);
    a.parse("st=dot");
    EXPECT_EQ(a.style, 5);
    EXPECT_FLOAT_EQ(a.width, 3);
    // Unlike parse(), which adds to what is there, set() starts afresh, so the width of 3 is gone.
    a.set("red");
    EXPECT_FLOAT_EQ(a.width, M);

    PlotAttr to("blue:wi=2:la=keep:sh=1");
    to.color = 4; // resolved once
    PlotAttr from("red:st=3:fi=2:sh=5:la=other");
    // The colour, style and fill come from the argument. The width stays at 2 because the argument
    // has none, and the shadow and label keep their own values although the argument has others.
    to.update(from);
    EXPECT_STREQ(to.color_name, "red");
    EXPECT_EQ(to.color, MI); // the new name is looked up, not painted in the old colour
    EXPECT_FLOAT_EQ(to.width, 2);
    EXPECT_EQ(to.style, 3);
    EXPECT_EQ(to.fill, 2);
    EXPECT_EQ(to.shadow, 1);
    EXPECT_STREQ(to.label, "keep");
    // An attribute with an index but no name changes only the index, so the name "red" remains.
    PlotAttr index;
    index.color = 7;
    PlotAttr::update(to, index);
    EXPECT_EQ(to.color, 7);
    EXPECT_STREQ(to.color_name, "red");
}

TEST(PlotAttrTest, ValidColorAndCodes) {
    struct {
        const char* text;
        int index;
        bool valid;
    } colours[] = {
        {"red", MI, true}, {"OFF", MI, false}, {"", MI, false}, {"red", -1, false}, {"red", 3, true}};
    // An unset index is accepted as long as there is a name other than OFF, since the name can
    // still be looked up; a negative index is refused even with a name.
    for (auto& c : colours) {
        PlotAttr a(c.text);
        a.color = c.index;
        EXPECT_EQ(a.validColor(), c.valid) << c.text << " " << c.index;
    }
    struct {
        const char* text;
        int code;
    } fills[] = {{"sol", 0}, {"ST", 1}, {"ost", 2}, {"rst", 3},  {"lst", 4}, {"||", 5},  {"\\\\", 6},
                 {"//", 7},  {"--", 8}, {"xx", 9},  {"clr", 10}, {"0%", 10}, {"9%", 19}, {"12", 12}},
      markers[] = {{"pnt", 1},    {".", 1}, {"foo", 2}, {"*", 3}, {"Circle", 4}, {"x", 5},
                   {"square", 6}, {"^", 7}, {"dot", 8}, {"v", 9}, {"light", 10}, {"", 2}};
    // Names are read in either case, plain numbers stand for themselves, and a single digit with a
    // percent sign is added to 10, so "9%" gives 19.
    for (auto& f : fills)
        EXPECT_EQ(PlotAttr::parseFillStyle(f.text), f.code) << f.text;
    // An unknown or empty marker name falls back to code 2.
    for (auto& m : markers)
        EXPECT_EQ(PlotAttr::parseMarker(m.text), m.code) << m.text;
}
