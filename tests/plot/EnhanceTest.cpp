/*
 * Builds Enhance tables from spec texts and from files, then checks the colour index and threshold
 * of their steps and the lookup of a colour by value. Names in a spec are resolved through a
 * ColorMap, so the map has to be filled before the Enhance is constructed. The tests also cover
 * empty, copied and full tables and a file that cannot be read.
 */
#include "plot/Enhance.h"

#include "../core/TestSupport.h"
#include "core/Const.h"
#include "graphics/ColorFile.h"
#include "graphics/ColorMap.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using VYK::ColorMap;
using VYK::Const;
using VYK::Enhance;

namespace {

constexpr float M = static_cast<float>(Const::MISS);

// Indices follow the order of add(): black is 0, red 2, blue 5 and gray 7. The expected numbers in
// the tests rest on this order, while the RGB values play no part.
ColorMap smallMap() {
    ColorMap map;
    const char* names[] = {"black", "white", "red", "green", "yellow", "blue", "lblue", "gray"};
    for (const char* n : names)
        map.add(n, 0, 0, 0);
    map.setNumFill(8);
    return map;
}

std::vector<float> thresholds(const Enhance& e) {
    std::vector<float> v;
    for (int i = 0; i < e.getNum(); i++)
        v.push_back(e.getValue(i));
    return v;
}

class EnhanceTest : public vyktest::InstalledData {};

} // namespace

// A range such as "red-blue" expands to each index between its ends, in either direction. Gaps
// between given thresholds are filled evenly: 0 and 30 around two open steps give 10 and 20. After
// "c5" and "c6" the spacing of 1 carries on to 7 and 8, but a single "c5" gives no spacing, so the
// later steps stay missing.
TEST_F(EnhanceTest, TextsGiveStepsAndThresholds) {
    ColorMap map = smallMap();
    struct Case {
        const char* spec;
        std::vector<int> colours;
        std::vector<float> values;
        bool given;
    } cases[] = {
        // The last threshold (n - 1) * 255 / n in integer division, the middle interpolated.
        {"red-blue", {2, 3, 4, 5}, {0, 63.666667f, 127.33333f, 191}, false},
        {"blue-red", {5, 4, 3, 2}, {0, 63.666667f, 127.33333f, 191}, false},
        {"c10:red,c20:blue", {2, 5}, {10, 20}, true},
        {"0:red,green-yellow,30:blue", {2, 3, 4, 5}, {0, 10, 20, 30}, false},
        {"red,blue,gray", {2, 5, 7}, {0, 1, 2}, false},
        {"cyan-ish,blue", {-1, 5}, {0, 1}, false},         // a leading 'c' is never a run
        {"c5:red,blue-lblue", {2, 5, 6}, {5, M, M}, true}, // given values without a next step
        {"c5:red,c6:green,blue-lblue", {2, 3, 5, 6}, {5, 6, 7, 8}, true},
    };
    for (const Case& c : cases) {
        Enhance e(map, c.spec);
        std::vector<int> colours;
        for (int i = 0; i < e.getNum(); i++)
            colours.push_back(e.getIndex(i));
        EXPECT_EQ(colours, c.colours) << c.spec;
        std::vector<float> v = thresholds(e);
        // Stops here on a size mismatch, since the loop below indexes both vectors by v's size.
        ASSERT_EQ(v.size(), c.values.size()) << c.spec;
        for (size_t i = 0; i < v.size(); i++)
            EXPECT_NEAR(v[i], c.values[i], 1e-3) << c.spec << " step " << i;
        EXPECT_EQ(e.valuesGiven, c.given) << c.spec;
    }
    // An empty spec takes all eight fill colours, with thresholds at i * 255 / 8 in floating
    // point, so the last is 223.125 and not 223.
    Enhance fills(map, "");
    ASSERT_EQ(fills.getNum(), 8);
    EXPECT_FLOAT_EQ(fills.getValue(1), 31.875f);
    EXPECT_FLOAT_EQ(fills.getValue(7), 223.125f);
    EXPECT_EQ(fills.getIndex(7), 7);
}

