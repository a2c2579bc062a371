/*
 * Zeroes a barb's value, position, direction and speed, and prints them on one line.
 */
#include "radar/NidsWind.h"

#include "core/Vyk.h"

namespace VYK {

int NidsWind::init() {
    value = x = y = dir = spd = 0;
    return 1;
}

int NidsWind::print() const {
    return Vyk::outMessage("Val: %f X,Y: %f,%f Dir: %f Spd: %f\n", value, x, y, dir, spd);
}

} // namespace VYK
