#ifndef VYK_GEO_EARTHPOINT_H
#define VYK_GEO_EARTHPOINT_H

namespace VYK {

// A position on the earth in degrees (east positive) with an optional elevation. The diagram
// projections reuse it for their input pair (temperature or direction in lat, pressure or speed
// in lon). All fields are MISS when unset.
class EarthPoint {
public:
    float lat;
    float lon;
    float elev;

    EarthPoint();
    EarthPoint(float lat, float lon);
    EarthPoint(float lat, float lon, float elev);

    int init();
    int set(float lat, float lon); // elev is left as it is
    int set(float lat, float lon, float elev);

    // A finite position within |lat| <= 90 and |lon| <= 360 (longitudes run either way round
    // from the date line): what a decoded position must be before it is kept.
    static bool onEarth(float lat, float lon);

    int print() const;
};

} // namespace VYK

#endif
