/*
 * Interpolates through a list of points, either y over x or, for LINES and PATH, x and y each over
 * the distance along the path. set() prepares everything: it drops repeated neighbours, pads a
 * closed curve with a point at each end, and builds the distances and coefficients that interp()
 * uses for getValue() and getPoint(). Because of the padding, index 1 is the first real point of a
 * closed curve, and path distances are counted from distance[1].
 */
#include "geo/Spline.h"

#include "core/Const.h"
#include "geo/Point.h"
#include "geo/Points.h"

#include <algorithm>
#include <cmath>

namespace VYK {

namespace {

constexpr float FMISS = static_cast<float>(Const::MISS);

} // namespace

Spline::Spline() : count(0), type(LINES), closed(0) {}

Spline::Spline(Points const& points, int t) : count(0), type(LINES), closed(0) { set(points, t); }

Spline::~Spline() = default;

int Spline::initResrc() {
    x.clear();
    y.clear();
    distance.clear();
    coeff1.clear();
    coeff2.clear();
    closed = 0;
    count = 0;
    return 1;
}

int Spline::set(Points const& points, int t) {
    initResrc();
    type = t;
    if (points.num <= 0)
        return 0;
    std::vector<float> px;
    std::vector<float> py;
    for (int i = 0; i < points.num; i++) {
        // Compares with the last point kept, so a run of equal points leaves one and no path
        // interval has equal ends.
        if (i > 0 && points.x[i] == px.back() && points.y[i] == py.back())
            continue;
        px.push_back(points.x[i]);
        py.push_back(points.y[i]);
    }
    int n = static_cast<int>(px.size());
    if (n > 2 && px[0] == px[n - 1] && py[0] == py[n - 1]) {
        // Closed: the point before the join goes in front and the second point after the end,
        // so the curve has neighbours on both sides of the join.
        closed = 1;
        // A, B, C, A is stored as C, A, B, C, A, B, with the real points at 1 to count - 2.
        x.push_back(px[n - 2]);
        y.push_back(py[n - 2]);
        x.insert(x.end(), px.begin(), px.end());
        y.insert(y.end(), py.begin(), py.end());
        x.push_back(px[1]);
        y.push_back(py[1]);
    } else {
        x = px;
        y = py;
    }
    count = static_cast<int>(x.size());

    if (type == LINES || type == PATH) {
        distance.resize(count);
        distance[0] = 0.0f;
        for (int i = 1; i < count; i++)
            distance[i] = distance[i - 1] + std::hypot(x[i] - x[i - 1], y[i] - y[i - 1]);
    }
    if (type == FUNCTION) {
        coeff1 = createCoeffs(x.data(), y.data());
    } else if (type == PATH) {
        coeff1 = createCoeffs(distance.data(), x.data());
        coeff2 = createCoeffs(distance.data(), y.data());
    }
    return 1;
}

std::vector<float> Spline::createCoeffs(float const* t, float const* v) const {
    std::vector<float> c(count, 0.0f);
    if (count < 3 || !t || !v)
        return c;
    std::vector<float> u(count, 0.0f);
    for (int i = 1; i < count - 1; i++) {
        float h0 = t[i] - t[i - 1];
        float h1 = t[i + 1] - t[i];
        float span = t[i + 1] - t[i - 1];
        // Knots that coincide carry no curvature rather than dividing by zero.
        if (h0 == 0 || h1 == 0 || span == 0)
            continue;
        float sigma = h0 / span;
        float p = sigma * c[i - 1] + 2.0f;
        c[i] = (sigma - 1.0f) / p;
        u[i] = (6.0f * ((v[i + 1] - v[i]) / h1 - (v[i] - v[i - 1]) / h0) / span - sigma * u[i - 1]) / p;
    }
    c[count - 1] = 0.0f;
    for (int k = count - 2; k >= 0; k--)
        c[k] = c[k] * c[k + 1] + u[k];
    return c;
}

float Spline::interp(float s, float const* c, float const* t, float const* v) const {
    if (count == 0 || !t || !v)
        return FMISS;
    if (count == 1)
        return v[0];
    // The last knot at or below s; values outside the knots extend the end intervals.
    int i = static_cast<int>(std::upper_bound(t, t + count, s) - t) - 1;
    // An s before the first knot gives -1, raised to 0; one at or past the last gives count - 1,
    // lowered to count - 2 so that i + 1 exists. The binary search needs ascending knots:
    // distances are so by construction, but x values must come in that order from the caller.
    i = std::max(0, std::min(i, count - 2));
    float h = t[i + 1] - t[i];
    float a = s - t[i];
    if (h == 0)
        return v[i];
    if (type == LINES || !c)
        return v[i] + a * (v[i + 1] - v[i]) / h;
    // A cubic in a, giving v[i] at a = 0 and v[i + 1] at a = h. With values 0, 1, 0 at knots 0, 1,
    // 2, s = 0.5 gives 0.6875, where a straight line gives 0.5.
    return v[i] + a * ((v[i + 1] - v[i]) / h - h * (2.0f * c[i] + c[i + 1]) / 6.0f +
                       a * (c[i] / 2.0f + a * (c[i + 1] - c[i]) / (6.0f * h)));
}

float Spline::getValue(float s) const {
    // The PATH coefficients belong to distances, not to x, so there is no y for a given x.
    if (type == PATH)
        return FMISS;
    return interp(s, coeff1.empty() ? nullptr : coeff1.data(), x.data(), y.data());
}

int Spline::getPoint(float s, Point& p) const {
    if (count == 0 || distance.empty()) {
        p.init();
        return 1;
    }
    // The caller's 0 means the first real point, which lies distance[1] after the padding point.
    if (closed)
        s += distance[1];
    float const* c1 = coeff1.empty() ? nullptr : coeff1.data();
    float const* c2 = coeff2.empty() ? nullptr : coeff2.data();
    p.set(interp(s, c1, distance.data(), x.data()), interp(s, c2, distance.data(), y.data()));
    return 1;
}

float Spline::getDist() const {
    if (count == 0)
        return 0.0f;
    // For FUNCTION this is the last x, the end of the parameter, not a length.
    if (type == FUNCTION)
        return x[count - 1];
    // Once around the loop: a unit square has padded distances 0 to 6, so this is 5 - 1 = 4.
    if (closed)
        return distance[count - 2] - distance[1];
    return distance[count - 1];
}

float Spline::getDist(Point const& p) const {
    if (count == 0 || distance.empty())
        return FMISS;
    // On a closed path the distances are counted from the first real point, as getPoint takes them.
    int first = closed ? 1 : 0;
    // Coordinates must match exactly, and the first match counts, so the join of a closed path
    // gives 0 and not the full length.
    for (int i = first; i < count; i++)
        if (x[i] == p.x && y[i] == p.y)
            return distance[i] - distance[first];
    return FMISS;
}

float Spline::getDist(int i) const {
    if (distance.empty() || i < 0 || i >= (closed ? count - 1 : count))
        return FMISS;
    return closed ? distance[i + 1] - distance[1] : distance[i];
}

// Includes the two padding points of a closed curve.
int Spline::getCount() const { return count; }

int Spline::getType() const { return type; }

bool Spline::isClosed() const { return closed != 0; }

} // namespace VYK
