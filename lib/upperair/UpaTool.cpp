/*
 * Turns coded upper-air bulletins into raw reports, raw reports into soundings, and soundings into
 * printed tables. decode picks a decoder by part type; the decoder walks the text group by group
 * through a Part and adds levels to the raw report, so the parts of one report can be decoded one
 * after another into the same record. merge then joins the three level lists into one profile and
 * fills in heights, pressures, temperatures and winds. The listings at the end take such a profile
 * and print it with derived quantities, showing blanks or dashes for missing values.
 */
#include "upperair/UpaTool.h"

#include "core/Calc.h"
#include "core/Const.h"
#include "core/StrLib.h"
#include "core/String.h"
#include "core/Vyk.h"
#include "fields/VCoord.h"
#include "geo/CityData.h"
#include "geo/CityTool.h"
#include "geo/Vect.h"
#include "geo/Wind.h"
#include "surface/Scanp.h"
#include "upperair/UpaCalc.h"
#include "upperair/UpaData.h"
#include "upperair/UpaFile.h"
#include "upperair/UpaLevel.h"
#include "upperair/UpaRawinData.h"
#include "upperair/UpaVykFile.h"
#include "upperair/UpaWmoData.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace VYK {

namespace {

constexpr int M = Const::MISS;
constexpr float MISSF = static_cast<float>(Const::MISS);
constexpr float KNOTS_PER_MPS = 1.944f;
constexpr float METRES_PER_FOOT = 0.3048f;
constexpr int MAX_STANDARD_GROUPS = 20;
constexpr int MAX_WIND_BLOCKS = 40;

inline bool given(int v) { return v != M; }
inline bool given(float v) { return v != MISSF; }

// The coded groups, as the scanner reads them.
char const* const TYPE_AGAIN = "%(UUBB|UUDD|IIBB|IIDD) ";
char const* const WORD = "%<10s ";
char const* const DAY_HOUR = "%2d%2d%1!/!d ";
char const* const POSITION = "99%3!///!d %1!/!d%4!////!d ";
char const* const PAIR = "%2!//!d%3!///!d "; // PPhhh, nnPPP, dddff
char const* const TEMP = "%3!///!d%2!//!d ";
char const* const SHEAR = "4%<10s ";
char const* const PILOT_BLOCK44 = "44%1d%2d ";
char const* const PILOT_BLOCK55 = "55%1d%2d ";
char const* const HEIGHT_BLOCK = "9%1d%1!/!d%1!/!d%1!/!d ";

enum Family { LAND, SHIP, MOBILE };
enum Letter { A, B, C, D };

// What a part type is: its letter and whether it comes from a land station, a ship or a
// mobile station.
struct PartKind {
    int type;
    Letter letter;
    Family family;
};
PartKind const partKinds[] = {
    {UpaWmoData::TTAA, A, LAND},   {UpaWmoData::TTBB, B, LAND},   {UpaWmoData::TTCC, C, LAND},
    {UpaWmoData::TTDD, D, LAND},   {UpaWmoData::PPAA, A, LAND},   {UpaWmoData::PPBB, B, LAND},
    {UpaWmoData::PPCC, C, LAND},   {UpaWmoData::PPDD, D, LAND},   {UpaWmoData::UUAA, A, SHIP},
    {UpaWmoData::UUBB, B, SHIP},   {UpaWmoData::UUCC, C, SHIP},   {UpaWmoData::UUDD, D, SHIP},
    {UpaWmoData::IIAA, A, MOBILE}, {UpaWmoData::IIBB, B, MOBILE}, {UpaWmoData::IICC, C, MOBILE},
    {UpaWmoData::IIDD, D, MOBILE}, {UpaWmoData::EEBB, B, MOBILE}, {UpaWmoData::EEDD, D, MOBILE},
};

// A type that is not in the table counts as part A of a land station.
PartKind kindOf(int type) {
    for (PartKind const& k : partKinds)
        if (k.type == type)
            return k;
    return {type, A, LAND};
}

// Wind indicator Id as the highest pressure of part A or C without winds above it.
struct IdPressure {
    int id;
    int a, c;
};
IdPressure const idPressures[] = {{2, 200, 20}, {3, 300, 30}, {4, 400, 0},
                                  {5, 500, 50}, {7, 700, 0},  {8, 850, 0}};

// An indicator of 5 gives 500 in part A, so the levels from the ground up to 500 mb are expected
// to carry winds and 400 mb is not. In part C the same figure gives 50. An indicator not in the
// table gives 0, which excludes no level.
int windLimit(int id, Letter letter) {
    for (IdPressure const& p : idPressures)
        if (p.id == id)
            return letter == C ? p.c : p.a;
    return 0;
}

// The standard levels in order, for the pressure of the next PILOT part A wind.
float const pilotLevels[] = {1000, 925, 850, 700, 500, 400, 300, 250, 200, 150, 100, 70};

// The exact comparison of floats works because the pressures are whole numbers, taken from this
// table or built from two coded digits. The last level, or a pressure outside the table, is
// returned unchanged.
float nextPilotLevel(float p) {
    int n = static_cast<int>(sizeof pilotLevels / sizeof pilotLevels[0]);
    for (int i = 0; i + 1 < n; ++i)
        if (pilotLevels[i] == p)
            return pilotLevels[i + 1];
    return p;
}

// Each '%' counts as one directive, so a pattern for fits must not contain a literal percent sign.
int countDirectives(char const* pattern) {
    int n = 0;
    for (char const* p = pattern; *p; ++p)
        if (*p == '%')
            ++n;
    return n;
}

// One part under the scanner, with the state that its groups set.
class Part {
public:
    // The bulletin's date goes into the report first; the decoders then adjust it to the hour
    // coded in the part.
    Part(UpaWmoData& part, UpaRawinData& raw) : part(part), raw(raw), kind(kindOf(part.type)) {
        sc.set(part.text);
        raw.setDate(part.date);
    }

