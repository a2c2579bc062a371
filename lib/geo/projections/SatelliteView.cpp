// Satellite view (10): the earth seen from a viewpoint at distance satDist from its centre over
// the equator at p2 (the geostationary radius unless p3 gives one). With p4 = 1 the plane holds
// the scan angles times the distance, else tangent-plane coordinates; the ellipsoid flag turns
// the sphere into the earth ellipsoid.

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

bool scanAngles(Domain const& d) { return d.p4 == 1; }

ProjStatus forward(Domain const& d, EarthPoint& in, Point& out) {
    double dist = d.satDist;
    double sl, cl, sdl, cdl;
    sinCos(in.lat * Const::DRC, sl, cl);
    // The ellipsoid is seen at the geocentric latitude, whose tangent is the geodetic one's
    // times the axis ratio squared: its sine and cosine follow without an angle.
    if (d.e) {
        double ks = sl * d.axisRatio2;
        double norm = 1 / std::sqrt(ks * ks + cl * cl);
        sl = ks * norm;
        cl = cl * norm;
    }
    sinCos((in.lon - d.p2) * Const::DRC, sdl, cdl);
    if (cl * cdl < d.satRatio)
        return ProjStatus::HIDDEN;
    double r = d.e ? Const::EARTH_MIN / std::sqrt(1 - (1 - d.axisRatio2) * cl * cl) : d.radius;
    double r1 = dist - r * cl * cdl;
    double r2 = -r * cl * sdl;
    double r3 = r * sl;
    double x, y;
    if (scanAngles(d)) {
        // asin(-r2 / |r|) as the angle of -r2 over the rest of |r|; r1 > 0 on the visible side.
        x = (float)atan2Float(-r2, std::sqrt(r1 * r1 + r3 * r3));
        y = atan2Float(r3, r1);
    } else {
        x = (float)(-r2 / std::sqrt(r1 * r1 + r3 * r3));
        y = r3 / r1;
    }
    out.x = x * dist;
    out.y = y * dist;
    return ProjStatus::OK;
}

ProjStatus inverse(Domain const& d, Point const& in, EarthPoint& out) {
    double dist = d.satDist;
    double ax, ay;
    if (scanAngles(d)) {
        ax = in.x / dist;
        ay = in.y / dist;
    } else {
        ax = std::atan(in.x / dist);
        ay = std::atan(in.y / dist);
    }
    double sx, cx, sy, cy;
    sinCos(ax, sx, cx);
    sinCos(ay, sy, cy);
    double a = d.e ? (sy * sy / d.axisRatio2 + cy * cy) * cx * cx + sx * sx : 1;
    double b = -2 * dist * cx * cy;
    double disc = b * b - 4 * a * d.satK;
    // The line of sight passes beside the earth.
    if (disc < 0)
        return ProjStatus::OFF_MAP;
    float s = (-b - std::sqrt(disc)) / (2 * a);
    double p1 = dist - cy * s * cx;
    double p2 = -s * sx;
    double p3 = s * cx * sy;
    double h = std::sqrt(p1 * p1 + p2 * p2);
    // h > 0 and p1 > 0 where the line of sight meets the earth: the arc tangents of the
    // quotients are the angles of the pairs.
    out.lat = atan2Float(p3, d.e ? h * d.axisRatio2 : h) * Const::RDC;
    out.lon = atan2Float(-p2, p1) * Const::RDC + d.p2;
    return ProjStatus::OK;
}

