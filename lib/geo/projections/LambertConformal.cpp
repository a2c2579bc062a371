// Lambert conformal conic projection (4): standard parallels std1 and std2 (equal: a tangent
// cone), p1 only choosing the hemisphere of the cone. The plane's origin is the cone's apex.
//
// A MISS p1 chooses the southern form (s = -1) even when the parallels lie in the north, as in
// the predefined GRIB Lambert grids. The cone constant n and F are then negative, and the
// forward formulas draw exactly the northern cone; the inverse and the direction of north
// below allow for that sign, so such a domain works both ways.

#include "core/Const.h"
#include "geo/Domain.h"
#include "geo/projections/Atan2.h"
#include "geo/projections/Projection.h"
#include "geo/projections/SinCos.h"

#include <cmath>

namespace VYK {
namespace projections {

namespace {

// Latitudes at the far pole run to infinity on the plane.
constexpr float MAX_LAT = 89.99f;

double tanHalfColat(double s, double lat) { return std::tan((45 - s * lat / 2) * Const::DRC); }

// k4 = s (+1 north, -1 south), k1 = n the cone constant, k3 = F, k2 = log |F R|.
ProjStatus forward(Domain const& d, EarthPoint& in, Point& out) {
    double s = d.k4, n = d.k1;
    if (d.p1 >= 0) {
        if (in.lat < -MAX_LAT)
            in.lat = -MAX_LAT;
    } else if (in.lat > MAX_LAT) {
        in.lat = MAX_LAT;
    }
    // tan(45 - s lat / 2) to the power n, as exp(n/2 log((1 - sin) / (1 + sin))): one sine and
    // a logarithm in place of a tangent and a power.
    double sinLat, cosLat;
    sinCos(s * in.lat * Const::DRC, sinLat, cosLat);
    float rho = d.radius * d.k3 * std::exp(0.5 * n * std::log((1 - sinLat) / (1 + sinLat)));
    if (in.lon - d.p2 > 180)
        in.lon -= 360;
    if (in.lon - d.p2 < -180)
        in.lon += 360;
    double sinTheta, cosTheta;
    sinCos((in.lon - d.p2) * n * Const::DRC, sinTheta, cosTheta);
    out.x = rho * sinTheta;
    out.y = -s * rho * cosTheta;
    return ProjStatus::OK;
}

ProjStatus inverse(Domain const& d, Point const& in, EarthPoint& out) {
    double s = d.k4, n = d.k1;
    // The forward radius carries the sign of n (and F).
    double sign = n < 0 ? -1 : 1;
    double rho2 = (double)in.x * in.x + (double)in.y * in.y;
    double theta = (in.x == 0 && in.y == 0) ? 0 : atan2Float(sign * in.x, -s * sign * in.y) * Const::RDC;
    // (rho / (F R))^(1/n) from rho squared as exp((log rho^2 / 2 - log |F R|) / n): no root and
    // no power taken, log |F R| (k2) kept by the set-up. The arc tangent of t >= 0 as atan2(t, 1).
    double t = rho2 > 0 ? std::exp((0.5 * std::log(rho2) - d.k2) / n) : 0;
    out.lat = s * 90 - 2 * s * Const::RDC * atan2Float(t, 1);
    out.lon = theta / n + d.p2;
    return ProjStatus::OK;
}

} // namespace

// The hemisphere of the cone's apex: +1 when it is the north pole.
double lambertApex(Domain const& d) { return d.k4 * (d.k1 < 0 ? -1 : 1); }

ProjStatus setupLambertConformal(Domain& d, Projection& variant) {
    double s = d.p1 >= 0 ? 1 : -1;
    double std1 = d.std1 * Const::DRC, std2 = d.std2 * Const::DRC;
    double n;
    if (d.std1 == d.std2)
        n = std::cos((90 - s * d.std1) * Const::DRC);
    else
        n = (std::log(std::cos(std1)) - std::log(std::cos(std2))) /
            (std::log(tanHalfColat(s, d.std1)) - std::log(tanHalfColat(s, d.std2)));
    double f = std::cos(std1) / (n * std::pow(tanHalfColat(s, d.std1), n));
    d.k4 = s;
    d.k1 = n;
    d.k3 = f;
    d.k2 = std::log(std::fabs(f * d.radius));
    variant = {forward, inverse};
    // A cone that opens to a plane or a cylinder (parallels at a pole, at the equator or either
    // side of it) has no usable constant: the transforms would divide by zero.
    bool usable = std::isfinite(n) && std::fabs(n) >= 1e-3 && std::fabs(n) <= 1 && std::isfinite(f) && f != 0;
    return usable ? ProjStatus::OK : ProjStatus::BAD_PARAMETERS;
}

} // namespace projections
} // namespace VYK
