// Lambert conformal conic projection (4): standard parallels std1 and std2 (equal: a tangent
// cone), p1 only choosing the hemisphere of the cone. The plane's origin is the cone's apex.
//
// A MISS p1 chooses the southern form (s = -1) even when the parallels lie in the north, as in
// the predefined GRIB Lambert grids. The cone constant n and F are then negative, and the
// forward formulas draw exactly the northern cone; the inverse and the direction of north
// below allow for that sign, so such a domain works both ways.

#include "core/Const.h"
#include "geo/Domain.h"
#include "geo/projections/Atan2.h"
#include "geo/projections/Lanes.h"
#include "geo/projections/Projection.h"
#include "geo/projections/SinCos.h"

#include <cmath>

namespace VYK {
namespace projections {

namespace {

// Latitudes at the far pole run to infinity on the plane.
constexpr float MAX_LAT = 89.99f;

double tanHalfColat(double s, double lat) { return std::tan((45 - s * lat / 2) * Const::DRC); }

// k4 = s (+1 north, -1 south), k1 = n the cone constant, k3 = F, k2 = log |F R|.
ProjStatus forward(Domain const& d, EarthPoint& in, Point& out) {
    double s = d.k4, n = d.k1;
    if (d.p1 >= 0) {
        if (in.lat < -MAX_LAT)
            in.lat = -MAX_LAT;
    } else if (in.lat > MAX_LAT) {
        in.lat = MAX_LAT;
    }
    // tan(45 - s lat / 2) to the power n, as exp(n/2 log((1 - sin) / (1 + sin))): one sine and
    // a logarithm in place of a tangent and a power.
    double sinLat, cosLat;
    sinCos(s * in.lat * Const::DRC, sinLat, cosLat);
    float rho = d.radius * d.k3 * std::exp(0.5 * n * std::log((1 - sinLat) / (1 + sinLat)));
    if (in.lon - d.p2 > 180)
        in.lon -= 360;
    if (in.lon - d.p2 < -180)
        in.lon += 360;
    double sinTheta, cosTheta;
    sinCos((in.lon - d.p2) * n * Const::DRC, sinTheta, cosTheta);
    out.x = rho * sinTheta;
    out.y = -s * rho * cosTheta;
    return ProjStatus::OK;
}

ProjStatus inverse(Domain const& d, Point const& in, EarthPoint& out) {
    double s = d.k4, n = d.k1;
    // The forward radius carries the sign of n (and F).
    double sign = n < 0 ? -1 : 1;
    double rho2 = (double)in.x * in.x + (double)in.y * in.y;
    double theta = (in.x == 0 && in.y == 0) ? 0 : atan2Float(sign * in.x, -s * sign * in.y) * Const::RDC;
    // (rho / (F R))^(1/n) from rho squared as exp((log rho^2 / 2 - log |F R|) / n): no root and
    // no power taken, log |F R| (k2) kept by the set-up. The arc tangent of t >= 0 as atan2(t, 1).
    double t = rho2 > 0 ? std::exp((0.5 * std::log(rho2) - d.k2) / n) : 0;
    out.lat = s * 90 - 2 * s * Const::RDC * atan2Float(t, 1);
    out.lon = theta / n + d.p2;
    return ProjStatus::OK;
}

#if VYK_PROJ_LANES
// A row of the inverse four points at a time. The row's y is one: its square and its share of
// the angle's arguments are taken once. The logarithm and the exponential are the library's,
// a lane at a time, as the point transform takes them.
[[gnu::target("avx2")]] void inverseRow(Domain const& d, int n, float const* x, float y, float* lat,
                                        float* lon, ProjStatus* status) {
    double s = d.k4, cone = d.k1;
    double sign = cone < 0 ? -1 : 1;
    __m256d ySquared = lanesOf((double)y * y), thetaY = lanesOf(-s * sign * y);
    __m256d signX = lanesOf(sign), apexLat = lanesOf(s * 90), latPerAngle = lanesOf(2 * s * Const::RDC);
    __m256d coneLanes = lanesOf(cone), centreLon = lanesOf(d.p2), degrees = lanesOf(Const::RDC);
    // Where x and y are both 0 the angle is 0, not the arc tangent's.
    __m256d apexRow = y == 0 ? _mm256_castsi256_pd(_mm256_set1_epi64x(-1)) : _mm256_setzero_pd();
    for (int i = 0; i < n; i += 4) {
        int count = n - i < 4 ? n - i : 4;
        __m256d px = loadLanes(x + i, count);
        __m256d rho2 = _mm256_add_pd(_mm256_mul_pd(px, px), ySquared);
        __m256d theta = _mm256_mul_pd(atan2FloatLanes(_mm256_mul_pd(signX, px), thetaY), degrees);
        __m256d apex = _mm256_and_pd(apexRow, _mm256_cmp_pd(px, _mm256_setzero_pd(), _CMP_EQ_OQ));
        theta = _mm256_andnot_pd(apex, theta);
        alignas(32) double t[4];
        _mm256_store_pd(t, rho2);
        for (double& v : t)
            v = v > 0 ? std::exp((0.5 * std::log(v) - d.k2) / cone) : 0;
        __m256d angle = atan2FloatLanes(_mm256_load_pd(t), lanesOf(1));
        storeLanes(lat + i, _mm256_sub_pd(apexLat, _mm256_mul_pd(latPerAngle, angle)), count);
        storeLanes(lon + i, _mm256_add_pd(_mm256_div_pd(theta, coneLanes), centreLon), count);
        for (int k = 0; k < count; ++k)
            status[i + k] = ProjStatus::OK;
    }
}
#endif

} // namespace

// The hemisphere of the cone's apex: +1 when it is the north pole.
double lambertApex(Domain const& d) { return d.k4 * (d.k1 < 0 ? -1 : 1); }

ProjStatus setupLambertConformal(Domain& d, Projection& variant) {
    double s = d.p1 >= 0 ? 1 : -1;
    double std1 = d.std1 * Const::DRC, std2 = d.std2 * Const::DRC;
    double n;
    if (d.std1 == d.std2)
        n = std::cos((90 - s * d.std1) * Const::DRC);
    else
        n = (std::log(std::cos(std1)) - std::log(std::cos(std2))) /
            (std::log(tanHalfColat(s, d.std1)) - std::log(tanHalfColat(s, d.std2)));
    double f = std::cos(std1) / (n * std::pow(tanHalfColat(s, d.std1), n));
    d.k4 = s;
    d.k1 = n;
    d.k3 = f;
    d.k2 = std::log(std::fabs(f * d.radius));
    variant = {forward, inverse};
#if VYK_PROJ_LANES
    if (lanesAvailable())
        variant.inverseRow = inverseRow;
#endif
    // A cone that opens to a plane or a cylinder (parallels at a pole, at the equator or either
    // side of it) has no usable constant: the transforms would divide by zero.
    bool usable = std::isfinite(n) && std::fabs(n) >= 1e-3 && std::fabs(n) <= 1 && std::isfinite(f) && f != 0;
    return usable ? ProjStatus::OK : ProjStatus::BAD_PARAMETERS;
}

} // namespace projections
} // namespace VYK
