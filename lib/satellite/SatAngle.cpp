/*
 * Prints the two angles of a line of sight in radians.
 */
#include "satellite/SatAngle.h"

#include "core/Vyk.h"

namespace VYK {

int SatAngle::print() const {
    Vyk::printf("Elev: %f Scan: %f\n", elev, scan);
    return 1;
}

} // namespace VYK
