// The data representation templates that are unpacked, and the parameters they share.
#include "core/Vyk.h"
#include "fields/packings/Packing.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace VYK {

namespace {

struct Unpacker {
    int templ;
    GribUnpack unpack;
    bool zeroBitsConstant; // no bits per value: every value is the reference
};
constexpr Unpacker UNPACKERS[] = {
    {0, packings::unpackSimple, true},       {2, packings::unpackComplex, false},
    {3, packings::unpackComplex, false},     {40, packings::unpackJpeg2000, true},
    {40000, packings::unpackJpeg2000, true}, {41, packings::unpackPng, true},
    {40010, packings::unpackPng, true},      {200, packings::unpackRunLength, false},
};

Unpacker const* findEntry(int templ) {
    for (Unpacker const& u : UNPACKERS)
        if (u.templ == templ)
            return &u;
    return nullptr;
}

} // namespace

int GribPacking::init() {
    templ = -1;
    npts = 0;
    refValue = 0;
    binScale = 1;
    decScale = 1;
    nbits = 0;
    origType = 0;
    missValue = -9999.0f;
    groupSplit = 0;
    missMgmt = 0;
    ngroups = 0;
    widthRef = 0;
    widthBits = 0;
    lengthRef = 0;
    lengthIncr = 0;
    lastLength = 0;
    lengthBits = 0;
    diffOrder = -1;
    diffOctets = 0;
    maxLevel = 0;
    levelValues.clear();
    return 1;
}

int GribPacking::print() const {
    Vyk::outMessage("GribPacking templ: %d pts: %lld ref: %g bscl: %g dscl: %g nbits: %d\n", templ, npts,
                    refValue, binScale, decScale, nbits);
    return 1;
}

GribUnpack findUnpacker(int templ) {
    Unpacker const* u = findEntry(templ);
    return u ? u->unpack : nullptr;
}

namespace packings {

void reverseRows(float* values, long long width, long long rows) {
    std::vector<float> row(static_cast<size_t>(width > 0 ? width : 0));
    size_t bytes = row.size() * sizeof(float);
    for (long long a = 0, b = rows - 1; a < b; a++, b--) {
        float* first = values + a * width;
        float* last = values + b * width;
        std::memcpy(row.data(), first, bytes);
        std::memcpy(first, last, bytes);
        std::memcpy(last, row.data(), bytes);
    }
}

bool isConstant(GribPacking const& p, long long len) {
    Unpacker const* u = findEntry(p.templ);
    return len == 0 || (p.nbits == 0 && u && u->zeroBitsConstant);
}

// Written 16 values a store, from a block of the value: the plain loop is built as one store
// a value, and a constant field of millions of points is nothing but this loop.
void fillValue(float* out, long long n, float v) {
    float block[16];
    std::fill_n(block, 16, v);
    long long i = 0;
    for (; i + 16 <= n; i += 16)
        std::memcpy(out + i, block, sizeof block);
    for (; i < n; i++)
        out[i] = v;
}

void fillConstant(GribPacking const& p, float* out) {
    fillValue(out, p.npts, static_cast<float>(p.refValue * p.decScale));
}

} // namespace packings

} // namespace VYK
