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
#include <vector>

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

// The float of every packed integer of a narrow width, for a scale and reference: looking a
// value up costs less than converting and scaling it, and gives the same float, as each entry
// is worked out as the unpacking would. For widths that divide an octet the table is by
// octet, the 8 / NB values of each of the 256 octets side by side, so that an octet is one
// copy. Kept for the next call with the same parameters: a large field is unpacked a piece at
// a time (and by each thread on its own).
class ValueTable {
public:
    static constexpr int MAX_BITS = 12;

    // The table of NB bits for n values to unpack, or null where building it would cost more
    // than it saves.
    float const* find(int nb, double scale, double ref, long long n) {
        if (nb < 1 || nb > MAX_BITS || n < (1LL << nb))
            return nullptr;
        if (nb == bits && scale == tabScale && ref == tabRef)
            return values.data();
        long long count = 1LL << nb;
        std::vector<float> one(static_cast<size_t>(count));
        for (long long x = 0; x < count; x++)
            one[static_cast<size_t>(x)] = static_cast<float>(static_cast<double>(x) * scale + ref);
        if (8 % nb == 0) {
            int per = 8 / nb;
            values.resize(static_cast<size_t>(256 * per));
            for (int b = 0; b < 256; b++)
                for (int t = 0; t < per; t++)
                    values[static_cast<size_t>(b * per + t)] =
                        one[static_cast<size_t>((b >> (8 - nb * (t + 1))) & (count - 1))];
        } else {
            values.swap(one);
        }
        bits = nb;
        tabScale = scale;
        tabRef = ref;
        return values.data();
    }

private:
    int bits = 0;
    double tabScale = 0;
    double tabRef = 0;
    std::vector<float> values;
};

// Other widths eight values at a time: eight values of NB bits fill NB whole octets, so where
// each of them lies in its group is known when the loop is built, and a value is one load and
// two constant shifts. The sum is worked in double precision, as the value-by-value way does,
// or with LOOKUP taken from table (a ValueTable of NB bits). Below 8 bits a whole group lies in
// one 64-bit word.
template <int NB, bool LOOKUP>
[[gnu::always_inline]] inline void unpackEights(unsigned char const* d, long long groups, double scale,
                                                double ref, float const* table, float* out) {
    if constexpr (LOOKUP && 8 % NB == 0) {
        // An octet at a time, its values copied out of the table together.
        constexpr int PER = 8 / NB;
        for (long long o = 0; o < groups * NB; o++, out += PER)
            std::memcpy(out, table + d[o] * PER, PER * sizeof(float));
        return;
    }
    for (long long g = 0; g < groups; g++, d += NB, out += 8) {
        uint64_t whole = BitStream::loadWord(d);
        // Unrolled, so that every shift is a constant.
#pragma GCC unroll 8
        for (int j = 0; j < 8; j++) {
            uint64_t w = NB < 8 ? whole : BitStream::loadWord(d + j * NB / 8);
            int skip = NB < 8 ? j * NB : j * NB % 8;
            auto x = static_cast<int64_t>((w << skip) >> (64 - NB));
            if constexpr (LOOKUP)
                out[j] = table[x];
            else
                out[j] = static_cast<float>(static_cast<double>(x) * scale + ref);
        }
    }
}

// The groups of eight values whose loads stay inside the data (every load of a group reads 8
// octets from within its first NB), the count of values done. Built twice as the unpacker
// below is (clang builds no second version of a template).
template <int NB>
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
__attribute__((target_clones("avx2", "default")))
#endif
long long
unpackGroups(unsigned char const* d, long long len, long long n, double scale, double ref, float const* table,
             float* out) {
    long long groups = std::min(n / 8, len >= NB + 8 ? (len - 8) / NB : 0);
    if (NB <= ValueTable::MAX_BITS && table)
        unpackEights<NB, NB <= ValueTable::MAX_BITS>(d, groups, scale, ref, table, out);
    else
        unpackEights<NB, false>(d, groups, scale, ref, table, out);
    return groups * 8;
}

using GroupUnpack = long long (*)(unsigned char const*, long long, long long, double, double, float const*,
                                  float*);

template <int... NB>
constexpr std::array<GroupUnpack, sizeof...(NB)> groupTable(std::integer_sequence<int, NB...>) {
    return {unpackGroups<NB + 1>...};
}

thread_local ValueTable valueTable;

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
    float const* table = valueTable.find(nb, scale, ref, n);
    long long i = byWidth[static_cast<size_t>(nb - 1)](data, len, n, scale, ref, table, out);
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
