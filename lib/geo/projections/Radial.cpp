// Radial projection (11): azimuth (degrees clockwise from the plane's +y axis) and range (plane
// units) about the domain's centre, measured on the polar stereographic plane of projection 1.
// A radar's polar grid lives here.

#include "core/Const.h"
#include "geo/Domain.h"
#include "geo/projections/Projection.h"

#include <cmath>

namespace VYK {
namespace projections {

namespace {

ProjStatus forward(Domain const& d, EarthPoint& in, Point& out) {
    Point plane;
    polarStereoForward(d, in, plane);
    double dx = plane.x - d.origX;
    double dy = plane.y - d.origY;
    out.y = std::sqrt(dx * dx + dy * dy);
    double az = std::atan2(dx, dy) * Const::RDC;
    if (az < 0)
        az += 360;
    else if (az > 360)
        az -= 360;
    out.x = az;
    return ProjStatus::OK;
}

ProjStatus inverse(Domain const& d, Point const& in, EarthPoint& out) {
    Point plane(d.origX + in.y * std::sin(in.x * Const::DRC), d.origY + in.y * std::cos(in.x * Const::DRC));
    return polarStereoInverse(d, plane, out);
}

} // namespace

ProjStatus setupRadial(Domain& d, Projection& variant) {
    Projection polar;
    ProjStatus status = setupPolarStereo(d, polar);
    if (status != ProjStatus::OK)
        return status;
    // The origin is the centre's place on the polar stereographic plane; without a centre there
    // is nothing to measure azimuth and range from.
    if (d.clat == (float)Const::MISS || d.clon == (float)Const::MISS)
        return ProjStatus::BAD_PARAMETERS;
    EarthPoint centre(d.clat, d.clon);
    Point origin;
    polarStereoForward(d, centre, origin);
    d.origX = origin.x;
    d.origY = origin.y;
    variant = {forward, inverse};
    return ProjStatus::OK;
}

} // namespace projections
} // namespace VYK
