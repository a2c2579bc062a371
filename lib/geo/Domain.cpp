#include "geo/Domain.h"

#include "core/Calc.h"
#include "core/Const.h"
#include "core/String.h"
#include "core/Vyk.h"
#include "geo/EarthPoints.h"
#include "geo/GridPoints.h"
#include "geo/Points.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace VYK {

namespace {

constexpr float MISS = Const::MISS;
constexpr double DMISS = Const::MISS;

// Geostationary radius and its powers, the default viewpoint of the satellite view.
constexpr double GEO_DIST = 421.64;

constexpr double KM_PER_DEGREE = 111.195;

bool isMiss(float v) { return v == MISS; }

// The map projections get the latitude and longitude checks; diagrams take any input pair.
bool isEarthProj(int proj) { return proj >= 1 && proj <= 10; }

double foldOnce(double lon) {
    if (lon > 180)
        return lon - 360;
    if (lon < -180)
        return lon + 360;
    return lon;
}

// Nearly every point is a latitude and longitude already in range, which none of the forward
// transform's checks would change or refuse (MISS lies outside both ranges): one test lets it by.
bool plainEarth(float lat, float lon) { return lat >= -90 && lat <= 90 && lon >= -180 && lon <= 180; }

// Points of a row are done this many at a time, their statuses kept on the stack.
constexpr int ROW_PART = 256;

double wrap360(double dir) {
    if (dir > 360)
        return dir - 360;
    if (dir < 0)
        return dir + 360;
    return dir;
}

} // namespace

// Construction and setting

Domain::Domain() { init(); }

Domain::Domain(DomainVal const& val) {
    init();
    set(val);
}

Domain::Domain(char const* text) {
    init();
    set(text);
}

int Domain::init() {
    DomainVal::init();
    limits.init();
    view.init();
    radius = Const::EARTH_MEAN;
    satDist = GEO_DIST;
    satDist2 = 177780.2896;
    satDist4 = 31605831370.0;
    satK = 173720.943;
    satRatio = DMISS;
    axisRatio = Const::EARTH_MIN / Const::EARTH_MAJ;
    axisRatio2 = axisRatio * axisRatio;
    std1 = 30;
    std2 = 60;
    origX = origY = MISS;
    k1 = k2 = k3 = k4 = DMISS;
    rotLat.init();
    rotLon.init();
    variant = {nullptr, nullptr};
    return 1;
}

int Domain::set(DomainVal const& val) {
    static_cast<DomainVal&>(*this) = val;
    return setParam();
}

int Domain::set(char const* text) {
    init();
    if (text == nullptr)
        return 0;
    char projPart[136] = "";
    int n = std::sscanf(text, "%135[^,],%f,%f,%d,%d,%f,%f", projPart, &clat, &clon, &nx, &ny, &dx, &dy);
    if (n != 7 && n != 1) {
        init();
        return 0;
    }
    char name[32] = "";
    float* params[] = {&p1, &p2, &p3, &p4, &p5};
    e = std::strstr(projPart, ":e") != nullptr;
    std::sscanf(projPart, e ? "%31[^:]:e:%f:%f:%f:%f:%f" : "%31[^:]:%f:%f:%f:%f:%f", name, params[0],
                params[1], params[2], params[3], params[4]);
    proj = getProj(name);
    return setParam();
}

int Domain::set(int nx, int ny) {
    proj = 21;
    clat = clon = 0;
    dx = dy = 1;
    this->nx = nx;
    this->ny = ny;
    return setParam();
}

int Domain::set(EarthPoint const& a, EarthPoint const& b, int nx, int ny) {
    // A grid of one point across has no spacing to derive.
    if (nx < 2 || ny < 2)
        return 0;
    EarthPoint ea = a, eb = b;
    Point pa, pb;
    if (!tran(ea, pa) || !tran(eb, pb) || isMiss(pa.x) || isMiss(pb.x))
        return 0;
    EarthPoint centre;
    if (!tran(Point((pa.x + pb.x) / 2, (pa.y + pb.y) / 2), centre))
        return 0;
    this->nx = nx;
    this->ny = ny;
    dx = std::fabs(pa.x - pb.x) / (nx - 1);
    dy = std::fabs(pa.y - pb.y) / (ny - 1);
    clat = centre.lat;
    clon = centre.lon;
    return setParam();
}

