#ifndef VYK_GEO_EARTHRANGE_H
#define VYK_GEO_EARTHRANGE_H

namespace VYK {

// A latitude/longitude box in degrees, stored as given; all MISS when unset.
class EarthRange {
public:
    float minlat;
    float maxlat;
    float minlon;
    float maxlon;

    EarthRange();
    EarthRange(float minlat, float maxlat, float minlon, float maxlon);

    int init();
    int set(float minlat, float maxlat, float minlon, float maxlon);

    int print() const;
};

} // namespace VYK

#endif
