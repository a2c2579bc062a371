/*
 * Checks how ColorFill turns a text, a fill file or a setting into a table of colours, and how it
 * then finds the entry for a value. A table works in one of two ways: with explicit thresholds, or
 * by repeating its entries at a fixed interval from a base. Bad thresholds and intervals must
 * leave the table in a usable state. The last test covers ColorBar, which holds either a fill or
 * an enhancement.
 */
#include "plot/ColorFill.h"

#include "../core/TestSupport.h"
#include "core/Const.h"
#include "graphics/ColorFile.h"
#include "graphics/ColorMap.h"
#include "plot/ColorBar.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using VYK::ColorBar;
using VYK::ColorFill;
using VYK::ColorMap;
using VYK::Const;

namespace {

constexpr float M = static_cast<float>(Const::MISS);

// black 0, white 1, red 2, green 3, yellow 4, blue 5, lblue 6; the first four are fill colours.
ColorMap smallMap() {
    // The order of adding gives the indexes that the tests compare with, so a name inserted in the
    // middle would shift the expected numbers. The colour components are all zero because the
    // tests look only at names and indexes.
    ColorMap map;
    const char* names[] = {"black", "white", "red", "green", "yellow", "blue", "lblue"};
    for (const char* n : names)
        map.add(n, 0, 0, 0);
    map.setNumFill(4);
    return map;
}

class ColorFillTest : public vyktest::InstalledData {};

} // namespace

TEST_F(ColorFillTest, ExplicitThresholds) {
    ColorMap map = smallMap();
    // "off" is a real entry without a colour: -100 finds index 0 but colour -1. This differs from
    // -200, which lies below the table and has index -1.
    ColorFill f(map, "-100:off,5:blue,10:lblue");
    ASSERT_EQ(f.getNum(), 3);
    EXPECT_TRUE(f.areValuesSet());
    EXPECT_FLOAT_EQ(f.getValue(0), -100);
    EXPECT_FLOAT_EQ(f.getValue(2), 10);
    EXPECT_EQ(f.getValue(3), M);
    // An entry holds from its own threshold up to the next, so 7 falls in the entry of 5 and 10
    // already belongs to the last one. The last entry has no upper end, hence 1000 gives index 2.
    // The missing value gives the missing index, not -1.
    struct Case {
        float v;
        int ind, color;
    } cases[] = {{7, 1, 5}, {10, 2, 6}, {1000, 2, 6}, {-200, -1, -1}, {-100, 0, -1}, {M, Const::MISS, -1}};
    for (const Case& c : cases) {
        EXPECT_EQ(f.getInd(c.v), c.ind) << c.v;
        EXPECT_EQ(f.getColor(c.v), c.color) << c.v;
    }
    EXPECT_STREQ(f.get(7.0f).color_name, "blue");
    EXPECT_EQ(f.get(-200.0f).color, Const::MISS) << "below the table: an empty attribute";
    // An int argument is an entry number and a float is a data value. Entry 1 is blue, colour 5,
    // while the value 1.0f would fall in the "off" entry and give -1.
    EXPECT_EQ(f.getColor(1), 5);
    EXPECT_EQ(f.getColor(9), -1);
    EXPECT_EQ(f.getColorName(9), nullptr);
    EXPECT_FLOAT_EQ(f.getMinVal(), -100);

    // The green entry has no threshold of its own and gets the middle of 10 and 30.
    ColorFill gap(map, "10:red:la=cold,green,30:blue");
    EXPECT_FLOAT_EQ(gap.getValue(1), 20) << "a missing value between two is interpolated";
    EXPECT_TRUE(gap.validLabel(0));
    EXPECT_STREQ(gap.getLabel(0), "cold");
    EXPECT_FALSE(gap.validLabel(1));
    // Past the end a label is an empty string, whereas getColorName gives a null pointer there.
    EXPECT_STREQ(gap.getLabel(7), "");
    // The step from 0 to 10 is carried on, so blue gets 20 and yellow 30.
    ColorFill tail(map, "0:red,10:green,blue,yellow");
    EXPECT_FLOAT_EQ(tail.getValue(3), 30) << "after the last value the last step goes on";
}