int Domain::setParam() {
    if (isMiss(p2))
        p2 = clon;
    radius = isMiss(p5) ? Const::EARTH_MEAN : p5;
    if (proj == 1 || proj == 11) {
        if (isMiss(p1))
            p1 = clat > 0 ? 90 : -90;
        std1 = p1 >= 0 ? 60 : -60;
        if (!isMiss(p3))
            std1 = p3;
    }
    if (proj == 4 || proj == 9) {
        // A MISS p1 is negative: the southern cone.
        bool north = !isMiss(p1) && p1 >= 0;
        std1 = north ? 30 : -30;
        std2 = north ? 60 : -60;
        if (!isMiss(p3)) {
            std1 = p3;
            // One parallel given: the cone touches the earth there.
            std2 = isMiss(p4) ? p3 : p4;
        }
    }
    if (proj == 10) {
        satDist = isMiss(p3) ? GEO_DIST : p3;
        satDist2 = satDist * satDist;
        satDist4 = satDist2 * satDist2;
        satK = satDist2 - (e ? Const::EARTH_MAJ * Const::EARTH_MAJ : radius * radius);
        satRatio = radius / satDist;
    }
    k1 = DMISS;
    variant = {nullptr, nullptr};
    view.setu(0, 0, 1, 1);
    return setLimits();
}

int Domain::setLimits() {
    Point c;
    tranCenter(c);
    // Without a placed centre or a grid there is no window; MISS limits rather than -9999 +/- w.
    if (isMiss(c.x) || isMiss(c.y) || nx == Const::MISS || ny == Const::MISS || isMiss(dx) || isMiss(dy)) {
        limits.init();
        return 1;
    }
    double hw = (nx - 1) * 0.5 * dx;
    double hh = (ny - 1) * 0.5 * dy;
    limits.x1 = c.x - hw;
    limits.x2 = c.x + hw;
    if (hh < 0) {
        limits.y1 = c.y + hh;
        limits.y2 = c.y - hh;
    } else {
        limits.y1 = c.y - hh;
        limits.y2 = c.y + hh;
    }
    return 1;
}

int Domain::setView(Rect const& r) {
    view = r;
    return 1;
}

// Runs the projection's set-up when the constants are still to be computed. 0 when the
// parameters cannot be projected with.
int Domain::prepare() {
    if (k1 != DMISS && variant.forward != nullptr)
        return 1;
    variant = {nullptr, nullptr};
    // Every map projection divides by the earth radius somewhere.
    if (proj >= 1 && proj <= 11 && !(radius > 0))
        return 0;
    Projection chosen{nullptr, nullptr};
    if (findProjection(proj)(*this, chosen) != ProjStatus::OK || chosen.forward == nullptr)
        return 0;
    variant = chosen;
    if (k1 == DMISS)
        k1 = 1;
    return 1;
}

// Reading

DomainVal Domain::get() const { return *this; }

int Domain::get(DomainVal& val) const {
    val = *this;
    return 1;
}

int Domain::getLimits(Rect& r) const {
    r = limits;
    return 1;
}

Rect Domain::getLimits() const { return limits; }

float Domain::getVert() const { return limits.y2 - limits.y1; }

bool Domain::compare(Domain const& a, Domain const& b) { return DomainVal::compare(a, b); }

bool Domain::compareProj(Domain const& a, Domain const& b) { return DomainVal::compareProj(a, b); }

// Transforms

int Domain::failPlane(Point& out) {
    out.x = out.y = MISS;
    return 0;
}

int Domain::failEarth(EarthPoint& out) {
    out.lat = out.lon = MISS;
    return 0;
}

