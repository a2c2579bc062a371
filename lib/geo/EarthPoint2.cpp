/*
 * Stores three doubles through set and prints them; set must come before print, as nothing gives
 * them a starting value.
 */
#include "geo/EarthPoint2.h"

#include "core/Vyk.h"


namespace VYK {

int EarthPoint2::set(double lat, double lon, double hgt) {
    this->lat = lat;
    this->lon = lon;
    this->hgt = hgt;
    return 1;
}

int EarthPoint2::print() const { return Vyk::printf("lat: %f lon: %f hgt: %f\n", lat, lon, hgt); }

} // namespace VYK
