/*
 * Holds one position and fills it through init or set, with MISS standing for an absent value.
 */
#include "geo/EarthPoint.h"

#include "core/Const.h"
#include "core/Vyk.h"

#include <cmath>

namespace VYK {

EarthPoint::EarthPoint() { init(); }

EarthPoint::EarthPoint(float lat, float lon) {
    // The two-value set does not touch elev, so init has to mark it missing first.
    init();
    set(lat, lon);
}

EarthPoint::EarthPoint(float lat, float lon, float elev) { set(lat, lon, elev); }

int EarthPoint::init() {
    lat = lon = elev = Const::MISS;
    return 1;
}

int EarthPoint::set(float lat, float lon) {
    this->lat = lat;
    this->lon = lon;
    return 1;
}

int EarthPoint::set(float lat, float lon, float elev) {
    this->lat = lat;
    this->lon = lon;
    this->elev = elev;
    return 1;
}

bool EarthPoint::onEarth(float lat, float lon) {
    return std::isfinite(lat) && std::isfinite(lon) && std::fabs(lat) <= 90.0f && std::fabs(lon) <= 360.0f;
}

int EarthPoint::print() const {
    // The exact comparison works because init stores this same value unchanged in elev.
    if (elev == (float)Const::MISS)
        return Vyk::printf("%f,%f\n", lat, lon);
    return Vyk::printf("%f,%f,%f\n", lat, lon, elev);
}

} // namespace VYK