    // The group matches fully at the position and is longer than limit; nothing moves.
    template <typename... Args> bool fits(char const* pattern, int limit, Args*... args) {
        // A scan that fills fewer fields than the pattern has is no match. The limit refuses
        // groups that are too short: at 5, a scan that advanced five characters or fewer fails.
        int n = sc.scan(pattern, args...);
        return n == countDirectives(pattern) && sc.advance > limit;
    }
    template <typename... Args> bool take(char const* label, char const* pattern, int limit, Args*... args) {
        if (!fits(pattern, limit, args...))
            return false;
        // The debug line is written before inc(), while the scanner still stands on the group.
        Vyk::outDebug(4, label, sc.string());
        sc.inc();
        return true;
    }

    // Speeds are stored in knots. With metres per second in force, a coded 10 becomes 19.44.
    float speed(int fff) const {
        if (!given(fff))
            return MISSF;
        return mps ? fff * KNOTS_PER_MPS : static_cast<float>(fff);
    }

    // dddff of both codes: 1 a wind (dir and spd set, possibly missing), 0 a group that is no
    // wind group (a speed of 250 or more after the units figure of the direction is taken off).
    // Not passed over.
    int wind(int dd, int fff, float& dir, float& spd) const {
        dir = spd = MISSF;
        int d = given(dd) ? dd * 10 : M;
        // The last figure of the direction is folded into the speed: 5 degrees is coded as 500
        // added to it. For 27565 the pair is 27 and 565, which gives 275 degrees and a speed of
        // 65, whereas 27065 gives 270 degrees and 65.
        if (given(fff) && fff >= 500) {
            fff -= 500;
            if (given(d))
                d += 5;
        }
        // A pair such as 27 and 850 leaves 350 and is refused; dir and spd are still missing then,
        // as set at the top.
        if (given(fff) && fff >= 250)
            return 0;
        dir = given(d) ? static_cast<float>(d) : MISSF;
        spd = speed(fff);
        return 1;
    }

    // Tests the next group without passing over it. A direction above 36 tens of degrees marks
    // some other kind of group, while a missing direction is accepted, since the group still holds
    // its place in the sequence.
    bool windGroup(int& dd, int& fff) { return fits(PAIR, 5, &dd, &fff) && (!given(dd) || dd <= 36); }

    // TTTDD: T in tenths, odd tenths negative; the depression in tenths up to 50, whole
    // degrees plus 50 above.
    static void temperature(int ttt, int dd, bool dd99Missing, UpaLevel& l) {
        if (!given(ttt))
            return;
        // Worked through: 12556 has TTT 125, which is 12.5 and odd, so -12.5. DD 56 means a
        // depression of 6 degrees, and the dew point is -18.5. With DD 30 the depression would be
        // 3.0.
        l.temp = ttt / 10.0f;
        if (ttt % 2)
            l.temp = -l.temp;
        // The temperature stands even when the depression is missing. Whether 99 means missing
        // depends on the part: the mandatory levels ask for that reading, and the significant
        // levels take it as a depression of 49 degrees.
        if (!given(dd) || (dd99Missing && dd == 99))
            return;
        float dep = dd <= 50 ? dd / 10.0f : static_cast<float>(dd - 50);
        l.dewp = l.temp - dep;
    }

    void identifierGroup() {
        char word[Scanp::FIELD_SIZE];
        // take has to come first in the condition: the group must be passed over even when an
        // earlier part has already named the station. The first identifier is kept.
        if (take("   ID: %5.5s\n", WORD, 4, word) && !raw.id[0]) {
            raw.setId(word);
            StrLib::copy(raw.wmo, UpaRawinData::WMO_SIZE, "99999");
        }
    }

    void stationGroup() {
        char word[Scanp::FIELD_SIZE];
        // As with identifierGroup, the number is read past in each part but stored just once. The
        // identifier is derived from it.
        if (take("   ID: %5.5s\n", WORD, 5, word) && !raw.id[0]) {
            StrLib::copy(raw.wmo, UpaRawinData::WMO_SIZE, word);
            char id[CityData::ID_SIZE];
            CityTool::toId(raw.wmo, id);
            raw.setId(id);
        }
    }

    void positionSection(int wordsAfter) {
        int la = M, qc = M, lo = M;
        if (take("99LLL QLLLL: %11.11s\n", POSITION, 10, &la, &qc, &lo)) {
            // Latitude and longitude are coded in tenths without sign, and the quadrant figure
            // supplies the signs: 3 and 5 are south, figures above 4 are west. With 455, 7 and
            // 1203 the position is 45.5 and -120.3; with quadrant 5 both would be negative.
            float lat = given(la) ? la / 10.0f : MISSF;
            float lon = given(lo) ? lo / 10.0f : MISSF;
            if (given(qc) && (qc == 3 || qc == 5) && given(lat))
                lat = -lat;
            if (given(qc) && qc > 4 && given(lon))
                lon = -lon;
            raw.setLoc(lat, lon);
            StrLib::copy(raw.wmo, UpaRawinData::WMO_SIZE, "99999");
            raw.setElev(0);
        }
        char word[Scanp::FIELD_SIZE];
        // The groups that follow the position are passed over and their content is dropped. This
        // happens even when no position was recognised.
        for (int i = 0; i < wordsAfter; ++i)
            take("   ID: %5.5s\n", WORD, 0, word);
    }

