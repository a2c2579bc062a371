#include "core/Const.h"
#include "fields/FieldCalc.h"
#include "fields/Grid.h"
#include "geo/EarthPoint.h"
#include "geo/GridPoint.h"
#include "geo/Points.h"
#include "graphics/ColorMap.h"
#include "plot/ContPlot.h"
#include "plot/ContPlotRows.h"
#include "plot/Plot.h"

#include <algorithm>
#include <cmath>
#include <optional>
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

// A corner or crossing on the boundary walk; its point stays in the cells it comes from, so
// the dozen events of a cell are made without copying points.
struct Event {
    float pos;
    int kind; // 0 corner, 1 crossing of the lower level, 2 of the upper one
    int index;
};

// The levels of a pass with the one above the last, for finding the band a cell lies in.
struct CellLevels {
    static constexpr int NONE = -2;    // nothing to draw
    static constexpr int CROSSED = -1; // a level meets the cell
    std::vector<float> lv;
    int n;
    bool sorted = true;
    int hint = -1;
    explicit CellLevels(ContPlot const& c) : lv(c.numLevels + 1), n(c.numLevels) {
        for (int k = 0; k <= n; ++k)
            lv[k] = c.getLevel(k);
        for (int k = 0; k < n; ++k)
            sorted = sorted && lv[k] < lv[k + 1];
    }
    // The band k with level k below every corner and level k + 1 above them all; NONE for a
    // missing corner or a cell below the first level or above the top band; CROSSED else.
    int wholeBand(float const* v) {
        float mn = v[0], mx = v[0];
        for (int c = 0; c < 4; ++c) {
            if (v[c] == FMISS)
                return NONE;
            mn = v[c] < mn ? v[c] : mn;
            mx = v[c] > mx ? v[c] : mx;
        }
        if (n < 1)
            return CROSSED;
        // Neighbouring cells mostly share their band: the last one found is tried first.
        if (hint >= 0 && lv[hint] < mn && mx < lv[hint + 1])
            return hint;
        int k = static_cast<int>(std::lower_bound(lv.begin(), lv.end(), mn) - lv.begin()) - 1;
        hint = k >= 0 && k < n ? k : -1;
        if (k >= 0 && k < n && mx < lv[k + 1])
            return k;
        if (mx < lv[0] || k >= n)
            return NONE;
        return CROSSED;
    }
    // For a crossed cell wholly inside the drawn bands: the bands of its lowest and highest
    // corners; false when part of it lies below the first level or above the top band.
    bool bandSpan(float const* v, int& low, int& high) const {
        float mn = std::min(std::min(v[0], v[1]), std::min(v[2], v[3]));
        float mx = std::max(std::max(v[0], v[1]), std::max(v[2], v[3]));
        if (n < 1 || !(lv[0] < mn) || !(mx < lv[n]))
            return false;
        low = static_cast<int>(std::lower_bound(lv.begin(), lv.end(), mn) - lv.begin()) - 1;
        high = static_cast<int>(std::lower_bound(lv.begin(), lv.end(), mx) - lv.begin()) - 1;
        return low >= 0 && high < n;
    }
};