int Domain::finishPlane(ProjStatus status, float& x, float& y) const {
    if (status == ProjStatus::OK)
        return 1;
    x = y = MISS;
    return 0;
}

int Domain::finishEarth(ProjStatus status, float& lat, float& lon) const {
    // The centre of the azimuthal map: the point is given, but the result counts as a failure.
    if (status == ProjStatus::AT_CENTRE)
        return 0;
    if (status != ProjStatus::OK) {
        lat = lon = MISS;
        return 0;
    }
    if (isEarthProj(proj))
        lon = foldOnce(lon);
    return 1;
}

int Domain::tran(EarthPoint& in, Point& out) {
    if (!plainEarth(in.lat, in.lon)) {
        if (isEarthProj(proj)) {
            if (!isMiss(in.lat) && !(in.lat >= -90 && in.lat <= 90))
                return failPlane(out);
            if (!isMiss(in.lon)) {
                if (!(in.lon >= -3600 && in.lon <= 3600))
                    return failPlane(out);
                while (in.lon > 180)
                    in.lon -= 360;
                while (in.lon < -180)
                    in.lon += 360;
            }
        }
        if (isMiss(in.lat) || isMiss(in.lon)) {
            out.x = out.y = MISS;
            return 1;
        }
    }
    // The constants are checked here and prepare() is called only to compute them: on every
    // point the check costs less than the call.
    if ((k1 == DMISS || variant.forward == nullptr) && !prepare())
        return failPlane(out);
    return finishPlane(variant.forward(*this, in, out), out.x, out.y);
}

int Domain::tran(Point const& in, EarthPoint& out) {
    if (isMiss(in.x) || isMiss(in.y)) {
        out.lat = out.lon = MISS;
        return 1;
    }
    if ((k1 == DMISS || variant.forward == nullptr) && !prepare())
        return failEarth(out);
    return finishEarth(variant.inverse(*this, in, out), out.lat, out.lon);
}

int Domain::tranRow(int n, float const* x, float y, float* lat, float* lon, unsigned char* ok) {
    bool ready = prepare();
    if (!ready || isMiss(y) || variant.inverseRow == nullptr) {
        for (int i = 0; i < n; ++i) {
            EarthPoint e;
            ok[i] = static_cast<unsigned char>(tran(Point(x[i], y), e));
            lat[i] = e.lat;
            lon[i] = e.lon;
        }
        return 1;
    }
    ProjStatus status[ROW_PART];
    for (int first = 0; first < n; first += ROW_PART) {
        int count = std::min(ROW_PART, n - first);
        variant.inverseRow(*this, count, x + first, y, lat + first, lon + first, status);
        for (int k = 0, i = first; k < count; ++k, ++i) {
            if (isMiss(x[i])) {
                lat[i] = lon[i] = MISS;
                ok[i] = 1;
            } else {
                ok[i] = static_cast<unsigned char>(finishEarth(status[k], lat[i], lon[i]));
            }
        }
    }
    return 1;
}

int Domain::tranRow(int n, float const* lat, float const* lon, float* x, float* y, unsigned char* ok) {
    bool ready = prepare();
    ProjStatus status[ROW_PART];
    for (int first = 0; first < n; first += ROW_PART) {
        int count = std::min(ROW_PART, n - first);
        if (ready && variant.forwardRow != nullptr)
            variant.forwardRow(*this, count, lat + first, lon + first, x + first, y + first, status);
        for (int k = 0, i = first; k < count; ++k, ++i) {
            // Points out of range, and every point of a variant without a row, take the point
            // transform with its checks and folds (on a copy: the row's input stays).
            if (ready && variant.forwardRow != nullptr && plainEarth(lat[i], lon[i])) {
                ok[i] = static_cast<unsigned char>(finishPlane(status[k], x[i], y[i]));
            } else {
                EarthPoint e(lat[i], lon[i]);
                Point p;
                ok[i] = static_cast<unsigned char>(tran(e, p));
                x[i] = p.x;
                y[i] = p.y;
            }
        }
    }
    return 1;
}