    UpaWmoData& part;
    UpaRawinData& raw;
    PartKind kind;
    Scanp sc;
    // Stays false when the day group cannot be read, so speeds then count as knots.
    bool mps = false;
    bool ship = false;
    // A standard level is looked at for a wind group when its pressure is at least this; 0 lets
    // all of them through.
    int idLimit = 0;
};

// The standard level of a pressure-height group, or the special level it announces.
enum LevelKind { STANDARD, SURFACE, TROPOPAUSE, MAX_WIND, BAD };

// In part A the two figures are tens of millibars, with 00 for 1000 and 92 for 925, so 50 means
// 500 mb; otherwise they are whole millibars and 50 means 50 mb. The special levels return before
// pres is written, because their pressure stands in the other three figures. Figures that give no
// mandatory level return BAD, which ends the list of levels.
LevelKind levelOf(int pp, Letter letter, float& pres) {
    if (pp == 88)
        return TROPOPAUSE;
    if (pp == 77 || pp == 66)
        return MAX_WIND;
    if (letter == A) {
        if (pp == 99)
            return SURFACE;
        pres = pp == 0 ? 1000.0f : pp == 92 ? 925.0f : pp * 10.0f;
    } else {
        pres = static_cast<float>(pp);
    }
    return UpaLevel::isMandatory(pres) ? STANDARD : BAD;
}

} // namespace

// Sends a part to the decoder for its type and sorts the report afterwards. A type outside the
// table adds no levels. Because the add methods merge entries with the same key, parts A to D may
// be given in separate calls on one record.
int UpaTool::decode(UpaWmoData& part, UpaRawinData& raw) {
    struct Dispatch {
        int first, last;
        int (*decoder)(UpaWmoData&, UpaRawinData&);
    };
    static Dispatch const dispatch[] = {
        {UpaWmoData::TTAA, UpaWmoData::TTAA, decodeTTAA}, {UpaWmoData::TTCC, UpaWmoData::TTCC, decodeTTAA},
        {UpaWmoData::UUAA, UpaWmoData::UUAA, decodeTTAA}, {UpaWmoData::UUCC, UpaWmoData::UUCC, decodeTTAA},
        {UpaWmoData::IIAA, UpaWmoData::IIAA, decodeTTAA}, {UpaWmoData::IICC, UpaWmoData::IICC, decodeTTAA},
        {UpaWmoData::TTBB, UpaWmoData::TTBB, decodeTTBB}, {UpaWmoData::TTDD, UpaWmoData::TTDD, decodeTTBB},
        {UpaWmoData::UUBB, UpaWmoData::UUBB, decodeTTBB}, {UpaWmoData::UUDD, UpaWmoData::UUDD, decodeTTBB},
        {UpaWmoData::IIBB, UpaWmoData::IIBB, decodeTTBB}, {UpaWmoData::IIDD, UpaWmoData::IIDD, decodeTTBB},
        {UpaWmoData::PPAA, UpaWmoData::PPAA, decodePPAA}, {UpaWmoData::PPCC, UpaWmoData::PPCC, decodePPAA},
        {UpaWmoData::PPBB, UpaWmoData::PPBB, decodePPBB}, {UpaWmoData::PPDD, UpaWmoData::PPDD, decodePPBB},
        {UpaWmoData::EEBB, UpaWmoData::EEDD, decodePPBB},
    };
    for (Dispatch const& d : dispatch)
        if (part.type >= d.first && part.type <= d.last) {
            d.decoder(part, raw);
            break;
        }
    return raw.sort();
}

int UpaTool::decode(char const* text, UpaRawinData& raw) {
    UpaWmoData part;
    StrLib::copy(part.text, UpaWmoData::TEXT_SIZE, text ? text : "");
    return decode(part, raw);
}

