/*
 * Prints a position's line and element and returns 1.
 */
#include "satellite/SatPoint.h"

#include "core/Vyk.h"

namespace VYK {

int SatPoint::print() const {
    Vyk::printf("Line: %f Elem: %f\n", line, elem);
    return 1;
}

} // namespace VYK
