#ifndef VYK_FIELDS_DATAMATH_H
#define VYK_FIELDS_DATAMATH_H

namespace VYK {

class Data;

// Operations on point data sets matched station by station through their identifiers. The
// output set comes first; the forms without field indices use field 0 of every set.
//
// Sums, maxima and minima carry a second field that counts the present values that went into
// each station's result ("counted sets"); averaging and count filtering work on those. A
// station without identifier matches no other station. The output may be one of the inputs.
class DataMath {
public:
    // Two sets: every station of a in order, then the stations found only in b.
    static int max(Data& out, Data const& a, int ka, Data const& b, int kb);
    static int max(Data& out, Data const& a, Data const& b);
    static int min(Data& out, Data const& a, int ka, Data const& b, int kb);
    static int min(Data& out, Data const& a, Data const& b);
    // When a is itself a sum (a field described "valid"), its counts are carried on: a's value
    // stands for the values its count already holds, so only b's present value adds one.
    static int add(Data& out, Data const& a, int ka, Data const& b, int kb);
    static int add(Data& out, Data const& a, Data const& b);
    // a - b for the stations present with a value in both; every other station is left out.
    static int diff(Data& out, Data const& a, int ka, Data const& b, int kb);
    static int diff(Data& out, Data const& a, Data const& b);

    // Accumulation of one more set into out (which takes its shape from the first one).
    static int max(Data& out, Data const& in, int k);
    static int max(Data& out, Data const& in);
    static int min(Data& out, Data const& in, int k);
    static int min(Data& out, Data const& in);
    static int add(Data& out, Data const& in, int k);
    static int add(Data& out, Data const& in);

    // One set, in place.
    static int replace(Data& d, int k, float from, float to);
    static int replace(Data& d, float from, float to);
    static int offset(Data& d, int k, float c);
    static int offset(Data& d, float c);
    static int scale(Data& d, int k, float c);
    static int scale(Data& d, float c);
    // 0, changing nothing, when the field is already in those units or no rule converts them.
    static int units(Data& d, int k, char const* units);
    static int units(Data& d, char const* units);

    // New sets from one set. uniqueId and removeMiss return the number of dropped stations.
    static int uniqueId(Data& out, Data const& in);
    static int removeMiss(Data& out, Data const& in);
    static int removeValid(Data& out, Data const& in, int n);
    static int average(Data& out, Data const& in);
    static int cutoff(Data& out, char const* mode, float threshold, float value, Data const& in, int k);
};

} // namespace VYK

#endif