// Decodes the mandatory levels of parts A and C. After the heading, each level is a
// pressure-height group followed by an optional temperature group and an optional wind group.
// Optional groups are tested before they are passed over, so that a missing one leaves the scanner
// on the group that really comes next.
int UpaTool::decodeTTAA(UpaWmoData& data, UpaRawinData& raw) {
    Part p(data, raw);
    Family family = p.kind.family;
    Letter letter = p.kind.letter;

    // Ships and mobile stations give their identifier before the day group, while land stations
    // give their number after it.
    if (family != LAND)
        p.identifierGroup();
    int yy = M, gg = M, id = M;
    if (p.take("YYGGI: %5.5s\n", DAY_HOUR, 5, &yy, &gg, &id)) {
        // The day figure also carries the unit of wind speed: the 12th is coded 12 for metres per
        // second and 62 for knots.
        p.mps = given(yy) && yy <= 49;
        p.ship = given(gg) && gg > 50;
        // Hours above 50 mark a ship's report in this part, so 62 is 12 UTC with the ship flag
        // set. The remainder removes the 50 for both cases.
        if (given(gg))
            raw.date.adjustHour(gg % 50);
        p.idLimit = given(id) ? windLimit(id, letter) : 0;
    }
    if (family == LAND)
        p.stationGroup();
    if (family != LAND || p.ship) {
        raw.setArea(family == MOBILE && !p.ship ? "MO" : "SH");
        p.positionSection(family == MOBILE ? 2 : 1);
    }

    // Each pass either breaks or moves past at least one group, so the loop cannot stand still.
    // Groups beginning with 31 or 51 open the sections after the levels and end the list.
    for (int n = 0; n < MAX_STANDARD_GROUPS; ++n) {
        int pp = M, hhh = M;
        if (!p.fits(PAIR, 5, &pp, &hhh) || !given(pp) || pp == 31 || pp == 51)
            break;
        float pres = MISSF;
        LevelKind what = levelOf(pp, letter, pres);
        if (what == BAD) {
            Vyk::outDebug(4, "Bad mandatory level: %5.5s \n", p.sc.string());
            break;
        }
        Vyk::outDebug(4, "pphhh: %5.5s\n", p.sc.string());
        // 88999 and 77999 report that there is no tropopause or no maximum wind. The group is
        // passed over and no level is entered.
        if ((what == TROPOPAUSE || what == MAX_WIND) && hhh == 999) {
            p.sc.inc();
            continue;
        }
        UpaLevel l;
        if (what == STANDARD) {
            l.pres = pres;
            // The code holds three figures of the height; unfoldHeight restores the rest with the
            // help of the pressure.
            l.hght = UpaVykFile::unfoldHeight(pres, hhh);
        } else {
            // In part A a value below 100 has lost its leading 1: 99005 gives a surface pressure
            // of 1005 and 99987 gives 987. In part C the three figures are tenths, so 77123 places
            // the maximum wind at 12.3 mb.
            if (given(hhh))
                l.pres = letter == A ? static_cast<float>(hhh < 100 ? hhh + 1000 : hhh) : hhh / 10.0f;
            l.kind = what == SURFACE      ? UpaLevel::SURFACE
                     : what == TROPOPAUSE ? UpaLevel::TROPOPAUSE
                                          : UpaLevel::MAX_WIND;
        }
        p.sc.inc();

        // A maximum-wind level has no temperature group; its wind follows at once.
        if (what != MAX_WIND) {
            int ttt = M, dd = M;
            if (p.fits(TEMP, 5, &ttt, &dd)) {
                // A level sent without its temperature group: the next level's group stands
                // in its place.
                bool skipped =
                    what == STANDARD && given(ttt) &&
                    ((pres == 1000 && ((ttt >= 920 && ttt <= 929) || (ttt >= 850 && ttt <= 859))) ||
                     (pres == 925 && ttt >= 850 && ttt <= 859) || (pres == 850 && ttt >= 700 && ttt <= 709));
                // After 00123, a following 92756 would read as TTT 927, a temperature of 92.7
                // degrees. Such a value is recognised as the start of the next level. The scanner
                // stays on that group for the next pass, and the current level is not entered.
                if (skipped)
                    continue;
                Vyk::outDebug(4, "tttdd: %5.5s\n", p.sc.string());
                Part::temperature(ttt, dd, true, l);
                p.sc.inc();
            }
        }

        // Special levels are tested for a wind whatever the indicator says. When a standard level
        // meets a group that fails as a wind, the limit is raised to its pressure, and the levels
        // above it, with lower pressure, are no longer tested.
        if (what != STANDARD || pres >= p.idLimit) {
            int wd = M, wf = M;
            if (p.windGroup(wd, wf)) {
                if (p.wind(wd, wf, l.dir, l.spd)) {
                    Vyk::outDebug(4, "dddss: %5.5s\n", p.sc.string());
                    p.sc.inc();
                } else if (what == STANDARD) {
                    // Not a wind: no later level of the part carries one.
                    p.idLimit = static_cast<int>(pres);
                    l.dir = l.spd = MISSF;
                }
            }
        }

        // The index is needed at once, since the report marks its surface, tropopause and maximum
        // wind by their position in this list.
        int at = raw.addMan(l);
        // The surface goes into all three lists, so that the temperature and wind profiles also
        // begin at the ground.
        if (what == SURFACE) {
            raw.setSfc(at);
            raw.addSig(l);
            raw.addWnd(l);
        } else if (what == TROPOPAUSE) {
            raw.setTrop(at);
        } else if (what == MAX_WIND) {
            raw.setMaxWnd(at);
            char word[Scanp::FIELD_SIZE];
            // The wind shear group that may follow a maximum wind is passed over and not stored.
            p.take("4vbva: %5.5s\n", SHEAR, 5, word);
        }
    }
    return 1;
}

// Decodes the significant temperature levels of parts B and D, each a numbered pressure group
// followed by a temperature group. Winds are not read here, so the unit coded in the day figure is
// left alone.
int UpaTool::decodeTTBB(UpaWmoData& data, UpaRawinData& raw) {
    Part p(data, raw);
    Family family = p.kind.family;
    char word[Scanp::FIELD_SIZE];
    if (family != LAND) {
        p.take("TYPE: %5.5s\n", TYPE_AGAIN, 0, word);
        p.identifierGroup();
    }
    int yy = M, gg = M, a4 = M;
    if (p.take("YYGGI: %5.5s\n", DAY_HOUR, 5, &yy, &gg, &a4) && given(gg))
        raw.date.adjustHour(gg);
    if (family == LAND)
        p.stationGroup();
    else {
        raw.setArea(family == SHIP ? "SH" : "MO");
        p.positionSection(family == MOBILE ? 2 : 1);
    }

    // Fine-resolution soundings carry well over a hundred levels in one part: the report's
    // own room is the limit.
    for (int n = 0; n < UpaRawinData::MAX_SIG; ++n) {
        int nn = M, ppp = M;
        // The level numbers repeat one figure: 00 for the surface, then 11, 22 up to 99 and round
        // again. Anything that 11 does not divide, such as 21212 or 31313, opens another section
        // and ends the levels.
        if (!p.fits(PAIR, 5, &nn, &ppp) || (given(nn) && nn % 11 != 0))
            break;
        Vyk::outDebug(4, "nnppp: %5.5s\n", p.sc.string());
        p.sc.inc();
        if (!given(ppp)) {
            // A level without pressure is dropped together with its temperature group when that
            // one starts with a slash; otherwise the slashes would be tried as the next level.
            if (p.fits(WORD, 0, word) && word[0] == '/')
                p.sc.inc();
            continue;
        }
        UpaLevel l;
        // Part D codes tenths, so 123 is 12.3 mb. Part B codes whole millibars without the leading
        // 1 of a thousand: 008 is 1008 and 850 is 850.
        l.pres = p.kind.letter == D ? ppp / 10.0f : static_cast<float>(ppp < 100 ? ppp + 1000 : ppp);
        int ttt = M, dd = M;
        if (p.take("tttdd: %5.5s\n", TEMP, 5, &ttt, &dd))
            Part::temperature(ttt, dd, false, l);
        raw.addSig(l);
    }
    return 1;
}

