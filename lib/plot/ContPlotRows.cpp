#include "plot/ContPlotRows.h"

#include "fields/Grid.h"

#include <cstddef>

namespace VYK {

ContPlotRows::ContPlotRows(Grid const& g)
    : upper(static_cast<std::size_t>(g.getNx())), lower(static_cast<std::size_t>(g.getNx())), grid(g),
      straight(g.isLocateStraight()) {
    grid.getLocateRow(0, lower.data());
    upper = lower; // the columns' x for the rows that only change y
}

void ContPlotRows::next(int j) {
    upper.swap(lower);
    if (!straight) {
        grid.getLocateRow(j + 1, lower.data());
        return;
    }
    // The row before holds every column's x already; a row of a thousand nodes is then a
    // thousand stores instead of a thousand lookups.
    float y = grid.getLocate(0, j + 1).y;
    for (Point& p : lower)
        p.y = y;
}

} // namespace VYK
