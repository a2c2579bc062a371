// Pixel plane (20): rows count downward, so the plane's y is the negated row.

#include "geo/Domain.h"
#include "geo/projections/Projection.h"

namespace VYK {
namespace diagrams {

namespace {

ProjStatus forward(Domain const&, EarthPoint& in, Point& out) {
    out.x = in.lat;
    out.y = -in.lon;
    return ProjStatus::OK;
}

ProjStatus inverse(Domain const&, Point const& in, EarthPoint& out) {
    out.lat = in.x;
    out.lon = -in.y;
    return ProjStatus::OK;
}

} // namespace

ProjStatus setupPixel(Domain& d, Projection& variant) {
    d.k1 = 1;
    variant = {forward, inverse};
    return ProjStatus::OK;
}

} // namespace diagrams
} // namespace VYK
