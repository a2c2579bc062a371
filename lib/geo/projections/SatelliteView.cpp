// Satellite view (10): the earth seen from a viewpoint at distance satDist from its centre over
// the equator at p2 (the geostationary radius unless p3 gives one). With p4 = 1 the plane holds
// the scan angles times the distance, else tangent-plane coordinates; the ellipsoid flag turns
// the sphere into the earth ellipsoid.

#include "core/Const.h"
#include "geo/Domain.h"
#include "geo/projections/Projection.h"

#include <cmath>

namespace VYK {
namespace projections {

namespace {

bool scanAngles(Domain const& d) { return d.p4 == 1; }

ProjStatus forward(Domain const& d, EarthPoint& in, Point& out) {
    double dist = d.satDist;
    double latc = in.lat * Const::DRC;
    // The ellipsoid is seen at the geocentric latitude.
    if (d.e)
        latc = std::atan(std::tan(latc) * d.axisRatio2);
    double sl, cl, sdl, cdl;
    ::sincos(latc, &sl, &cl);
    ::sincos((in.lon - d.p2) * Const::DRC, &sdl, &cdl);
    if (cl * cdl < d.satRatio)
        return ProjStatus::HIDDEN;
    double r = d.e ? Const::EARTH_MIN / std::sqrt(1 - (1 - d.axisRatio2) * cl * cl) : d.radius;
    double r1 = dist - r * cl * cdl;
    double r2 = -r * cl * sdl;
    double r3 = r * sl;
    double x, y;
    if (scanAngles(d)) {
        double rn = std::sqrt(r1 * r1 + r2 * r2 + r3 * r3);
        x = (float)std::asin(-r2 / rn);
        y = std::atan(r3 / r1);
    } else {
        x = (float)(-r2 / std::sqrt(r1 * r1 + r3 * r3));
        y = r3 / r1;
    }
    out.x = x * dist;
    out.y = y * dist;
    return ProjStatus::OK;
}

ProjStatus inverse(Domain const& d, Point const& in, EarthPoint& out) {
    double dist = d.satDist;
    double ax, ay;
    if (scanAngles(d)) {
        ax = in.x / dist;
        ay = in.y / dist;
    } else {
        ax = std::atan(in.x / dist);
        ay = std::atan(in.y / dist);
    }
    double sx, cx, sy, cy;
    ::sincos(ax, &sx, &cx);
    ::sincos(ay, &sy, &cy);
    double a = d.e ? (sy * sy / d.axisRatio2 + cy * cy) * cx * cx + sx * sx : 1;
    double b = -2 * dist * cx * cy;
    double disc = b * b - 4 * a * d.satK;
    // The line of sight passes beside the earth.
    if (disc < 0)
        return ProjStatus::OFF_MAP;
    float s = (-b - std::sqrt(disc)) / (2 * a);
    double p1 = dist - cy * s * cx;
    double p2 = -s * sx;
    double p3 = s * cx * sy;
    double h = std::sqrt(p1 * p1 + p2 * p2);
    out.lat = std::atan(p3 / (d.e ? h * d.axisRatio2 : h)) * Const::RDC;
    out.lon = std::atan(-p2 / p1) * Const::RDC + d.p2;
    return ProjStatus::OK;
}

} // namespace

ProjStatus setupSatelliteView(Domain& d, Projection& variant) {
    d.k1 = 1;
    variant = {forward, inverse};
    // A viewpoint on or inside the earth sees no disc.
    return d.satDist > d.radius && d.satK > 0 ? ProjStatus::OK : ProjStatus::BAD_PARAMETERS;
}

} // namespace projections
} // namespace VYK
