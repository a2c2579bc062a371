// Tephigrams: temperature across and ln(potential temperature) up, either turned by 45 degrees
// about the reference point (p1 degrees C, p2 mb) with the axes scaled to the grid (43), or
// unrotated (44).

#include "core/Calc.h"
#include "core/Const.h"
#include "geo/Domain.h"
#include "geo/projections/Projection.h"

#include <cmath>

namespace VYK {
namespace diagrams {

namespace {

constexpr float MISS = Const::MISS;
constexpr double ZERO_C = 273.15;

// The pressure at which temperature a (degrees C) has potential temperature theta: the
// inverse of Calc::potTemp, whose exponent it must share for a round trip to come back.
ProjStatus pressureOf(float a, double theta, float& p) {
    double t = a + ZERO_C;
    if (!(t > 0) || !(theta > 0))
        return ProjStatus::OFF_MAP;
    p = std::pow(t / theta, 1 / 0.286) * 1000;
    return ProjStatus::OK;
}

// ln theta of the input pair; OUT_OF_RANGE when it has none (a pressure or temperature <= 0).
ProjStatus logTheta(EarthPoint const& in, float& value) {
    float theta = Calc::potTemp(in.lat + ZERO_C, in.lon);
    if (theta == MISS)
        return ProjStatus::OUT_OF_RANGE;
    value = std::log(theta);
    return ProjStatus::OK;
}

// 43: k1 = 1/((nx-1) dx), k2 = 1/((nx-1) dy), k4 = ln theta of the reference point; the corner
// (vx, vy) of the view is the pivot of the rotation.
ProjStatus forward(Domain const& d, EarthPoint& in, Point& out) {
    float lt;
    if (logTheta(in, lt) != ProjStatus::OK)
        return ProjStatus::OUT_OF_RANGE;
    double vx = d.view.x1, vy = d.view.y1;
    double x = (in.lat - d.p1) * d.k1 + vx;
    double y = (lt - d.k4) * d.k2 + vy;
    double xr = (x + vx) / 2 + (y - vy) / 2;
    double yr = y - (xr - vx);
    out.x = (xr - vx) / d.k1 + d.p1;
    out.y = (yr - vy) / d.k2 + d.k4;
    return ProjStatus::OK;
}

ProjStatus inverse(Domain const& d, Point const& in, EarthPoint& out) {
    double vx = d.view.x1, vy = d.view.y1;
    double x = (in.x - d.p1) * d.k1 + vx;
    double y = (in.y - d.k4) * d.k2 + vy + (x - vx);
    float a = ((x + x) - (y - vy) - vx - vx) / d.k1 + d.p1;
    double theta = std::exp((y - vy) / d.k2 + d.k4);
    float p;
    if (pressureOf(a, theta, p) != ProjStatus::OK)
        return ProjStatus::OFF_MAP;
    out.lat = a;
    out.lon = p;
    return ProjStatus::OK;
}

ProjStatus forwardUnrotated(Domain const&, EarthPoint& in, Point& out) {
    float lt;
    if (logTheta(in, lt) != ProjStatus::OK)
        return ProjStatus::OUT_OF_RANGE;
    out.x = in.lat;
    out.y = lt;
    return ProjStatus::OK;
}

ProjStatus inverseUnrotated(Domain const&, Point const& in, EarthPoint& out) {
    float p;
    if (pressureOf(in.x, std::exp(in.y), p) != ProjStatus::OK)
        return ProjStatus::OFF_MAP;
    out.lat = in.x;
    out.lon = p;
    return ProjStatus::OK;
}

} // namespace

ProjStatus setupTephigram(Domain& d, Projection& variant) {
    // The reference point needs a potential temperature and the axes a grid to scale to.
    float theta0 = Calc::potTemp(d.p1 == MISS ? MISS : d.p1 + ZERO_C, d.p2);
    if (theta0 == MISS || d.nx < 2 || d.dx == MISS || d.dy == MISS || d.dx == 0 || d.dy == 0)
        return ProjStatus::BAD_PARAMETERS;
    d.k1 = 1.0 / ((d.nx - 1) * (double)d.dx);
    d.k2 = 1.0 / ((d.nx - 1) * (double)d.dy);
    d.k4 = std::log(theta0);
    variant = {forward, inverse};
    return ProjStatus::OK;
}

ProjStatus setupTephigramUnrotated(Domain& d, Projection& variant) {
    d.k1 = 1;
    variant = {forwardUnrotated, inverseUnrotated};
    return ProjStatus::OK;
}

} // namespace diagrams
} // namespace VYK
