#include "surface/ObsMesh.h"

#include "core/Vyk.h"
#include "geo/DomainTool.h"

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
    // The same default as the other gridders: without a domain the reader would keep no
    // station, and the run would blame the data.
    setDomain(Vyk::resrc.get("plot_domain", DEFAULT_DOMAIN));
    return 1;
}

int ObsMesh::setDomain(char const* text) {
    if (!text || !text[0])
        return 0;
    Domain d;
    if (!DomainTool::decode(d, text))
        return 0;
    return reader.setDomain(d);
}

int ObsMesh::print() const {
    Vyk::printf("ObsMesh\n");
    return 1;
}

} // namespace VYK
