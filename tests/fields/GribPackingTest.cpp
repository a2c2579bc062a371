// The unpackers of packed GRIB values, on bytes written here bit by bit.
#include "core/Const.h"
#include "fields/packings/Packing.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

using VYK::Const;
using VYK::GribPacking;

namespace {

// Big-endian bit fields, most significant bit first, as the packers write them.
class BitWriter {
public:
    void put(uint64_t v, int n) {
        for (int b = n - 1; b >= 0; b--) {
            if (bits % 8 == 0)
                bytes.push_back(0);
            if ((v >> b) & 1)
                bytes.back() = static_cast<unsigned char>(bytes.back() | (0x80 >> (bits % 8)));
            bits++;
        }
    }
    void putSigned(long long v, int n) {
        put((v < 0 ? 1ULL << (n - 1) : 0) | static_cast<uint64_t>(v < 0 ? -v : v), n);
    }
    void align() { bits = (bits + 7) / 8 * 8; }
    std::vector<unsigned char> bytes;
    long long bits = 0;
};

GribPacking simple(int nbits, long long n) {
    GribPacking p;
    p.templ = 0;
    p.npts = n;
    p.nbits = nbits;
    p.binScale = 0.125; // powers of two: every unpacker's arithmetic is exact up to the float
    p.refValue = 0;
    return p;
}

} // namespace

// Every width, with counts that end inside a group of eight values, at its last octet and just
// after whole groups: the data hold exactly the packed octets, so a read past them is caught
// (in the sanitizer build) and every value must be the one packed.
TEST(GribPacking, SimpleEveryWidthAndCount) {
    std::mt19937 rng(7);
    for (int nb = 1; nb <= 32; nb++) {
        for (long long n : {1LL, 7LL, 8LL, 9LL, 15LL, 16LL, 17LL, 100LL, 1001LL, 4099LL}) {
            BitWriter w;
            std::vector<uint64_t> x(static_cast<size_t>(n));
            for (auto& v : x) {
                v = nb == 32 ? rng() : rng() & ((1ULL << nb) - 1);
                w.put(v, nb);
            }
            // The largest value of the width somewhere in the middle.
            x[static_cast<size_t>(n / 2)] = nb == 32 ? 0xFFFFFFFFULL : (1ULL << nb) - 1;
            BitWriter exact;
            for (uint64_t v : x)
                exact.put(v, nb);
            std::vector<float> out(static_cast<size_t>(n), -1);
            GribPacking p = simple(nb, n);
            ASSERT_EQ(VYK::packings::unpackSimple(p, exact.bytes.data(),
                                                  static_cast<long long>(exact.bytes.size()), out.data()),
                      1);
            for (long long i = 0; i < n; i++)
                ASSERT_EQ(out[static_cast<size_t>(i)],
                          static_cast<float>(static_cast<double>(x[static_cast<size_t>(i)]) / 8))
                    << nb << " bits, value " << i << " of " << n;
        }
    }
}

// Narrow widths are unpacked through a table of their values kept from one call to the next:
// fields of the same width one after another, with another reference, binary or decimal
// scale, each get their own values.
TEST(GribPacking, SimpleNarrowWidthsFollowTheirParameters) {
    struct Scaling {
        double ref, bin, dec;
    } scalings[] = {{0, 0.125, 1}, {-40.5, 0.125, 1}, {0, 2, 1}, {273.15, 0.5, 0.1}, {0, 0.125, 1}};
    std::mt19937 rng(11);
    for (int nb : {1, 2, 4, 5, 9, 12}) {
        long long n = 9000;
        BitWriter w;
        std::vector<uint64_t> x(static_cast<size_t>(n));
        for (auto& v : x) {
            v = rng() & ((1ULL << nb) - 1);
            w.put(v, nb);
        }
        for (Scaling const& s : scalings) {
            GribPacking p = simple(nb, n);
            p.refValue = s.ref;
            p.binScale = s.bin;
            p.decScale = s.dec;
            std::vector<float> out(static_cast<size_t>(n), -1);
            ASSERT_EQ(VYK::packings::unpackSimple(p, w.bytes.data(), static_cast<long long>(w.bytes.size()),
                                                  out.data()),
                      1);
            double scale = s.bin * s.dec, ref = s.ref * s.dec;
            for (long long i = 0; i < n; i++)
                ASSERT_EQ(out[static_cast<size_t>(i)],
                          static_cast<float>(static_cast<double>(x[static_cast<size_t>(i)]) * scale + ref))
                    << nb << " bits, reference " << s.ref << ", value " << i;
        }
    }
}

