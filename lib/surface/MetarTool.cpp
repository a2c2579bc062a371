#include "surface/MetarTool.h"

#include "core/Const.h"
#include "core/StrLib.h"
#include "core/Vyk.h"
#include "surface/ScanPattern.h"
#include "surface/Scanp.h"
#include "surface/SfcData.h"
#include "surface/SfcWmoData.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <vector>

namespace VYK {

namespace {

constexpr float MISSF = static_cast<float>(Const::MISS);
constexpr int TEXT_SIZE = sizeof(SfcWmoData::data);
// Characters of a group looked at before a row is tried (see Shape).
constexpr int LOOK_AHEAD = 8;

inline bool present(float v) { return v != MISSF; }
// Every unit conversion leaves a missing value missing.
inline float scaled(float v, float factor) { return present(v) ? v * factor : MISSF; }
inline float hundredthsInchToMm(float v) { return present(v) ? v / 100 * 25.4f : MISSF; }

// Whether a field holds the word: written out, as the words are a few characters, for which
// a library call costs more than the comparison.
inline bool same(char const* text, char const* word) {
    for (; *word; ++text, ++word)
        if (*text != *word)
            return false;
    return *text == 0;
}

// Region classes: which remark groups a report may carry depends on where it comes from.
enum Region { US = 1, CANADA = 2, OTHER = 4, ANY = US | CANADA | OTHER };

// What a row does once its group fits: step past it (SKIP), end the loop or step it belongs
// to (END), or end the decoding (STOP).
enum Flow { KEEP = 0, SKIP = 1, END = 2, STOP = 4 };

// A further test a fitting group must pass: the whole pattern matched (its trailing blank
// included), or the group covered a number of characters.
enum Cond { NONE, COMPLETE, ADV_GE, ADV_GT, ADV_LT };

// The places of the report, in the order of the code; each row belongs to one.
enum Step {
    HEAD,
    TIME_PRE,
    TIME,
    TIME_POST,
    NIL,
    MODIFIER,
    WIND,
    CAVOK,
    CAVOK_WX,
    WIND_VAR,
    VIS,
    VIS_AA,
    VIS_MORE,
    VIS_BLANK,
    RVR,
    WX_NONE,
    WX_NUMBER,
    WX,
    RVR_AGAIN,
    CLOUD_CLEAR,
    CLOUD,
    CLOUD_MISSING,
    TEMP,
    TEMP_SEARCH,
    TEMP_SLASH,
    ALT,
    RMK,
    REMARK,
    REMARK_WORD,
};

struct Decoder;
using Action = int (*)(Decoder&);

// One pattern of the decoder. `sig` lists the storing directives in order (i int, f float,
// s text) so that one routine can hand the scanner its destinations; `want` is the count of
// directives that must match; a row with a guard is passed over where the guard fits.
struct Row {
    Step step;
    char const* pattern;
    char const* sig;
    int want;
    Cond cond;
    int condArg;
    int regions;
    Action act;
    char const* guard;
    char const* debug;
};

// Working out a report's date is a tenth of its decoding, and the reports of a bulletin ask
// the same again and again: the heading's day and hour from the file's date, then mostly one
// day and hour of their own. The last answer is kept, one per thread and question.
// The zone names are compared as two overlapping words, not by a library call.
bool sameZone(char const (&a)[sizeof Date::zoneName], char const (&b)[sizeof Date::zoneName]) {
    static_assert(sizeof a >= 8 && sizeof a <= 16, "a zone name is two words");
    uint64_t a0, a1, b0, b1;
    std::memcpy(&a0, a, 8);
    std::memcpy(&b0, b, 8);
    std::memcpy(&a1, a + sizeof a - 8, 8);
    std::memcpy(&b1, b + sizeof b - 8, 8);
    return a0 == b0 && a1 == b1;
}
bool sameDate(Date const& a, Date const& b) {
    return a.seconds == b.seconds && a.year == b.year && a.month == b.month && a.day == b.day &&
           a.hour == b.hour && a.minute == b.minute &&
           std::memcmp(&a.second, &b.second, sizeof a.second) == 0 && a.zoneOffset == b.zoneOffset &&
           a.daylightRule == b.daylightRule && sameZone(a.zoneName, b.zoneName);
}

// `date.adjustHour(day, hour)` and `date.setMinute(minute)`, given again when the question is
// one asked before. The reports of an hour share the day and hour but not the minute, so the
// hour's answer is kept apart from its minutes': each minute of the hour is set once.
class TimeMemo {
public:
    void adjust(Date& date, int d, int h, int m) {
        bool minuteKept = m >= 0 && m < 60;
        if (valid && d == day && h == hour && sameDate(date, from)) {
            if (minuteKept && ((kept >> m) & 1)) {
                date = atMinute[m];
                return;
            }
            date = atHour;
        } else {
            from = date;
            day = d;
            hour = h;
            date.adjustHour(d, h);
            atHour = date;
            valid = true;
            kept = 0;
        }
        date.setMinute(m);
        if (minuteKept) {
            atMinute[m] = date;
            kept |= uint64_t(1) << m;
        }
    }

private:
    bool valid = false;
    int day = 0, hour = 0;
    uint64_t kept = 0; // the minutes of atMinute set for this hour, one bit each
    Date from, atHour;
    Date atMinute[60];
};
// The memos of one thread: the heading's time, and the report's own.
struct TimeMemos {
    TimeMemo heading, report;
};
thread_local TimeMemos timeMemos;

struct Decoder {
    static constexpr int SLOTS = 4;

    Scanp sc;
    SfcData& obs;
    int region = OTHER;
    bool cavok = false;
    bool tempMissing = false;
    int layer = 0; // the cloud layer the next cloud group fills
    // The report, followed by LOOK_AHEAD NULs for the look at a group's characters.
    char text[TEXT_SIZE + LOOK_AHEAD];
    char wx[51];
    TimeMemos& memos = timeMemos; // looked up once a report: a thread's own data costs a call

    // Slot k receives the k-th field a row's pattern stores, of the kind the row's signature
    // names. The kinds share one place, so that the scanner's destinations are the same for
    // every row and are set once a report.
    union Slot {
        int i;
        float f;
        char s[Scanp::FIELD_SIZE];
    };
    Slot slot[SLOTS];
    void* fields[SLOTS];

