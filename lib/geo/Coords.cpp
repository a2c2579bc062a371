/*
 * Fills and prints a corner pair whose differences are computed only in set().
 */
#include "geo/Coords.h"

#include "core/Const.h"
#include "core/Vyk.h"

namespace VYK {

Coords::Coords() { init(); }

Coords::Coords(float x1, float y1, float x2, float y2) { set(x1, y1, x2, y2); }

int Coords::init() {
    // The differences become MISS too, not the 0 that subtracting equal corners would give.
    x1 = y1 = x2 = y2 = dx = dy = Const::MISS;
    return 1;
}

int Coords::set(float x1, float y1, float x2, float y2) {
    this->x1 = x1;
    this->y1 = y1;
    this->x2 = x2;
    this->y2 = y2;
    dx = x2 - x1;
    dy = y2 - y1;
    return 1;
}

int Coords::print() const { return Vyk::printf("%f,%f - %f,%f = %f,%f\n", x1, y1, x2, y2, dx, dy); }

} // namespace VYK