// Band pieces held back until the row's runs of whole cells are drawn, to be laid over them.
// On straight rows a piece that meets a piece of its band in the cell before it, along the
// whole of their shared side, is joined to it: the two outlines become one around both, so a
// band running along the row is drawn as one polygon instead of one a cell.
struct HeldPieces {
    struct Strip {
        int band;
        int last;                // the column of the cell it was last joined in
        std::vector<Point> ring; // the outline without its closing repeat
    };
    std::vector<Strip> strips;
    size_t used = 0;
    size_t fromPrev = 0; // strips[fromPrev, used) may reach the current cell
    bool straight = false;
    Points out{64};
    std::vector<Point> piece; // room reused from piece to piece
    std::vector<Point> inner;
    void clear() { used = fromPrev = 0; }
    static bool same(Point const& a, Point const& b) { return a.x == b.x && a.y == b.y; }
    // The strip of the band that ends on the cell's left side, x, along the edge b to a of
    // the new piece (its ring holds a then b); joined there, true.
    bool join(int band, int i, float x, std::vector<Point> const& r) {
        size_t n = r.size();
        for (size_t e = 0; e < n; ++e) {
            Point const& a = r[e];
            Point const& b = r[(e + 1) % n];
            if (a.x != x || b.x != x || same(a, b))
                continue;
            for (size_t s = fromPrev; s < used; ++s) {
                Strip& st = strips[s];
                if (st.band != band || st.last != i - 1)
                    continue;
                size_t m = st.ring.size();
                for (size_t f = 0; f < m; ++f) {
                    if (!same(st.ring[f], b) || !same(st.ring[(f + 1) % m], a))
                        continue;
                    // The strip runs ... b, a ...: between them go the piece's points after b
                    // round to the one before a.
                    inner.clear();
                    for (size_t k = 2; k < n; ++k)
                        inner.push_back(r[(e + k) % n]);
                    st.ring.insert(st.ring.begin() + static_cast<std::ptrdiff_t>(f + 1), inner.begin(),
                                   inner.end());
                    st.last = i;
                    return true;
                }
            }
        }
        return false;
    }
    // A piece of the cell whose left side lies at x; the cells of a row come left to right.
    void add(int band, int i, float x, Points const& p) {
        if (p.num < 4)
            return;
        startCell(i);
        piece.clear();
        for (int k = 0; k + 1 < p.num; ++k) // the closing repeat is left out
            piece.emplace_back(p.x[k], p.y[k]);
        if (straight && join(band, i, x, piece))
            return;
        if (used == strips.size())
            strips.emplace_back();
        Strip& st = strips[used++];
        st.band = band;
        st.last = i;
        st.ring.assign(piece.begin(), piece.end());
    }
    // Strips that ended before cell i are passed over by later joins.
    void startCell(int i) {
        while (fromPrev < used && strips[fromPrev].last < i - 1)
            ++fromPrev;
    }
    template <class Draw> void drawAll(Draw const& draw) {
        for (size_t s = 0; s < used; ++s) {
            std::vector<Point> const& ring = strips[s].ring;
            int need = static_cast<int>(ring.size()) + 1;
            if (out.max < need)
                out = Points(2 * need);
            for (size_t k = 0; k < ring.size(); ++k) {
                out.x[k] = ring[k].x;
                out.y[k] = ring[k].y;
            }
            out.num = static_cast<int>(ring.size());
            out.add1(0);
            draw(strips[s].band, out);
        }
        clear();
    }
};

// Whether a cell's placed corners lie so far apart across the plot that it may straddle the
// seam of a cylindrical map (the cell's own test for that looks at the same distance).
bool mayWrap(Point const* c) {
    if (c[0].x == FMISS)
        return false;
    for (int n = 1; n < 4; ++n)
        if (c[n].x != FMISS && std::fabs(c[0].x - c[n].x) > 50)
            return true;
    return false;
}

