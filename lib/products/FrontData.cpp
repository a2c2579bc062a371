/*
 * Holds the state of one bulletin item and prints it. The constructor and init() give the same
 * blank item, so an object can be filled, used and reset for the next item. Indexed reads are
 * bounds-checked.
 */
#include "products/FrontData.h"

#include "core/Const.h"
#include "core/String.h"
#include "core/Vyk.h"

namespace VYK {

namespace {

constexpr float FMISS = static_cast<float>(Const::MISS);

// By type number, from NONE (-1) on.
char const* const TYPE_NAMES[] = {"UNKNOWN", "LOW",      "HIGH",       "HURRICANE", "TROP_STORM", "COLD",
                                  "WARM",    "OCCLUDED", "STATIONARY", "TROF",      "MISC"};

} // namespace

FrontData::FrontData() { init(); }

int FrontData::init() {
    date.init();
    points.init();
    forecastHours = 0;
    type = NONE;
    pressure = FMISS;
    return 1;
}

int FrontData::addPoint(float lat, float lon) { return points.add(lat, lon); }

int FrontData::getPoint(int i, EarthPoint& p) const {
    // On a bad index p keeps whatever it held, so test the result first.
    if (i < 0 || i >= points.num)
        return 0;
    p.set(points.lat[i], points.lon[i]);
    return 1;
}

float FrontData::getLat(int i) const { return i >= 0 && i < points.num ? points.lat[i] : FMISS; }
float FrontData::getLon(int i) const { return i >= 0 && i < points.num ? points.lon[i] : FMISS; }

// Names sit one place after their type number: COLD is 4 and reads TYPE_NAMES[5], NONE is -1 and
// reads entry 0, as does a number out of range.
char const* FrontData::typeName(int t) { return t >= NONE && t <= MISC ? TYPE_NAMES[t + 1] : TYPE_NAMES[0]; }

int FrontData::print() const {
    Vyk::printf("FrontData:\n");
    Vyk::printf("  Type: %s\n", typeName(type));
    if (forecastHours > 0)
        Vyk::printf("  Forecast: %d hr\n", forecastHours);
    String when;
    date.toString(when);
    Vyk::printf("  Date: %s\n", when.get());
    Vyk::printf("  Pres: %f\n", pressure);
    for (int i = 0; i < points.num; ++i)
        Vyk::printf("  %.2f %.2f\n", points.lat[i], points.lon[i]);
    return 1;
}

} // namespace VYK
