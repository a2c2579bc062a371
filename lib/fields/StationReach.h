#ifndef VYK_FIELDS_STATIONREACH_H
#define VYK_FIELDS_STATIONREACH_H

#include <cstdint>
#include <vector>

namespace VYK {

// The grid points within the radius of influence of each station of an objective analysis,
// found once for all its passes and kept row by row. A pass then sums one grid row at a time
// in a few arrays of one row, which stay in the cache, where spreading station by station
// over whole-grid sums would miss it at every station; each point still takes its stations
// in station order, so the sums are the ones a scan over all stations gives.
class StationReach {
public:
    // Stations at grid positions x, y (FMISS for one off the domain) on a grid of columns by
    // rows at spacing dx, dy, reaching radInf grid lengths dx. False when the tables don't fit in
    // memory.
    bool build(float const* x, float const* y, int n, int columns, int rows, double dx, double dy,
               float radInf);
    // Takes every station's Gaussian factors exp(-d^2 / pf) along its columns and rows, for
    // the filter parameter of a pass.
    void setFilter(float pf);
    // Adds to the sums s, w and counts c of row j (nx each) the weighted values of the stations
    // reaching it, in station order; a station whose value is FMISS adds nothing.
    void addRow(int j, float const* values, double* s, double* w, int* c) const;
    // The values of a grid (nx by ny) at every station, bilinear between the four surrounding
    // points as Grid::getValue gives them (FMISS off the grid or beside a missing point): one
    // loop for the residuals of a pass instead of a call and its checks per station and point.
    void interpolate(float const* grid, float* out) const;

private:
    // A station's box: its columns inside the radius and the rows it reaches, and where their
    // factors start in `factor` (the columns', then the rows').
    struct Box {
        std::uint32_t station;
        int firstColumn, columns;
        int firstRow, rows;
        std::uint32_t factorAt;
    };
    // One station's run of points inside the radius along one row: `count` columns from
    // `offset` on in its box.
    struct Run {
        std::uint32_t box;
        int offset, count;
    };
    int nx = 0, ny = 0;
    double stepX = 0, stepY = 0, radius2 = 0;
    std::vector<float> xs, ys; // every station's grid position
    std::vector<Box> boxes;
    std::vector<double> factor;      // per pass
    std::vector<Run> runs;           // by row, in station order within a row
    std::vector<std::size_t> rowRun; // first run of each row, and one past the last
};

} // namespace VYK

#endif