// A step runs from its own threshold to just before the next, so 20 is already blue, and the last
// step has no far end. Values before the first step give -1: below 10 in the rising table, above
// 50 in the falling one.
TEST_F(EnhanceTest, StepsOfValues) {
    ColorMap map = smallMap();
    Enhance up(map, "c10:red,c20:blue");
    EXPECT_EQ(up.getColor(15), 2);
    EXPECT_EQ(up.getColor(5), -1);
    EXPECT_EQ(up.getColor(25), 5);
    EXPECT_EQ(up.getColor(20), 5);
    Enhance down(map, "50:red,40:green,30:blue");
    // The float argument asks for the step that holds a value; an int argument, as in getIndex(0)
    // below, asks for the colour at a position.
    EXPECT_EQ(down.getIndex(35.0f), 1);
    EXPECT_EQ(down.getIndex(60.0f), -1);
    EXPECT_EQ(down.getIndex(10.0f), 2);
    EXPECT_EQ(down.getColor(50.0f), 2);
    Enhance empty;
    EXPECT_EQ(empty.getColor(1), -1);
    EXPECT_EQ(empty.getValue(0), M);
    EXPECT_EQ(empty.getIndex(0), 0);
    EXPECT_EQ(empty.setIndex(0, 3), 0);
    Enhance copy = up;
    up.init();
    EXPECT_EQ(copy.getColor(15), 2) << "a copy is deep";
}

TEST_F(EnhanceTest, EnhancementFiles) {
    ColorMap map;
    ASSERT_EQ(VYK::ColorFile::read("vyk.clr", map), 1);
    Enhance radar(map, "radar.enh");
    EXPECT_STREQ(radar.name, "Reflectivity");
    EXPECT_TRUE(radar.valuesGiven);
    ASSERT_EQ(radar.getNum(), 15);
    EXPECT_FLOAT_EQ(radar.getValue(0), 5);
    EXPECT_FLOAT_EQ(radar.getValue(14), 75);
    EXPECT_EQ(radar.getColor(3), -1) << "below 5 dBZ is left uncoloured";
    EXPECT_EQ(radar.getColor(52), map.getInd("#f00000"));
    EXPECT_EQ(radar.getColor(80), map.getInd("#f8f8f8"));

    vyktest::TempDir dir;
    dir.write("t.enh", "# comment\n@label Lbl\n@value\n@index\n@odd\nred-green\n  blue  \n");
    // The path is switched only after vyk.clr and radar.enh have been read, as the temporary
    // directory holds just t.enh.
    VYK::Vyk::setDatabasePath(dir.path().c_str());
    Enhance t(map, "t.enh");
    EXPECT_STREQ(t.name, "Lbl");
    EXPECT_FALSE(t.valuesGiven);
    // The range gives green - red + 1 steps and the blue line, with its blanks trimmed, adds one
    // more.
    EXPECT_EQ(t.getNum(), map.getInd("green") - map.getInd("red") + 2);
    EXPECT_FLOAT_EQ(t.getValue(0), 0);
    testing::internal::CaptureStderr();
    Enhance none(map, "nosuch.enh");
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("Enhance: Unable to read color fill file:"), std::string::npos) << err;
    EXPECT_NE(err.find("nosuch.enh"), std::string::npos) << err;
    EXPECT_EQ(none.getNum(), 0);
}

// The 300 single steps and the range at the end exceed the table, which must stop at SIZE;
// decode() then returns 0 for another colour.
TEST_F(EnhanceTest, AFullTableIgnoresFurtherSteps) {
    ColorMap map = smallMap();
    std::string spec;
    for (int i = 0; i < 300; i++)
        spec += "red,";
    spec += "0-7";
    Enhance e(map, spec.c_str());
    EXPECT_EQ(e.getNum(), Enhance::SIZE);
    EXPECT_EQ(e.decode(map, "blue"), 0);
}
