#ifndef VYK_FIELDS_EXPWEIGHT_H
#define VYK_FIELDS_EXPWEIGHT_H

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace VYK {

namespace expweight {
constexpr int N = 128;

// 2^(i/N) for i in [0, N), from the library once at start-up.
inline std::array<double, N> powers() {
    std::array<double, N> t{};
    for (int i = 0; i < N; i++)
        t[i] = std::exp2(static_cast<double>(i) / N);
    return t;
}
inline std::array<double, N> const POWERS = powers();
} // namespace expweight

// exp within two units in the last place of a double, inline, for the Gaussian weights of the
// objective analysis: their sums end as floats, and the library's exp is a call and about
// twice the work. x = (k + i/N) ln 2 + r, |r| <= ln 2 / 2N, so exp x = 2^k 2^(i/N) exp r with
// the middle factor from a table and exp r from its Taylor series to r^5, which is below half a
// unit in the last place over that range. Arguments beyond (-708, 709), where the result would
// not be a normal number, infinities and NaN go to the library.
inline double expWeight(double x) {
    using namespace expweight;
    if (!(x > -708.0 && x < 709.0))
        return std::exp(x);
    constexpr double INV_LN2_N = 184.6649652337873; // N / ln 2
    // ln 2 / N in two parts, the first with its low bits zero, so that k times it is exact.
    constexpr double LN2_N_HI = 0.005415212333900854;
    constexpr double LN2_N_LO = 1.4223718738313642e-11;
    // Adding 1.5 * 2^52 rounds to an integer, which the low bits then hold.
    constexpr double SHIFT = 6755399441055744.0;
    double kd = x * INV_LN2_N + SHIFT;
    std::uint64_t bits;
    std::memcpy(&bits, &kd, sizeof bits);
    kd -= SHIFT;
    auto ki = static_cast<std::int64_t>(static_cast<std::int32_t>(bits & 0xffffffffu));
    double r = x - kd * LN2_N_HI - kd * LN2_N_LO;
    int i = static_cast<int>(ki & (N - 1));
    std::int64_t k = (ki - i) / N;
    double scale = POWERS[i];
    std::uint64_t scaleBits;
    std::memcpy(&scaleBits, &scale, sizeof scaleBits);
    scaleBits += static_cast<std::uint64_t>(k) << 52;
    std::memcpy(&scale, &scaleBits, sizeof scale);
    // The series in two halves at once (r^2 and r^4 beside each other), for a shorter chain.
    double r2 = r * r;
    double p = r + r2 * (0.5 + r * (1.0 / 6)) + r2 * r2 * (1.0 / 24 + r * (1.0 / 120));
    return scale + scale * p;
}

} // namespace VYK

#endif
