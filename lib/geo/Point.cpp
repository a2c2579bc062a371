/*
 * Sets, shifts, interpolates and prints a plot position whose z may stay unset.
 */
#include "geo/Point.h"

#include "core/Const.h"
#include "core/Vyk.h"

namespace VYK {

Point::Point() { init(); }

Point::Point(float x, float y) {
    // Needed first, because the two-value set() leaves z alone.
    init();
    set(x, y);
}

Point::Point(float x, float y, float z) { set(x, y, z); }

int Point::init() {
    x = y = z = Const::MISS;
    return 1;
}

int Point::set(float x, float y) {
    this->x = x;
    this->y = y;
    return 1;
}

int Point::set(float x, float y, float z) {
    this->x = x;
    this->y = y;
    this->z = z;
    return 1;
}

int Point::offset(float dx, float dy) {
    x += dx;
    y += dy;
    return 1;
}

// f is not limited: between 10 and 20, 0.25 gives 12.5 and 1.5 gives 25, beyond b.
Point Point::interp(Point a, Point b, float f) { return Point((b.x - a.x) * f + a.x, (b.y - a.y) * f + a.y); }

int Point::print() const {
    // The cast gives MISS the same rounding to float that z got when stored.
    if (z == (float)Const::MISS)
        return Vyk::printf("%f,%f\n", x, y);
    return Vyk::printf("%f,%f,%f\n", x, y, z);
}

} // namespace VYK
