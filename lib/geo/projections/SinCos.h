#ifndef VYK_GEO_PROJECTIONS_SINCOS_H
#define VYK_GEO_PROJECTIONS_SINCOS_H

#include "geo/projections/Lanes.h"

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

#if VYK_PROJ_LANES
// sinCos of four angles, each lane the value sinCos gives to the bit: the same reduction and
// series on all four, zeros and the angles sinCos leaves to the library put back afterwards.
[[gnu::target("avx2"), gnu::always_inline]] inline void sinCosLanes(__m256d x, __m256d& s, __m256d& c) {
    constexpr double PIO2_HI = 1.5707963267341256;
    constexpr double PIO2_LO = 6.0771005065061922e-11;
    constexpr double TWO_OVER_PI = 0.6366197723675814;
    constexpr double ROUNDER = 6755399441055744.0;
    constexpr double PI_4 = 0.78539816339744831;
    __m256d const signBit = lanesOf(-0.0);
    __m256d ax = _mm256_andnot_pd(signBit, x);
    __m256d reduce = _mm256_cmp_pd(ax, lanesOf(PI_4), _CMP_NLE_UQ);
    __m256d rounded = _mm256_sub_pd(_mm256_add_pd(_mm256_mul_pd(x, lanesOf(TWO_OVER_PI)), lanesOf(ROUNDER)),
                                    lanesOf(ROUNDER));
    __m256d k = _mm256_and_pd(reduce, rounded);
    __m256d reduced = _mm256_sub_pd(_mm256_sub_pd(x, _mm256_mul_pd(k, lanesOf(PIO2_HI))),
                                    _mm256_mul_pd(k, lanesOf(PIO2_LO)));
    __m256d r = _mm256_blendv_pd(x, reduced, reduce);
    __m256d r2 = _mm256_mul_pd(r, r);
    __m256d r4 = _mm256_mul_pd(r2, r2), r8 = _mm256_mul_pd(r4, r4);
    __m256d ps = _mm256_add_pd(
        _mm256_add_pd(plusTimes(-0.16666666666666666, 0.008333333333333333, r2),
                      _mm256_mul_pd(plusTimes(-0.0001984126984126984, 2.7557319223985893e-06, r2), r4)),
        _mm256_mul_pd(
            _mm256_add_pd(plusTimes(-2.505210838544172e-08, 1.6059043836821613e-10, r2),
                          _mm256_mul_pd(plusTimes(-7.647163731819816e-13, 2.8114572543455206e-15, r2), r4)),
            r8));
    __m256d pc = _mm256_add_pd(
        _mm256_add_pd(minusTimes(0.041666666666666664, 0.001388888888888889, r2),
                      _mm256_mul_pd(minusTimes(2.48015873015873e-05, 2.755731922398589e-07, r2), r4)),
        _mm256_mul_pd(_mm256_add_pd(minusTimes(2.08767569878681e-09, 1.1470745597729725e-11, r2),
                                    _mm256_mul_pd(lanesOf(4.779477332387385e-14), r4)),
                      r8));
    __m256d sr = _mm256_add_pd(r, _mm256_mul_pd(_mm256_mul_pd(r, r2), ps));
    __m256d half = _mm256_mul_pd(lanesOf(0.5), r2);
    __m256d head = _mm256_sub_pd(lanesOf(1), half);
    __m256d cr = _mm256_add_pd(
        head, _mm256_add_pd(_mm256_sub_pd(_mm256_sub_pd(lanesOf(1), head), half), _mm256_mul_pd(r4, pc)));
    // The quadrant's bits: bit 0 swaps the two, bit 1 (of q, and of q + 1 for the cosine)
    // turns the sign, moved up to a double's sign bit.
    __m256i q = _mm256_cvtepi32_epi64(_mm256_cvttpd_epi32(k));
    __m256i one = _mm256_set1_epi64x(1), two = _mm256_set1_epi64x(2);
    __m256d swap = _mm256_castsi256_pd(_mm256_cmpeq_epi64(_mm256_and_si256(q, one), one));
    __m256d sq = _mm256_blendv_pd(sr, cr, swap);
    __m256d cq = _mm256_blendv_pd(cr, sr, swap);
    __m256d sFlip = _mm256_castsi256_pd(_mm256_slli_epi64(_mm256_and_si256(q, two), 62));
    __m256d cFlip =
        _mm256_castsi256_pd(_mm256_slli_epi64(_mm256_and_si256(_mm256_add_epi64(q, one), two), 62));
    s = _mm256_xor_pd(sq, sFlip);
    c = _mm256_xor_pd(cq, cFlip);
    __m256d zero = _mm256_cmp_pd(x, _mm256_setzero_pd(), _CMP_EQ_OQ);
    s = _mm256_blendv_pd(s, x, zero);
    c = _mm256_blendv_pd(c, lanesOf(1), zero);
    __m256d library = _mm256_cmp_pd(ax, lanesOf(1e5), _CMP_NLT_UQ);
    if (_mm256_movemask_pd(library)) {
        alignas(32) double xs[4], ss[4], cs[4];
        _mm256_store_pd(xs, x);
        _mm256_store_pd(ss, s);
        _mm256_store_pd(cs, c);
        for (int i = 0; i < 4; ++i)
            if (!(std::fabs(xs[i]) < 1e5))
                ::sincos(xs[i], &ss[i], &cs[i]);
        s = _mm256_load_pd(ss);
        c = _mm256_load_pd(cs);
    }
}
#endif

} // namespace projections
} // namespace VYK

#endif