    explicit Decoder(SfcData& o) : obs(o) {
        wx[0] = 0;
        for (int k = 0; k < SLOTS; ++k)
            fields[k] = &slot[k];
    }
};

// ---- Storing the scanner's fields ----

// Scans the row's pattern into the decoder's slots. Each slot starts as a missing value of the
// kind the row's signature names: `start` holds the first four bytes of every slot for the
// row (Const::MISS, its float, or an empty text), worked out once for each row.
inline __attribute__((always_inline)) int scanInto(Decoder& d, ScanPattern const& pattern,
                                                   uint32_t const* start) {
    for (int k = 0; k < Decoder::SLOTS; ++k)
        std::memcpy(&d.slot[k], &start[k], sizeof start[k]);
    return d.sc.scanFields(pattern, d.fields);
}

// ---- Actions ----

int skip(Decoder&) { return SKIP; }
int keepEnd(Decoder&) { return END; }
int skipEnd(Decoder&) { return SKIP | END; }

// Header words.
int reportWord(Decoder& d) {
    d.obs.reportType = d.slot[0].s[0] == 'S' ? 2 : 1;
    return SKIP;
}
int station(Decoder& d) {
    // Written out: a call of the general copy cost more than the few characters.
    size_t n = 0;
    for (; n < std::min<size_t>(10, sizeof d.obs.id - 1) && d.slot[0].s[n]; ++n)
        d.obs.id[n] = d.slot[0].s[n];
    d.obs.id[n] = 0;
    if (d.region == US && d.obs.id[0] == 'C')
        d.region = CANADA;
    return SKIP;
}

// Time.
int dayTime(Decoder& d) {
    d.memos.report.adjust(d.obs.date, d.slot[0].i, d.slot[1].i, d.slot[2].i);
    return SKIP;
}
int hourMinute(Decoder& d) {
    d.obs.date.adjustHour(d.slot[0].i);
    d.obs.date.setMinute(d.slot[1].i);
    return SKIP;
}
int nil(Decoder& d) {
    d.obs.reportType = 0;
    return STOP;
}

// Wind: speed and gust in the unit the group names, knots kept.
float knotsPer(char const* unit) {
    if (same(unit, "MPS"))
        return 1.944f;
    if (unit[0] == 'K' && unit[1] == 'T')
        return 1.0f;
    return 0.53996f; // "KMH", and no unit word at all
}
void setWind(Decoder& d, float dir, int speed, int gust, char const* unit) {
    float k = knotsPer(unit);
    d.obs.windDir = dir;
    d.obs.windSpeed = scaled(static_cast<float>(speed), k);
    d.obs.windGust = scaled(static_cast<float>(gust), k);
}
float direction(int v, int factor) { return v == Const::MISS ? MISSF : static_cast<float>(v * factor); }
int calm(Decoder& d) {
    d.obs.windDir = 0;
    d.obs.windSpeed = 0;
    return SKIP;
}
int variableGust(Decoder& d) {
    setWind(d, 0, d.slot[0].i, d.slot[1].i, d.slot[2].s);
    return SKIP;
}
int variable(Decoder& d) {
    setWind(d, 0, d.slot[0].i, Const::MISS, d.slot[1].s);
    return SKIP;
}
int windGust(Decoder& d) {
    setWind(d, direction(d.slot[0].i, 1), d.slot[1].i, d.slot[2].i, d.slot[3].s);
    return SKIP;
}
int wind(Decoder& d) {
    setWind(d, direction(d.slot[0].i, 1), d.slot[1].i, Const::MISS, d.slot[2].s);
    return SKIP;
}
int windGustTens(Decoder& d) {
    setWind(d, direction(d.slot[0].i, 10), d.slot[1].i, d.slot[2].i, d.slot[3].s);
    return SKIP;
}
int windTens(Decoder& d) {
    setWind(d, direction(d.slot[0].i, 10), d.slot[1].i, Const::MISS, d.slot[2].s);
    return SKIP;
}
int speedOnly(Decoder& d) {
    setWind(d, MISSF, d.slot[0].i, Const::MISS, d.slot[1].s);
    return SKIP;
}

// "9999" and CAVOK both say ten kilometres or more, the most a METAR visibility tells.
constexpr float TEN_KM_MILES = 10 * 0.62137f;

int cavok(Decoder& d) {
    d.obs.setCldCover(0, 'C');
    d.obs.numCloud = 1;
    d.obs.vis = TEN_KM_MILES;
    d.cavok = true;
    return SKIP;
}

// Visibility in statute miles.
float milesPer(char const* unit) {
    if (same(unit, "NM"))
        return 1.1508f;
    if (same(unit, "KM"))
        return 0.62137f;
    return 1.0f;
}
float fraction(int a, int b) { return static_cast<float>(a) / static_cast<float>(b == 0 ? 1 : b); }
int visWhole(Decoder& d) {
    d.obs.vis = d.slot[0].i * milesPer(d.slot[1].s);
    return SKIP;
}
int visFraction(Decoder& d) {
    d.obs.vis = fraction(d.slot[0].i, d.slot[1].i) * milesPer(d.slot[2].s);
    return SKIP;
}
int visMixed(Decoder& d) {
    d.obs.vis = (d.slot[0].i + fraction(d.slot[1].i, d.slot[2].i)) * milesPer(d.slot[3].s);
    return SKIP;
}
int visFractionMiles(Decoder& d) {
    d.obs.vis = fraction(d.slot[0].i, d.slot[1].i);
    return SKIP;
}
int visMixedMiles(Decoder& d) {
    d.obs.vis = d.slot[0].i + fraction(d.slot[1].i, d.slot[2].i);
    return SKIP;
}
float metresToMiles(int m) { return m == 9999 ? TEN_KM_MILES : m * 0.00062136f; }
int visMetres(Decoder& d) {
    d.obs.vis = metresToMiles(d.slot[0].i);
    return SKIP;
}
int visMetresPlain(Decoder& d) {
    d.obs.vis = metresToMiles(d.slot[0].i);
    return SKIP;
}
int visMiles(Decoder& d) {
    d.obs.vis = static_cast<float>(d.slot[0].i);
    return SKIP;
}

int comment(Decoder& d) {
    d.obs.addComment(d.sc.string(), 1);
    return SKIP;
}
int commentWord(Decoder& d) {
    d.obs.addComment(d.slot[0].s);
    return SKIP;
}

// Present weather: "!" and the groups joined by "_", or a leading number and its letters.
int weatherNumber(Decoder& d) {
    std::snprintf(d.wx, sizeof d.wx, "%d", d.slot[0].i);
    StrLib::append(d.wx, sizeof d.wx, d.slot[1].s);
    return SKIP;
}
int weatherGroup(Decoder& d) {
    if (!d.wx[0])
        StrLib::copy(d.wx, sizeof d.wx, "!");
    else if (std::strlen(d.wx) >= 2)
        StrLib::append(d.wx, sizeof d.wx, "_");
    StrLib::append(d.wx, sizeof d.wx, d.slot[0].s);
    return SKIP;
}

// Clouds: heights in hundreds of feet.
float feet(int h) { return h == Const::MISS ? MISSF : h * 100.0f; }
int layer(Decoder& d, char cover, float height) {
    d.obs.setCldCover(d.layer, cover);
    d.obs.setCldHeight(d.layer, height);
    return SKIP;
}
char oktaCover(int n) { return n == 9 ? 'X' : static_cast<char>('0' + (n < 0 || n > 9 ? 0 : n)); }
int clear(Decoder& d) {
    d.obs.setCldCover(0, 'C');
    d.obs.numCloud = 1;
    return SKIP;
}
int overcastZero(Decoder& d) { return layer(d, 'O', feet(d.slot[0].i)); }
int oktaLayer(Decoder& d) { return layer(d, oktaCover(d.slot[0].i), feet(d.slot[2].i)); }
int oktaSurface(Decoder& d) { return layer(d, oktaCover(d.slot[0].i), 0); }
int verticalVis(Decoder& d) { return layer(d, 'X', feet(d.slot[0].i)); }
int coverLayer(Decoder& d) { return layer(d, d.slot[0].s[0], feet(d.slot[1].i)); }
int cloudNote(Decoder& d) {
    d.obs.addComment(d.slot[0].s);
    return SKIP;
}
int tempMissing(Decoder& d) {
    d.tempMissing = true;
    return SKIP;
}

// Temperature and dew point, "M" for minus; "M00" is a plain zero, not a negative one. Both
// have two figures: a third ("15/122") is a garbled group, its value not given.
float signedValue(char const* minus, float v) {
    if (!present(v) || v >= 100)
        return MISSF;
    return minus[0] == 'M' && v != 0 ? -v : v;
}
int tempDewp(Decoder& d) {
    d.obs.temp = signedValue(d.slot[0].s, d.slot[1].f);
    d.obs.dewp = signedValue(d.slot[2].s, d.slot[3].f);
    return SKIP;
}
int tempOnly(Decoder& d) {
    d.obs.temp = signedValue(d.slot[0].s, d.slot[1].f);
    return SKIP;
}

// Altimeter in inches of mercury.
int altInches(Decoder& d) {
    d.obs.alt = scaled(d.slot[0].f, 0.01f);
    return SKIP;
}
constexpr float INHG_PER_HPA = static_cast<float>(1 / SfcData::HPA_PER_INHG);
int altWord(Decoder& d) {
    d.obs.alt = d.slot[0].s[0] == 'Q' ? scaled(d.slot[1].f, INHG_PER_HPA) : scaled(d.slot[1].f, 0.01f);
    return SKIP;
}
int altBare(Decoder& d) {
    d.obs.alt = d.slot[0].f < 2000 ? scaled(d.slot[0].f, INHG_PER_HPA) : scaled(d.slot[0].f, 0.01f);
    return SKIP;
}

int remarksFlag(Decoder& d) {
    d.obs.orFlag(1);
    return SKIP;
}

// Remark groups.
int obsTaken(Decoder& d) {
    d.obs.date.setMinute(d.slot[0].i);
    return SKIP;
}
int seaLevel(Decoder& d) {
    int n = d.slot[0].i;
    if (n < 1100 && !present(d.obs.slp)) {
        float tenths = n / 10.0f;
        d.obs.slp = tenths > 50 ? tenths + 900 : tenths + 1000;
    }
    return SKIP;
}
int weatherRemark(Decoder& d) {
    if (!same(d.slot[0].s, "NONE"))
        StrLib::copy(d.obs.weather, sizeof d.obs.weather, d.slot[0].s);
    return SKIP;
}
// "WEA: SLP..." is a blank weather remark running into the pressure group.
int weatherRemarkBlank(Decoder& d) {
    if (std::strncmp(d.slot[0].s, "SLP", 3) == 0) {
        d.sc.inc(5);
        return KEEP;
    }
    return weatherRemark(d);
}
float tenthsSigned(int v) { return v > 999 ? -(v % 1000) / 10.0f : v / 10.0f; }
int tempTenths(Decoder& d) {
    d.obs.temp = tenthsSigned(d.slot[0].i);
    d.obs.dewp = tenthsSigned(d.slot[1].i);
    d.obs.orFlag(2);
    if (Vyk::isDebug(2))
        Vyk::outDebug(2, "New Temperature %.2f %.2f %X\n", d.obs.temp, d.obs.dewp, d.obs.flag);
    return SKIP;
}
int cloudTypes(Decoder& d) {
    for (int k = 0; k < 3; ++k)
        d.obs.setCldType(k, d.slot[0].s[k] == '/' ? '-' : d.slot[0].s[k]);
    return SKIP;
}
int snowDepth(Decoder& d) {
    d.obs.snowCover = scaled(d.slot[0].f, 2.54f);
    return SKIP;
}
int snowWater(Decoder& d) {
    if (!present(d.obs.snowCover))
        d.obs.snowCover = scaled(d.slot[0].f, 2.54f);
    return SKIP;
}
int precHour(Decoder& d) {
    d.obs.prec1 = hundredthsInchToMm(d.slot[0].f);
    return SKIP;
}
int tendency(Decoder& d) {
    d.obs.ptendType = d.slot[0].i;
    d.obs.ptend = d.slot[0].i > 4 ? scaled(d.slot[1].f, -0.1f) : scaled(d.slot[1].f, 0.1f);
    return SKIP;
}
int sunshine(Decoder& d) {
    d.obs.solar = d.slot[0].f;
    return SKIP;
}
// The 6xxxx group holds the 3-hour amount in the reports between the main hours.
int precSix(Decoder& d) {
    int hour = d.obs.date.hour;
    bool threeHour = hour != Const::MISS && (hour % 6 == 2 || hour % 6 == 3);
    float& field = threeHour ? d.obs.prec3 : d.obs.prec6;
    if (!present(field))
        field = hundredthsInchToMm(d.slot[0].f);
    if (Vyk::isDebug(2) && threeHour)
        Vyk::outDebug(2, "New 3 Prec\n");
    else if (Vyk::isDebug(2))
        Vyk::outDebug(2, "New 6 Prec %.0f %.0f\n", d.slot[0].f, d.obs.prec6);
    return SKIP;
}
int precDay(Decoder& d) {
    if (!present(d.obs.prec24))
        d.obs.prec24 = hundredthsInchToMm(d.slot[0].f);
    return SKIP;
}
template <int N> int comments(Decoder& d) {
    d.obs.addComment(d.sc.string(), N);
    return SKIP;
}
// Extremes in tenths of degrees, 1000 and above for minus.
float extreme(float v) { return present(v) ? (v >= 1000 ? 1000 - v : v) / 10 : MISSF; }
int maxMinDay(Decoder& d) {
    if (!present(d.obs.maxTemp)) {
        d.obs.maxTemp = extreme(d.slot[0].f);
        d.obs.minTemp = extreme(d.slot[1].f);
    }
    return SKIP;
}
int maxSix(Decoder& d) {
    if (!present(d.obs.maxTemp6))
        d.obs.maxTemp6 = extreme(d.slot[0].f);
    return SKIP;
}
int minSix(Decoder& d) {
    if (!present(d.obs.minTemp6))
        d.obs.minTemp6 = extreme(d.slot[0].f);
    return SKIP;
}
int remarkWord(Decoder& d) {
    if (!same(d.slot[0].s, "$"))
        d.obs.addComment(d.slot[0].s);
    return SKIP;
}

constexpr int UC = US | CANADA;

// The patterns of the decoder, place by place in the order of the code.
Row const rows[] = {
    // Header words.
    {HEAD, "%(METAR|SPECI|LWIS) ", "s", 1, NONE, 0, ANY, reportWord, nullptr, nullptr},
    {HEAD, "%*(RTD|COR) ", "", 1, NONE, 0, ANY, skip, nullptr, nullptr},
    {HEAD, "%4s ", "s", 1, NONE, 0, ANY, station, nullptr, nullptr},
    {HEAD, "%(METAR|SPECI) ", "s", 1, NONE, 0, ANY, reportWord, nullptr, nullptr},
    // Time; a five-digit group is a wind without its unit, not a time.
    {TIME_PRE, "%*(RTD|COR) ", "", 1, NONE, 0, ANY, skip, nullptr, nullptr},
    {TIME, "%2d%2d%2d%*(Z|UTC) ", "iii", 4, NONE, 0, ANY, dayTime, nullptr, nullptr},
    {TIME, "%2d%2d%*(Z|UTC) ", "ii", 3, NONE, 0, ANY, hourMinute, "%*5d ", nullptr},
    {TIME, "%2d%2d%2d ", "iii", 3, NONE, 0, ANY, dayTime, nullptr, nullptr},
    {TIME, "%2d%2d ", "ii", 2, NONE, 0, ANY, hourMinute, "%*5d ", nullptr},
    {TIME_POST, "%*(RTD|COR) ", "", 1, NONE, 0, ANY, skip, nullptr, nullptr},
    {TIME_POST, "%*(RMK) ", "", 1, NONE, 0, ANY, skip, nullptr, nullptr},
    {TIME_POST, "%4d%*(Z|UTC) ", "i", 2, NONE, 0, ANY, skip, "%*5d ", nullptr},
    {NIL, "%*(NIL) ", "", 1, NONE, 0, ANY, nil, nullptr, nullptr},
    {MODIFIER, "%(AUTO) ", "s", 1, NONE, 0, ANY, skip, nullptr, nullptr},
    {MODIFIER, "%(CCA|CCB|CCC|CCD) ", "s", 1, NONE, 0, ANY, skip, nullptr, nullptr},
    // Wind.
    {WIND, "%*(CALM) ", "", 1, NONE, 0, ANY, calm, nullptr, nullptr},
    {WIND, "%*!!(E)%*(VRB)%2d%*(/|G)%2d%!!(KTS|KT|MPS|KMH) ", "iis", 6, NONE, 0, ANY, variableGust, nullptr,
     nullptr},
    {WIND, "%*(VRB)%3d%!!(KTS|KT|MPS|KMH) ", "is", 3, NONE, 0, ANY, variable, nullptr, nullptr},
    {WIND, "%*(VRB)%2d%!!(KTS|KT|MPS|KMH) ", "is", 3, NONE, 0, ANY, variable, nullptr, nullptr},
    {WIND, "%*!!(E)%3d%3d%*(/|G)%2d%!!(KTS|KT|MPS|KMH) ", "iiis", 6, NONE, 0, ANY, windGust, nullptr,
     nullptr},
    {WIND, "%*!!(E)%3d%2!//!d%*(/|G)%2d%!!(KTS|KT|MPS|KMH) ", "iiis", 6, NONE, 0, ANY, windGust, nullptr,
     nullptr},
    {WIND, "%*!!(E)%3d%3d%!!(KTS|KT|MPS|KMH) ", "iis", 4, NONE, 0, ANY, wind, nullptr, nullptr},
    {WIND, "%*!!(E)%3d%2!//!d%!!(KTS|KT|MPS|KMH) ", "iis", 4, NONE, 0, ANY, wind, nullptr, nullptr},
    {WIND, "%*!!(E)%2d%2d%*(/|G)%2d%!!(KTS|KT|MPS|KMH) ", "iiis", 6, NONE, 0, ANY, windGustTens, nullptr,
     nullptr},
    {WIND, "%*!!(E)%2d%2d%!!(KTS|KT|MPS|KMH) ", "iis", 4, NONE, 0, ANY, windTens, nullptr, nullptr},
    {WIND, "%*(///)%2d%!!(KTS|KT|MPS|KMH) ", "is", 3, NONE, 0, ANY, speedOnly, nullptr, nullptr},
    {WIND, "%*(/////)%(KTS|KT|MPS|KMH) ", "s", 2, NONE, 0, ANY, skip, nullptr, nullptr},
    {WIND, "%*(/////) ", "", 1, COMPLETE, 0, ANY, skip, nullptr, nullptr},
    // Ceiling and visibility OK.
    {CAVOK, "%*(CAVOK) ", "", 1, NONE, 0, ANY, cavok, nullptr, nullptr},
    {CAVOK_WX, "%*(////) ", "", 1, COMPLETE, 0, ANY, skip, nullptr, nullptr},
    {WIND_VAR, "%3d%*(V)%3d ", "ii", 3, NONE, 0, ANY, skip, nullptr, nullptr},
    // Visibility.
    {VIS, "%*(////) ", "", 1, COMPLETE, 0, ANY, skip, nullptr, nullptr},
    {VIS, "%*(P)%<4d%(SM|NM|KM) ", "is", 3, NONE, 0, ANY, visWhole, nullptr, nullptr},
    {VIS, "%*(M|)%<3d%(SM|NM|KM) ", "is", 3, NONE, 0, ANY, visWhole, nullptr, nullptr},
    {VIS, "%*(M|)%1d/%<2d%(SM|NM) ", "iis", 4, NONE, 0, ANY, visFraction, nullptr, nullptr},
    {VIS, "%*(M|)%1d%1d/%1d%(SM|NM) ", "iiis", 5, NONE, 0, ANY, visMixed, nullptr, nullptr},
    {VIS, "%*(M|)%1d %1d/%<2d%(SM|NM) ", "iiis", 5, NONE, 0, ANY, visMixed, nullptr, nullptr},
    // A temperature group here means that there is no visibility.
    {VIS, "%*(M|)%2d/%*(M|)%2d ", "ii", 4, NONE, 0, ANY, keepEnd, nullptr, nullptr},
    {VIS, "%*(M|)%1d/%<2d ", "ii", 3, NONE, 0, ANY, visFractionMiles, nullptr, nullptr},
    {VIS, "%*(M|)%1d%1d/%1d ", "iii", 4, NONE, 0, ANY, visMixedMiles, nullptr, nullptr},
    {VIS, "%*(M|)%1d %1d/%<2d ", "iii", 4, NONE, 0, ANY, visMixedMiles, nullptr, nullptr},
    {VIS, "%4d%*[/A] ", "i", 2, NONE, 0, ANY, visMetres, nullptr, "Vis ####AA group\n"},
    {VIS, "%4d ", "i", 1, COMPLETE, 0, ANY, visMetresPlain, nullptr, "Vis #### group\n"},
    {VIS, "%<3d ", "i", 1, COMPLETE, 0, ANY, visMiles, nullptr, nullptr},
    // The directional visibilities that may follow a visibility in metres.
    {VIS_AA, "%4d%*[/A] ", "i", 2, NONE, 0, ANY, skip, nullptr, "Additional Vis group\n"},
    {VIS_MORE, "%4d%*[/A] ", "i", 2, NONE, 0, ANY, skip, nullptr, "Additional Vis AA group\n"},
    {VIS_MORE, "%4d ", "i", 1, NONE, 0, ANY, skip, nullptr, "Additional Vis group\n"},
    {VIS_BLANK, " ", "", 0, COMPLETE, 0, ANY, skip, nullptr, nullptr},
    // Runway visual range.
    {RVR, "%*(P)%<4d ", "i", 2, NONE, 0, ANY, skipEnd, nullptr, nullptr},
    {RVR, "%*(P)%<4d%(SM|NM|KM) ", "is", 3, NONE, 0, ANY, skipEnd, nullptr, nullptr},
    {RVR, "%*(RVRNO) ", "", 1, NONE, 0, ANY, comment, nullptr, "Runway Visual Range RVRNO\n"},
    {RVR, "RVR%*d/%*s ", "", 2, ADV_LT, 20, ANY, comment, nullptr, "Runway Visual Range RVR35/xxx\n"},
    {RVR, "R%*d/%*s ", "", 2, ADV_LT, 20, ANY, comment, nullptr, "Runway Visual Range R35/xxx\n"},
    {RVR, "R%*d%*c/%*s ", "", 3, ADV_LT, 20, ANY, comment, nullptr, "Runway Visual Range R35L/xxx\n"},
    // Present weather; the cloud and remark words and a temperature or runway group end it.
    {WX_NONE, "%*(//) ", "", 1, ADV_GE, 3, ANY, skip, nullptr, nullptr},
    {WX_NUMBER, "%2d%[/A] ", "is", 2, NONE, 0, ANY, weatherNumber, nullptr, nullptr},
    {WX, "%*(M)%d ", "i", 2, NONE, 0, ANY, keepEnd, nullptr, nullptr},
    {WX, "%*(R)%d ", "i", 2, NONE, 0, ANY, keepEnd, nullptr, nullptr},
    {WX, "%*(RMK|SKC|CLR|NCD|NSC|FEW|SCT|-SCT|BKN|-BKN|OVC|-OVC|0VC|-0VC|VV)", "", 1, NONE, 0, ANY, keepEnd,
     nullptr, nullptr},
    {WX, "%[/A-+] ", "s", 1, NONE, 0, ANY, weatherGroup, nullptr, nullptr},
    {RVR_AGAIN, "RVR%*d/%*s ", "", 2, ADV_LT, 20, ANY, comment, nullptr, "Runway Visual Range RVR35/xxx\n"},
    {RVR_AGAIN, "R%*d/%*s ", "", 2, ADV_LT, 20, ANY, comment, nullptr, "Runway Visual Range R35/xxx\n"},
    {RVR_AGAIN, "R%*d%*c/%*s ", "", 3, ADV_LT, 20, ANY, comment, nullptr, "Runway Visual Range R35L/xxx\n"},
    // Clouds.
    {CLOUD_CLEAR, "%*(NCD) ", "", 1, NONE, 0, ANY, clear, nullptr, nullptr},
    {CLOUD_CLEAR, "%*(NSC) ", "", 1, NONE, 0, ANY, clear, nullptr, nullptr},
    {CLOUD_CLEAR, "%*(//////) ", "", 1, ADV_GE, 7, ANY, skip, nullptr, nullptr},
    {CLOUD_CLEAR, "%*(/////) ", "", 1, ADV_GE, 6, ANY, skip, nullptr, nullptr},
    {CLOUD_CLEAR, "%*(SKC|CLR) ", "", 1, NONE, 0, ANY, clear, nullptr, nullptr},
    {CLOUD, "0VC%3!///!d ", "i", 1, NONE, 0, ANY, overcastZero, nullptr, nullptr},
    {CLOUD, "%1d%2[/A]%3d ", "isi", 3, NONE, 0, ANY, oktaLayer, nullptr, nullptr},
    {CLOUD, "%1d%2[/A]%*(///) ", "is", 3, NONE, 0, ANY, oktaSurface, nullptr, nullptr},
    {CLOUD, "%1d%4[/A]%3d ", "isi", 3, NONE, 0, ANY, oktaLayer, nullptr, nullptr},
    {CLOUD, "VV%3!///!d ", "i", 1, NONE, 0, ANY, verticalVis, nullptr, nullptr},
    {CLOUD, "%3[/A]%3!///!d%*(///) ", "si", 3, NONE, 0, ANY, coverLayer, nullptr, nullptr},
    {CLOUD, "%3[/A]%3!///!d%*[/A] ", "si", 3, NONE, 0, ANY, coverLayer, nullptr, nullptr},
    {CLOUD, "%3[/A]%3!///!d ", "si", 2, NONE, 0, ANY, coverLayer, nullptr, nullptr},
    {CLOUD, "(%3[/A]) ", "s", 1, NONE, 0, ANY, cloudNote, nullptr, nullptr},
    {CLOUD_MISSING, "%*(/////) ", "", 1, ADV_GE, 6, ANY, tempMissing, nullptr, nullptr},
    // Temperature and dew point; "XX" for a value not given.
    {TEMP, "%!!(M)%<3!XX!f/%!!(M)%<3!XX!f ", "sfsf", 4, NONE, 0, ANY, tempDewp, nullptr, nullptr},
    {TEMP, "%!!(M)%<3!XX!f/// ", "sf", 2, COMPLETE, 0, ANY, tempOnly, nullptr, nullptr},
    {TEMP, "%!!(M)%<3!XX!f%*(/) ", "sf", 3, NONE, 0, ANY, tempOnly, nullptr, nullptr},
    {TEMP_SEARCH, "%!!(M)%<3!XX!f/%!!(M)%<3!XX!f ", "sfsf", 4, NONE, 0, ANY, tempDewp, nullptr, nullptr},
    {TEMP_SEARCH, "%!!(M)%<3!XX!f/ ", "sf", 2, COMPLETE, 0, ANY, tempOnly, nullptr, nullptr},
    {TEMP_SLASH, "%*(/) ", "", 1, NONE, 0, ANY, skip, nullptr, nullptr},
    // Altimeter.
    {ALT, "%4f%*(INS) ", "f", 2, NONE, 0, ANY, altInches, nullptr, nullptr},
    {ALT, "%(A|Q)%4f ", "sf", 2, NONE, 0, ANY, altWord, nullptr, nullptr},
    {ALT, "%4f ", "f", 1, NONE, 0, ANY, altBare, nullptr, nullptr},
    {RMK, "%*(RMK) ", "", 1, NONE, 0, ANY, remarksFlag, nullptr, nullptr},
    // Remark groups; reports from outside the USA and Canada carry only the first few, and
    // the additive groups are read from US reports only.
    {REMARK, "OBS TAKEN +%d ", "i", 1, NONE, 0, ANY, obsTaken, nullptr, "Observation time offset: %d\n"},
    {REMARK, "SLP%d ", "i", 1, NONE, 0, ANY, seaLevel, nullptr, "Sea level Pressure\n"},
    {REMARK, "WEA: %<20s ", "s", 1, NONE, 0, ANY, weatherRemarkBlank, nullptr, "Weather\n"},
    {REMARK, "WEA:%<20s ", "s", 1, NONE, 0, ANY, weatherRemark, nullptr, "Weather\n"},
    {REMARK, "%(A0A) ", "s", 1, NONE, 0, UC, commentWord, nullptr, "AMOS type\n"},
    {REMARK, "%(AO1|AO2A|AO2) ", "s", 1, NONE, 0, UC, commentWord, nullptr, "AO1/2 type\n"},
    {REMARK, "T%4d%4d ", "ii", 2, ADV_GE, 8, UC, tempTenths, nullptr, nullptr},
    {REMARK, "8/%3c%*(/| ) ", "s", 1, ADV_GE, 6, US, cloudTypes, nullptr, "New Cloud type\n"},
    {REMARK, "4/%3f%*(/| ) ", "f", 1, ADV_GE, 6, US, snowDepth, nullptr, "New Snow cover\n"},
    {REMARK, "933%3f%*(/| ) ", "f", 1, ADV_GE, 6, US, snowWater, nullptr, "New Liquid eq Snow cover\n"},
    {REMARK, "931%3f %*(/| ) ", "f", 1, ADV_GT, 5, US, comments<1>, nullptr, "931 Group\n"},
    {REMARK, "P%4f %*(/| ) ", "f", 1, NONE, 0, US, precHour, nullptr, "1 hr precip\n"},
    {REMARK, "PRESFR ", "", 0, ADV_GT, 6, US, comments<1>, nullptr, "Old PresFR\n"},
    {REMARK, "PRESRR ", "", 0, ADV_GT, 6, US, comments<1>, nullptr, "Old PresRR\n"},
    {REMARK, "5%1d%3f%*(/| ) ", "if", 3, ADV_GE, 6, US, tendency, nullptr, "New Ptend\n"},
    {REMARK, "98%3f ", "f", 1, ADV_GE, 6, US, sunshine, nullptr, "Old/New Sunshine\n"},
    {REMARK, "6%4!////!f ", "f", 1, ADV_GE, 6, US, precSix, nullptr, nullptr},
    {REMARK, "7%4!////!f%*( |/) ", "f", 2, ADV_GE, 6, US, precDay, nullptr, "New 24 Prec\n"},
    {REMARK, "%*2d %*(X|CLR|SCT|BKN|BRK|OVC|0VC) V %*3[/A]%*( |/) ", "", 4, NONE, 0, US, comments<4>, nullptr,
     "Variable Ceiling\n"},
    {REMARK, "R%*dVR%*d%*[/A/N]%*( |/) ", "", 4, NONE, 0, US, comments<1>, nullptr, "Runway Visual Range\n"},
    {REMARK, "PK WND %*s ", "", 1, NONE, 0, US, comments<3>, nullptr, "Peak Wind\n"},
    {REMARK, "SNOINCR %*s ", "", 1, NONE, 0, US, comments<2>, nullptr, "Snow Increasing Rapidly\n"},
    {REMARK, "PCPN %*d ", "", 1, NONE, 0, US, comments<2>, nullptr, "Hourly Precipitation\n"},
    {REMARK, "WSHFT %*d ", "", 1, NONE, 0, US, comments<2>, nullptr, "Wind Shift\n"},
    {REMARK, "%*<(/)CITY %*d ", "", 2, NONE, 0, US, comments<2>, nullptr, "City Temp\n"},
    {REMARK, "TWR ALSTG %d ", "i", 1, NONE, 0, US, comments<3>, nullptr, "Tower Altimeter setting\n"},
    {REMARK, "TWR VIS %*d/%*d ", "", 2, NONE, 0, US, comments<3>, nullptr, "Tower Visibility\n"},
    {REMARK, "TWR VIS %*d ", "", 1, NONE, 0, US, comments<3>, nullptr, "Tower Visibility\n"},
    {REMARK, "SFC VIS %*d/%*d ", "", 2, NONE, 0, US, comments<3>, nullptr, "Surface Visibility\n"},
    {REMARK, "SFC VIS %*d ", "", 1, NONE, 0, US, comments<3>, nullptr, "Surface Visibility\n"},
    {REMARK, "%*(RNO|RM) %*d ", "", 2, NONE, 0, US, comments<2>, nullptr, "AMOS Status\n"},
    {REMARK, "4%4f%4f ", "ff", 2, ADV_GE, 6, US, maxMinDay, nullptr, "New Max/min temp 9 digit\n"},
    {REMARK, "1%4f%*(/| ) ", "f", 2, ADV_GE, 6, US, maxSix, nullptr, "New Max temp\n"},
    {REMARK, "2%4f%*(/| ) ", "f", 2, ADV_GT, 5, US, minSix, nullptr, "New Min temp\n"},
    {REMARK_WORD, "%<40s ", "s", 1, NONE, 0, ANY, remarkWord, nullptr, nullptr},
};

constexpr int NUM_ROWS = sizeof rows / sizeof rows[0];

// The rows of each step: [first, last).
struct Span {
    int first = 0;
    int last = 0;
};

// The storing directives of a pattern: every '%' not followed by '*' (no pattern of the
// decoder holds a literal '%').
int storing(char const* pattern) {
    int n = 0;
    for (char const* p = pattern; *p; ++p)
        if (p[0] == '%' && p[1] != '*')
            ++n;
    return n;
}

// The characters a group can begin with to fit a row. Most rows of a step fail on the first
// character of most groups; refusing them here spares the scanner, which is where the decoder
// spends its time. The set is found from the pattern's leading elements: a plain character
// or a blank admits itself, a word choice the first letters of its words, a plain number its
// digits and sign. An element that may cover nothing (an empty word, a missing text, an
// optional choice) lets the next element's set in as well; any other directive admits every
// character, and so does a row that could fit before its pattern says what comes first.
struct Lead {
    bool any = true;
    uint64_t bits[4] = {}; // one bit a character code

