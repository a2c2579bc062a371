// Plane scaled about the lower-left limit (23, read as "xp"): x grows with the first input by
// k1, y with the second by -k2 from the bottom limit. A caller sets k1 and k2 after setParam();
// unset, they take the scale that leaves the plane equal to the input pair, which keeps the
// centre and the limits consistent whatever the limits are.

#include "core/Const.h"
#include "geo/Domain.h"
#include "geo/projections/Projection.h"

namespace VYK {
namespace diagrams {

namespace {

// While the limits are still being placed they are MISS; scale about 0 then.
double originX(Domain const& d) { return d.limits.x1 == (float)Const::MISS ? 0 : d.limits.x1; }
double originY(Domain const& d) { return d.limits.y1 == (float)Const::MISS ? 0 : d.limits.y1; }

ProjStatus forward(Domain const& d, EarthPoint& in, Point& out) {
    double x1 = originX(d), y1 = originY(d);
    out.x = (in.lat - x1) * d.k1 + x1;
    out.y = (y1 - in.lon) * d.k2 + y1;
    return ProjStatus::OK;
}

ProjStatus inverse(Domain const& d, Point const& in, EarthPoint& out) {
    double x1 = originX(d), y1 = originY(d);
    out.lat = (in.x - x1) / d.k1 + x1;
    out.lon = (y1 - in.y) / d.k2 + y1;
    return ProjStatus::OK;
}

} // namespace

ProjStatus setupScaledPlane(Domain& d, Projection& variant) {
    constexpr double MISS = Const::MISS;
    if (d.k1 == MISS)
        d.k1 = 1;
    if (d.k2 == MISS)
        d.k2 = -1;
    variant = {forward, inverse};
    return d.k1 != 0 && d.k2 != 0 ? ProjStatus::OK : ProjStatus::BAD_PARAMETERS;
}

} // namespace diagrams
} // namespace VYK
