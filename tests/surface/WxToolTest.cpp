/*
 * Checks the static conversions of WxTool against tables of inputs and expected results: WMO
 * weather codes, METAR and SAO weather texts, plain words, visibility, cloud height, compass
 * points and cloud layers. A test walks its table and prints the input with a failure, so the
 * failing row can be found from the message. Many tables end with null, empty or out-of-range
 * input, because the conversions must answer these with a fixed result. The last test feeds random
 * texts through the text functions and checks bounds on some results, not their meaning.
 */
#include "surface/WxTool.h"

#include "core/Const.h"
#include "core/String.h"
#include "fields/CloudLayer.h"

#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <random>
#include <string>
#include <vector>

using VYK::CloudLayer;
using VYK::String;
using VYK::WxTool;

namespace {

// Held as a float so that expected heights, visibilities and directions have the same type as the
// results they are compared with.
constexpr float MISS = static_cast<float>(VYK::Const::MISS);

struct CodeCase {
    int code;
    char const* text;
};

struct TextCase {
    char const* in;
    char const* out; // null: the output keeps its earlier text
};

// Serves the tests that go from text to code; an expected code of 0 stands for a text that yields
// no weather code.
struct CodeOfText {
    char const* in;
    int code;
};

// Read in both directions: visibility and cloud base go from code to value, the ceiling table goes
// from value to code.
struct Value {
    int code;
    float value;
};

} // namespace

TEST(WxTool, WmoCodesToMetar) {
    // A code without a METAR text is expected to give a single blank, neither null nor an empty
    // string. The rows 100 and -9999 check that numbers outside the two-digit codes end the same
    // way.
    CodeCase const ww[] = {
        {4, "FU"},     {61, "-RA"}, {60, "-RA"},   {50, "-DZ"},  {51, "-DZ"}, {83, "-SHRASN"},
        {99, "+TSGR"}, {76, "UP"},  {14, "VIRGA"}, {15, " "},    {100, " "},  {0, " "},
        {11, " "},     {42, " "},   {91, " "},     {-9999, " "},
    };
    for (CodeCase const& c : ww)
        EXPECT_STREQ(WxTool::getWmoWeather(c.code), c.text) << "ww " << c.code;
    // The automatic-station codes need a table of their own: 4 is "FU" above but "HZ" here, and 64
    // is freezing rain here.
    CodeCase const wawa[] = {
        {4, "HZ"},     {5, "HZ"},  {29, "BS"},    {43, "-RA"}, {61, "-RA"}, {64, "-FZRA"}, {74, "-PE"},
        {84, "+SHRA"}, {94, "TS"}, {96, "+TSGR"}, {97, " "},   {0, " "},    {30, " "},     {-1, " "},
    };
    for (CodeCase const& c : wawa)
        EXPECT_STREQ(WxTool::getWmoAutoWeather(c.code), c.text) << "wawa " << c.code;
}

// Code table 4677: 36 and 37 drifting snow (below eye level), 38 and 39 blowing snow.
TEST(WxTool, DriftingAndBlowingSnowBothWays) {
    CodeCase const toMetar[] = {{36, "DRSN"}, {37, "+DRSN"}, {38, "BLSN"}, {39, "+BLSN"}};
    for (CodeCase const& c : toMetar)
        EXPECT_STREQ(WxTool::getWmoWeather(c.code), c.text) << "ww " << c.code;
    // The way back reads the first group after the "!" and is not changed by a second one:
    // "!DRSN_SN" stays 36 and "!BLSN_BR" stays 38.
    CodeOfText const toWw[] = {{"!DRSN", 36}, {"!BLSN", 38}, {"!BLSN_BR", 38}, {"!DRSN_SN", 36}};
    for (CodeOfText const& c : toWw)
        EXPECT_EQ(WxTool::getWmoFromWeather(c.in), c.code) << c.in;
}

