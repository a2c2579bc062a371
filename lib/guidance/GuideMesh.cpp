#include "guidance/GuideMesh.h"

#include "core/Vyk.h"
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

int GuideMesh::print() const {
    Vyk::printf("GuideMesh\n");
    return 1;
}

} // namespace VYK
