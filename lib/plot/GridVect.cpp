#include "plot/GridVect.h"

#include "core/FileTool.h"
#include "core/StrLib.h"
#include "core/Strings.h"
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

GridVect::GridVect() {
    model[0] = 0;
    init();
}

GridVect::GridVect(char const* params) : GridVect() { setParam(params); }

GridVect::~GridVect() = default;

int GridVect::init() {
    label = 1;
    vbar = 0;
    map = 0;
    sync = 0;
    vector.init();
    if (char const* s = Vyk::resrc.get("parameter"); StrLib::valid(s))
        setParam(s);
    return 1;
}

int GridVect::setParam(char const* text) {
    if (!StrLib::valid(text))
        return 1;
    Strings items(text, ',');
    for (int k = 0; k < items.getNum(); ++k) {
        if (items.iequal(k, "vbar"))
            vbar = 1;
        else if (items.iequal(k, "nolabel"))
            label = 0;
    }
    reader.setParam(text);
    vector.setParam(text);
    return 1;
}

// The naming convention of the model's first piece; null when the model has none.
char const* GridVect::modelConv() {
    return modelSpec.numPieces > 0 && modelSpec.pieces[0].nameConv[0] ? modelSpec.pieces[0].nameConv
                                                                      : nullptr;
}

int GridVect::setFile() {
    if (model[0]) {
        modelSpec.set(model);
        file.setNameConv(modelConv());
    } else if (char const* m = Vyk::resrc.get("model"); StrLib::valid(m)) {
        modelSpec.set(m);
        file.setNameConv(modelConv());
    } else {
        file.setNameConv(Vyk::resrc.get("in_file", "grid"));
    }
    return 1;
}

int GridVect::setNameConv(char const* label) {
    if (StrLib::valid(label)) {
        file.setNameConv(label);
    } else if (model[0]) {
        modelSpec.set(model);
        file.setNameConv(modelConv());
    }
    return 1;
}

int GridVect::setModel(char const* name) {
    StrLib::copy(model, sizeof model, name);
    modelSpec.set(model);
    file.setNameConv(modelConv());
    return 1;
}

int GridVect::setPath(char const* path) { return file.setPath(path), 1; }
int GridVect::setFilename() { return file.setFile(), 1; }
int GridVect::setFilename(char const* spec) { return file.setFile(spec), 1; }
int GridVect::setFilename(Date& d) { return file.setFile(d), 1; }
int GridVect::setFilename(Date& d, char const* s) { return file.setFile(d, s), 1; }
int GridVect::getDate(Date& d) { return file.getDate(d); }

int GridVect::getInitDate(Date& d) {
    if (!file.isSet())
        file.setFile("la");
    return file.getDate(d);
}

int GridVect::getDateOffset() { return file.getOffset(); }
int GridVect::getNumFrames() { return file.getNumFiles() / 2; }

int GridVect::getDomain(Domain& d) {
    if (!file.isSet())
        file.setFile("la");
    String path;
    FileTool::addOutPath(Vyk::resrc.get("grid_path"), file.getName(), path);
    GridFile gf;
    Grid g;
    if (gf.open(path.get()) && gf.readHdr(g)) {
        d = g.getDomain();
        return 1;
    }
    return 0;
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
    if (!file.isSet())
        file.setFile("la");
    Filename copy = file;
    ModelSpec noModel;
    GridSpec noSpec;
    // Fresh grids, so that a component that cannot be read leaves nothing of the last frame.
    u = Grid();
    v = Grid();
    copy.setName(file.getName(0));
    reader.read(copy, noModel, noSpec, u);
    Vyk::outMessage(7, "U Grid: %s - %s\n", copy.getName(), gridName.get());
    if (Vyk::checkMessage(8))
        u.print();
    copy.setName(file.getName(1));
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
    if (!StrLib::equal(event, "QueryLoc") || !detail)
        return;
    float lat, lon;
    if (std::sscanf(detail, "%f,%f", &lat, &lon) != 2)
        return;
    EarthPoint e(lat, lon);
    GridPoint g;
    u.tran(e, g);
    Vyk::printf("GridVect value [%.2f,%.2f]: %f,%f\n", g.x, g.y, u.getValue(e), v.getValue(e));
}

} // namespace VYK
