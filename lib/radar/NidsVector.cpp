/*
 * Zeroes a vector's value and both end points, and prints them in order.
 */
#include "radar/NidsVector.h"

#include "core/Vyk.h"

namespace VYK {

int NidsVector::init() {
    value = x1 = y1 = x2 = y2 = 0;
    return 1;
}

int NidsVector::print() const { return Vyk::outMessage("Val: %f X,Y: %f,%f %f,%f\n", value, x1, y1, x2, y2); }

} // namespace VYK
