// Streamlines of a vector plot: lines that follow the flow from seeds at the grid nodes, a
// chain of short shafts with arrowheads along it, spread over the field by a coarse
// occupancy grid.

#include "core/Const.h"
#include "core/Vyk.h"
#include "fields/Grid.h"
#include "geo/Domain.h"
#include "geo/EarthPoint.h"
#include "geo/GridPoint.h"
#include "geo/Point.h"
#include "geo/Wind.h"
#include "plot/Plot.h"
#include "plot/PlotAttr.h"
#include "plot/VectPlot.h"
#include "plot/WindPlot.h"

#include <climits>
#include <cmath>

namespace VYK {

namespace {

constexpr float FMISS = static_cast<float>(Const::MISS);

bool isMiss(float v) { return v == FMISS; }

// The seeding passes, each from one corner of the grid (row 0 is the top of the plot) and
// each taking the nodes whose flow leaves that corner. A zero component is taken by one pass
// on each side, so a purely zonal or meridional flow is seeded too and every node with flow
// belongs to exactly one pass.
struct Pass {
    char const* name;
    bool fromBottom;
    bool fromRight;
    bool (*seeds)(float u, float v);
};

Pass const passes[] = {
    {"Upper left\n", false, false, [](float u, float v) { return u >= 0 && v <= 0; }},
    {"Upper right\n", false, true, [](float u, float v) { return u < 0 && v <= 0; }},
    {"Lower left\n", true, false, [](float u, float v) { return u >= 0 && v > 0; }},
    {"Lower right\n", true, true, [](float u, float v) { return u < 0 && v > 0; }},
};

} // namespace

int VectPlot::cell(float x, float y, int nx) const {
    if (isMiss(x) || isMiss(y) || !std::isfinite(x) || !std::isfinite(y))
        return occupancyCount - 1;
    double ix = std::floor(2.0 * x / skipX + 0.0001);
    double iy = std::floor(2.0 * y / skipY + 0.0001);
    double k = ix + 2.0 * nx * iy;
    // Everything off the grid shares the last counter.
    if (ix < 0 || iy < 0 || k < 0 || k >= occupancyCount - 2)
        return occupancyCount - 1;
    return static_cast<int>(k);
}

int VectPlot::drawStreamlines(Plot& plot, Grid& u, Grid& v, float steps) {
    int nx = u.getNx(), ny = u.getNy();
    long long cells = 4LL * nx * ny;
    if (cells < 3 || cells > INT_MAX / 2) {
        Vyk::outWarning("VectPlot: a grid of %d x %d nodes gets no streamlines\n", nx, ny);
        return 0;
    }
    occupancyCount = static_cast<int>(cells);
    occupancy.assign(static_cast<size_t>(occupancyCount), 0);
    if (density <= 1)
        density = 1;
    for (Pass const& pass : passes) {
        Vyk::outDebug(5, "%s", pass.name);
        for (int r = 0; r < ny; r += skipY) {
            int j = pass.fromBottom ? ny - 1 - r : r;
            for (int c = 0; c < nx; c += skipX) {
                int i = pass.fromRight ? nx - 1 - c : c;
                float a = u.getValue(i, j), b = v.getValue(i, j);
                if (isMiss(a) || isMiss(b) || (a == 0 && b == 0) || !pass.seeds(a, b))
                    continue;
                drawStreamline(plot, u, v, i, j, steps);
            }
        }
    }
    occupancy.clear();
    occupancy.shrink_to_fit();
    occupancyCount = 0;
    return 1;
}

int VectPlot::drawStreamline(Plot& plot, Grid& u, Grid& v, int i, int j, float steps) {
    // Lines are drawn while the occupancy grid is live, that is from draw().
    if (occupancyCount < 3)
        return 1;
    Domain domain = plot.getDomain();
    float dx = u.getDx();
    float vert = plot.getVert();
    int nx = u.getNx();
    GridPoint g(static_cast<float>(i), static_cast<float>(j));
    EarthPoint e;
    Point p;
    if (!u.tran(g, e) || !domain.tran(e, p))
        return 1;
    PlotAttr line(dataColor());
    plot.setLine(line);
    float U = u.getValue(g), V = v.getValue(g);
    plot.setMarkSize(0.2f);
    plot.setMarkType(2);
    int spacing = static_cast<int>(0.5f * vert * (isMiss(scale) ? 1.0f : scale));
    float travelled = 0;
    int prevCell = -1;
    int stay = 0;
    float prevDir = FMISS;
    if (!(steps > 0))
        return 1;
    float head = 0.06f * vert > dx ? 0.06f * vert : dx;
    auto arrowhead = [&]() {
        if (!line.validColor() || isMiss(prevDir))
            return;
        Wind w(prevDir, 1);
        WindPlot::drawVect(plot, p, w, 0.0f, head * arrowScale);
    };
    for (int n = 0;; ++n) {
        int c = cell(g.x, g.y, nx);
        if (c != prevCell) {
            occupancy[static_cast<size_t>(c)]++;
            stay = 0;
            prevCell = c;
        } else {
            stay++;
        }
        bool stop = false;
        // The first steps after a seed may cross cells other lines have filled.
        if (occupancy[static_cast<size_t>(c)] > density && (n == 0 || n > 5))
            stop = true;
        if (stay > 6 * skipX)
            stop = true;
        float speed = FMISS;
        if (isMiss(U) || isMiss(V))
            stop = true;
        else
            speed = static_cast<float>(std::sqrt(static_cast<double>(U) * U + static_cast<double>(V) * V));
        if (!isMiss(speed) && speed < 0.001f)
            stop = true;
        float dir = FMISS;
        if (!isMiss(speed))
            dir = speed < 0.01f ? 0.0f : static_cast<float>(std::atan2(-U, -V) * Const::RDC);
        if (n > 0 && !isMiss(prevDir) && !isMiss(dir)) {
            float turn = std::fabs(prevDir - dir);
            if (turn > 120 && turn < 240)
                stop = true;
        }
        if (stop) {
            if (n > 0)
                arrowhead();
            return 1;
        }
        if (colorByMagnitude) {
            line = fill.get(speed);
            plot.setLine(line);
        }
        if (line.validColor()) {
            Wind w(dir, 0.25f * dx);
            WindPlot::drawVect(plot, p, w, 1.0f, 0.0f);
            if (travelled > spacing) {
                arrowhead();
                travelled = 0;
            }
        }
        p.x += U * dx / (4 * speed);
        p.y += V * dx / (4 * speed);
        travelled += 0.25f * dx;
        U = V = FMISS;
        if (domain.tran(p, e) && u.tran(e, g)) {
            U = u.getValue(g);
            V = v.getValue(g);
        } else {
            g.set(FMISS, FMISS);
        }
        if (n + 1 >= steps) {
            arrowhead();
            return 1;
        }
        prevDir = dir;
    }
}

} // namespace VYK
