#include "surface/ObsMesh.h"

#include "core/Const.h"
#include "core/Vyk.h"
#include "fields/Data.h"
#include "fields/Grids.h"
#include "fields/PointMesh.h"
#include "geo/DomainTool.h"

#include <string>

namespace VYK {

ObsMesh::ObsMesh() { init(); }

ObsMesh::ObsMesh(char const* param) {
    init();
    setParam(param);
}

int ObsMesh::init() {
    gridFactor = 1;
    reader.init();
    ObjectAnal::init();
    setNameConv("sfc_cvt");
    setFile();
    char const* param = Vyk::resrc.get("parameter");
    setParam(param);
    setDomain(Vyk::resrc.get("plot_domain"));
    return 1;
}

int ObsMesh::setPath(char const* text) { return reader.setPath(text); }
int ObsMesh::setInput(char const*) { return 1; }
int ObsMesh::setNameConv(char const* text) { return reader.setNameConv(text); }
int ObsMesh::setHour(char const* text) { return reader.setHour(text); }

int ObsMesh::setFile() {
    char const* s = Vyk::resrc.get("hour");
    if (s && s[0])
        setHour(s);
    s = Vyk::resrc.get("input");
    if (s && s[0])
        setInput(s);
    s = Vyk::resrc.get("in_file");
    if (s && s[0])
        setNameConv(s);
    return 1;
}

int ObsMesh::setFilename() { return reader.setFilename(); }
int ObsMesh::setFilename(char const* text) { return reader.setFilename(text); }
int ObsMesh::setFilename(Date& date) { return reader.setFilename(date); }
int ObsMesh::setFilename(Date& date, char const* text) { return reader.setFilename(date, text); }
int ObsMesh::getDate(Date& date) const { return reader.getDate(date); }

int ObsMesh::setDomain(char const* text) {
    if (!text || !text[0])
        return 0;
    Domain d;
    if (!DomainTool::decode(d, text))
        return 0;
    return reader.setDomain(d);
}

int ObsMesh::setDomain(Domain& d) { return reader.setDomain(d); }
int ObsMesh::setVariable(char const* list) { return reader.setVariable(list); }

int ObsMesh::setParam(char const* text) {
    if (!text)
        return 1;
    gridFactor = PointMesh::readGridFactor(text, gridFactor);
    ObjectAnal::setParam(text);
    reader.setParam(text);
    return 1;
}

int ObsMesh::compute(Grids& grids) {
    Raw raw;
    int read = reader.compute(raw);
    Domain d = reader.getDomain();
    if (gridFactor != 1)
        d.scaleGrid(static_cast<float>(gridFactor));
    if (d.proj != Const::MISS)
        grids.setDomain(d);
    ObjectAnal::compute(raw, grids);
    return read && raw.getNum() > 0 && PointMesh::gridded(grids) ? 1 : 0;
}

int ObsMesh::print() const {
    Vyk::printf("ObsMesh\n");
    return 1;
}

} // namespace VYK
