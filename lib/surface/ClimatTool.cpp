/*
 * Turns the text of one CLIMAT report into a ClimatData by walking four tables of groups, one per
 * section. decode() steps over the bulletin words, the station number and the 111 marker; walk()
 * then offers each table row to take(), which scans at the current position and, on a match, moves
 * on and calls the row's handler to store the values. The scanner's position is shared by all
 * these steps, so the rows must stand in the order the groups have in a report.
 */
#include "surface/ClimatTool.h"

#include "core/Const.h"
#include "core/StrLib.h"
#include "core/Vyk.h"
#include "surface/ClimatData.h"
#include "surface/Scanp.h"

#include <cstring>
#include <string>

namespace VYK {

namespace {

float const M = Const::MISS;
constexpr int MAX_FIELDS = 4;
// Metres per second to knots.
constexpr float MS_TO_KNOTS = 1.944f;

// Both arrays are indexed by the field's place in the pattern, not counted per type: a "dfd" row
// fills i[0], f[1] and i[2].
struct Values {
    int i[MAX_FIELDS];
    float f[MAX_FIELDS];
};

float tenths(float v) { return v == M ? M : v / 10; }
// A count read as an integer field (hours of sunshine, a percentage), in a float field.
float whole(int v) { return v == Const::MISS ? M : static_cast<float>(v); }

// The sign figure: 1 (or any figure but 0) makes the value below zero.
float signedTenths(int sign, float v) {
    // Sign 1 with 052 gives -5.2. A missing sign leaves the value positive, and a missing value
    // stays missing instead of being negated.
    float t = tenths(v);
    return t != M && sign != 0 && sign != Const::MISS ? -t : t;
}

// Pressures are coded without their thousands: 0132 is 1013.2 hPa, 9876 is 987.6 hPa.
float pressure(float v) {
    // The limit applies after the division: 0132 becomes 13.2 and gains 1000, while 8504 becomes
    // 850.4 and is kept.
    float t = tenths(v);
    return t != M && t < 200 ? t + 1000 : t;
}

// The fields of the monthly means (slot 0) and of the normals (slot 1), which share their groups.
struct MeanFields {
    float ClimatData::*stationPressure;
    float ClimatData::*seaLevelPressure;
    float ClimatData::*temp;
    float ClimatData::*deviation;
    float ClimatData::*max;
    float ClimatData::*min;
    float ClimatData::*vapor;
};
// Row 0 serves section 1 and row 1 section 2, chosen by Group::slot. The entries must follow the
// member order of MeanFields: all are pointers to float members, so a swapped pair would still
// compile.
MeanFields const meanFields[] = {
    {&ClimatData::stationPressure, &ClimatData::seaLevelPressure, &ClimatData::meanTemp,
     &ClimatData::tempDeviation, &ClimatData::meanMax, &ClimatData::meanMin, &ClimatData::vaporPressure},
    {&ClimatData::normalStationPressure, &ClimatData::normalSeaLevelPressure, &ClimatData::normalMeanTemp,
     &ClimatData::normalDeviation, &ClimatData::normalMax, &ClimatData::normalMin,
     &ClimatData::normalVaporPressure},
};

using Apply = void (*)(ClimatData&, Values const&, int assigned, int slot);

// One group: its pattern, one letter per storing directive ('d' int, 'f' float), the fields that
// must be assigned for the group to be taken, the effect and its slot.
struct Group {
    char const* pattern;
    // Its length is the number of pointers take() fills, so it must agree with the storing
    // directives of the pattern in number and type.
    char const* types;
    // Smaller than the length of types where trailing fields may be absent; those keep the missing
    // value that take() preset.
    int need;
    Apply apply;
    int slot;
};

void stationPressure(ClimatData& r, Values const& v, int, int s) {
    r.*meanFields[s].stationPressure = pressure(v.f[0]);
}
void seaLevelPressure(ClimatData& r, Values const& v, int, int s) {
    r.*meanFields[s].seaLevelPressure = pressure(v.f[0]);
}
// 30152012 gives a temperature of 15.2 and a deviation of 1.2, which has no sign figure of its
// own.
void temperature(ClimatData& r, Values const& v, int assigned, int s) {
    r.*meanFields[s].temp = signedTenths(v.i[0], v.f[1]);
    r.*meanFields[s].deviation = assigned >= 3 ? tenths(v.f[2]) : M;
}
void extremes(ClimatData& r, Values const& v, int, int s) {
    r.*meanFields[s].max = signedTenths(v.i[0], v.f[1]);
    r.*meanFields[s].min = signedTenths(v.i[2], v.f[3]);
}
void vapor(ClimatData& r, Values const& v, int, int s) { r.*meanFields[s].vapor = tenths(v.f[0]); }
void precipitation(ClimatData& r, Values const& v, int, int) {
    // Stored as read, in whole millimetres, unlike the extreme daily amount, which is divided by
    // ten.
    r.precip = v.f[0];
    r.precipQuintile = v.i[1];
    r.precipDays = v.i[2];
}
void sunshine(ClimatData& r, Values const& v, int, int) {
    r.sunshine = whole(v.i[0]);
    r.sunshinePercent = whole(v.i[1]);
}
void period(ClimatData& r, Values const& v, int, int) {
    r.normalFirstYear = v.i[0];
    r.normalLastYear = v.i[1];
}
void normalPrecipitation(ClimatData& r, Values const& v, int, int) {
    r.normalPrecip = v.f[0];
    r.normalPrecipDays = v.i[1];
}
void normalSunshine(ClimatData& r, Values const& v, int, int) { r.normalSunshine = whole(v.i[0]); }
void dayCounts(ClimatData& r, Values const& v, int assigned, int slot) {
    // The group that starts with 2 has slot 4 and fills entries 4 and 5. Eight pairs take entries
    // 0 to 15, and two triples at 16 and 19 complete the 22. The bound keeps a wrong slot in the
    // table from writing past the array.
    for (int k = 0; k < assigned && slot + k < ClimatData::NUM_COUNTS; k++)
        r.dayCounts[slot + k] = v.i[k];
}
void extremeTemperature(ClimatData& r, Values const& v, int, int slot) {
    r.extremes[slot] = signedTenths(v.i[0], v.f[1]);
    r.extremeDays[slot] = v.i[2];
}
void extremePrecipitation(ClimatData& r, Values const& v, int, int) {
    r.extremes[4] = tenths(v.f[0]);
    r.extremeDays[4] = v.i[1];
}
// iw below 2: the speed was measured in metres per second.
void extremeWind(ClimatData& r, Values const& v, int, int) {
    float speed = tenths(v.f[1]);
    // Indicator 1 with 125 means 12.5 m/s, stored as 24.3 knots. Without an indicator the figure
    // is kept unconverted.
    if (speed != M && v.i[0] != Const::MISS && v.i[0] < 2)
        speed *= MS_TO_KNOTS;
    r.extremes[5] = speed;
    r.extremeDays[5] = v.i[2];
}
void storms(ClimatData& r, Values const& v, int, int) {
    r.thunderDays = v.i[0];
    r.hailDays = v.i[1];
}

Group const section1[] = {
    {"1%4!////!f ", "f", 1, stationPressure, 0},
    {"2%4!////!f ", "f", 1, seaLevelPressure, 0},
    {"3%1!/!d%3!///!f%3!///!f ", "dff", 2, temperature, 0},
    {"4%1!/!d%3!///!f%1!/!d%3!///!f ", "dfdf", 4, extremes, 0},
    {"5%3!///!f ", "f", 1, vapor, 0},
    {"6%4f%1!/!d%2!!d ", "fdd", 2, precipitation, 0},
    {"7%3d%3!///!d ", "dd", 1, sunshine, 0},
    {"8%*s ", "", 0, nullptr, 0},
    {"9%*s ", "", 0, nullptr, 0},
};

Group const section2[] = {
    {"0%2!//!d%2!//!d ", "dd", 2, period, 0},
    {"1%4!////!f ", "f", 1, stationPressure, 1},
    {"2%4!////!f ", "f", 1, seaLevelPressure, 1},
    {"3%1!/!d%3!///!f%3!///!f ", "dff", 2, temperature, 1},
    {"4%1!/!d%3!///!f%1!/!d%3!///!f ", "dfdf", 4, extremes, 1},
    {"5%3!///!f ", "f", 1, vapor, 1},
    {"6%4f%2!!d ", "fd", 1, normalPrecipitation, 0},
    {"7%3d ", "d", 1, normalSunshine, 0},
    {"8%*s ", "", 0, nullptr, 0},
    {"9%*s ", "", 0, nullptr, 0},
};

Group const section3[] = {
    {"0%2!//!d%2!//!d ", "dd", 2, dayCounts, 0},
    {"1%2!//!d%2!//!d ", "dd", 2, dayCounts, 2},
    {"2%2!//!d%2!//!d ", "dd", 2, dayCounts, 4},
    {"3%2!//!d%2!//!d ", "dd", 2, dayCounts, 6},
    {"4%2!//!d%2!//!d ", "dd", 2, dayCounts, 8},
    {"5%2!//!d%2!//!d ", "dd", 2, dayCounts, 10},
    {"6%2!//!d%2!//!d ", "dd", 2, dayCounts, 12},
    {"7%2!//!d%2!//!d ", "dd", 2, dayCounts, 14},
    {"8%2!//!d%2!//!d%2!//!d ", "ddd", 3, dayCounts, 16},
    {"9%2!//!d%2!//!d%2!//!d ", "ddd", 3, dayCounts, 19},
};

Group const section4[] = {
    {"0%1!/!d%3!///!f%2!//!d ", "dfd", 3, extremeTemperature, 0},
    {"1%1!/!d%3!///!f%2!//!d ", "dfd", 3, extremeTemperature, 1},
    {"2%1!/!d%3!///!f%2!//!d ", "dfd", 3, extremeTemperature, 2},
    {"3%1!/!d%3!///!f%2!//!d ", "dfd", 3, extremeTemperature, 3},
    {"4%4!////!f%2!//!d ", "fd", 2, extremePrecipitation, 0},
    {"5%1!/!d%3!///!f%2!//!d ", "dfd", 3, extremeWind, 0},
    {"6%2!//!d%2!//!d ", "dd", 2, storms, 0},
    {"7%*s ", "", 0, nullptr, 0},
};

// Scans one group at the position; takes it (passes over it and applies it) when it matched to
// its end with enough fields assigned.
bool take(Scanp& sc, Group const& g, ClimatData& rec) {
    Values v;
    void* fields[MAX_FIELDS];
    int n = 0;
    for (char const* t = g.types; *t && n < MAX_FIELDS; t++, n++) {
        v.i[n] = Const::MISS;
        v.f[n] = M;
        fields[n] = *t == 'd' ? static_cast<void*>(&v.i[n]) : static_cast<void*>(&v.f[n]);
    }
    // A scan that fails halfway may already have stored some values, but only in v; rec is not
    // touched until the whole test has passed.
    if (sc.scanFields(Scanp::prepare(g.pattern), fields) < 0 || !sc.complete || sc.assigned < g.need ||
        sc.advance == 0)
        return false;
    Vyk::outDebug(2, "CLIMAT: %.*s\n", sc.advance, sc.string());
    sc.inc();
    if (g.apply)
        g.apply(rec, v, sc.assigned, g.slot);
    return true;
}

template <size_t N> void walk(Scanp& sc, Group const (&groups)[N], ClimatData& rec) {
    // The result of take() is not needed: a row that does not match leaves the position alone, and
    // the next row is tried at the same place. There is no second pass, so a group that comes
    // after its row's turn is not taken.
    for (Group const& g : groups)
        take(sc, g, rec);
}

// A section marker ("222 "): matched with at least the given length, then passed over.
bool marker(Scanp& sc, char const* pattern, int atLeast) {
    // The marker's text is matched but not stored, so the length covered is the proof: 4 for three
    // figures and the blank, 7 for CLIMAT and the blank.
    if (sc.scan(pattern) < 0 || sc.advance < atLeast)
        return false;
    sc.inc();
    return true;
}

} // namespace

int ClimatTool::decode(char const* text, ClimatData& rec) {
    // The record is filled as parsing proceeds, so after a return of 0 it may already hold the
    // month, year or station number.
    rec.init();
    // Every group pattern ends in a blank: the report's end and its "=" must give one too.
    std::string report(text ? text : "");
    for (char& c : report)
        if (c == '=')
            c = ' ';
    size_t first = report.find_first_not_of(" \t\r\n");
    report = (first == std::string::npos ? std::string() : report.substr(first)) + " ";
    Scanp sc;
    sc.set(report.c_str());
    marker(sc, "%*(CLIMAT) ", 7);
    int month = Const::MISS, jjj = Const::MISS;
    if (sc.scan("%2d%3d ", &month, &jjj) >= 2 && sc.complete && sc.assigned == 2) {
        sc.inc();
        rec.month = month;
        // 05024 gives May 2024 and 12995 gives December 1995; the three year figures cover 1501 to
        // 2500.
        rec.year = jjj < 501 ? 2000 + jjj : 1000 + jjj;
    }
    char id[Scanp::FIELD_SIZE] = "";
    // Five characters and their blank advance by 6, so a shorter identifier is refused.
    if (sc.scan("%5s ", id) < 0 || sc.advance <= 5) {
        Vyk::outWarning("CLIMAT_decode: Invalid ident: %s\n\n", sc.string());
        return 0;
    }
    sc.inc();
    StrLib::copy(rec.id, sizeof rec.id, id);
    if (!marker(sc, "%*(111) ", 4)) {
        Vyk::outWarning("CLIMAT_decode: No 111 group\n\n");
        return 0;
    }
    walk(sc, section1, rec);
    if (marker(sc, "%*(222) ", 4))
        walk(sc, section2, rec);
    if (marker(sc, "%*(333) ", 4))
        walk(sc, section3, rec);
    if (marker(sc, "%*(444) ", 4))
        walk(sc, section4, rec);
    Vyk::outDebug(3, "LEFT: %s\n\n", sc.string());
    return 1;
}

} // namespace VYK
