#ifndef VYK_PLOT_CONTPLOTROWS_H
#define VYK_PLOT_CONTPLOTROWS_H

#include "geo/Point.h"

#include <vector>

namespace VYK {

class Grid;

// The plot positions of the upper and lower nodes of one row of cells, for passes that walk a
// grid's cells row by row from the positions the grid keeps for the plot. Each row of nodes is
// read once: the lower row of one row of cells is the upper row of the next.
class ContPlotRows {
public:
    std::vector<Point> upper;
    std::vector<Point> lower;

    // For a grid that keeps positions for the plot; the nodes of row 0 are read into lower.
    explicit ContPlotRows(Grid const& grid);
    // The nodes of the cells of row j: upper gets row j and lower row j + 1.
    void next(int j);

private:
    Grid const& grid;
    bool straight; // x from the column alone, y from the row: only y changes from row to row
};

} // namespace VYK

#endif
