#ifndef VYK_GEO_EARTHPOINTS_H
#define VYK_GEO_EARTHPOINTS_H

#include "geo/EarthPoint.h"
#include "geo/EarthRange.h"

#include <memory>

namespace VYK {

// A growable list of earth points (a map outline, a warning polygon) in two parallel arrays;
// `num` is the count in use and `max` the capacity, lat and lon point at storage the list owns.
class EarthPoints {
public:
    int num;
    int max;
    float* lat;
    float* lon;

    EarthPoints();               // capacity 25
    explicit EarthPoints(int n); // capacity n
    EarthPoints(EarthPoints const& other);
    EarthPoints& operator=(EarthPoints const& other);
    ~EarthPoints();

    int init();      // count 0, arrays kept
    int init(int n); // new arrays of n entries, count 0
    int copy(EarthPoints const& src);
    int expand(int n); // capacity n (never below the count), points kept

    int add(float a, float b); // grows by 10 when full
    int add(EarthPoint const& p);
    int add(int i); // a copy of point i; 0 when i is not a point of the list

    int set(int i, float a, float b);
    int set(int i, EarthPoint const& p);
    int get(int i, EarthPoint& p) const; // a negative i counts from the end
    EarthPoint get(int i) const;         // all MISS when i is out of range
    int offset(int i, float da, float db);

    int within(EarthPoint const& p) const; // lon across, lat along the crossing line
    EarthRange getRange() const;

    int print() const;

private:
    int grow(int n);
    std::unique_ptr<float[]> lats;
    std::unique_ptr<float[]> lons;
};

} // namespace VYK

#endif
