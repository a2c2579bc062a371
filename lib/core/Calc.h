#ifndef VYK_CORE_CALC_H
#define VYK_CORE_CALC_H

#include "core/LclData.h"

namespace VYK {

// Meteorological formulas on single values. Temperatures are in K, pressures and vapour
// pressures in mb, mixing ratios and specific humidities in g/kg, heights in m, directions in
// degrees from which the wind blows, angles and positions in degrees. A missing or impossible
// input gives Const::MISS; the moist-adiabat helpers (tempOnDryAd, thetaeOnSatAd,
// tempVaporPres, tempOnMixRat) give 0 instead, which their iterations rely on.
class Calc {
public:
    // Winds: u toward the east, v toward the north, pointing downwind.
    static float windSpd(float u, float v);
    static float windDir(float u, float v);
    static float windU(float dir, float speed);
    static float windV(float dir, float speed);

    // Moisture. Where an argument x may be either, x <= 100 is a vapour pressure (or a mixing
    // ratio for virtTemp) and a larger x a temperature or dew point.
    static float vaporPres(float t);
    static float tempVaporPres(float e);
    static float tempOnMixRat(float w, float p);
    static float mixRatio(float x, float p);
    static float specHum(float x, float p);
    static float dewTemp(float t, float rh);
    static float relHum(float t, float td);

    // Dry and moist adiabats.
    static float potTemp(float t, float p);
    static float tempOnDryAd(float theta, float p);
    static float virtTemp(float t, float x, float p);
    static float virtPotTemp(float t, float x, float p);
    static float thetaeOnSatAd(float t, float p);
    static float tempOnSatAd(float thetae, float p);
    static int lcl(float t, float td, float p, LclData& out);
    static LclData lcl(float t, float td, float p);
    static float lclPres(float t, float td, float p);
    static float lclTemp(float t, float p, float pl);
    static float convTemp(float w, float p, float p2);
    static float equivPotTemp(float t, float td, float p);
    static float wetBulb(float t, float td, float p);
    static float wetBulbPotTemp(float t, float td, float p);

    // Comfort indices (wind speeds in the callers' wind units).
    static float windChillTemp(float t, float v);
    static float windChillTemp2(float t, float v);
    static float windChill(float t, float v);
    static float heatIndex(float t, float td); // K
    static float humiture(float t, float td);  // degrees Fahrenheit
    static float tempHumIndex(float t, float td);

    // Standard atmosphere.
    static float stdAtmsPres(float z);
    static float presAlt(float p);
    static float sfcPrAlt(float p, float z);

    // Interpolation and distance.
    static float interpLinear(float x, float x1, float x2, float y1, float y2);
    static float interpTemp(float t1, float t2, float p1, float p2, float p);
    static float earthAngle(float lat1, float lon1, float lat2, float lon2); // degrees of arc
    static float earthDist(float lat1, float lon1, float lat2, float lon2);  // km
    static float dist(float x1, float y1, float x2, float y2);
};

} // namespace VYK

#endif