TEST_F(ColorFillTest, RangesOfColourIndexes) {
    ColorMap map = smallMap();
    // Both ends belong to the run, so "1-5" has five entries. Their names are the index numbers as
    // text, and a run may also count down.
    ColorFill up(map, "1-5");
    ASSERT_EQ(up.getNum(), 5);
    ColorFill down(map, "5-1:wi=2");
    ASSERT_EQ(down.getNum(), 5);
    for (int i = 0; i < 5; i++) {
        EXPECT_STREQ(up.getColorName(i), std::to_string(i + 1).c_str());
        EXPECT_EQ(up.getColor(i), i + 1);
        EXPECT_EQ(down.getColor(i), 5 - i);
    }
    // Names are turned into indexes first: red is 2 and blue is 5, which makes four entries.
    ColorFill named(map, "red:wi=3-blue");
    ASSERT_EQ(named.getNum(), 4);
    EXPECT_FLOAT_EQ(named.get(3).width, 3) << "each entry copies the first side's attributes";
    testing::internal::CaptureStderr();
    ColorFill unknown(map, "red-nosuch,blue");
    EXPECT_NE(testing::internal::GetCapturedStderr().find("red-nosuch"), std::string::npos);
    EXPECT_EQ(unknown.getNum(), 1) << "a run to a colour the map does not hold adds nothing";
    ColorFill plain;
    plain.set("red-blue");
    EXPECT_EQ(plain.getNum(), 1) << "without a map a '-' is part of the attribute text";
    EXPECT_EQ(plain.getColor(0), Const::MISS);
}

// The entries repeat every `count` intervals from the base.
TEST_F(ColorFillTest, CyclicIntervals) {
    ColorMap map = smallMap();
    ColorFill f(map, "red,green,yellow,blue");
    EXPECT_FALSE(f.areValuesSet());
    f.setBase(0);
    f.setInterval(10);
    // The entry is the number of whole intervals from the base, wrapped to the four entries. 35 is
    // in interval 3, 45 in interval 4 and so back at entry 0, and -5 in interval -1, which wraps
    // to entry 3. 9.995 is close enough to 10 to count as the next interval, but 9.8 is not. 1e30
    // makes an interval number far too large for an int and must still give a valid entry.
    struct Case {
        float v;
        int ind;
    } cases[] = {{35, 3}, {45, 0}, {-5, 3}, {9.995f, 1}, {9.8f, 0}, {-40, 0}, {1e30f, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(f.getInd(c.v), c.ind) << c.v;
    EXPECT_EQ(f.getColor(35.0f), 5);
    EXPECT_EQ(f.getInd(M), Const::MISS);
}

TEST_F(ColorFillTest, BadIntervalsAndThresholdsAreRefused) {
    ColorMap map = smallMap();
    ColorFill f(map, "red,green");
    f.setBase(0);
    EXPECT_EQ(f.setInterval(10), 1);
    testing::internal::CaptureStderr();
    EXPECT_EQ(f.setInterval(0), 0);
    EXPECT_EQ(f.setInterval(-5), 0);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("interval 0 refused"), std::string::npos) << err;
    EXPECT_NE(err.find("interval -5 refused"), std::string::npos) << err;
    EXPECT_FLOAT_EQ(f.interval, 10) << "the interval in force stays";
    // With the interval still 10, the value 15 lies in interval 1 and finds green.
    EXPECT_EQ(f.getInd(15.0f), 1);
    // The contour drawing passes the missing value for "no interval": unset, without a warning.
    testing::internal::CaptureStderr();
    EXPECT_EQ(f.setInterval(M), 1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(f.getInd(15.0f), 0) << "without an interval every value takes the first entry";
    EXPECT_EQ(f.getColor(15.0f), 2);

    testing::internal::CaptureStderr();
    ColorFill backwards(map, "10:red,5:green,20:blue");
    err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("thresholds out of order"), std::string::npos) << err;
    EXPECT_EQ(backwards.getNum(), 3) << "the colours stay";
    EXPECT_FALSE(backwards.areValuesSet());
    float ok[] = {1, 2, 3};
    float bad[] = {3, 2, 1};
    testing::internal::CaptureStderr();
    EXPECT_EQ(backwards.setValues(bad, 3), 0);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("out of order"), std::string::npos);
    EXPECT_FALSE(backwards.areValuesSet());
    // Setting fewer values than there are entries is allowed; the entry left over has a missing
    // threshold.
    EXPECT_EQ(backwards.setValues(ok, 2), 1);
    EXPECT_FLOAT_EQ(backwards.getValue(1), 2);
    EXPECT_EQ(backwards.getValue(2), M);
}

