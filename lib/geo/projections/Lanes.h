#ifndef VYK_GEO_PROJECTIONS_LANES_H
#define VYK_GEO_PROJECTIONS_LANES_H

// Four points at a time in the 256-bit registers of AVX2, for the row transforms of the
// projections that a remap of millions of cells runs through. Only the plain IEEE operations
// (add, multiply, divide, square root, conversions) are used, each in the order the point
// transforms take them, and AVX2 brings no fused multiply-add: a lane gives the point
// transform's value to the bit. The library is built for every x86-64, so these functions are
// built for AVX2 alone and chosen at set-up where the processor has it.

#if defined(__x86_64__) && defined(__GNUC__)
#define VYK_PROJ_LANES 1
#include <immintrin.h>
#else
#define VYK_PROJ_LANES 0
#endif

namespace VYK {
namespace projections {

#if VYK_PROJ_LANES

// Whether the processor (and the system, which keeps the wide registers) runs AVX2. The
// processor is asked here, not only by the start-up code, so that a domain set up while the
// libraries are still being loaded gets the right answer.
inline bool lanesAvailable() {
    static bool const avx2 = (__builtin_cpu_init(), __builtin_cpu_supports("avx2") != 0);
    return avx2;
}

// Four floats from p, of which the first count (1 to 4) are there: a row's last points are
// padded with its last, so that they take the common path of the formulas.
[[gnu::target("avx2"), gnu::always_inline]] inline __m256d loadLanes(float const* p, int count) {
    if (count >= 4)
        return _mm256_cvtps_pd(_mm_loadu_ps(p));
    float part[4];
    for (int i = 0; i < 4; ++i)
        part[i] = p[i < count ? i : count - 1];
    return _mm256_cvtps_pd(_mm_loadu_ps(part));
}

// The four lanes rounded to floats, the first count stored.
[[gnu::target("avx2"), gnu::always_inline]] inline void storeLanes(float* p, __m256d v, int count) {
    __m128 f = _mm256_cvtpd_ps(v);
    if (count >= 4) {
        _mm_storeu_ps(p, f);
        return;
    }
    float part[4];
    _mm_storeu_ps(part, f);
    for (int i = 0; i < count; ++i)
        p[i] = part[i];
}

// The lanes rounded to floats and back: a point transform that keeps a float between steps.
[[gnu::target("avx2"), gnu::always_inline]] inline __m256d roundToFloat(__m256d v) {
    return _mm256_cvtps_pd(_mm256_cvtpd_ps(v));
}

[[gnu::target("avx2"), gnu::always_inline]] inline __m256d lanesOf(double v) { return _mm256_set1_pd(v); }

// The terms of the series, a + b w and a - b w.
[[gnu::target("avx2"), gnu::always_inline]] inline __m256d plusTimes(double a, double b, __m256d w) {
    return _mm256_add_pd(lanesOf(a), _mm256_mul_pd(lanesOf(b), w));
}
[[gnu::target("avx2"), gnu::always_inline]] inline __m256d minusTimes(double a, double b, __m256d w) {
    return _mm256_sub_pd(lanesOf(a), _mm256_mul_pd(lanesOf(b), w));
}

#else

inline bool lanesAvailable() { return false; }

#endif

} // namespace projections
} // namespace VYK

#endif
