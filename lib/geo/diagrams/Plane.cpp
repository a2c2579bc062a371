// Plain planes (21 xy, 22 xz, 26 cat) and every number without formulas of its own: the input
// pair is the plane position.

#include "geo/Domain.h"
#include "geo/projections/Projection.h"

namespace VYK {
namespace diagrams {

namespace {

ProjStatus forward(Domain const&, EarthPoint& in, Point& out) {
    out.x = in.lat;
    out.y = in.lon;
    return ProjStatus::OK;
}

ProjStatus inverse(Domain const&, Point const& in, EarthPoint& out) {
    out.lat = in.x;
    out.lon = in.y;
    return ProjStatus::OK;
}

} // namespace

ProjStatus setupPlane(Domain& d, Projection& variant) {
    d.k1 = 1;
    variant = {forward, inverse};
    return ProjStatus::OK;
}

} // namespace diagrams
} // namespace VYK
