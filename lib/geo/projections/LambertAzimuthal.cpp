// Lambert azimuthal equal-area projection (8) about (p1, p2).

#include "core/Const.h"
#include "geo/Domain.h"
#include "geo/projections/Atan2.h"
#include "geo/projections/Projection.h"
#include "geo/projections/SinCos.h"

#include <cmath>

namespace VYK {
namespace projections {

namespace {

// k3 = cos p1, k4 = sin p1.
ProjStatus forward(Domain const& d, EarthPoint& in, Point& out) {
    double sphi, cphi, sdl, cdl;
    sinCos(in.lat * Const::DRC, sphi, cphi);
    sinCos((in.lon - d.p2) * Const::DRC, sdl, cdl);
    float c = cphi * d.k3 * cdl + d.k4 * sphi;
    // The antipode spreads over the whole rim of the map; rounding can also take c below -1.
    if (c <= -1)
        return ProjStatus::HIDDEN;
    // sqrt(2 / (c + 1)) as a root times a reciprocal, which run side by side.
    double perC = 1 / (c + 1.0);
    double k = d.radius * std::sqrt(2 * (c + 1.0)) * perC;
    out.x = k * cphi * sdl;
    out.y = k * (d.k3 * sphi - d.k4 * cphi * cdl);
    return ProjStatus::OK;
}

ProjStatus inverse(Domain const& d, Point const& in, EarthPoint& out) {
    // The reciprocal first: it is computed beside the root below instead of after it.
    double perRadius = 1 / d.radius;
    float rho = std::sqrt((double)in.x * in.x + (double)in.y * in.y);
    double q = rho * (0.5 * perRadius);
    if (q > 1)
        return ProjStatus::OFF_MAP;
    double lon = d.p2;
    if (rho < 1e-10) {
        out.lat = d.p1;
        out.lon = lon;
        return ProjStatus::AT_CENTRE;
    }
    // The sine and cosine of the arc z = 2 asin q from the centre, without the arc itself;
    // (1 - q)(1 + q) keeps its digits where q nears 1. Where sin z / rho is needed, q / rho
    // is 1 / 2R: the root over R, with no division by rho.
    double root = std::sqrt((1 - q) * (1 + q));
    double perRho = root * perRadius;
    double cz = 1 - 2 * q * q;
    // The latitude as the angle of the point's north component against its horizontal part:
    // asin of the north component alone loses half its digits near a pole. The components
    // are of a unit vector, so the plain root of the squares serves for hypot, and the
    // north component is the sine of the latitude.
    double north = perRho * d.k3 * in.y + cz * d.k4;
    double east = perRho * in.x;
    double toCentre = cz * d.k3 - perRho * d.k4 * in.y;
    double horizontal = std::sqrt(east * east + toCentre * toCentre);
    double phi = atan2Float(north, horizontal) * Const::RDC;
    if (std::fabs(std::fabs(d.p1) - 90) <= 1e-10) {
        if (d.p1 >= 0)
            lon = d.p2 + atan2Float(in.x, -in.y) * Const::RDC;
        else
            lon = d.p2 - atan2Float(-in.x, in.y) * Const::RDC;
    } else {
        // atan2 also takes the case t = 0 (a point a quarter turn round the centre).
        float t = cz - north * d.k4;
        lon = d.p2 + atan2Float(2 * q * root * in.x * d.k3, rho * t) * Const::RDC;
    }
    out.lat = phi;
    out.lon = lon;
    return ProjStatus::OK;
}

} // namespace

ProjStatus setupLambertAzimuthal(Domain& d, Projection& variant) {
    d.k1 = 1;
    d.k3 = std::cos(d.p1 * Const::DRC);
    d.k4 = std::sin(d.p1 * Const::DRC);
    variant = {forward, inverse};
    return ProjStatus::OK;
}

} // namespace projections
} // namespace VYK
