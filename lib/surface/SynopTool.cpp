#include "surface/SynopTool.h"

#include "core/Calc.h"
#include "core/Const.h"
#include "core/StrLib.h"
#include "core/Vyk.h"
#include "surface/Scanp.h"
#include "surface/SfcData.h"
#include "surface/SfcWmoData.h"
#include "surface/WxTool.h"

#include <cmath>
#include <cstring>

namespace VYK {

namespace {

constexpr int M = Const::MISS;
constexpr float MISSF = static_cast<float>(Const::MISS);
constexpr float KNOTS_PER_MPS = 1.944f;

inline bool given(int v) { return v != M; }

// Report types, which also name the station kinds.
enum Type { SYNOP = 5, SHIP = 6, BUOY = 7, DRIBU = 8, MOBIL = 9, CMAN = 10 };

// What the storing directives of one group pattern delivered, in pattern order: numbers go
// to num[k], texts to text[k], k counting the storing directives.
struct Fields {
    static constexpr int MAX = 4;
    int num[MAX];
    char text[MAX][Scanp::FIELD_SIZE];
};

// The storing directives of a pattern as 'i' (number) or 't' (text), and how many directives
// it has in all (suppressed ones included), which a full match must reach.
struct Shape {
    char sig[Fields::MAX + 1] = "";
    int directives = 0;
};

Shape shapeOf(char const* pattern) {
    Shape shape;
    int stored = 0;
    for (char const* p = pattern; *p; ++p) {
        if (*p != '%')
            continue;
        ++shape.directives;
        ++p;
        bool store = *p != '*';
        while (*p == '*' || *p == '<' || (*p >= '0' && *p <= '9'))
            ++p;
        if (*p == '!') {
            char const* end = std::strchr(p + 1, '!');
            p = end ? end + 1 : p + std::strlen(p);
        }
        if (!*p)
            break;
        if (store && stored < Fields::MAX)
            shape.sig[stored++] = (*p == 'd') ? 'i' : 't';
    }
    shape.sig[stored] = 0;
    return shape;
}

// Calls the scanner with one correctly typed pointer per storing directive. The groups of the
// code forms store numbers only, a text and two numbers, or texts only; a pattern of any other
// shape is refused.
int scanInto(Scanp& sc, char const* pattern, char const* sig, Fields& f) {
    int* n = f.num;
    auto& t = f.text;
    if (StrLib::equal(sig, ""))
        return sc.scan(pattern);
    if (StrLib::equal(sig, "i"))
        return sc.scan(pattern, &n[0]);
    if (StrLib::equal(sig, "ii"))
        return sc.scan(pattern, &n[0], &n[1]);
    if (StrLib::equal(sig, "iii"))
        return sc.scan(pattern, &n[0], &n[1], &n[2]);
    if (StrLib::equal(sig, "iiii"))
        return sc.scan(pattern, &n[0], &n[1], &n[2], &n[3]);
    if (StrLib::equal(sig, "t"))
        return sc.scan(pattern, t[0]);
    if (StrLib::equal(sig, "tii"))
        return sc.scan(pattern, t[0], &n[1], &n[2]);
    if (StrLib::equal(sig, "tttt"))
        return sc.scan(pattern, t[0], t[1], t[2], t[3]);
    return -1;
}

class Decoder;

// One coded group: its debug label (a format taking the group's text), the pattern, the length
// that the match with its blank must exceed, an optional further test of the delivered values
// and the effect. The effect runs after the scanner has passed over the group.
struct Group {
    char const* label;
    char const* pattern;
    int longer;
    bool (*accept)(Decoder const&, Fields const&);
    void (*apply)(Decoder&, Fields const&);
    int times = 1; // attempts in a row (groups that may repeat)
};

class Decoder {
public:
    Decoder(char const* text, SfcData& obs) : obs(obs) { sc.set(text); }

    // The group matches fully at the position and passes its tests; nothing moves.
    bool fits(Group const& g) {
        std::memset(&f, 0, sizeof f);
        for (int& v : f.num)
            v = M;
        Shape shape = shapeOf(g.pattern);
        int n = scanInto(sc, g.pattern, shape.sig, f);
        return n == shape.directives && sc.advance > g.longer && (!g.accept || g.accept(*this, f));
    }

