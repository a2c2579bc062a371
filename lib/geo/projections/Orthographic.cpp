// Orthographic projection (5): the globe seen from infinitely far above (p1, p2); p1 is taken
// as 0 when missing.

#include "core/Const.h"
#include "geo/Domain.h"
#include "geo/projections/Atan2.h"
#include "geo/projections/Projection.h"
#include "geo/projections/SinCos.h"

#include <cmath>

namespace VYK {
namespace projections {

namespace {

// k1 = cos p1, k2 = sin p1.
ProjStatus forward(Domain const& d, EarthPoint& in, Point& out) {
    double sphi, cphi, sdl, cdl;
    sinCos(in.lat * Const::DRC, sphi, cphi);
    sinCos((in.lon - d.p2) * Const::DRC, sdl, cdl);
    float visible = cphi * d.k1 * cdl + sphi * d.k2;
    if (visible < 0)
        return ProjStatus::HIDDEN;
    out.x = d.radius * cphi * sdl;
    out.y = d.radius * (d.k1 * sphi - d.k2 * cphi * cdl);
    return ProjStatus::OK;
}

ProjStatus inverse(Domain const& d, Point const& in, EarthPoint& out) {
    double r = d.radius;
    float f = r * r - (double)in.x * in.x - (double)in.y * in.y;
    if (f < 0)
        return ProjStatus::OFF_MAP;
    double c = std::sqrt(f);
    // The point on the globe: north component n, and m toward the central meridian. The
    // latitude asin(n / R) loses half its digits near a pole, where the sine is close to 1;
    // the angle of n against the horizontal part keeps them.
    double n = d.k2 * c + d.k1 * in.y;
    double m = d.k1 * c - d.k2 * in.y;
    // The values are a few globe radii at most: the plain root needs none of hypot's care
    // against overflow, and costs a fraction of it.
    out.lat = atan2Float(n, std::sqrt((double)in.x * in.x + m * m)) * Const::RDC;
    out.lon = atan2Float(in.x, m) * Const::RDC + d.p2;
    return ProjStatus::OK;
}

} // namespace

ProjStatus setupOrthographic(Domain& d, Projection& variant) {
    if (d.p1 == (float)Const::MISS)
        d.p1 = 0;
    d.k1 = std::cos(d.p1 * Const::DRC);
    d.k2 = std::sin(d.p1 * Const::DRC);
    variant = {forward, inverse};
    return ProjStatus::OK;
}

} // namespace projections
} // namespace VYK