    bool fits(char c) const {
        unsigned char u = static_cast<unsigned char>(c);
        return any || ((bits[u >> 6] >> (u & 63)) & 1);
    }

    Lead() = default;
    explicit Lead(Row const& row) {
        // A row that fits with nothing matched fits before any character.
        if (row.want <= 0 && (row.cond == NONE || row.cond == ADV_LT))
            return;
        int want = row.want;
        for (char const* p = row.pattern; *p;) {
            if (*p == ' ') {
                for (char c : {' ', '\t', '\n', '\r'})
                    add(c);
                any = false;
                return;
            }
            if (*p != '%') {
                add(*p);
                any = false;
                return;
            }
            ++p;
            if (*p == '*')
                ++p;
            bool optional = *p == '<';
            if (optional)
                ++p;
            while (*p >= '0' && *p <= '9') {
                optional = false; // a width makes '<' a maximum, not an option
                ++p;
            }
            bool missing = *p == '!';
            if (missing) {
                char const* end = std::strchr(p + 1, '!');
                if (!end)
                    return;
                if (end > p + 1)
                    add(p[1]); // the missing text is covered where it stands
                p = end + 1;
            }
            bool empty = missing;
            if (*p == '(') {
                char const* end = std::strchr(p, ')');
                if (!end)
                    return;
                for (char const* a = p + 1;;) {
                    char const* bar = a;
                    while (bar < end && *bar != '|')
                        ++bar;
                    if (bar == a)
                        empty = true;
                    else
                        add(*a);
                    if (bar == end)
                        break;
                    a = bar + 1;
                }
                empty = empty || optional;
                p = end + 1;
            } else if (*p == 'd' || *p == 'f') {
                for (char c = '0'; c <= '9'; ++c)
                    add(c);
                add('-');
                if (*p == 'f')
                    add('.');
                ++p;
            } else if (*p == '[' && p[1] != '^') {
                char const* end = std::strchr(p, ']');
                if (!end)
                    return;
                addClass(p + 1, end);
                p = end + 1;
            } else {
                return; // a text, a number within blanks, a negated class: anything
            }
            if (!empty) {
                any = false;
                return;
            }
            // The element may cover nothing and still count as matched.
            if (--want <= 0)
                return;
        }
    }

private:
    void add(char c) {
        unsigned char u = static_cast<unsigned char>(c);
        bits[u >> 6] |= uint64_t(1) << (u & 63);
    }
    void addRange(char from, char to) {
        for (char c = from; c <= to; ++c)
            add(c);
    }
    // The members of a character class: "/A" letters, "/N" digits and N, "//" a slash, a
    // slash before anything else both characters.
    void addClass(char const* s, char const* end) {
        for (; s < end; ++s) {
            if (*s != '/' || s + 1 >= end) {
                add(*s);
                continue;
            }
            char next = *++s;
            if (next == 'A') {
                addRange('A', 'Z');
                addRange('a', 'z');
            } else if (next == 'N') {
                addRange('0', '9');
                add('N');
            } else {
                add('/');
                add(next);
            }
        }
    }
};

// Character classes for the look past a group's first character: each digit and capital,
// small letters, a few signs, blanks, the rest, and the end of the text.
constexpr int CLASSES = 45;
constexpr int END_CLASS = 44;
struct CharClasses {
    unsigned char of[256];
    constexpr CharClasses() : of() {
        for (int u = 0; u < 256; ++u) {
            int c = 42;
            if (u >= '0' && u <= '9')
                c = u - '0';
            else if (u >= 'A' && u <= 'Z')
                c = 10 + (u - 'A');
            else if (u >= 'a' && u <= 'z')
                c = 36;
            else if (u == '/')
                c = 37;
            else if (u == '-')
                c = 38;
            else if (u == '+')
                c = 39;
            else if (u == '.')
                c = 40;
            else if (u == ' ' || u == '\t' || u == '\n' || u == '\r')
                c = 41;
            else if (u == '\v' || u == '\f')
                c = 43;
            else if (u == 0)
                c = END_CLASS;
            of[u] = static_cast<unsigned char>(c);
        }
    }
};
constexpr CharClasses charClasses;
inline int classOf(char c) { return charClasses.of[static_cast<unsigned char>(c)]; }

// The classes a group's characters must be in, position by position from its first, as far
// as the row's pattern fixes them: a literal, a number, class or text of exact width, a word
// choice (each of its words, and nothing where it may cover nothing, followed on), a number
// of exact width with a missing text (its digits or that text, or passed over). Only the
// elements before the row's `want`-th directive count: a row fits without the ones after it,
// and a way through the pattern that runs out of directives before then never fits.
class Shape {
public:
    static constexpr int SIZE = LOOK_AHEAD;
    static constexpr uint64_t ANY = (uint64_t(1) << CLASSES) - 1;