int Domain::tranCenter(Point& out) {
    EarthPoint c(clat, clon);
    return tran(c, out);
}

int Domain::tran(GridPoint const& in, Point& out) {
    if (isMiss(in.x) || isMiss(in.y))
        return failPlane(out);
    if (proj == 11) {
        out.x = in.x * dx;
        out.y = in.y * dy;
    } else {
        out.x = in.x * dx + limits.x1;
        out.y = limits.y2 - in.y * dy;
    }
    return 1;
}

int Domain::tran(Point const& in, GridPoint& out) {
    return tranGridRow(1, &in.x, &in.y, &out.x, &out.y, nullptr);
}

// The plane to grid step of one point and of a row share this loop: a remap runs it on every
// cell, and the point transform is the row of one.
int Domain::tranGridRow(int n, float const* x, float const* y, float* gx, float* gy,
                        unsigned char* ok) const {
    int all = 1;
    for (int i = 0; i < n; ++i) {
        int done = 1;
        // A zero spacing has no grid to index.
        if (isMiss(x[i]) || isMiss(y[i]) || dx == 0 || dy == 0) {
            gx[i] = gy[i] = MISS;
            done = 0;
        } else if (proj == 11) {
            gx[i] = x[i] / dx;
            gy[i] = y[i] / dy;
        } else {
            double d = x[i] - limits.x1;
            if (proj == 2) {
                if (d < -360)
                    d += 360;
                else if (d > 360)
                    d -= 360;
            }
            gx[i] = d / dx;
            gy[i] = (limits.y2 - y[i]) / dy;
        }
        if (ok)
            ok[i] = static_cast<unsigned char>(done);
        all &= done;
    }
    return all;
}

int Domain::tran(EarthPoint& in, GridPoint& out) {
    Point p;
    tran(in, p);
    tran(p, out);
    return 1;
}

int Domain::tran(GridPoint const& in, EarthPoint& out) {
    Point p;
    if (!tran(in, p))
        failEarth(out);
    else
        tran(p, out);
    return 1;
}

int Domain::tran(EarthPoints const& in, Points& out) {
    out.init();
    if (out.max < in.num)
        out.expand(in.num);
    for (int i = 0; i < in.num; i++) {
        EarthPoint e(in.lat[i], in.lon[i]);
        Point p;
        tran(e, p);
        out.add(p.x, p.y);
    }
    return 1;
}

int Domain::tran(EarthPoints const& in, GridPoints& out) {
    out.init();
    if (out.max < in.num)
        out.expand(in.num);
    for (int i = 0; i < in.num; i++) {
        EarthPoint e(in.lat[i], in.lon[i]);
        GridPoint g;
        if (!tran(e, g))
            g.init();
        out.add(g);
    }
    return 1;
}

int Domain::tran(int code, Point& out) {
    switch (code) {
    case 0:
        return out.set(limits.x1, limits.y2);
    case 1:
        return out.set(limits.x2, limits.y2);
    case 2:
        return out.set(limits.x1, limits.y1);
    case 3:
        return out.set(limits.x2, limits.y1);
    case 4:
        return tranCenter(out);
    default:
        return 0;
    }
}

int Domain::tran(int code, EarthPoint& out) {
    if (code == 4)
        return out.set(clat, clon);
    Point p;
    if (!tran(code, p))
        return 0;
    return tran(p, out);
}

int Domain::tran(int code, GridPoint& out) {
    Point p;
    if (!tran(code, p))
        return 0;
    return tran(p, out);
}

int Domain::translate(Domain& a, Domain& b, Point const& pa, Point& pb) {
    if (compareProj(a, b)) {
        pb = pa;
        return 1;
    }
    EarthPoint e;
    a.tran(pa, e);
    b.tran(e, pb);
    return 1;
}

int Domain::translate(Domain& a, Domain& b, GridPoint const& ga, GridPoint& gb) {
    if (compare(a, b)) {
        gb = ga;
        return 1;
    }
    EarthPoint e;
    a.tran(ga, e);
    b.tran(e, gb);
    return 1;
}

