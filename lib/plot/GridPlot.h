#ifndef VYK_PLOT_GRIDPLOT_H
#define VYK_PLOT_GRIDPLOT_H

#include "core/ParamWords.h"
#include "core/String.h"
#include "core/Timezone.h"
#include "fields/Grid.h"
#include "graphics/Listener.h"
#include "plot/GridCont.h"
#include "plot/GridDrawing.h"
#include "plot/GridVect.h"

namespace VYK {

class Grids;
class MapPlot;
class VarList;

// The drawing of model or analysis fields named by a plot-variable list ("temp", "wind",
// "tempwind{...}" through the definitions of "fieldview.var"): it reads every field the list
// names from one grid file or a model's files, computes the list's grid functions, and draws
// each entry as contours, vectors, map layers, panels or group labels. It also contours a
// single grid handed to it.
class GridPlot : public GridDrawing, public Listener {
public:
    static constexpr int MAX_FORE_TIMES = 1000; // frames of one forecast loop

    GridPlot();
    explicit GridPlot(char const* params);
    ~GridPlot() override;

    int init() override;
    // Its own words, then those of the grid reader and of the contour and vector layers.
    int readParam(ParamWords& words) override;
    // The words are kept too, for the contour and vector entries.
    int setParam(char const* text) override;
    int setFile() override;
    int setForeTime(char const* text) override;
    int getDomain(Domain& d) override;
    int getLoopType() override;
    int getNumFrames() override;
    int setHour(char const* text);
    int setColorFill(char const* s);
    int setVariable(char const* s);
    int draw(Plot& plot) override;
    int draw(Plot& plot, Grid& g);
    int print() override;
    void callback(char const*, char const*, void const*) override {}

    char const* getForeTimes() const { return foreTimes.get(); }
    char const* getVariable() const { return variable.get(); }
    char const* getLevel() const { return level.get(); }
    int getMapFill() const { return mapFill; }
    GridCont& getCont() { return cont; }
    GridVect& getVect() { return vect; }

    bool map;

private:
    static ParamWord<GridPlot> const WORDS[];

    // The words last given, handed again to each contour and vector entry before its format.
    String params;
    String colorFill;
    String foreTimes;
    String level;
    String variable;
    GridCont cont;
    GridVect vect;
    Grid grid;
    Timezone timezone;
    int mapFill;

    int assignSlots(VarList& list, Grids& grids, ForeTime& fore, Level& lev);
    int computeFunctions(VarList& list, Grids& grids);
    int drawEntries(Plot& plot, VarList& list, Grids& grids, Date& fileDate, MapPlot* under, MapPlot* over);
};

} // namespace VYK

#endif
