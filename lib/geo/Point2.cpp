/*
 * Stores three coordinates in one call and prints them on one line.
 */
#include "geo/Point2.h"

#include "core/Vyk.h"


namespace VYK {

int Point2::set(double x, double y, double z) {
    this->x = x;
    this->y = y;
    this->z = z;
    return 1;
}

int Point2::print() const { return Vyk::printf("X: %f Y: %f Z: %f\n", x, y, z); }

} // namespace VYK
