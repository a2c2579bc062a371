#ifndef VYK_GEO_POINT2_H
#define VYK_GEO_POINT2_H

namespace VYK {

// A plane position in double precision. Deliberately left uninitialised like a plain array entry.
class Point2 {
public:
    double x;
    double y;
    double z;

    int set(double x, double y, double z);
    int print() const;
};

} // namespace VYK

#endif