TEST(WxTool, SaoAndMetarConvertBothWays) {
    // The intensity sign, last or before the hail letter in SAO, moves to the front in METAR:
    // "RW-" becomes "-SHRA" and "TRW+A" becomes "+TSGR". Input such as "S" without a sign, an
    // empty text or null leaves the output alone.
    TextCase const toMetar[] = {
        {"TRW+A", "+TSGR"}, {"RW-", "-SHRA"}, {"ZL+", "+FZDZ"}, {"IP", "PE"},  {"BD", "BLDU"},
        {"S-", "-SN"},      {"S", nullptr},   {"r", nullptr},   {"", nullptr}, {nullptr, nullptr},
    };
    for (TextCase const& c : toMetar) {
        // The output starts with a known text, which tells an output left untouched from one that
        // was emptied. The return value cannot tell them apart, as 1 is expected for each row.
        String out("prior");
        EXPECT_EQ(WxTool::getWeather(c.in, out), 1);
        EXPECT_STREQ(out.get(), c.out ? c.out : "prior") << (c.in ? c.in : "null");
    }
    // Unlike the direction above, input without an SAO equivalent empties the output. In "!-RA_BR"
    // the marker is dropped, the first group gives "R", its sign goes to the end, and the second
    // group is ignored, which leaves "R-".
    TextCase const toSao[] = {
        {"!-RA_BR", "R-"}, {"VCSH", ""},    {"-VCSH", ""}, {"-SHRA", "RW-"}, {"-FZDZ", "ZL-"}, {"BLSN", "BS"},
        {"+TSRA", "TR+"},  {"TS", "T"},     {"BR", "F"},   {"MIFG", "F"},    {"FU", "K"},      {"RASN", "R"},
        {"+SG", "SG+"},    {"SHGS", "IPW"}, {"UP", "IC"},  {"PO", ""},       {"!", ""},        {nullptr, ""},
    };
    for (TextCase const& c : toSao) {
        String out("prior");
        EXPECT_EQ(WxTool::getSAWeather(c.in, out), 1);
        EXPECT_STREQ(out.get(), c.out) << (c.in ? c.in : "null");
    }
}

TEST(WxTool, StoredWeatherToWmoCode) {
    // Stored weather comes in three forms here: plain digits, METAR groups behind a "!", and SAO
    // text without the marker. Digits are read as decimal, so "007" is 7, and a number too long to
    // hold is cut to 999999999 instead of overflowing. An unsigned "S" gives 0.
    CodeOfText const direct[] = {
        {"63", 63},    {"007", 7},   {"!-SHRA_BR_VCTS", 80},
        {"!TSRA", 95}, {"!+SN", 75}, {"!FZFG", 44},
        {"!BLDU", 7},  {"!VCSH", 0}, {"RW+", 81},
        {"ZR-", 66},   {"K", 4},     {"S", 0},
        {"", 0},       {nullptr, 0}, {"99999999999999999", 999999999},
    };
    for (CodeOfText const& c : direct)
        EXPECT_EQ(WxTool::getWmoFromWeather(c.in), c.code) << (c.in ? c.in : "null");
    // The same stored forms read through SAO, where more letters have a code. Intensity and hail
    // choose between thunderstorm codes: "TRW-" is 95, "TRW+" is 97 and "TRW+A" is 99, while a
    // bare "T" is 17.
    CodeOfText const viaSao[] = {
        {"63", 63}, {"!-SHRA", 80}, {"TRW+A", 99}, {"TRW+", 97}, {"TRW-", 95}, {"TR+", 97},
        {"TR", 95}, {"T+", 97},     {"T", 17},     {"ZR-", 66},  {"ZL", 57},   {"ZX", 0},
        {"SP", 77}, {"SW-", 85},    {"SW", 86},    {"S-", 71},   {"L", 53},    {"IF", 44},
        {"BS", 38}, {"Q", 0},       {"!VCSH", 0},  {nullptr, 0},
    };
    for (CodeOfText const& c : viaSao)
        EXPECT_EQ(WxTool::getWmoFromSAWeather(c.in), c.code) << (c.in ? c.in : "null");
}