    uint64_t at[SIZE] = {};
    int end = 0; // the positions before it fix something, none after

    Shape() = default;
    Shape(ScanPattern const& p, int w) : pattern(&p), want(w) {
        follow(0, 0, 0);
        for (int q = 0; q < SIZE; ++q)
            if (at[q] != ANY)
                end = q + 1;
    }

    // Whether positions from `from` on fix anything.
    bool fixes(int from) const { return end > from; }

private:
    using Element = ScanPattern::Element;
    static constexpr uint64_t DIGITS = (uint64_t(1) << 10) - 1;
    static constexpr uint64_t LETTERS = (((uint64_t(1) << 26) - 1) << 10) | (uint64_t(1) << 36);
    static constexpr uint64_t TEXT = ANY & ~(uint64_t(1) << END_CLASS);
    static uint64_t bit(char c) { return uint64_t(1) << classOf(c); }

    ScanPattern const* pattern = nullptr;
    int want = 0;

    // One way through the elements from element `e` at position `pos`: what it allows is added
    // to `at`, and where it fixes nothing more every class is allowed.
    void follow(size_t e, int pos, int directives) {
        std::vector<Element> const& elements = pattern->elements();
        int left = 0; // directives from element e on
        for (size_t k = e; k < elements.size(); ++k)
            left += elements[k].kind == Element::FIELD;
        if (directives + left < want)
            return; // this way runs out of directives: it never fits
        for (; pos < SIZE && directives < want; ++e) {
            if (e == elements.size())
                return; // out of directives: this way never fits
            Element const& el = elements[e];
            if (el.kind == Element::FIELD && el.conv == '(') {
                choices(el, e, pos, directives);
                return;
            }
            if (el.kind == Element::FIELD && el.hasMiss && el.exact && el.missLen == el.width &&
                (el.conv == 'd' || el.conv == 'f')) {
                missing(el, e, pos, directives);
                return;
            }
            uint64_t first = 0, rest = 0;
            int width = 0;
            bool fixed = element(el, first, rest, width);
            for (int k = 0; k < width && pos < SIZE; ++k)
                at[pos++] |= k == 0 ? first : rest;
            if (!fixed)
                break;
            if (el.kind == Element::FIELD)
                ++directives;
        }
        open(pos);
    }

