// Simple packing (template 5.0): every value is R + X 2^E, scaled by 10^-D, X an unsigned
// integer of a fixed number of bits.
#include "core/Vyk.h"
#include "fields/packings/BitStream.h"
#include "fields/packings/Packing.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <utility>

namespace VYK {
namespace packings {

namespace {

// Widths of whole octets, read octet by octet with no shifting. Up to 24 bits a value and
// its product are exact enough in single precision (the result is stored as a float anyway),
// which lets the compiler run the loop on several values at once.
template <int BYTES, typename Real>
void unpackOctets(unsigned char const* d, long long n, double scale, double ref, float* out) {
    Real s = static_cast<Real>(scale);
    Real r = static_cast<Real>(ref);
    for (long long i = 0; i < n; i++) {
        uint32_t x = 0;
        if constexpr (BYTES == 2) {
            // As one 16-bit load turned around: the vectorised loop then moves whole registers
            // instead of gathering octets one at a time.
            uint16_t w;
            std::memcpy(&w, d + 2 * i, sizeof w);
            x = __builtin_bswap16(w);
        } else {
            for (int b = 0; b < BYTES; b++)
                x = (x << 8) | d[i * BYTES + b];
        }
        out[i] = static_cast<float>(static_cast<Real>(x) * s + r);
    }
}

// Other widths eight values at a time: eight values of NB bits fill NB whole octets, so where
// each of them lies in its group is known when the loop is built, and a value is one load and
// two constant shifts. The sum is worked in double precision, as the value-by-value way does.
// Below 8 bits a whole group lies in one 64-bit word. Built twice as the unpacker below is
// (clang builds no second version of a template).
template <int NB>
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
__attribute__((target_clones("avx2", "default")))
#endif
long long
unpackGroups(unsigned char const* d, long long len, long long n, double scale, double ref, float* out) {
    // Every load of a group reads 8 octets from within its first NB: only groups whose loads
    // stay inside the data are done here.
    long long groups = std::min(n / 8, len >= NB + 8 ? (len - 8) / NB : 0);
    for (long long g = 0; g < groups; g++, d += NB, out += 8) {
        uint64_t whole = BitStream::loadWord(d);
        // Unrolled, so that every shift is a constant.
#pragma GCC unroll 8
        for (int j = 0; j < 8; j++) {
            uint64_t w = NB < 8 ? whole : BitStream::loadWord(d + j * NB / 8);
            int skip = NB < 8 ? j * NB : j * NB % 8;
            auto x = static_cast<int64_t>((w << skip) >> (64 - NB));
            out[j] = static_cast<float>(static_cast<double>(x) * scale + ref);
        }
    }
    return groups * 8;
}

using GroupUnpack = long long (*)(unsigned char const*, long long, long long, double, double, float*);

template <int... NB>
constexpr std::array<GroupUnpack, sizeof...(NB)> groupTable(std::integer_sequence<int, NB...>) {
    return {unpackGroups<NB + 1>...};
}

} // namespace

// On x86-64 the loops are built twice, once more for the wider registers of AVX2, and the
// build the processor can run is chosen when the library is loaded. AVX2 brings no fused
// multiply-add, so both builds give the same values to the bit.
#if defined(__x86_64__) && defined(__GNUC__)
__attribute__((target_clones("avx2", "default")))
#endif
int unpackSimple(GribPacking const& p, unsigned char const* data, long long len, float* out) {
    if (p.nbits == 0 || len == 0) {
        fillConstant(p, out);
        return 1;
    }
    if (p.nbits > 32 || p.npts * p.nbits > len * 8) {
        Vyk::outWarning("GribFile: simple packing of %lld values of %d bits does not fit %lld bytes\n",
                        p.npts, p.nbits, len);
        return 0;
    }
    double scale = p.binScale * p.decScale;
    double ref = p.refValue * p.decScale;
    long long n = p.npts;
    switch (p.nbits) {
    case 8:
        unpackOctets<1, float>(data, n, scale, ref, out);
        return 1;
    case 16:
        unpackOctets<2, float>(data, n, scale, ref, out);
        return 1;
    case 24:
        unpackOctets<3, float>(data, n, scale, ref, out);
        return 1;
    case 32:
        unpackOctets<4, double>(data, n, scale, ref, out);
        return 1;
    default:
        break;
    }
    // Other widths: groups of eight values while their octets lie well inside the data, then
    // each value cut out of one 64-bit word while a whole word does, the last few through the
    // checked stream.
    static constexpr auto byWidth = groupTable(std::make_integer_sequence<int, 32>());
    int nb = p.nbits;
    long long i = byWidth[static_cast<size_t>(nb - 1)](data, len, n, scale, ref, out);
    long long bit = i * nb;
    for (; i < n && (bit >> 3) + 8 <= len; i++, bit += nb) {
        uint64_t w = BitStream::loadWord(data + (bit >> 3));
        out[i] = static_cast<float>(((w << (bit & 7)) >> (64 - nb)) * scale + ref);
    }
    BitStream rest(data + (bit >> 3), len - (bit >> 3));
    rest.get(static_cast<int>(bit & 7));
    for (; i < n; i++)
        out[i] = static_cast<float>(rest.get(nb) * scale + ref);
    return 1;
}

} // namespace packings
} // namespace VYK
