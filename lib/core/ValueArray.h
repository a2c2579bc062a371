#ifndef VYK_CORE_VALUEARRAY_H
#define VYK_CORE_VALUEARRAY_H

#include <cstddef>
#include <vector>

namespace VYK {

// The storage shared by IntArray and FloatArray: a count of values in use inside a capacity
// that grows in steps of 10. Slots that are reached without being written hold `none`, the
// value a read outside the count gives, so a gap left by set() never shows old data.
template <typename T> class ValueArray {
public:
    explicit ValueArray(T none) : none(none), num(0) {}

    int init(int n) {
        values.assign(n > 0 ? n : 0, none);
        num = 0;
        return 1;
    }
    int init() {
        num = 0;
        return 1;
    }

    int getNum() const { return num; }
    int getMax() const { return static_cast<int>(values.size()); }

    int add(T v) {
        if (num >= getMax())
            values.resize(num + 10, none);
        values[num++] = v;
        return 1;
    }

    int expand(int n) {
        if (n < getMax())
            return 0;
        values.resize(n, none);
        return 1;
    }

    int set(int i, T v) {
        if (i < 0)
            return 0;
        if (i >= getMax())
            values.resize(static_cast<std::size_t>(i) + 10, none);
        for (int k = num; k < i; k++)
            values[k] = none;
        values[i] = v;
        if (i >= num)
            num = i + 1;
        return 1;
    }

    // Index rule of every reader: a negative i counts from the end.
    bool get(int i, T& v) const {
        if (i < 0)
            i += num;
        if (i < 0 || i >= num) {
            v = none;
            return false;
        }
        v = values[i];
        return true;
    }

    T get(int i) const {
        T v;
        get(i, v);
        return v;
    }

    int offset(int i, T v) {
        if (i < 0 || i >= num)
            return 0;
        values[i] = plus(values[i], v);
        return 1;
    }

private:
    // Integer sums wrap around instead of overflowing into undefined behaviour.
    static int plus(int a, int b) {
        return static_cast<int>(static_cast<unsigned>(a) + static_cast<unsigned>(b));
    }
    static float plus(float a, float b) { return a + b; }

    T none;
    int num;
    std::vector<T> values;
};

} // namespace VYK

#endif
