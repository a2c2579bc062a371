#ifndef VYK_FIELDS_GRIDPIECE_H
#define VYK_FIELDS_GRIDPIECE_H

#include "geo/Domain.h"

namespace VYK {

class Grid;

// Joins equal tiles of a model kept in several files into one grid. Tiles share their edge
// rows and columns: across x down tiles of nx x ny points make a mosaic of across*(nx-1)+1
// columns and down*(ny-1)+1 rows; the tile in column c (0 west) and row r (0 north) starts at
// mosaic column c*(nx-1) and row r*(ny-1).
class GridPiece {
public:
    GridPiece();

    int init();
    // The mosaic's domain from one tile and its place in the mosaic. Only latitude/longitude
    // tiles are enlarged; any other projection gives the tile's own domain.
    static int getDomain(Grid& tile, int across, int down, int col, int row, Domain& out);
    // The mosaic takes the tile's header, the mosaic domain and size, and all missing values.
    int set(Grid& mosaic, int across, int down, Grid& tile, int col, int row);
    int set(Grid& mosaic, int across, int down, Grid& tile);
    // Pastes the tile at its column and row; 0 when it does not fit in the mosaic.
    int add(Grid& mosaic, int col, int row, Grid& tile);
    int print() const;

private:
    int across;
    int down;
    Domain domain;
};

} // namespace VYK

#endif
