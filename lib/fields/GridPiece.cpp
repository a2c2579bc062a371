/*
 * Works out a mosaic's domain from one tile, prepares the mosaic grid and pastes tiles into it.
 * set() has to come before add(), because it stores the domain whose size add() checks the mosaic
 * and the tile against. The mosaic itself belongs to the caller.
 */
#include "fields/GridPiece.h"

#include "core/Vyk.h"
#include "fields/Grid.h"

namespace VYK {

namespace {

constexpr int LATLON = 2;

} // namespace

GridPiece::GridPiece() { init(); }

int GridPiece::init() {
    across = down = 0;
    domain.init();
    return 1;
}

int GridPiece::getDomain(Grid& tile, int across, int down, int col, int row, Domain& out) {
    DomainVal d = tile.getDomainVal();
    if (d.proj != LATLON || across < 1 || down < 1 || d.nx < 1 || d.ny < 1) {
        out.set(d);
        return 1;
    }
    // The mosaic's corner comes from this tile's own place in it, so that a mosaic started
    // from any tile (the north-west one may be missing) lies where it belongs.
    double halfY = static_cast<double>((d.ny - 1) * d.dy) / 2;
    double halfX = static_cast<double>((d.nx - 1) * d.dx) / 2;
    // Example: 2 x 2 tiles of 3 x 3 points one degree apart, this one at column 1, row 1, centred
    // on latitude 40, longitude 10. Then north = 40 + 1 + 2 = 43, west = 10 - 1 - 2 = 7, and the 5
    // x 5 mosaic is centred on 41, 9.
    double north = d.clat + halfY + static_cast<double>(row) * (d.ny - 1) * d.dy;
    double west = d.clon - halfX - static_cast<double>(col) * (d.nx - 1) * d.dx;
    int nx = across * (d.nx - 1) + 1, ny = down * (d.ny - 1) + 1;
    d.clat = static_cast<float>(north - static_cast<double>((ny - 1) * d.dy) / 2);
    d.clon = static_cast<float>(west + static_cast<double>((nx - 1) * d.dx) / 2);
    d.p2 = d.clon;
    d.nx = nx;
    d.ny = ny;
    out.set(d);
    return 1;
}

int GridPiece::set(Grid& mosaic, int across, int down, Grid& tile, int col, int row) {
    this->across = across;
    this->down = down;
    getDomain(tile, across, down, col, row, domain);
    // The tile's header is copied first, so that the mosaic's domain replaces the tile's before
    // the data are allocated.
    mosaic.copyInfo(tile);
    mosaic.setDomain(domain);
    mosaic.allocData();
    return 1;
}

int GridPiece::set(Grid& mosaic, int across, int down, Grid& tile) {
    return set(mosaic, across, down, tile, 0, 0);
}

int GridPiece::add(Grid& mosaic, int col, int row, Grid& tile) {
    int nx = tile.getNx(), ny = tile.getNy();
    DomainVal whole = domain.get();
    int mx = whole.nx, my = whole.ny;
    if (!tile.isData() || !mosaic.isData() || nx < 1 || ny < 1 || col < 0 || row < 0)
        return 0;
    if (mosaic.getNx() != mx || mosaic.getNy() != my)
        return 0;
    // Columns needed to hold the tile: 3 points wide at column 1 needs 3 + 1 * 2 = 5. The long
    // long product keeps a large col or row from overflowing into a value that seems to fit.
    long long lastX = nx + static_cast<long long>(col) * (nx - 1);
    long long lastY = ny + static_cast<long long>(row) * (ny - 1);
    if (nx > mx || ny > my || lastX > mx || lastY > my)
        return 0;
    // Where tiles share an edge, the one added later decides the value, even a missing one.
    for (int j = 0; j < ny; j++)
        for (int i = 0; i < nx; i++)
            mosaic.setValue(i + col * (nx - 1), j + row * (ny - 1), tile.getValue(i, j));
    return 1;
}

int GridPiece::print() const {
    Vyk::printf("GridPiece: %d x %d\n", across, down);
    return 1;
}

} // namespace VYK
