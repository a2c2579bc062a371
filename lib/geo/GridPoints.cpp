/*
 * Gives the inherited Points list a grid-point face: lookups run in the base class on a Point and
 * the result is copied over. getPointsWithin uses the bounding box to limit the candidates, then
 * tests each with within.
 */
#include "geo/GridPoints.h"

#include "geo/Rect.h"

#include <algorithm>
#include <cmath>

namespace VYK {

int GridPoints::get(int k, GridPoint& p) const {
    Point q;
    // A refused index leaves p as it was, which is how the other get returns a missing point.
    if (!Points::get(k, q))
        return 0;
    p.set(q.x, q.y);
    return 1;
}

GridPoint GridPoints::get(int k) const {
    GridPoint p;
    get(k, p);
    return p;
}

int GridPoints::getCenter(GridPoint& c) const {
    Point p;
    int r = Points::getCenter(p);
    c.set(p.x, p.y);
    return r;
}

int GridPoints::getCentroid(GridPoint& c) const {
    Point p;
    Points::getCentroid(p);
    c.set(p.x, p.y);
    return 1;
}

int GridPoints::getBoundingBox(Rect& r) const {
    // On an empty list min_element returns the end, which must not be read.
    if (num < 1)
        return 0;
    r.x1 = *std::min_element(x, x + num);
    r.x2 = *std::max_element(x, x + num);
    r.y1 = *std::min_element(y, y + num);
    r.y2 = *std::max_element(y, y + num);
    return 1;
}

int GridPoints::getPointsWithin(GridPoints& out) const {
    // out is reset before the outline is read, so it must be another list.
    out.init();
    Rect r;
    if (!getBoundingBox(r))
        return 1;
    // Whole grid points from the box's first column and row up to, not including, its last.
    for (int i = static_cast<int>(std::ceil(r.x1)); i < static_cast<int>(std::floor(r.x2)); ++i)
        for (int j = static_cast<int>(std::ceil(r.y1)); j < static_cast<int>(std::floor(r.y2)); ++j) {
            GridPoint g(static_cast<float>(i), static_cast<float>(j));
            if (within(g))
                out.add(g);
        }
    return 1;
}

} // namespace VYK
