// Mollweide projection (7), scaled so that the equator spans 4R and the central meridian 2R.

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

// The equation t + sin t = pi sin(lat) is solved with pi to the last digit of a double: with
// Const::PI's thirteen digits the right side passes pi, the largest value of the left, within
// 1e-5 degrees of a pole, and the equation has no root there.
constexpr double PI = 3.14159265358979323846;

// Beyond 60 degrees of latitude the angle t runs into pi with a vertical tangent (pi - t grows
// as the 2/3 power of the distance to the pole), which no polynomial in the latitude follows;
// there the start is built on the cube root of the colatitude instead.
constexpr double POLAR = PI / 3;

// The half angle theta = t / 2 at |lat| = phi <= POLAR (radians), with sin(phi) given.
//
// The start t0 = phi P(phi^2) is a Chebyshev fit of t / phi within 2e-8, so that one Newton
// step, whose error is about the square of the start's, leaves some 1e-15. Nothing of the start
// waits for sin(phi): the two sine-cosine pairs run side by side. The step is taken on the half
// angle (sin t = 2 s c, 1 + cos t = 2 c^2), and its correction h to theta is applied to sin and
// cos of theta0 by the angle-sum formulas to second order in h instead of by a third sine and
// cosine.
void equatorial(double phi, double sinPhi, double& sinTheta, double& cosTheta) {
    double x = phi * phi;
    double p = 0.00025212189056525633;
    p = p * x - 0.00018645373233442596;
    p = p * x + 0.00098096806553676024;
    p = p * x + 0.0023840058877313282;
    p = p * x + 0.011009041698146572;
    p = p * x + 0.061180924341207704;
    p = p * x + 1.570796346301825;
    double t = phi * p;
    double s, c;
    sinCos(t / 2, s, c);
    double h = -(t + 2 * s * c - PI * sinPhi) / (4 * c * c);
    sinTheta = s + c * h - s * h * h / 2;
    cosTheta = c - s * h - c * h * h / 2;
}

// The same nearer a pole, on u = pi - t, which solves u - sin u = pi (1 - sin phi): with the
// colatitude psi, u0 = y K(y) of y = psi^(2/3), a fit of u / y within 6e-8. The right side is
// taken as pi cos^2 / (1 + sin), which keeps its digits where sin phi nears 1, and
// theta = pi/2 - u/2, so that sin theta = cos(u/2) and cos theta = sin(u/2). At the pole
// itself u is 0 and no step is taken.
void polar(double phi, double sinPhi, double cosPhi, double& sinTheta, double& cosTheta) {
    // Const::DRC is a hair above pi/180: latitude 90 lies just past the pole.
    double psi = std::max(PI / 2 - phi, 0.0);
    double v = std::cbrt(psi);
    double y = v * v;
    double k = -0.0039123743056717193;
    k = k * y + 0.024388545673892904;
    k = k * y - 0.056912953651122131;
    k = k * y + 0.15682139850157376;
    k = k * y + 1.4121722938100947e-5;
    k = k * y + 2.1123068935417377;
    double u = y * k;
    double rhs = PI * cosPhi * cosPhi / (1 + sinPhi);
    double s, c;
    sinCos(u / 2, s, c);
    double h = s > 0 ? -(u - 2 * s * c - rhs) / (4 * s * s) : 0;
    cosTheta = s + c * h - s * h * h / 2;
    sinTheta = c - s * h - c * h * h / 2;
}

ProjStatus forward(Domain const& d, EarthPoint& in, Point& out) {
    double phi = std::fabs(in.lat * Const::DRC);
    double sinPhi, cosPhi;
    sinCos(phi, sinPhi, cosPhi);
    double sinTheta, cosTheta;
    if (phi <= POLAR)
        equatorial(phi, sinPhi, sinTheta, cosTheta);
    else
        polar(phi, sinPhi, cosPhi, sinTheta, cosTheta);
    sinTheta = std::copysign(sinTheta, (double)in.lat);
    double dlon = in.lon - d.p2;
    if (dlon > 180)
        dlon -= 360;
    else if (dlon < -180)
        dlon += 360;
    out.x = std::fabs(in.lat) > 89.99f ? 0 : d.radius * dlon / 90 * cosTheta;
    out.y = d.radius * sinTheta;
    return ProjStatus::OK;
}

ProjStatus inverse(Domain const& d, Point const& in, EarthPoint& out) {
    // The reciprocal first: it is computed beside the roots below instead of after them.
    double perRadius = 1 / d.radius;
    float u = in.y * perRadius;
    if (!(u >= -1 && u <= 1))
        return ProjStatus::OFF_MAP;
    // sin theta is u itself; cos theta from (1 - u)(1 + u), exact for a float u.
    double cosTheta = std::sqrt((1 - (double)u) * (1 + (double)u));
    // A pole is a single point of the map: only x = 0 lies on it.
    double c = cosTheta > 0 ? in.x * perRadius / cosTheta : in.x == 0 ? 0 : INFINITY;
    if (!(c >= -2 && c <= 2))
        return ProjStatus::OFF_MAP;
    double theta = atan2Float(u, cosTheta);
    double v = (2 * u * cosTheta + 2 * theta) / PI;
    // At the poles v is 1 but for rounding.
    if (std::fabs(v) > 1 && std::fabs(v) < 1 + 1e-9)
        v = v > 0 ? 1 : -1;
    if (!(v >= -1 && v <= 1))
        return ProjStatus::OFF_MAP;
    out.lon = 90 * c + d.p2;
    out.lat = atan2Float(v, std::sqrt((1 - v) * (1 + v))) * Const::RDC;
    return ProjStatus::OK;
}

} // namespace

ProjStatus setupMollweide(Domain& d, Projection& variant) {
    d.k1 = 1;
    variant = {forward, inverse};
    return ProjStatus::OK;
}

} // namespace projections
} // namespace VYK
