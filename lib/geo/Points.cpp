/*
 * Keeps a growing list of plane points in two parallel float arrays and works out label positions
 * from them. xs and ys own the arrays; x and y are plain pointers to them and must be set again
 * whenever the arrays are replaced. The first num of max entries are in use. Adding or inserting
 * may replace the arrays, which ends pointers a caller took from x and y; add1() refuses instead
 * when the list is full.
 */
#include "geo/Points.h"

#include "core/Const.h"
#include "core/Vyk.h"
#include "geo/Polygon.h"

#include <algorithm>
#include <cstring>

namespace VYK {

Points::Points() : num(0), max(0), x(nullptr), y(nullptr) { init(25); }

Points::Points(int n) : num(0), max(0), x(nullptr), y(nullptr) { init(n); }

Points::Points(Points const& other) : num(0), max(0), x(nullptr), y(nullptr) { copy(other); }

Points& Points::operator=(Points const& other) {
    if (this != &other)
        copy(other);
    return *this;
}

Points::~Points() = default;

int Points::init() {
    num = 0;
    return 1;
}

// Replaces the arrays and drops the points, unlike init() without a count, which keeps the room.
int Points::init(int n) {
    n = std::max(n, 0);
    xs.reset(new float[n]);
    ys.reset(new float[n]);
    x = xs.get();
    y = ys.get();
    max = n;
    num = 0;
    return 1;
}

int Points::copy(Points const& src) { return copy(src, 0, src.num); }

int Points::copy(Points const& src, int start, int n) {
    // Keep the range inside the source even when the caller did not.
    start = std::clamp(start, 0, std::max(src.num, 0));
    // Ten points with start 8 and n 5 leave n = 2.
    n = std::clamp(n, 0, src.num - start);
    // init() would free the arrays being copied from, so a part of the list itself is moved to the
    // front in place; memmove() allows the overlap.
    if (&src == this) {
        std::memmove(x, x + start, n * sizeof(float));
        std::memmove(y, y + start, n * sizeof(float));
        num = n;
        return 1;
    }
    init(n);
    std::copy(src.x + start, src.x + start + n, x);
    std::copy(src.y + start, src.y + start + n, y);
    num = n;
    return 1;
}

int Points::expand(int n) {
    // Not below num, so no point is lost. Both new arrays exist before a member changes, so a
    // failed allocation leaves the list as it was.
    n = std::max(n, num);
    std::unique_ptr<float[]> nx(new float[n]);
    std::unique_ptr<float[]> ny(new float[n]);
    std::copy(x, x + num, nx.get());
    std::copy(y, y + num, ny.get());
    xs = std::move(nx);
    ys = std::move(ny);
    x = xs.get();
    y = ys.get();
    max = n;
    return 1;
}

int Points::grow(int n) { return num < max ? 1 : expand(std::max(max + n, num + 1)); }

int Points::add(float a, float b) {
    // Growing by half keeps repeated adds cheap: 25, 37, 55. For a max of 0 or 1 half adds
    // nothing, so max + 1 takes over.
    if (num >= max)
        expand(std::max(max * 3 / 2, max + 1));
    x[num] = a;
    y[num] = b;
    num++;
    return 1;
}

int Points::add(Point const& p) {
    grow(10);
    x[num] = p.x;
    y[num] = p.y;
    num++;
    return 1;
}

// Appends a copy of point i; add(0) closes an outline.
int Points::add(int i) {
    if (i < 0 || i >= num)
        return 0;
    // Read before add() may replace the arrays.
    float a = x[i];
    float b = y[i];
    return add(a, b);
}

int Points::add1(Point const& p) {
    if (num >= max)
        return 0;
    x[num] = p.x;
    y[num] = p.y;
    num++;
    return 1;
}

int Points::add1(int k) {
    if (k < 0 || k >= num || num >= max)
        return 0;
    x[num] = x[k];
    y[num] = y[k];
    num++;
    return 1;
}

int Points::set(int i, float a, float b) {
    if (i < 0 || i >= num)
        return 0;
    x[i] = a;
    y[i] = b;
    return 1;
}

int Points::set(int i, Point const& p) { return set(i, p.x, p.y); }

int Points::get(int i, Point& p) const {
    // Negative indexes count from the end: with five points, -2 is point 3.
    if (i < 0)
        i += num;
    if (i < 0 || i >= num)
        return 0;
    p.x = x[i];
    p.y = y[i];
    return 1;
}

Point Points::get(int i) const {
    // Starts as MISS and stays so when the index is out of range.
    Point p;
    get(i, p);
    return p;
}

int Points::remove(int i) {
    if (i < 0 || i >= num)
        return 0;
    std::memmove(x + i, x + i + 1, (num - i - 1) * sizeof(float));
    std::memmove(y + i, y + i + 1, (num - i - 1) * sizeof(float));
    num--;
    return 1;
}

int Points::insert(int i, float a, float b) {
    grow(10);
    // An index beyond either end inserts at that end; num appends.
    i = std::clamp(i, 0, num);
    std::memmove(x + i + 1, x + i, (num - i) * sizeof(float));
    std::memmove(y + i + 1, y + i, (num - i) * sizeof(float));
    x[i] = a;
    y[i] = b;
    num++;
    return 1;
}

int Points::insert(int i, Point const& p) { return insert(i, p.x, p.y); }

int Points::offset(int i, float da, float db) {
    if (i < 0 || i >= num)
        return 0;
    x[i] += da;
    y[i] += db;
    return 1;
}

int Points::offset(float dx, float dy) {
    for (int i = 0; i < num; i++) {
        x[i] += dx;
        y[i] += dy;
    }
    return 1;
}

int Points::within(Point const& p) const { return geo::polygonWithin(x, y, num, p.x, p.y); }

namespace {

// One scan of getCenter along the line v = vc; u is the coordinate along the scan line. The
// candidate between two crossings is tested with the polygon's own inside test, so the label
// lands inside even for a concave outline.
float scanCenter(Points const& list, float const* u, float const* v, float vc, float lo, float hi,
                 bool alongX) {
    // lo and hi come in as the box limits and keep these values when no edge crosses the line.
    int crossings = 0;
    int n = list.num;
    for (int k = 1; k < n; k++) {
        float dv = v[k] - v[k - 1];
        if (dv == 0)
            continue;
        float t = (vc - v[k - 1]) / dv;
        // Leaving out t = 0 but taking t = 1 counts a vertex on the line with the edge that ends
        // there, not also with the one that starts there.
        if (t <= 0 || t > 1)
            continue;
        float ui = t * (u[k] - u[k - 1]) + u[k - 1];
        crossings++;
        if (crossings == 1) {
            lo = ui;
            continue;
        }
        hi = ui;
        float mid = (lo + ui) / 2;
        Point candidate = alongX ? Point(mid, vc) : Point(vc, mid);
        if (list.within(candidate))
            break;
        // The candidate was not inside, so the next gap starts at this crossing.
        lo = ui;
    }
    if (crossings == 1) {
        // A single crossing: the outline is open here, so close it with its last-to-first edge.
        float dv = v[0] - v[n - 1];
        if (dv != 0) {
            float t = (vc - v[n - 1]) / dv;
            if (t > 0 && t <= 1)
                hi = t * (u[0] - u[n - 1]) + u[n - 1];
        }
    }
    return (lo + hi) / 2;
}

} // namespace

int Points::getCenter(Point& p) const {
    p.init();
    if (num < 3)
        return 0;
    float xmin = x[0], xmax = x[0], ymin = y[0], ymax = y[0];
    for (int i = 1; i < num; i++) {
        xmin = std::min(xmin, x[i]);
        xmax = std::max(xmax, x[i]);
        ymin = std::min(ymin, y[i]);
        ymax = std::max(ymax, y[i]);
    }
    // The scan line runs along the shorter side: a box 10 wide and 4 high is cut at its middle x,
    // and y is searched.
    if (xmax - xmin > ymax - ymin) {
        float xc = (xmin + xmax) / 2;
        p.set(xc, scanCenter(*this, y, x, xc, ymin, ymax, false));
    } else {
        float yc = (ymin + ymax) / 2;
        p.set(scanCenter(*this, x, y, yc, xmin, xmax, true), yc);
    }
    return 1;
}

int Points::getCentroid(Point& p) const {
    // An empty list gives 0, 0 and still returns 1.
    p.set(0, 0);
    if (num == 0)
        return 1;
    double sx = x[0];
    double sy = y[0];
    int n = 1;
    for (int i = 1; i < num; i++) {
        // Points equal to the first are left out, so a closing point does not weigh twice: the
        // sums of (0,0), (4,0), (4,3), (0,0) are divided by 3.
        if (x[i] == x[0] && y[i] == y[0])
            continue;
        sx += x[i];
        sy += y[i];
        n++;
    }
    p.set(sx / n, sy / n);
    return 1;
}

int Points::print() const {
    for (int i = 0; i < num; i++)
        Vyk::printf("%d %f,%f\n", i, x[i], y[i]);
    return 1;
}

} // namespace VYK
