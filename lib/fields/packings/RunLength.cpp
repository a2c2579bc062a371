// Run-length packing with level values (template 5.200): each packed value up to the largest
// level MV is a level, the values above it are the digits, least significant first and in base
// 2^nbits - 1 - MV, of how many times the level before them repeats. Level 0 is missing, level
// v the v-th value of the section's list.
#include "core/Vyk.h"
#include "fields/packings/BitStream.h"
#include "fields/packings/Packing.h"

namespace VYK {
namespace packings {

int unpackRunLength(GribPacking const& p, unsigned char const* data, long long len, float* out) {
    int mv = p.maxLevel;
    // The width is checked before it is shifted by: a damaged one may be anything.
    long long base = p.nbits >= 1 && p.nbits <= 16 ? (1LL << p.nbits) - 1 - mv : 0;
    if (mv < 0 || base < 1) {
        Vyk::outWarning("GribFile: run-length packing of %d bits with %d levels refused\n", p.nbits, mv);
        return 0;
    }
    long long filled = 0;
    auto levelValue = [&p](int level) {
        return level >= 1 && level <= static_cast<int>(p.levelValues.size()) ? p.levelValues[level - 1]
                                                                             : p.missValue;
    };
    BitStream bits(data, len);
    int level = -1;
    long long run = 0;
    long long factor = 1;
    auto flush = [&]() {
        long long n = run < p.npts - filled ? run : p.npts - filled;
        float v = levelValue(level);
        for (long long i = 0; i < n; i++)
            out[filled++] = v;
    };
    while (bits.bitsLeft() >= p.nbits && filled < p.npts) {
        int x = static_cast<int>(bits.get(p.nbits));
        if (x <= mv) {
            if (level >= 0)
                flush();
            level = x;
            run = 1;
            factor = 1;
        } else if (level >= 0) {
            // A run longer than the field can only be damage: it is cut to the field.
            if (factor <= p.npts)
                run += (x - mv - 1) * factor;
            if (run > p.npts)
                run = p.npts;
            if (factor <= p.npts)
                factor *= base;
        }
    }
    if (level >= 0 && filled < p.npts)
        flush();
    if (filled < p.npts) {
        Vyk::outWarning("GribFile: run-length data end after %lld of %lld points\n", filled, p.npts);
        return 0;
    }
    return 1;
}

} // namespace packings
} // namespace VYK
