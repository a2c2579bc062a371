// Polar plot of a hodograph (25): the first input a direction clockwise from +y, the second a
// radius (a wind speed).

#include "core/Const.h"
#include "geo/Domain.h"
#include "geo/projections/Projection.h"

#include <cmath>

namespace VYK {
namespace diagrams {

namespace {

ProjStatus forward(Domain const&, EarthPoint& in, Point& out) {
    double s, c;
    ::sincos(in.lat * Const::DRC, &s, &c);
    out.x = in.lon * s;
    out.y = in.lon * c;
    return ProjStatus::OK;
}

ProjStatus inverse(Domain const&, Point const& in, EarthPoint& out) {
    double dir = 0;
    if (in.x != 0 || in.y != 0) {
        dir = std::atan2(in.x, in.y) * Const::RDC;
        if (dir < 0)
            dir += 360;
    }
    out.lat = dir;
    out.lon = std::sqrt((double)in.x * in.x + (double)in.y * in.y);
    return ProjStatus::OK;
}

} // namespace

ProjStatus setupHodograph(Domain& d, Projection& variant) {
    d.k1 = 1;
    variant = {forward, inverse};
    return ProjStatus::OK;
}

} // namespace diagrams
} // namespace VYK
