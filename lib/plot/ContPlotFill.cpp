#include "core/Const.h"
#include "fields/FieldCalc.h"
#include "fields/Grid.h"
#include "geo/EarthPoint.h"
#include "geo/GridPoint.h"
#include "geo/Points.h"
#include "graphics/ColorMap.h"
#include "plot/ContPlot.h"
#include "plot/Plot.h"

#include <vector>

namespace VYK {

namespace {

constexpr float FMISS = static_cast<float>(Const::MISS);
constexpr int POLY_ROOM = 10;

// The cell boundary is walked UL, UR, LR, LL and back to UL; position p in [0, 4) runs along
// it, side by side. WALK[s] is the corner at the start of the walk's s-th stretch.
constexpr int WALK[4] = {0, 1, 3, 2};

// Where a crossing of side s at side position t lies on the walk: sides 1 and 2 are measured
// against the walking direction.
float walkPos(int s, float t) {
    switch (s) {
    case 0:
        return t;
    case 1:
        return 2 - t;
    case 2:
        return 3 - t;
    default:
        return 3 + t;
    }
}

// The cell's value at walk position p, linear along each side.
float valueAt(GridBox const& b, float p) {
    int s = static_cast<int>(p);
    if (s < 0)
        s = 0;
    if (s > 3)
        s = 3;
    float f = p - s;
    return b.val[WALK[s]] * (1 - f) + b.val[WALK[(s + 1) % 4]] * f;
}

struct Event {
    float pos;
    int kind; // 0 corner, 1 crossing of the lower level, 2 of the upper one
    int index;
    Point p;
};

} // namespace

int ContPlot::getBoxFill(GridBox const& lower, GridBox const& upper, Points* polys) {
    for (int k = 0; k < MAX_POLYS; ++k)
        polys[k].num = 0;
    float lo = lower.level, hi = upper.level;
    if (hi >= upper.max && upper.min >= lo) {
        Points& p = polys[0];
        p.add1(upper.loc[1]);
        p.add1(upper.loc[3]);
        p.add1(upper.loc[2]);
        p.add1(upper.loc[0]);
        p.add1(0);
        return 1;
    }
    // A level crossing the cell once or three times has no consistent segments.
    for (GridBox const* b : {&lower, &upper})
        if (b->nside != 0 && b->nside != 2 && b->nside != 4)
            return 0;
    if (lower.nside == 0 && upper.nside == 0)
        return 0;

    Event ev[12];
    int n = 0;
    for (int c = 0; c < 4; ++c)
        ev[n++] = {static_cast<float>(c), 0, WALK[c], upper.loc[WALK[c]]};
    GridBox const* levels[2] = {&lower, &upper};
    for (int l = 0; l < 2; ++l)
        for (int c = 0; c < levels[l]->nside; ++c) {
            int s = levels[l]->cross[c];
            ev[n++] = {walkPos(s, levels[l]->side[s]), l + 1, c, levels[l]->crossPoint[c]};
        }
    for (int a = 1; a < n; ++a) // few events: insertion sort
        for (int b = a; b > 0 && ev[b].pos < ev[b - 1].pos; --b) {
            Event t = ev[b];
            ev[b] = ev[b - 1];
            ev[b - 1] = t;
        }
    // Whether the boundary from event a to the next one runs inside the band.
    auto inside = [&](int a) {
        float p0 = ev[a].pos, p1 = a + 1 < n ? ev[a + 1].pos : ev[0].pos + 4;
        float mid = (p0 + p1) / 2;
        if (mid >= 4)
            mid -= 4;
        return valueAt(lower, mid) > lo && valueAt(upper, mid) < hi;
    };
    auto partner = [&](int a) {
        GridBox const& b = ev[a].kind == 1 ? lower : upper;
        int m = getPartner(b, ev[a].index);
        for (int e = 0; e < n; ++e)
            if (ev[e].kind == ev[a].kind && ev[e].index == m)
                return e;
        return -1;
    };
    bool used[12] = {};
    int count = 0;
    for (int start = 0; start < n && count < MAX_POLYS; ++start) {
        if (ev[start].kind == 0 || used[start] || !inside(start))
            continue;
        Points& poly = polys[count];
        poly.num = 0;
        bool closed = false;
        int cur = start;
        // Each round takes one crossing, so the crossings bound the rounds.
        for (int round = 0; round < 8 && !closed; ++round) {
            poly.add1(ev[cur].p);
            used[cur] = true;
            int e = (cur + 1) % n;
            while (ev[e].kind == 0 && e != cur) {
                poly.add1(ev[e].p);
                e = (e + 1) % n;
            }
            if (e == start) {
                closed = true;
                break;
            }
            poly.add1(ev[e].p);
            used[e] = true;
            int next = partner(e);
            if (next < 0 || (used[next] && next != start))
                break;
            if (next == start)
                closed = true;
            cur = next;
        }
        if (closed && poly.num >= 3 && poly.add1(0))
            ++count;
        else
            poly.num = 0;
    }
    return count;
}

int ContPlot::fillBox(Plot& plot, Points* polys) {
    int n = getBoxFill(lowerBox, box, polys);
    for (int k = 0; k < n; ++k)
        plot.drawFill(polys[k]);
    return 1;
}

int ContPlot::drawBoxFill(Plot& plot) {
    Points polys[MAX_POLYS] = {Points(POLY_ROOM), Points(POLY_ROOM), Points(POLY_ROOM), Points(POLY_ROOM)};
    return fillBox(plot, polys);
}

// Plot positions of every node, kept in the grid for the passes that follow.
int ContPlot::locate(Plot& plot, Grid& grid) {
    if (grid.isLocate() || !grid.allocLocate())
        return 1;
    Domain d = plot.getDomain();
    bool own = FieldCalc::isDomainEqual(grid, d);
    int nx = grid.getNx(), ny = grid.getNy();
    for (int j = 0; j < ny; ++j)
        for (int i = 0; i < nx; ++i) {
            GridPoint g(static_cast<float>(i), static_cast<float>(j));
            Point p(FMISS, FMISS);
            if (own) {
                grid.tran(g, p);
            } else {
                EarthPoint e;
                grid.tran(g, e);
                d.tran(e, p);
            }
            grid.setLocate(i, j, p);
        }
    return 1;
}

int ContPlot::drawFill(Plot& plot, Grid& grid) {
    plot.setLine();
    plot.setFill();
    plot.setText();
    dataMin = dataMax = FMISS;
    grid.getRange(dataMin, dataMax);
    if (minLimit != FMISS)
        dataMin = minLimit;
    if (maxLimit != FMISS)
        dataMax = maxLimit;
    ColorMap map;
    chooseColors(plot, map, true);
    chooseLevels(grid, FILL);
    locate(plot, grid);

    int nx = grid.getNx(), ny = grid.getNy();
    if (nx >= 2 && ny >= 2) {
        // The bands' attributes, resolved once; a band is applied only when it changes.
        int numBands = numLevels > 1 ? numLevels : 1;
        std::vector<PlotAttr> bands(numBands);
        std::vector<char> valid(numBands);
        for (int k = 0; k < numBands; ++k) {
            bands[k] = fill.get(getLevel(k));
            valid[k] = bands[k].validColor();
        }
        int applied = -1;
        auto drawBand = [&](int k, Points* polys) {
            if (k != applied) {
                plot.setFillStyle(0);
                plot.setFill(bands[k]);
                if (fillStyle != Const::MISS)
                    plot.setFillStyle(fillStyle);
                plot.setLine(bands[k]);
                applied = k;
            }
            if (valid[k])
                fillBox(plot, polys);
        };
        Points polys[MAX_POLYS] = {Points(POLY_ROOM), Points(POLY_ROOM), Points(POLY_ROOM),
                                   Points(POLY_ROOM)};
        Domain domain = plot.getDomain();
        for (int j = 0; j < ny - 1; ++j)
            for (int i = 0; i < nx - 1; ++i) {
                box.set(grid, domain, i, j);
                if (!box.isLocateValid() || !box.isDataValid())
                    continue;
                // Bands whose upper level lies below the cell are not drawn: start at the
                // first level that reaches it.
                int k = 1;
                while (k < numLevels && getLevel(k) < box.min)
                    ++k;
                box.setLevel(getLevel(k - 1));
                for (; k < numLevels; ++k) {
                    lowerBox = box;
                    level = getLevel(k);
                    box.setLevel(level);
                    if (box.equal == -1)
                        continue;
                    drawBand(k - 1, polys);
                    if (box.equal == 1)
                        break;
                }
                if (k < numLevels)
                    continue;
                lowerBox = box;
                level = getLevel(k);
                box.setLevel(level);
                if (lowerBox.nside > 0 || lowerBox.min >= lowerBox.level)
                    drawBand(k - 1 < numBands ? k - 1 : numBands - 1, polys);
            }
    }
    drawLineLabels(plot, grid);
    drawMaxMin(plot, grid);
    return 1;
}

} // namespace VYK
