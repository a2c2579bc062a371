#ifndef VYK_CORE_FLOATARRAY_H
#define VYK_CORE_FLOATARRAY_H

#include "core/ValueArray.h"

namespace VYK {

// A growable array of floats. Reads outside the count give Const::MISS.
class FloatArray {
public:
    FloatArray();                          // capacity 25
    explicit FloatArray(int n);            // capacity n
    explicit FloatArray(char const* list); // values of a comma-separated list, see set(list)

    int init(int n);
    int init();

    int getNum() const;
    int getMax() const;

    int add(float v);
    int expand(int n);
    int set(int i, float v);
    float get(int i) const;
    bool get(int i, float& v) const;
    int offset(int i, float v);

    // Replaces the values by those of a comma-separated list: an item "a-b/s" adds a, a+s, ...
    // while not above b, any other item its value (Const::MISS when it is not a number).
    int set(char const* list);

    int print() const;

private:
    int addRange(float first, float last, float step);

    ValueArray<float> values;
};

} // namespace VYK

#endif
