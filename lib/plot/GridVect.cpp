/*
 * Draws a vector field from two grids, the u and v components, with optional labels and map
 * outlines. draw(plot) reads the first selected file as u and the second as v, then calls the
 * overload that takes ready grids. That overload keeps both grids, and callback() reports their
 * values at the cursor.
 */
#include "plot/GridVect.h"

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

namespace VYK {

GridVect::GridVect() { init(); }

GridVect::GridVect(char const* params) : GridVect() { setParam(params); }

GridVect::~GridVect() = default;

int GridVect::init() {
    label = 1;
    vbar = 0;
    map = 0;
    vector.init();
    readParameterSetting();
    return 1;
}

ParamWord<GridVect> const GridVect::WORDS[] = {
    {"vbar", 0, WordCase::ANY, [](GridVect& g, char const*) { g.vbar = 1; }},
    {"nolabel", 0, WordCase::ANY, [](GridVect& g, char const*) { g.label = 0; }},
};

int GridVect::readParam(ParamWords& words) {
    words.read(WORDS, *this);
    reader.readParam(words);
    vector.readParam(words);
    return 1;
}

int GridVect::setFile() {
    if (model[0]) {
        useModel();
    } else if (char const* m = Vyk::resrc.get("model"); StrLib::valid(m)) {
        // The setting is parsed without being stored in model, so model stays empty and the next
        // call reads the setting again.
        modelSpec.set(m);
        file().setNameConv(modelConv());
    } else {
        file().setNameConv(Vyk::resrc.get("in_file", "grid"));
    }
    return 1;
}

// Each frame takes a pair of files, one per component: 6 files make 3 frames, and an odd one left
// over is not counted.
int GridVect::getNumFrames() { return file().getNumFiles() / 2; }

int GridVect::getDomain(Domain& d) {
    files_.latest();
    // No default domain here: an unreadable file gives 0 and leaves d as it was.
    return readDomain(d);
}

int GridVect::setColorTable(char const* s) { return vector.setColorTable(s); }
int GridVect::setColorFill(char const* s) { return vector.setColorFill(s); }

int GridVect::draw(Plot& plot, Grid& gu, Grid& gv) {
    if (&gu != &u)
        u = gu;
    if (&gv != &v)
        v = gv;
    plot.addCallback("AnyEvent", this, nullptr);
    MapPlot under("default,under");
    MapPlot over("over");
    if (map)
        under.draw(plot);
    vector.draw(plot, u, v);
    if (label)
        vector.drawLabels(plot, u);
    if (vbar)
        vector.drawVect(plot, "lr");
    if (map)
        over.draw(plot);
    if (label)
        plot.done();
    return 1;
}

int GridVect::draw(Plot& plot) {
    files_.latest();
    Filename copy = file();
    ModelSpec noModel;
    GridSpec noSpec;
    // Fresh grids, so that a component that cannot be read leaves nothing of the last frame.
    u = Grid();
    v = Grid();
    copy.setName(file().getName(0));
    reader.read(copy, noModel, noSpec, u);
    Vyk::outMessage(7, "U Grid: %s - %s\n", copy.getName(), gridName.get());
    if (Vyk::checkMessage(8))
        u.print();
    copy.setName(file().getName(1));
    // Cleared again, so that nothing the first read may have put there affects the read of v.
    noModel.init();
    noSpec.init();
    reader.read(copy, noModel, noSpec, v);
    Vyk::outMessage(7, "V Grid: %s - %s\n", copy.getName(), gridName.get());
    if (Vyk::checkMessage(8))
        v.print();
    return draw(plot, u, v);
}

int GridVect::print() {
    Vyk::printf("GridVect\n");
    return 1;
}

void GridVect::callback(char const* event, char const* detail, void const*) {
    EarthPoint e;
    if (!queryLoc(event, detail, e))
        return;
    GridPoint g;
    // The printed grid position is that of u; each value is looked up by earth position in its own
    // grid.
    u.tran(e, g);
    Vyk::printf("GridVect value [%.2f,%.2f]: %f,%f\n", g.x, g.y, u.getValue(e), v.getValue(e));
}

} // namespace VYK
