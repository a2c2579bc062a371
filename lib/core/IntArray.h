#ifndef VYK_CORE_INTARRAY_H
#define VYK_CORE_INTARRAY_H

#include "core/ValueArray.h"

namespace VYK {

// A growable array of 32-bit integers. Reads outside the count give 0.
class IntArray {
public:
    IntArray();               // capacity 25
    explicit IntArray(int n); // capacity n

    int init(int n); // empties and reallocates to capacity n
    int init();      // empties, keeping the storage

    int getNum() const;
    int getMax() const;

    int add(int v);
    int expand(int n);
    int set(int i, int v);
    int get(int i) const;
    bool get(int i, int& v) const;
    int offset(int i, int v);

    // Sums and products wrap around on overflow instead of being undefined; 1 for no values.
    long long sum() const;
    long long product() const;

    int print() const;

private:
    ValueArray<int> values;
};

} // namespace VYK

#endif
