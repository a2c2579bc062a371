#include "surface/WxTool.h"

#include "core/Const.h"
#include "core/StrLib.h"
#include "core/String.h"
#include "fields/CloudLayer.h"

#include <cstring>

namespace VYK {

namespace {

constexpr float MISSF = static_cast<float>(Const::MISS);
char const* const BLANK = " ";

// A run of WMO code figures and the METAR text they stand for.
struct CodeRow {
    int first, last;
    char const* metar;
};

// Present weather ww reported by a manned station (WMO code table 4677).
CodeRow const wwRows[] = {
    {4, 4, "FU"},       {5, 5, "HZ"},      {6, 6, "DU"},      {7, 7, "SA"},      {8, 8, "PO"},
    {9, 9, "VCSS"},     {10, 10, "BR"},    {12, 12, "MIFG"},  {13, 13, "VCTS"},  {14, 14, "VIRGA"},
    {16, 16, "VCSH"},   {17, 17, "TS"},    {18, 18, "SQ"},    {19, 19, "FC"},    {31, 31, "SS"},
    {35, 35, "+SS"},    {36, 36, "DRSN"},  {37, 37, "+DRSN"}, {38, 38, "BLSN"},  {39, 39, "+BLSN"},
    {40, 40, "VCFG"},   {41, 41, "BCFG"},  {44, 44, "PRFG"},  {45, 45, "FG"},    {49, 49, "FZFG"},
    {50, 51, "-DZ"},    {52, 53, "DZ"},    {54, 55, "+DZ"},   {56, 56, "-FZDZ"}, {57, 57, "FZDZ"},
    {58, 58, "-DZRA"},  {59, 59, "DZRA"},  {60, 61, "-RA"},   {62, 63, "RA"},    {64, 65, "+RA"},
    {66, 66, "-FZRA"},  {67, 67, "FZRA"},  {68, 68, "-RASN"}, {69, 69, "RASN"},  {70, 71, "-SN"},
    {72, 73, "SN"},     {74, 75, "+SN"},   {76, 76, "UP"},    {77, 77, "SG"},    {78, 78, "IC"},
    {79, 79, "PL"},     {80, 80, "-SHRA"}, {81, 81, "SHRA"},  {82, 82, "+SHRA"}, {83, 83, "-SHRASN"},
    {84, 84, "SHRASN"}, {85, 85, "-SHSN"}, {86, 86, "SHSN"},  {87, 87, "-GS"},   {88, 88, "GS"},
    {89, 89, "-GR"},    {90, 90, "GR"},    {95, 95, "TSRA"},  {96, 96, "TSGR"},  {97, 97, "+TSRA"},
    {98, 98, "TSSA"},   {99, 99, "+TSGR"},
};

// Present weather wawa reported by an automatic station (WMO code table 4680).
CodeRow const wawaRows[] = {
    {4, 5, "HZ"},      {18, 18, "SQ"},    {27, 29, "BS"},    {31, 31, "BCFG"},  {32, 34, "FG"},
    {35, 35, "FZFG"},  {41, 41, "-RA"},   {42, 42, "+RA"},   {43, 43, "-RA"},   {44, 44, "+RA"},
    {45, 45, "-SN"},   {46, 46, "+SN"},   {47, 47, "-FZRA"}, {48, 48, "+FZRA"}, {51, 51, "-DZ"},
    {52, 52, "DZ"},    {53, 53, "+DZ"},   {54, 54, "-FZDZ"}, {55, 55, "FZDZ"},  {56, 56, "+FZDZ"},
    {57, 57, "-DZRA"}, {58, 58, "DZRA"},  {61, 61, "-RA"},   {62, 62, "RA"},    {63, 63, "+RA"},
    {64, 64, "-FZRA"}, {65, 65, "FZRA"},  {66, 66, "+FZRA"}, {67, 67, "-RASN"}, {68, 68, "RASN"},
    {71, 71, "-SN"},   {72, 72, "SN"},    {73, 73, "+SN"},   {74, 74, "-PE"},   {75, 75, "PE"},
    {76, 76, "+PE"},   {81, 81, "-SHRA"}, {82, 82, "SHRA"},  {83, 84, "+SHRA"}, {85, 85, "-SHSN"},
    {86, 86, "SHSN"},  {87, 87, "+SHSN"}, {91, 91, "TS"},    {92, 92, "TSRA"},  {93, 93, "TSGR"},
    {94, 94, "TS"},    {95, 95, "+TSRA"}, {96, 96, "+TSGR"},
};

// SAO weather codes and their METAR text; only whole codes match.
struct SaoRow {
    char const* sao;
    char const* metar;
};
SaoRow const saoRows[] = {
    {"K", "FU"},        {"H", "HZ"},      {"BD", "BLDU"},    {"D", "DU"},       {"GF", "MIFG"},
    {"IF", "FZFG"},     {"F", "FG"},      {"T+", "+TS"},     {"T", "TS"},       {"L-", "-DZ"},
    {"L+", "+DZ"},      {"L", "DZ"},      {"ZL-", "-FZDZ"},  {"ZL+", "+FZDZ"},  {"ZL", "FZDZ"},
    {"RW-", "-SHRA"},   {"RW+", "+SHRA"}, {"RW", "SHRA"},    {"R-", "-RA"},     {"R+", "+RA"},
    {"R", "RA"},        {"ZR-", "-FZRA"}, {"ZR+", "+FZRA"},  {"ZR", "FZRA"},    {"SW-", "-SHSN"},
    {"SW+", "+SHSN"},   {"SW", "SHSN"},   {"S-", "-SN"},     {"S+", "+SN"},     {"IP", "PE"},
    {"IC", "IC"},       {"SG", "SG"},     {"TRW-", "-TSRA"}, {"TRW+", "+TSRA"}, {"TRW", "TSRA"},
    {"TRW+A", "+TSGR"},
};

// The parts of an SAO code that two-letter METAR elements fill.
enum class SaoPart { IGNORED, DESCRIPTOR, PRECIPITATION, OBSCURATION };
struct MetarElement {
    char const* code;
    SaoPart part;
    char const* sao;
};
MetarElement const metarElements[] = {
    {"MI", SaoPart::IGNORED, ""},         {"BC", SaoPart::IGNORED, ""},
    {"DR", SaoPart::DESCRIPTOR, "B"},     {"BL", SaoPart::DESCRIPTOR, "B"},
    {"TS", SaoPart::DESCRIPTOR, "T"},     {"SH", SaoPart::DESCRIPTOR, "W"},
    {"FZ", SaoPart::DESCRIPTOR, "Z"},     {"DZ", SaoPart::PRECIPITATION, "L"},
    {"RA", SaoPart::PRECIPITATION, "R"},  {"SN", SaoPart::PRECIPITATION, "S"},
    {"SG", SaoPart::PRECIPITATION, "SG"}, {"GS", SaoPart::PRECIPITATION, "IP"},
    {"PE", SaoPart::PRECIPITATION, "IP"}, {"PL", SaoPart::PRECIPITATION, "IP"},
    {"IC", SaoPart::PRECIPITATION, "IC"}, {"UP", SaoPart::PRECIPITATION, "IC"},
    {"FG", SaoPart::OBSCURATION, "F"},    {"BR", SaoPart::OBSCURATION, "F"},
    {"HZ", SaoPart::OBSCURATION, "H"},    {"SA", SaoPart::OBSCURATION, "D"},
    {"DU", SaoPart::OBSCURATION, "D"},    {"FU", SaoPart::OBSCURATION, "K"},
};

// The first prefix that a text begins with gives the value.
struct PrefixRow {
    char const* prefix;
    int ww;
};

// ww of a METAR text; order matters where one prefix begins another.
PrefixRow const metarToWw[] = {
    {"FU", 4},     {"HZ", 5},     {"FG", 44},    {"MIFG", 12},  {"+TSGR", 99}, {"+TSRA", 97}, {"-TSRA", 95},
    {"TSRA", 95},  {"TS", 17},    {"+SHRA", 81}, {"-SHRA", 80}, {"SHRA", 81},  {"+RA", 65},   {"-RA", 61},
    {"RA", 63},    {"+SHSN", 86}, {"SHSN", 86},  {"+SN", 75},   {"-SN", 71},   {"SG", 77},    {"SN", 73},
    {"+DZ", 55},   {"-DZ", 51},   {"DZ", 53},    {"+FZRA", 67}, {"-FZRA", 66}, {"FZRA", 67},  {"+FZDZ", 57},
    {"-FZDZ", 56}, {"FZDZ", 57},  {"BLDU", 7},   {"DRSN", 36},  {"BLSN", 38},  {"PL", 79},    {"IC", 78},
    {"FZFG", 44},  {"DU", 6},
};

// ww of an SAO code, longer prefixes of one letter before shorter ones.
PrefixRow const saoToWw[] = {
    {"BD", 7},   {"BS", 38}, {"B", 0},   {"D", 6},    {"F", 44},     {"GF", 12},   {"G", 0},    {"H", 5},
    {"IP", 79},  {"IC", 78}, {"IF", 44}, {"I", 0},    {"K", 4},      {"L+", 55},   {"L-", 51},  {"L", 53},
    {"RW-", 80}, {"RW", 81}, {"R+", 65}, {"R-", 61},  {"R", 63},     {"SG", 77},   {"SP", 77},  {"SW-", 85},
    {"SW", 86},  {"S+", 75}, {"S-", 71}, {"S", 73},   {"TRW+A", 99}, {"TRW+", 97}, {"TRW", 95}, {"TR+", 97},
    {"TR", 95},  {"T+", 97}, {"T", 17},  {"ZR-", 66}, {"ZR", 67},    {"ZL-", 56},  {"ZL", 57},  {"Z", 0},
};

// Words of an SAO code and the number of its characters they describe. A null text leaves
// the caller's text as it was.
struct SaoTextRow {
    char const* prefix;
    char const* text;
    int used;
};
SaoTextRow const saoTexts[] = {
    {"A", "hail", 1},
    {"BD", "blowing dust", 2},
    {"BS", "blowing snow", 2},
    {"B", nullptr, 0},
    {"D", "dust", 1},
    {"F", "fog", 1},
    {"H", "haze", 1},
    {"K", "smoke", 1},
    {"GF", "ground fog", 1},
    {"G", nullptr, 0},
    {"IP", "ice pellets", 2},
    {"IC", "ice crystals", 2},
    {"IF", "ice fog", 2},
    {"I", nullptr, 0},
    {"L+", "heavy drizzle", 2},
    {"L-", "light drizzle", 2},
    {"L", "moderate drizzle", 1},
    {"RW+", "heavy rain showers", 3},
    {"RW-", "light rain showers", 3},
    {"RW", "moderate rain showers", 2},
    {"R+", "heavy rain", 2},
    {"R-", "light rain", 2},
    {"R", "moderate rain", 1},
    {"S+", "heavy snow", 2},
    {"S-", "light snow", 2},
    {"SG", "snow grains", 2},
    {"SP", "snow pellets", 2},
    {"SW+", "heavy snow showers", 3},
    {"SW-", "light snow showers", 3},
    {"SW", "moderate snow showers", 2},
    {"S", "moderate snow", 1},
    {"TRW+", "heavy thunderstorm", 4},
    {"TRW-", "light thunderstorm", 4},
    {"TRW", "moderate thunderstorm", 3},
    {"TR+", "heavy thunderstorm", 3},
    {"TR-", "light thunderstorm", 3},
    {"TR", "moderate thunderstorm", 2},
    {"T+", "heavy thunder", 2},
    {"T-", "light thunder", 2},
    {"T", "thunder", 1},
    {"ZR+", "heavy freezing rain", 3},
    {"ZL+", "heavy freezing rain", 3},
    {"ZR-", "light freezing rain", 3},
    {"ZL-", "light freezing rain", 3},
    {"ZR", "moderate freezing rain", 2},
    {"ZL", "moderate freezing rain", 2},
    {"Z", nullptr, 0},
};

// How a METAR element changes the words of a group.
enum class Say {
    LIGHT,     // intensity, and the word
    HEAVY,     // intensity, and the word
    TAIL,      // the word becomes the tail said last
    ADD_TAIL,  // the word is added to the tail
    WORD,      // the word
    MODERATED, // "moderate" first when no intensity was given
    SHOWERS,   // the tail becomes showers
};
// Elements of a group in the order they are looked for; at most one of each step is said.
struct WordRow {
    int step;
    char const* code;
    Say say;
    char const* word;
};
WordRow const metarWords[] = {
    {1, "-", Say::LIGHT, "light"},
    {1, "+", Say::HEAVY, "heavy"},
    {2, "NSW", Say::TAIL, "none significant"},
    {3, "VC", Say::ADD_TAIL, "in vicinty"},
    {4, "MI", Say::WORD, "shallow"},
    {4, "BC", Say::WORD, "patches"},
    {4, "DR", Say::WORD, "low drifting"},
    {4, "BL", Say::WORD, "blowing"},
    {5, "TSRA", Say::MODERATED, "thunderstorms"},
    {5, "TS", Say::WORD, "thunder"},
    {6, "SH", Say::SHOWERS, ""},
    {7, "FZ", Say::WORD, "freezing"},
    {8, "DZ", Say::MODERATED, "drizzle"},
    {8, "RA", Say::MODERATED, "rain"},
    {8, "SN", Say::MODERATED, "snow"},
    {8, "SG", Say::MODERATED, "snow grains"},
    {8, "GS", Say::MODERATED, "small hail/pellets"},
    {8, "PE", Say::MODERATED, "ice pellets"},
    {8, "IC", Say::MODERATED, "ice crystals"},
    {9, "BR", Say::WORD, "light fog"},
    {9, "FG", Say::WORD, "fog"},
    {9, "HZ", Say::WORD, "haze"},
    {9, "SA", Say::WORD, "sand"},
    {9, "DU", Say::WORD, "dust"},
    {9, "FU", Say::WORD, "smoke"},
};

// WMO visibility codes 90..99, in statute miles.
float const visDecile[] = {MISSF, 0.03125f, 0.125f, 0.3125f, 0.625f, 1.25f, 2.5f, 6.25f, 12.5f, 31.25f};

// Cloud-base codes 0..9 in feet, and the upper bounds in feet of codes 0..8 (the WMO ranges
// in metres: 50, 100, 200, 300, 600, 1000, 1500, 2000, 2500).
float const cloudBaseFt[] = {100, 200, 400, 700, 1500, 3000, 4500, 6000, 7500, 12000};
float const cloudBaseTopFt[] = {164, 328, 656, 984, 1968, 3281, 4921, 6562, 8202};

struct CompassRow {
    char const* word;
    float degrees;
};
CompassRow const compass[] = {
    {"N", 0},    {"NNE", 22.5f},  {"NE", 45},  {"ENE", 67.5f},  {"E", 90},   {"ESE", 112.5f},
    {"SE", 135}, {"SSE", 157.5f}, {"S", 180},  {"SSW", 202.5f}, {"SW", 225}, {"WSW", 247.5f},
    {"W", 270},  {"WNW", 292.5f}, {"NW", 315}, {"NNW", 337.5f},
};

struct CoverWord {
    char cover;
    char const* word;
};
CoverWord const coverWords[] = {
    {'B', "broken"}, {'C', "clear"}, {'F', "few"}, {'O', "overcast"}, {'S', "scattered"}, {'X', "obscured"},
};

char const* lookup(CodeRow const* rows, int n, int code) {
    for (int k = 0; k < n; ++k)
        if (code >= rows[k].first && code <= rows[k].last)
            return rows[k].metar;
    return BLANK;
}

inline bool startsWith(char const* s, char const* prefix) {
    return std::strncmp(s, prefix, std::strlen(prefix)) == 0;
}

inline bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The decimal number at the start of a text, saturated so that a garbled code cannot overflow.
int leadingNumber(char const* s) {
    long v = 0;
    for (; isDigit(*s); ++s)
        if (v < 100000000L)
            v = v * 10 + (*s - '0');
    return static_cast<int>(v);
}

int firstPrefix(PrefixRow const* rows, int n, char const* text) {
    for (int k = 0; k < n; ++k)
        if (startsWith(text, rows[k].prefix))
            return rows[k].ww;
    return 0;
}

// The SAO code of a stored weather that is not WMO digits, cut to `keep` characters.
void saoOfStored(char const* stored, int keep, String& sao) {
    if (*stored == '!')
        WxTool::getSAWeather(stored, sao);
    else
        sao.copy(stored, keep);
    if (sao.length() > keep)
        sao.trunc(keep);
}

void addWord(String& out, char const* word) {
    if (!*word)
        return;
    if (out.length() > 0)
        out.append(' ');
    out.append(word);
}

template <class T, int N> constexpr int count(T const (&)[N]) { return N; }

// Cover classes of the significant layer, and how much of the sky each cover stands for.
enum class Cover { FEW, SCATTERED, BROKEN, OBSCURED, OTHER };

Cover classOf(char c) {
    switch (c) {
    case 'F':
    case '1':
        return Cover::FEW;
    case '2':
    case '3':
    case 'S':
        return Cover::SCATTERED;
    case '4':
    case '5':
    case '6':
    case '7':
    case '8':
    case 'B':
    case 'O':
        return Cover::BROKEN;
    case '9':
    case 'X':
        return Cover::OBSCURED;
    default:
        return Cover::OTHER;
    }
}

// Oktas a cover stands for at least, so that covers given as letters and as digits compare.
int oktas(char c) {
    if (isDigit(c))
        return c - '0';
    switch (c) {
    case 'F':
        return 1;
    case 'S':
        return 3;
    case 'B':
        return 5;
    case 'O':
        return 8;
    case 'X':
        return 9;
    default:
        return 0;
    }
}

// The cover of a higher layer replaces the one found so far only when it does not lower it.
void raiseCover(CloudLayer& out, char c) {
    if (oktas(c) > oktas(out.cover))
        out.cover = c;
}

// A layer that is no cloud (clear, thin or unknown cover) clears the result unless a cover
// above one okta was already found.
void clearUnlessCovered(CloudLayer& out) {
    if (static_cast<unsigned char>(out.cover) <= '1')
        out.set('C', MISSF);
}

} // namespace

char const* WxTool::getWmoWeather(int ww) { return lookup(wwRows, count(wwRows), ww); }

char const* WxTool::getWmoAutoWeather(int wawa) { return lookup(wawaRows, count(wawaRows), wawa); }

int WxTool::getWeather(char const* sao, String& out) {
    if (!sao)
        return 1;
    for (SaoRow const& row : saoRows)
        if (std::strcmp(sao, row.sao) == 0) {
            out.copy(row.metar);
            break;
        }
    return 1;
}

int WxTool::getSAWeather(char const* metar, String& out) {
    char intensity[2] = "";
    char const* descriptor = "";
    char const* precipitation = "";
    char const* obscuration = "";
    char const* s = metar ? metar : "";
    if (*s == '!')
        ++s;
    // Only the first group counts: anything that is no known element ends it.
    for (;;) {
        if (*s == '-' || *s == '+') {
            intensity[0] = *s++;
            continue;
        }
        if (s[0] == 'V' && s[1] == 'C') {
            out.copy("");
            return 1;
        }
        MetarElement const* hit = nullptr;
        for (MetarElement const& e : metarElements)
            if (s[0] == e.code[0] && s[1] == e.code[1] &&
                (e.part != SaoPart::PRECIPITATION || !*precipitation)) {
                hit = &e;
                break;
            }
        if (!hit)
            break;
        if (hit->part == SaoPart::DESCRIPTOR)
            descriptor = hit->sao;
        else if (hit->part == SaoPart::PRECIPITATION)
            precipitation = hit->sao;
        else if (hit->part == SaoPart::OBSCURATION)
            obscuration = hit->sao;
        s += 2;
    }
    char sao[16] = "";
    if (!*precipitation) {
        StrLib::copy(sao, sizeof sao, *obscuration ? obscuration : (*descriptor == 'T' ? "T" : ""));
    } else if (*descriptor == 'W') {
        StrLib::copy(sao, sizeof sao, precipitation);
        StrLib::append(sao, sizeof sao, "W");
        StrLib::append(sao, sizeof sao, intensity);
    } else {
        StrLib::copy(sao, sizeof sao, descriptor);
        StrLib::append(sao, sizeof sao, precipitation);
        StrLib::append(sao, sizeof sao, intensity);
    }
    out.copy(sao);
    return 1;
}

int WxTool::getWmoFromWeather(char const* stored) {
    if (!stored)
        return 0;
    if (isDigit(*stored))
        return leadingNumber(stored);
    String metar;
    if (*stored == '!')
        metar.copy(stored + 1);
    else
        getWeather(stored, metar);
    // Only the first groups of a long weather text are looked at.
    if (metar.length() > 9)
        metar.trunc(9);
    return firstPrefix(metarToWw, count(metarToWw), metar.get());
}

int WxTool::getWmoFromSAWeather(char const* stored) {
    if (!stored)
        return 0;
    if (isDigit(*stored))
        return leadingNumber(stored);
    String sao;
    saoOfStored(stored, 9, sao);
    return firstPrefix(saoToWw, count(saoToWw), sao.get());
}

int WxTool::getTextFromWeather(char const* metar, String& out) {
    out.clear();
    if (!metar)
        return 0;
    char const* s = metar;
    if (*s == '!')
        ++s;
    if (*s == '_')
        ++s;
    String tail;
    bool intensity = false;
    bool any = false;
    int said = 0; // the step that matched last
    for (WordRow const& row : metarWords) {
        if (row.step == said || !startsWith(s, row.code))
            continue;
        said = row.step;
        any = true;
        s += std::strlen(row.code);
        switch (row.say) {
        case Say::LIGHT:
        case Say::HEAVY:
            intensity = true;
            addWord(out, row.word);
            break;
        case Say::TAIL:
            tail.copy(row.word);
            break;
        case Say::ADD_TAIL:
            addWord(tail, row.word);
            break;
        case Say::WORD:
            addWord(out, row.word);
            break;
        case Say::MODERATED:
            if (!intensity)
                addWord(out, "moderate");
            addWord(out, row.word);
            break;
        case Say::SHOWERS:
            tail.copy(tail.length() > 0 ? "showers in vicinity" : "showers");
            break;
        }
    }
    addWord(out, tail.get());
    return any ? 1 : 0;
}

int WxTool::getTextFromSAWeather(char const* stored, String& out) {
    if (!stored) {
        out.clear();
        return 0;
    }
    String sao;
    if (isDigit(*stored))
        getSAWeather(getWmoWeather(leadingNumber(stored)), sao);
    else
        saoOfStored(stored, 14, sao);
    for (SaoTextRow const& row : saoTexts)
        if (startsWith(sao.get(), row.prefix)) {
            if (!row.text)
                return 0;
            out.copy(row.text);
            return row.used;
        }
    out.clear();
    return 0;
}

float WxTool::getWmoVis(int vv) {
    // A negative code is a missing group, not a visibility.
    if (vv < 0 || vv > 99)
        return MISSF;
    if (vv <= 50)
        return vv * 0.0625f;
    if (vv <= 80)
        return (vv - 50) / 1.6f;
    if (vv <= 89)
        return ((vv - 80) * 5 + 30) / 1.6f;
    return visDecile[vv - 90];
}

float WxTool::getWmoCldBase(int h) { return h >= 0 && h <= 9 ? cloudBaseFt[h] : MISSF; }

int WxTool::getWmoCeilingToCode(float feet) {
    // A missing height, being negative, falls in the lowest range.
    int code = 0;
    while (code < count(cloudBaseTopFt) && feet >= cloudBaseTopFt[code])
        ++code;
    return code;
}

float WxTool::decodeDir(char const* word) {
    if (word)
        for (CompassRow const& row : compass)
            if (std::strcmp(word, row.word) == 0)
                return row.degrees;
    return MISSF;
}

char const* WxTool::getCloudStr(char const* cover) {
    if (cover)
        for (CoverWord const& row : coverWords)
            if (*cover == row.cover)
                return row.word;
    return "";
}

int WxTool::setCloud(int n, CloudLayer const* layers, CloudLayer& out) {
    out.set(' ', MISSF);
    if (n < 1 || !layers)
        return 0;
    if (n == 1) {
        out = layers[0];
        return 1;
    }
    for (int k = 0; k < n; ++k) {
        char const c = layers[k].cover;
        float const h = layers[k].height;
        char const held = out.cover;
        switch (classOf(c)) {
        case Cover::FEW:
            if (held == 'C' || held == ' ')
                out.height = h;
            raiseCover(out, c);
            clearUnlessCovered(out);
            break;
        case Cover::SCATTERED:
            if (held == ' ' || held == 'C' || held == 'F')
                out.height = h;
            raiseCover(out, c);
            break;
        case Cover::BROKEN:
            if (held == ' ' || held == 'C' || held == 'F' || held == 'S')
                out.height = h;
            raiseCover(out, c);
            break;
        case Cover::OBSCURED:
            out.set(c, h);
            break;
        case Cover::OTHER:
            clearUnlessCovered(out);
            break;
        }
    }
    return 1;
}

} // namespace VYK
