#include "fields/GridBox.h"

#include "core/Const.h"
#include "core/Vyk.h"
#include "fields/FieldCalc.h"
#include "fields/Grid.h"
#include "geo/Domain.h"
#include "geo/GridPoint.h"

#include <cmath>

namespace VYK {

namespace {

constexpr float FMISS = static_cast<float>(Const::MISS);

// Corners at t = 0 and t = 1 of each side, and the corner whose exact level value it reports.
struct Side {
    int start;
    int end;
    int reported;
    float reportedT; // the position of the reported corner along the side
};
constexpr Side SIDES[4] = {{0, 1, 0, 0.0f}, {3, 1, 1, 1.0f}, {2, 3, 3, 1.0f}, {2, 0, 2, 0.0f}};

// Corners from the positions the grid keeps for this plot, its own plane when it is drawn on
// its own domain, or its plane translated into the plot's.
void locate(GridBox& box, Grid& grid, Domain& plot, int i, int j) {
    int const di[4] = {0, 1, 0, 1};
    int const dj[4] = {0, 0, 1, 1};
    if (grid.isLocate(plot)) {
        for (int k = 0; k < 4; k++)
            box.loc[k] = grid.getLocate(i + di[k], j + dj[k]);
        return;
    }
    bool own = FieldCalc::isDomainEqual(grid, plot);
    for (int k = 0; k < 4; k++) {
        int ci = i + di[k], cj = j + dj[k];
        Point p(FMISS, FMISS);
        grid.tran(GridPoint(static_cast<float>(ci), static_cast<float>(cj)), p);
        if (own) {
            box.loc[k].set(p.x, p.y);
        } else {
            Point q(FMISS, FMISS);
            if (p.x != FMISS)
                grid.tran(p, plot, q);
            box.loc[k].set(q.x, q.y);
        }
    }
}

// The width of the plot at the seam, at the height of corner 0: a whole turn of longitude for
// the cylindrical maps; for Mollweide the width of the ellipse at that height, which is what
// the projection itself wraps by.
float seamShift(Domain& plot, float y) {
    switch (plot.proj) {
    case 2:
        return Domain::OFFSET_LL;
    case 3:
        return Domain::OFFSET_MERC;
    case 7: {
        double f = plot.radius * plot.radius - static_cast<double>(y) * y;
        return f > 0 ? static_cast<float>(4 * std::sqrt(f)) : 0.0f;
    }
    default:
        return 0.0f;
    }
}

// A cell whose corners lie on both sides of the seam is moved to its eastern side, so it is
// contoured whole instead of across the whole map. A corner that failed to place keeps its
// missing mark.
void unwrap(GridBox& box, Domain& plot) {
    float shift = seamShift(plot, box.loc[0].y);
    if (shift == 0 || box.loc[0].x == FMISS)
        return;
    for (int k = 1; k < 4; k++)
        if (box.loc[k].x != FMISS && std::fabs(box.loc[0].x - box.loc[k].x) > 50)
            box.wrap = 1;
    if (!box.wrap)
        return;
    for (Point& p : box.loc)
        if (p.x != FMISS && p.x < 0)
            p.x += shift;
}

bool atEnd(float t) { return t == 0.0f || t == 1.0f; }

// Where side s of the cell meets its level, from the level's position along the side.
void placeCrossing(GridBox const& box, int s, Point& p) {
    float t = box.side[s];
    Point const& a = box.loc[SIDES[s].start];
    Point const& b = box.loc[SIDES[s].end];
    p.x = a.x + t * (b.x - a.x);
    p.y = a.y + t * (b.y - a.y);
}

} // namespace

GridBox::GridBox() {
    for (int k = 0; k < 4; k++) {
        val[k] = FMISS;
        loc[k].set(FMISS, FMISS);
    }
    proj = Const::MISS;
    min = max = FMISS;
    init();
    initLevel();
}

int GridBox::init() {
    wrap = 0;
    nudge = FMISS;
    return 1;
}

int GridBox::set(Grid& grid, Domain& plot, int i, int j) {
    float v[4] = {grid.getValue(i, j), grid.getValue(i + 1, j), grid.getValue(i, j + 1),
                  grid.getValue(i + 1, j + 1)};
    locate(*this, grid, plot, i, j);
    Point c[4] = {loc[0], loc[1], loc[2], loc[3]};
    return set(v, c, plot);
}

int GridBox::set(float const* values, Point const* corners, Domain& plot) {
    for (int k = 0; k < 4; k++) {
        val[k] = values[k];
        loc[k] = corners[k];
    }
    proj = plot.proj;
    wrap = 0;
    if (proj == 2 || proj == 3 || proj == 7)
        unwrap(*this, plot);
    min = max = FMISS;
    for (float v : val) {
        if (v == FMISS)
            continue;
        if (min == FMISS || v < min)
            min = v;
        if (max == FMISS || v > max)
            max = v;
    }
    return 1;
}

int GridBox::set(Grid& grid, Domain& plot, int i, int j, float lev) {
    set(grid, plot, i, j);
    return setLevel(lev);
}

int GridBox::initLevel() {
    level = FMISS;
    nside = 0;
    for (int k = 0; k < 4; k++) {
        side[k] = -2;
        cross[k] = -1;
    }
    equal = -2;
    tside = 0;
    return 1;
}

int GridBox::setLevel(float lev) {
    initLevel();
    level = lev;
    if (lev < min) {
        equal = -1;
        return 0;
    }
    if (lev > max) {
        equal = 1;
        return 0;
    }
    equal = 0;
    if (!isDataValid())
        return 0;
    // A level through a grid point would cross there twice or not at all; lowering the value a
    // little puts the crossing just beside the point.
    for (float& v : val) {
        if (v != lev)
            continue;
        if (nudge == FMISS)
            nudge = v * 5e-5f;
        v -= nudge;
    }
    int ends = 0;
    for (int s = 0; s < 4; s++) {
        float a = val[SIDES[s].start], b = val[SIDES[s].end];
        bool atCorner = val[SIDES[s].reported] == lev;
        if (b - a == 0) {
            side[s] = atCorner ? -4 : -5;
            ends += atCorner;
        } else if (atCorner) {
            side[s] = -1;
        } else {
            float t = (lev - a) / (b - a);
            side[s] = t < 0 ? -2 : (t > 1 ? -3 : t);
        }
    }
    nside = 0;
    for (float t : side)
        nside += t >= 0;
    if (ends >= 2) {
        for (float& t : side)
            if (atEnd(t))
                t = -1;
        nside = 0;
    } else if (nside == 1) {
        int s = 0;
        while (s < 4 && side[s] != -1)
            s++;
        if (s < 4) {
            side[s] = SIDES[s].reportedT;
            nside = 2;
        } else {
            for (float& t : side)
                if (atEnd(t))
                    t = -1;
            nside = 0;
        }
    } else if (nside == 3) {
        if (atEnd(side[0])) {
            side[0] = -1;
            nside = 2;
        } else if (atEnd(side[1])) {
            side[1] = -1;
            nside = 2;
        }
    }
    int n = 0;
    for (int s = 0; s < 4; s++) {
        if (side[s] < 0)
            continue;
        cross[n] = s; // at most one crossing a side
        placeCrossing(*this, s, crossPoint[n]);
        n++;
    }
    tside = 2 - side[0] - side[1] + side[2] + side[3];
    return nside;
}

int GridBox::setCross(int n, int s) {
    if (n < 0 || n > 3)
        return 0;
    cross[n] = s;
    return 1;
}

int GridBox::setCrossPoint(int n, Point& p) {
    if (n < 0 || n > 3 || cross[n] < 0 || cross[n] > 3)
        return 0;
    placeCrossing(*this, cross[n], p);
    return 1;
}

float GridBox::getVal(int k) const { return k >= 0 && k < 4 ? val[k] : -1.0f; }

float GridBox::getSide(int k) const { return k >= 0 && k < 4 ? side[k] : -1.0f; }

Point GridBox::getPoint(int k) const { return k >= 0 && k < 4 ? loc[k] : loc[0]; }

Point GridBox::getCrossPoint(int n) const { return n >= 0 && n < 4 ? crossPoint[n] : loc[0]; }

bool GridBox::isDataValid() const {
    for (float v : val)
        if (v == FMISS)
            return false;
    return true;
}

bool GridBox::isLocateValid() const {
    for (Point const& p : loc)
        if (p.x == FMISS)
            return false;
    return true;
}

int GridBox::printVals() const {
    return Vyk::printf("val: %.2f %.2f %.2f %.2f\n", val[0], val[1], val[3], val[2]);
}

int GridBox::printStats() const {
    return Vyk::printf(
        "lev: %.2f side: %.2f %.2f %.2f %.2f nside: %d equal: %d cross: %d %d %d %d tside: %.2f\n", level,
        side[0], side[1], side[2], side[3], nside, equal, cross[0], cross[1], cross[2], cross[3], tside);
}

int GridBox::print() const {
    Vyk::printf("lev: %f side: %.2f %.2f %.2f %.2f nside: %d equal: %d cross: %d %d %d %d tside: %.2f\n",
                level, side[0], side[1], side[2], side[3], nside, equal, cross[0], cross[1], cross[2],
                cross[3], tside);
    char const* const names[4] = {"  UL: ", "  UR: ", "  LL: ", "  LR: "};
    for (int k = 0; k < 4; k++) {
        Vyk::printf("%s", names[k]);
        loc[k].print();
    }
    return 1;
}

} // namespace VYK
