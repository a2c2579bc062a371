// Satellite view (10): the earth seen from a viewpoint at distance satDist from its centre over
// the equator at p2 (the geostationary radius unless p3 gives one). With p4 = 1 the plane holds
// the scan angles times the distance, else tangent-plane coordinates; the ellipsoid flag turns
// the sphere into the earth ellipsoid.

#include "core/Const.h"
#include "geo/Domain.h"
#include "geo/projections/Atan2.h"
#include "geo/projections/Projection.h"
#include "geo/projections/SinCos.h"

#include <cmath>

namespace VYK {
namespace projections {

namespace {

bool scanAngles(Domain const& d) { return d.p4 == 1; }

ProjStatus forward(Domain const& d, EarthPoint& in, Point& out) {
    double dist = d.satDist;
    double sl, cl, sdl, cdl;
    sinCos(in.lat * Const::DRC, sl, cl);
    // The ellipsoid is seen at the geocentric latitude, whose tangent is the geodetic one's
    // times the axis ratio squared: its sine and cosine follow without an angle.
    if (d.e) {
        double ks = sl * d.axisRatio2;
        double norm = 1 / std::sqrt(ks * ks + cl * cl);
        sl = ks * norm;
        cl = cl * norm;
    }
    sinCos((in.lon - d.p2) * Const::DRC, sdl, cdl);
    if (cl * cdl < d.satRatio)
        return ProjStatus::HIDDEN;
    double r = d.e ? Const::EARTH_MIN / std::sqrt(1 - (1 - d.axisRatio2) * cl * cl) : d.radius;
    double r1 = dist - r * cl * cdl;
    double r2 = -r * cl * sdl;
    double r3 = r * sl;
    double x, y;
    if (scanAngles(d)) {
        // asin(-r2 / |r|) as the angle of -r2 over the rest of |r|; r1 > 0 on the visible side.
        x = (float)atan2Float(-r2, std::sqrt(r1 * r1 + r3 * r3));
        y = atan2Float(r3, r1);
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
    sinCos(ax, sx, cx);
    sinCos(ay, sy, cy);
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
    // h > 0 and p1 > 0 where the line of sight meets the earth: the arc tangents of the
    // quotients are the angles of the pairs.
    out.lat = atan2Float(p3, d.e ? h * d.axisRatio2 : h) * Const::RDC;
    out.lon = atan2Float(-p2, p1) * Const::RDC + d.p2;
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
