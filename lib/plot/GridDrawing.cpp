/*
 * Turns a model name into a file naming convention and decodes cursor queries for the grid
 * drawings. The name is stored first, then parsed into modelSpec, whose first piece supplies the
 * convention. Code that writes the name directly must call useModel() afterwards, or files are
 * still picked by the previous convention.
 */
#include "plot/GridDrawing.h"

#include "core/FileTool.h"
#include "core/StrLib.h"
#include "core/Vyk.h"
#include "fields/Grid.h"
#include "fields/GridFile.h"
#include "geo/EarthPoint.h"

#include <cstdio>

namespace VYK {

GridDrawing::GridDrawing() { model[0] = 0; }

char const* GridDrawing::modelConv() {
    return modelSpec.numPieces > 0 && modelSpec.pieces[0].nameConv[0] ? modelSpec.pieces[0].nameConv
                                                                      : nullptr;
}

void GridDrawing::useModel() {
    modelSpec.set(model);
    file().setNameConv(modelConv());
}

int GridDrawing::setNameConv(char const* label) {
    if (StrLib::valid(label))
        file().setNameConv(label);
    else if (model[0])
        useModel();
    return 1;
}

int GridDrawing::setModel(char const* name) {
    StrLib::copy(model, sizeof model, name);
    useModel();
    return 1;
}

int GridDrawing::setPath(char const* path) { return file().setPath(path), 1; }
int GridDrawing::readDomain(Domain& d) {
    String path;
    FileTool::addOutPath(Vyk::resrc.get("grid_path"), file().getName(), path);
    GridFile gf;
    Grid g;
    if (!gf.open(path.get()) || !gf.readHdr(g))
        return 0;
    d = g.getDomain();
    return 1;
}

int GridDrawing::queryLoc(char const* event, char const* detail, EarthPoint& at) {
    if (!StrLib::equal(event, "QueryLoc") || !detail)
        return 0;
    float lat, lon;
    // Both numbers must parse: "40.5,-100" gives latitude 40.5 and longitude -100, while "40.5"
    // alone converts one and is refused with the place untouched.
    if (std::sscanf(detail, "%f,%f", &lat, &lon) != 2)
        return 0;
    at = EarthPoint(lat, lon);
    return 1;
}

} // namespace VYK
