#include "surface/SaoTool.h"

#include "core/Const.h"
#include "core/StrLib.h"
#include "core/Vyk.h"
#include "surface/ScanPattern.h"
#include "surface/Scanp.h"
#include "surface/SfcData.h"
#include "surface/SfcWmoData.h"

#include <cstring>
#include <initializer_list>

namespace VYK {

namespace {

constexpr float MISSF = static_cast<float>(Const::MISS);
inline bool present(float v) { return v != MISSF; }

// Region classes of the report's origin; ALL marks rows that every class tries.
enum class Cls { ALL, US, CANADA, MEXICO, OTHER };

// Automated station kinds named after the type word.
enum Kind { NO_KIND = 0, AMOS = 1, AO2 = 2, AWOS = 3 };

// Remark groups of the newer style; the old 24-hour amount is refused right after two of them.
enum class Style { OLD, NEW, NEW_CLOUD, NEW_PTEND };

// What one scan stores, in the order of the pattern's storing directives: integers, floats or
// texts of a whole scanner field, or an integer followed by floats.
struct Fields {
    int d[4];
    float f[8];
    char s[2][Scanp::FIELD_SIZE];
};

struct Ctx {
    Scanp sc;
    SfcData& obs;
    Cls cls;
    int kind = NO_KIND;
    int fileHour; // hour of the bulletin file's date
    Style lastNew = Style::OLD;
    Fields v;

