#ifndef VYK_FIELDS_STATIONREACH_H
#define VYK_FIELDS_STATIONREACH_H

#include <cstddef>
#include <cstdint>
#include <vector>

namespace VYK {

// The grid points within the radius of influence of each station of an objective analysis,
// found once for all its passes. A pass sums a band of a few grid rows at a time, in arrays
// that stay in the cache, over the stations whose boxes cover the band, box by box; a
// station's Gaussian factors are taken when the pass reaches its box and kept only while the
// box covers rows, so what a pass touches is small whatever the number of stations. Memory is
// a few words a station and a run of points for each of its rows.
class StationReach {
public:
    // Stations at grid positions x, y (FMISS for one off the domain), which it keeps, on a grid
    // of columns by rows at spacing dx, dy, reaching radInf grid lengths dx. False when the
    // tables don't fit in memory.
    bool build(std::vector<float> x, std::vector<float> y, int columns, int rows, double dx, double dy,
               float radInf);
    // Starts a pass with filter parameter pf: the weights are exp(-d^2 / pf).
    void setFilter(float pf);
    // The most rows addRows takes at once.
    static constexpr int BAND = 8;
    // Adds to the sums s, w and counts c of rows j0 to j0 + count - 1 (count at most BAND; nx
    // a row, rows one after another) the weighted values of the stations reaching them; a
    // station whose value is FMISS adds nothing. Each point takes its stations in one fixed
    // order, by the group row of their boxes and then by station. Bands are cheapest taken in
    // order from row 0 after setFilter; another order takes the stations' factors afresh.
    void addRows(int j0, int count, float const* values, double* s, double* w, int* c);
    // The values of a grid (nx by ny) at the stations in its cells of rows rowFrom to rowTo,
    // bilinear between the four surrounding points as Grid::getValue gives them (FMISS beside a
    // missing point), into out by station; stations elsewhere are left alone, and those off
    // the grid are in no row. Rows rowFrom to rowTo + 1 of the grid must hold their values: a
    // pass takes each band's stations while the band is still in the cache.
    void interpolate(float const* grid, int rowFrom, int rowTo, float* out) const;

private:
    // A station's box: its columns inside the radius and the rows it reaches; its runs of
    // points inside the radius, one a row, from `spanAt` in `spans`; its factors (the columns',
    // then the rows') at `factorAt` in `factor`. Its group row is the first row of its box
    // before the box was cut to the radius.
    struct Box {
        std::uint32_t station;
        int firstColumn, columns;
        int firstRow, rows;
        std::uint32_t spanAt, factorAt;
    };
    struct Span {
        int offset, count; // columns of the box
    };
    void takeFactors(int row);

    int nx = 0, ny = 0;
    double stepX = 0, stepY = 0, radius2 = 0;
    std::vector<float> xs, ys; // every station's grid position
    std::vector<Box> boxes;    // by group row, stations in order within a row
    std::vector<Span> spans;
    std::vector<std::size_t> rowBox; // first box of each group row, and one past the last
    // The factors of the boxes whose group rows lie within one box height (`window` rows) of
    // the band being summed, or in it: a ring the boxes take in turn.
    int window = 1;
    std::vector<double> factor;
    double hx = 0, hy = 0, qx = 0, qy = 0;
    int nextRow = 0;
    std::vector<std::uint32_t> gridOrder; // the stations on the grid, by row
    std::vector<std::size_t> gridRow;     // first of each row in gridOrder, and one past the last
};

} // namespace VYK

#endif
