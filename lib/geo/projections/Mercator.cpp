// Mercator projection (3): true scale at the equator on the sphere of radius R; with the
// ellipsoid flag on the earth ellipsoid, true scale at latitude p1.

#include "core/Const.h"
#include "geo/Domain.h"
#include "geo/projections/Projection.h"

#include <algorithm>
#include <cmath>

namespace VYK {
namespace projections {

namespace {

// The poles lie at infinity; latitudes are held just short of them.
constexpr double MAX_LAT = 89.9;

// Folds x into [-L, L], the half width of the world.
double foldX(double x, double halfWidth) {
    if (x > halfWidth)
        return x - 2 * halfWidth;
    if (x < -halfWidth)
        return x + 2 * halfWidth;
    return x;
}

ProjStatus forwardSphere(Domain const& d, EarthPoint& in, Point& out) {
    double r = d.radius;
    float halfWidth = r * 180 * Const::DRC;
    float x = (in.lon - d.p2) * r * Const::DRC;
    out.x = foldX(x, halfWidth);
    double lat = std::clamp<double>(in.lat, -MAX_LAT, MAX_LAT);
    out.y = -r * std::log(std::tan((45 - lat / 2) * Const::DRC));
    return ProjStatus::OK;
}

ProjStatus inverseSphere(Domain const& d, Point const& in, EarthPoint& out) {
    double r = d.radius;
    out.lon = in.x / (r * Const::DRC) + d.p2;
    out.lat = 90 - 2 * Const::RDC * std::atan(1 / std::exp(in.y / r));
    return ProjStatus::OK;
}

// Ellipsoid: k4 = eccentricity, k1 = m, the scale of the parallel p1.
ProjStatus forwardEllipsoid(Domain const& d, EarthPoint& in, Point& out) {
    double a = Const::EARTH_MAJ, m = d.k1, ecc = d.k4;
    float halfWidth = a * 180 * m * Const::DRC;
    out.x = foldX((in.lon - d.p2) * m * a * Const::DRC, halfWidth);
    double lat = std::clamp<double>(in.lat, -MAX_LAT, MAX_LAT);
    float es = ecc * std::sin(lat * Const::DRC);
    double t = std::pow((1 - es) / (1 + es), ecc / 2);
    out.y = -a * m * std::log(std::tan((90 - lat) / 2 * Const::DRC) / t);
    return ProjStatus::OK;
}

ProjStatus inverseEllipsoid(Domain const& d, Point const& in, EarthPoint& out) {
    double a = Const::EARTH_MAJ, m = d.k1, ecc = d.k4;
    out.lon = in.x / (a * m * Const::DRC) + d.p2;
    double ts = std::exp(-in.y / (a * m));
    double phi = Const::PI / 2 - 2 * std::atan(ts);
    for (int i = 0; i < 15; i++) {
        double es = ecc * std::sin(phi);
        double next = Const::PI / 2 - 2 * std::atan(ts * std::pow((1 - es) / (1 + es), ecc / 2));
        double change = std::fabs(next - phi);
        phi = next;
        if (change < 1e-6)
            break;
    }
    out.lat = phi * Const::RDC;
    return ProjStatus::OK;
}

} // namespace

ProjStatus setupMercator(Domain& d, Projection& variant) {
    if (!d.e) {
        d.k1 = 1;
        variant = {forwardSphere, inverseSphere};
        return ProjStatus::OK;
    }
    d.k4 = std::sqrt(1 - d.axisRatio * d.axisRatio);
    // A MISS p1 is taken as the angle -9999 degrees, as stored domains have always read it.
    double s = std::sin(d.p1 * Const::DRC);
    d.k1 = std::cos(d.p1 * Const::DRC) / std::sqrt(1 - d.k4 * d.k4 * s * s);
    variant = {forwardEllipsoid, inverseEllipsoid};
    // True scale at a pole leaves no width to the map.
    return d.k1 > 1e-6 ? ProjStatus::OK : ProjStatus::BAD_PARAMETERS;
}

} // namespace projections
} // namespace VYK