TEST(WxTool, WeatherInPlainWords) {
    struct Case {
        char const* in;
        char const* words; // null: the output keeps its earlier text
        int result;
    };
    // The result is more than a yes or no: in the rows that succeed it equals the length of the
    // SAO form, 4 for "TRW+" and 3 for "!-SHSN", whose SAO form "SW-" has three characters. A
    // result of 0 does not settle the output: "BX" and "Z" leave the earlier text, but "Q", "15"
    // and null empty it.
    Case const sao[] = {
        {"TRW+", "heavy thunderstorm", 4},
        {"RW", "moderate rain showers", 2},
        {"61", "light rain", 2},
        {"!-SHSN", "light snow showers", 3},
        {"ZL", "moderate freezing rain", 2},
        {"S", "moderate snow", 1},
        {"A", "hail", 1},
        {"BS", "blowing snow", 2},
        {"BX", nullptr, 0},
        {"Z", nullptr, 0},
        {"Q", "", 0},
        {"15", "", 0},
        {nullptr, "", 0},
    };
    for (Case const& c : sao) {
        String out("prior");
        EXPECT_EQ(WxTool::getTextFromSAWeather(c.in, out), c.result) << (c.in ? c.in : "null");
        EXPECT_STREQ(out.get(), c.words ? c.words : "prior") << (c.in ? c.in : "null");
    }
    // For METAR text the result is 1 or 0, and on 0 the output is emptied, so no row expects the
    // earlier text. The leading "!_" of "!_+TSRA" does not hide the intensity behind it.
    Case const metar[] = {
        {"-SHRA", "light rain showers", 1},
        {"TSRA", "moderate thunderstorms", 1},
        {"!_+TSRA", "heavy thunderstorms", 1},
        {"VCSH", "showers in vicinity", 1},
        {"VCFG", "fog in vicinty", 1},
        {"BLSN", "blowing moderate snow", 1},
        {"BR", "light fog", 1},
        {"FZRA", "freezing moderate rain", 1},
        {"NSW", "none significant", 1},
        {"TSGR", "thunder", 1},
        {"XYZ", "", 0},
        {"", "", 0},
        {nullptr, "", 0},
    };
    for (Case const& c : metar) {
        String out("prior");
        EXPECT_EQ(WxTool::getTextFromWeather(c.in, out), c.result) << (c.in ? c.in : "null");
        EXPECT_STREQ(out.get(), c.words) << (c.in ? c.in : "null");
    }
}

TEST(WxTool, VisibilityCloudBaseAndCompass) {
    // Distances are in miles at 0.625 to the kilometre: code 10 is 1 km and gives 0.625, code 60
    // is 10 km and gives 6.25. From 91 the codes follow a coarser scale, so 95 is 2 km and gives
    // 1.25, less than code 89.
    Value const vis[] = {
        {0, 0},        {10, 0.625f}, {50, 3.125f},   {51, 0.625f}, {60, 6.25f},  {80, 18.75f}, {81, 21.875f},
        {89, 46.875f}, {90, MISS},   {91, 0.03125f}, {95, 1.25f},  {99, 31.25f}, {100, MISS},  {-9999, MISS},
    };
    for (Value const& c : vis)
        EXPECT_FLOAT_EQ(WxTool::getWmoVis(c.code), c.value) << "vv " << c.code;
    Value const base[] = {{0, 100}, {3, 700}, {4, 1500}, {9, 12000}, {10, MISS}, {-1, MISS}};
    for (Value const& c : base)
        EXPECT_FLOAT_EQ(WxTool::getWmoCldBase(c.code), c.value) << "h " << c.code;
    // Here the value is the input in feet and the code the expected result. The rows sit on both
    // sides of a step: 163 gives 0 and 164 gives 1, 8201 gives 8 and 8202 gives 9. A missing
    // height also gives 0, so a caller cannot tell it from a very low ceiling by the code alone.
    Value const ceiling[] = {{0, 0},    {0, 163},  {1, 164},   {4, 1000}, {4, 1967.9f},
                             {8, 8201}, {9, 8202}, {9, 50000}, {0, MISS}};
    for (Value const& c : ceiling)
        EXPECT_EQ(WxTool::getWmoCeilingToCode(c.value), c.code) << c.value << " ft";

    // Sixteen points lie 22.5 degrees apart, so WSW, the eleventh step from north, is 247.5. Lower
    // case and written-out names are not accepted and give MISS.
    struct Dir {
        char const* word;
        float degrees;
    } const dirs[] = {{"N", 0},     {"NNE", 22.5f}, {"E", 90},       {"WSW", 247.5f}, {"NNW", 337.5f},
                      {"nw", MISS}, {"", MISS},     {"NORTH", MISS}, {nullptr, MISS}};
    for (Dir const& c : dirs)
        EXPECT_FLOAT_EQ(WxTool::decodeDir(c.word), c.degrees) << (c.word ? c.word : "null");

    // Unknown, empty and null input give an empty string, so the result can be compared or printed
    // without a null check. Case matters: "B" is known, "b" is not.
    TextCase const covers[] = {{"B", "broken"},   {"BKN", "broken"},  {"C", "clear"},    {"F", "few"},
                               {"O", "overcast"}, {"S", "scattered"}, {"X", "obscured"}, {"b", ""},
                               {"", ""},          {nullptr, ""}};
    for (TextCase const& c : covers)
        EXPECT_STREQ(WxTool::getCloudStr(c.in), c.out) << (c.in ? c.in : "null");
}

