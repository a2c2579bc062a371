#include "core/Const.h"
#include "core/String.h"
#include "core/Tools.h"
#include "core/Vyk.h"
#include "fields/Grid.h"
#include "geo/GridPoint.h"
#include "geo/Rect.h"
#include "graphics/ColorMap.h"
#include "plot/ColorFill.h"
#include "plot/ContPlot.h"
#include "plot/LabelSpace.h"
#include "plot/Plot.h"

#include <algorithm>
#include <vector>

namespace VYK {

namespace {
constexpr float FMISS = static_cast<float>(Const::MISS);

// Label sizes as fractions of the plot's scaled vertical extent.
constexpr float LINE_LABEL_HEIGHT = 0.015f;
constexpr float EXTREMUM_MARK_HEIGHT = 0.02f;
constexpr float CHAR_WIDTH = LabelSpace::CHAR_WIDTH;
// Room kept free round a label, in text heights, so that neighbours never touch.
constexpr float LABEL_GAP = 0.35f;

bool takeBox(LabelSpace& space, float x, float y, float width, float height) {
    return space.take(LabelSpace::around(x, y, width, height, LABEL_GAP * height));
}

struct Extremum {
    Point at; // of the mark; the value goes below it
    bool high;
    float value;
};

// The highs and lows of the grid within radius, in plot coordinates.
std::vector<Extremum> findExtrema(Grid& grid, Domain domain, int radius) {
    std::vector<Extremum> found;
    if (radius < 1)
        return found;
    int nx = grid.getNx(), ny = grid.getNy();
    for (int j = 0; j < ny; ++j)
        for (int i = 0; i < nx; ++i) {
            float v = grid.getValue(i, j);
            if (v == FMISS)
                continue;
            int kind = ContPlot::getExtremum(grid, i, j, radius);
            if (kind == 0)
                continue;
            Point g(FMISS, FMISS), p(FMISS, FMISS);
            grid.tran(GridPoint(static_cast<float>(i), static_cast<float>(j)), g);
            if (g.x == FMISS)
                continue;
            grid.tran(g, domain, p);
            if (p.x == FMISS)
                continue;
            found.push_back({p, kind > 0, v});
        }
    return found;
}

// Over the bands of a fill, the label colour that reads on the band of the value: black on a
// light band, white on a dark one.
class BandContrast {
public:
    BandContrast(Plot& plot, ColorFill const& bands) : map(plot.getColorMap()), fill(bands) {
        light.set("black");
        dark.set("white");
    }
    PlotAttr& on(float value, PlotAttr& like) {
        PlotAttr band = fill.get(value);
        int i = band.color != Const::MISS ? band.color : map.getInd(band.color_name);
        float r = 0, g = 0, b = 0;
        bool bright = i >= 0 && map.getRGB(i, r, g, b) && 0.3f * r + 0.59f * g + 0.11f * b > 0.5f;
        PlotAttr& a = bright ? light : dark;
        a.width = like.width;
        return a;
    }

private:
    ColorMap map;
    ColorFill const& fill;
    PlotAttr light, dark;
};

// Takes the room of an extremum's mark and value (below it); whether it was free.
bool takeExtremum(LabelSpace& space, Extremum const& e, String& text, float h, float vert) {
    Tools::toString(e.value, 3, text);
    float markH = EXTREMUM_MARK_HEIGHT * h, valueH = LINE_LABEL_HEIGHT * h;
    float width = std::max(CHAR_WIDTH * markH, text.length() * CHAR_WIDTH * valueH);
    float top = e.at.y + markH / 2, bottom = e.at.y - EXTREMUM_MARK_HEIGHT * vert - valueH / 2;
    return takeBox(space, e.at.x, (top + bottom) / 2, width, top - bottom);
}
} // namespace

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
    plot.setTextHeight(LINE_LABEL_HEIGHT * h);
    plot.setText(attr, LINE_LABEL_HEIGHT * h);
    Domain domain = plot.getDomain();
    String text;
    // Labels over the bands of a fill take the colour that reads on their band, unless one is set.
    bool overBands = type == 4 && colorLabel.length() == 0 && !byLevel;
    BandContrast contrast(plot, fill);
    // The highs and lows drawn after the lines keep their room: a line label gives way to them.
    LabelSpace space;
    for (Extremum const& e : findExtrema(grid, domain, extremaRadius))
        takeExtremum(space, e, text, h, plot.getVert());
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
                float labelH = LINE_LABEL_HEIGHT * h;
                if (!takeBox(space, m.x, m.y, text.length() * CHAR_WIDTH * labelH, labelH))
                    continue;
                if (overBands)
                    plot.setText(contrast.on(lev, attr), LINE_LABEL_HEIGHT * h);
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
    float vert = plot.getVert();
    float h = scaleFactor * vert;
    bool byLevel = colorLine.equal("miss");
    PlotAttr attr;
    labelAttr(attr, true);
    plot.setTextAlign(2, 3);
    plot.setText(attr);
    String text;
    bool overBands = type == 4 && colorLabel.length() == 0 && !byLevel;
    BandContrast contrast(plot, fill);
    // Of highs and lows close together (a flat field has many) only the first is marked.
    LabelSpace space;
    for (Extremum e : findExtrema(grid, plot.getDomain(), extremaRadius)) {
        if (!takeExtremum(space, e, text, h, vert))
            continue;
        if (byLevel) {
            PlotAttr b = fill.get(e.value);
            plot.setText(b);
        } else if (overBands) {
            plot.setText(contrast.on(e.value, attr));
        }
        plot.setTextHeight(EXTREMUM_MARK_HEIGHT * h);
        plot.drawText(e.at, e.high ? "H" : "L");
        plot.setTextHeight(LINE_LABEL_HEIGHT * h);
        Point below(e.at.x, e.at.y - EXTREMUM_MARK_HEIGHT * vert);
        plot.drawText(below, text.get());
    }
    return 1;
}

int ContPlot::drawValues(Plot& plot, Grid& grid) {
    ColorMap map;
    chooseColors(plot, map, false);
    Range range;
    grid.getRange(range);
    chooseLevels(range, VALUES);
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
