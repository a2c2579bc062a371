#include "fields/StationReach.h"

#include "core/Const.h"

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

// The squared distance from a station at `at` to grid line `line`: the one expression both the
// runs and the cut of the factors take, so a factor is cut exactly where its run ends.
double lineDist2(float at, int line, double step) {
    double d = (at - line) * step;
    return d * d;
}

// The Gaussian factors exp(-((at - line) * step)^2 / pf) of `count` lines from `first` into f,
// with h = step^2 / pf and q = exp(-2 h). From one line to the next the factor changes by
// exp(-(2 (line - at) + 1) h), and that ratio itself by q a line: so the line nearest the
// station and its ratio upwards (downwards, q over it) cost two exps where one a line was most
// of a pass. Going outwards from the nearest line every ratio is at most one, so no product
// overflows however small pf is.
void gaussianLine(float at, int first, int count, double h, double q, double* f) {
    double x = at;
    int near = std::min(std::max(static_cast<int>(std::floor(x + 0.5)), first), first + count - 1);
    double d = near - x;
    double g0 = std::exp(-d * d * h);
    double up = std::exp(-(2 * d + 1) * h);
    // The quotient only where both are normal numbers: an underflowed one would lose the ratio.
    double down = up >= DBL_MIN && q >= DBL_MIN ? q / up : std::exp((2 * d - 1) * h);
    f[near - first] = g0;
    double g = g0;
    for (int l = near + 1; l < first + count; l++, up *= q)
        f[l - first] = g *= up;
    g = g0;
    for (int l = near - 1; l >= first; l--, down *= q)
        f[l - first] = g *= down;
}

} // namespace

bool StationReach::build(float const* x, float const* y, int n, int columns, int rows, double dx, double dy,
                         float radInf) {
    boxes.clear();
    factor.clear();
    runs.clear();
    rowRun.clear();
    nx = columns;
    ny = rows;
    stepX = dx;
    stepY = dy;
    radius2 = (radInf * dx) * (radInf * dx);
    int rx = boxReach(radInf, nx);
    int ry = dy > 0 ? boxReach(radInf * dx / dy, ny) : ny;
    try {
        xs.assign(x, x + n);
        ys.assign(y, y + n);
        boxes.reserve(static_cast<size_t>(n));
        // First each station's box, cut to the rows it reaches, and how many runs each row
        // takes; then the runs straight into their rows' places, stations in order.
        rowRun.assign(static_cast<size_t>(ny) + 1, 0);
        size_t factors = 0;
        for (int s = 0; s < n; s++) {
            float xs0 = x[s], ys0 = y[s];
            if (xs0 == FMISS)
                continue;
            // A station further off the grid than its box spans reaches nothing; the test also
            // keeps far positions out of the integer casts below.
            if (!(xs0 > -rx - 1.0 && xs0 < nx + rx + 1.0 && ys0 > -ry - 1.0 && ys0 < ny + ry + 1.0))
                continue;
            int i0 = std::max(0, static_cast<int>(std::floor(xs0)) - rx);
            int i1 = std::min(nx - 1, static_cast<int>(std::ceil(xs0)) + rx);
            int j0 = std::max(0, static_cast<int>(std::floor(ys0)) - ry);
            int j1 = std::min(ny - 1, static_cast<int>(std::ceil(ys0)) + ry);
            // Only the columns inside the radius can take a run (the distance grows away from
            // the station), and a row has one when its nearest column is inside with it.
            while (i0 <= i1 && lineDist2(xs0, i0, dx) > radius2)
                i0++;
            while (i1 >= i0 && lineDist2(xs0, i1, dx) > radius2)
                i1--;
            if (i0 > i1)
                continue;
            double nearest = std::numeric_limits<double>::infinity();
            for (int i = i0; i <= i1; i++)
                nearest = std::min(nearest, lineDist2(xs0, i, dx));
            int firstRow = -1, lastRow = -1;
            for (int j = j0; j <= j1; j++) {
                if (nearest + lineDist2(ys0, j, dy) > radius2)
                    continue;
                if (firstRow < 0)
                    firstRow = j;
                lastRow = j;
                rowRun[static_cast<size_t>(j) + 1]++;
            }
            if (firstRow < 0)
                continue;
            Box b{static_cast<std::uint32_t>(s), i0, i1 - i0 + 1, firstRow, lastRow - firstRow + 1, 0};
            if (factors + b.columns + b.rows > std::numeric_limits<std::uint32_t>::max())
                return false;
            b.factorAt = static_cast<std::uint32_t>(factors);
            factors += b.columns + b.rows;
            boxes.push_back(b);
        }
        for (int j = 0; j < ny; j++)
            rowRun[static_cast<size_t>(j) + 1] += rowRun[j];
        runs.resize(rowRun.back());
        std::vector<size_t> next(rowRun.begin(), rowRun.end() - 1);
        std::vector<double> colDist2;
        for (size_t k = 0; k < boxes.size(); k++) {
            Box const& b = boxes[k];
            float xs0 = x[b.station], ys0 = y[b.station];
            colDist2.resize(static_cast<size_t>(b.columns));
            for (int c = 0; c < b.columns; c++)
                colDist2[c] = lineDist2(xs0, b.firstColumn + c, dx);
            for (int j = b.firstRow; j < b.firstRow + b.rows; j++) {
                double ddy2 = lineDist2(ys0, j, dy);
                int a = 0, z = b.columns - 1;
                while (a <= z && colDist2[a] + ddy2 > radius2)
                    a++;
                while (z >= a && colDist2[z] + ddy2 > radius2)
                    z--;
                // The first loop counted this row's runs by the same distances; the bound only
                // keeps a compiler's different rounding of a tie from writing past the row.
                if (a > z || next[j] == rowRun[static_cast<size_t>(j) + 1])
                    continue;
                runs[next[j]++] = {static_cast<std::uint32_t>(k), a, z - a + 1};
            }
        }
        factor.assign(factors, 0.0);
    } catch (std::exception const&) {
        boxes.clear();
        factor.clear();
        runs.clear();
        rowRun.clear();
        return false;
    }
    return true;
}