#if VYK_PROJ_LANES
// A row of the forward four points at a time, the viewpoint's constants held in registers for
// the whole row.
template <bool ELLIPSOID, bool SCAN_ANGLES>
[[gnu::target("avx2")]] void forwardRowOf(Domain const& d, int n, float const* lat, float const* lon,
                                          float* x, float* y, ProjStatus* status) {
    __m256d dist = lanesOf(d.satDist), toRadians = lanesOf(Const::DRC), ratio = lanesOf(d.satRatio);
    __m256d radius = lanesOf(d.radius), minusRadius = lanesOf(-d.radius);
    __m256d axisRatio2 = lanesOf(d.axisRatio2), flattening = lanesOf(1 - d.axisRatio2);
    __m256d const signBit = lanesOf(-0.0), one = lanesOf(1);
    __m128 centreLon = _mm_set1_ps(d.p2);
    for (int i = 0; i < n; i += 4) {
        int count = n - i < 4 ? n - i : 4;
        __m256d sl, cl, sdl, cdl;
        sinCosLanes(_mm256_mul_pd(loadLanes(lat + i, count), toRadians), sl, cl);
        if (ELLIPSOID) {
            __m256d ks = _mm256_mul_pd(sl, axisRatio2);
            __m256d norm = _mm256_div_pd(
                one, _mm256_sqrt_pd(_mm256_add_pd(_mm256_mul_pd(ks, ks), _mm256_mul_pd(cl, cl))));
            sl = _mm256_mul_pd(ks, norm);
            cl = _mm256_mul_pd(cl, norm);
        }
        // The difference of longitudes is a float's, as in the point transform.
        __m128 lons = _mm256_cvtpd_ps(loadLanes(lon + i, count));
        sinCosLanes(_mm256_mul_pd(_mm256_cvtps_pd(_mm_sub_ps(lons, centreLon)), toRadians), sdl, cdl);
        int hidden = _mm256_movemask_pd(_mm256_cmp_pd(_mm256_mul_pd(cl, cdl), ratio, _CMP_LT_OQ));
        __m256d r = radius, minusR = minusRadius;
        if (ELLIPSOID) {
            r = _mm256_div_pd(
                lanesOf(Const::EARTH_MIN),
                _mm256_sqrt_pd(_mm256_sub_pd(one, _mm256_mul_pd(_mm256_mul_pd(flattening, cl), cl))));
            minusR = _mm256_xor_pd(r, signBit);
        }
        __m256d r1 = _mm256_sub_pd(dist, _mm256_mul_pd(_mm256_mul_pd(r, cl), cdl));
        __m256d minusR2 = _mm256_xor_pd(_mm256_mul_pd(_mm256_mul_pd(minusR, cl), sdl), signBit);
        __m256d r3 = _mm256_mul_pd(r, sl);
        __m256d across = _mm256_sqrt_pd(_mm256_add_pd(_mm256_mul_pd(r1, r1), _mm256_mul_pd(r3, r3)));
        __m256d ax, ay;
        if (SCAN_ANGLES) {
            ax = roundToFloat(atan2FloatLanes(minusR2, across));
            ay = atan2FloatLanes(r3, r1);
        } else {
            ax = roundToFloat(_mm256_div_pd(minusR2, across));
            ay = _mm256_div_pd(r3, r1);
        }
        storeLanes(x + i, _mm256_mul_pd(ax, dist), count);
        storeLanes(y + i, _mm256_mul_pd(ay, dist), count);
        for (int k = 0; k < count; ++k)
            status[i + k] = hidden & (1 << k) ? ProjStatus::HIDDEN : ProjStatus::OK;
    }
}
#endif

} // namespace

ProjStatus setupSatelliteView(Domain& d, Projection& variant) {
    d.k1 = 1;
    variant = {forward, inverse};
#if VYK_PROJ_LANES
    if (lanesAvailable())
        variant.forwardRow = d.e ? (scanAngles(d) ? forwardRowOf<true, true> : forwardRowOf<true, false>)
                                 : (scanAngles(d) ? forwardRowOf<false, true> : forwardRowOf<false, false>);
#endif
    // A viewpoint on or inside the earth sees no disc.
    return d.satDist > d.radius && d.satK > 0 ? ProjStatus::OK : ProjStatus::BAD_PARAMETERS;
}

} // namespace projections
} // namespace VYK
