/*
 * Finds a reflectivity's level by searching ascending bounds from the top: 47 dBZ fails 55 and 50,
 * then reaches 45, which is level 4.
 */
#include "radar/RadLevel.h"

#include "core/Const.h"

namespace VYK {

namespace {
float const bounds[RadLevel::NUM_LEVELS] = {0, 20, 30, 40, 45, 50, 55};
}

float RadLevel::lowerBound(int level) {
    if (level < 0 || level >= NUM_LEVELS)
        return static_cast<float>(Const::MISS);
    return bounds[level];
}

int RadLevel::ofDbz(float dbz) {
    for (int k = NUM_LEVELS - 1; k >= 1; --k)
        if (dbz >= bounds[k])
            return k;
    return 0;
}

} // namespace VYK
