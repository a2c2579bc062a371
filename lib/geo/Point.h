#ifndef VYK_GEO_POINT_H
#define VYK_GEO_POINT_H

namespace VYK {

// A position on a plot plane; z is optional. All fields are MISS when unset.
class Point {
public:
    float x;
    float y;
    float z;

    Point();
    Point(float x, float y);
    Point(float x, float y, float z);

    int init();
    int set(float x, float y); // z is left as it is
    int set(float x, float y, float z);
    int offset(float dx, float dy);

    // The point the fraction f of the way from a to b; z is MISS.
    static Point interp(Point a, Point b, float f);

    int print() const;
};

} // namespace VYK

#endif
