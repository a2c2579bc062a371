#ifndef VYK_GEO_EARTHPOINT2_H
#define VYK_GEO_EARTHPOINT2_H

namespace VYK {

// An earth position in double precision (degrees, height). Left uninitialised like Point2.
class EarthPoint2 {
public:
    double lat;
    double lon;
    double hgt;

    int set(double lat, double lon, double hgt);
    int print() const;
};

} // namespace VYK

#endif
