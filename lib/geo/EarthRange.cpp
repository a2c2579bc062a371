/*
 * Stores four bounds exactly as passed, without ordering or checking them, and prints them; init
 * marks all four as MISS.
 */
#include "geo/EarthRange.h"

#include "core/Const.h"
#include "core/Vyk.h"

namespace VYK {

EarthRange::EarthRange() { init(); }

EarthRange::EarthRange(float minlat, float maxlat, float minlon, float maxlon) {
    set(minlat, maxlat, minlon, maxlon);
}

int EarthRange::init() {
    minlat = maxlat = minlon = maxlon = Const::MISS;
    return 1;
}

// Arguments pair up by axis, minimum then maximum, latitude first.
int EarthRange::set(float minlat, float maxlat, float minlon, float maxlon) {
    this->minlat = minlat;
    this->maxlat = maxlat;
    this->minlon = minlon;
    this->maxlon = maxlon;
    return 1;
}

int EarthRange::print() const {
    return Vyk::printf("Lat: %f - %f Lon: %f - %f\n", minlat, maxlat, minlon, maxlon);
}

} // namespace VYK
