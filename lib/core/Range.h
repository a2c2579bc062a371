#ifndef VYK_CORE_RANGE_H
#define VYK_CORE_RANGE_H

namespace VYK {

// A minimum/maximum pair of values; both Const::MISS while unset.
class Range {
public:
    Range();
    Range(float min, float max);

    int init();
    int set(float min, float max);

    // max - min, or Const::MISS when either end is missing.
    float getRange() const;

    int print() const;

    float min;
    float max;
};

} // namespace VYK

#endif