    // A word choice: each word, then the elements after it; and the elements after it alone
    // where the choice may cover nothing.
    void choices(Element const& el, size_t e, int pos, int directives) {
        if (el.hasMiss && el.missLen > 0) {
            open(pos); // covers as much of its missing text as stands there
            return;
        }
        bool empty = el.hasMiss || el.optional;
        ScanPattern::Choice const* choice = pattern->choices() + el.firstChoice;
        for (int k = 0; k < el.numChoices; ++k) {
            if (choice[k].len == 0) {
                empty = true;
                continue;
            }
            int p = pos;
            for (int c = 0; c < choice[k].len && p < SIZE; ++c)
                at[p++] |= bit(choice[k].text[c]);
            follow(e + 1, p, directives + 1);
        }
        if (empty)
            follow(e + 1, pos, directives + 1);
    }

    // A number of exact width with a missing text as wide: its digits or that text, counted;
    // or neither, when it is passed over and not counted.
    void missing(Element const& el, size_t e, int pos, int directives) {
        char const* miss = pattern->text() + el.missAt;
        uint64_t first = DIGITS | bit('-') | (el.conv == 'f' ? bit('.') : 0);
        uint64_t rest = DIGITS | (el.conv == 'f' ? bit('.') | bit('E') | bit('e') | bit('+') | bit('-') : 0);
        int p = pos;
        for (int k = 0; k < el.width && p < SIZE; ++k, ++p)
            at[p] |= (k == 0 ? first : rest) | bit(miss[k]);
        follow(e + 1, p, directives + 1);
        follow(e + 1, pos, directives);
    }