int UpaTool::decodePPAA(UpaWmoData& data, UpaRawinData& raw) {
    Part p(data, raw);
    int yy = M, gg = M, id = M;
    if (p.take("YYGGI: %5.5s\n", DAY_HOUR, 5, &yy, &gg, &id)) {
        p.mps = given(yy) && yy <= 49;
        if (given(gg))
            raw.date.adjustHour(gg);
    }
    p.stationGroup();
    // A block opens with 44 or 55, the number of winds and the pressure of the first one. 55385
    // announces three winds from 850 mb, and nextPilotLevel places them at 850, 700 and 500.
    for (int block = 0; block < MAX_WIND_BLOCKS; ++block) {
        int n = M, pp = M;
        if (!p.take("44npp: %5.5s\n", PILOT_BLOCK44, 5, &n, &pp) &&
            !p.take("55npp: %5.5s\n", PILOT_BLOCK55, 5, &n, &pp))
            break;
        float pres = pp == 0 ? 1000.0f : pp == 92 ? 925.0f : pp * 10.0f;
        for (int k = 0; k < n; ++k) {
            int dd = M, fff = M;
            // A group that is no wind is left in place, so the remaining turns of this block find
            // the same group. If it does not open a new block either, the decoding ends there.
            if (!p.windGroup(dd, fff))
                continue;
            UpaLevel l;
            l.pres = pres;
            // A refused wind is still passed over and its level entered without wind, which keeps
            // the winds after it at their proper levels.
            if (!p.wind(dd, fff, l.dir, l.spd))
                l.dir = l.spd = MISSF;
            Vyk::outDebug(4, "dddss: %5.5s\n", p.sc.string());
            p.sc.inc();
            raw.addMan(l);
            pres = nextPilotLevel(pres);
        }
    }
    return 1;
}

// Decodes winds by height for parts B and D. Mobile stations have an identifier ahead of the day
// group and a position after it; the others have their station number there.
int UpaTool::decodePPBB(UpaWmoData& data, UpaRawinData& raw) {
    Part p(data, raw);
    bool mobile = p.kind.family == MOBILE;
    if (mobile)
        p.identifierGroup();
    int yy = M, gg = M, id = M;
    if (p.take("YYGGI: %5.5s\n", DAY_HOUR, 5, &yy, &gg, &id)) {
        p.mps = given(yy) && yy <= 49;
        if (given(gg))
            raw.date.adjustHour(gg);
    }
    if (mobile) {
        raw.setArea("MO");
        p.positionSection(2);
    } else {
        p.stationGroup();
    }
    for (int block = 0; block < MAX_WIND_BLOCKS; ++block) {
        int tn = M, u[3] = {M, M, M};
        if (!p.take("9lhhh: %5.5s\n", HEIGHT_BLOCK, 5, &tn, &u[0], &u[1], &u[2]))
            break;
        // A slash in the first place of the first block stands for the surface. It becomes height
        // 0, which merge later replaces by the station's elevation.
        if (block == 0 && !given(u[0]))
            u[0] = 0;
        // One block serves up to three winds: 91246 announces 12000, 14000 and 16000 feet. A slash
        // in place of a unit means that no wind follows for it, so it must be skipped without
        // reading a group.
        for (int unit : u) {
            if (!given(unit) || !given(tn))
                continue;
            int dd = M, fff = M;
            if (!p.windGroup(dd, fff))
                continue;
            UpaLevel l;
            l.hght = static_cast<float>(tn * 10000 + unit * 1000);
            if (!p.wind(dd, fff, l.dir, l.spd))
                l.dir = l.spd = MISSF;
            Vyk::outDebug(4, "dddss: %5.5s\n", p.sc.string());
            p.sc.inc();
            raw.addWnd(l);
        }
    }
    return 1;
}

