#ifndef VYK_GEO_PROJECTIONS_ATAN2_H
#define VYK_GEO_PROJECTIONS_ATAN2_H

#include <cmath>

namespace VYK {
namespace projections {

// atan2 within a few units in the last place of a double, for the inverse transforms whose
// results are stored as floats: the library's correctly rounded atan2 costs several times as
// much, and its last digits never reach a float. Zeros, infinities and NaN go to the library,
// so the signs and quadrants of the special cases stay the library's own.
inline double atan2Float(double y, double x) {
    double ax = std::fabs(x), ay = std::fabs(y);
    if (!(ax > 0 || ay > 0) || !(ax < INFINITY && ay < INFINITY))
        return std::atan2(y, x);
    constexpr double PI = 3.14159265358979323846;
    constexpr double TAN_PI_8 = 0.41421356237309503;
    bool steep = ay > ax;
    double z = steep ? ax / ay : ay / ax;
    double base = 0;
    // Into |z| <= tan(pi/8), where the odd polynomial below (a least-squares fit of
    // atan z / z in z^2, within 1e-15) holds.
    if (z > TAN_PI_8) {
        z = (z - 1) / (z + 1);
        base = PI / 4;
    }
    double w = z * z;
    double p = 0.021179429862387762;
    p = p * w - 0.043517308530914414;
    p = p * w + 0.056896586975159917;
    p = p * w - 0.066404932359053467;
    p = p * w + 0.076899847661060283;
    p = p * w - 0.090907754366552337;
    p = p * w + 0.11111106291109578;
    p = p * w - 0.14285714184042989;
    p = p * w + 0.19999999998900381;
    p = p * w - 0.33333333333328596;
    double a = base + (z + z * w * p);
    if (steep)
        a = PI / 2 - a;
    if (x < 0)
        a = PI - a;
    return std::copysign(a, y);
}

} // namespace projections
} // namespace VYK

#endif
