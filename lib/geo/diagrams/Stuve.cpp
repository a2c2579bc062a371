// Stuve diagram (41): y = -p^(2/7), the pressure scale on which dry adiabats are straight.

#include "geo/Domain.h"
#include "geo/projections/Projection.h"

#include <cmath>

namespace VYK {
namespace diagrams {

namespace {

ProjStatus forward(Domain const&, EarthPoint& in, Point& out) {
    if (!(in.lon >= 0))
        return ProjStatus::OUT_OF_RANGE;
    out.x = in.lat;
    out.y = -std::pow(in.lon, 0.285714f);
    return ProjStatus::OK;
}

ProjStatus inverse(Domain const&, Point const& in, EarthPoint& out) {
    if (!(in.y <= 0))
        return ProjStatus::OFF_MAP;
    out.lat = in.x;
    out.lon = std::pow(-in.y, 3.5f);
    return ProjStatus::OK;
}

} // namespace

ProjStatus setupStuve(Domain& d, Projection& variant) {
    d.k1 = 1;
    variant = {forward, inverse};
    return ProjStatus::OK;
}

} // namespace diagrams
} // namespace VYK