// Adds a raw report to a sounding and completes the profile. Pressure levels go in first, get
// their temperatures interpolated and checked, and receive heights; after that the wind levels,
// known by height alone, can be placed among them and given pressures. Levels are added to what
// the sounding holds, so several reports can be merged into one.
int UpaTool::merge(UpaRawinData& raw, UpaData& data) {
    data.type = raw.type;
    data.date = raw.date;
    data.setId(raw.id);
    data.setArea(raw.area);
    StrLib::copy(data.wmo, UpaData::WMO_SIZE, raw.wmo);
    // A report without position leaves the one already in the sounding untouched.
    if (given(raw.lat)) {
        data.lat = raw.lat;
        data.lon = raw.lon;
    }
    if (given(raw.elev))
        data.setElev(raw.elev);

    for (int i = 0; i < raw.numMan; ++i) {
        if (!given(raw.man[i].pres))
            continue;
        int at = data.addLevel(raw.man[i]);
        Vyk::outDebug(4, "MAN: %d - %d = %1.0f\n", i, at, raw.man[i].pres);
        if (at < 0)
            continue;
        // The markers in the raw report are indices into its own list and have to be translated to
        // where the level landed in the sounding. A level that could not be added leaves the
        // marker as it was.
        if (i == raw.sfc)
            data.sfc = at;
        if (i == raw.trop)
            data.trop = at;
        if (i == raw.maxWnd)
            data.maxWnd = at;
    }
    for (int i = 0; i < raw.numSig; ++i) {
        int at = data.addLevel(raw.sig[i]);
        Vyk::outDebug(4, "SIG: %d - %d = %1.0f\n", i, at, raw.sig[i].pres);
    }
    data.sortPres();
    data.interpTemps();

    // Superadiabatic layers beyond what a real atmosphere keeps are garbled levels.
    if (data.num > 0) {
        float theta0 = given(data.levels[0].temp)
                           ? Calc::potTemp(data.levels[0].temp + 273.15f, data.levels[0].pres)
                           : MISSF;
        for (int i = 0; i < data.num;) {
            UpaLevel const& l = data.levels[i];
            float theta = given(l.temp) ? Calc::potTemp(l.temp + 273.15f, l.pres) : MISSF;
            // Potential temperature may fall by at most 3 K from the last level kept. After 300 K
            // a level of 296 K is deleted, and a following one of 299 K is compared with 300 again
            // and stays.
            if (theta - theta0 < -3.0f) {
                Vyk::outDebug(5, "BAD: %d = %1.0f\n", i, l.pres);
                data.delLevel(i);
                // The index does not advance here, because the deletion brings the next level to
                // the same place.
                continue;
            }
            theta0 = theta;
            ++i;
        }
    }

    if (!data.isSfc() && data.num > 0) {
        // Without a marked surface, the first level is accepted as one if it lies within 50 mb of
        // the standard pressure at the station's elevation. If it does not, the sounding stays
        // without a surface.
        float std = Calc::stdAtmsPres(data.elev);
        if (given(std) && given(data.levels[0].pres) && std::fabs(std - data.levels[0].pres) < 50)
            data.sfc = 0;
    }
    // The surface height must be in place before calcHeight works out the others. Afterwards the
    // exchange goes the other way: a station without elevation takes it from the surface level.
    if (data.isSfc() && !given(data.getSfcHght()) && given(data.elev))
        data.setSfcHght(data.elev);
    data.calcHeight();
    if (!given(data.elev) && data.isSfc() && given(data.getSfcHght()))
        data.elev = data.getSfcHght();

    for (int i = 0; i < raw.numWnd; ++i) {
        UpaLevel l = raw.wnd[i];
        // Raw winds are keyed in feet and the sounding works in metres: 3000 feet become 914.4 m.
        if (given(l.hght))
            l.hght *= METRES_PER_FOOT;
        int at = data.addLevel(l);
        // Height 0 in the first wind is the mark for the surface, not sea level, so the elevation
        // takes its place. The raw winds are sorted by height, which puts that entry first.
        if (i == 0 && at >= 0 && data.levels[at].hght == 0 && given(data.elev))
            data.levels[at].hght = data.elev;
    }
    // The wind levels were appended at the end and have no pressure yet. They are sorted in by
    // height, then given pressures, and the temperatures are interpolated a second time to cover
    // them.
    data.sortHeight();
    data.calcPres();
    data.interpTemps();
    data.interpWinds();
    return 1;
}

int UpaTool::getStation(char const* file, char const* id, UpaRawinData& raw) {
    UpaFile f;
    if (!f.open(file, 0, 0))
        return 0;
    // The caller's record is also the reading buffer: when no station matches, it may hold a
    // report of some other station.
    while (f.read(raw))
        if (isStation(raw.id, raw.wmo, id))
            return 1;
    return 0;
}

// Identifiers match without regard to case. The WMO number is compared just when the name asked
// for is exactly five digits, and an empty name matches no station.
bool UpaTool::isStation(char const* id, char const* wmo, char const* asked) {
    if (!asked || !*asked)
        return false;
    if (id && StrLib::iequal(id, asked))
        return true;
    bool byWmo = StrLib::length(asked) == 5 && StrLib::isNum(asked, 5);
    return byWmo && wmo && StrLib::equal(wmo, asked);
}

// Takes the first matching report of the file and leaves the sounding untouched when there is
// none.
int UpaTool::getStation(char const* file, char const* id, UpaData& data) {
    UpaRawinData raw;
    if (!getStation(file, id, raw))
        return 0;
    merge(raw, data);
    return 1;
}

// ---- Listings ----

namespace {

constexpr float LIST_MISS = static_cast<float>(Const::MISS);
constexpr float LIST_KELVIN = 273.15f;
constexpr float MS_PER_KNOT = 0.5144f;

// A value with its format, or the text that stands for it when it is missing.
void field(String& line, float v, char const* format, char const* missing) {
    // Results that are not finite numbers are shown as missing too. The replacement text should be
    // as wide as the formatted value, or the columns after it shift.
    if (v == LIST_MISS || !std::isfinite(v)) {
        line.append(missing);
        return;
    }
    char text[32];
    std::snprintf(text, sizeof text, format, v);
    line.append(text);
}

// Without this test a missing value would become an ordinary-looking number after the shift to
// kelvin.
float kelvin(float c) { return c == LIST_MISS ? LIST_MISS : c + LIST_KELVIN; }

// A result of a formula in K that may answer 0 or MISS for what it could not compute.
float formula(float v) { return v == LIST_MISS || !(v > 0) || !std::isfinite(v) ? LIST_MISS : v; }

void dashLine(int n) {
    String line;
    for (int i = 0; i < n; ++i)
        line.append('-');
    line.append('\n');
    Vyk::print(line.get());
}

// The height of the surface: the bottom of every layer of the storm tables.
float surfaceHeight(UpaData const& d) {
    UpaLevel ls;
    d.interp(VCoord::PRESSURE, d.getSfcPres(), ls);
    return ls.hght;
}

} // namespace