    Ctx(char const* text, SfcData& o, Cls c, int hour) : sc(text), obs(o), cls(c), fileHour(hour) {}
};

// The storing directives of a pattern as a signature: 'i' an integer, 'f' a float, 's' a text.
// Returns the number of directives, storing or not; a directive the scanner cannot read ends it,
// as it ends a scan.
int signature(char const* pattern, char* sig, int size) {
    int n = 0;
    int k = 0;
    for (ScanPattern::Element const& e : Scanp::prepare(pattern).elements()) {
        if (e.kind == ScanPattern::Element::BAD)
            break;
        if (e.kind != ScanPattern::Element::FIELD)
            continue;
        char kind = 's';
        if (e.conv == 'd' || e.conv == 'D' || e.conv == 'n')
            kind = 'i';
        else if (e.conv == 'f' || e.conv == 'F')
            kind = 'f';
        ++n;
        if (e.store && k < size - 1)
            sig[k++] = kind;
    }
    sig[k] = 0;
    return n;
}

bool allOf(char const* sig, char kind, int most) {
    int n = 0;
    for (; sig[n]; ++n)
        if (sig[n] != kind)
            return false;
    return n <= most;
}

// Scans with destinations of the kinds the pattern stores; a pattern whose signature has no
// destinations here is refused (-1) rather than given the wrong ones. `directives` receives the
// pattern's number of directives.
int scanFields(Scanp& sc, char const* pattern, Fields& v, int& directives) {
    char sig[12];
    directives = signature(pattern, sig, sizeof sig);
    v = Fields{}; // the c conversion leaves its text unterminated
    if (!sig[0])
        return sc.scan(pattern);
    if (allOf(sig, 'i', 4))
        return sc.scan(pattern, &v.d[0], &v.d[1], &v.d[2], &v.d[3]);
    if (allOf(sig, 'f', 8))
        return sc.scan(pattern, &v.f[0], &v.f[1], &v.f[2], &v.f[3], &v.f[4], &v.f[5], &v.f[6], &v.f[7]);
    if (allOf(sig, 's', 2))
        return sc.scan(pattern, v.s[0], v.s[1]);
    if (sig[0] == 'i' && allOf(sig + 1, 'f', 2))
        return sc.scan(pattern, &v.d[0], &v.f[0], &v.f[1]);
    Vyk::outDebug("SaoTool: no destinations for %s\n", pattern);
    return -1;
}

// The pattern fits at the scanner's position: `need` directives matched (0: all of them).
bool fits(Scanp& sc, char const* pattern, Fields& v, int need = 0) {
    int directives = 0;
    int n = scanFields(sc, pattern, v, directives);
    return n >= 0 && n >= (need > 0 ? need : directives);
}

bool skip(Ctx& c, char const* pattern, int need = 0) {
    if (!fits(c.sc, pattern, c.v, need))
        return false;
    c.sc.inc();
    return true;
}

// The pattern's literals cover at least n characters at the scanner's position.
bool covers(Scanp& sc, char const* pattern, int n) {
    sc.scan(pattern);
    return sc.advance >= n;
}

// Passes over a run of blanks; a pattern element alone would fail on a report's end.
void skipBlanks(Scanp& sc) {
    while (sc.getChar(0) == ' ' || sc.getChar(0) == '\t')
        sc.inc(1);
}

// Three coded pressure digits in mb: tenths above 900 or above 1000.
float pressureRule(float p) {
    if (!present(p) || p < 0)
        return MISSF;
    return p > 500 ? 900 + p / 10 : 1000 + p / 10;
}

float fahrenheitToCelsius(float t) { return present(t) ? (t - 32) * 5 / 9 : t; }

// The 3-hour amount at most hours, the 6-hour amount at the main synoptic hours.
float& periodAmount(SfcData& obs) {
    int hour = obs.getHour();
    return hour != Const::MISS && hour % 6 == 0 ? obs.prec6 : obs.prec3;
}

float inchesToMm(float inches) { return inches * 25.4f; }

// Maximum and minimum temperatures carry a sign hundred: 1000 and above are below zero.
float signedTemp(float v) { return present(v) && v >= 1000 ? 1000 - v : v; }

// ---------------------------------------------------------------------------------------------
// Station and type words.

// Words that may stand between the station and the sky, each tried once, in this order.
struct HeaderWord {
    char const* pattern;
    void (*take)(Ctx&);
};

HeaderWord const HEADER_WORDS[] = {
    {"%(COR|RTD) ", nullptr},
    {"%2d%2d ",
     [](Ctx& c) {
         c.obs.date.adjustHour(c.v.d[0]);
         c.obs.date.setMinute(c.v.d[1]);
     }},
    {"%*(SA|SP|RS|SM) %*4d ", nullptr},
    {"%(AUTO1|AUTO2|AUTO3|AUTO4|AUTO5|AUTO6|AUTO7|AUTO8|AUTOB) ", nullptr},
    {"%(UA|FINO|TEST|RTD|SAWR|RADAT|AUTO|DLAD) ", nullptr},
    {"%(AMOS|RAMOS|AWOS) ", [](Ctx& c) { c.kind = c.v.s[0][1] == 'W' ? AWOS : AMOS; }},
    {"%(A02A|AO2A|A02|AO2) ", [](Ctx& c) { c.kind = AO2; }},
    {"%(COR) ", nullptr},
};

// ---------------------------------------------------------------------------------------------
// Sky.

// Mexican cover words and the cover letters they stand for.
struct CoverWord {
    char const* word;
    char cover;
};
CoverWord const MEXICAN_COVERS[] = {{"DESP", 'C'}, {"DSP", 'C'}, {"MNU", 'S'},
                                    {"NUB", 'B'},  {"CDO", 'O'}, {"X", 'X'}};

char mexicanCover(char const* word) {
    for (CoverWord const& w : MEXICAN_COVERS)
        if (StrLib::equal(word, w.word))
            return w.cover;
    return ' ';
}

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Layers from the ground up, each read with a look-ahead scanner so that a height is taken only
// together with the cover word after it: a lone number before the visibility is not a layer.
void decodeSky(Ctx& c) {
    SfcData& obs = c.obs;
    int layer = 0;
    bool first = true;
    for (;;) {
        Scanp la = c.sc;
        if (fits(la, "%(CLR) ", c.v)) {
            la.inc();
            obs.clouds[layer].set('C', MISSF);
            obs.numCloud = layer + 1;
            if (fits(la, "BLO %*<3d ", c.v))
                la.inc();
            c.sc = la;
            layer = layer < SfcData::MAX_CLOUD - 1 ? layer + 1 : layer;
            first = false;
            continue;
        }
        float heightFt = MISSF;
        bool thin = false;
        if (fits(la, "%*!!(B|P|A|W|V|M|E)%<3f ", c.v, 2)) {
            heightFt = present(c.v.f[0]) ? c.v.f[0] * 100 : MISSF;
            la.inc();
        }
        if (c.cls == Cls::MEXICO) {
            if (covers(la, "/", 1)) {
                heightFt = 25000;
                thin = false;
                la.inc();
            }
        }
        if (covers(la, "V ", 2))
            la.inc();
        if (fits(la, "%(-) ", c.v, 1)) {
            thin = true;
            la.inc();
        }
        char cover = 0;
        if (fits(la, "%(X|CLR|SCT|BKN|BRK|OVC|0VC) ", c.v, 1)) {
            cover = c.v.s[0][0] == '0' ? 'O' : c.v.s[0][0];
        } else if (first && (covers(c.sc, "MMMM ", 4) || covers(c.sc, "M ", 2) || covers(c.sc, "MM ", 3))) {
            // A missing sky.
            c.sc.inc();
            return;
        } else if (c.cls == Cls::MEXICO && fits(la, "%(DESP|DSP|MNU|NUB|CDO|X) ", c.v, 1)) {
            cover = mexicanCover(c.v.s[0]);
        } else {
            return;
        }
        la.inc();
        obs.clouds[layer].set(thin ? lower(cover) : cover, heightFt);
        obs.numCloud = layer + 1;
        c.sc = la;
        // A layer beyond the last slot overwrites the last.
        layer = layer < SfcData::MAX_CLOUD - 1 ? layer + 1 : layer;
        first = false;
    }
}

// ---------------------------------------------------------------------------------------------
// Visibility, altimeter word and weather.

// The slash group of pressure, temperature and wind stands at the position.
bool mainGroupFollows(Ctx& c) {
    return fits(c.sc, "%*<3!M!f/%*<3!M!f/%*<4!M!f", c.v) || fits(c.sc, "%*3!MMM!f%*(/)", c.v) ||
           fits(c.sc, "%*4f", c.v);
}

bool temperatureFollows(Ctx& c) {
    return fits(c.sc, "%*<3!M!f/%*<3!M!f", c.v) || fits(c.sc, "%*<3!MMM!f/%*<3!M!f", c.v);
}

float denominator(int b) { return b == 0 ? 1.0f : static_cast<float>(b); }

// Visibility forms in statute miles, the first that fits; a null value only passes over.
struct VisForm {
    char const* pattern;
    float (*miles)(Fields const&);
};

VisForm const VIS_FORMS[] = {
    {"%*(M) ", nullptr},
    {"%1d/%<2d ", [](Fields const& v) { return v.d[0] / denominator(v.d[1]); }},
    {"%1d%1d/%1d ", [](Fields const& v) { return v.d[0] + v.d[1] / denominator(v.d[2]); }},
    {"%1d %1d/%<2d ", [](Fields const& v) { return v.d[0] + v.d[1] / denominator(v.d[2]); }},
    {"BV%1d ", [](Fields const& v) { return static_cast<float>(v.d[0]); }},
    {"%<3f%*(+) ", [](Fields const& v) { return v.f[0]; }},
    {"%<3f ", [](Fields const& v) { return v.f[0]; }},
};

void decodeVisibility(Ctx& c) {
    skip(c, "%*(<)");
    if (mainGroupFollows(c))
        return;
    for (VisForm const& form : VIS_FORMS) {
        if (!fits(c.sc, form.pattern, c.v))
            continue;
        if (form.miles)
            c.obs.vis = form.miles(c.v);
        c.sc.inc();
        if (covers(c.sc, "V", 1))
            c.sc.inc();
        if (c.cls == Cls::MEXICO && covers(c.sc, "MAS", 3))
            c.sc.inc();
        return;
    }
}

void decodeAltimeterWord(Ctx& c) {
    if (fits(c.sc, "%*(ALSTG) %3f ", c.v, 2)) {
        c.obs.alt = SaoTool::decodeAlt(c.v.f[0]);
        c.sc.inc();
    }
}

void decodeWeather(Ctx& c) {
    if (!temperatureFollows(c) && fits(c.sc, "%<9[/A-+] ", c.v, 1)) {
        // Automatic stations put the missing marker where the weather would stand; it is no
        // weather code.
        if (!StrLib::equal(c.v.s[0], "M"))
            StrLib::copy(c.obs.weather, sizeof c.obs.weather, c.v.s[0]);
        c.sc.inc();
    }
    skipBlanks(c.sc);
    skip(c, "%*(MMM/)");
}

// ---------------------------------------------------------------------------------------------
// The slash group of pressure, temperature, dew point, wind and altimeter.

// `fields` names what each stored value is, in order: p pressure, T temperature, D dew point,
// d direction in tens of degrees, f speed, g gust, a altimeter digits; `calm` sets the wind.
struct MainGroup {
    Cls cls;
    char const* pattern;
    char const* fields;
    bool calm;
};

MainGroup const MAIN_GROUPS[] = {
    {Cls::ALL, "%*!!(E)%3!M!f/%<3!M!f/%<3!M!f/%*!!(E)%2!MM!f%2!MM!f/%*!!(E)%3!M!f", "pTDdfa", false},
    {Cls::ALL, "%*!!(E)%3!M!f %<3!M!f/%<3!M!f/CALM/%*!!(E)%3!M!f", "pTDa", true},
    {Cls::ALL, "%*!!(E)%3!M!f/%<3!M!f/%<3!M!f/%*!!(E)%2!M!f%2fG%2f/%*!!(E)%3!M!f", "pTDdfga", false},
    {Cls::MEXICO, "%3!M!f%*( |/)%2!M!f/%2!M!f%*( |/)C%*( |/)%3!M!f", "pTDa", true},
    {Cls::MEXICO, "%3!M!f%*( |/)%2!M!f/%2!M!f%*( |/)%2f%2f%*!!(E)%*( |/)%3!M!f", "pTDdfa", false},
    {Cls::MEXICO, "%3!M!f%*( |/)%2!M!f/%2!M!f%2f%2f%*!!(E)%*( |/)%3!M!f", "pTDdfa", false},
    {Cls::MEXICO, "%<3!M!f/%<3!M!f%*( |/)C%*( |/)%3!M!f", "TDa", true},
    {Cls::MEXICO, "%<3!M!f/%<3!M!f%*( |/)%2f%2fMAS%2f%*!!(E)%*( |/)%3!M!f", "TDdfga", false},
    {Cls::MEXICO, "%<3!M!f/%<3!M!f%*( |/)%2f%2f%*!!(E)%*( |/)%3!M!f", "TDdfa", false},
    {Cls::CANADA, "%3!MMM!f/%<3!MMM!f/%<3!MMM!f/%2f%2f+%2f/%3!-!f", "pTDdfga", false},
    {Cls::CANADA, "%3!M!f/%<3!M!f/%<3!M!f/%2f%2f+%2f/%3!M!f", "pTDdfga", false},
    {Cls::CANADA, "%3!M!f/%<3!!f%*(<|/)%<3!!f%*(<|/)%2!!f%2!!f%*!!(E)/%3!-!f", "pTDdfa", false},
    {Cls::CANADA, "%3!M!f/%<3!!f/%<3!!f%*(<|/)%2!!f%2!!f+%2f/%3!-!f", "pTDdfga", false},
    {Cls::ALL, "%*!!(E)%3!M!f/%<3!M!f/%<3!M!f/%*!!(E)%2!MM!f%2!MM!f", "pTDdf", false},
    {Cls::ALL, "%*!!(E)%3!MMM!f/%<3!MMM!f/%<3!MM!f/%*!!(E)%2!MM!f%2!MM!f", "pTDdf", false},
    {Cls::ALL, "%<3!M!f/%<3!M!f/%*!!(E)%2!M!f%2!M!f/%*!!(E)%3!M!f", "TDdfa", false},
    {Cls::ALL, "%<3!MM!f/%<3!MM!f/%*!!(E)%2!MM!f%2!MM!f/%*!!(E)%3!MMM!f", "TDdfa", false},
    {Cls::ALL, "%<3!M!f/%<3!M!f/CALM/%*!!(E)%3!M!f", "TDa", true},
    {Cls::ALL, "%<3!M!f/%<3!M!f/%*!!(E)%2!M!f%2fG%2f/%*!!(E)%3!M!f", "TDdfga", false},
    {Cls::ALL, "%*!!(E)%2f%2f/%*!!(E)%3!M!f", "dfa", false},
    {Cls::ALL, "%*!!(E)%2f%2fG%2f/%*!!(E)%3!M!f", "dfga", false},
    {Cls::ALL, "%*!!(E)%2f%2fG%2f", "dfg", false},
    {Cls::ALL, "%*!!(E)%2f%2f", "df", false},
};

void takeMainGroup(Ctx& c, MainGroup const& g) {
    SfcData& obs = c.obs;
    if (g.calm) {
        obs.windDir = 0;
        obs.windSpeed = 0;
    }
    float const* value = c.v.f;
    for (char const* k = g.fields; *k; ++k, ++value) {
        float x = *value;
        switch (*k) {
        case 'p':
            obs.slp = pressureRule(x);
            break;
        case 'T':
            obs.temp = x;
            break;
        case 'D':
            obs.dewp = x;
            break;
        case 'd':
            obs.windDir = present(x) ? x * 10 : x;
            break;
        case 'f':
            obs.windSpeed = x;
            break;
        case 'g':
            obs.windGust = x;
            break;
        case 'a':
            obs.alt = SaoTool::decodeAlt(x);
            break;
        }
    }
}

void decodeMainGroup(Ctx& c) {
    for (MainGroup const& g : MAIN_GROUPS) {
        if ((g.cls != Cls::ALL && g.cls != c.cls) || !fits(c.sc, g.pattern, c.v))
            continue;
        takeMainGroup(c, g);
        c.sc.inc();
        break;
    }
    if (c.sc.getChar(0) == '/')
        c.sc.inc(1);
    skipBlanks(c.sc);
}

// ---------------------------------------------------------------------------------------------
// Remarks of US reports.

// One remark group: it fits when `need` directives matched (0: all of them) and it covered at
// least `minAdvance` characters; `take` stores its values and may still refuse the group (a
// value already known, a value that belongs to another group); a null `take` passes it over.
// `words` puts that many words of the group into the comment.
struct Remark {
    char const* pattern;
    int need;
    int minAdvance;
    int words;
    Style style;
    bool (*take)(Ctx&);
    char const* debug;
};

// Tendency with a change in tenths of mb: falling for the characteristics 5 to 8.
bool takeOldTendency(Ctx& c, int a, float n, bool fallingAbove4) {
    c.obs.ptendType = a;
    bool falling = fallingAbove4 ? a > 4 : (a >= 5 && a <= 8);
    // A change without its characteristic has no sign.
    c.obs.ptend = a == Const::MISS || !present(n) ? MISSF : (falling ? -n : n) / 10;
    return true;
}

// Tendency groups of the old form stand where extreme-temperature and precipitation groups of the
// new form may stand too; the change that goes with each characteristic tells them apart.
bool oldTendencyFits(int a, float n) {
    if (a == 4 || a == 9)
        return false;
    if (!present(n))
        return true;
    if (a == 1 || a == 2)
        return n > 11;
    if (a == 5)
        return n < 10;
    if (a == 7)
        return n > 10;
    return true;
}

// Whole inches spelled out after the old tendency group's precipitation hundredths.
struct InchWord {
    char const* pattern;
    int inches;
};
InchWord const INCH_WORDS[] = {{"%(ONE) ", 1}, {"%(TWO) ", 2}, {"%(THREE) ", 3}, {"%(FOUR) ", 4}};

// Precipitation in hundredths of an inch, with the largest amount the group can mean.
float hundredthsToMm(float n, float maxInches) {
    if (!present(n))
        return MISSF;
    float inches = n / 100;
    return inches > maxInches ? MISSF : inchesToMm(inches);
}

bool takeMax(Ctx& c, float v) {
    if (present(c.obs.maxTemp))
        return false;
    c.obs.maxTemp = v;
    return true;
}

bool takeMin(Ctx& c, float v) {
    if (present(c.obs.minTemp))
        return false;
    c.obs.minTemp = v;
    return true;
}

// A maximum and minimum pair fills whichever of the two is still missing.
bool takeMaxMin(Ctx& c, float maxT, float minT) {
    bool maxTaken = takeMax(c, maxT);
    return takeMin(c, minT) || maxTaken;
}

Remark const REMARKS[] = {
    {"SLP %f ", 0, 0, 0, Style::OLD,
     [](Ctx& c) {
         float n = c.v.f[0];
         if (n < 1000)
             c.obs.slp = pressureRule(n);
         Vyk::outDebug("Sea level Pressure %.0f\n", n);
         return true;
     },
     nullptr},
    {"%*<(/)WEA%*(:| ) %s ", 3, 0, 0, Style::OLD,
     [](Ctx& c) { return StrLib::copy(c.obs.weather, sizeof c.obs.weather, c.v.s[0]) > 0; }, "Weather\n"},
    {"8/%3c%*(/| ) ", 0, 6, 0, Style::NEW_CLOUD,
     [](Ctx& c) {
         for (int i = 0; i < 3; ++i)
             if (c.obs.getCldType(i) != ' ')
                 return false;
         for (int i = 0; i < 3; ++i)
             c.obs.setCldType(i, c.v.s[0][i] == '/' ? '-' : c.v.s[0][i]);
         return true;
     },
     "New Cloud type\n"},
    {"4/%3f%*(/| ) ", 0, 6, 0, Style::NEW,
     [](Ctx& c) {
         c.obs.snowCover = c.v.f[0] * 2.54f;
         return true;
     },
     "New Snow cover\n"},
    {"933%3f%*(/| ) ", 0, 6, 0, Style::NEW,
     [](Ctx& c) {
         if (present(c.obs.snowCover))
             return false;
         c.obs.snowCover = c.v.f[0] * 2.54f;
         return true;
     },
     "New Liquid eq Snow cover\n"},
    {"931%3f %*(/| ) ", 1, 6, 1, Style::OLD, nullptr, "931 Group\n"},
    {"PRESFR ", 0, 7, 1, Style::OLD, nullptr, nullptr},
    {"PRESRR ", 0, 7, 1, Style::OLD, nullptr, nullptr},
    {"5%1d%3f%*(/| ) ", 3, 6, 0, Style::NEW_PTEND,
     [](Ctx& c) {
         if (present(c.obs.ptend))
             return false;
         c.obs.ptendType = c.v.d[0];
         c.obs.ptend = (c.v.d[0] > 4 ? -c.v.f[0] : c.v.f[0]) / 10;
         return true;
     },
     "New Ptend\n"},
    {"%1d%2f ", 2, 4, 0, Style::OLD,
     [](Ctx& c) {
         if (present(c.obs.ptend) || c.kind == AMOS)
             return false;
         return takeOldTendency(c, c.v.d[0], c.v.f[0], true);
     },
     "Old Ptend\n"},
    {"%1!/!d%2!//!f%2f ", 3, 6, 0, Style::OLD,
     [](Ctx& c) {
         int a = c.v.d[0];
         float n = c.v.f[0];
         float hundredths = c.v.f[1];
         if (present(c.obs.ptend) || !oldTendencyFits(a, n))
             return false;
         takeOldTendency(c, a, n, false);
         float inches = hundredths / 100;
         for (InchWord const& w : INCH_WORDS) {
             if (fits(c.sc, w.pattern, c.v)) {
                 inches += static_cast<float>(w.inches);
                 c.sc.inc();
                 break;
             }
         }
         periodAmount(c.obs) = inchesToMm(inches);
         return true;
     },
     "Old Ptend w/ precip\n"},
    {"902%2f ", 0, 6, 0, Style::OLD,
     [](Ctx& c) {
         c.obs.snowCover = c.v.f[0] * 2.54f;
         return true;
     },
     "Old Liquid eq Snow cover\n"},
    {"98%3f ", 0, 6, 0, Style::OLD, nullptr, "Old/New Sunshine\n"},
    {"6%3!///!f/%*( |/) ", 2, 6, 0, Style::NEW,
     [](Ctx& c) {
         float& amount = periodAmount(c.obs);
         if (present(amount))
             return false;
         amount = hundredthsToMm(c.v.f[0], 5);
         Vyk::outDebug(&amount == &c.obs.prec6 ? "New 6 Prec\n" : "New 3 Prec\n");
         return true;
     },
     nullptr},
    {"7%4!////!f%*( |/) ", 2, 6, 0, Style::NEW,
     [](Ctx& c) {
         if (present(c.obs.prec24))
             return false;
         c.obs.prec24 = hundredthsToMm(c.v.f[0], 15);
         return true;
     },
     "New 24 Prec\n"},
    {"20%3f%*( |/)", 2, 6, 0, Style::OLD,
     [](Ctx& c) {
         if (present(c.obs.prec24) || c.lastNew == Style::NEW_CLOUD || c.lastNew == Style::NEW_PTEND)
             return false;
         c.obs.prec24 = hundredthsToMm(c.v.f[0], 15);
         return true;
     },
     "Old 24 Prec\n"},
    {"904%2f ", 0, 6, 0, Style::OLD,
     [](Ctx& c) {
         c.obs.snowCover = c.v.f[0] * 2.54f;
         return true;
     },
     "Old Snow cover\n"},
    {"1%3s ", 0, 6, 0, Style::OLD,
     [](Ctx& c) {
         for (int i = 0; i < 3; ++i)
             c.obs.setCldType(i, c.v.s[0][i] == '/' ? '-' : c.v.s[0][i]);
         return true;
     },
     "Old Cloud type\n"},
    {"%*2d %*(X|CLR|SCT|BKN|BRK|OVC|0VC) V %*3[/A]%*( |/) ", 0, 0, 4, Style::OLD, nullptr, nullptr},
    {"R%*dVR%*d%*[/A/N]%*( |/) ", 0, 0, 1, Style::OLD, nullptr, nullptr},
    {"PK WND %*s ", 0, 0, 3, Style::OLD, nullptr, nullptr},
    {"SNOINCR %*s ", 0, 0, 2, Style::OLD, nullptr, nullptr},
    {"P%*d ", 0, 0, 1, Style::OLD, nullptr, "Hourly Precipitation\n"},
    {"PCPN %*d ", 0, 0, 2, Style::OLD, nullptr, nullptr},
    {"WSHFT %*d ", 0, 0, 2, Style::OLD, nullptr, nullptr},
    {"%*<(/)CITY %*d ", 0, 0, 2, Style::OLD, nullptr, nullptr},
    {"RADAR %*d ", 0, 0, 2, Style::OLD, nullptr, "RADAT\n"},
    {"TWR ALSTG %d ", 0, 0, 3, Style::OLD, nullptr, nullptr},
    {"TWR VSBY %d ", 0, 0, 3, Style::OLD, nullptr, "Tower Visibility\n"},
    {"%*(RNO|RM) %*d ", 0, 0, 2, Style::OLD, nullptr, nullptr},
    {"4%4f%4f ", 0, 6, 0, Style::NEW,
     [](Ctx& c) { return takeMaxMin(c, signedTemp(c.v.f[0]), signedTemp(c.v.f[1])); },
     "New Max/min temp 9 digit\n"},
    {"4%2f%2f ", 0, 6, 0, Style::OLD, [](Ctx& c) { return takeMaxMin(c, c.v.f[0], c.v.f[1]); },
     "Old Max/min temp 5 digit\n"},
    {"1%4f%*(/| ) ", 0, 6, 0, Style::NEW,
     [](Ctx& c) {
         if (present(c.obs.maxTemp6))
             return false;
         float t = signedTemp(c.v.f[0]);
         bool belowTemp = present(c.obs.temp) && t < c.obs.temp;
         if (t >= -50 && t <= 120 && !belowTemp)
             c.obs.maxTemp6 = t;
         return true;
     },
     "New Max temp\n"},
    {"2%4f%*(/| ) ", 0, 6, 0, Style::NEW,
     [](Ctx& c) {
         if (present(c.obs.minTemp6))
             return false;
         float t = signedTemp(c.v.f[0]);
         bool aboveTemp = present(c.obs.temp) && t > c.obs.temp;
         if (t >= -75 && t <= 100 && !aboveTemp)
             c.obs.minTemp6 = t;
         return true;
     },
     "New Min temp\n"},
    {"24 HR MAX %<3f ", 0, 10, 0, Style::OLD, [](Ctx& c) { return takeMax(c, c.v.f[0]); }, nullptr},
    {"24 HR MIN %<3f ", 0, 10, 0, Style::OLD, [](Ctx& c) { return takeMin(c, c.v.f[0]); }, nullptr},
    {"MRNG MIN %<3f ", 0, 10, 0, Style::OLD, [](Ctx& c) { return takeMin(c, c.v.f[0]); }, nullptr},
    {"%2f ", 0, 3, 0, Style::OLD,
     [](Ctx& c) {
         // A bare two-digit remark is the day's maximum in the evening report and the night's
         // minimum in the morning one.
         bool daytime = c.fileHour >= 10 && c.fileHour <= 21;
         if (daytime && !present(c.obs.minTemp)) {
             c.obs.minTemp = c.v.f[0];
             Vyk::outDebug("Old Min temp\n");
             return true;
         }
         if (!takeMax(c, c.v.f[0]))
             return false;
         Vyk::outDebug("Old Max temp\n");
         return true;
     },
     nullptr},
    {"MAX%<3f ", 0, 7, 0, Style::OLD, [](Ctx& c) { return takeMax(c, c.v.f[0]); }, "Old MAX... temp\n"},
    {"MIN%<3f ", 0, 7, 0, Style::OLD, [](Ctx& c) { return takeMin(c, c.v.f[0]); }, "Old MIN... temp\n"},
};

bool tryRemark(Ctx& c, Remark const& r) {
    skipBlanks(c.sc);
    if (!fits(c.sc, r.pattern, c.v, r.need) || c.sc.advance < r.minAdvance || c.sc.advance < 1)
        return false;
    char const* group = c.sc.string();
    int start = c.sc.getOffset();
    c.sc.inc();
    if (r.take && !r.take(c)) {
        c.sc.offset(start);
        return false;
    }
    if (r.words > 0)
        c.obs.addComment(group, r.words);
    if (r.style != Style::OLD)
        c.lastNew = r.style;
    if (r.debug)
        Vyk::outDebug("%s", r.debug);
    return true;
}

void decodeUsRemarks(Ctx& c) {
    for (;;) {
        bool taken = false;
        for (Remark const& r : REMARKS)
            taken = tryRemark(c, r) || taken;
        if (taken)
            continue;
        skipBlanks(c.sc);
        char word[Scanp::FIELD_SIZE] = {};
        if (c.sc.scan("%<40s ", word) != 1)
            return;
        c.obs.addComment(word);
        c.sc.inc();
    }
}

void decodeRemarks(Ctx& c) {
    if (c.sc.getChar(0) == '=')
        return;
    if (c.cls == Cls::US) {
        decodeUsRemarks(c);
        return;
    }
    char word[Scanp::FIELD_SIZE] = {};
    for (skipBlanks(c.sc); c.sc.scan("%s ", word) == 1; skipBlanks(c.sc)) {
        c.obs.addComment(word);
        c.sc.inc();
    }
}

// ---------------------------------------------------------------------------------------------
// Checks and units.

// A maximum or minimum a hundred degrees away from the temperature lost its hundreds digit.
void matchHundreds(float& extreme, float temp) {
    if (!present(extreme) || !present(temp))
        return;
    if (temp > 60 && extreme < 30)
        extreme += 100;
    else if (temp < 30 && extreme > 60)
        extreme -= 100;
}

void check(SfcData& obs) {
    if (present(obs.temp) && (obs.temp < -70 || obs.temp > 130))
        obs.temp = MISSF;
    if (present(obs.dewp) && present(obs.temp) && obs.dewp > obs.temp)
        obs.temp = MISSF;
    // Three pressure digits leave the hundreds to the reader; the altimeter settles them.
    if (present(obs.slp) && present(obs.alt)) {
        if (obs.slp < 1000 && obs.alt > 30.2f)
            obs.slp += 100;
        else if (obs.slp > 1000 && obs.alt < 29.3f)
            obs.slp -= 100;
    }
    matchHundreds(obs.minTemp, obs.temp);
    matchHundreds(obs.maxTemp, obs.temp);
}

Cls classOf(int region) {
    switch (region) {
    case 1:
        return Cls::US;
    case 2:
        return Cls::CANADA;
    case 3:
        return Cls::MEXICO;
    default:
        return Cls::OTHER;
    }
}

} // namespace

float SaoTool::decodeAlt(float a) {
    if (!present(a) || a < 0)
        return MISSF;
    return a > 500 ? a / 100 + 20 : a / 100 + 30;
}

int SaoTool::decode(char* text, SfcData& obs) {
    SfcWmoData report;
    StrLib::copy(report.data, sizeof report.data, text);
    return decode(report, obs);
}

int SaoTool::decode(SfcWmoData& report, SfcData& obs) {
    obs.init();
    obs.reportType = report.format == 3 || report.format == 4 ? report.format : 0;
    // The text is the report's own buffer, which a careless caller may have left unterminated.
    char text[sizeof report.data];
    std::memcpy(text, report.data, sizeof text);
    text[sizeof text - 1] = 0;
    char const* start = text;
    while (*start == 30 || *start == ' ')
        ++start;
    obs.date = report.date;

    Ctx c(start, obs, classOf(report.region), report.date.hour);
    if (!fits(c.sc, "%<4s %(SA|SP|RS|SM) ", c.v, 2))
        return 0;
    StrLib::copy(obs.id, sizeof obs.id, c.v.s[0]);
    StrLib::copy(obs.stationType, sizeof obs.stationType, c.v.s[1]);
    obs.reportType = StrLib::equal(c.v.s[1], "SP") ? 4 : 3;
    c.sc.inc();
    for (HeaderWord const& w : HEADER_WORDS) {
        if (!fits(c.sc, w.pattern, c.v))
            continue;
        if (w.take)
            w.take(c);
        c.sc.inc();
    }

    decodeSky(c);
    decodeVisibility(c);
    decodeAltimeterWord(c);
    decodeWeather(c);
    decodeMainGroup(c);
    decodeRemarks(c);

    check(obs);
    if (c.cls == Cls::US) {
        for (float* t : {&obs.temp, &obs.dewp, &obs.maxTemp, &obs.minTemp, &obs.maxTemp6, &obs.minTemp6})
            *t = fahrenheitToCelsius(*t);
    }
    return 1;
}

} // namespace VYK
