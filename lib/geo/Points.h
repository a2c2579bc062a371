#ifndef VYK_GEO_POINTS_H
#define VYK_GEO_POINTS_H

#include "geo/Point.h"

#include <memory>

namespace VYK {

// A growable list of plane points (a polyline, a polygon, label positions). The coordinates
// sit in two parallel arrays so that drawing code can take x and y whole. `num` is the count in
// use (setting it to 0 empties the list), `max` the capacity; x and y point at storage the list
// owns and are replaced whenever it grows.
class Points {
public:
    int num;
    int max;
    float* x;
    float* y;

    Points();               // capacity 25
    explicit Points(int n); // capacity n
    Points(Points const& other);
    Points& operator=(Points const& other);
    ~Points();

    int init();      // count 0, arrays kept
    int init(int n); // new arrays of n entries, count 0
    int copy(Points const& src);
    int copy(Points const& src, int start, int n);
    int expand(int n); // capacity n (never below the count), points kept

    int add(float a, float b); // grows by half when full
    int add(Point const& p);   // grows by 10 when full
    int add(int i);            // a copy of point i; 0 when i is not a point of the list
    // Appends that never grow the list, for callers that sized it for their largest polygon:
    // 0 and nothing written when the list is full (or k is not a point of the list).
    int add1(Point const& p);
    int add1(int k);

    int set(int i, float a, float b);
    int set(int i, Point const& p);
    int get(int i, Point& p) const; // a negative i counts from the end
    Point get(int i) const;         // all MISS when i is out of range
    int remove(int i);
    int insert(int i, float a, float b); // i clamped into 0 .. num
    int insert(int i, Point const& p);
    int offset(int i, float da, float db);
    int offset(float dx, float dy);

    // Polygon tests on the points in order; no closing segment is added, so a closed polygon
    // repeats its first point at the end.
    int within(Point const& p) const;
    int getCenter(Point& p) const;   // a label position inside the polygon
    int getCentroid(Point& p) const; // mean of the points, repeats of the first one skipped

    int print() const;

private:
    int grow(int n);
    std::unique_ptr<float[]> xs;
    std::unique_ptr<float[]> ys;
};

} // namespace VYK

#endif