int UpaTool::printLocate(UpaData const& d) {
    String date;
    d.date.toText(date);
    Vyk::printf("Station: %s\n", d.id);
    Vyk::printf("Date: %s\n", date.get());
    if (d.wmo[0])
        Vyk::printf("WMO ident: %s\n", d.wmo);
    if (d.lat != LIST_MISS)
        Vyk::printf("Latitude:  %6.2f\n", d.lat);
    if (d.lon != LIST_MISS)
        Vyk::printf("Longitude: %6.2f\n", d.lon);
    if (d.elev != LIST_MISS)
        Vyk::printf("Elevation: %6.2f\n", d.elev);
    return 1;
}

int UpaTool::printLevel(UpaLevel const& l) {
    // A level without pressure asks for the table heading, which is how printTable begins.
    if (l.pres == LIST_MISS) {
        dashLine(79);
        Vyk::print("LEV PRES  HGHT  TEMP  DEWP  RH  DD   WETB DIR SPD THETA THE-V THE-W THE-E   W\n");
        Vyk::print("     mb     m     C     C    %   C     C  deg knt   K     K     K     K    g/kg\n");
        dashLine(79);
        return 0;
    }
    String line;
    char kind[16];
    // The special marks are tested first and in this order, so a surface level that is also a
    // maximum-wind level is listed as SFC. The two low bits tell the remaining kinds apart, and
    // any other value is printed in hexadecimal.
    if (l.kind & UpaLevel::SURFACE)
        std::snprintf(kind, sizeof kind, "SFC ");
    else if (l.kind & UpaLevel::TROPOPAUSE)
        std::snprintf(kind, sizeof kind, "TRP ");
    else if (l.kind & UpaLevel::MAX_WIND)
        std::snprintf(kind, sizeof kind, "MWD ");
    else if ((l.kind & 3) == 1)
        std::snprintf(kind, sizeof kind, " M  ");
    else if ((l.kind & 3) == 2)
        std::snprintf(kind, sizeof kind, " S  ");
    else if ((l.kind & 3) == 3)
        std::snprintf(kind, sizeof kind, " W  ");
    else
        std::snprintf(kind, sizeof kind, " %2x  ", static_cast<unsigned>(l.kind) & 0xffu);
    line.append(kind);
    field(line, l.pres, l.pres >= 100 ? "%4.0f " : "%4.1f ", "   - ");
    field(line, l.hght, "%5.0f ", "    - ");
    field(line, l.temp, "%5.1f ", "    - ");
    field(line, l.dewp, "%5.1f ", "    - ");
    float t = kelvin(l.temp), td = kelvin(l.dewp);
    // Humidity, depression and the moist temperatures need both values, while potential
    // temperature needs just the temperature and the mixing ratio just the dew point.
    bool both = t != LIST_MISS && td != LIST_MISS;
    field(line, both ? Calc::relHum(t, td) : LIST_MISS, "%3.0f ", "  - ");
    field(line, both ? l.temp - l.dewp : LIST_MISS, "%4.1f ", "   - ");
    float wetb = both ? formula(Calc::wetBulb(t, td, l.pres)) : LIST_MISS;
    // The missing mark is tested before the conversion back to Celsius, since subtracting 273.15
    // would hide it.
    field(line, wetb == LIST_MISS ? LIST_MISS : wetb - LIST_KELVIN, "%5.1f ", "    - ");
    field(line, l.dir, "%3.0f ", "  - ");
    field(line, l.spd, "%3.0f ", "  - ");
    field(line, t == LIST_MISS ? LIST_MISS : formula(Calc::potTemp(t, l.pres)), "%5.1f ", "    - ");
    field(line, both ? formula(Calc::virtPotTemp(t, td, l.pres)) : LIST_MISS, "%5.1f ", "    - ");
    field(line, both ? formula(Calc::wetBulbPotTemp(t, td, l.pres)) : LIST_MISS, "%5.1f ", "    - ");
    field(line, both ? formula(Calc::equivPotTemp(t, td, l.pres)) : LIST_MISS, "%5.1f ", "    - ");
    field(line, td == LIST_MISS ? LIST_MISS : Calc::mixRatio(td, l.pres), "%5.2f", "    -");
    line.append('\n');
    Vyk::print(line.get());
    return 1;
}

int UpaTool::printTable(UpaData const& d) {
    printLevel(UpaLevel());
    for (int i = 0; i < d.getNum(); ++i)
        printLevel(d.getLevel(i));
    return 1;
}

int UpaTool::calcStorm(UpaData const& d, Wind& storm) {
    float h0 = surfaceHeight(d);
    // The layer is the lowest 6000 m above the station: a surface at 350 m gives 350 to 6350. An
    // unknown surface height makes both limits missing instead of adding 6000 to the missing mark.
    Wind mean = UpaCalc::meanWind(d, VCoord(VCoord::HEIGHT, h0),
                                  VCoord(VCoord::HEIGHT, h0 == LIST_MISS ? LIST_MISS : h0 + 6000));
    storm = UpaCalc::stormMotion(mean);
    return 1;
}

