// Mollweide projection (7), scaled so that the equator spans 4R and the central meridian 2R.

#include "core/Const.h"
#include "geo/Domain.h"
#include "geo/projections/Projection.h"

#include <cfloat>
#include <cmath>

namespace VYK {
namespace projections {

namespace {

// A few units in the last place of a float near pi, the largest t: below it a step is rounding,
// and waiting for a smaller one runs every remaining step for nothing.
constexpr float FLOAT_STEP = 4 * FLT_EPSILON * static_cast<float>(Const::PI);

ProjStatus forward(Domain const& d, EarthPoint& in, Point& out) {
    // Newton steps on t + sin t = pi sin(lat), in single precision as stored maps were made.
    float target = Const::PI * std::sin(in.lat * Const::DRC);
    float t = in.lat * Const::DRC;
    for (int i = 0; i < 15; i++) {
        float slope = 1 + std::cos(t);
        // At a pole the slope vanishes where t reaches pi; the step would be infinite.
        if (slope == 0)
            break;
        float step = -(t + std::sin(t) - target) / slope;
        if (!std::isfinite(step))
            break;
        t += step;
        if (std::fabs(step) <= FLOAT_STEP)
            break;
    }
    double theta = t / 2.0;
    double dlon = in.lon - d.p2;
    if (dlon > 180)
        dlon -= 360;
    else if (dlon < -180)
        dlon += 360;
    double sinTheta, cosTheta;
    ::sincos(theta, &sinTheta, &cosTheta);
    out.x = std::fabs(in.lat) > 89.99f ? 0 : d.radius * dlon / 90 * cosTheta;
    out.y = d.radius * sinTheta;
    return ProjStatus::OK;
}

ProjStatus inverse(Domain const& d, Point const& in, EarthPoint& out) {
    double r = d.radius;
    float u = in.y / r;
    if (!(u >= -1 && u <= 1))
        return ProjStatus::OFF_MAP;
    double theta = std::asin(u);
    // One call for cos theta and sin 2 theta = 2 sin theta cos theta; both of the rounded
    // theta, whose error near a pole the sine of 2 theta takes back out of v.
    double sinTheta, cosTheta;
    ::sincos(theta, &sinTheta, &cosTheta);
    double c = in.x / (r * cosTheta);
    if (!(c >= -2 && c <= 2))
        return ProjStatus::OFF_MAP;
    double v = (2 * sinTheta * cosTheta + 2 * theta) / Const::PI;
    // At the poles v is 1 but for rounding.
    if (std::fabs(v) > 1 && std::fabs(v) < 1 + 1e-9)
        v = v > 0 ? 1 : -1;
    if (!(v >= -1 && v <= 1))
        return ProjStatus::OFF_MAP;
    out.lon = 90 * c + d.p2;
    out.lat = std::asin(v) * Const::RDC;
    return ProjStatus::OK;
}

} // namespace

ProjStatus setupMollweide(Domain& d, Projection& variant) {
    d.k1 = 1;
    variant = {forward, inverse};
    return ProjStatus::OK;
}

} // namespace projections
} // namespace VYK
