/*
 * Holds a column and row pair that init marks as MISS; offset adds to whatever is stored, so a
 * position must be set before it is moved.
 */
#include "geo/GridPoint.h"

#include "core/Const.h"
#include "core/Vyk.h"

namespace VYK {

GridPoint::GridPoint() { init(); }

GridPoint::GridPoint(float x, float y) { set(x, y); }

int GridPoint::init() {
    x = y = Const::MISS;
    return 1;
}

int GridPoint::set(float x, float y) {
    this->x = x;
    this->y = y;
    return 1;
}

int GridPoint::set(GridPoint const& other) { return set(other.x, other.y); }

int GridPoint::offset(float dx, float dy) {
    x += dx;
    y += dy;
    return 1;
}

int GridPoint::print() const { return Vyk::printf("%f,%f\n", x, y); }

} // namespace VYK
