// Run-length packing with level values (template 5.200): each packed value up to the largest
// level MV is a level, the values above it are the digits, least significant first and in base
// 2^nbits - 1 - MV, of how many times the level before them repeats. Level 0 is missing, level
// v the v-th value of the section's list.
#include "core/Vyk.h"
#include "fields/packings/BitStream.h"
#include "fields/packings/Packing.h"

namespace VYK {
namespace packings {

int unpackRunLength(GribPacking const& p, unsigned char const* data, long long len,
                    std::vector<float>& values) {
    values.clear();
    int mv = p.maxLevel;
    long long base = (1LL << p.nbits) - 1 - mv;
    if (p.nbits < 1 || p.nbits > 16 || mv < 0 || base < 1) {
        Vyk::outWarning("GribFile: run-length packing of %d bits with %d levels refused\n", p.nbits, mv);
        return 0;
    }
    values.reserve(static_cast<size_t>(p.npts));
    auto levelValue = [&p](int level) {
        return level >= 1 && level <= static_cast<int>(p.levelValues.size()) ? p.levelValues[level - 1]
                                                                             : p.missValue;
    };
    BitStream bits(data, len);
    int level = -1;
    long long run = 0;
    long long factor = 1;
    auto flush = [&]() {
        long long room = p.npts - static_cast<long long>(values.size());
        values.insert(values.end(), static_cast<size_t>(run < room ? run : room), levelValue(level));
    };
    while (bits.bitsLeft() >= p.nbits && static_cast<long long>(values.size()) < p.npts) {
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
    if (level >= 0 && static_cast<long long>(values.size()) < p.npts)
        flush();
    if (static_cast<long long>(values.size()) < p.npts) {
        Vyk::outWarning("GribFile: run-length data end after %lld of %lld points\n",
                        static_cast<long long>(values.size()), p.npts);
        values.clear();
        return 0;
    }
    return 1;
}

} // namespace packings
} // namespace VYK
