#include "geo/Spline.h"
#include "core/Const.h"
#include "geo/Point.h"
#include "geo/Points.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

using VYK::Const;
using VYK::Point;
using VYK::Points;
using VYK::Spline;

namespace {

constexpr float FM = static_cast<float>(Const::MISS);

// Debian's interpreter, where python3-scipy installs; the python3 first on PATH may be another.
char const* const PYTHON = "/usr/bin/python3";

// A natural cubic spline through the knots by SciPy, evaluated at q. Mode "fn" fits v(t); mode
// "path" takes t and v as the x and y of points and fits both along the distance, giving x and
// y at each q in turn.
char const* const SCRIPT = R"(
import sys
import numpy as np
from scipy.interpolate import CubicSpline
mode, a, b, q = sys.argv[1], *(np.array([float(z) for z in s.split(',')]) for s in sys.argv[2:5])
if mode == 'fn':
    out = CubicSpline(a, b, bc_type='natural')(q)
else:
    d = np.concatenate(([0.0], np.cumsum(np.hypot(np.diff(a), np.diff(b)))))
    out = np.column_stack((CubicSpline(d, a, bc_type='natural')(q), CubicSpline(d, b, bc_type='natural')(q))).ravel()
print(' '.join(repr(float(z)) for z in out))
)";

bool haveScipy() {
    std::string cmd = std::string(PYTHON) + " -c 'import scipy.interpolate' >/dev/null 2>&1";
    return std::system(cmd.c_str()) == 0;
}

std::string join(std::vector<float> const& v) {
    std::ostringstream s;
    s.precision(9);
    for (size_t i = 0; i < v.size(); i++)
        s << (i ? "," : "") << v[i];
    return s.str();
}

std::vector<double> scipy(char const* mode, std::vector<float> const& a, std::vector<float> const& b,
                          std::vector<float> const& q) {
    std::string script = SCRIPT;
    std::string cmd = std::string(PYTHON) + " -c \"" + script + "\" " + mode + " " + join(a) + " " + join(b) +
                      " " + join(q);
    std::vector<double> out;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p)
        return out;
    double v;
    while (fscanf(p, "%lf", &v) == 1)
        out.push_back(v);
    pclose(p);
    return out;
}

Points pointsOf(std::vector<float> const& x, std::vector<float> const& y) {
    Points p;
    for (size_t i = 0; i < x.size(); i++)
        p.add(x[i], y[i]);
    return p;
}

std::vector<float> steps(float from, float to, int n) {
    std::vector<float> q;
    for (int i = 0; i <= n; i++)
        q.push_back(from + (to - from) * i / n);
    return q;
}

} // namespace

TEST(Spline, NaturalCurveAgreesWithScipy) {
    if (!haveScipy())
        GTEST_SKIP() << "SciPy is not installed for " << PYTHON << " (Debian package python3-scipy)";
    struct Set {
        std::vector<float> x, y;
    } sets[] = {
        {{0, 1, 2.5f, 3.6f, 5, 7}, {0, 2, -1, 3, 0.5f, 1}},
        {{1, 1.1f, 3, 3.2f, 8}, {0.84147f, 0.89121f, 0.14112f, -0.05837f, 0.98936f}},
        {{-2, 0, 2}, {4, 0, 4}},
    };
    for (auto const& s : sets) {
        Spline spline(pointsOf(s.x, s.y), Spline::FUNCTION);
        // Beyond the end knots too: both extend the end intervals' cubics.
        std::vector<float> q = steps(s.x.front() - 0.5f, s.x.back() + 0.5f, 40);
        std::vector<double> ref = scipy("fn", s.x, s.y, q);
        ASSERT_EQ(ref.size(), q.size()) << "no answer from " << PYTHON;
        for (size_t i = 0; i < q.size(); i++)
            EXPECT_NEAR(spline.getValue(q[i]), ref[i], 2e-4 * (1 + std::fabs(ref[i]))) << "x = " << q[i];
        EXPECT_FLOAT_EQ(spline.getDist(), s.x.back());
    }
}

