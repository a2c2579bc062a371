#ifndef VYK_CORE_CONST_H
#define VYK_CORE_CONST_H

namespace VYK {

// The missing-value marker and the physical constants shared by the whole library.
// A float is missing when it equals (float)MISS exactly; an int when it equals MISS.
class Const {
public:
    static constexpr int MISS = -9999;

    static constexpr float R = 287.05f;  // gas constant of dry air, J/(kg K)
    static constexpr float CP = 1004.0f; // specific heat at constant pressure, J/(kg K)
    static constexpr float CV = 717.0f;  // specific heat at constant volume, J/(kg K)
    static constexpr float G = 9.8f;     // gravity, m/s2

    static constexpr double PI = 3.1415926535898;
    static constexpr double TWO_PI = 6.283185307;
    static constexpr double RDC = 57.29577951; // degrees per radian
    static constexpr double DRC = 0.017453293; // radians per degree

    // Earth radii in the plane units of the map projections (100 km).
    static constexpr double EARTH_MAJ = 63.78137;
    static constexpr double EARTH_MIN = 63.56752;
    static constexpr double EARTH_MEAN = 63.7122;
};

} // namespace VYK

#endif
