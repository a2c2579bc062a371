// Complex packing (template 5.2) and complex packing with spatial differencing (5.3): the
// values come in groups, each with its own reference and bit width; group lengths and widths
// are themselves packed. With spatial differencing the groups hold the differences of order 1
// or 2 less their overall minimum, and the first one or two values are given apart.
#include "core/Const.h"
#include "core/Vyk.h"
#include "fields/packings/BitStream.h"
#include "fields/packings/Packing.h"

#include <algorithm>
#include <cstdint>

namespace VYK {
namespace packings {

namespace {

int refuse(char const* what, long long a, long long b) {
    Vyk::outWarning("GribFile: complex packing refused: %s (%lld, %lld)\n", what, a, b);
    return 0;
}

// A missing value management flag of one packed value: 0 valid, 1 primary, 2 secondary.
// Asked of every value, so never left a call.
[[gnu::always_inline]] inline int missingKind(uint32_t x, int bits, int mgmt) {
    if (mgmt == 0 || bits <= 0)
        return 0;
    uint32_t all = bits >= 32 ? 0xFFFFFFFFu : (1u << bits) - 1;
    if (x == all)
        return 1;
    if (mgmt == 2 && x == all - 1)
        return 2;
    return 0;
}

// a + b + c - d, wrapping around instead of overflowing: damaged differences give wrong
// values, never undefined arithmetic.
inline int64_t wrapAdd(int64_t a, int64_t b, uint64_t c, int64_t d) {
    return static_cast<int64_t>(static_cast<uint64_t>(a) + static_cast<uint64_t>(b) + c -
                                static_cast<uint64_t>(d));
}

// The kept differences (of ORDER) summed back into values and spread over the points, the
// points flagged missing Const::MISS, in one pass with the last two values held in registers.
// The first ORDER kept values are given apart; a difference is the kept integer plus the
// minimum. Out of line, as the shortcut below, so that the unpacker's loops are built alike
// whatever is added beside them.
template <int ORDER>
[[gnu::noinline]] void restore(int64_t const* diffs, unsigned char const* flag, long long npts,
                               long long const first[2], long long minimum, double scale, double ref,
                               float* out) {
    float const miss = static_cast<float>(Const::MISS);
    int64_t last = 0;   // the value before
    int64_t before = 0; // and the one before it
    long long i = 0;
    long long k = 0;
    for (; i < npts && k < ORDER; i++) {
        if (flag && flag[i]) {
            out[i] = miss;
            continue;
        }
        before = last;
        last = first[k++];
        out[i] = static_cast<float>(last * scale + ref);
    }
    for (; i < npts; i++) {
        if (flag && flag[i]) {
            out[i] = miss;
            continue;
        }
        int64_t v = ORDER == 1 ? wrapAdd(diffs[k], minimum, static_cast<uint64_t>(last), 0)
                               : wrapAdd(diffs[k], minimum, 2 * static_cast<uint64_t>(last), before);
        k++;
        before = last;
        last = v;
        out[i] = static_cast<float>(v * scale + ref);
    }
}

// The field a list of groups without bits gives when every difference they hold is nought once
// the minimum is added and, with differences of order 2, both first values are the same: the
// first value at every point of a kept group, Const::MISS at those of a missing one. A constant
// field is written so, and the general way would restore and spread an integer a point for it.
// 0 (nothing written) for any other list. Kept out of line, so that the loop of ordinary fields
// is built as it would be without it.
[[gnu::noinline]] int fillFlat(GribPacking const& p, long long const first[2], long long minimum,
                               std::vector<uint32_t> const& refs, std::vector<int> const& widths,
                               std::vector<long long> const& lengths, float* out) {
    if (p.diffOrder == 2 && first[1] != first[0])
        return 0;
    size_t ng = refs.size();
    for (size_t g = 0; g < ng; g++)
        if (widths[g] != 0 ||
            (!missingKind(refs[g], p.nbits, p.missMgmt) && static_cast<int64_t>(refs[g]) + minimum != 0))
            return 0;
    float value = static_cast<float>(static_cast<double>(first[0]) * (p.binScale * p.decScale) +
                                     p.refValue * p.decScale);
    float const miss = static_cast<float>(Const::MISS);
    for (size_t g = 0; g < ng; g++) {
        fillValue(out, lengths[g], missingKind(refs[g], p.nbits, p.missMgmt) ? miss : value);
        out += lengths[g];
    }
    return 1;
}

} // namespace

int unpackComplex(GribPacking const& p, unsigned char const* data, long long len, float* out) {
    long long ng = p.ngroups;
    int order = p.diffOrder;
    if (ng < 0 || ng > p.npts || (ng == 0 && p.npts > 0))
        return refuse("groups", ng, p.npts);
    if (p.nbits > 31 || p.widthBits > 31 || p.lengthBits > 31 || p.widthRef < 0 || p.lengthIncr < 0)
        return refuse("bit counts", p.nbits, p.widthBits);
    if (order > 2 || (order > 0 && (p.diffOctets < 1 || p.diffOctets > 4)))
        return refuse("spatial differencing", order, p.diffOctets);
    if (p.missMgmt < 0 || p.missMgmt > 2)
        return refuse("missing value management", p.missMgmt, 0);

    BitStream bits(data, len);
    long long first[2] = {0, 0};
    long long minimum = 0;
    if (order > 0) {
        for (int k = 0; k < order; k++)
            first[k] = bits.getSigned(8 * p.diffOctets);
        minimum = bits.getSigned(8 * p.diffOctets);
    }
    // Every list below is far smaller than the data; check the lists fit before allocating.
    long long listBits = ng * (static_cast<long long>(p.nbits) + p.widthBits + p.lengthBits);
    if (listBits > bits.bitsLeft())
        return refuse("group lists beyond the data", ng, len);
    std::vector<uint32_t> refs(static_cast<size_t>(ng));
    std::vector<int> widths(static_cast<size_t>(ng));
    std::vector<long long> lengths(static_cast<size_t>(ng));
    for (auto& r : refs)
        r = bits.get(p.nbits);
    bits.align();
    for (auto& w : widths) {
        w = static_cast<int>(bits.get(p.widthBits)) + p.widthRef;
        if (w > 32)
            return refuse("group width", w, ng);
    }
    bits.align();
    long long total = 0;
    for (long long g = 0; g < ng; g++) {
        long long n = static_cast<long long>(bits.get(p.lengthBits)) * p.lengthIncr + p.lengthRef;
        if (g == ng - 1)
            n = p.lastLength;
        if (n < 0 || n > p.npts)
            return refuse("group length", n, g);
        lengths[static_cast<size_t>(g)] = n;
        total += n;
    }
    bits.align();
    if (total != p.npts)
        return refuse("group lengths do not add up to the points", total, p.npts);
    long long dataBits = 0;
    for (long long g = 0; g < ng; g++)
        dataBits += lengths[static_cast<size_t>(g)] * widths[static_cast<size_t>(g)];
    if (dataBits > bits.bitsLeft() || bits.isShortRead())
        return refuse("packed values beyond the data", dataBits, bits.bitsLeft());
    if (order > 0 && dataBits == 0 && fillFlat(p, first, minimum, refs, widths, lengths, out))
        return 1;

    double scale = p.binScale * p.decScale;
    double ref = p.refValue * p.decScale;
    float const miss = static_cast<float>(Const::MISS);
    // Without differencing each value is placed as it is read, a missing one as
    // Const::MISS. With it, the kept integers are gathered first (missing points take no
    // part in the differences), then summed back and spread over the points.
    std::vector<int64_t> ints;
    std::vector<unsigned char> flag;
    if (order > 0) {
        ints.resize(static_cast<size_t>(p.npts));
        if (p.missMgmt)
            flag.assign(static_cast<size_t>(p.npts), 0);
    }
    long long at = 0;
    long long kept = 0;
    for (long long g = 0; g < ng; g++) {
        uint32_t gref = refs[static_cast<size_t>(g)];
        int w = widths[static_cast<size_t>(g)];
        long long n = lengths[static_cast<size_t>(g)];
        if (w == 0) {
            int kind = missingKind(gref, p.nbits, p.missMgmt);
            // A group without bits is one value n times over (a constant field is one such
            // group, or a few): filled as a block.
            if (order > 0 && kind) {
                std::fill_n(flag.begin() + at, n, 1);
            } else if (order > 0) {
                std::fill_n(ints.begin() + kept, n, static_cast<int64_t>(gref));
                kept += n;
            } else {
                std::fill_n(out + at, n, kind ? miss : static_cast<float>(gref * scale + ref));
            }
            at += n;
            continue;
        }
        if (order > 0) {
            for (long long i = 0; i < n; i++, at++) {
                uint32_t x = bits.get(w);
                if (missingKind(x, w, p.missMgmt))
                    flag[static_cast<size_t>(at)] = 1;
                else
                    ints[static_cast<size_t>(kept++)] = static_cast<int64_t>(x) + gref;
            }
        } else if (p.missMgmt) {
            for (long long i = 0; i < n; i++) {
                uint32_t x = bits.get(w);
                out[at++] =
                    missingKind(x, w, p.missMgmt) ? miss : static_cast<float>((x + gref) * scale + ref);
            }
        } else {
            for (long long i = 0; i < n; i++)
                out[at++] = static_cast<float>((static_cast<double>(bits.get(w)) + gref) * scale + ref);
        }
    }
    if (order <= 0)
        return 1;
    if (order == 1)
        restore<1>(ints.data(), p.missMgmt ? flag.data() : nullptr, p.npts, first, minimum, scale, ref, out);
    else
        restore<2>(ints.data(), p.missMgmt ? flag.data() : nullptr, p.npts, first, minimum, scale, ref, out);
    return 1;
}

} // namespace packings
} // namespace VYK
