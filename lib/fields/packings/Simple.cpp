// Simple packing (template 5.0): every value is R + X 2^E, scaled by 10^-D, X an unsigned
// integer of a fixed number of bits.
#include "core/Vyk.h"
#include "fields/packings/BitStream.h"
#include "fields/packings/Packing.h"

namespace VYK {
namespace packings {

int unpackSimple(GribPacking const& p, unsigned char const* data, long long len, std::vector<float>& values) {
    values.clear();
    if (p.nbits == 0 || len == 0) {
        fillConstant(p, values);
        return 1;
    }
    if (p.nbits > 32 || p.npts * p.nbits > len * 8) {
        Vyk::outWarning("GribFile: simple packing of %lld values of %d bits does not fit %lld bytes\n",
                        p.npts, p.nbits, len);
        return 0;
    }
    values.resize(static_cast<size_t>(p.npts));
    BitStream bits(data, len);
    double scale = p.binScale * p.decScale;
    double ref = p.refValue * p.decScale;
    float* out = values.data();
    for (long long i = 0; i < p.npts; i++)
        out[i] = static_cast<float>(bits.get(p.nbits) * scale + ref);
    return 1;
}

} // namespace packings
} // namespace VYK
