/*
 * Draws one scalar grid as contours, with optional labels and map outlines, and answers cursor
 * queries from the grid it drew last. Settings and parameter words first fix the model or naming
 * convention, the grid specification and the map style. draw(plot) then selects a file if none is
 * set, reads the grid and passes it to draw(plot, g), which also takes grids from other drawings.
 * Both leave their grid in the same member, which callback() later reads.
 */
#include "plot/GridCont.h"

#include "core/FileTool.h"
#include "core/ParamWords.h"
#include "core/StrLib.h"
#include "core/Vyk.h"
#include "fields/GridFile.h"
#include "fields/GridSpec.h"
#include "geo/DomainTool.h"
#include "geo/EarthPoint.h"
#include "geo/GridPoint.h"
#include "plot/MapPlot.h"
#include "plot/Plot.h"

#include <cstdio>
#include <cstdlib>

namespace VYK {

GridCont::GridCont() { init(); }

GridCont::GridCont(char const* params) : GridCont() { setParam(params); }

GridCont::~GridCont() = default;

// Resets come first, so that settings read afterwards are not wiped. setFile() runs last because
// it needs to know whether a model was set.
int GridCont::init() {
    model[0] = 0;
    map = 0;
    // -1 leaves the choice to the contour type at draw time; 0 asks for map lines and 1 for the
    // filled style.
    mapFill = -1;
    label = 1;
    contour.init();
    if (char const* s = Vyk::resrc.get("grid_num"); StrLib::valid(s))
        gridNum.set(s);
    readParameterSetting();
    if (char const* s = Vyk::resrc.get("model"); StrLib::valid(s))
        setModel(s);
    setFile();
    return 1;
}

ParamWord<GridCont> const GridCont::WORDS[] = {
    {"nolabel", 0, WordCase::ANY, [](GridCont& g, char const*) { g.label = 0; }},
    {"map_line", 0, WordCase::ANY, [](GridCont& g, char const*) { g.mapFill = 0; }},
    {"map_fill", 0, WordCase::ANY, [](GridCont& g, char const*) { g.mapFill = 1; }},
    {"mo", 2, WordCase::EXACT, [](GridCont& g, char const* i) { g.setModel(ParamWords::from(i, 3)); }},
    {"gs", 2, WordCase::EXACT, [](GridCont& g, char const* i) { g.gridNum.set(ParamWords::from(i, 3)); }},
    {"va", 2, WordCase::EXACT, [](GridCont& g, char const* i) { g.gridNum.set(ParamWords::from(i, 3)); }},
};

int GridCont::readParam(ParamWords& words) {
    words.read(WORDS, *this);
    reader.readParam(words);
    contour.readParam(words);
    return 1;
}

int GridCont::setFile() {
    if (model[0])
        file().setNameConv(modelConv());
    else
        file().setNameConv(Vyk::resrc.get("in_file", "grid"));
    return 1;
}

int GridCont::setFilename() {
    if (char const* s = Vyk::resrc.get("hour"); StrLib::valid(s))
        file().setFixDate(s);
    file().setFile();
    return 1;
}

int GridCont::getDomain(Domain& d) {
    files_.latest();
    if (FileTool::isStdio(file().getName())) {
        DomainTool::decode(d, "us");
        return 1;
    }
    if (readDomain(d))
        return 1;
    // The fallback still fills d, so a caller that ignores the 0 gets the "us" domain.
    DomainTool::decode(d, "us");
    return 0;
}

int GridCont::setColorTable(char const* s) { return contour.setColorTable(s); }
int GridCont::setColorFill(char const* s) { return contour.setColorFill(s); }

int GridCont::draw(Plot& plot, Grid& g) {
    // draw(plot) passes the member itself, which needs no copy.
    if (&g != &grid)
        grid = g;
    plot.addCallback("AnyEvent", this, nullptr);
    MapPlot under("default,under");
    MapPlot over("over");
    if (map) {
        // Over a colour fill the outlines go on top, or the fill would hide them.
        int type = contour.type;
        if (mapFill == 1 || (mapFill == -1 && (type == 3 || type == 4))) {
            under.fillCont = 1;
            over.fillCont = 1;
            under.setParam("nodefault");
            over.setParam("default");
        }
        under.draw(plot);
    }
    contour.draw(plot, grid);
    if (label)
        contour.drawLabels(plot, grid);
    if (map)
        over.draw(plot);
    if (label)
        plot.done();
    return 1;
}

int GridCont::draw(Plot& plot) {
    if (!file().isSet()) {
        // The hour is given before setFile() so that the choice of file can take it into account.
        if (char const* s = Vyk::resrc.get("hour"); StrLib::valid(s))
            file().setFixDate(s);
        file().setFile("la");
    }
    // The reader gets copies of the file and model choice, so nothing it does to them changes the
    // selection for the next draw.
    Filename copy = file();
    GridSpec spec;
    if (gridNum.valid())
        spec.set(gridNum.get());
    ModelSpec modelCopy = modelSpec;
    if (char const* s = Vyk::resrc.get("grid_type"); StrLib::valid(s))
        spec.gridType = std::atoi(s);
    // A fresh grid, so that a field that cannot be read leaves nothing of the last frame.
    grid = Grid();
    reader.read(copy, modelCopy, spec, grid);
    Vyk::outMessage(7, "Contouring: %s - %s\n", copy.getName() ? copy.getName() : "", gridNum.get());
    if (Vyk::checkMessage(8))
        grid.print();
    return draw(plot, grid);
}

int GridCont::print() {
    Vyk::printf("GridCont\n");
    Vyk::printf("  model: %s\n", model);
    Vyk::printf("  label: %d\n", label);
    Vyk::printf("  map: %d\n", map);
    return 1;
}

void GridCont::callback(char const* event, char const* detail, void const*) {
    EarthPoint e;
    if (!queryLoc(event, detail, e))
        return;
    GridPoint g;
    // The grid position is only for the printout; the value is looked up by earth position.
    grid.tran(e, g);
    Vyk::printf("GridCont value [%.2f,%.2f]: %f\n", g.x, g.y, grid.getValue(e));
}

} // namespace VYK
