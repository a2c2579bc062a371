#ifndef VYK_PLOT_GRIDVECT_H
#define VYK_PLOT_GRIDVECT_H

#include "core/Filename.h"
#include "core/String.h"
#include "fields/Grid.h"
#include "fields/GridRead.h"
#include "fields/ModelSpec.h"
#include "graphics/Listener.h"
#include "plot/Drawing.h"
#include "plot/VectPlot.h"

namespace VYK {

// The drawing of a pair of component grids as arrows, barbs or streamlines: read from the
// first two selected files, or handed over by a grid or station plot. It keeps the grids of
// its last draw to answer "QueryLoc" with the components at the cursor.
class GridVect : public Drawing, public Listener {
public:
    static constexpr int MODEL_SIZE = 20;

    GridVect();
    explicit GridVect(char const* params);
    ~GridVect() override;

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
    int getNumFrames() override; // two files make one frame
    int getSync() override { return sync; }
    int setColorTable(char const* s);
    int setColorFill(char const* s);
    int draw(Plot& plot) override;
    int draw(Plot& plot, Grid& u, Grid& v);
    int print() override;
    void callback(char const* event, char const* detail, void const* data) override;

    VectPlot& getVectPlot() { return vector; }
    Grid const& getU() const { return u; }
    Grid const& getV() const { return v; }

    int map;
    int label;
    int sync;

private:
    char model[MODEL_SIZE];
    int vbar;
    ModelSpec modelSpec;
    Filename file;
    String gridName;
    VectPlot vector;
    GridRead reader;
    Grid u;
    Grid v;

    char const* modelConv();
};

} // namespace VYK

#endif
