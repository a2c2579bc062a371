/*
 * Resets, codes and prints one echo region. Absent data is marked in the fields themselves, MISS
 * for a number and an empty string for text, and init() sets these marks for the constructor.
 * print() relies on them to leave out tops and points that were not given.
 */
#include "radar/MdrRegion.h"

#include "core/Const.h"
#include "core/StrLib.h"
#include "core/Vyk.h"

namespace VYK {

MdrRegion::MdrRegion() { init(); }

int MdrRegion::init() {
    config[0] = 0;
    for (Prec& p : prec) {
        p.coverage = 0;
        p.type[0] = 0;
        p.intensity = 0;
    }
    numPrec = 0;
    trend[0] = 0;
    for (Loc& l : locs)
        l.azimuth = l.range = Const::MISS;
    numLocs = 0;
    for (Move& m : moves) {
        m.kind = ' ';
        m.direction = m.speed = Const::MISS;
    }
    numMoves = 0;
    tops = topsAz = topsRange = Const::MISS;
    flag = 0;
    return 1;
}

// Signs found in the table give their code, "++" 4 for example; anything else, an empty string
// included, falls through to 2.
int MdrRegion::intensityCode(char const* signs) {
    static struct {
        char const* signs;
        int code;
    } const codes[] = {{"-", 1}, {"+", 3}, {"++", 4}, {"X", 5}, {"XX", 6}, {"U", 9}};
    for (auto const& c : codes)
        if (StrLib::equal(signs, c.signs))
            return c.code;
    return 2;
}

int MdrRegion::print() const {
    Vyk::printf("Config: %s ", config);
    // The second bound keeps a count above the array's size from reading past its end.
    for (int i = 0; i < numPrec && i < MAX_PREC; ++i)
        Vyk::printf("Prec: %d/%s/%d,", prec[i].coverage, prec[i].type, prec[i].intensity);
    if (numPrec > 0)
        Vyk::print(" ");
    if (locs[0].range != Const::MISS) {
        Vyk::print("Loc: ");
        for (int i = 0; i < MAX_LOCS; ++i) {
            // The first point without a range ends the list; numLocs is not consulted.
            if (locs[i].range == Const::MISS) {
                Vyk::print(" ");
                break;
            }
            // A width of 20 prints as "20", a point as "250/80".
            if (locs[i].azimuth == Const::MISS)
                Vyk::printf("%d", locs[i].range);
            else
                Vyk::printf("%d/%d", locs[i].azimuth, locs[i].range);
            Vyk::print(i < MAX_LOCS - 1 ? "," : " ");
        }
    }
    if (tops != Const::MISS)
        Vyk::printf("Tops: %d at %d/%d ", tops, topsAz, topsRange);
    for (int i = 0; i < numMoves && i < MAX_MOVES; ++i) {
        if (moves[i].kind == 'C')
            Vyk::printf("Cell Move: %d at %d ", moves[i].direction, moves[i].speed);
        else if (moves[i].kind == 'A')
            Vyk::printf("Area Move: %d at %d ", moves[i].direction, moves[i].speed);
    }
    Vyk::print("\n");
    return 1;
}

} // namespace VYK
