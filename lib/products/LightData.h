#ifndef VYK_PRODUCTS_LIGHTDATA_H
#define VYK_PRODUCTS_LIGHTDATA_H

#include "core/Date.h"

namespace VYK {

class DateVal;

// One lightning flash: its time (with the fraction of the second), position (degrees, west
// negative), signed peak signal in the supplier's unit (negative for negative flashes) and
// multiplicity (strokes in the flash). Values a format does not give are Const::MISS.
class LightData {
public:
    Date date;
    float lat;
    float lon;
    float signal;
    int multi;

    LightData();
    int init();
    int setDate(DateVal const& val);
    int setDate(int64_t epochSeconds);
    int setFsec(float fraction); // added to the whole second; 0 outside 0 to 1
    int setLat(float v);
    int setLon(float v);
    int setLoc(float latitude, float longitude);
    int setSignal(float v);
    int setMulti(int n);
    int print() const;
};

} // namespace VYK

#endif
