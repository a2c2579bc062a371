#ifndef VYK_FIELDS_GRIDTOOL_H
#define VYK_FIELDS_GRIDTOOL_H

namespace VYK {

class ForeTime;
class Grid;
class GridPoints;
class GridSpec;
class GridStats;
class Level;
class VarNameItem;

// Small operations around the grid: a constant grid, completing a field specification, and
// statistics and coverage over grid points. (Turning a grid into an image of value classes
// needs the image, which sits above the grids: see graphics/GridImage.h.)
class GridTool {
public:
    static int valueGrid(Grid& g, float v);

    static int updateSpec(GridSpec& spec, ForeTime& fore);
    static int updateSpec(GridSpec& spec, Level& level);
    static int updateSpec(GridSpec& spec, ForeTime& fore, Level& level);
    static int updateSpec(GridSpec& spec, ForeTime& fore, Level& level, VarNameItem& item);

    static int getStats(Grid& g, GridPoints& points, GridStats& s);
    // Fraction of the counted values within low..high; Const::MISS when nothing was counted.
    static float getCoverage(Grid& g, GridPoints& points, float low, float high);
};

} // namespace VYK

#endif