namespace {

// A complex-packed field of groups (reference, width, values), with spatial differencing of
// the given order (first values 3 and 5, minimum -2) or none (order -1).
struct Group {
    uint32_t ref;
    int width;
    std::vector<uint32_t> values;
};

std::vector<unsigned char> packComplex(std::vector<Group> const& groups, int order, GribPacking& p,
                                       int second = 5) {
    p = GribPacking();
    p.templ = order < 0 ? 2 : 3;
    p.diffOrder = order;
    p.diffOctets = 2;
    p.nbits = 6;
    p.widthBits = 4;
    p.lengthBits = 8;
    p.lengthIncr = 1;
    p.ngroups = static_cast<long long>(groups.size());
    p.npts = 0;
    for (Group const& g : groups)
        p.npts += static_cast<long long>(g.values.size());
    p.lastLength = static_cast<long long>(groups.back().values.size());
    BitWriter w;
    if (order > 0) {
        w.putSigned(3, 16);
        if (order == 2)
            w.putSigned(second, 16);
        w.putSigned(-2, 16);
    }
    for (Group const& g : groups)
        w.put(g.ref, p.nbits);
    w.align();
    for (Group const& g : groups)
        w.put(static_cast<uint64_t>(g.width), p.widthBits);
    w.align();
    for (Group const& g : groups)
        w.put(g.values.size(), p.lengthBits);
    w.align();
    for (Group const& g : groups)
        for (uint32_t v : g.values)
            w.put(v, g.width);
    w.align();
    return w.bytes;
}

std::vector<float> unpackGroups(std::vector<Group> const& groups, int order, int missMgmt, int second = 5) {
    GribPacking p;
    std::vector<unsigned char> bytes = packComplex(groups, order, p, second);
    p.missMgmt = missMgmt;
    std::vector<float> out(static_cast<size_t>(p.npts), -1);
    EXPECT_EQ(VYK::packings::unpackComplex(p, bytes.data(), static_cast<long long>(bytes.size()), out.data()),
              1);
    return out;
}

} // namespace

// A group of no bits is its reference at every point: it decodes as the same group written
// with bits that are all zero, and with missing value management a group whose reference is
// the missing pattern is missing at every point, as a group of all-ones values is. Between
// groups with bits, without and with spatial differencing; a reference of 2 cancels the
// minimum of -2, so that the restored values stop changing within the group.
TEST(GribPacking, ComplexGroupsWithoutBits) {
    std::vector<uint32_t> some = {1, 0, 3, 2, 7, 5};
    for (int order : {-1, 1, 2}) {
        for (int missMgmt : {0, 1, 2}) {
            for (uint32_t ref : {2u, 4u, 63u, 62u}) {
                std::vector<Group> zero = {
                    {2, 3, some}, {ref, 0, std::vector<uint32_t>(40, 0)}, {1, 3, some}};
                std::vector<Group> wide = zero;
                // The same points written with bits: the reference plus zero, or the missing
                // pattern of the width where the reference is the missing pattern of the
                // references' width.
                int kind = missMgmt == 0 ? 0 : ref == 63 ? 1 : missMgmt == 2 && ref == 62 ? 2 : 0;
                wide[1].width = 5;
                wide[1].ref = kind ? 0 : ref;
                wide[1].values.assign(40, kind == 1 ? 31 : kind == 2 ? 30 : 0);
                std::vector<float> a = unpackGroups(zero, order, missMgmt);
                std::vector<float> b = unpackGroups(wide, order, missMgmt);
                ASSERT_EQ(a, b) << "order " << order << ", management " << missMgmt << ", reference " << ref;
                float m = static_cast<float>(Const::MISS);
                EXPECT_EQ(a[20] == m, kind != 0);
            }
        }
    }
}

// A constant field with spatial differencing: groups of no bits whose reference cancels the
// minimum (and equal first values for order 2), some of them missing, decode as the same
// groups written with bits that are all zero; with unequal first values of order 2, or a last
// group whose reference leaves a difference of 1, the values run on as a ramp, also the same
// both ways.
TEST(GribPacking, ConstantFieldWithDifferencing) {
    std::vector<uint32_t> zeros(30, 0);
    for (int order : {1, 2}) {
        for (int second : {3, 8}) {
            for (uint32_t last : {2u, 3u}) {
                std::vector<Group> zero = {{2, 0, zeros}, {63, 0, zeros}, {last, 0, zeros}};
                std::vector<Group> wide = {
                    {2, 4, zeros}, {0, 4, std::vector<uint32_t>(30, 15)}, {last, 4, zeros}};
                std::vector<float> a = unpackGroups(zero, order, 1, second);
                ASSERT_EQ(a, unpackGroups(wide, order, 1, second))
                    << "order " << order << ", second " << second << ", last " << last;
                float m = static_cast<float>(Const::MISS);
                EXPECT_EQ(a[45], m);
                EXPECT_NE(a[0], m);
                bool flat = (order == 1 || second == 3) && last == 2;
                EXPECT_EQ(a[89] == a[0], flat)
                    << "order " << order << ", second " << second << ", last " << last;
            }
        }
    }
}
