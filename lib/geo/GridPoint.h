#ifndef VYK_GEO_GRIDPOINT_H
#define VYK_GEO_GRIDPOINT_H

namespace VYK {

// A fractional position in a grid's index space: x the column, y the row (row 0 at the top).
class GridPoint {
public:
    float x;
    float y;

    GridPoint();
    GridPoint(float x, float y);

    int init();
    int set(float x, float y);
    int set(GridPoint const& other);
    int offset(float dx, float dy);

    int print() const;
};

} // namespace VYK

#endif
