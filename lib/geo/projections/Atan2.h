#ifndef VYK_GEO_PROJECTIONS_ATAN2_H
#define VYK_GEO_PROJECTIONS_ATAN2_H

#include "geo/projections/Lanes.h"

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

#if VYK_PROJ_LANES
// atan2Float of four pairs, each lane the value atan2Float gives to the bit: the octant's
// choices made as selections, the pairs atan2Float leaves to the library put back afterwards.
[[gnu::target("avx2"), gnu::always_inline]] inline __m256d atan2FloatLanes(__m256d y, __m256d x) {
    constexpr double PI = 3.14159265358979323846;
    constexpr double TAN_PI_8 = 0.41421356237309503;
    __m256d const signBit = lanesOf(-0.0);
    __m256d ax = _mm256_andnot_pd(signBit, x), ay = _mm256_andnot_pd(signBit, y);
    __m256d sum = _mm256_add_pd(ax, ay);
    __m256d library = _mm256_or_pd(_mm256_cmp_pd(sum, _mm256_setzero_pd(), _CMP_NGT_UQ),
                                   _mm256_cmp_pd(sum, lanesOf(INFINITY), _CMP_NLT_UQ));
    __m256d steep = _mm256_cmp_pd(ay, ax, _CMP_GT_OQ);
    __m256d lo = _mm256_blendv_pd(ay, ax, steep), hi = _mm256_blendv_pd(ax, ay, steep);
    __m256d turned = _mm256_cmp_pd(lo, _mm256_mul_pd(lanesOf(TAN_PI_8), hi), _CMP_GT_OQ);
    __m256d z = _mm256_div_pd(_mm256_blendv_pd(lo, _mm256_sub_pd(lo, hi), turned),
                              _mm256_blendv_pd(hi, _mm256_add_pd(lo, hi), turned));
    __m256d offset = _mm256_and_pd(turned, lanesOf(PI / 4));
    __m256d sign = lanesOf(1);
    offset = _mm256_blendv_pd(offset, _mm256_sub_pd(lanesOf(PI / 2), offset), steep);
    sign = _mm256_xor_pd(sign, _mm256_and_pd(steep, signBit));
    __m256d left = _mm256_cmp_pd(x, _mm256_setzero_pd(), _CMP_LT_OQ);
    offset = _mm256_blendv_pd(offset, _mm256_sub_pd(lanesOf(PI), offset), left);
    sign = _mm256_xor_pd(sign, _mm256_and_pd(left, signBit));
    __m256d below = _mm256_and_pd(y, signBit);
    offset = _mm256_xor_pd(offset, below);
    sign = _mm256_xor_pd(sign, below);
    __m256d w = _mm256_mul_pd(z, z);
    __m256d w2 = _mm256_mul_pd(w, w), w4 = _mm256_mul_pd(w2, w2), w8 = _mm256_mul_pd(w4, w4);
    __m256d q0 = plusTimes(-0.33333333333328596, 0.19999999998900381, w);
    __m256d q1 = plusTimes(-0.14285714184042989, 0.11111106291109578, w);
    __m256d q2 = plusTimes(-0.090907754366552337, 0.076899847661060283, w);
    __m256d q3 = plusTimes(-0.066404932359053467, 0.056896586975159917, w);
    __m256d q4 = plusTimes(-0.043517308530914414, 0.021179429862387762, w);
    __m256d p = _mm256_add_pd(_mm256_add_pd(_mm256_add_pd(q0, _mm256_mul_pd(q1, w2)),
                                            _mm256_mul_pd(_mm256_add_pd(q2, _mm256_mul_pd(q3, w2)), w4)),
                              _mm256_mul_pd(q4, w8));
    __m256d angle =
        _mm256_add_pd(offset, _mm256_mul_pd(sign, _mm256_add_pd(z, _mm256_mul_pd(_mm256_mul_pd(z, w), p))));
    if (_mm256_movemask_pd(library)) {
        alignas(32) double ys[4], xs[4], as[4];
        _mm256_store_pd(ys, y);
        _mm256_store_pd(xs, x);
        _mm256_store_pd(as, angle);
        int lanes = _mm256_movemask_pd(library);
        for (int i = 0; i < 4; ++i)
            if (lanes & (1 << i))
                as[i] = std::atan2(ys[i], xs[i]);
        angle = _mm256_load_pd(as);
    }
    return angle;
}
#endif

} // namespace projections
} // namespace VYK

#endif
