#ifndef VYK_FIELDS_PACKINGS_PACKING_H
#define VYK_FIELDS_PACKINGS_PACKING_H

#include <cstddef>
#include <vector>

namespace VYK {

// What the data representation section of an edition 2 message says about its packed values:
// the parameters every unpacker needs (count, reference, scales, bits) and those of the
// templates that have more (complex packing's groups, the levels of run-length packing).
struct GribPacking {
    int templ;      // data representation template number
    long long npts; // values packed (points the bitmap marks present)
    double refValue;
    double binScale; // 2^E
    double decScale; // 10^-D
    int nbits;       // bits per packed value
    int origType;    // 0 floating point, 1 integer values
    float missValue; // what a run-length level 0 stands for

    // Complex packing (5.2, 5.3).
    int groupSplit;
    int missMgmt; // 0 none, 1 primary, 2 primary and secondary missing values
    long long ngroups;
    int widthRef;
    int widthBits;
    long long lengthRef;
    int lengthIncr;
    long long lastLength;
    int lengthBits;
    int diffOrder; // 5.3: order of spatial differencing; -1 for 5.2
    int diffOctets;

    // Run-length packing (5.200).
    int maxLevel;
    std::vector<float> levelValues;

    GribPacking() { init(); }
    int init();
    int print() const;
};

// One unpacker: turns the packed bytes of a data section (after its 5-octet header) into the
// npts values in packing order at out (room for npts floats), a missing value as Const::MISS.
// 0, with a warning, when the bytes do not hold what the parameters announce.
using GribUnpack = int (*)(GribPacking const& p, unsigned char const* data, long long len, float* out);

// The unpacker of a data representation template; null for templates that are not decoded.
GribUnpack findUnpacker(int templ);

namespace packings {
int unpackSimple(GribPacking const& p, unsigned char const* data, long long len, float* out);
int unpackComplex(GribPacking const& p, unsigned char const* data, long long len, float* out);
int unpackJpeg2000(GribPacking const& p, unsigned char const* data, long long len, float* out);
int unpackPng(GribPacking const& p, unsigned char const* data, long long len, float* out);
int unpackRunLength(GribPacking const& p, unsigned char const* data, long long len, float* out);

// Every value of a field whose packed values are all the reference (no bits per value, or
// no data octets): the reference scaled by the decimal factor.
void fillConstant(GribPacking const& p, float* out);
// n copies of v at out.
void fillValue(float* out, long long n, float v);
// The rows of width values turned end for end (the first row last), whole rows at a time: an
// element-by-element swap costs as much as unpacking the field.
void reverseRows(float* values, long long width, long long rows);
// Whether the field of these parameters and len data octets is such a constant field.
bool isConstant(GribPacking const& p, long long len);
} // namespace packings

} // namespace VYK

#endif
