// guidemesh: analyses the MOS guidance of one bulletin file onto grids over the "us" domain and
// writes each grid.
#include "core/Startup.h"
#include "core/Vyk.h"
#include "fields/Grids.h"
#include "fields/PointMesh.h"
#include "geo/Domain.h"
#include "geo/DomainTool.h"
#include "guidance/GuideMesh.h"

using VYK::Vyk;

namespace {
constexpr int NOTHING_GRIDDED = 1;
constexpr int NOT_WRITTEN = 7;
} // namespace

int main(int argc, char** argv) {
    VYK::Startup start;
    start.begin("guidemesh", argc, argv);
    VYK::GuideMesh mesh;
    mesh.setFilename();
    VYK::Domain domain;
    VYK::DomainTool::decode(domain, "us");
    mesh.setDomain(domain);
    VYK::Grids grids;
    // Nothing analysed is reported as a failure and leaves no grid file behind.
    if (!mesh.compute(grids)) {
        Vyk::outError("No data gridded\n");
        return NOTHING_GRIDDED;
    }
    return VYK::PointMesh::writeGrids(grids) ? 0 : NOT_WRITTEN;
}