// Position tests

int Domain::within(Point const& p) const { return withinExt(p, 0); }

int Domain::within(EarthPoint const& p) { return withinExt(p, 0); }

int Domain::withinExt(Point const& p, int n) const {
    if (proj == Const::MISS)
        return 1;
    float mx = n * dx, my = n * dy;
    return (p.x >= limits.x1 - mx && p.x <= limits.x2 + mx && p.y >= limits.y1 - my && p.y <= limits.y2 + my)
               ? 1
               : 0;
}

int Domain::withinExt(EarthPoint const& p, int n) {
    if (proj == Const::MISS)
        return 1;
    EarthPoint e = p;
    Point q;
    // A point that cannot be projected lies outside.
    if (!tran(e, q) || isMiss(q.x) || isMiss(q.y))
        return 0;
    return withinExt(q, n);
}

int Domain::where(Point const& p) const {
    if (proj == Const::MISS)
        return 0;
    int col = p.x < limits.x1 ? 0 : (p.x > limits.x2 ? 2 : 1);
    int row = p.y > limits.y2 ? 0 : (p.y < limits.y1 ? 2 : 1);
    return row * 3 + col + 1;
}

int Domain::where(EarthPoint const& p) {
    if (proj == Const::MISS)
        return 0;
    EarthPoint e = p;
    Point q;
    if (!tran(e, q) || isMiss(q.x) || isMiss(q.y))
        return 0;
    return where(q);
}

// Grid changes

int Domain::scaleSize(int nx2, int ny2) {
    if (nx2 < 1 || ny2 < 1)
        return 0;
    double w = (nx - 1) * (double)dx;
    double h = (ny - 1) * (double)dy;
    // A one-point axis has no spacing of its own: the other axis sets it.
    if (nx2 > 1 && (ny2 == 1 || (double)(ny2 - 1) / (nx2 - 1) > h / w)) {
        dx = dy = w / (nx2 - 1);
    } else if (ny2 > 1) {
        dx = (w != 0 ? w * (h / w) : h) / (ny2 - 1);
        dy = h / (ny2 - 1);
    }
    nx = nx2;
    ny = ny2;
    return 1;
}

int Domain::scaleGrid(float f) {
    if (!(f > 0))
        return 0;
    int nx2 = std::max(2, (int)((nx - 1) * f) + 1);
    int ny2 = std::max(2, (int)((ny - 1) * f) + 1);
    dx = (nx - 1) * dx / (nx2 - 1);
    dy = (ny - 1) * dy / (ny2 - 1);
    nx = nx2;
    ny = ny2;
    return 1;
}

int Domain::zoom(Point const& p, float z) {
    // A zero or missing factor would leave no grid; an unplaceable point no centre.
    if (z == 0 || isMiss(z) || !std::isfinite(z))
        return 0;
    EarthPoint c;
    if (!tran(p, c) || isMiss(c.lat) || isMiss(c.lon))
        return 0;
    clat = c.lat;
    clon = c.lon;
    dx /= z;
    dy /= z;
    return setLimits();
}

int Domain::pan(Point const& p) {
    EarthPoint c;
    if (!tran(p, c) || isMiss(c.lat) || isMiss(c.lon))
        return 0;
    clat = c.lat;
    clon = c.lon;
    return setLimits();
}

// Lines across the wrap-around edge

// The x width after which a world map repeats at plane height y; 0 for a plane that does not
// wrap.
float Domain::period(float y) {
    switch (proj) {
    case 2:
        return OFFSET_LL;
    case 3:
        return OFFSET_MERC;
    case 7: {
        double f = radius * radius - (double)y * y;
        return f > 0 ? 4 * std::sqrt(f) : 0;
    }
    case 4:
        // The gap between the two edges of the cut cone at height y. A flat cone (n > 0.5)
        // opens more than half a turn and has no such gap. The southern cone's cut lies above
        // the apex (y > 0), and n is negative for a MISS p1; the width is the same positive
        // distance.
        if (!prepare() || std::fabs(k1) > 0.5)
            return 0;
        return 2 * std::fabs(y) * std::tan(std::fabs(k1) * Const::PI);
    default:
        return 0;
    }
}

