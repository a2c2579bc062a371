#ifndef VYK_RADAR_RADLEVEL_H
#define VYK_RADAR_RADLEVEL_H

namespace VYK {

// The six echo intensity levels of coded and digitized radar reports and the reflectivity
// (dBZ) at which each begins: 1 at 20, 2 at 30, 3 at 40, 4 at 45, 5 at 50, 6 at 55; 0 no echo.
class RadLevel {
public:
    static constexpr int NUM_LEVELS = 7; // 0 to 6

    // Lower bound of a level in dBZ (0 for level 0); MISS outside 0 to 6.
    static float lowerBound(int level);
    // The highest level whose bound the reflectivity reaches; 0 below 20 dBZ.
    static int ofDbz(float dbz);
};

} // namespace VYK

#endif
