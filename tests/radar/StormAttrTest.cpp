#include "radar/StormAttr.h"
#include "core/Const.h"

#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

using namespace VYK;

namespace {

// A line of the fixed-column layout: each text placed at its column, blanks between.
std::string columns(std::vector<std::pair<int, std::string>> const& parts) {
    std::string line;
    for (auto const& [col, text] : parts) {
        if (line.size() < static_cast<size_t>(col))
            line.resize(col, ' ');
        line.replace(col, text.size(), text);
    }
    return line;
}

} // namespace

TEST(StormAttr, LayoutWithVlowHeading) {
    StormAttr s;
    s.decode("STM ID  AZRAN  TVS  MESO  POSH  DBZM  HT  VLOW  TOP  FCST MVMT");
    EXPECT_EQ(s.type, 1);
    ASSERT_EQ(s.decode("A0 123 45 YES NO POS 55 20 10 >30 240 25"), 1);
    EXPECT_STREQ(s.id, "A0");
    EXPECT_FLOAT_EQ(s.ang, 123);
    EXPECT_FLOAT_EQ(s.rad, 45);
    EXPECT_EQ(s.tvs, 1);
    EXPECT_EQ(s.meso, 0);
    EXPECT_EQ(s.shail, 100);
    EXPECT_FLOAT_EQ(s.dbzm, 55);
    EXPECT_FLOAT_EQ(s.dbzht, 20);
    EXPECT_FLOAT_EQ(s.vlow, 10);
    EXPECT_FLOAT_EQ(s.tops, 30);
    EXPECT_FLOAT_EQ(s.dir, 240);
    EXPECT_FLOAT_EQ(s.spd, 25);
    ASSERT_EQ(s.decode("B1 10 5 NO YES PRO 40 12 8 25 NEW"), 1);
    EXPECT_EQ(s.meso, 1);
    EXPECT_EQ(s.shail, 50);
    EXPECT_FLOAT_EQ(s.dir, Const::MISS); // "NEW": no movement yet
    EXPECT_EQ(s.decode("X"), 0);
}

TEST(StormAttr, LayoutWithVilHeadingReadsFixedColumns) {
    StormAttr s;
    s.decode("  STORM    AZ/RAN  TVS   MESO    POSH/POH/MAX HAIL SIZE  VIL DBZM  HT  TOP  FCST MVMT");
    EXPECT_EQ(s.type, 2);
    std::string line = columns({{0, "  A0  123/ 45  TVS MESO"},
                                {26, " 50/ 70"},
                                {34, "<0.50"},
                                {42, "35 55 20.1 30"},
                                {62, "240/ 25"}});
    ASSERT_EQ(s.decode(line.c_str()), 1);
    EXPECT_STREQ(s.id, "A0");
    EXPECT_FLOAT_EQ(s.ang, 123);
    EXPECT_FLOAT_EQ(s.rad, 45);
    EXPECT_EQ(s.tvs, 10);
    EXPECT_EQ(s.meso, 1);
    EXPECT_EQ(s.shail, 50);
    EXPECT_EQ(s.hail, 70);
    EXPECT_FLOAT_EQ(s.hsize, 0.25f); // "<" in column 34
    EXPECT_FLOAT_EQ(s.vil, 35);
    EXPECT_FLOAT_EQ(s.dbzm, 55);
    EXPECT_FLOAT_EQ(s.dbzht, 20.1f);
    EXPECT_FLOAT_EQ(s.tops, 30);
    EXPECT_FLOAT_EQ(s.dir, 240);
    EXPECT_FLOAT_EQ(s.spd, 25);

    // Numbers in the detection columns count as themselves; a line that ends early keeps the
    // fields of the columns it lacks.
    std::string shortLine = columns({{0, "  C2  10/ 80  3  0"}, {26, " 20/ 40"}, {35, "1.00"}});
    ASSERT_EQ(s.decode(shortLine.c_str()), 1);
    EXPECT_EQ(s.tvs, 3);
    EXPECT_EQ(s.meso, 0);
    EXPECT_FLOAT_EQ(s.hsize, 1.0f);
    EXPECT_FLOAT_EQ(s.vil, 0);
    EXPECT_FLOAT_EQ(s.dir, Const::MISS);

    // A later table line without a heading keyword keeps the layout; "NO STORM" ends it.
    EXPECT_EQ(s.decode(line.c_str()), 1);
    EXPECT_EQ(s.type, 2);
    s.decode("      NO STORMS DETECTED");
    EXPECT_EQ(s.type, 0);
    EXPECT_EQ(s.decode(line.c_str()), 1);
    EXPECT_FLOAT_EQ(s.ang, Const::MISS);
}

// Words longer than their buffers are cut, never written past them.
TEST(StormAttr, OverlongWordsAreCut) {
    std::string word(200, 'W');
    StormAttr s;
    s.type = 1;
    std::string line = word + " 10 20 " + word + " " + word + " " + word + " 1 2 3 4 5 6";
    s.decode(line.c_str());
    EXPECT_STREQ(s.id, "WWW");
    s.type = 2;
    line = word + " 10/20 " + word + " " + word;
    EXPECT_EQ(s.decode(line.c_str()), 0); // the angle is never reached
    EXPECT_STREQ(s.id, "WWW");
    line = "A0 10/20 " + word + " " + word;
    EXPECT_EQ(s.decode(line.c_str()), 1);
    EXPECT_EQ(s.tvs, 0);
}
