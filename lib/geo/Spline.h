#ifndef VYK_GEO_SPLINE_H
#define VYK_GEO_SPLINE_H

#include <vector>

namespace VYK {

class Point;
class Points;

// A curve through a list of points: straight segments along them (type 0), a natural cubic
// spline y(x) (type 1), or a smooth path with x and y natural cubic splines of the distance
// along the points (type 2). A list whose last point repeats its first is a closed path: it is
// stored with one point added at each end so that the curve runs smoothly through the join.
class Spline {
public:
    enum Type { LINES = 0, FUNCTION = 1, PATH = 2 };

    Spline();
    Spline(Points const& points, int type);
    ~Spline();

    int initResrc();
    int set(Points const& points, int type); // 0 for an empty point list

    float getValue(float x) const;         // y(x) of a type 1 curve
    int getPoint(float s, Point& p) const; // the point at distance s along a path
    float getDist() const;                 // total length (the last x for type 1)
    float getDist(Point const& p) const;   // distance of the first stored point equal to p
    float getDist(int i) const;            // distance of point i of the kept points

    // Evaluation at s over knots t with values v and second derivatives c (none for type 0).
    float interp(float s, float const* c, float const* t, float const* v) const;
    // Second derivatives of the natural cubic spline through (t[i], v[i]).
    std::vector<float> createCoeffs(float const* t, float const* v) const;

    int getCount() const;
    int getType() const;
    bool isClosed() const;

private:
    int count;
    int type;
    std::vector<float> x;
    std::vector<float> y;
    std::vector<float> distance;
    std::vector<float> coeff1; // y(x) for type 1, x(distance) for type 2
    std::vector<float> coeff2; // y(distance) for type 2
    int closed;
};

} // namespace VYK

#endif
