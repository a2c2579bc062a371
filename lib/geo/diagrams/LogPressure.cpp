// Log-pressure planes: the cross section (24, distance across) and the emagram (42,
// temperature across); y = -ln p so that pressure falls upward.

#include "geo/Domain.h"
#include "geo/projections/Projection.h"

#include <cmath>

namespace VYK {
namespace diagrams {

namespace {

ProjStatus forward(Domain const&, EarthPoint& in, Point& out) {
    if (!(in.lon > 0))
        return ProjStatus::OUT_OF_RANGE;
    out.x = in.lat;
    out.y = -std::log(in.lon);
    return ProjStatus::OK;
}

ProjStatus inverse(Domain const&, Point const& in, EarthPoint& out) {
    out.lat = in.x;
    out.lon = std::exp(-in.y);
    return ProjStatus::OK;
}

} // namespace

ProjStatus setupLogPressure(Domain& d, Projection& variant) {
    d.k1 = 1;
    variant = {forward, inverse};
    return ProjStatus::OK;
}

} // namespace diagrams
} // namespace VYK
