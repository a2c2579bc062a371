/*
 * Checks the lookups and text forms of HurPos, a single storm position. Wind gives a level, and
 * basin, type and level together give the label, so the same level reads differently from one
 * basin to another. The remaining tests cover the season rule, the names allowed in files and the
 * fixed layout of a table line. Missing numbers are -9999 throughout, and lookups that find
 * nothing give an empty string or an "unknown" word.
 */
#include "products/HurPos.h"
#include "products/HurData.h"

#include "core/StrLib.h"

#include <gtest/gtest.h>
#include <string>

using VYK::HurPos;

namespace {

// The levels follow the scales they name: Saffir-Simpson categories, category 5 from 137 kt,
// and the super typhoon threshold of 130 kt inside category 4.
TEST(HurPos, LevelOfWind) {
    // Each threshold is tested on both sides: 33.9 is still a depression (2) and 34 a storm (3).
    // Category 4 takes two levels, 7 from 113 kt and 8 from 130 kt, so category 5 is level 9. A
    // missing wind falls to level 2.
    struct Case {
        float wind;
        int level;
    } const cases[] = {{-9999, 2}, {0, 2},   {33.9f, 2}, {34, 3},  {63.9f, 3}, {64, 4},
                       {82, 4},    {83, 5},  {95, 5},    {96, 6},  {112, 6},   {113, 7},
                       {129, 7},   {130, 8}, {135, 8},   {136, 8}, {137, 9},   {180, 9}};
    for (auto const& c : cases)
        EXPECT_EQ(HurPos::getLevel(c.wind), c.level) << c.wind;
}

// SUPER appears only in basin 4, from level 8 up; basin 1 calls the same level HURRICANE-4. Basins
// 0 and 3 have no word for hurricane strength, though basin 3 still names a tropical storm. A
// remnant keeps its label whatever the level, even a missing one.
TEST(HurPos, LabelsByBasinTypeAndLevel) {
    struct Case {
        int basin, type, level;
        char const* label;
    } const cases[] = {
        {4, 0, 8, "SUPER TYPHOON-4"},
        {4, 0, 9, "SUPER TYPHOON-5"},
        {4, 0, 7, "TYPHOON-4"},
        {1, 0, 8, "HURRICANE-4"},
        {2, 0, 9, "HURRICANE-5"},
        {1, 0, 4, "HURRICANE-1"},
        {3, 0, 5, ""},
        {0, 0, 6, ""},
        {6, 0, 6, "CYCLONE-3"},
        {7, 0, 8, "CYCLONE-4"},
        {5, 0, 9, "CYCLONE-5"},
        {1, 0, 2, "TROPICAL DEPRESSION"},
        {3, 0, 3, "TROPICAL STORM"},
        {1, 0, 1, ""},
        {1, 0, 0, ""},
        {1, 1, 2, "POST-TROPICAL DEPRESSION"},
        {1, 2, 3, "SUBTROPICAL STORM"},
        {1, 3, 4, "EXTRATROPICAL STORM-1"},
        {1, 3, 5, ""},
        {1, 4, 9, "REMNANT"},
        {1, 4, -9999, "REMNANT"},
        {1, 5, 3, ""},
        {1, -9999, 3, ""},
    };
    for (auto const& c : cases)
        EXPECT_STREQ(HurPos::getLabel(c.basin, c.type, c.level), c.label)
            << c.basin << " " << c.type << " " << c.level;
}

TEST(HurPos, TypeWordsAndAbbreviations) {
    EXPECT_STREQ(HurPos::getType(0, 4), "HU");
    EXPECT_STREQ(HurPos::getType(0, 9), "HU");
    EXPECT_STREQ(HurPos::getType(0, 3), "TS");
    EXPECT_STREQ(HurPos::getType(0, 2), "TD");
    EXPECT_STREQ(HurPos::getType(0, 1), "WV");
    EXPECT_STREQ(HurPos::getType(0, 0), "");
    EXPECT_STREQ(HurPos::getType(0, -9999), "");
    EXPECT_STREQ(HurPos::getType(2, 7), "S");
    EXPECT_STREQ(HurPos::getType(4, 2), "R");
    EXPECT_STREQ(HurPos::getType(9, 2), "");
    // The way back from text is coarser: HU and WV both give type 0, because the strength is held
    // in the level. Empty text gives 1, the same as P.
    EXPECT_EQ(HurPos::getType("P"), 1);
    EXPECT_EQ(HurPos::getType("HU"), 0);
    EXPECT_EQ(HurPos::getType("WV"), 0);
    EXPECT_EQ(HurPos::getType(""), 1);
    EXPECT_STREQ(HurPos::getLevelAbbr(8), "S4S");
    EXPECT_STREQ(HurPos::getLevelAbbr(10), "");
    EXPECT_STREQ(HurPos::getTypeAbbr(3), "E");
    EXPECT_STREQ(HurPos::getLoc(3), "c_pacific");
    EXPECT_STREQ(HurPos::getLoc(0), "unknown");
    EXPECT_STREQ(HurPos::getLocAbbr(12), "UN");
}

// Southern-hemisphere seasons begin in July.
TEST(HurPos, Season) {
    // A position without a date has no season. In basins 5 and 7, August 2024 belongs to season
    // 2025, while 30 June, the last day before the change, still belongs to 2024.
    HurPos p;
    EXPECT_EQ(p.getSeason(), -9999);
    p.date.set(2024, 8, 3, 0, 0, 0);
    p.basin = 5;
    EXPECT_EQ(p.getSeason(), 2025);
    p.basin = 7;
    EXPECT_EQ(p.getSeason(), 2025);
    p.basin = 1;
    EXPECT_EQ(p.getSeason(), 2024);
    p.basin = 5;
    p.date.set(2024, 6, 30, 0, 0, 0);
    EXPECT_EQ(p.getSeason(), 2024);
}

// Only names that can become part of a file name.
TEST(HurPos, NamesFitForFileNames) {
    for (char const* ok : {"IAN", "FOUR", "ONE-E", "02W"})
        EXPECT_TRUE(HurPos::validName(ok)) << ok;
    // Slashes, dots, spaces, lower case, empty text and a 20-letter name are all refused.
    for (char const* bad : {"", "../ETC", "A/B", "Ian", "TWO WORDS", "A.B", "ABCDEFGHIJKLMNOPQRST"})
        EXPECT_FALSE(HurPos::validName(bad)) << bad;
}

// One table line: dashes for unknown wind and pressure.
TEST(HurPos, TableLine) {
    HurPos p;
    VYK::StrLib::copy(p.num, sizeof p.num, "7A");
    p.lat = 26.1f;
    p.lon = -82.9f;
    p.date.set(2022, 9, 28, 9, 0, 0);
    p.basin = 1;
    p.type = 0;
    p.level = 7;
    p.wind = 120;
    p.pres = 940;
    char line[160];
    p.formatLine(line, sizeof line);
    EXPECT_STREQ(line, " 7A  26.10  -82.90 09/28/09Z  120   940 HURRICANE-4\n");
    // A pressure of 0 counts as unknown just like a wind of -9999. The label comes from the stored
    // level, so it still says HURRICANE-4 with the wind gone.
    p.wind = -9999;
    p.pres = 0;
    p.formatLine(line, sizeof line);
    EXPECT_STREQ(line, " 7A  26.10  -82.90 09/28/09Z    -     - HURRICANE-4\n");
}

} // namespace
