#ifndef VYK_PLOT_GRIDCONT_H
#define VYK_PLOT_GRIDCONT_H

#include "core/ParamWords.h"
#include "core/String.h"
#include "fields/Grid.h"
#include "graphics/Listener.h"
#include "plot/ContPlot.h"
#include "plot/GridDrawing.h"

namespace VYK {

// The drawing of one scalar grid as contour lines, colour fill, both, or values: read from a
// selected grid file by its field specification, or handed over by a grid or station plot. It
// keeps the grid of its last draw to answer "QueryLoc" with the value at the cursor.
class GridCont : public GridDrawing, public Listener {
public:
    GridCont();
    explicit GridCont(char const* params);
    ~GridCont() override;

    int init() override;
    int readParam(ParamWords& words) override;
    int setFile() override;
    using GridDrawing::setFilename;
    // The fixed hour of the "hour" setting, then the selection.
    int setFilename() override;
    int getDomain(Domain& d) override;
    int setColorTable(char const* s);
    int setColorFill(char const* s);
    int draw(Plot& plot) override;
    int draw(Plot& plot, Grid& g);
    int print() override;
    void callback(char const* event, char const* detail, void const* data) override;

    ContPlot& getContPlot() { return contour; }
    Grid const& getGrid() const { return grid; }
    int getMapFill() const { return mapFill; }

    int label;
    int map;

private:
    static ParamWord<GridCont> const WORDS[];
    int mapFill;
    ContPlot contour;
    Grid grid;
    String gridNum;
};

} // namespace VYK

#endif
