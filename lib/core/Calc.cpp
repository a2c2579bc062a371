#include "core/Calc.h"

#include "core/Const.h"

#include <algorithm>
#include <cmath>

namespace VYK {

namespace {

constexpr float MISS = Const::MISS;

// Kappa of the dry adiabat as the formulas use it (R/cp rounded to three places).
constexpr double KAPPA = 0.286;

// Latent-heat factor of the saturated adiabat's equivalent potential temperature.
constexpr double THETAE_FACTOR = -2.6518986;

// The temperature whose saturation vapour pressure is e (e > 0): the fit shared by
// tempVaporPres and tempOnMixRat.
double tempOfVapour(double e) {
    double d = std::pow(e, 0.0915) - 1.2035;
    return std::pow(10.0, 0.0498646455 * std::log10(e) + 2.4082965) - 7.08475 + 38.9114 * d * d;
}

// Vapour pressure behind a moisture argument: x itself when it is small enough to be a vapour
// pressure, else the saturation vapour pressure of x as a temperature or dew point.
float vapourOf(float x) { return x <= 100 ? x : Calc::vaporPres(x); }

double fahrenheit(double t) { return (t - 273.15) * 9 / 5 + 32; }

// The great-circle angle in degrees, from the sum of the three products of the points' unit
// vectors. In double: near 1 the acos of a float sum puts a point kilometres from itself.
double arcDegrees(double lat1, double lon1, double lat2, double lon2) {
    double const drc = Const::DRC;
    double a1 = lat1 * drc, o1 = lon1 * drc, a2 = lat2 * drc, o2 = lon2 * drc;
    double c = std::cos(o1) * std::cos(a1) * (std::cos(a2) * std::cos(o2)) +
               std::sin(o1) * std::cos(a1) * (std::cos(a2) * std::sin(o2)) + std::sin(a1) * std::sin(a2);
    // Rounding takes the sum just past 1 for two equal or nearly equal points; acos would give NaN.
    return std::acos(std::clamp(c, -1.0, 1.0)) * Const::RDC;
}

} // namespace

float Calc::windSpd(float u, float v) {
    if (u == MISS || v == MISS)
        return MISS;
    return std::sqrt(u * u + v * v);
}

float Calc::windDir(float u, float v) {
    if (u == MISS || v == MISS)
        return MISS;
    if (std::fabs(u) + std::fabs(v) < 0.01f)
        return 0;
    double dir = std::atan2(-u, -v) * Const::RDC;
    return dir < 0 ? dir + 360 : dir;
}

float Calc::windU(float dir, float speed) {
    if (dir == MISS || speed == MISS)
        return MISS;
    return -speed * std::sin(dir * Const::DRC);
}

float Calc::windV(float dir, float speed) {
    if (dir == MISS || speed == MISS)
        return MISS;
    return -speed * std::cos(dir * Const::DRC);
}

float Calc::vaporPres(float t) {
    if (t < 0)
        return MISS;
    if (t < 100)
        return 0;
    double x = 23.832241 - 5.02808 * std::log10(t) - 1.3816e-07 * std::pow(10.0, 11.344 - 0.0303998 * t) +
               0.008132801 * std::pow(10.0, 3.49149 - 1302.8844 / t) - 2949.076 / t;
    return std::pow(10.0, x);
}

float Calc::tempVaporPres(float e) {
    if (e <= 0)
        return 0;
    return tempOfVapour(e);
}

float Calc::tempOnMixRat(float w, float p) {
    if (w <= 0 || p <= 0)
        return 0;
    return tempOfVapour(w * p / (622.0 + w));
}

float Calc::mixRatio(float x, float p) {
    if (p == MISS || x == MISS)
        return MISS;
    if (x <= 0 || p <= 0)
        return 0;
    float e = vapourOf(x);
    // Vapour at or above the total pressure has no mixing ratio (the formula would divide by
    // zero or turn negative); that happens for a temperature above boiling at that pressure.
    if (e >= p)
        return MISS;
    return 622.0 * e / (p - e);
}

float Calc::specHum(float x, float p) {
    if (p == MISS || x == MISS)
        return MISS;
    if (x <= 0 || p <= 0)
        return 0;
    return 622.0 * vapourOf(x) / p;
}

float Calc::dewTemp(float t, float rh) {
    if (rh == MISS || t <= 0)
        return MISS;
    rh = std::clamp(rh, 2.0f, 100.0f);
    return tempVaporPres(vaporPres(t) * rh / 100);
}

float Calc::relHum(float t, float td) {
    if (t <= 100 && td <= 100) {
        if (t != MISS)
            t += 273.15f;
        if (td != MISS)
            td += 273.15f;
    }
    if (t <= 0 || td <= 0)
        return MISS;
    float es = vaporPres(t);
    // A temperature taken as kelvin below 100 K has no saturation pressure to divide by.
    if (es <= 0)
        return MISS;
    return 100.0 * vaporPres(td) / es;
}

float Calc::potTemp(float t, float p) {
    if (t <= 0 || p <= 0)
        return MISS;
    return t * std::pow(1000.0 / p, KAPPA);
}

float Calc::tempOnDryAd(float theta, float p) {
    if (theta <= 0 || p <= 0)
        return 0;
    return theta * std::pow(p / 1000.0, KAPPA);
}

float Calc::virtTemp(float t, float x, float p) {
    if (t <= 0 || x < 0 || p < 0)
        return MISS;
    if (x == 0)
        return t;
    float w = x <= 100 ? x : mixRatio(x, p);
    if (w == MISS)
        return MISS;
    return t * (1 + 0.609 * w / 1000);
}

float Calc::virtPotTemp(float t, float x, float p) {
    // p = 0 passes virtTemp but would make (1000/p) infinite.
    if (t <= 0 || x < 0 || p <= 0)
        return MISS;
    if (x == 0)
        return potTemp(t, p);
    float tv = virtTemp(t, x, p);
    if (tv == MISS)
        return MISS;
    return tv * std::pow(1000.0 / p, KAPPA);
}

float Calc::thetaeOnSatAd(float t, float p) {
    if (t <= 0 || p <= 0)
        return 0;
    float w = mixRatio(t, p);
    if (w == MISS)
        return 0;
    return t * std::pow(1000.0 / p, KAPPA) / std::exp(THETAE_FACTOR * w / t);
}

float Calc::tempOnSatAd(float thetae, float p) {
    if (thetae <= 0 || p <= 0 || p > 2000)
        return MISS;
    float t = 253.16f;
    float step = 120;
    for (int round = 0; round < 12; round++) {
        float w = mixRatio(t, p);
        // Too warm to be saturated at p at all: search downward.
        double x = -1;
        if (w != MISS) {
            x = thetae * std::exp(THETAE_FACTOR * w / t) - potTemp(t, p);
            if (x * x < 2e-05)
                return t;
        }
        step /= 2;
        t += x > 0 ? step : -step;
    }
    return t;
}

int Calc::lcl(float t, float td, float p, LclData& out) {
    out.init();
    if (!(t > 100 && td > 100 && p > 0 && p <= 1100))
        return 0;
    float w = mixRatio(td, p);
    if (w == MISS)
        return 0;
    float theta = potTemp(t, p);
    float pl = p;
    double d = tempOnMixRat(w, pl) - tempOnDryAd(theta, pl);
    for (int i = 0; i < 8 && d * d > 0.0001; i++) {
        pl = pl * std::pow(2.0, 0.02 * d);
        d = tempOnMixRat(w, pl) - tempOnDryAd(theta, pl);
    }
    out.set(pl, tempOnDryAd(theta, pl));
    return 1;
}

LclData Calc::lcl(float t, float td, float p) {
    LclData out;
    lcl(t, td, p, out);
    return out;
}

float Calc::lclPres(float t, float td, float p) { return lcl(t, td, p).pres; }

float Calc::lclTemp(float t, float p, float pl) { return tempOnDryAd(potTemp(t, p), pl); }

float Calc::convTemp(float w, float p, float p2) { return tempOnDryAd(potTemp(tempOnMixRat(w, p), p), p2); }

namespace {

// Equivalent potential temperature of the parcel (t, td, p) through its condensation level;
// MISS when there is no such level (a dew point below 100 K, a pressure above 1100 mb), where
// the adiabat chain would otherwise answer a theta-e of 0 K.
float parcelThetae(float t, float td, float p) {
    LclData level;
    if (!Calc::lcl(t, td, p, level))
        return MISS;
    return Calc::thetaeOnSatAd(Calc::lclTemp(t, p, level.pres), level.pres);
}

} // namespace

float Calc::equivPotTemp(float t, float td, float p) {
    if (t <= 0 || td < 0 || p < 0)
        return MISS;
    if (td == 0)
        return potTemp(t, p);
    return parcelThetae(t, td, p);
}

float Calc::wetBulb(float t, float td, float p) {
    if (t <= 0 || td < 0 || p < 0)
        return MISS;
    if (td == 0)
        return 0;
    return tempOnSatAd(parcelThetae(t, td, p), p);
}

float Calc::wetBulbPotTemp(float t, float td, float p) {
    if (t <= 0 || td < 0 || p < 0)
        return MISS;
    if (td == 0)
        return 0;
    return tempOnSatAd(parcelThetae(t, td, p), 1000);
}

float Calc::windChillTemp(float t, float v) {
    if (v < 0 || t < 0)
        return MISS;
    if (v < 2 || t > 306.15f)
        return t;
    v = std::min(v, 26.0f);
    return 306.15 - (0.474266 + 0.453843 * std::sqrt(v) - 0.0453843 * v) * (306.15 - t);
}

float Calc::windChillTemp2(float t, float v) {
    if (v < 0 || t < 0)
        return MISS;
    if (v < 1 || t > 306.15f)
        return t;
    double w = (0.6215 * t + 116.514) + (0.4863 * t - 146.774) * std::pow(v, 0.16);
    return std::min<double>(t, w);
}

float Calc::windChill(float t, float v) {
    if (v < 0 || t < 0)
        return MISS;
    if (v < 2 || t > 306.15f)
        return t;
    v = std::min(v, 26.0f);
    return (10 * std::sqrt(v) + 10.45 - v) * 1.1627 * (306.15 - t);
}

float Calc::heatIndex(float t, float td) {
    if (t < 0 || td < 0 || td > t)
        return MISS;
    float es = vaporPres(t);
    if (es <= 0)
        return MISS;
    double rh = 100.0 * vaporPres(td) / es;
    double f = fahrenheit(t);
    double index = (f - 68) * 1.2 + 60.8 + 0.0936 * rh;
    if (index >= 77) {
        double f2 = f * f, f3 = f2 * f;
        double r2 = rh * rh, r3 = r2 * rh;
        index = 16.0 + 0.185212 * f + 5.37941 * rh - 0.100254 * f * rh + 0.00941695 * f2 + 0.00728898 * r2 +
                0.000345372 * f2 * rh - 0.000814971 * f * r2 + 1.02102e-05 * f2 * r2 - 3.8646e-05 * f3 +
                2.91583e-05 * r3 + 1.42721e-06 * f3 * rh + 1.97483e-07 * f * r3 - 2.18429e-08 * f3 * r2 +
                8.43296e-10 * f2 * r3 - 4.81975e-11 * f3 * r3;
    }
    return (index - 32) * 5 / 9 + 273.15;
}

float Calc::humiture(float t, float td) {
    if (t < 0 || td < 0)
        return MISS;
    double h = vaporPres(td) - 21;
    return h < 0 ? fahrenheit(t) : fahrenheit(t) + h;
}

float Calc::tempHumIndex(float t, float td) {
    if (t < 0 || td < 0)
        return MISS;
    return 0.55 * t + 0.2 * td + 17.5;
}

float Calc::stdAtmsPres(float z) {
    if (z == MISS)
        return MISS;
    if (z > 11000)
        return 226.32 * std::pow(2.71828, (11000 - z) / 6341.62);
    return 1013.25 * std::pow((288.15 - 0.0065 * z) / 288.15, 5.25588);
}

float Calc::presAlt(float p) {
    if (p <= 0)
        return MISS;
    if (p < 226.32f)
        return 11000 + 6341.62 * std::log(226.32 / p);
    return (288.15 - 288.15 * std::pow(p / 1013.25, 0.190263)) / 0.0065;
}

float Calc::sfcPrAlt(float p, float z) {
    if (p <= 0 || z == MISS)
        return MISS;
    return p * std::pow((288.15 - 0.0065 * z) / 288.15, 5.2558);
}

float Calc::interpLinear(float x, float x1, float x2, float y1, float y2) {
    // An interval of no width has no slope.
    if (x2 == x1)
        return MISS;
    return y1 + (double)(y2 - y1) * (x - x1) / (x2 - x1);
}

float Calc::interpTemp(float t1, float t2, float p1, float p2, float p) {
    if (p1 <= 0 || p2 <= 0)
        return MISS;
    if (t1 == MISS && t2 == MISS)
        return MISS;
    if (t1 == MISS)
        return t2;
    if (t2 == MISS)
        return t1;
    // Two levels at one pressure, or a target pressure with no logarithm, have no answer.
    if (p1 == p2 || p <= 0)
        return MISS;
    return t1 - (t2 - t1) * std::log(p / p1) / std::log(p1 / p2);
}

float Calc::earthAngle(float lat1, float lon1, float lat2, float lon2) {
    if (lat1 == MISS || lat2 == MISS)
        return MISS;
    return static_cast<float>(arcDegrees(lat1, lon1, lat2, lon2));
}

float Calc::earthDist(float lat1, float lon1, float lat2, float lon2) {
    if (lat1 == MISS || lat2 == MISS)
        return MISS;
    return static_cast<float>(arcDegrees(lat1, lon1, lat2, lon2) * 100 * Const::EARTH_MEAN * Const::DRC);
}

float Calc::dist(float x1, float y1, float x2, float y2) {
    if (x1 == MISS || y1 == MISS || x2 == MISS || y2 == MISS)
        return MISS;
    return std::sqrt((x1 - x2) * (x1 - x2) + (y1 - y2) * (y1 - y2));
}

} // namespace VYK