void StationReach::setFilter(float pf) {
    double hx = stepX * stepX / pf, hy = stepY * stepY / pf;
    double qx = std::exp(-2 * hx), qy = std::exp(-2 * hy);
    for (Box const& b : boxes) {
        double* f = factor.data() + b.factorAt;
        gaussianLine(xs[b.station], b.firstColumn, b.columns, hx, qx, f);
        gaussianLine(ys[b.station], b.firstRow, b.rows, hy, qy, f + b.columns);
    }
}

void StationReach::addRow(int j, float const* values, double* s, double* w, int* c) const {
    if (j < 0 || static_cast<size_t>(j) + 1 >= rowRun.size())
        return;
    for (size_t r = rowRun[j]; r < rowRun[static_cast<size_t>(j) + 1]; r++) {
        Run const& run = runs[r];
        Box const& b = boxes[run.box];
        float v = values[b.station];
        if (v == FMISS)
            continue;
        double vd = v;
        double const* wx = factor.data() + b.factorAt + run.offset;
        double wy = factor[b.factorAt + b.columns + (j - b.firstRow)];
        int first = b.firstColumn + run.offset;
        double* sRun = s + first;
        double* wRun = w + first;
        int* cRun = c + first;
        int count = run.count;
        for (int k = 0; k < count; k++) {
            double wt = wx[k] * wy;
            sRun[k] += vd * wt;
            wRun[k] += wt;
            cRun[k]++;
        }
    }
}

void StationReach::interpolate(float const* grid, float* out) const {
    for (size_t s = 0; s < xs.size(); s++) {
        float x = xs[s], y = ys[s];
        out[s] = FMISS;
        if (!(x >= 0 && x <= nx - 1 && y >= 0 && y <= ny - 1))
            continue;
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
