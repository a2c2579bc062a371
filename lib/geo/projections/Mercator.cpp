// Mercator projection (3): true scale at the equator on the sphere of radius R; with the
// ellipsoid flag on the earth ellipsoid, true scale at latitude p1.

#include "core/Const.h"
#include "geo/Domain.h"
#include "geo/projections/Atan2.h"
#include "geo/projections/Projection.h"
#include "geo/projections/SinCos.h"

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

// atanh(x) for the |x| <= e (below 0.09) of the ellipsoid's term: the series' first term left
// out is below 1e-15 of the sum.
double smallAtanh(double x) {
    double x2 = x * x;
    return x * (1 + x2 * (1.0 / 3 +
                          x2 * (1.0 / 5 + x2 * (1.0 / 7 + x2 * (1.0 / 9 + x2 * (1.0 / 11 + x2 / 13))))));
}

// The isometric latitude atanh(sin lat) - e atanh(e sin lat) gives y = a m times it: one
// logarithm and one sine, with the ellipsoid's part a short series.
ProjStatus forwardEllipsoid(Domain const& d, EarthPoint& in, Point& out) {
    double a = Const::EARTH_MAJ, m = d.k1, ecc = d.k4;
    float halfWidth = a * 180 * m * Const::DRC;
    out.x = foldX((in.lon - d.p2) * m * a * Const::DRC, halfWidth);
    double lat = std::clamp<double>(in.lat, -MAX_LAT, MAX_LAT);
    double s, c;
    sinCos(lat * Const::DRC, s, c);
    out.y = a * m * (0.5 * std::log((1 + s) / (1 - s)) - ecc * smallAtanh(ecc * s));
    return ProjStatus::OK;
}

// The latitude from the conformal latitude chi by its series in the eccentricity, summed by
// Clenshaw's recurrence in the sines of 2 chi ... 8 chi (within 1e-11 radians for the earth,
// closer than the iteration it replaces); chi itself from exp(y / (a m)) = t, whose sine and
// cosine are (t^2 - 1) / (t^2 + 1) and 2t / (t^2 + 1).
ProjStatus inverseEllipsoid(Domain const& d, Point const& in, EarthPoint& out) {
    double a = Const::EARTH_MAJ, m = d.k1;
    out.lon = in.x / (a * m * Const::DRC) + d.p2;
    double t = std::exp(in.y / (a * m));
    if (!(t > 0 && t < 1e150)) {
        out.lat = t > 0 ? 90 : -90;
        return ProjStatus::OK;
    }
    double sinChi = t * t - 1, cosChi = 2 * t;
    double norm = 1 / (t * t + 1);
    sinChi *= norm;
    cosChi *= norm;
    double chi = atan2Float(sinChi, cosChi);
    double s2 = 2 * sinChi * cosChi, c2 = cosChi * cosChi - sinChi * sinChi;
    // sum of b_k sin(2k chi), k = 1..4: Clenshaw with the recurrence of sin(2k chi) in cos 2 chi.
    double e2 = d.k4 * d.k4, e4 = e2 * e2, e6 = e4 * e2, e8 = e4 * e4;
    double b[4] = {e2 / 2 + 5 * e4 / 24 + e6 / 12 + 13 * e8 / 360,
                   7 * e4 / 48 + 29 * e6 / 240 + 811 * e8 / 11520, 7 * e6 / 120 + 81 * e8 / 1120,
                   4279 * e8 / 161280};
    double u0 = 0, u1 = 0;
    for (int k = 3; k >= 0; k--) {
        double u = 2 * c2 * u0 - u1 + b[k];
        u1 = u0;
        u0 = u;
    }
    out.lat = (chi + s2 * u0) * Const::RDC;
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