    // Takes the group when it fits: logs it, passes over it and applies it.
    bool take(Group const& g) {
        if (!fits(g))
            return false;
        Vyk::outDebug(2, g.label, sc.string());
        sc.inc();
        Fields got = f;
        if (g.apply)
            g.apply(*this, got);
        return true;
    }

    // Tries each group of a sequence once, in order, at the moving position.
    template <size_t N> void walk(Group const* const (&groups)[N]) {
        for (Group const* g : groups)
            for (int k = 0; k < g->times; ++k)
                if (!take(*g))
                    break;
    }

    Scanp sc;
    SfcData& obs;
    Fields f;
    int type = 0;
    bool mps = false; // the report gives wind speeds in metres per second
    int hour = M;     // time of observation found in the report
    int minute = M;
    int quadrant = M;          // Qc of a buoy's latitude group, applied with its longitude
    bool stationGroup = false; // the ship form of iRixhVV was taken
};

float tempOf(int sn, int whole, int tenth) {
    if (!given(whole))
        return MISSF;
    float t = static_cast<float>(whole) + (given(tenth) ? tenth / 10.0f : 0.0f);
    return sn == 1 ? -t : t;
}

void setWindUnit(Decoder& d, int iw) {
    if (iw == 0 || iw == 1)
        d.mps = true;
    else if (iw == 3 || iw == 4)
        d.mps = false;
}

float speedOf(Decoder const& d, int ff) {
    if (!given(ff))
        return MISSF;
    return d.mps ? ff * KNOTS_PER_MPS : static_cast<float>(ff);
}

void setWind(Decoder& d, int dd, int ff) {
    SfcData& o = d.obs;
    o.windDir = given(dd) ? dd * 10.0f : MISSF;
    o.windSpeed = speedOf(d, ff);
    // dd 99 is a variable direction; a direction without a speed says nothing.
    if (o.windDir > 360) {
        o.windDir = MISSF;
        o.windSpeed = MISSF;
    }
    if (o.windSpeed == MISSF)
        o.windDir = MISSF;
}

// Quadrant Qc of the globe: 1 north-east, 3 south-east, 5 south-west, 7 north-west.
void applyQuadrant(SfcData& o, int qc) {
    if (!given(qc))
        return;
    if ((qc == 3 || qc == 5) && o.lat != MISSF)
        o.lat = -o.lat;
    if (qc > 4 && o.lon != MISSF)
        o.lon = -o.lon;
}

// iRixhVV with the visibility code already combined.
void stationGroup(Decoder& d, int ix, int h, int vv) {
    if (ix == 4 || ix == 5 || ix == 6)
        d.obs.stationBits |= 4;
    d.obs.setCldHeight(0, SynopTool::ceiling(h));
    d.obs.vis = given(vv) ? SynopTool::visibility(vv) : MISSF;
}

void storePrecip(SfcData& o, int rrr, int tr) {
    if (!given(rrr))
        return;
    float mm = static_cast<float>(rrr);
    if (rrr == 990)
        mm = 0; // trace
    else if (rrr > 990 && rrr <= 999)
        mm = (rrr - 990) / 10.0f;
    switch (tr) {
    case 1:
        o.prec6 = mm;
        break;
    case 0:
    case 2:
        o.prec12 = mm;
        break;
    case 4:
    case M:
        o.prec24 = mm;
        break;
    case 7:
        o.prec3 = mm;
        break;
    default:
        break; // periods the record has no field for
    }
}

// The stored form of a METAR weather text: marked with '!', empty for a code without one.
int storeWeather(char const* metar, char* text) {
    StrLib::clear(text);
    if (metar[0] != ' ') {
        StrLib::copy(text, SynopTool::WEATHER_SIZE, "!");
        StrLib::append(text, SynopTool::WEATHER_SIZE, metar);
    }
    return 1;
}

char cloudCode(char c) { return c == '/' ? '-' : c; }

// Identifiers of the stations whose 1snTxTxTx at 00 and 12 UTC does not hold the maximum of
// the record's period.
bool heldBackMax(Decoder const& d) {
    return StrLib::equal(d.obs.id, "17", 2) && (d.hour == 0 || d.hour == 12);
}

// Section 0 and the indicator group.
Group const sectionWord = {"", "%(AAXX|BBXX|CMAN|ZZYY|OOXX) ", 4, nullptr, nullptr};
Group const dayHourWind = {"YYGGI: %5.5s\n", "%2!//!d%2!//!d%1!/!d ", 5, nullptr,
                           [](Decoder& d, Fields const& f) {
                               d.hour = f.num[1];
                               setWindUnit(d, f.num[2]);
                           }};
Group const identifier = {"", "%<40s ", 3, nullptr, nullptr};

// Position and indicator groups of ships, mobile stations and buoys.
Group const shipPosition = {"99LLL QLLLL: %11.11s\n", "99%3!///!d %1!/!d%4!////!d ", 10, nullptr,
                            [](Decoder& d, Fields const& f) {
                                SfcData& o = d.obs;
                                o.lat = given(f.num[0]) ? f.num[0] / 10.0f : MISSF;
                                o.lon = given(f.num[2]) ? f.num[2] / 10.0f : MISSF;
                                applyQuadrant(o, f.num[1]);
                                o.wmoNumber = 99999;
                                o.elev = 0;
                            }};
Group const mobileArea = {"MMMUU: %5.5s\n", "%s ", 5, nullptr, nullptr};
Group const mobileElevation = {"hhhhi: %5.5s\n", "%4d%1d ", 5, nullptr, [](Decoder& d, Fields const& f) {
                                   // im above 4: the elevation is in feet
                                   d.obs.elev =
                                       f.num[1] <= 4 ? static_cast<float>(f.num[0]) : f.num[0] * 0.3048f;
                               }};
Group const shipStation = {"S-iihVV: %5.5s\n", "%1d%1d%1!/!d9%1!/!d ", 5, nullptr,
                           [](Decoder& d, Fields const& f) {
                               d.stationGroup = true;
                               stationGroup(d, f.num[1], f.num[2], given(f.num[3]) ? 90 + f.num[3] : M);
                           }};
Group const buoyDate = {"YYMMJ: %5.5s\n", "%s ", 3, nullptr, nullptr};
Group const buoyTime = {"GGggI: %5.5s\n", "%2!//!d%2!//!d%1!/!d ", 5, nullptr,
                        [](Decoder& d, Fields const& f) {
                            d.hour = f.num[0];
                            d.minute = f.num[1];
                            setWindUnit(d, f.num[2]);
                        }};
Group const buoyLatitude = {
    "QLLLLL:: %6.6s\n", "%1!/!d%4!////!d%1!/!d ", 6, nullptr, [](Decoder& d, Fields const& f) {
        d.quadrant = f.num[0];
        d.obs.lat = given(f.num[1]) ? f.num[1] / 100.0f + (given(f.num[2]) ? f.num[2] / 1000.0f : 0) : MISSF;
    }};
Group const buoyLongitude = {
    "LLLLLL:: %6.6s\n", "%5!/////!d%1!/!d ", 6, nullptr, [](Decoder& d, Fields const& f) {
        SfcData& o = d.obs;
        o.lon = given(f.num[0]) ? f.num[0] / 100.0f + (given(f.num[1]) ? f.num[1] / 1000.0f : 0) : MISSF;
        applyQuadrant(o, d.quadrant);
        d.quadrant = M;
    }};
Group const buoyQuality = {"6QQ//: %5.5s\n", "6%s ", 5, nullptr, nullptr};
Group const buoyQualityPosition = {"111QQ: %5.5s\n", "111%*2!//!d ", 5, nullptr, nullptr};
Group const buoyWind = {"0ddff: %5.5s\n", "0%2!//!d%2!//!d ", 5, nullptr,
                        [](Decoder& d, Fields const& f) { setWind(d, f.num[0], f.num[1]); }};

// iRixhVV, Nddff and 00fff of land stations (and of ships and mobile stations).
Group const landStation = {
    "iihVV: %5.5s\n", "%1d%1d%1!/!d%2!//!d ", 5,
    [](Decoder const& d, Fields const&) { return !d.stationGroup; },
    [](Decoder& d, Fields const& f) { stationGroup(d, f.num[1], f.num[2], f.num[3]); }};
Group const cloudWind = {"Nddff: %5.5s\n", "%1c%2!//!d%2!//!d ", 5, nullptr, [](Decoder& d, Fields const& f) {
                             char n = f.text[0][0];
                             SfcData& o = d.obs;
                             o.setCldCover(0, n == '/' ? ' ' : n);
                             // No cloud or an unknown amount leaves no base to report.
                             if (n == '/' || n == '0' || n == '1')
                                 o.setCldHeight(0, MISSF);
                             setWind(d, f.num[1], f.num[2]);
                         }};
Group const strongWind = {"00fff: %5.5s\n", "00%3!///!d ", 5, nullptr,
                          [](Decoder& d, Fields const& f) { d.obs.windSpeed = speedOf(d, f.num[0]); }};

// Section 1.
Group const airTemp = {
    "1sTTT: %5.5s\n", "1%1!/!d%2!//!d%1!/!d ", 5, nullptr,
    [](Decoder& d, Fields const& f) { d.obs.temp = tempOf(f.num[0], f.num[1], f.num[2]); }};
Group const dewPoint = {
    "2sTTT: %5.5s\n", "2%1!/!d%2!//!d%1!/!d ", 5,
    [](Decoder const&, Fields const& f) { return f.num[0] == 0 || f.num[0] == 1 || f.num[0] == M; },
    [](Decoder& d, Fields const& f) { d.obs.dewp = tempOf(f.num[0], f.num[1], f.num[2]); }};
Group const humidity = {"29RRR: %5.5s\n", "29%3!//!d ", 5, nullptr, [](Decoder& d, Fields const& f) {
                            SfcData& o = d.obs;
                            float td = o.temp == MISSF || !given(f.num[0])
                                           ? MISSF
                                           : Calc::dewTemp(o.temp + 273.15f, static_cast<float>(f.num[0]));
                            o.dewp = td == MISSF ? MISSF : td - 273.15f;
                        }};
Group const stationPressure = {"3PPPP: %5.5s\n", "3%3!///!d%1!/!d ", 5, nullptr, nullptr};
Group const seaLevelPressure = {"4PPPP: %5.5s\n", "4%3!///!d%1!/!d ", 5, nullptr,
                                [](Decoder& d, Fields const& f) {
                                    if (!given(f.num[0]))
                                        return;
                                    // The thousands digit is left out: 005 is 1005 hPa.
                                    float p = static_cast<float>(f.num[0] <= 90 ? f.num[0] + 1000 : f.num[0]);
                                    if (given(f.num[1]))
                                        p += f.num[1] / 10.0f;
                                    d.obs.slp = p < 900 || p >= 1090 ? MISSF : p;
                                }};
Group const tendency = {"5appp: %5.5s\n", "5%1!/!d%2!//!d%1!/!d ", 5, nullptr,
                        [](Decoder& d, Fields const& f) {
                            SfcData& o = d.obs;
                            o.ptendType = f.num[0];
                            if (!given(f.num[1])) {
                                o.ptend = MISSF;
                                return;
                            }
                            o.ptend = static_cast<float>(f.num[1]) + (given(f.num[2]) ? f.num[2] / 10.0f : 0);
                            if (f.num[0] >= 5 && f.num[0] <= 8)
                                o.ptend = -o.ptend; // characteristics of a falling pressure
                        }};
Group const precip = {"6RRRt: %5.5s\n", "6%3!///!d%1!/!d ", 5, nullptr,
                      [](Decoder& d, Fields const& f) { storePrecip(d.obs, f.num[0], f.num[1]); }};
Group const presentWeather = {"7wwWW: %5.5s\n", "7%2!//!d%2!//!d ", 5, nullptr,
                              [](Decoder& d, Fields const& f) {
                                  if (d.obs.stationBits & 4)
                                      SynopTool::autoweather(f.num[0], d.obs.weather);
                                  else
                                      SynopTool::weather(f.num[0], d.obs.weather);
                              }};
Group const cloudTypes = {"8NCCC: %5.5s\n", "8%1c%1c%1c%1c ", 5, nullptr, [](Decoder& d, Fields const& f) {
                              d.obs.lowCloudAmount = cloudCode(f.text[0][0]);
                              for (int k = 0; k < 3; ++k)
                                  d.obs.cloudTypes[k] = cloudCode(f.text[k + 1][0]);
                          }};
Group const obsTime = {"9GGgg: %5.5s\n", "9%2!//!d%2!//!d ", 5, nullptr, [](Decoder& d, Fields const& f) {
                           if (given(f.num[0]))
                               d.hour = f.num[0];
                           if (given(f.num[1]))
                               d.minute = f.num[1];
                       }};

// Section 2.
Group const section2 = {"222: %5.5s\n", "%*(222)%*2!//!d ", 5, nullptr, nullptr};
Group const seaTemp = {"0sTTT: %5.5s\n", "0%1!/!d%2!//!d%1!/!d ", 5, nullptr,
                       [](Decoder& d, Fields const& f) { d.obs.sst = tempOf(f.num[0], f.num[1], f.num[2]); }};
Group const instrumentWaves = {"1PPHH: %5.5s\n", "1%*4s ", 5, nullptr, nullptr};
Group const windWaves = {"2PPHH: %5.5s\n", "2%2!//!d%2!//!d ", 5, nullptr, [](Decoder& d, Fields const& f) {
                             if (given(f.num[0]))
                                 d.obs.wavePeriod = static_cast<float>(f.num[0]);
                             if (given(f.num[1]))
                                 d.obs.waveHeight = f.num[1] * 0.5f; // half metres
                         }};
Group const swellDirections = {"3dddd: %5.5s\n", "3%*4s ", 5, nullptr, nullptr};
Group const firstSwell = {"4PPHH: %5.5s\n", "4%*4s ", 5, nullptr, nullptr};
Group const secondSwell = {"5PPHH: %5.5s\n", "5%*4s ", 5, nullptr, nullptr};
Group const icing = {"6IEER: %5.5s\n", "6%*4s ", 5, nullptr, nullptr};
Group const waveTenths = {"70HHH: %5.5s\n", "70%3!///!d ", 5, nullptr, [](Decoder& d, Fields const& f) {
                              if (given(f.num[0]))
                                  d.obs.waveHeight = f.num[0] / 10.0f;
                          }};

// Section markers and the groups passed over between them.
Group const marker333 = {"333: %3.3s\n", "%*(333) ", 3, nullptr, nullptr};
Group const marker444 = {"444: %3.3s\n", "%*(444) ", 3, nullptr, nullptr};
Group const marker555 = {"555: %3.3s\n", "%*(555) ", 3, nullptr, nullptr};
// Passing over takes any word, so that the walk always moves on.
Group const skipTo333 = {">>>333: %5.5s\n", "%*s ", 0, nullptr, nullptr};
Group const skip444 = {"---444: %5.5s\n", "%*s ", 0, nullptr, nullptr};
Group const skip555 = {"---555: %5.5s\n", "%*s ", 0, nullptr, nullptr};

// Section 3.
Group const groundState = {"0....: %5.5s\n", "0%*4s ", 5, nullptr, nullptr};
Group const maxTemp = {
    "1sTTT: %5.5s\n", "1%1!/!d%2!//!d%1!/!d ", 5,
    [](Decoder const& d, Fields const&) { return d.obs.maxTemp == MISSF && !heldBackMax(d); },
    [](Decoder& d, Fields const& f) { d.obs.maxTemp = tempOf(f.num[0], f.num[1], f.num[2]); }};
Group const minTemp = {
    "2sTTT: %5.5s\n", "2%1!/!d%2!//!d%1!/!d ", 5,
    [](Decoder const&, Fields const& f) { return f.num[0] != 9; },
    [](Decoder& d, Fields const& f) { d.obs.minTemp = tempOf(f.num[0], f.num[1], f.num[2]); }};
Group const groundMin = {"3Ejjj: %5.5s\n", "3%*4s ", 5, nullptr, nullptr};
Group const snowDepth = {"4Esss: %5.5s\n", "4%1!/!d%3!///!d ", 5, nullptr, [](Decoder& d, Fields const& f) {
                             if (given(f.num[1]))
                                 d.obs.snowCover = static_cast<float>(f.num[1]);
                         }};
Group const sunshineNext = {"", "%s ", 0, nullptr, nullptr};
Group const group5 = {"5.... (.....): %5.5s\n",
                      "5%1!/!d%*s ",
                      5,
                      nullptr,
                      [](Decoder& d, Fields const& f) {
                          // 55SSS is followed by the radiation groups 0 to 6 of its hour.
                          if (f.num[0] == 5 && d.fits(sunshineNext) && d.f.text[0][0] <= '6')
                              d.sc.inc();
                      },
                      5};
Group const precip24 = {"7RRRR: %5.5s\n", "7%4!////!d ", 5, nullptr, [](Decoder& d, Fields const& f) {
                            if (given(f.num[0]))
                                d.obs.prec24 = f.num[0] == 9999 ? 0 : f.num[0] / 10.0f;
                        }};

Group const* const landGroups[] = {&landStation, &cloudWind, &strongWind};
Group const* const shipGroups[] = {&dayHourWind, &shipPosition, &shipStation,
                                   &landStation, &cloudWind,    &strongWind};
Group const* const mobileGroups[] = {&dayHourWind, &shipPosition, &mobileArea, &mobileElevation,
                                     &landStation, &cloudWind,    &strongWind};
Group const* const buoyGroups[] = {
    &buoyDate, &buoyTime, &buoyLatitude, &buoyLongitude, &buoyQuality, &buoyQualityPosition, &buoyWind};
Group const* const section1Groups[] = {&airTemp,          &dewPoint, &humidity, &stationPressure,
                                       &seaLevelPressure, &tendency, &precip,   &presentWeather,
                                       &cloudTypes,       &obsTime};
Group const* const section2Groups[] = {&seaTemp,    &instrumentWaves, &windWaves, &swellDirections,
                                       &firstSwell, &secondSwell,     &icing,     &waveTenths};
Group const* const section3Groups[] = {&groundState, &maxTemp, &minTemp, &maxTemp, &groundMin,
                                       &snowDepth,   &group5,  &precip,  &precip24};

// The report type that the first letter of the section 0 word gives.
struct SectionWord {
    char letter;
    int type;
};
SectionWord const sectionWords[] = {{'A', SYNOP}, {'B', SHIP}, {'C', CMAN}, {'O', MOBIL}, {'Z', DRIBU}};

struct KindCode {
    int type;
    char const* code;
    char const* idPrefix; // of the format, for stations without a fixed identifier
};
KindCode const kindCodes[] = {
    {SHIP, "SH", "s"}, {BUOY, "LA", "b"}, {DRIBU, "DR", "d"}, {MOBIL, "MO", "m"}, {CMAN, "CM", nullptr},
};

// Kinds whose groups after the identifier differ; every other type decodes as a land station.
int kindOf(int type) { return type == SHIP || type == DRIBU || type == MOBIL || type == CMAN ? type : SYNOP; }

char const* kindCode(int kind) {
    for (KindCode const& k : kindCodes)
        if (k.type == kind)
            return k.code;
    return "LA";
}

char const* idPrefix(int format) {
    for (KindCode const& k : kindCodes)
        if (k.type == format)
            return k.idPrefix;
    return nullptr;
}

long leadingNumber(char const* word) {
    long n = 0;
    // Nine digits fit a long everywhere; a longer run is no station number anyway.
    for (int k = 0; k < 9 && word[k] >= '0' && word[k] <= '9'; ++k)
        n = n * 10 + (word[k] - '0');
    return n;
}

// The walk over one report text, which must end with a blank so that its last group is
// delimited like every other.
int decodeText(char const* text, int format, Date const& date, int day, int hour, int minute, SfcData& obs) {
    obs.init();
    Decoder d(text, obs);
    if (format >= SYNOP && format <= CMAN)
        obs.reportType = format;
    bool indicator = false;
    if (d.take(sectionWord)) {
        char letter = d.f.text[0][0];
        for (SectionWord const& w : sectionWords)
            if (w.letter == letter)
                obs.reportType = w.type;
        indicator = letter == 'A' || letter == 'C';
    }
    int kind = kindOf(obs.reportType);
    if (indicator)
        d.take(dayHourWind);

    if (!d.take(identifier)) {
        Vyk::outDebug(1, "Invalid ident: %s\n", d.f.text[0]);
        return 0;
    }
    char word[Scanp::FIELD_SIZE];
    StrLib::copy(word, sizeof word, d.f.text[0]);
    // "12345 12345 ...": a station number keyed twice would be read as the next group and put
    // every group after it one place out of step.
    if (d.fits(identifier) && StrLib::equal(d.f.text[0], word))
        d.sc.inc();
    char const* prefix = idPrefix(format);
    if (prefix) {
        char id[Scanp::FIELD_SIZE + 2];
        StrLib::copy(id, sizeof id, prefix);
        StrLib::append(id, sizeof id, word);
        StrLib::copy(obs.id, sizeof obs.id, id);
        obs.wmoNumber = 99999;
    } else {
        StrLib::copy(obs.id, sizeof obs.id, word);
        obs.wmoNumber = leadingNumber(word);
    }
    Vyk::outDebug(1, "ID/Abnnn: %s\n", obs.id);
    StrLib::copy(obs.stationType, sizeof obs.stationType, kindCode(kind));

    switch (kind) {
    case SHIP:
        d.walk(shipGroups);
        break;
    case MOBIL:
        d.walk(mobileGroups);
        break;
    case DRIBU:
        d.walk(buoyGroups);
        break;
    default:
        d.walk(landGroups);
        break;
    }
    d.walk(section1Groups);
    if (d.take(section2))
        d.walk(section2Groups);

    while (!d.fits(marker333) && !d.fits(marker444) && !d.fits(marker555))
        if (!d.take(skipTo333))
            break;
    if (d.take(marker333))
        d.walk(section3Groups);
    if (d.take(marker444))
        while (!d.fits(marker555) && d.take(skip444)) {
        }
    if (d.take(marker555))
        while (d.take(skip555)) {
        }
    Vyk::outDebug(2, "LEFT: %s\n", d.sc.string());

    obs.date = date;
    obs.date.adjustMinute(day, hour, minute);
    if (given(d.hour))
        obs.date.adjustHour(d.hour);
    if (given(d.minute))
        obs.date.setMinute(d.minute);
    return 1;
}

} // namespace

int SynopTool::decode(SfcWmoData& report, SfcData& obs) {
    // The report's own copy ends at its '=' and with exactly one blank: every group, the last
    // one included, is delimited by the blank behind it.
    char text[MAX_TEXT + 2];
    StrLib::copy(text, MAX_TEXT + 1, report.data);
    char* end = std::strchr(text, '=');
    if (end)
        *end = 0;
    StrLib::trimWS(text);
    StrLib::append(text, sizeof text, " ");
    return decodeText(text, report.format, report.date, report.day, report.hour, report.minute, obs);
}

int SynopTool::decode(char* text, SfcData& obs) {
    SfcWmoData report;
    StrLib::copy(report.data, sizeof report.data, text);
    return decode(report, obs);
}

float SynopTool::ceiling(int h) { return WxTool::getWmoCldBase(h); }

int SynopTool::toCeilingCode(float feet) {
    if (std::isnan(feet))
        return M;
    return WxTool::getWmoCeilingToCode(feet);
}

float SynopTool::visibility(int vv) {
    // Code 90 is "less than 50 m", which a listing in miles shows as none.
    return vv == 90 ? 0.0f : WxTool::getWmoVis(vv);
}

int SynopTool::weather(int ww, char* text) { return storeWeather(WxTool::getWmoWeather(ww), text); }

int SynopTool::autoweather(int wawa, char* text) {
    return storeWeather(WxTool::getWmoAutoWeather(wawa), text);
}

} // namespace VYK
