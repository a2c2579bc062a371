#include "fields/StationReach.h"

#include "core/Const.h"
#include "fields/ExpWeight.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <exception>
#include <limits>

namespace VYK {

namespace {

constexpr float FMISS = static_cast<float>(Const::MISS);

// How many grid lines on each side of a station its box spans, cells wide; a whole side of
// the grid for a reach wider than the grid (or no number), where casting it would overflow.
int boxReach(double cells, int limit) {
    return cells < limit ? static_cast<int>(std::ceil(cells)) + 1 : limit;
}

// The squared distance from a station at `at` to grid line `line`: the one expression every cut
// to the radius takes, so a box's columns, rows and runs agree at the edge.
double lineDist2(float at, int line, double step) {
    double d = (at - line) * step;
    return d * d;
}

// The line of `count` from `first` nearest to a station at `at`. The lines are never negative,
// so truncating stands for rounding down wherever the clamp lets it matter.
int nearestLine(float at, int first, int count) {
    return std::min(std::max(static_cast<int>(at + 0.5f), first), first + count - 1);
}

// The Gaussian factors g0 * exp(-(((at - line) * step)^2 - (d * step)^2) / pf) of `count` lines
// from `first` into f, d the offset of line `near` from the station, with h = step^2 / pf and
// q = exp(-2 h). From one line to the next the factor changes by exp(-(2 (line - at) + 1) h),
// and that ratio itself by q a line: so a line costs one exp (its ratio upwards; downwards, q
// over it) where one a point was most of a pass. Going outwards from the nearest line every
// ratio is at most one, so no product overflows however small pf is.
inline void gaussianLine(int first, int count, int near, double d, double h, double q, double g0, double* f) {
    double up = expWeight(-(2 * d + 1) * h);
    // The quotient only where both are normal numbers: an underflowed one would lose the ratio.
    double down = up >= DBL_MIN && q >= DBL_MIN ? q / up : expWeight((2 * d - 1) * h);
    f[near - first] = g0;
    double g = g0;
    for (int l = near + 1; l < first + count; l++, up *= q)
        f[l - first] = g *= up;
    g = g0;
    for (int l = near - 1; l >= first; l--, down *= q)
        f[l - first] = g *= down;
}

} // namespace

bool StationReach::build(std::vector<float> x, std::vector<float> y, int columns, int rows, double dx,
                         double dy, float radInf) {
    boxes.clear();
    spans.clear();
    rowBox.clear();
    factor.clear();
    gridOrder.clear();
    gridRow.clear();
    nx = columns;
    ny = rows;
    stepX = dx;
    stepY = dy;
    radius2 = (radInf * dx) * (radInf * dx);
    nextRow = 0;
    int rx = boxReach(radInf, nx);
    int ry = dy > 0 ? boxReach(radInf * dx / dy, ny) : ny;
    try {
        xs.swap(x);
        ys.swap(y);
        int n = static_cast<int>(std::min(xs.size(), ys.size()));
        // A station further off the grid than its box spans reaches nothing; the test also
        // keeps far positions out of the integer casts below.
        auto near = [&](int s) {
            return xs[s] != FMISS && xs[s] > -rx - 1.0 && xs[s] < nx + rx + 1.0 && ys[s] > -ry - 1.0 &&
                   ys[s] < ny + ry + 1.0;
        };
        auto boxTop = [&](int s) {
            return std::min(ny - 1, std::max(0, static_cast<int>(std::floor(ys[s])) - ry));
        };
        // The stations by their group rows; the boxes are kept in that order, so the stations
        // a band takes lie together in memory.
        rowBox.assign(static_cast<size_t>(ny) + 1, 0);
        for (int s = 0; s < n; s++)
            if (near(s))
                rowBox[static_cast<size_t>(boxTop(s)) + 1]++;
        for (int j = 0; j < ny; j++)
            rowBox[static_cast<size_t>(j) + 1] += rowBox[j];
        std::vector<std::uint32_t> order(rowBox.back());
        {
            std::vector<size_t> next(rowBox.begin(), rowBox.end() - 1);
            for (int s = 0; s < n; s++)
                if (near(s))
                    order[next[boxTop(s)]++] = static_cast<std::uint32_t>(s);
        }
        boxes.reserve(order.size());
        spans.reserve(std::min(order.size() * static_cast<size_t>(std::min(ny, ry + 1)), size_t(1) << 22));
        std::vector<double> colDist2;
        std::vector<size_t> groupAt(static_cast<size_t>(ny) + 1, 0);
        size_t k = 0;
        for (int group = 0; group < ny; group++) {
            groupAt[group] = boxes.size();
            for (; k < rowBox[static_cast<size_t>(group) + 1]; k++) {
                int s = static_cast<int>(order[k]);
                float xs0 = xs[s], ys0 = ys[s];
                int i0 = std::max(0, static_cast<int>(std::floor(xs0)) - rx);
                int i1 = std::min(nx - 1, static_cast<int>(std::ceil(xs0)) + rx);
                int j0 = std::max(0, static_cast<int>(std::floor(ys0)) - ry);
                int j1 = std::min(ny - 1, static_cast<int>(std::ceil(ys0)) + ry);
                if (i0 > i1 || j0 > j1)
                    continue;
                colDist2.resize(static_cast<size_t>(i1 - i0 + 1));
                for (int i = i0; i <= i1; i++)
                    colDist2[i - i0] = lineDist2(xs0, i, dx);
                // Only the columns inside the radius can take a run: the distance grows away
                // from the station, so they are one run themselves, and so is each row's share
                // of them; a row takes one when its nearest column is inside with it.
                int ca = 0, cz = i1 - i0;
                while (ca <= cz && colDist2[ca] > radius2)
                    ca++;
                while (cz >= ca && colDist2[cz] > radius2)
                    cz--;
                if (ca > cz)
                    continue;
                double nearest = colDist2[ca];
                for (int c = ca + 1; c <= cz; c++)
                    nearest = std::min(nearest, colDist2[c]);
                size_t spanAt = spans.size();
                int firstRow = -1, lastRow = -1;
                for (int j = j0; j <= j1; j++) {
                    double ddy2 = lineDist2(ys0, j, dy);
                    if (nearest + ddy2 > radius2) {
                        // Rows after the last one reached are dropped below; one between
                        // reached rows (a rounding tie) keeps an empty run.
                        if (firstRow >= 0)
                            spans.push_back({0, 0});
                        continue;
                    }
                    int a = ca, z = cz;
                    while (a <= z && colDist2[a] + ddy2 > radius2)
                        a++;
                    while (z >= a && colDist2[z] + ddy2 > radius2)
                        z--;
                    if (firstRow < 0)
                        firstRow = j;
                    lastRow = j;
                    spans.push_back({a - ca, std::max(0, z - a + 1)});
                }
                if (firstRow < 0)
                    continue;
                spans.resize(spanAt + static_cast<size_t>(lastRow - firstRow + 1));
                if (spans.size() > std::numeric_limits<std::uint32_t>::max())
                    return false;
                boxes.push_back({static_cast<std::uint32_t>(s), i0 + ca, cz - ca + 1, firstRow,
                                 lastRow - firstRow + 1, static_cast<std::uint32_t>(spanAt), 0});
            }
        }
        groupAt[static_cast<size_t>(ny)] = boxes.size();
        rowBox.swap(groupAt);
        // A band of rows needs the factors of the boxes of its own group rows and of the
        // `window` rows before it. They go into a ring, in box order, wide enough for twice
        // the most those rows ever hold (and the ends a box skips), so that a box is
        // overwritten only once no band needs it; or into one table for them all when that
        // is no larger, as with a radius as wide as the grid.
        window = 1;
        std::vector<size_t> groupSize(static_cast<size_t>(ny), 0);
        size_t largest = 0, total = 0;
        for (int j = 0; j < ny; j++)
            for (size_t b = rowBox[j]; b < rowBox[static_cast<size_t>(j) + 1]; b++) {
                size_t size = static_cast<size_t>(boxes[b].columns) + boxes[b].rows;
                groupSize[j] += size;
                largest = std::max(largest, size);
                total += size;
                window = std::max(window, boxes[b].firstRow + boxes[b].rows - j);
            }
        int span = window + BAND - 1;
        size_t inUse = 0, most = 0;
        for (int j = 0; j < ny; j++) {
            inUse += groupSize[j];
            if (j >= span)
                inUse -= groupSize[j - span];
            most = std::max(most, inUse);
        }
        size_t ring = std::min(total, 2 * most + 2 * largest);
        if (ring > std::numeric_limits<std::uint32_t>::max())
            return false;
        size_t at = 0;
        for (Box& b : boxes) {
            size_t size = static_cast<size_t>(b.columns) + b.rows;
            if (at + size > ring)
                at = 0;
            b.factorAt = static_cast<std::uint32_t>(at);
            at += size;
        }
        factor.assign(ring, 0.0);
        // The stations on the grid by row, for the residuals to take the grid in order.
        std::vector<size_t> next(static_cast<size_t>(ny) + 1, 0);
        auto onGrid = [&](int s) { return xs[s] >= 0 && xs[s] <= nx - 1 && ys[s] >= 0 && ys[s] <= ny - 1; };
        for (int s = 0; s < n; s++)
            if (onGrid(s))
                next[static_cast<size_t>(ys[s]) + 1]++;
        for (int j = 0; j < ny; j++)
            next[static_cast<size_t>(j) + 1] += next[j];
        gridOrder.resize(next.back());
        gridRow = next;
        for (int s = 0; s < n; s++)
            if (onGrid(s))
                gridOrder[next[static_cast<size_t>(ys[s])]++] = static_cast<std::uint32_t>(s);
    } catch (std::exception const&) {
        boxes.clear();
        spans.clear();
        rowBox.clear();
        factor.clear();
        gridOrder.clear();
        gridRow.clear();
        return false;
    }
    return true;
}

void StationReach::setFilter(float pf) {
    hx = stepX * stepX / pf;
    hy = stepY * stepY / pf;
    qx = expWeight(-2 * hx);
    qy = expWeight(-2 * hy);
    nextRow = 0;
}

// The factors of the boxes of group row `row`, into their places in the ring, which the boxes
// there before have left: those cover no row from here on. The nearest column and row take one exp between
// them, the columns' factors counted from one at the nearest column and the rows' from their product.
void StationReach::takeFactors(int row) {
    for (size_t k = rowBox[row]; k < rowBox[static_cast<size_t>(row) + 1]; k++) {
        Box const& b = boxes[k];
        float x = xs[b.station], y = ys[b.station];
        int nearX = nearestLine(x, b.firstColumn, b.columns), nearY = nearestLine(y, b.firstRow, b.rows);
        double dX = nearX - static_cast<double>(x), dY = nearY - static_cast<double>(y);
        double g0 = expWeight(-(dX * dX * hx + dY * dY * hy));
        double* f = factor.data() + b.factorAt;
        gaussianLine(b.firstColumn, b.columns, nearX, dX, hx, qx, 1, f);
        gaussianLine(b.firstRow, b.rows, nearY, dY, hy, qy, g0, f + b.columns);
    }
}

void StationReach::addRows(int j0, int count, float const* values, double* s, double* w, int* c) {
    count = std::min({count, BAND, ny - j0});
    if (j0 < 0 || count < 1 || rowBox.empty())
        return;
    int from = std::max(0, j0 - window + 1), last = j0 + count - 1;
    if (j0 != nextRow)
        for (int row = from; row < j0; row++)
            takeFactors(row);
    for (int row = j0; row <= last; row++)
        takeFactors(row);
    nextRow = last + 1;
    // Box by box over the band: each point still takes its boxes in their order.
    for (size_t k = rowBox[from]; k < rowBox[static_cast<size_t>(last) + 1]; k++) {
        Box const& b = boxes[k];
        float v = values[b.station];
        int top = std::max(j0, b.firstRow), bottom = std::min(last, b.firstRow + b.rows - 1);
        if (v == FMISS || top > bottom)
            continue;
        double vd = v;
        double const* f = factor.data() + b.factorAt;
        double const* wys = f + b.columns - b.firstRow;
        Span const* rowSpans = spans.data() + b.spanAt - b.firstRow;
        for (int j = top; j <= bottom; j++) {
            Span span = rowSpans[j];
            double const* wx = f + span.offset;
            double wy = wys[j];
            size_t first = static_cast<size_t>(j - j0) * nx + b.firstColumn + span.offset;
            double* sRun = s + first;
            double* wRun = w + first;
            int* cRun = c + first;
            for (int i = 0; i < span.count; i++) {
                double wt = wx[i] * wy;
                sRun[i] += vd * wt;
                wRun[i] += wt;
                cRun[i]++;
            }
        }
    }
}

void StationReach::interpolate(float const* grid, int rowFrom, int rowTo, float* out) const {
    rowFrom = std::max(rowFrom, 0);
    rowTo = std::min(rowTo, ny - 1);
    if (rowFrom > rowTo || gridRow.empty())
        return;
    for (size_t k = gridRow[rowFrom]; k < gridRow[static_cast<size_t>(rowTo) + 1]; k++) {
        std::uint32_t s = gridOrder[k];
        out[s] = FMISS;
        float x = xs[s], y = ys[s];
        int i = static_cast<int>(x), j = static_cast<int>(y);
        float fx = x - i, fy = y - j;
        // On the last column or row the point lies on the grid's edge: only the points along it.
        int i1 = i < nx - 1 ? i + 1 : i, j1 = j < ny - 1 ? j + 1 : j;
        float const* row0 = grid + static_cast<size_t>(j) * nx;
        float const* row1 = grid + static_cast<size_t>(j1) * nx;
        float v00 = row0[i], v10 = row0[i1], v01 = row1[i], v11 = row1[i1];
        if (v00 == FMISS || v10 == FMISS || v01 == FMISS || v11 == FMISS)
            continue;
        if (i1 == i && j1 == j)
            out[s] = v00;
        else if (i1 == i)
            out[s] = (1 - fy) * v00 + fy * v01;
        else if (j1 == j)
            out[s] = (1 - fx) * v00 + fx * v10;
        else
            out[s] = (1 - fx) * (1 - fy) * v00 + fx * (1 - fy) * v10 + (1 - fx) * fy * v01 + fx * fy * v11;
    }
}

} // namespace VYK
