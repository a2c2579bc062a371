#ifndef VYK_PLOT_CONTPLOT_H
#define VYK_PLOT_CONTPLOT_H

#include "core/ParamWords.h"
#include "core/Range.h"
#include "core/String.h"
#include "fields/GridBox.h"
#include "plot/ColorFill.h"

namespace VYK {

class ColorMap;
class Grid;
class Plot;
class Points;

// One gridded field drawn on a plot as contour lines, colour-filled bands, both, or its grid
// values written as numbers, with line labels, highs and lows and the field's plot labels.
// Contouring works cell by cell: every level that crosses a cell gives one or two straight
// segments there, and every band between two levels one or two polygons; neighbouring cells
// meet on their shared sides, so nothing is traced or closed across cells.
//
// Types (decodeType): 0 "none" and unknown words (drawn as filled), 1 "value"/"gvalue",
// 2 "ln"/"dln"/"ndln", 3 "cf", 4 "lcf" (filled, then lines over the bands).
class ContPlot {
public:
    // Levels drawn at most; a finer interval is widened until the levels fit.
    static constexpr int MAX_LEVELS = 150;
    static constexpr int FORMAT_SIZE = 10;

    int type;
    String colorTable;
    String colorFill;
    String colorLine; // "miss" or "off": each level coloured from the fill table
    String colorLabel;
    float dataMin;
    float dataMax;
    float minLimit;
    float maxLimit;
    float base;
    float interval; // 0 or MISS: chosen by the draw and kept
    float level;
    int numLevels;
    float firstLevel;
    float lastLevel;
    ColorFill fill;
    GridBox box;
    GridBox lowerBox;
    int labelSpaceX; // MISS: a fifth of the grid, chosen by the first labelled draw
    int labelSpaceY;
    int labelStep;     // below 1: no line labels
    int extremaRadius; // below 1: no highs and lows
    int dashMode;      // 0 solid, 1 dashed, -1 dashed below the base
    int fillStyle;
    float lineWidth;
    float scaleFactor;
    char textFormat[FORMAT_SIZE];
    int bar;

    ContPlot();
    explicit ContPlot(char const* param);

    int init();
    int setType(int t);
    int setType(char const* word);
    static int decodeType(char const* word);
    int setColorTable(char const* s);
    int setColorFill(char const* s);
    int setColorLine(char const* s);
    int setColorLabel(char const* s);
    // A negative or non-finite interval would never reach the top level: refused with a
    // warning, the draw then chooses one.
    int setInterval(float v);
    int setBase(float v);
    int setBase(char const* text); // "v", ">min", "<max", comma-separated
    int setFillStyle(int s);
    int setLineWidth(float w);
    int setScaleFactor(float f);
    int setLabelParam(int step, int radius);
    // A spacing below 1 would leave the column and row tests without a divisor: refused with a
    // warning, and the spacing is chosen from the grid size again.
    int setLabelSpace(int x, int y);
    int setTextFormat(char const* s);
    int setParam(char const* list);
    int readParam(ParamWords& words);

    float getLevel(int k) const;
    int draw(Plot& plot, Grid& grid);
    int drawLabels(Plot& plot, Grid& grid);

    // Passes.
    int drawLine(Plot& plot, Grid& grid);
    int drawBoxLine(Plot& plot);
    int drawFill(Plot& plot, Grid& grid);
    int drawBoxFill(Plot& plot);
    int drawLineLabels(Plot& plot, Grid& grid);
    int drawMaxMin(Plot& plot, Grid& grid);
    int drawValues(Plot& plot, Grid& grid);

    // Cell geometry shared by the passes. The crossing joined to crossing n of a cell's level:
    // with two crossings the other one; in a saddle, by tside (2 or more: C0-C3 and C1-C2,
    // else C0-C1 and C2-C3), the same pairing for lines and band edges so that lines of
    // "lcf" lie on the edges of the bands; -1 for any other count.
    static int getPartner(GridBox const& b, int n);
    // The segments of b at its level into ends (pairs of points, room for 8); their count.
    static int getBoxLines(GridBox const& b, Point* ends);
    // The band polygons between lower's level and upper's (the same cell), each closed by
    // repeating its first point, into polys (room for MAX_POLYS, each for 10 points); their
    // count. A band is one polygon, or two where a saddle splits it.
    static constexpr int MAX_POLYS = 4;
    static int getBoxFill(GridBox const& lower, GridBox const& upper, Points* polys);
    // Whether node (i, j) is a high (1), a low (-1) or neither (0) among its neighbours within
    // radius: every neighbour inside the grid lower (higher), at most one of them missing.
    static int getExtremum(Grid const& grid, int i, int j, int radius);
    // Where b's level gets a line label: midway between its two crossings when it runs
    // straight through the cell, right to left in a labelled column, top to bottom in a
    // labelled row. 0 and p untouched otherwise.
    static int getLabelPoint(GridBox const& b, bool column, bool row, Point& p);
    // True when text holds exactly one conversion and it converts a floating value.
    static bool isFloatFormat(char const* text);

    int print() const;

private:
    static ParamWord<ContPlot> const WORDS[];
    enum Pass { LINES, FILL, VALUES };
    // The passes given the grid's range, which "lcf" finds once for both.
    int fillPass(Plot& plot, Grid& grid, Range const& range);
    int linePass(Plot& plot, Grid& grid, Range const& range);
    int chooseColors(Plot& plot, ColorMap& map, bool fillPass);
    int chooseLevels(Range const& range, Pass pass);
    int placeLevels(float lo, float hi);
    int labelAttr(PlotAttr& a, bool extrema);
    int locate(Plot& plot, Grid& grid);
    int fillBox(Plot& plot, Points* polys);
};

} // namespace VYK

#endif
