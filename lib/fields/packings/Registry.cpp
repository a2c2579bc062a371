// The data representation templates that are unpacked, and the parameters they share.
#include "core/Vyk.h"
#include "fields/packings/Packing.h"

namespace VYK {

namespace {

struct Unpacker {
    int templ;
    GribUnpack unpack;
};
constexpr Unpacker UNPACKERS[] = {
    {0, packings::unpackSimple},    {2, packings::unpackComplex},      {3, packings::unpackComplex},
    {40, packings::unpackJpeg2000}, {40000, packings::unpackJpeg2000}, {41, packings::unpackPng},
    {40010, packings::unpackPng},   {200, packings::unpackRunLength},
};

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
    for (Unpacker const& u : UNPACKERS)
        if (u.templ == templ)
            return u.unpack;
    return nullptr;
}

namespace packings {

void fillConstant(GribPacking const& p, float* out) {
    float v = static_cast<float>(p.refValue * p.decScale);
    for (long long i = 0; i < p.npts; i++)
        out[i] = v;
}

} // namespace packings

} // namespace VYK