    // What a single element allows at its first position and after; false where what follows
    // it is not fixed (its width varies), `width` the positions it fixes.
    bool element(Element const& el, uint64_t& first, uint64_t& rest, int& width) const {
        width = 1;
        if (el.kind == Element::LITERAL) {
            first = bit(el.literal);
            return true;
        }
        if (el.kind == Element::BLANK) {
            first = bit(' ');
            return false;
        }
        // Any other field with a missing text may cover nothing and be passed over.
        if (el.kind != Element::FIELD || el.hasMiss) {
            width = 0;
            return false;
        }
        width = el.exact ? el.width : 1;
        switch (el.conv) {
        case 'd':
            first = DIGITS | bit('-');
            rest = DIGITS;
            break;
        case 'f':
            first = rest = DIGITS | bit('-') | bit('+') | bit('.') | bit('E') | bit('e');
            break;
        case 'N':
            first = rest = DIGITS;
            break;
        case 'A':
            first = rest = LETTERS;
            break;
        case 's':
            first = rest = TEXT & ~bit(' ') & ~bit('\v');
            break;
        case 'c':
        case 'S':
            first = rest = TEXT;
            break;
        case '[':
            first = 0;
            for (int c = 1; c < 256; ++c)
                if (pattern->classes()[el.cls].admits(static_cast<char>(c)))
                    first |= bit(static_cast<char>(c));
            rest = first;
            break;
        case 'n':
            width = 0;
            return true;
        default:
            width = 0;
            return false;
        }
        return el.exact;
    }

