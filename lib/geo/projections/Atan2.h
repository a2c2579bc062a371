#ifndef VYK_GEO_PROJECTIONS_ATAN2_H
#define VYK_GEO_PROJECTIONS_ATAN2_H

#include <cmath>

namespace VYK {
namespace projections {

// atan2 within a few units in the last place of a double, for the inverse transforms whose
// results are stored as floats: the library's correctly rounded atan2 costs several times as
// much, and its last digits never reach a float. Zeros, infinities and NaN go to the library,
// so the signs and quadrants of the special cases stay the library's own.
// Always inlined, so that it overlaps with the rest of a transform.
[[gnu::always_inline]] inline double atan2Float(double y, double x) {
    double ax = std::fabs(x), ay = std::fabs(y);
    // Both zero, either infinite or NaN (or a sum past the largest double, which the library
    // takes as well).
    double sum = ax + ay;
    if (!(sum > 0 && sum < INFINITY))
        return std::atan2(y, x);
    constexpr double PI = 3.14159265358979323846;
    constexpr double TAN_PI_8 = 0.41421356237309503;
    bool steep = ay > ax;
    double lo = steep ? ax : ay, hi = steep ? ay : ax;
    // Into |z| <= tan(pi/8), where the odd polynomial below (a least-squares fit of
    // atan z / z in z^2, within 1e-15) holds. Above tan(pi/8) the ratio is turned by pi/4,
    // (r - 1) / (r + 1) of r = lo / hi taken in one division from lo and hi themselves.
    bool turned = lo > TAN_PI_8 * hi;
    double z = (turned ? lo - hi : lo) / (turned ? lo + hi : hi);
    // The angle is offset + sign * atan z. The octant's offset and direction are known long
    // before the division and the series end, so nothing waits on them afterwards.
    double offset = turned ? PI / 4 : 0;
    double sign = 1;
    if (steep) {
        offset = PI / 2 - offset;
        sign = -sign;
    }
    if (x < 0) {
        offset = PI - offset;
        sign = -sign;
    }
    if (std::signbit(y)) {
        offset = -offset;
        sign = -sign;
    }
    // Estrin's grouping instead of Horner's: the same terms in a third of the chain of
    // dependent steps, which is what a transform spends its time waiting on.
    double w = z * z;
    double w2 = w * w, w4 = w2 * w2, w8 = w4 * w4;
    double q0 = -0.33333333333328596 + 0.19999999998900381 * w;
    double q1 = -0.14285714184042989 + 0.11111106291109578 * w;
    double q2 = -0.090907754366552337 + 0.076899847661060283 * w;
    double q3 = -0.066404932359053467 + 0.056896586975159917 * w;
    double q4 = -0.043517308530914414 + 0.021179429862387762 * w;
    double p = (q0 + q1 * w2) + (q2 + q3 * w2) * w4 + q4 * w8;
    return offset + sign * (z + z * w * p);
}

} // namespace projections
} // namespace VYK

#endif
