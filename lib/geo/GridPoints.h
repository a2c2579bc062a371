#ifndef VYK_GEO_GRIDPOINTS_H
#define VYK_GEO_GRIDPOINTS_H

#include "geo/GridPoint.h"
#include "geo/Points.h"

namespace VYK {

class Rect;

// An outline in grid coordinates (column x, row y), used as a closed polygon whose last point
// repeats the first. It is a plane point list with grid-point access, a bounding box and the
// list of whole grid points inside; it sits with the geometry so that the domain can fill it.
class GridPoints : public Points {
public:
    GridPoints() = default;
    explicit GridPoints(int n) : Points(n) {}

    using Points::add;
    using Points::get;
    using Points::insert;
    using Points::set;
    int add(GridPoint const& p) { return Points::add(Point(p.x, p.y)); }
    int set(int k, GridPoint const& p) { return Points::set(k, p.x, p.y); }
    int get(int k, GridPoint& p) const;
    GridPoint get(int k) const; // missing when k is not a point of the list
    int insert(int k, GridPoint const& p) { return Points::insert(k, p.x, p.y); }

    int within(GridPoint const& p) const { return Points::within(Point(p.x, p.y)); }
    int getCenter(GridPoint& c) const;
    int getCentroid(GridPoint& c) const;
    int getBoundingBox(Rect& r) const;
    int getPointsWithin(GridPoints& out) const;
};

} // namespace VYK

#endif
