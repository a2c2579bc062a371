// Latitude/longitude plane (2), in degrees, optionally with a rotated pole: p1 is the latitude
// of the rotated grid's south pole (-90 or MISS: no rotation), p2 the rotation about the axis.

#include "core/Const.h"
#include "geo/Domain.h"
#include "geo/projections/Projection.h"

#include <algorithm>
#include <cmath>

namespace VYK {
namespace projections {

namespace {

// One fold of 360 into [-180, 180].
double fold(double lon) {
    if (lon > 180)
        return lon - 360;
    if (lon < -180)
        return lon + 360;
    return lon;
}

// Rounding may take a sine just past 1 at a pole of either grid.
double asinDeg(double v) { return std::asin(std::clamp(v, -1.0, 1.0)) * Const::RDC; }

ProjStatus forward(Domain const& d, EarthPoint& in, Point& out) {
    out.x = fold(in.lon - d.p2);
    out.y = in.lat;
    return ProjStatus::OK;
}

ProjStatus inverse(Domain const& d, Point const& in, EarthPoint& out) {
    out.lon = fold(in.x + d.p2);
    out.lat = in.y;
    return ProjStatus::OK;
}

ProjStatus forwardRotated(Domain const& d, EarthPoint& in, Point& out) {
    double sa = d.rotLat.sin, ca = d.rotLat.cos, sb = d.rotLon.sin, cb = d.rotLon.cos;
    double sphi, cphi, slam, clam;
    ::sincos(in.lat * Const::DRC, &sphi, &cphi);
    ::sincos(in.lon * Const::DRC, &slam, &clam);
    out.x = std::atan2(cb * cphi * slam - sb * cphi * clam,
                       ca * cb * cphi * clam + ca * sb * cphi * slam + sa * sphi) *
            Const::RDC;
    out.y = asinDeg(-sa * cb * cphi * clam - sa * sb * cphi * slam + ca * sphi);
    return ProjStatus::OK;
}

ProjStatus inverseRotated(Domain const& d, Point const& in, EarthPoint& out) {
    double sa = d.rotLat.sin, ca = d.rotLat.cos, sb = d.rotLon.sin, cb = d.rotLon.cos;
    double sx, cx, sy, cy;
    ::sincos(in.x * Const::DRC, &sx, &cx);
    ::sincos(in.y * Const::DRC, &sy, &cy);
    out.lon = std::atan2(ca * sb * cy * cx + cb * cy * sx - sb * sa * sy,
                         ca * cb * cy * cx - sb * cy * sx - sa * cb * sy) *
              Const::RDC;
    out.lat = asinDeg(sa * cy * cx + ca * sy);
    return ProjStatus::OK;
}

} // namespace

ProjStatus setupLatLon(Domain& d, Projection& variant) {
    d.rotLat.set((90 + d.p1) * Const::DRC);
    d.rotLon.set(d.p2 * Const::DRC);
    d.k1 = 1;
    if (d.p1 == -90 || d.p1 == (float)Const::MISS)
        variant = {forward, inverse};
    else
        variant = {forwardRotated, inverseRotated};
    return ProjStatus::OK;
}

} // namespace projections
} // namespace VYK
