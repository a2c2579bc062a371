#ifndef VYK_GEO_PROJECTIONS_SINCOS_H
#define VYK_GEO_PROJECTIONS_SINCOS_H

#include <cmath>

namespace VYK {
namespace projections {

// Sine and cosine of one angle together, within a unit in the last place of a double, for
// the forward transforms whose plane coordinates are stored as floats. The library's sincos
// is made for every double there is, with the checks and tables that takes; the angles of a
// map are a few turns at most. Here the angle is reduced by the nearest multiple of pi/2 in
// two parts, and the Taylor series of both functions, carried past the last digit of a double
// on a quarter turn, run side by side. Angles beyond a few thousand turns, infinities and NaN
// go to the library.
// Always inlined: a transform that takes two angles (latitude and longitude) then works both
// series side by side, where two calls would run them one after the other.
[[gnu::always_inline]] inline void sinCos(double x, double& s, double& c) {
    if (!(std::fabs(x) < 1e5)) {
        ::sincos(x, &s, &c);
        return;
    }
    // r + r^3 p below would add +0 to -0 and lose the sign of a zero.
    if (x == 0) {
        s = x;
        c = 1;
        return;
    }
    // pi/2 as a 33-bit head and a tail: k times the head is exact for the quadrant counts
    // below 2^20 that the limit above allows, and so is x minus it; the tail's product is
    // rounded, but far below the last digit of r.
    constexpr double PIO2_HI = 1.5707963267341256;
    constexpr double PIO2_LO = 6.0771005065061922e-11;
    constexpr double TWO_OVER_PI = 0.6366197723675814;
    // Adding 1.5 * 2^52 rounds to the nearest integer in the current (nearest) rounding mode
    // without a call or a branch.
    constexpr double ROUNDER = 6755399441055744.0;
    constexpr double PI_4 = 0.78539816339744831;
    // Most angles of a map lie within a quarter turn of 0 (a longitude from the central
    // meridian, a latitude): they skip the reduction and its wait.
    double k = 0, r = x;
    if (!(std::fabs(x) <= PI_4)) {
        k = (x * TWO_OVER_PI + ROUNDER) - ROUNDER;
        r = (x - k * PIO2_HI) - k * PIO2_LO;
    }
    double r2 = r * r;
    // Terms up to r^17 and r^16: the first left out is below 1e-19 at r = pi/4. They are
    // summed in Estrin's grouping, pairs of terms first, which waits on a third as many
    // dependent steps as Horner's rule.
    double r4 = r2 * r2, r8 = r4 * r4;
    double ps = (-0.16666666666666666 + 0.008333333333333333 * r2) +
                (-0.0001984126984126984 + 2.7557319223985893e-06 * r2) * r4 +
                ((-2.505210838544172e-08 + 1.6059043836821613e-10 * r2) +
                 (-7.647163731819816e-13 + 2.8114572543455206e-15 * r2) * r4) *
                    r8;
    double pc = (0.041666666666666664 - 0.001388888888888889 * r2) +
                (2.48015873015873e-05 - 2.755731922398589e-07 * r2) * r4 +
                ((2.08767569878681e-09 - 1.1470745597729725e-11 * r2) + 4.779477332387385e-14 * r4) * r8;
    double sr = r + r * r2 * ps;
    // 1 - r^2/2 with the rounding of the subtraction put back, so that the cosine keeps its
    // last digit where r^2/2 is a large part of it.
    double half = 0.5 * r2;
    double head = 1 - half;
    double cr = head + (((1 - head) - half) + r2 * r2 * pc);
    int q = static_cast<int>(k) & 3;
    double sq = (q & 1) ? cr : sr;
    double cq = (q & 1) ? sr : cr;
    s = (q & 2) ? -sq : sq;
    c = ((q + 1) & 2) ? -cq : cq;
}

} // namespace projections
} // namespace VYK

#endif
