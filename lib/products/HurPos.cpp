/*
 * Holds one position of a tropical cyclone and turns its numeric codes into text. A wind in knots
 * becomes an intensity level, and basin, type and level then select abbreviations and labels from
 * constant tables. The lookups check their codes before indexing, so an unknown code gives an
 * empty text or the "unknown" basin instead of a read outside a table. formatLine and print build
 * their output from these lookups and the fields, which init sets to empty or missing.
 */
#include "products/HurPos.h"

#include "core/Const.h"
#include "core/StrLib.h"
#include "core/Vyk.h"

#include <cstdio>

namespace VYK {

namespace {

constexpr int M = Const::MISS;

struct BasinRow {
    char const* loc;
    char const* abbr;
    char const* word;
};
// Index 0 serves every code outside 1-7.
constexpr BasinRow basins[] = {
    {"unknown", "UN", "Unknown"},           {"atlantic", "AT", "Atlantic"},
    {"e_pacific", "EP", "Eastern Pacific"}, {"c_pacific", "CP", "Central Pacific"},
    {"w_pacific", "WP", "Western Pacific"}, {"s_pacific", "SP", "Southern Pacific"},
    {"n_indian", "NI", "Northern Indian"},  {"s_indian", "SI", "Southern Indian"}};

// Codes outside 1-7 are folded onto row 0, so basin 9 reads "Unknown" and callers need no check of
// their own.
BasinRow const& basinRow(int basin) { return basins[basin >= 1 && basin <= 7 ? basin : 0]; }

// Lowest wind of each level, knots, strongest first: the Saffir-Simpson categories (category 5
// from 137 kt) with the super typhoon threshold (130 kt) splitting category 4.
struct LevelRow {
    int level;
    float wind;
};
constexpr LevelRow levelWinds[] = {{HurPos::CAT5, 137}, {HurPos::CAT4_SUPER, 130}, {HurPos::CAT4, 113},
                                   {HurPos::CAT3, 96},  {HurPos::CAT2, 83},        {HurPos::CAT1, 64},
                                   {HurPos::STORM, 34}};

// Indexed directly by level; the empty entry at 0 keeps level 1 on "W" and level 9 on "S5", so the
// order must follow the level codes.
constexpr char const* levelAbbrs[] = {"", "W", "D", "S", "S1", "S2", "S3", "S4", "S4S", "S5"};
constexpr char const* typeAbbrs[] = {"T", "P", "S", "E", "R"};
constexpr char const* tropicalWords[] = {"WV", "TD", "TS", "HU"};

// Labels of levels 4-9 of a tropical storm by basin family.
constexpr char const* hurricaneLabels[] = {"HURRICANE-1", "HURRICANE-2", "HURRICANE-3",
                                           "HURRICANE-4", "HURRICANE-4", "HURRICANE-5"};
constexpr char const* typhoonLabels[] = {"TYPHOON-1", "TYPHOON-2",       "TYPHOON-3",
                                         "TYPHOON-4", "SUPER TYPHOON-4", "SUPER TYPHOON-5"};
constexpr char const* cycloneLabels[] = {"CYCLONE-1", "CYCLONE-2", "CYCLONE-3",
                                         "CYCLONE-4", "CYCLONE-4", "CYCLONE-5"};

// Labels of levels 2-4 of the types 1-3.
constexpr char const* otherLabels[3][3] = {
    {"POST-TROPICAL DEPRESSION", "POST-TROPICAL STORM", "POST-TROPICAL STORM-1"},
    {"SUBTROPICAL DEPRESSION", "SUBTROPICAL STORM", "SUBTROPICAL STORM-1"},
    {"EXTRATROPICAL DEPRESSION", "EXTRATROPICAL STORM", "EXTRATROPICAL STORM-1"}};

} // namespace

HurPos::HurPos() { init(); }

// Missing numbers are stored as the float form of M, the same conversion getLevel compares with,
// so its equality test is exact.
int HurPos::init() {
    basin = 0;
    name[0] = 0;
    num[0] = 0;
    date.init();
    lat = lon = wind = pres = static_cast<float>(M);
    level = M;
    type = M;
    return 1;
}

int HurPos::getSeason() const {
    if (date.year == M)
        return M;
    // Southern seasons run across the new year: November 2019 in the South Pacific counts as
    // season 2020, March 2020 also as 2020. A missing month leaves the year unchanged.
    bool south = basin == S_PACIFIC || basin == S_INDIAN;
    return south && date.month != M && date.month >= 7 ? date.year + 1 : date.year;
}

int HurPos::getLevel(float windKnots) {
    if (windKnots == static_cast<float>(M))
        return DEPRESSION;
    // The first threshold reached wins, which is why the table must stay in descending order: 100
    // kt fails 137, 130 and 113 and stops at 96, category 3.
    for (auto const& r : levelWinds)
        if (windKnots >= r.wind)
            return r.level;
    // Winds under 34 kt end here, as a missing wind does above; a wave is never derived from wind.
    return DEPRESSION;
}

char const* HurPos::getLoc(int b) { return basinRow(b).loc; }

char const* HurPos::getLocAbbr(int b) { return basinRow(b).abbr; }

char const* HurPos::getLocName(int b) { return basinRow(b).word; }

char const* HurPos::getType(int t, int lev) {
    if (t == TROPICAL) {
        if (lev < WAVE || lev == M)
            return "";
        // Levels 1-3 map to entries 0-2, and all hurricane levels share entry 3, "HU".
        return tropicalWords[lev >= CAT1 ? 3 : lev - 1];
    }
    if (t >= POST_TROPICAL && t <= REMNANT)
        return typeAbbrs[t];
    return "";
}

// The result is a type code, not a truth value: 0 for one of the four tropical words, 1 for any
// other word.
int HurPos::getType(char const* word) {
    for (char const* w : tropicalWords)
        if (StrLib::equal(word, w))
            return 0;
    return 1;
}

char const* HurPos::getTypeAbbr(int t) { return t >= TROPICAL && t <= REMNANT ? typeAbbrs[t] : ""; }

char const* HurPos::getLevelAbbr(int lev) { return lev >= WAVE && lev <= CAT5 ? levelAbbrs[lev] : ""; }

char const* HurPos::getLabel(int b, int t, int lev) {
    if (t == REMNANT)
        return "REMNANT";
    // Type 2 at level 3 reads row 1, column 1: "SUBTROPICAL STORM". Waves and levels above
    // category 1 have no label for these types.
    if (t >= POST_TROPICAL && t <= EXTRATROPICAL)
        return lev >= DEPRESSION && lev <= CAT1 ? otherLabels[t - 1][lev - DEPRESSION] : "";
    if (t != TROPICAL)
        return "";
    if (lev == DEPRESSION)
        return "TROPICAL DEPRESSION";
    if (lev == STORM)
        return "TROPICAL STORM";
    if (lev < CAT1 || lev > CAT5)
        return "";
    // The range test above keeps k within 0-5. Level 8 gives k = 4, "SUPER TYPHOON-4" in the
    // western Pacific but "HURRICANE-4" in the Atlantic.
    int k = lev - CAT1;
    if (b == ATLANTIC || b == E_PACIFIC)
        return hurricaneLabels[k];
    if (b == W_PACIFIC)
        return typhoonLabels[k];
    if (b == S_PACIFIC || b == N_INDIAN || b == S_INDIAN)
        return cycloneLabels[k];
    return "";
}

bool HurPos::validName(char const* text) {
    int n = StrLib::length(text);
    // A length equal to NAME_SIZE is refused too, leaving room for the terminating null.
    if (n < 1 || n >= NAME_SIZE)
        return false;
    for (char const* c = text; *c; ++c)
        if (!((*c >= 'A' && *c <= 'Z') || (*c >= '0' && *c <= '9') || *c == '-'))
            return false;
    return true;
}

int HurPos::formatLine(char* out, int size) const {
    // The dashes are padded to the widths of the number formats, 5 and 6 characters, so columns
    // stay aligned when a value is not above zero.
    char windText[16] = "    -", presText[16] = "     -";
    if (wind > 0)
        std::snprintf(windText, sizeof windText, " %4.0f", wind);
    if (pres > 0)
        std::snprintf(presText, sizeof presText, " %5.0f", pres);
    StrLib::printf(out, size, "%3s %6.2f %7.2f %2.2d/%2.2d/%2.2dZ%s%s %s\n", num, lat, lon, date.month,
                   date.day, date.hour, windText, presText, getLabel(basin, type, level));
    return 1;
}

int HurPos::print() const {
    Vyk::printf("Name: %s\n", name);
    Vyk::printf("Location: %s\n", basinRow(basin).word);
    Vyk::printf("Num: %s\n", num);
    Vyk::printf("Date: ");
    date.print();
    Vyk::printf("Location: %.1f %.1f\n", lat, lon);
    Vyk::printf("Wind: %.0f\n", wind);
    Vyk::printf("Min Pres: %.0f\n", pres);
    Vyk::printf("Type: %s\n", getTypeAbbr(type));
    Vyk::printf("Level: %s\n", getLevelAbbr(level));
    return 1;
}

} // namespace VYK
