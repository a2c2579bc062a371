#ifndef VYK_PLOT_PLANVIEW_H
#define VYK_PLOT_PLANVIEW_H

#include "core/ParamWords.h"
#include "core/String.h"
#include "plot/DatumPlot.h"
#include "plot/GridCont.h"
#include "plot/GridVect.h"

#include <string>
#include <vector>

namespace VYK {

class Date;
class Datum;
class GridSpec;
class Grids;
class Plot;
class ReaderMesh;
class Timezone;
class VarList;
class VarSpec;

// What the plan views of station data driven by a variable list share (the surface, upper-air
// and guidance plots): every entry that needs a grid gets a data index and a grid request, the
// plot's gridder analyses them all from one variable text, grid functions are computed from the
// deepest layer up, and one walk in list order draws the map, panel, function, vector, contour,
// group and station entries. A plan view supplies its own data through Stations.
class PlanView {
public:
    static constexpr int TYPE_SIZE = 10;

    // The part of a frame that knows the plot's data: its records, its stations, its labels.
    class Stations {
    public:
        virtual ~Stations() = default;
        // A grid request completed with what the frame fixes (a level, a forecast time).
        virtual void complete(GridSpec& spec) { (void)spec; }
        // The station values of entries first..last (one layer), in one pass over the data.
        virtual int drawStations(Plot& plot, VarList& list, int first, int last) = 0;
        // The margin labels that entry i describes, then Plot::done; `title`, when given, stands
        // in the upper left for the entry's description.
        virtual int addLabels(Plot& plot, VarList& list, int i, char const* title) = 0;
    };

    PlanView();

    // Drawers reset, no parameter text, no plot type, no maps of the plot's own.
    int init();
    // The words "map" (the plot's own background and foreground maps), "map_line" and
    // "map_fill" (where the default map layers go), "nothin" (every station model drawn, even
    // over another) and "thin" (the default: a model that would cover one drawn is left out);
    // the whole text then reaches the datum, contour and vector drawers and is kept for the
    // grids drawn later.
    int setParam(char const* text);
    int readParam(ParamWords& words);
    int setColorTable(char const* name);
    int setPlotType(char const* word);
    char const* getPlotType() const { return plotType; }
    // A contour plot type: station entries are analysed and contoured instead.
    bool isFieldMode() const;
    char const* getParam() const { return params.get(); }
    bool getMapFlag() const { return mapFlag; }
    int getMapFill() const { return mapFill; }
    // Whether station models that would cover one another are thinned out.
    bool getThin() const { return thin; }

    // One frame of the list: grids analysed by mesh (set to the frame's file and domain by the
    // caller), functions, then the walk. 1. With `variable`, the list text the plot was given,
    // a station model of several items is titled for what it shows (the text's label when the
    // model is the whole list, else "Station model") rather than by its last item; the surface
    // plot asks for that, the level-bound plots keep the item's level in the title.
    int draw(Plot& plot, VarList& list, ReaderMesh& mesh, Stations& stations, char const* variable = nullptr);

    // The list of text expanded through the variable file; a text that gives no entry is said,
    // with the plot's name in front, since the plot then draws nothing.
    static int readList(VarList& list, char const* file, char const* text, char const* who);
    // Says which of the station entries first..last (counts[k] values drawn for entry first + k)
    // no station had, so that a misspelt variable is not an empty map without a word.
    static void reportEmpty(VarList const& list, int first, std::vector<int> const& counts, char const* who);
    // Whether a computed datum holds something to draw.
    static bool hasValue(Datum const& d);

    // An entry's format as drawer items: the list writes ':' between items where drawers read ','.
    static std::string items(VarList const& list, int i);
    // The datum attributes of entry i's format (bounded to the datum's format size).
    static int attrOf(VarList const& list, int i, DatumAttr& attr);
    // The "ul" variable label of spec and the "ur" date label of date in zone (with an optional
    // prefix such as the model name); the plot's date becomes date when it has none. Plot::done.
    static int addLabels(Plot& plot, VarSpec const& spec, Date& date, Timezone& zone, char const* prefix,
                         char const* title = nullptr);

    DatumPlot& getDatumPlot() { return datums; }
    GridCont& getContour() { return contour; }
    GridVect& getVector() { return vector; }

private:
    static ParamWord<PlanView> const WORDS[];
    DatumPlot datums;
    GridCont contour;
    GridVect vector;
    String params;
    char plotType[TYPE_SIZE];
    bool mapFlag;
    int mapFill;
    bool thin;

    int assignSlots(VarList& list, std::vector<int>& slotEntry);
    int gridSlots(VarList& list, ReaderMesh& mesh, Stations& stations, std::vector<int> const& slotEntry,
                  Grids& grids);
    int computeFunctions(VarList& list, Grids& grids);
    int drawVector(Plot& plot, VarList& list, Grids& grids, int i, int nested);
    int drawContour(Plot& plot, VarList& list, Grids& grids, int i, bool function, int nested);
};

} // namespace VYK

#endif
