#ifndef VYK_FIELDS_GRIDSTATS_H
#define VYK_FIELDS_GRIDSTATS_H

namespace VYK {

// Maximum, minimum and mean of a grid over a set of grid points, with the count of values used.
class GridStats {
public:
    float max;
    float min;
    float avg;
    int num;

    GridStats();
    int init();
    int print() const;
};

} // namespace VYK

#endif