TEST(Spline, SmoothPathAgreesWithScipy) {
    if (!haveScipy())
        GTEST_SKIP() << "SciPy is not installed for " << PYTHON << " (Debian package python3-scipy)";
    std::vector<float> x = {0, 2, 3, 1, -2, -3};
    std::vector<float> y = {0, 1, 4, 6, 5, 2};
    Spline spline(pointsOf(x, y), Spline::PATH);
    std::vector<float> q = steps(0.0f, spline.getDist(), 50);
    std::vector<double> ref = scipy("path", x, y, q);
    ASSERT_EQ(ref.size(), 2 * q.size()) << "no answer from " << PYTHON;
    for (size_t i = 0; i < q.size(); i++) {
        Point p;
        spline.getPoint(q[i], p);
        EXPECT_NEAR(p.x, ref[2 * i], 5e-4) << "s = " << q[i];
        EXPECT_NEAR(p.y, ref[2 * i + 1], 5e-4) << "s = " << q[i];
    }
}

TEST(Spline, StraightSegmentsAndRepeatedPoints) {
    // The repeated (1,0) is dropped: three points, two segments.
    Spline lines(pointsOf({0, 1, 1, 1}, {0, 0, 0, 2}), Spline::LINES);
    EXPECT_EQ(lines.getCount(), 3);
    EXPECT_FLOAT_EQ(lines.getDist(), 3.0f);
    Point p;
    lines.getPoint(0.5f, p);
    EXPECT_FLOAT_EQ(p.x, 0.5f);
    EXPECT_FLOAT_EQ(p.y, 0.0f);
    lines.getPoint(2.0f, p);
    EXPECT_FLOAT_EQ(p.x, 1.0f);
    EXPECT_FLOAT_EQ(p.y, 1.0f);
    EXPECT_FLOAT_EQ(lines.getDist(Point(1, 2)), 3.0f);
    EXPECT_EQ(lines.getDist(Point(5, 5)), FM);
    EXPECT_FLOAT_EQ(lines.getDist(1), 1.0f);
    EXPECT_EQ(lines.getDist(3), FM);
    EXPECT_EQ(lines.getDist(-1), FM);

    Spline empty;
    Points none;
    EXPECT_EQ(empty.set(none, Spline::PATH), 0);
    EXPECT_EQ(empty.getDist(), 0.0f);
    EXPECT_EQ(empty.getValue(1.0f), FM);
    EXPECT_EQ(empty.getDist(Point(0, 0)), FM);
    Spline one(pointsOf({2}, {3}), Spline::FUNCTION);
    EXPECT_EQ(one.getValue(7.0f), 3.0f);
}

TEST(Spline, ClosedPath) {
    // A closed square: stored with the corner before the join in front and the second corner
    // after the end.
    Spline square(pointsOf({0, 2, 2, 0, 0}, {0, 0, 2, 2, 0}), Spline::PATH);
    EXPECT_TRUE(square.isClosed());
    EXPECT_EQ(square.getCount(), 7);
    EXPECT_FLOAT_EQ(square.getDist(), 8.0f);
    Point p;
    square.getPoint(0.0f, p);
    EXPECT_NEAR(p.x, 0.0f, 1e-5f);
    EXPECT_NEAR(p.y, 0.0f, 1e-5f);
    square.getPoint(8.0f, p); // round to the start again
    EXPECT_NEAR(p.x, 0.0f, 1e-4f);
    EXPECT_NEAR(p.y, 0.0f, 1e-4f);
    // Distances are counted from the first corner, as getPoint takes them.
    EXPECT_FLOAT_EQ(square.getDist(Point(0, 0)), 0.0f);
    EXPECT_FLOAT_EQ(square.getDist(Point(2, 2)), 4.0f);
    EXPECT_FLOAT_EQ(square.getDist(2), 4.0f);
    square.getPoint(square.getDist(Point(2, 0)), p);
    EXPECT_NEAR(p.x, 2.0f, 1e-4f);
    EXPECT_NEAR(p.y, 0.0f, 1e-4f);
    // The curve bulges outside the square between the corners.
    square.getPoint(1.0f, p);
    EXPECT_LT(p.y, 0.0f);
}