int Domain::adjust(Point& p) {
    float half;
    float width;
    if (proj == 2) {
        width = OFFSET_LL;
        half = 180;
    } else if (proj == 3) {
        width = OFFSET_MERC;
        half = OFFSET_MERC / 2;
    } else {
        return 0;
    }
    // A point that failed to place keeps its MISS mark.
    if (isMiss(p.x))
        return 0;
    if (p.x > half) {
        p.x -= width;
        return -1;
    }
    if (p.x < -half) {
        p.x += width;
        return 1;
    }
    return 0;
}

int Domain::adjust(Points& list) {
    int first = 0;
    for (int i = 0; i < list.num; i++) {
        Point p(list.x[i], list.y[i]);
        int r = adjust(p);
        if (i == 0)
            first = r;
        list.x[i] = p.x;
    }
    return first;
}

int Domain::wrapLine(Point& a, Point& b) {
    if (isMiss(a.x) || isMiss(b.x))
        return 0;
    float w = period(a.y);
    if (w == 0)
        return 0;
    float d = a.x - b.x;
    if (d > w / 4) {
        b.x += w;
        return 1;
    }
    if (d < -w / 4) {
        b.x -= w;
        return -1;
    }
    return 0;
}

int Domain::wrapLine(Points& list) {
    if (list.num < 2)
        return 0;
    float w = period(list.y[0]);
    if (w == 0)
        return 0;
    int first = 0;
    int prev = -1;
    for (int i = 0; i < list.num; i++) {
        // Points that failed to place are skipped, and keep their MISS mark; the line goes on
        // from the last placed point.
        if (isMiss(list.x[i]))
            continue;
        if (prev >= 0) {
            float d = list.x[prev] - list.x[i];
            int shift = d > w / 4 ? 1 : (d < -w / 4 ? -1 : 0);
            list.x[i] += shift * w;
            if (first == 0)
                first = shift;
        }
        prev = i;
    }
    return first;
}

int Domain::offsetLine(Point& a, Point& b, int dir) {
    if (dir == 0)
        return 0;
    float w = period(a.y);
    if (w == 0)
        return 1;
    float shift = dir == 1 ? -w : w;
    if (!isMiss(a.x))
        a.x += shift;
    if (!isMiss(b.x))
        b.x += shift;
    return 1;
}

int Domain::offsetLine(Points& list, int dir) {
    if (dir == 0)
        return 0;
    if (list.num == 0)
        return 1;
    float w = period(list.y[0]);
    if (w == 0)
        return 1;
    float shift = dir == 1 ? -w : w;
    for (int i = 0; i < list.num; i++)
        if (!isMiss(list.x[i]))
            list.x[i] += shift;
    return 1;
}

// Directions

float Domain::adjustDir(float dir, Point const& p) {
    if (isMiss(dir))
        return MISS;
    if (proj != 1 && proj != 4 && proj != 10)
        return dir;
    if (isMiss(p.x) || isMiss(p.y) || !prepare())
        return MISS;
    double out = dir;
    if (proj == 1) {
        bool north = p1 >= 0;
        if (p.x == 0 && p.y == 0)
            out = north ? dir - p2 : dir + p2;
        else
            out = north ? dir - std::atan2(p.x, -p.y) * Const::RDC : dir + std::atan2(p.x, p.y) * Const::RDC;
    } else if (proj == 4) {
        // North points at the apex of a northern cone and away from that of a southern one.
        double a = projections::lambertApex(*this);
        out = dir + std::atan2(-a * p.x, -a * p.y) * Const::RDC;
    } else {
        // The satellite view has no closed form: step 1 km along the direction and look where
        // the step lands on the plane.
        EarthPoint e;
        if (!tran(p, e))
            return MISS;
        EarthPoint moved;
        offsetLatLon(e, dir, 1, moved);
        Point q;
        if (!tran(moved, q) || isMiss(q.x))
            return MISS;
        out = std::atan2(q.x - p.x, q.y - p.y) * Const::RDC;
    }
    return wrap360(out);
}

