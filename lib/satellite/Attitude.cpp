/*
 * Prints the three angles on one line and returns 1.
 */
#include "satellite/Attitude.h"

#include "core/Vyk.h"

namespace VYK {

int Attitude::print() const {
    Vyk::printf("Roll: %f Pitch: %f Yaw: %f\n", roll, pitch, yaw);
    return 1;
}

} // namespace VYK