TEST(WxTool, SignificantCloudLayer) {
    struct Case {
        std::vector<CloudLayer> layers;
        int result;
        char cover;
        float height;
    };
    // Cover and height may come from different layers. With F at 1000, S at 2000, B at 3000 and O
    // at 4000 the cover is the overcast of the top layer, but the height is 3000, where the sky
    // first becomes broken. Below broken, the height moves with a greater cover: '1' at 1000 and
    // '3' at 2000 give '3' at 2000.
    Case const cases[] = {
        {{}, 0, ' ', MISS},
        {{{'C', MISS}}, 1, 'C', MISS},
        {{{'S', 1000}, {'B', 3000}}, 1, 'B', 3000},
        // A few layer above a broken one, or one okta above five, leaves the cover below.
        {{{'B', 1000}, {'F', 3000}}, 1, 'B', 1000},
        {{{'5', 800}, {'1', 3000}}, 1, '5', 800},
        {{{'O', 1000}, {'B', 2000}}, 1, 'O', 1000},
        {{{'X', 1000}, {'B', 2000}}, 1, 'X', 1000},
        {{{'F', 1000}, {'S', 2000}, {'B', 3000}, {'O', 4000}}, 1, 'O', 3000},
        {{{'B', 1000}, {'O', 2000}}, 1, 'O', 1000},
        {{{'1', 1000}, {'3', 2000}}, 1, '3', 2000},
        {{{'S', 1000}, {'X', 2000}}, 1, 'X', 2000},
        {{{'F', 1000}, {'C', 2000}}, 1, 'F', 1000},
        {{{'C', MISS}, {'F', 2000}}, 1, 'F', 2000},
        {{{'S', 1000}, {'s', 2000}}, 1, 'S', 1000},
        {{{'2', 1000}, {'S', 2000}}, 1, 'S', 1000},
    };
    for (Case const& c : cases) {
        // Starts with values that no case expects, so the row without layers proves that the
        // output is reset to a blank cover and a missing height. For that row the layer pointer
        // may be null, with a count of 0.
        CloudLayer out('Q', 1);
        int n = static_cast<int>(c.layers.size());
        EXPECT_EQ(WxTool::setCloud(n, c.layers.data(), out), c.result) << "case with " << n << " layers";
        EXPECT_EQ(out.cover, c.cover) << "first layer " << (n ? c.layers[0].cover : '-');
        EXPECT_FLOAT_EQ(out.height, c.height) << "first layer " << (n ? c.layers[0].cover : '-');
    }
}

// Garbled weather texts from a damaged bulletin must never crash or read past their end.
TEST(WxTool, SurvivesGarbledWeatherTexts) {
    char const alphabet[] = "+-!_VCSHRATSZLWBDFGIPKXUENMO0123456789 /";
    // The fixed seed gives the same texts on each run, so a failure can be repeated.
    std::mt19937 rng(4677);
    for (int k = 0; k < 20000; ++k) {
        std::string s(rng() % 18, ' ');
        // About seven characters in eight come from the letters of real weather groups, so that
        // many texts get past the first checks. The others are any byte from 1 to 255; 0 is left
        // out because it would end the text early. The "- 1" keeps the alphabet's own terminator
        // out.
        for (char& c : s)
            c = rng() % 8 ? alphabet[rng() % (sizeof alphabet - 1)] : static_cast<char>(1 + rng() % 255);
        // The copy has exactly the size of the text and its terminator. A std::string may have
        // spare room behind its end, where a read too far would go unnoticed by a memory checker.
        std::unique_ptr<char[]> text(new char[s.size() + 1]);
        std::memcpy(text.get(), s.c_str(), s.size() + 1);
        String out;
        WxTool::getWeather(text.get(), out);
        WxTool::getSAWeather(text.get(), out);
        EXPECT_LE(out.length(), 6) << s;
        // The code goes on to getWmoWeather below. A text of digits can yield a number far above
        // 99, so that call also meets codes outside its table.
        int ww = WxTool::getWmoFromWeather(text.get());
        EXPECT_GE(ww, 0) << s;
        EXPECT_GE(WxTool::getWmoFromSAWeather(text.get()), 0) << s;
        WxTool::getTextFromWeather(text.get(), out);
        EXPECT_LE(WxTool::getTextFromSAWeather(text.get(), out), 4) << s;
        // No result is checked for these last calls; they only have to return.
        WxTool::decodeDir(text.get());
        WxTool::getCloudStr(text.get());
        WxTool::getWmoWeather(ww);
    }
}