float Domain::adjustDir(float dir, EarthPoint const& p) {
    EarthPoint e = p;
    Point q;
    if (!tran(e, q))
        return isMiss(dir) ? MISS : (proj == 1 || proj == 4 || proj == 10 ? MISS : dir);
    return adjustDir(dir, q);
}

float Domain::unadjustDir(float dir, Point const& p) {
    if (isMiss(dir))
        return MISS;
    if (proj != 1 && proj != 4)
        return dir;
    if (isMiss(p.x) || isMiss(p.y) || !prepare())
        return MISS;
    double out;
    if (proj == 1) {
        bool north = p1 >= 0;
        if (p.x == 0 && p.y == 0)
            out = north ? dir + p2 : dir - p2;
        else
            out = north ? dir + std::atan2(p.x, -p.y) * Const::RDC : dir - std::atan2(p.x, p.y) * Const::RDC;
    } else {
        double a = projections::lambertApex(*this);
        out = dir - std::atan2(-a * p.x, -a * p.y) * Const::RDC;
    }
    return wrap360(out);
}

float Domain::unadjustDir(float dir, EarthPoint const& p) {
    EarthPoint e = p;
    Point q;
    if (!tran(e, q))
        return isMiss(dir) ? MISS : (proj == 1 || proj == 4 ? MISS : dir);
    return unadjustDir(dir, q);
}

float Domain::direct(Point const& a, Point const& b) {
    if (isMiss(a.x) || isMiss(a.y) || isMiss(b.x) || isMiss(b.y))
        return MISS;
    double dir = std::atan2(b.x - a.x, b.y - a.y) * Const::RDC;
    if (proj == 1)
        dir += p1 >= 0 ? std::atan2(a.x, -a.y) * Const::RDC : -std::atan2(a.x, a.y) * Const::RDC;
    return dir;
}

float Domain::getMapFactor(EarthPoint const& p) {
    if (proj == 1 || proj == 11) {
        if (isMiss(p.lat))
            return MISS;
        double s = std::sin((p1 > 0 ? p.lat : -p.lat) * Const::DRC);
        // Infinite at the opposite pole.
        return 1 + s > 1e-6 ? 1.866 / (1 + s) : MISS;
    }
    if (proj == 3) {
        if (isMiss(p.lat))
            return MISS;
        return 1 / std::cos(p.lat * Const::DRC);
    }
    return 1;
}

int Domain::offsetLatLon(EarthPoint const& p, float dir, float dist, EarthPoint& out) {
    if (isMiss(p.lat) || isMiss(p.lon) || isMiss(dir) || isMiss(dist)) {
        out.lat = out.lon = MISS;
        return 0;
    }
    float north = dist * std::cos(dir * Const::DRC);
    float east = dist * std::sin(dir * Const::DRC);
    float lat = p.lat + north / KM_PER_DEGREE;
    float lon = p.lon + east / (std::cos(p.lat * Const::DRC) * KM_PER_DEGREE);
    out.lat = lat;
    out.lon = lon;
    return 1;
}

int Domain::offset(Point const& p, float dir, float dist, Point& out) {
    EarthPoint e;
    if (!tran(p, e) || isMiss(e.lat))
        return failPlane(out);
    EarthPoint moved;
    if (!offsetLatLon(e, dir, dist, moved))
        return failPlane(out);
    return tran(moved, out);
}

float Domain::calcEarthDist(EarthPoint const& a, EarthPoint const& b) {
    return Calc::earthDist(a.lat, a.lon, b.lat, b.lon);
}

// Text and debugging

int Domain::print() const { return DomainVal::print(); }

int Domain::printLimits() const {
    return Vyk::printf("(%f,%f)-(%f,%f)\n", limits.x1, limits.y1, limits.x2, limits.y2);
}

} // namespace VYK
