// Polar stereographic projection (1): p1 the pole latitude (+90 or -90), std1 the latitude of
// true scale, p2 the central longitude pointing down the plane's -y axis from the pole.

#include "core/Const.h"
#include "geo/Domain.h"
#include "geo/projections/Projection.h"

#include <cmath>

namespace VYK {
namespace projections {

namespace {

// k4 = s, -1 for the north pole and +1 for the south; k1 = K = (1 - s sin std1) R.
ProjStatus setupConstants(Domain& d) {
    d.k4 = d.p1 >= 0 ? -1 : 1;
    d.k1 = (1 - d.k4 * std::sin(d.std1 * Const::DRC)) * d.radius;
    // A true latitude at the opposite pole squeezes the whole map into its origin.
    return d.k1 > 1e-6 * d.radius ? ProjStatus::OK : ProjStatus::BAD_PARAMETERS;
}

} // namespace

ProjStatus polarStereoForward(Domain const& d, EarthPoint& in, Point& out) {
    double s = d.k4;
    // Points deep in the opposite hemisphere run off to infinity: pull them back to 75 degrees.
    if (s * in.lat > 75)
        in.lat = s * 75;
    double rho = d.k1 * std::tan((s * in.lat + 90) * Const::DRC / 2);
    float theta = (in.lon - d.p2) * Const::DRC;
    out.x = rho * std::sin(theta);
    out.y = s * rho * std::cos(theta);
    return ProjStatus::OK;
}

ProjStatus polarStereoInverse(Domain const& d, Point const& in, EarthPoint& out) {
    double s = d.k4;
    float rho = std::sqrt((double)in.x * in.x + (double)in.y * in.y);
    double theta = (in.x == 0 && in.y == 0) ? 0 : std::atan2(in.x, s * in.y) * Const::RDC;
    out.lat = s * (2 * std::atan(rho / d.k1) * Const::RDC - 90);
    out.lon = theta + d.p2;
    return ProjStatus::OK;
}

ProjStatus setupPolarStereo(Domain& d, Projection& variant) {
    variant = {polarStereoForward, polarStereoInverse};
    return setupConstants(d);
}

} // namespace projections
} // namespace VYK