    void open(int pos) {
        for (; pos < SIZE; ++pos)
            at[pos] = ANY;
    }
};

struct Steps {
    Span span[REMARK_WORD + 1];
    // A row whose destinations do not match its pattern would let the scanner write through
    // arguments that are not there; such a row is never scanned.
    bool usable[NUM_ROWS];
    // How a row's slots start (see scanInto), from the leading run of i, f and s of its
    // signature; the slots after it start as zeros.
    uint32_t start[NUM_ROWS][Decoder::SLOTS] = {};
    Lead lead[NUM_ROWS];
    // The patterns and guards read once, so that a scan only walks them.
    ScanPattern pattern[NUM_ROWS];
    ScanPattern guard[NUM_ROWS];
    // For each first character and step, the rows that may fit, one bit a row counted from
    // the step's first (no step has more than 64 rows). The character comes first: the steps
    // tried at one place of the report look up the same character and share cache lines.
    uint64_t candidates[256][REMARK_WORD + 1] = {};
    // The same for the classes of the characters after the first, where the pattern fixes
    // them: the first character alone lets groups through to rows that fail a little further
    // on ("SLP132" to "SFC VIS %*d", "AO2" to "%(A0A) ", "10011" to a variable ceiling,
    // "18010KT" to a "%3d%3d" wind or a "%3d%2!//!d%*(/|G)" gust). follow[q - 1] is the
    // character q places after the first.
    uint64_t follow[Shape::SIZE - 1][CLASSES][REMARK_WORD + 1] = {};
    // The rows of each step whose patterns fix characters from the fourth on: only where one
    // of them is a candidate are those characters looked at.
    uint64_t deep[REMARK_WORD + 1] = {};
    // The rows of each step that a report of a region may carry, by the region's bit.
    uint64_t allowed[ANY + 1][REMARK_WORD + 1] = {};
    Steps() {
        for (int k = NUM_ROWS - 1; k >= 0; --k) {
            Span& s = span[rows[k].step];
            if (s.last == 0)
                s.last = k + 1;
            s.first = k;
            usable[k] = storing(rows[k].pattern) == static_cast<int>(std::strlen(rows[k].sig)) &&
                        std::strlen(rows[k].sig) <= Decoder::SLOTS;
            lead[k] = Lead(rows[k]);
            int slot = 0;
            for (char const* c = rows[k].sig; slot < Decoder::SLOTS && *c && std::strchr("ifs", *c);
                 ++c, ++slot) {
                int const missInt = Const::MISS;
                if (*c == 'i')
                    std::memcpy(&start[k][slot], &missInt, sizeof missInt);
                else if (*c == 'f')
                    std::memcpy(&start[k][slot], &MISSF, sizeof MISSF);
            }
            pattern[k].set(rows[k].pattern);
            guard[k].set(rows[k].guard);
        }
        for (int k = 0; k < NUM_ROWS; ++k) {
            uint64_t bit = uint64_t(1) << (k - span[rows[k].step].first);
            for (int c = 0; c < 256; ++c)
                if (usable[k] && lead[k].fits(static_cast<char>(c)))
                    candidates[c][rows[k].step] |= bit;
            Shape shape(pattern[k], rows[k].want);
            for (int p = 1; p < Shape::SIZE; ++p)
                for (int c = 0; c < CLASSES; ++c)
                    if ((shape.at[p] >> c) & 1)
                        follow[p - 1][c][rows[k].step] |= bit;
            if (shape.fixes(3))
                deep[rows[k].step] |= bit;
            for (int region : {US, CANADA, OTHER})
                if (rows[k].regions & region)
                    allowed[region][rows[k].step] |= bit;
        }
    }
    // The rows of the step from `from` on that may fit the group at the scanner's position in
    // a report of the decoder's region.
    uint64_t at(Step step, Decoder const& d, int from) const {
        Scanp const& sc = d.sc;
        int p = sc.position;
        // Outside the text no scan matches anything, so no row fits.
        if (p < 0 || p >= sc.length)
            return 0;
        char const* group = sc.text + p;
        int skipped = from - span[step].first;
        // Most steps looked at a group have no row for its first character ("RVR" rows at a
        // cloud group): the characters after it need not be looked at.
        uint64_t m = candidates[static_cast<unsigned char>(group[0])][step] >> skipped << skipped;
        if (!m)
            return 0;
        // The text is followed by its terminator and LOOK_AHEAD NULs, read as its end.
        m &=
            allowed[d.region][step] & follow[0][classOf(group[1])][step] & follow[1][classOf(group[2])][step];
        static_assert(Shape::SIZE == 8, "the characters looked at are written out");
        if (m & deep[step])
            m &= follow[2][classOf(group[3])][step] & follow[3][classOf(group[4])][step] &
                 follow[4][classOf(group[5])][step] & follow[5][classOf(group[6])][step] &
                 follow[6][classOf(group[7])][step];
        return m;
    }
};
Steps const steps;

// ---- The engine ----

// What a scan refused at the group's first character leaves: nothing matched, nothing covered.
void refused(Scanp& sc) {
    sc.advance = sc.assigned = sc.matched = 0;
    sc.complete = false;
}

// Whether the row fits the group at the scanner's position. Rows are picked from the step's
// candidates for the group's first characters, which already says that its lead fits.
// A row's guard fits where the row does: the row is not taken. The scan of the row is kept
// for stepping past it.
bool guarded(Scanp& sc, int k) {
    Scanp kept = sc;
    if (sc.scan(steps.guard[k]) >= 1)
        return true;
    sc = kept;
    return false;
}

// Both in line in the few loops that try rows: a report passes them some thirty times, and
// a call each time cost more than the tests themselves.
inline __attribute__((always_inline)) bool fits(Decoder& d, Row const& r) {
    int k = static_cast<int>(&r - rows);
    // Rows that cannot be scanned, that the region does not carry or whose characters do not
    // stand there are never among the candidates.
    Scanp& sc = d.sc;
    int m = scanInto(d, steps.pattern[k], steps.start[k]);
    if (m < r.want)
        return false;
    // The guard is looked at only for a group the row fits.
    if (r.guard && guarded(sc, k))
        return false;
    // Every test worked out and the row's one picked: a jump on the kind of test would be
    // guessed wrong at nearly every other row.
    int advance = d.sc.advance;
    bool const passes[] = {true, d.sc.complete, advance >= r.condArg, advance > r.condArg,
                           advance < r.condArg};
    static_assert(NONE == 0 && COMPLETE == 1 && ADV_GE == 2 && ADV_GT == 3 && ADV_LT == 4,
                  "the tests are listed in the order of their kinds");
    return passes[r.cond];
}

// Runs a fitting row; its flow.
inline __attribute__((always_inline)) int take(Decoder& d, Row const& r) {
    if (Vyk::isDebug(2) && r.debug)
        Vyk::outDebug(2, r.debug, d.slot[0].i);
    int flow = r.act(d);
    if (flow & SKIP)
        d.sc.inc();
    return flow;
}

// The first of the candidate rows `m` of the step that fits is taken: its flow, or -1 when
// none fits.
__attribute__((noinline)) int firstOf(Decoder& d, Step step, uint64_t m) {
    Span const& s = steps.span[step];
    for (; m; m &= m - 1) {
        Row const& r = rows[s.first + __builtin_ctzll(m)];
        if (fits(d, r))
            return take(d, r);
    }
    // As after the step's last row failed on the group's first character: the remarks look
    // at what the altimeter step covered.
    refused(d.sc);
    return -1;
}

// The first row of the step that fits is taken: its flow, or -1 when none fits. Most steps
// asked at a group have no row for it at all; they are answered here, in line, without the
// cost of a call that tries rows.
inline int first(Decoder& d, Step step) {
    uint64_t m = steps.at(step, d, steps.span[step].first);
    if (!m) {
        refused(d.sc);
        return -1;
    }
    return firstOf(d, step, m);
}

// Every row of the step is tried in turn, each where the one before left off, from the
// candidate rows `m` of the first group: the number of rows taken, or -1 when one of them
// stopped the decoding.
__attribute__((noinline)) int sequenceOf(Decoder& d, Step step, uint64_t m) {
    Span const& s = steps.span[step];
    int taken = 0;
    for (int k = s.first; m; m = ++k < s.last ? steps.at(step, d, k) : 0) {
        k = s.first + __builtin_ctzll(m);
        if (fits(d, rows[k])) {
            if (take(d, rows[k]) & STOP)
                return -1;
            ++taken;
        }
    }
    return taken;
}

// The same from the step's first row; a step with no row for the group is answered in line.
inline int sequence(Decoder& d, Step step) {
    uint64_t m = steps.at(step, d, steps.span[step].first);
    return m ? sequenceOf(d, step, m) : 0;
}

// The step's rows repeatedly, first fitting row each time, until a row ends the loop, none
// fits, a group covers nothing or `times` groups were taken.
inline void loop(Decoder& d, Step step, int times) {
    for (int n = 0; n < times; ++n) {
        int before = d.sc.getOffset();
        int flow = first(d, step);
        if (flow < 0 || (flow & END) || d.sc.getOffset() == before)
            return;
    }
}

// ---- The places of the report ----

// The name of a place of the report at debug level 4; checked here because the decoder
// passes every place of every report.
void traceStep(char const* place) {
    if (Vyk::isDebug(4))
        Vyk::outDebug(4, "%s", place);
}

void header(Decoder& d, SfcWmoData const& report) {
    sequence(d, HEAD);
    static_assert(sizeof d.obs.stationType >= sizeof "ME", "the station type holds ME");
    std::memcpy(d.obs.stationType, "ME", sizeof "ME");
    d.obs.date = report.date;
    d.memos.heading.adjust(d.obs.date, report.day, report.hour, report.minute);
}

void time(Decoder& d) {
    traceStep("METAR Time\n");
    sequence(d, TIME_PRE);
    first(d, TIME);
    sequence(d, TIME_POST);
}

void ceilingOk(Decoder& d) {
    if (first(d, CAVOK) >= 0)
        first(d, CAVOK_WX);
}

void visibility(Decoder& d) {
    traceStep("METAR Visibility\n");
    Span const& s = steps.span[VIS];
    for (uint64_t m = steps.at(VIS, d, s.first); m; m &= m - 1) {
        Row const& r = rows[s.first + __builtin_ctzll(m)];
        if (!fits(d, r))
            continue;
        int flow = take(d, r);
        if (flow & END)
            return;
        if (r.act == visMetres)
            first(d, VIS_AA);
        else if (r.act == visMetresPlain)
            first(d, VIS_MORE);
        break;
    }
    first(d, VIS_BLANK);
}

void weather(Decoder& d) {
    traceStep("METAR Weather\n");
    if (first(d, WX_NONE) >= 0)
        return;
    first(d, WX_NUMBER);
    loop(d, WX, 5);
    if (!d.wx[0])
        return;
    StrLib::copy(d.obs.weather, sizeof d.obs.weather, d.wx);
    if (d.wx[0] == '!')
        Vyk::outDebug(2, "Metar Wx: %s\n", d.obs.weather);
}

void clouds(Decoder& d) {
    traceStep("METAR Cloud\n");
    if (first(d, CLOUD_CLEAR) < 0) {
        for (d.layer = 0; d.layer < SfcData::MAX_CLOUD; ++d.layer) {
            int before = d.sc.getOffset();
            if (first(d, CLOUD) < 0 || d.sc.getOffset() == before)
                break;
        }
    }
    first(d, CLOUD_MISSING);
}

// A temperature group that is not where it belongs is looked for further on, word by word,
// up to the remarks.
void temperature(Decoder& d) {
    traceStep("METAR Temp/Dewpt\n");
    if (first(d, TEMP) < 0) {
        int start = d.sc.getOffset();
        bool found = false;
        while (!found) {
            char const* at = d.sc.string();
            if (!*at || std::strncmp(at, "RMK", 3) == 0)
                break;
            if (first(d, TEMP_SEARCH) >= 0) {
                found = true;
                break;
            }
            char word[Scanp::FIELD_SIZE];
            if (d.sc.scan("%s ", word) < 1 || d.sc.advance <= 0)
                break;
            Vyk::outDebug(2, "Unaccounted data: %s\n", word);
            d.sc.inc();
        }
        if (!found)
            d.sc.offset(start);
    }
    first(d, TEMP_SLASH);
}

void remarks(Decoder& d) {
    traceStep("METAR Remarks\n");
    // A slash group after the altimeter is stepped over by the length of the altimeter group.
    if (d.sc.getChar(0) == '/')
        d.sc.inc();
    first(d, RMK);
    // Every pass takes at least one group or word, so the text bounds the passes.
    for (int pass = 0; pass <= d.sc.length; ++pass) {
        int before = d.sc.getOffset();
        if (sequence(d, REMARK) > 0 && d.sc.getOffset() != before)
            continue;
        if (first(d, REMARK_WORD) < 0 || d.sc.getOffset() == before)
            return;
    }
}

int decodeReport(SfcWmoData const& report, SfcData& obs) {
    obs.init();
    Decoder d(obs);
    obs.reportType = report.format == 1 || report.format == 2 ? report.format : 0;
    d.region = report.region == 1 ? US : report.region == 2 ? CANADA : OTHER;

    // The terminator and the record separators of the feed are no groups.
    char const* from = report.data;
    while (*from == 30 || *from == ' ')
        ++from;
    // The report's text is measured once: the scanner is handed its length.
    int length = static_cast<int>(strnlen(from, sizeof d.text - 1));
    // The '=' that ends the report and the blanks around it become blanks, found in the report
    // rather than in the copy just written, which would have to be waited for.
    int body = length;
    while (body > 0 && (from[body - 1] == '=' || from[body - 1] == ' '))
        --body;
    std::memcpy(d.text, from, body);
    std::memset(d.text + body, ' ', length - body);
    std::memset(d.text + length, 0, LOOK_AHEAD);
    d.sc.set(d.text, length);

    header(d, report);
    time(d);
    if (first(d, NIL) >= 0)
        return 0;
    sequence(d, MODIFIER);
    traceStep("METAR Wind\n");
    first(d, WIND);
    traceStep("METAR Cloud/Vis\n");
    ceilingOk(d);
    traceStep("METAR Wind Var\n");
    first(d, WIND_VAR);
    // "03004KT 340V090 CAVOK": the variable direction stands between the wind and CAVOK.
    if (!d.cavok)
        ceilingOk(d);
    visibility(d);
    traceStep("METAR RVR\n");
    loop(d, RVR, d.sc.length);
    if (!d.cavok)
        weather(d);
    loop(d, RVR_AGAIN, d.sc.length);
    if (!d.cavok)
        clouds(d);
    if (!d.tempMissing)
        temperature(d);
    traceStep("METAR Pressure\n");
    first(d, ALT);
    remarks(d);
    return 1;
}

} // namespace

int MetarTool::decode(SfcWmoData const& report, SfcData& obs) { return decodeReport(report, obs); }

int MetarTool::decode(char const* text, SfcData& obs) {
    SfcWmoData report;
    StrLib::copy(report.data, sizeof report.data, text);
    return decodeReport(report, obs);
}

} // namespace VYK
