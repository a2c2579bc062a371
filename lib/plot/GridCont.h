#ifndef VYK_PLOT_GRIDCONT_H
#define VYK_PLOT_GRIDCONT_H

#include "core/Filename.h"
#include "core/String.h"
#include "fields/Grid.h"
#include "fields/GridRead.h"
#include "fields/ModelSpec.h"
#include "graphics/Listener.h"
#include "plot/ContPlot.h"
#include "plot/Drawing.h"

namespace VYK {

// The drawing of one scalar grid as contour lines, colour fill, both, or values: read from a
// selected grid file by its field specification, or handed over by a grid or station plot. It
// keeps the grid of its last draw to answer "QueryLoc" with the value at the cursor.
class GridCont : public Drawing, public Listener {
public:
    static constexpr int MODEL_SIZE = 20;

    GridCont();
    explicit GridCont(char const* params);
    ~GridCont() override;

    int init() override;
    int setParam(char const* text) override;
    int setFile() override;
    int setNameConv(char const* label) override;
    int setModel(char const* name);
    int setPath(char const* path);
    int setFilename() override;
    int setFilename(char const* spec) override;
    int setFilename(Date& d) override;
    int setFilename(Date& d, char const* s) override;
    int setInput(char const*) override { return 1; }
    int setForeTime(char const*) override { return 1; }
    int getDomain(Domain& d) override;
    int getDate(Date& d) override;
    int getInitDate(Date& d) override;
    int getDateOffset() override;
    int getLoopType() override { return 1; }
    int getNumFrames() override;
    int getSync() override { return sync; }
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
    int sync;

private:
    char model[MODEL_SIZE];
    int mapFill;
    ModelSpec modelSpec;
    Filename file;
    int foreHour;
    ContPlot contour;
    GridRead reader;
    Grid grid;
    String gridNum;

    char const* modelConv();
    int selectLatest();
};

} // namespace VYK

#endif
