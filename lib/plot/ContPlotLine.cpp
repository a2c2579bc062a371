#include "core/Const.h"
#include "fields/Grid.h"
#include "graphics/ColorMap.h"
#include "plot/ContPlot.h"
#include "plot/ContPlotRows.h"
#include "plot/Plot.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <vector>

namespace VYK {

namespace {

constexpr float FMISS = static_cast<float>(Const::MISS);

// A side lying on the level, with its ends and the corner whose value decides it.
struct WholeSide {
    int from;
    int to;
    int test;
};
constexpr WholeSide WHOLE[4] = {{0, 1, 0}, {1, 3, 1}, {2, 3, 2}, {0, 2, 0}};

} // namespace

int ContPlot::getPartner(GridBox const& b, int n) {
    if (n < 0 || n >= b.nside)
        return -1;
    if (b.nside == 2)
        return 1 - n;
    if (b.nside != 4)
        return -1;
    static int const acrossCorners[4] = {3, 2, 1, 0}; // C0-C3, C1-C2
    static int const alongSides[4] = {1, 0, 3, 2};    // C0-C1, C2-C3
    return b.tside >= 2 ? acrossCorners[n] : alongSides[n];
}

int ContPlot::getBoxLines(GridBox const& b, Point* ends) {
    int n = 0;
    for (int s = 0; s < 4; ++s) {
        if (b.side[s] != -4 || b.val[WHOLE[s].test] != b.level)
            continue;
        ends[2 * n] = b.loc[WHOLE[s].from];
        ends[2 * n + 1] = b.loc[WHOLE[s].to];
        ++n;
    }
    if (b.nside == 2 || b.nside == 4) {
        for (int c = 0; c < b.nside; ++c) {
            int p = getPartner(b, c);
            if (p < c)
                continue;
            ends[2 * n] = b.crossPoint[c];
            ends[2 * n + 1] = b.crossPoint[p];
            ++n;
        }
    }
    return n;
}

namespace {

// The segments of b, with room for their ends in ends (16 points) given by the caller: a pass
// over a large grid makes the room once rather than once a cell.
int drawSegments(Plot& plot, GridBox const& b, Point* ends) {
    int n = ContPlot::getBoxLines(b, ends);
    for (int k = 0; k < n; ++k)
        plot.drawLine(ends[2 * k], ends[2 * k + 1]);
    return 1;
}

} // namespace

int ContPlot::drawBoxLine(Plot& plot) {
    Point ends[16];
    return drawSegments(plot, box, ends);
}

int ContPlot::drawLine(Plot& plot, Grid& grid) {
    Range range;
    grid.getRange(range);
    return linePass(plot, grid, range);
}

int ContPlot::linePass(Plot& plot, Grid& grid, Range const& range) {
    ColorMap map;
    chooseColors(plot, map, false);
    PlotAttr lineAttr(colorLine.length() > 0 ? colorLine.get() : type == 3 ? "black" : "white");
    if (lineWidth != FMISS)
        lineAttr.width = lineWidth;
    bool byLevel = colorLine.equal("miss") || colorLine.equal("off");
    chooseLevels(range, LINES);
    Domain domain = plot.getDomain();
    plot.setLine();
    plot.setLine(lineAttr);

    int nx = grid.getNx(), ny = grid.getNy();
    if (nx >= 2 && ny >= 2 && numLevels > 0) {
        std::vector<float> levels(numLevels);
        std::vector<PlotAttr> bands(numLevels);
        for (int k = 0; k < numLevels; ++k) {
            levels[k] = getLevel(k);
            bands[k] = fill.get(levels[k]);
        }
        float dashBelow = base == FMISS ? 0.0f : base;
        bool sorted = true;
        for (int k = 0; k + 1 < numLevels; ++k)
            sorted = sorted && levels[k] < levels[k + 1];
        int applied = -1;
        float const* data = grid.getData();
        int gap = -1; // levels[gap - 1] < a cell < levels[gap] for the last cell without a level
        float const INF = std::numeric_limits<float>::infinity();
        float gapLo = -INF, gapHi = INF; // the gap's levels, unbounded below the first and above the last
        auto inGap = [&gapLo, &gapHi](float a) { return gapLo < a && a < gapHi && a != FMISS; };
        // Node positions the grid keeps for this plot are read a row at a time.
        bool direct = data && sorted && grid.isLocate(domain);
        std::optional<ContPlotRows> rows;
        if (direct)
            rows.emplace(grid);
        Point ends[16];
        for (int j = 0; j < ny - 1; ++j) {
            if (rows)
                rows->next(j);
            for (int i = 0; i < nx - 1; ++i) {
                // Most cells meet no level: their corner values alone say so.
                int k0 = 0, k1 = numLevels;
                float v[4];
                if (data && sorted) {
                    float const* r0 = data + static_cast<size_t>(j) * nx + i;
                    float const* r1 = r0 + nx;
                    v[0] = r0[0];
                    v[1] = r0[1];
                    v[2] = r1[0];
                    v[3] = r1[1];
                    if (v[0] == FMISS || v[1] == FMISS || v[2] == FMISS || v[3] == FMISS)
                        continue;
                    float mn = std::min(std::min(v[0], v[1]), std::min(v[2], v[3]));
                    float mx = std::max(std::max(v[0], v[1]), std::max(v[2], v[3]));
                    // Neighbouring cells mostly lie between the same two levels: the gap
                    // the last cell without a level lay in is tried first.
                    bool same = gap >= 0 && (gap == 0 || levels[gap - 1] < mn) &&
                                (gap == numLevels || mx < levels[gap]);
                    if (!same) {
                        k0 = static_cast<int>(std::lower_bound(levels.begin(), levels.end(), mn) -
                                              levels.begin());
                        k1 = static_cast<int>(std::upper_bound(levels.begin(), levels.end(), mx) -
                                              levels.begin());
                    }
                    if (same || k0 >= k1) {
                        if (!same) {
                            gap = k0;
                            gapLo = gap > 0 ? levels[gap - 1] : -INF;
                            gapHi = gap < numLevels ? levels[gap] : INF;
                        }
                        // The cells after lie in the gap too while their two right corners
                        // do, which is half the test. A value that is not a number drops out
                        // of the minimum or maximum above, so only a cell of numbers leads.
                        if (v[0] == v[0] && v[1] == v[1] && v[2] == v[2] && v[3] == v[3])
                            for (; i + 2 < nx && inGap(r0[2]) && inGap(r1[2]); ++r0, ++r1)
                                ++i;
                        continue;
                    }
                }
                if (rows) {
                    Point c[4] = {rows->upper[i], rows->upper[i + 1], rows->lower[i], rows->lower[i + 1]};
                    box.set(v, c, domain);
                } else {
                    box.set(grid, domain, i, j);
                }
                // Corners the projection does not place would draw lines off the map.
                if (!box.isLocateValid())
                    continue;
                for (int k = k0; k < k1; ++k) {
                    float lev = levels[k];
                    if (!box.setLevel(lev))
                        continue;
                    if (k != applied) {
                        int style = dashMode == 1 ? 2 : dashMode == -1 && lev < dashBelow ? 2 : 1;
                        plot.setLineStyle(style);
                        plot.setLineWidth(0.0f);
                        plot.setLine(lineAttr);
                        if (byLevel)
                            plot.setLine(bands[k]);
                        if (bands[k].style != Const::MISS)
                            plot.setLineStyle(bands[k].style);
                        if (bands[k].width != FMISS)
                            plot.setLineWidth(bands[k].width);
                        applied = k;
                    }
                    level = lev;
                    drawSegments(plot, box, ends);
                }
            }
        }
    }
    drawLineLabels(plot, grid);
    drawMaxMin(plot, grid);
    return 1;
}

} // namespace VYK