TEST_F(ColorFillTest, FillFilesAndTheSetting) {
    ColorMap map;
    // The installed colour table is loaded first, because the expected colours are looked up in it
    // by name.
    ASSERT_EQ(VYK::ColorFile::read("vyk.clr", map), 1);
    ColorFill temp(map, "temp.fill");
    EXPECT_STREQ(temp.name, "Temperature");
    ASSERT_EQ(temp.getNum(), 16);
    EXPECT_FLOAT_EQ(temp.getValue(0), -40);
    EXPECT_EQ(temp.getColor(-41.0f), -1);
    EXPECT_EQ(temp.getColor(-1.0f), map.getInd("fill10"));
    EXPECT_EQ(temp.getColor(35.0f), map.getInd("fill16"));

    vyktest::TempDir dir;
    // The comment line and the unknown "@other" line add no entry, and the blanks around "1:red"
    // are ignored. Only one blank after "@label" is dropped, so the name keeps the second one.
    dir.write("x.fill", "# comment\n@label  Lbl\n@other\n  1:red  \n" + std::string(200, ' ') + "2:blue\n");
    // The temporary directory comes first in the search path and the installed data stays behind
    // it.
    VYK::Vyk::setDatabasePath((dir.path() + ":" + VYK_DATA_DIR).c_str());
    ColorFill x(map, "x.fill");
    EXPECT_STREQ(x.name, " Lbl");
    EXPECT_EQ(x.getNum(), 1) << "the rest of a line longer than 79 characters is dropped";
    testing::internal::CaptureStderr();
    ColorFill none(map, "nosuch");
    EXPECT_NE(testing::internal::GetCapturedStderr().find("nosuch"), std::string::npos);
    EXPECT_EQ(none.getNum(), 0);

    ColorFill s;
    // The result tells where the table came from: 1 for the argument or the map's own fill
    // colours, 2 for the "color_fill" setting. "DEF" counts as no setting, but an empty setting
    // does count and leaves the table without entries.
    EXPECT_EQ(s.setFill(map, "red,blue"), 1);
    EXPECT_EQ(s.getNum(), 2);
    EXPECT_EQ(s.setFill(map, nullptr), 1);
    EXPECT_EQ(s.getNum(), 16) << "no default: the map's fill colours";
    EXPECT_STREQ(s.getColorName(0), "fill01");
    VYK::Vyk::resrc.set("color_fill", "DEF");
    EXPECT_EQ(s.setFill(map, "red,blue"), 1);
    VYK::Vyk::resrc.set("color_fill", "");
    EXPECT_EQ(s.setFill(map, "red"), 2);
    EXPECT_EQ(s.getNum(), 0);
    VYK::Vyk::resrc.set("color_fill", "1:green,2:blue");
    EXPECT_EQ(s.setFill(map, "red"), 2);
    EXPECT_EQ(s.getNum(), 2);

    ColorFill copy(s);
    s.init();
    EXPECT_EQ(copy.getNum(), 2) << "a copy is deep";
    EXPECT_FLOAT_EQ(copy.getValue(1), 2);
}

TEST_F(ColorFillTest, ColorBarSettings) {
    ColorBar bar;
    EXPECT_STREQ(bar.location, "ll");
    EXPECT_EQ(bar.range.min, M);
    EXPECT_EQ(bar.kind, 0);
    // Keywords are recognised in either case. The unknown word, the unreadable range and the "lo"
    // without a value change nothing, so the earlier location and range remain.
    bar.setParam("LO=ur,ra=-10.5:40,junk,ra=bad,lo");
    EXPECT_STREQ(bar.location, "ur");
    EXPECT_FLOAT_EQ(bar.range.min, -10.5f);
    EXPECT_FLOAT_EQ(bar.range.max, 40);
    // The location is cut to nine characters.
    bar.setParam("lo=waytoolongcode");
    EXPECT_STREQ(bar.location, "waytoolon");
    ColorMap map = smallMap();
    VYK::Enhance e(map, "red-blue");
    bar.setEnhance(e);
    // The kind follows the last setter called: 1 after an enhancement, 0 after a fill.
    EXPECT_EQ(bar.kind, 1);
    EXPECT_EQ(bar.enhancement.getNum(), 4);
    ColorFill f(map, "1:red,2:blue");
    bar.setFill(f);
    EXPECT_EQ(bar.kind, 0);
    EXPECT_EQ(bar.fill.getNum(), 2);
    bar.init();
    EXPECT_STREQ(bar.location, "ll");
    EXPECT_EQ(bar.range.max, M);
}
