// Albers equal-area conic projection (9): origin latitude p1, standard parallels std1, std2.

#include "core/Const.h"
#include "geo/Domain.h"
#include "geo/projections/Atan2.h"
#include "geo/projections/Projection.h"
#include "geo/projections/SinCos.h"

#include <algorithm>
#include <cmath>

namespace VYK {
namespace projections {

namespace {

constexpr float MAX_LAT = 89.99f;

// k3 = n, k2 = C, k1 = rho0 (the origin's radius on the cone).
double coneRadius(Domain const& d, double lat) {
    double n = d.k3;
    // C - 2n sin(lat) is (1 - s1)(1 - s2) >= 0 at the pole the cone opens to; keep rounding from
    // taking it below zero.
    double sinLat, cosLat;
    sinCos(lat * Const::DRC, sinLat, cosLat);
    return d.radius * std::sqrt(std::max(0.0, d.k2 - 2 * n * sinLat)) / n;
}

ProjStatus forward(Domain const& d, EarthPoint& in, Point& out) {
    if (d.p1 >= 0) {
        if (in.lat < -MAX_LAT)
            in.lat = -MAX_LAT;
    } else if (in.lat > MAX_LAT) {
        in.lat = MAX_LAT;
    }
    // Kept in double: toward the pole the cone's radius changes little with latitude, and a
    // radius rounded to float comes back as a latitude some 1e-4 degrees away.
    double rho = coneRadius(d, in.lat);
    if (in.lon - d.p2 > 180)
        in.lon -= 360;
    if (in.lon - d.p2 < -180)
        in.lon += 360;
    double sinTheta, cosTheta;
    sinCos((in.lon - d.p2) * d.k3 * Const::DRC, sinTheta, cosTheta);
    out.x = rho * sinTheta;
    out.y = d.k1 - rho * cosTheta;
    return ProjStatus::OK;
}

ProjStatus inverse(Domain const& d, Point const& in, EarthPoint& out) {
    double n = d.k3, r = d.radius;
    double dy = d.k1 - in.y;
    double rho = std::sqrt((double)in.x * in.x + dy * dy);
    // A southern cone (n < 0) has negative radii: the angle is measured with both signs turned,
    // or every longitude comes back half a turn of the cone away.
    double sign = n < 0 ? -1 : 1;
    double theta = atan2Float(sign * in.x, sign * dy);
    double v = (d.k2 - rho * rho * n * n / (r * r)) / (2 * n);
    out.lat = std::asin(std::clamp(v, -1.0, 1.0)) * Const::RDC;
    out.lon = theta * Const::RDC / n + d.p2;
    return ProjStatus::OK;
}

} // namespace

ProjStatus setupAlbers(Domain& d, Projection& variant) {
    double s1 = std::sin(d.std1 * Const::DRC), s2 = std::sin(d.std2 * Const::DRC);
    double c1 = std::cos(d.std1 * Const::DRC);
    double n = (s1 + s2) / 2;
    double c = c1 * c1 + 2 * n * s1;
    d.k4 = std::sin(d.p1 * Const::DRC);
    d.k3 = n;
    d.k2 = c;
    // Parallels placed symmetrically about the equator make a cylinder (n = 0): no cone to
    // project on.
    if (!(std::fabs(n) > 1e-6) || c - 2 * n * d.k4 < 0)
        return ProjStatus::BAD_PARAMETERS;
    d.k1 = d.radius * std::sqrt(c - 2 * n * d.k4) / n;
    variant = {forward, inverse};
    return ProjStatus::OK;
}

} // namespace projections
} // namespace VYK
