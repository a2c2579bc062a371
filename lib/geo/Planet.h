#ifndef VYK_GEO_PLANET_H
#define VYK_GEO_PLANET_H

#include "geo/EarthPoint.h"

namespace VYK {

class Date;

// The sun's apparent position from a low-precision ephemeris (good to about a minute of time
// for rise and set): right ascension, declination and sidereal time for a julian date, then
// elevation and azimuth for an observer, and the hour at which the sun crosses an elevation.
class Planet {
public:
    double julian;
    double sidereal;
    double ra;
    double dec;
    EarthPoint loc;
    double elev;
    double elevRefract;
    double azimuth;

    Planet();
    int init();

    static double getJulian(Date& date);
    int setTime(double jd);
    int setTime(Date& date);
    int setLocate(EarthPoint& where);
    int setElevAz(EarthPoint& where);

    double getAzimuth() const { return azimuth; }
    double getElevation() const { return elev; }
    double getZenith() const { return 90.0 - elev; }
    double getElevationRefract() const { return elevRefract; }
    double getRightAscension() const { return ra; }
    double getDeclination() const { return dec; }

    // UTC hour of the crossing (rising dir -1, setting +1); 1000 when the sun stays above the
    // elevation all day, -1000 when it stays below.
    double getElevHour(int dir, double elevation);
    // The elevation e (degrees) as refraction lifts it; -90 below -0.577 and above 90.
    static double refract(double e);
    double getElevDate(Date& date, int dir, double elevation, Date& out);

    int print() const;
};

} // namespace VYK

#endif
