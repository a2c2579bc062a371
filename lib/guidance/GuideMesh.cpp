#include "guidance/GuideMesh.h"

#include "core/Const.h"
#include "core/Vyk.h"
#include "fields/Data.h"
#include "fields/Grids.h"
#include "fields/ModelSpec.h"
#include "fields/PointMesh.h"

namespace VYK {

GuideMesh::GuideMesh() { init(); }

GuideMesh::GuideMesh(char const* param) {
    init();
    setParam(param);
}

int GuideMesh::init() {
    gridFactor = 1;
    reader.init();
    char const* param = Vyk::resrc.get("parameter");
    // The reader's init has already taken the parameter text; the gridder and the analysis
    // take their own items of it here.
    if (param) {
        gridFactor = PointMesh::readGridFactor(param, gridFactor);
        ObjectAnal::setParam(param);
    }
    return 1;
}

int GuideMesh::setPath(char const* text) { return reader.setPath(text); }
int GuideMesh::setInput(char const*) { return 1; }

int GuideMesh::setNameConv(char const* text) {
    Vyk::printf("GuideMesh NC %s\n", text ? text : "");
    return reader.setNameConv(text);
}

int GuideMesh::setHour(char const* text) { return reader.setHour(text); }

int GuideMesh::setFile() {
    char const* s = Vyk::resrc.get("hour");
    if (s && s[0])
        setHour(s);
    s = Vyk::resrc.get("input");
    if (s && s[0])
        setInput(s);
    s = Vyk::resrc.get("model");
    if (s && s[0]) {
        ModelSpec spec;
        spec.set(s);
        if (spec.numPieces > 0 && spec.pieces[0].nameConv[0])
            setNameConv(spec.pieces[0].nameConv);
        return 1;
    }
    s = Vyk::resrc.get("in_file");
    if (s && s[0])
        setNameConv(s);
    return 1;
}

int GuideMesh::setFilename() { return reader.setFilename(); }
int GuideMesh::setFilename(char const* text) { return reader.setFilename(text); }
int GuideMesh::setFilename(Date& date) { return reader.setFilename(date); }
int GuideMesh::setFilename(Date& date, char const* text) { return reader.setFilename(date, text); }
int GuideMesh::getDate(Date& date) const { return reader.getDate(date); }
int GuideMesh::setDomain(Domain& d) { return reader.setDomain(d); }
int GuideMesh::setVariable(char const* list) { return reader.setVariable(list); }

int GuideMesh::setParam(char const* text) {
    if (!text)
        return 1;
    gridFactor = PointMesh::readGridFactor(text, gridFactor);
    ObjectAnal::setParam(text);
    reader.setParam(text);
    return 1;
}

int GuideMesh::compute(Grids& grids) {
    Raw raw;
    int read = reader.compute(raw);
    Domain d = reader.getDomain();
    if (gridFactor != 1)
        d.scaleGrid(static_cast<float>(gridFactor));
    if (d.proj != Const::MISS)
        grids.setDomain(d);
    ObjectAnal::compute(raw, grids);
    // A forecaster must not take an empty analysis for a gridded field.
    return read && raw.getNum() > 0 && PointMesh::gridded(grids) ? 1 : 0;
}

int GuideMesh::print() const {
    Vyk::printf("GuideMesh\n");
    return 1;
}

} // namespace VYK