int UpaTool::printWindLevel(UpaLevel const& l, Wind const& storm) {
    if (l.pres == LIST_MISS) {
        dashLine(53);
        Vyk::print("              TRUE/GROUND REL   |     STORM REL\n");
        Vyk::print("  P    H    DIR SPD   U     V   | DIR SPD   U     V\n");
        Vyk::print("  mb   m        knt     m/s     |     knt     m/s\n");
        dashLine(53);
        return 1;
    }
    String line;
    field(line, l.pres, "%4.0f ", "     ");
    field(line, l.hght, "%5.0f  ", "       ");
    field(line, l.dir, "%3.0f ", "    ");
    field(line, l.spd, "%3.0f ", "    ");
    // Vectors in knots for the storm-relative wind; the components are printed in m/s.
    Vect w = Wind::toVect(l.dir, l.spd);
    bool haveWind = w.u != LIST_MISS && w.v != LIST_MISS;
    field(line, haveWind ? w.u * MS_PER_KNOT : LIST_MISS, "%5.1f ", "      ");
    field(line, haveWind ? w.v * MS_PER_KNOT : LIST_MISS, "%5.1f", "     ");
    Vect rel = w;
    Wind relWind;
    // The subtraction comes last in the condition, so rel is changed just when both the level's
    // wind and the storm motion are known. Otherwise relWind keeps its initial state and the right
    // half of the line is blank.
    if (haveWind && storm.dir != LIST_MISS && storm.speed != LIST_MISS && rel.sub(storm.toVect()))
        relWind.set(rel);
    bool haveRel = relWind.dir != LIST_MISS;
    field(line, relWind.dir, " | %3.0f ", " |     ");
    field(line, relWind.speed, "%3.0f ", "    ");
    field(line, haveRel ? rel.u * MS_PER_KNOT : LIST_MISS, "%5.1f ", "      ");
    field(line, haveRel ? rel.v * MS_PER_KNOT : LIST_MISS, "%5.1f ", "      ");
    line.append('\n');
    Vyk::print(line.get());
    return 1;
}

int UpaTool::printWind(UpaData const& d, Wind const& storm) {
    Vyk::print("\nWind level data\n");
    if (storm.dir != LIST_MISS)
        Vyk::printf("   Storm motion: %3.0f at %3.0f knt\n", storm.dir, storm.speed);
    printWindLevel(UpaLevel(), storm);
    for (int i = 0; i < d.getNum(); ++i)
        printWindLevel(d.getLevel(i), storm);
    return 1;
}

int UpaTool::printStormTable(UpaData const& d, Wind const& storm) {
    constexpr float depths[] = {500, 1000, 1500, 2000, 2500, 3000, 4000, 5000, 6000};
    float h0 = surfaceHeight(d);
    Vect s = storm.toVect();
    Vyk::print("\nStorm Parameters\n");
    dashLine(79);
    Vyk::print("Depth  Mean    Inflow|    Shear      |           Helicity           | Vorticity\n");
    Vyk::print(" AGL  Dir Spd Dir Spd|  Pos  Neg  Tot|  Pos   Neg   Tot   Ave   Rel |  Hor Strm\n");
    Vyk::print("  m       knt     knt|     10^-3/s   |       m^2/s^2     m/s^2      | 10^-3/s\n");
    dashLine(79);
    for (float depth : depths) {
        String line;
        char text[96];
        std::snprintf(text, sizeof text, "%4.0f  ", depth);
        line.append(text);
        // Every row starts at the surface and differs from the others in its depth alone, so the
        // layers overlap: the 1000 m row contains the 500 m one.
        VCoord bottom(VCoord::HEIGHT, h0);
        float topValue = h0 == LIST_MISS ? LIST_MISS : h0 + depth;
        Wind mean = UpaCalc::meanWind(d, bottom, VCoord(VCoord::HEIGHT, topValue));
        if (mean.dir == LIST_MISS || mean.speed == LIST_MISS) {
            line.append(" NO DATA       | ");
        } else {
            Vect in = mean.toVect();
            Wind inflow;
            // Inflow is the mean wind minus the storm motion.
            if (in.sub(s))
                inflow.set(in);
            std::snprintf(text, sizeof text, "%3.0f %3.0f ", mean.dir, mean.speed);
            line.append(text);
            field(line, inflow.dir, "%3.0f ", "    ");
            field(line, inflow.speed, "%3.0f| ", "   | ");
        }
        VCoord top(VCoord::HEIGHT, topValue);
        ShearData shear;
        if (UpaCalc::shearLayer(d, bottom, top, shear) && shear.veer != LIST_MISS) {
            // Shear is multiplied by 1000 to suit the heading's unit: 0.0042 per second is printed
            // as 4.2.
            std::snprintf(text, sizeof text, "%4.1f %4.1f %4.1f|", shear.veer * 1000, shear.back * 1000,
                          (shear.veer + shear.back) * 1000);
            line.append(text);
        } else {
            line.append("              |");
        }
        // The top is set again after shearLayer had the object, so that helicity starts from the
        // full depth of the row.
        top.value = topValue;
        HelicityData hel;
        if (UpaCalc::helicity(d, bottom, top, storm, hel)) {
            std::snprintf(text, sizeof text, "%5.1f%6.1f%6.1f %6.1f %5.2f|%5.1f%5.1f\n", hel.pos, hel.neg,
                          hel.total, hel.perMetre * 1000, hel.ratio, hel.horizVort * 1000,
                          hel.streamVort * 1000);
            line.append(text);
        } else {
            // Both branches end the line, so each depth gives one complete row even where nothing
            // could be computed.
            line.append("                              |\n");
        }
        Vyk::print(line.get());
    }
    return 1;
}

} // namespace VYK
