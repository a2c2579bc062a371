// Operations that depend on where the grid points lie: wind speed, direction and components,
// their rotation between the grid's plane, the earth and another plane, grids of positions,
// and interpolation onto another domain.
#include "core/Calc.h"
#include "core/Const.h"
#include "core/StrLib.h"
#include "fields/FieldCalc.h"
#include "fields/Grid.h"
#include "geo/Domain.h"
#include "geo/EarthPoint.h"
#include "geo/GridPoint.h"
#include "geo/Point.h"

#include <cmath>
#include <string>

namespace VYK {

namespace {

constexpr float FMISS = static_cast<float>(Const::MISS);

bool isMiss(float v) { return v == FMISS; }
float finite(float v) { return std::isfinite(v) ? v : FMISS; }

// Data indexes serve directly as grid coordinates: the value at j * nx + i belongs to the grid
// point (i, j).
GridPoint at(int i, int j) { return GridPoint(static_cast<float>(i), static_cast<float>(j)); }

// Equal domains are required because both grids are read at the same index, which must mean the
// same place. The data tests come first and end the check early.
bool pairReady(Grid& a, Grid& b) { return a.isData() && b.isData() && FieldCalc::isDomainEqual(a, b); }

// Every wind of a component pair given a new direction at the same speed: newDir(i, j, dir)
// turns the direction at grid point (i, j). Points where either component is missing stay.
template <class Turn> void turnWinds(Grid& u, Grid& v, Turn newDir) {
    int nx = u.getNx(), ny = u.getNy();
    float* pu = u.getData();
    float* pv = v.getData();
    for (int j = 0; j < ny; j++)
        for (int i = 0; i < nx; i++) {
            // Rows follow one another with i running fastest: with nx = 10, point (3, 2) is value
            // 23.
            long long k = static_cast<long long>(j) * nx + i;
            if (isMiss(pu[k]) || isMiss(pv[k]))
                continue;
            // Speed and direction are both taken from the old pair before either component is
            // overwritten; computing one after the store to pu[k] would mix old and new values.
            float s = Calc::windSpd(pu[k], pv[k]);
            float dir = newDir(i, j, Calc::windDir(pu[k], pv[k]));
            pu[k] = finite(Calc::windU(dir, s));
            pv[k] = finite(Calc::windV(dir, s));
        }
}

// One wind component from an earth-relative direction, made grid-relative first when asked.
int component(Grid& out, Grid& dir, Grid& spd, int grid, char const* name, float (*fn)(float, float)) {
    if (!pairReady(dir, spd) || !FieldCalc::start(out, dir))
        return 0;
    std::string units = dir.getUnits();
    FieldCalc::setInfo(out, name, units.c_str());
    int nx = out.getNx(), ny = out.getNy();
    float const* d = dir.getData();
    float const* s = spd.getData();
    float* o = out.getData();
    for (int j = 0; j < ny; j++)
        for (int i = 0; i < nx; i++) {
            long long k = static_cast<long long>(j) * nx + i;
            if (isMiss(d[k]) || isMiss(s[k]))
                continue;
            float direction = d[k];
            // The angle between north and the grid's y axis changes over a map, so the direction
            // is turned with the plane position of each point, not by one angle for the grid.
            if (grid) {
                Point p;
                out.tran(at(i, j), p);
                direction = out.adjustDir(direction, p);
            }
            // The function passed in is the only difference between the two components, so windU
            // and windV share all the rest.
            o[k] = finite(fn(direction, s[k]));
        }
    return 1;
}

struct Locate {
    char const* what;
    char const* label;
    char const* units; // empty: the copied units stay
};
// The letters of these names also steer locatePoint: a leading 'l' means an earth position, with
// 'a' or 'o' next, and the fifth letter tells x from y. A new row must fit those tests.
constexpr Locate LOCATES[] = {{"lat", "Latitude (deg)", "deg"},
                              {"lon", "Longitude (deg)", "deg"},
                              {"projx", "Projection X", ""},
                              {"projy", "Projection Y", ""}};

} // namespace

// Turning a wind does not change its speed, so no earth flag and no point positions are needed
// here.
int FieldCalc::windSpd(Grid& out, Grid& u, Grid& v) {
    if (!pairReady(u, v) || !start(out, u))
        return 0;
    std::string units = u.getUnits();
    setInfo(out, "wspd", units.c_str());
    float const* pu = u.getData();
    float const* pv = v.getData();
    float* o = out.getData();
    long long n = static_cast<long long>(out.getNx()) * out.getNy();
    for (long long k = 0; k < n; k++)
        if (!isMiss(pu[k]) && !isMiss(pv[k]))
            o[k] = finite(Calc::windSpd(pu[k], pv[k]));
    return 1;
}

int FieldCalc::windDir(Grid& out, Grid& u, Grid& v, int earth) {
    if (!pairReady(u, v) || !start(out, u))
        return 0;
    std::string units = u.getUnits();
    setInfo(out, "wdir", units.c_str());
    int nx = out.getNx(), ny = out.getNy();
    float const* pu = u.getData();
    float const* pv = v.getData();
    float* o = out.getData();
    for (int j = 0; j < ny; j++)
        for (int i = 0; i < nx; i++) {
            long long k = static_cast<long long>(j) * nx + i;
            if (isMiss(pu[k]) || isMiss(pv[k]))
                continue;
            // A calm has no direction and is stored as 0. Leaving before the earth turn keeps it
            // at exactly 0, where a turn by 15 degrees would make it look like a real direction.
            if (pu[k] == 0 && pv[k] == 0) {
                o[k] = 0;
                continue;
            }
            float dir = Calc::windDir(pu[k], pv[k]);
            if (earth) {
                Point p;
                out.tran(at(i, j), p);
                // This is the reverse of the adjustDir step in component(): from the grid's plane
                // back to the earth.
                dir = out.unadjustDir(dir, p);
            }
            o[k] = finite(dir);
        }
    return 1;
}

int FieldCalc::windU(Grid& out, Grid& dir, Grid& spd, int grid) {
    // The Calc:: prefix matters: inside this member a bare windU would name FieldCalc::windU
    // itself.
    return component(out, dir, spd, grid, "uwnd", Calc::windU);
}

int FieldCalc::windV(Grid& out, Grid& dir, Grid& spd, int grid) {
    return component(out, dir, spd, grid, "vwnd", Calc::windV);
}

// Rewrites u and v in place. A return of 0 means either refused input or nothing to turn, so it is
// not always a failure.
int FieldCalc::adjustDir(Grid& u, Grid& v, Domain& target, int earth) {
    if (!u.isData() || !v.isData() || !isDomainEqual(u, v))
        return 0;
    // Grid-relative components on the target's own grid are already right.
    if (!earth && isDomainEqual(u, target))
        return 0;
    Domain domain = u.getDomain();
    turnWinds(u, v, [&](int i, int j, float dir) {
        // Only earth == 1 marks the winds as earth-relative already. The early return above tests
        // for 0 instead, so a value such as 2 is turned from the grid's plane even when both
        // domains are equal.
        if (earth != 1) {
            Point p;
            domain.tran(at(i, j), p);
            dir = domain.unadjustDir(dir, p);
        }
        // The target needs the point's position in its own plane, so the point goes from the grid
        // to latitude and longitude and from there to q. If a wind of 270 on the grid is 260 on
        // the earth and the target adds 5, the result is 265.
        EarthPoint e;
        Point q;
        domain.tran(at(i, j), e);
        target.tran(e, q);
        return target.adjustDir(dir, q);
    });
    return 1;
}

// Takes earth-relative components and makes them relative to their own grid, in place. Nothing
// here marks the pair as turned, so a second call turns it again.
int FieldCalc::adjustUV(Grid& u, Grid& v) {
    if (!pairReady(u, v))
        return 0;
    Domain domain = u.getDomain();
    turnWinds(u, v, [&](int i, int j, float dir) {
        Point p;
        domain.tran(at(i, j), p);
        return domain.adjustDir(dir, p);
    });
    return 1;
}

int FieldCalc::locatePoint(Grid& out, Grid& in, char const* what) {
    Locate const* kind = nullptr;
    for (auto const& l : LOCATES)
        if (StrLib::equal(what, l.what))
            kind = &l;
    // An unknown name is refused before start(), so out is left untouched.
    if (!kind || !start(out, in))
        return 0;
    out.setInfo(kind->label);
    if (*kind->units)
        out.setUnits(kind->units);
    int nx = out.getNx(), ny = out.getNy();
    float* o = out.getData();
    for (int j = 0; j < ny; j++)
        for (int i = 0; i < nx; i++) {
            float& x = o[static_cast<long long>(j) * nx + i];
            if (kind->what[0] == 'l') {
                EarthPoint e;
                // Where the projection gives no earth position, the point keeps what start() left
                // there.
                if (!in.tran(at(i, j), e))
                    continue;
                // One turn is added or taken off to bring the longitude within -180 to 180: 190
                // becomes -170 and -190 becomes 170, while -180 and 180 both stay.
                float lon = e.lon < -180 ? e.lon + 360 : e.lon > 180 ? e.lon - 360 : e.lon;
                x = finite(kind->what[1] == 'a' ? e.lat : lon);
            } else {
                Point p;
                if (!in.tran(at(i, j), p))
                    continue;
                x = finite(kind->what[4] == 'x' ? p.x : p.y);
            }
        }
    return 1;
}

int FieldCalc::remap(Grid& out, Domain& domain, Grid& in) {
    // The order matters: copyInfo brings the input's domain along, setDomain then replaces it, and
    // allocData comes last because the final domain sets the number of points.
    out.copyInfo(in);
    // A domain without a projection means no remapping: out keeps the input's grid and receives
    // its values index by index.
    bool onDomain = domain.get().proj != Const::MISS;
    if (onDomain)
        out.setDomain(domain);
    if (!out.allocData())
        return 0;
    int nx = out.getNx(), ny = out.getNy();
    float* o = out.getData();
    Domain target = out.getDomain();
    for (int j = 0; j < ny; j++)
        for (int i = 0; i < nx; i++) {
            float& x = o[static_cast<long long>(j) * nx + i];
            if (!onDomain) {
                x = in.getValue(i, j);
                continue;
            }
            // The loop runs over the target's points and looks each one up in the input by
            // latitude and longitude, so no target point is passed over, however the two grids
            // differ in spacing.
            EarthPoint e;
            if (target.tran(at(i, j), e))
                x = finite(in.getValue(e));
        }
    return 1;
}

} // namespace VYK
