/*
 * Wraps a ValueArray of ints, handing storage and access to it and adding totals and printing.
 */
#include "core/IntArray.h"

#include "core/Vyk.h"

namespace VYK {

IntArray::IntArray() : IntArray(25) {}

IntArray::IntArray(int n) : values(0) { values.init(n); }

int IntArray::init(int n) { return values.init(n); }

int IntArray::init() { return values.init(); }

int IntArray::getNum() const { return values.getNum(); }

int IntArray::getMax() const { return values.getMax(); }

int IntArray::add(int v) { return values.add(v); }

int IntArray::expand(int n) { return values.expand(n); }

int IntArray::set(int i, int v) { return values.set(i, v); }

int IntArray::get(int i) const { return values.get(i); }

bool IntArray::get(int i, int& v) const { return values.get(i, v); }

int IntArray::offset(int i, int v) { return values.offset(i, v); }

long long IntArray::sum() const {
    // Unsigned arithmetic wraps by definition. Widening to long long first keeps the sign: -1
    // becomes the largest unsigned value, and adding it to 5 gives 4.
    unsigned long long s = 0;
    for (int i = 0; i < getNum(); i++)
        s += static_cast<unsigned long long>(static_cast<long long>(get(i)));
    return static_cast<long long>(s);
}

long long IntArray::product() const {
    // Starting from 1 makes the product of an empty array 1, while the sum above starts from 0.
    // Negative factors come out right because the product is taken modulo 2 to the 64th.
    unsigned long long p = 1;
    for (int i = 0; i < getNum(); i++)
        p *= static_cast<unsigned long long>(static_cast<long long>(get(i)));
    return static_cast<long long>(p);
}

int IntArray::print() const {
    for (int i = 0; i < getNum(); i++)
        Vyk::outMessage("%d\n", get(i));
    return 1;
}

} // namespace VYK
