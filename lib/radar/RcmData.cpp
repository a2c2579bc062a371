/*
 * Resets, searches and prints the record of one radar's coded message, and turns its hail and wind
 * letters into codes. init defines the empty record: MISS for unknown numbers, zero counts and an
 * echo grid full of NO_ECHO. The list readers go only as far as the counts. An x of MISS marks a
 * removed entry, which print passes over but findStorm and printStorm do not.
 */
#include "radar/RcmData.h"

#include "core/Const.h"
#include "core/DateTool.h"
#include "core/StrLib.h"
#include "core/String.h"
#include "core/Vyk.h"

#include <cstring>

namespace VYK {

static float const FMISS = static_cast<float>(Const::MISS);

RcmData::RcmData() { init(); }

int RcmData::init() {
    id[0] = 0;
    num = Const::MISS;
    lat = lon = elev = FMISS;
    date.init();
    mode = Const::MISS;
    status = NOT_AVAILABLE;
    earthPos = 0;
    // memset fills byte by byte, which fits because a box is one unsigned char. Zero could not
    // mark an empty box, since printEchoes shows 0 as a reported level.
    std::memset(echo, NO_ECHO, sizeof echo);
    maxTop = Const::MISS;
    maxTopX = maxTopY = FMISS;
    for (Storm& s : storm) {
        s.id[0] = 0;
        s.x = s.y = FMISS;
        s.top = s.dir = s.spd = Const::MISS;
        s.hail = HAIL_NONE;
    }
    for (Spot& t : tvs) {
        t.id[0] = 0;
        t.x = t.y = FMISS;
    }
    for (Spot& m : meso) {
        m.id[0] = 0;
        m.x = m.y = FMISS;
    }
    for (VadWind& w : wind) {
        w.hgt = w.dir = w.spd = Const::MISS;
        w.quality = 0;
    }
    numStorms = numTvs = numMeso = numWinds = 0;
    return 1;
}

int RcmData::setLoc(float la, float lo) {
    lat = la;
    lon = lo;
    return 1;
}

int RcmData::setId(char const* text) {
    StrLib::copy(id, ID_SIZE, text ? text : "");
    return 1;
}

// The first match in list order wins when identifiers repeat. The comparison is exact, and sid
// must not be null once the list holds a storm, as strcmp reads it.
int RcmData::findStorm(char const* sid) const {
    for (int i = 0; i < numStorms; ++i)
        if (std::strcmp(storm[i].id, sid) == 0)
            return i;
    return -1;
}

int RcmData::print() const {
    Vyk::printf("ID: %s\n", id);
    Vyk::printf("  Num: %d\n", num);
    if (lat != FMISS)
        Vyk::printf("  Loc: %.3f %.3f\n", lat, lon);
    String label;
    DateTool::createLabel(date, label);
    Vyk::printf("  Date: %s\n", label.get());
    if (mode == PRECIP)
        Vyk::printf("  Mode: precip\n");
    else if (mode == CLEAR_AIR)
        Vyk::printf("  Mode: clear air\n");
    static char const* const statusText[] = {"not available", "no echos", "out for maintenance",
                                             "valid precip"};
    // The range test guards the table index; a status outside 0 to 3 prints no line.
    if (status >= NOT_AVAILABLE && status <= VALID)
        Vyk::printf("  Status: %s\n", statusText[status]);
    // Degrees print with two decimals, and longitude gets one more column for values such as
    // -105.25; box positions print as whole numbers.
    if (earthPos) {
        if (maxTop != Const::MISS && maxTopX != FMISS)
            Vyk::printf("  Max Top: %d %6.2f,%7.2f\n", maxTop, maxTopX, maxTopY);
        for (int i = 0; i < numTvs; ++i)
            if (tvs[i].x != FMISS)
                Vyk::printf("  TVS:  %2s %6.2f,%7.2f\n", tvs[i].id, tvs[i].x, tvs[i].y);
        for (int i = 0; i < numMeso; ++i)
            if (meso[i].x != FMISS)
                Vyk::printf("  Meso: %2s %6.2f,%7.2f\n", meso[i].id, meso[i].x, meso[i].y);
    } else {
        if (maxTop != Const::MISS && maxTopX != FMISS)
            Vyk::printf("  Max Top: %d %3.0f,%3.0f\n", maxTop, maxTopX, maxTopY);
        for (int i = 0; i < numTvs; ++i)
            if (tvs[i].x != FMISS)
                Vyk::printf("  TVS:  %2s %3.0f,%3.0f\n", tvs[i].id, tvs[i].x, tvs[i].y);
        for (int i = 0; i < numMeso; ++i)
            if (meso[i].x != FMISS)
                Vyk::printf("  Meso: %2s %3.0f,%3.0f\n", meso[i].id, meso[i].x, meso[i].y);
    }
    if (numStorms > 0) {
        Vyk::printf("  Storms\n");
        Vyk::printf("  Id   Loc     Move  Top H\n");
        for (int i = 0; i < numStorms; ++i) {
            Storm const& s = storm[i];
            if (s.x == FMISS)
                continue;
            if (earthPos)
                Vyk::printf("  %2s %6.2f,%7.2f %3.3d-%3.3d %3d %d\n", s.id, s.x, s.y, s.dir, s.spd, s.top,
                            s.hail);
            else
                Vyk::printf("  %2s %3.0f,%3.0f %3.3d-%3.3d %3d %d\n", s.id, s.x, s.y, s.dir, s.spd, s.top,
                            s.hail);
        }
    }
    return 1;
}

// i is a list index as findStorm returns it, so its -1 for no match answers 0 here. Positions
// print as whole numbers whatever earthPos says.
int RcmData::printStorm(int i) const {
    if (i < 0 || i >= numStorms)
        return 0;
    Storm const& s = storm[i];
    Vyk::printf("%2s %3.0f,%3.0f %3.3d-%3.3d %3d %d\n", s.id, s.x, s.y, s.dir, s.spd, s.top, s.hail);
    return 1;
}

int RcmData::printEchoes() const {
    char line[16 + NBOX];
    // Three heading rows name each column: x = 37 gives J (37 / 4 = 9), E (remainder 1, four
    // letters on) and 7. The eight leading blanks match the width of the row label.
    for (int h = 0; h < 3; ++h) {
        std::memset(line, ' ', 8);
        for (int x = 0; x < NBOX; ++x) {
            char c;
            if (h == 0)
                c = static_cast<char>('A' + x / 4);
            else if (h == 1)
                c = static_cast<char>('A' + 4 * (x % 4));
            else
                c = x % 10 == 0 ? '-' : static_cast<char>('0' + x % 10);
            line[8 + x] = c;
        }
        line[8 + NBOX] = 0;
        Vyk::printf("%s\n", line);
    }
    for (int y = 0; y < NBOX; ++y) {
        String row;
        // Row 38 is labelled "JC- 38: ". The column's second letter moves in steps of four and the
        // row's in steps of one, so their offsets add up to a number from 0 to 15 within a block
        // of 4 by 4 boxes. The last row, 103, gives 103 / 4 = 25, which is Z, so the letters just
        // suffice.
        row.aprintf("%c%c-%3d: ", 'A' + y / 4, 'A' + y % 4, y);
        for (int x = 0; x < NBOX; ++x) {
            if (echo[x][y] == NO_ECHO)
                row.append(".");
            else
                row.aprintf("%d", echo[x][y]);
        }
        Vyk::printf("%s\n", row.get());
    }
    return 1;
}

int RcmData::hailCode(char letter) {
    switch (letter) {
    case 'U':
        return HAIL_UNKNOWN;
    case 'N':
        return HAIL_NONE;
    case 'P':
        return HAIL_PROBABLE;
    case 'H':
        return HAIL_YES;
    default:
        return Const::MISS;
    }
}

// The codes come from a table because they climb by 2 as far as F and then jump: D gives 8, F
// gives 12, G gives 15. Any other letter, lower case included, gives 0, the same quality init
// sets.
int RcmData::windQuality(char letter) {
    static char const letters[] = "ABCDEFG";
    static int const codes[] = {2, 4, 6, 8, 10, 12, 15};
    for (int i = 0; i < 7; ++i)
        if (letter == letters[i])
            return codes[i];
    return 0;
}

} // namespace VYK
