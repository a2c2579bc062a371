#ifndef VYK_FIELDS_GRIDBOX_H
#define VYK_FIELDS_GRIDBOX_H

#include "geo/Point.h"

namespace VYK {

class Domain;
class Grid;

// One cell of a grid prepared for contouring: the four corner values and plot positions and,
// for one level at a time, where the level crosses the cell's sides. Corners: 0 upper left,
// 1 upper right, 2 lower left, 3 lower right. Sides, with the corners at t = 0 and t = 1:
// 0 top (0 to 1), 1 right (3 to 1), 2 bottom (2 to 3), 3 left (2 to 0). A side value is a
// position t in [0, 1] or a code: -1 its reported corner equals the level, -2 the level lies
// before t = 0, -3 beyond t = 1, -4 both corners equal the level, -5 both corners equal each
// other and not the level. The contour plot reads the members directly.
class GridBox {
public:
    float val[4];
    float level;
    int proj;
    int wrap; // 1 when the cell straddles the plot's longitude seam
    Point loc[4];
    Point crossPoint[4];
    float side[4];
    int nside;
    int cross[4];
    float tside; // 2 - side[0] - side[1] + side[2] + side[3]
    float min;
    float max;
    float nudge; // lowered from a corner value that equals a level; set once until init()
    int equal;   // -1 below min, 1 above max, 0 within, -2 before any level

    GridBox();

    int init();
    int set(Grid& grid, Domain& plot, int i, int j); // the cell whose upper left corner is (i, j)
    // The cell from its four corner values and plot positions, in corner order.
    int set(float const* values, Point const* corners, Domain& plot);
    int set(Grid& grid, Domain& plot, int i, int j, float level);
    int initLevel();
    int setLevel(float level); // the number of crossings
    int setCross(int n, int side);
    int setCrossPoint(int n, Point& p);

    float getVal(int k) const;
    float getSide(int k) const;
    Point getPoint(int k) const;
    Point getCrossPoint(int n) const;
    bool isDataValid() const;
    bool isLocateValid() const;

    int printVals() const;
    int printStats() const;
    int print() const;
};

} // namespace VYK

#endif
