#ifndef VYK_GEO_WIND_H
#define VYK_GEO_WIND_H

#include "geo/Vect.h"

namespace VYK {

// A wind as direction (degrees from which it blows) and speed; both Const::MISS when unknown.
class Wind {
public:
    float dir;
    float speed;

    Wind();
    Wind(float dir, float speed);

    int init();
    int set(float dir, float speed);
    int set(Vect const& v);
    // From components; false (and a missing wind) when either is missing.
    bool setVect(float u, float v);

    int toVect(Vect& v) const; // v is left alone when the wind is missing
    Vect toVect() const;
    static Vect toVect(float dir, float speed);

    // The wind at pressure p between w1 at p1 and w2 at p2, interpolated in the logarithm of
    // pressure: the direction from the interpolated components, the speed interpolated by
    // itself, so that opposite winds do not interpolate to a calm.
    static Wind interp(Wind const& w1, Wind const& w2, float p1, float p2, float p);

    int print() const;
};

} // namespace VYK

#endif