// A run of whole cells of one band along a row, and the polygon around it.
struct BandRun {
    int band = -1;
    int last = -1;
    std::vector<Point> top;
    std::vector<Point> bottom;
    Points poly;
    explicit BandRun(int nx) : poly(2 * nx + 4) {
        top.reserve(nx + 1);
        bottom.reserve(nx + 1);
    }
    // Corners c: upper left, upper right, lower left, lower right.
    bool extend(int k, int i, Point const* c) {
        if (band != k || i != last + 1)
            return false;
        append(top, c[1]);
        append(bottom, c[3]);
        last = i;
        return true;
    }
    bool straight = false; // every row lies on a straight line of the plot
    // On straight rows each cell's right side replaces the one before it, so a stretch of whole
    // cells of the run's band that ends at cell i extends the run as cell i alone would.
    void extendStraight(int i, Point const& upperRight, Point const& lowerRight) {
        top.back() = upperRight;
        bottom.back() = lowerRight;
        last = i;
    }
    // A node in line with the two before it replaces the last one: rows that are straight on
    // the plot (a grid on its own projection) give four corners whatever the run's length.
    void append(std::vector<Point>& side, Point const& p) const {
        size_t n = side.size();
        if (straight && n >= 2) {
            side[n - 1] = p;
            return;
        }
        if (n >= 2) {
            Point const& a = side[n - 2];
            Point const& b = side[n - 1];
            double ux = b.x - a.x, uy = b.y - a.y, vx = p.x - a.x, vy = p.y - a.y;
            double cross = ux * vy - uy * vx, dot = ux * vx + uy * vy;
            if (dot > 0 && std::fabs(cross) <= 1e-6 * (ux * ux + uy * uy + vx * vx + vy * vy)) {
                side[n - 1] = p;
                return;
            }
        }
        side.push_back(p);
    }
    void start(int k, int i, Point const* c) {
        band = k;
        last = i;
        top.assign({c[0], c[1]});
        bottom.assign({c[2], c[3]});
    }
    bool close() {
        poly.num = 0;
        for (Point const& p : top)
            poly.add1(p);
        for (auto p = bottom.rbegin(); p != bottom.rend(); ++p)
            poly.add1(*p);
        poly.add1(0);
        return poly.num >= 5;
    }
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
        ev[n++] = {static_cast<float>(c), 0, WALK[c]};
    GridBox const* levels[2] = {&lower, &upper};
    for (int l = 0; l < 2; ++l)
        for (int c = 0; c < levels[l]->nside; ++c) {
            int s = levels[l]->cross[c];
            ev[n++] = {walkPos(s, levels[l]->side[s]), l + 1, c};
        }
    for (int a = 1; a < n; ++a) // few events: insertion sort
        for (int b = a; b > 0 && ev[b].pos < ev[b - 1].pos; --b) {
            Event t = ev[b];
            ev[b] = ev[b - 1];
            ev[b - 1] = t;
        }
    auto pointOf = [&](Event const& e) -> Point const& {
        return e.kind == 0 ? upper.loc[e.index] : (e.kind == 1 ? lower : upper).crossPoint[e.index];
    };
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
            poly.add1(pointOf(ev[cur]));
            used[cur] = true;
            int e = (cur + 1) % n;
            while (ev[e].kind == 0 && e != cur) {
                poly.add1(pointOf(ev[e]));
                e = (e + 1) % n;
            }
            if (e == start) {
                closed = true;
                break;
            }
            poly.add1(pointOf(ev[e]));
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

// Plot positions of every node, kept in the grid (with the plot domain they are for) for the
// passes that follow and for later drawings on the same domain.
int ContPlot::locate(Plot& plot, Grid& grid) {
    Domain d = plot.getDomain();
    if (grid.isLocate(d) || grid.getNx() < 2 || grid.getNy() < 2)
        return 1;
    bool own = FieldCalc::isDomainEqual(grid, d);
    int nx = grid.getNx(), ny = grid.getNy();
    // A grid on its own plot, or on a latitude/longitude or Mercator plot of the same
    // projection, has its columns and rows on straight lines of the plot (x from the column
    // alone, y from the row): one row and one column are transformed, not every node.
    bool straight = own || (FieldCalc::isProjEqual(grid, d) && (d.proj == 2 || d.proj == 3));
    auto place = [&](int i, int j) {
        GridPoint g(static_cast<float>(i), static_cast<float>(j));
        Point p(FMISS, FMISS);
        if (own) {
            grid.tran(g, p);
        } else {
            EarthPoint e;
            if (grid.tran(g, e))
                d.tran(e, p);
        }
        return p;
    };
    if (straight) {
        std::vector<float> xs(nx), ys(ny);
        for (int i = 0; i < nx; ++i)
            xs[i] = place(i, ny / 2).x;
        for (int j = 0; j < ny; ++j)
            ys[j] = place(nx / 2, j).y;
        return grid.setLocate(d, xs.data(), ys.data());
    }
    if (!grid.allocLocate(d))
        return 1;
    for (int j = 0; j < ny; ++j)
        for (int i = 0; i < nx; ++i) {
            Point p = place(i, j);
            grid.setLocate(i, j, p);
        }
    return 1;
}

int ContPlot::drawFill(Plot& plot, Grid& grid) {
    Range range;
    grid.getRange(range);
    return fillPass(plot, grid, range);
}

int ContPlot::fillPass(Plot& plot, Grid& grid, Range const& range) {
    plot.setLine();
    plot.setFill();
    plot.setText();
    dataMin = range.min;
    dataMax = range.max;
    if (minLimit != FMISS)
        dataMin = minLimit;
    if (maxLimit != FMISS)
        dataMax = maxLimit;
    ColorMap map;
    chooseColors(plot, map, true);
    chooseLevels(range, FILL);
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
        auto drawBand = [&](int k, Points& poly) {
            if (k != applied) {
                plot.setFillStyle(0);
                plot.setFill(bands[k]);
                if (fillStyle != Const::MISS)
                    plot.setFillStyle(fillStyle);
                plot.setLine(bands[k]);
                applied = k;
            }
            if (valid[k])
                plot.drawFill(poly);
        };
        Points polys[MAX_POLYS] = {Points(POLY_ROOM), Points(POLY_ROOM), Points(POLY_ROOM),
                                   Points(POLY_ROOM)};
        auto bandPolys = [&](int k) {
            int n = getBoxFill(lowerBox, box, polys);
            for (int m = 0; m < n; ++m)
                drawBand(k, polys[m]);
        };
        Domain domain = plot.getDomain();
        // Cells lying wholly inside one band are drawn as the cells of the band before them in
        // the row: the band's run of whole cells becomes one polygon along the row's upper
        // nodes and back along its lower ones, which covers what the cells' own polygons would.
        BandRun run(nx);
        run.straight = grid.isLocateStraight();
        auto flush = [&]() {
            if (run.band >= 0 && run.close())
                drawBand(run.band, run.poly);
            run.band = -1;
        };
        CellLevels levels(*this);
        // Solid bands may be laid over one another: a crossed cell then joins the run of its
        // lowest band, and only the pieces of the bands above are drawn over it, after the
        // row's runs. Patterns and bands without a colour would show what lies under them.
        bool overlay = fillStyle == Const::MISS;
        HeldPieces held;
        held.straight = grid.isLocateStraight();
        auto drawHeld = [&]() { held.drawAll(drawBand); };
        bool seam = domain.proj == 2 || domain.proj == 3 || domain.proj == 7;
        bool direct = levels.sorted && grid.isLocate(domain) && grid.getData();
        float const* data = grid.getData();
        // Node positions of the cell row's upper and lower nodes.
        std::optional<ContPlotRows> rows;
        if (direct)
            rows.emplace(grid);
        // On straight rows a column's corners lie alike in every row, so whether a whole cell of
        // it may join a run (placed, and not straddling the seam) is known once for all rows.
        std::vector<char> plain;
        if (rows && run.straight) {
            plain.resize(static_cast<size_t>(nx - 1));
            for (int m = 0; m + 1 < nx; ++m) {
                float a = rows->lower[m].x, b = rows->lower[m + 1].x;
                plain[m] = a != FMISS && b != FMISS && !(seam && std::fabs(a - b) > 50);
            }
        }
        for (int j = 0; j < ny - 1; ++j) {
            if (rows)
                rows->next(j);
            for (int i = 0; i < nx - 1; ++i) {
                bool placed = false; // box holds the cell
                if (rows) {
                    std::vector<Point> const& upperRow = rows->upper;
                    std::vector<Point> const& lowerRow = rows->lower;
                    float const* r0 = data + static_cast<size_t>(j) * nx + i;
                    float const* r1 = r0 + nx;
                    float v[4] = {r0[0], r0[1], r1[0], r1[1]};
                    int k = levels.wholeBand(v);
                    if (k == CellLevels::NONE)
                        continue; // a missing corner, or outside every band
                    int high = k;
                    if (k == CellLevels::CROSSED && overlay && levels.bandSpan(v, k, high))
                        for (int m = k; m <= high; ++m)
                            if (!valid[m])
                                k = CellLevels::CROSSED;
                    if (k >= 0) {
                        Point c[4] = {upperRow[i], upperRow[i + 1], lowerRow[i], lowerRow[i + 1]};
                        // A cell that may straddle the seam goes the general way, which
                        // moves it whole to one side.
                        if (seam && mayWrap(c))
                            k = CellLevels::CROSSED;
                        if (k >= 0) {
                            if (c[0].x == FMISS || c[1].x == FMISS || c[2].x == FMISS || c[3].x == FMISS)
                                continue;
                            if (!run.extend(k, i, c)) {
                                flush();
                                run.start(k, i, c);
                            }
                            // The cells after one wholly inside the band lie there too while
                            // their two right corners do: the run grows without the whole test.
                            float lo = levels.lv[k], hi = levels.lv[k + 1];
                            auto inBand = [lo, hi](float a) { return lo < a && a < hi && a != FMISS; };
                            if (high == k && inBand(v[1]) && inBand(v[3])) {
                                int m = i;
                                auto nextWhole = [&]() {
                                    return m + 2 < nx && inBand(r0[m - i + 2]) && inBand(r1[m - i + 2]);
                                };
                                if (!plain.empty()) {
                                    while (nextWhole() && plain[m + 1])
                                        ++m;
                                    if (m > i)
                                        run.extendStraight(m, upperRow[m + 1], lowerRow[m + 1]);
                                } else {
                                    for (; nextWhole(); ++m) {
                                        Point n[4] = {upperRow[m + 1], upperRow[m + 2], lowerRow[m + 1],
                                                      lowerRow[m + 2]};
                                        if ((seam && mayWrap(n)) || n[0].x == FMISS || n[1].x == FMISS ||
                                            n[2].x == FMISS || n[3].x == FMISS)
                                            break;
                                        run.extend(k, m + 1, n);
                                    }
                                }
                                i = m;
                                continue;
                            }
                            if (high > k) {
                                box.set(v, c, domain);
                                box.setLevel(getLevel(k + 1));
                                for (int m = k + 2; m <= numLevels; ++m) {
                                    lowerBox = box;
                                    box.setLevel(getLevel(m));
                                    int n = getBoxFill(lowerBox, box, polys);
                                    for (int q = 0; q < n; ++q)
                                        held.add(m - 1, i, c[0].x, polys[q]);
                                    if (box.equal == 1)
                                        break;
                                }
                            }
                            continue;
                        }
                    }
                    Point c[4] = {upperRow[i], upperRow[i + 1], lowerRow[i], lowerRow[i + 1]};
                    box.set(v, c, domain);
                    placed = true;
                }
                if (!placed)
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
                    bandPolys(k - 1);
                    if (box.equal == 1)
                        break;
                }
                if (k < numLevels)
                    continue;
                lowerBox = box;
                level = getLevel(k);
                box.setLevel(level);
                if (lowerBox.nside > 0 || lowerBox.min >= lowerBox.level)
                    bandPolys(k - 1 < numBands ? k - 1 : numBands - 1);
            }
            flush();
            drawHeld();
        }
    }
    drawLineLabels(plot, grid);
    drawMaxMin(plot, grid);
    return 1;
}

} // namespace VYK
