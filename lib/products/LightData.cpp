/*
 * Fills one flash field by field: the date setters hand back the result of Date, the others store
 * the value as given and return 1. Printing gives one text line that ends with the multiplicity
 * only when one was set.
 */
#include "products/LightData.h"

#include "core/Const.h"
#include "core/DateVal.h"
#include "core/Vyk.h"

namespace VYK {

namespace {
constexpr float FMISS = static_cast<float>(Const::MISS);
}

LightData::LightData() { init(); }

int LightData::init() {
    date.init();
    lat = lon = signal = FMISS;
    multi = Const::MISS;
    return 1;
}

int LightData::setDate(DateVal const& val) { return date.set(val); }
int LightData::setDate(int64_t epochSeconds) { return date.set(epochSeconds); }
int LightData::setFsec(float fraction) { return date.setFractionalSecond(fraction); }

int LightData::setLat(float v) {
    lat = v;
    return 1;
}

int LightData::setLon(float v) {
    lon = v;
    return 1;
}

int LightData::setLoc(float latitude, float longitude) {
    lat = latitude;
    lon = longitude;
    return 1;
}

int LightData::setSignal(float v) {
    signal = v;
    return 1;
}

int LightData::setMulti(int n) {
    multi = n;
    return 1;
}

int LightData::print() const {
    Vyk::printf("%4d/%2.2d/%2.2d %2.2d:%2.2d:", date.year, date.month, date.day, date.hour, date.minute);
    // A value such as 5.25 already fills the four places of %4.2f, so the zero is written
    // separately to give 05.25.
    if (date.second < 10.0f)
        Vyk::printf("0%4.2f ", date.second);
    else
        Vyk::printf("%5.2f ", date.second);
    Vyk::printf("%8.4f %9.4f %6.1f", lat, lon, signal);
    if (multi != Const::MISS)
        Vyk::printf(" %2d\n", multi);
    else
        Vyk::printf("\n");
    return 1;
}

} // namespace VYK
