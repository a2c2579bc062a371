// Skew-T log-p diagram (40): y = -ln p; isotherms lean one dx per dy of -ln p and stand
// vertical through the reference pressure clon.

#include "core/Const.h"
#include "geo/Domain.h"
#include "geo/projections/Projection.h"

#include <cmath>

namespace VYK {
namespace diagrams {

namespace {

// k4 = -ln(clon), k1 = dx/dy.
ProjStatus forward(Domain const& d, EarthPoint& in, Point& out) {
    if (!(in.lon > 0))
        return ProjStatus::OUT_OF_RANGE;
    float y = -std::log(in.lon);
    out.y = y;
    out.x = (y - d.k4) * d.k1 + in.lat;
    return ProjStatus::OK;
}

ProjStatus inverse(Domain const& d, Point const& in, EarthPoint& out) {
    out.lat = in.x - (in.y - d.k4) * d.k1;
    out.lon = std::exp(-in.y);
    return ProjStatus::OK;
}

} // namespace

ProjStatus setupSkewT(Domain& d, Projection& variant) {
    // The reference pressure needs a logarithm and the skew a vertical spacing.
    if (!(d.clon > 0) || d.dy == 0 || d.dx == (float)Const::MISS || d.dy == (float)Const::MISS)
        return ProjStatus::BAD_PARAMETERS;
    d.k4 = -std::log(d.clon);
    d.k1 = d.dx / d.dy;
    variant = {forward, inverse};
    return ProjStatus::OK;
}

} // namespace diagrams
} // namespace VYK
