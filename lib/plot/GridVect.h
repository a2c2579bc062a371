#ifndef VYK_PLOT_GRIDVECT_H
#define VYK_PLOT_GRIDVECT_H

#include "core/ParamWords.h"
#include "core/String.h"
#include "fields/Grid.h"
#include "graphics/Listener.h"
#include "plot/GridDrawing.h"
#include "plot/VectPlot.h"

namespace VYK {

// The drawing of a pair of component grids as arrows, barbs or streamlines: read from the
// first two selected files, or handed over by a grid or station plot. It keeps the grids of
// its last draw to answer "QueryLoc" with the components at the cursor.
class GridVect : public GridDrawing, public Listener {
public:
    GridVect();
    explicit GridVect(char const* params);
    ~GridVect() override;

    int init() override;
    int readParam(ParamWords& words) override;
    int setFile() override;
    int getDomain(Domain& d) override;
    int getNumFrames() override; // two files make one frame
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

private:
    static ParamWord<GridVect> const WORDS[];
    int vbar;
    String gridName;
    VectPlot vector;
    Grid u;
    Grid v;
};

} // namespace VYK

#endif
