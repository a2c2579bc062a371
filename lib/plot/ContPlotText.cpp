#include "core/Const.h"
#include "core/String.h"
#include "core/Tools.h"
#include "core/Vyk.h"
#include "fields/Grid.h"
#include "geo/GridPoint.h"
#include "graphics/ColorMap.h"
#include "plot/ContPlot.h"
#include "plot/Plot.h"

#include <algorithm>

namespace VYK {

namespace {
constexpr float FMISS = static_cast<float>(Const::MISS);
}

// The text attribute of line labels (extrema false) and of highs and lows.
int ContPlot::labelAttr(PlotAttr& a, bool extrema) {
    if (colorLabel.length() > 0)
        a.set(colorLabel.get());
    else if (type == 3)
        a.set(Vyk::resrc.get("color_flabel", "black"));
    else if (colorLine.length() > 0)
        a.set(colorLine.get());
    else
        a.set(Vyk::resrc.get(extrema ? "color_flabel" : "color_clabel", "white"));
    if (lineWidth != FMISS)
        a.width = lineWidth;
    return 1;
}

int ContPlot::drawLineLabels(Plot& plot, Grid& grid) {
    if (labelStep < 1)
        return 0;
    int nx = grid.getNx(), ny = grid.getNy();
    // The spacing is chosen once from the grid and kept; one below 1 never gets here from the
    // setters, but a caller may have written the field directly.
    if (labelSpaceX == Const::MISS || labelSpaceX < 1)
        labelSpaceX = nx > 4 ? nx / 5 : 1;
    if (labelSpaceY == Const::MISS || labelSpaceY < 1)
        labelSpaceY = ny > 4 ? ny / 5 : 1;
    float h = scaleFactor * plot.getVert();
    bool byLevel = colorLine.equal("miss");
    PlotAttr attr;
    labelAttr(attr, false);
    plot.setTextAlign(2, 3);
    plot.setTextHeight(0.015f * h);
    plot.setText(attr, 0.015f * h);
    Domain domain = plot.getDomain();
    String text;
    for (int j = 0; j < ny - 1; ++j)
        for (int i = 0; i < nx - 1; ++i) {
            bool column = i % labelSpaceX == 0, row = j % labelSpaceY == 0;
            if (!column && !row)
                continue;
            box.set(grid, domain, i, j);
            if (!box.isDataValid() || !box.isLocateValid())
                continue;
            for (int k = 0; k < numLevels; k += labelStep) {
                float lev = getLevel(k);
                if (!box.setLevel(lev))
                    continue;
                if (byLevel) {
                    PlotAttr b = fill.get(lev);
                    plot.setText(b);
                }
                Point m;
                if (!getLabelPoint(box, column, row, m))
                    continue;
                Tools::toString(lev, text);
                plot.drawText(m, text.get());
            }
        }
    return 1;
}

int ContPlot::getLabelPoint(GridBox const& b, bool column, bool row, Point& p) {
    if (b.nside != 2)
        return 0;
    bool eastWest = b.cross[0] == 1 && b.cross[1] == 3 && column;
    bool northSouth = b.cross[0] == 0 && b.cross[1] == 2 && row;
    if (!eastWest && !northSouth)
        return 0;
    p = Point::interp(b.crossPoint[0], b.crossPoint[1], 0.5f);
    return 1;
}

int ContPlot::getExtremum(Grid const& grid, int i, int j, int radius) {
    int nx = grid.getNx(), ny = grid.getNy();
    float v = grid.getValue(i, j);
    if (v == FMISS || radius < 1)
        return 0;
    int count = 0, score = 0, missing = 0;
    // Only neighbours inside the grid are visited, so a large radius costs no more than the
    // grid itself; the visit stops at the first neighbour that breaks the order.
    int j0 = std::max(0, j - radius), j1 = std::min(ny - 1, j + radius);
    int i0 = std::max(0, i - radius), i1 = std::min(nx - 1, i + radius);
    for (int jj = j0; jj <= j1; ++jj)
        for (int ii = i0; ii <= i1; ++ii) {
            if (ii == i && jj == j)
                continue;
            float w = grid.getValue(ii, jj);
            if (w == FMISS) {
                ++missing;
                continue;
            }
            ++count;
            score += v > w ? 1 : w > v ? -1 : 0;
            if (score != count && score != -count)
                return 0;
        }
    if (missing > 1)
        return 0;
    return score == count ? 1 : score == -count ? -1 : 0;
}

int ContPlot::drawMaxMin(Plot& plot, Grid& grid) {
    if (extremaRadius < 1)
        return 0;
    int nx = grid.getNx(), ny = grid.getNy();
    int r = extremaRadius;
    float vert = plot.getVert();
    float h = scaleFactor * vert;
    bool byLevel = colorLine.equal("miss");
    PlotAttr attr;
    labelAttr(attr, true);
    plot.setTextAlign(2, 3);
    plot.setText(attr);
    Domain domain = plot.getDomain();
    String text;
    for (int j = 0; j < ny; ++j)
        for (int i = 0; i < nx; ++i) {
            float v = grid.getValue(i, j);
            if (v == FMISS)
                continue;
            int kind = getExtremum(grid, i, j, r);
            if (kind == 0)
                continue;
            char const* mark = kind > 0 ? "H" : "L";
            Point g(FMISS, FMISS), p(FMISS, FMISS);
            grid.tran(GridPoint(static_cast<float>(i), static_cast<float>(j)), g);
            if (g.x == FMISS)
                continue;
            grid.tran(g, domain, p);
            if (p.x == FMISS)
                continue;
            if (byLevel) {
                PlotAttr b = fill.get(v);
                plot.setText(b);
            }
            plot.setTextHeight(0.02f * h);
            plot.drawText(p, mark);
            plot.setTextHeight(0.015f * h);
            p.y -= 0.02f * vert;
            Tools::toString(v, 3, text);
            plot.drawText(p, text.get());
        }
    return 1;
}

int ContPlot::drawValues(Plot& plot, Grid& grid) {
    ColorMap map;
    chooseColors(plot, map, false);
    chooseLevels(grid, VALUES);
    PlotAttr attr(colorLine.length() > 0 ? colorLine.get() : "green");
    float h = scaleFactor * plot.getVert();
    plot.setTextAlign(2, 3);
    plot.setText(attr);
    plot.setTextHeight(0.015f * h);
    Domain gridDomain = grid.getDomain(), plotDomain = plot.getDomain();
    bool byValue = interval != FMISS || fill.areValuesSet();
    bool formatted = isFloatFormat(textFormat);
    int nx = grid.getNx(), ny = grid.getNy();
    String text;
    for (int j = 0; j < ny; ++j)
        for (int i = 0; i < nx; ++i) {
            float v = grid.getValue(i, j);
            if (v == FMISS)
                continue;
            Point g(FMISS, FMISS), p(FMISS, FMISS);
            grid.tran(GridPoint(static_cast<float>(i), static_cast<float>(j)), g);
            Domain::translate(gridDomain, plotDomain, g, p);
            if (p.x == FMISS)
                continue;
            if (byValue) {
                PlotAttr b = fill.get(v);
                plot.setText(b);
                plot.setTextHeight(0.015f * h);
                if (!b.validColor())
                    continue;
            } else if (!attr.validColor()) {
                continue;
            }
            if (formatted) {
                plot.drawFormText(p, textFormat, static_cast<double>(v));
            } else {
                Tools::toString(v, 3, text);
                plot.drawText(p, text.get());
            }
        }
    return 1;
}

} // namespace VYK
