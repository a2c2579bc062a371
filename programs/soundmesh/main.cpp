// soundmesh: analyses the soundings of one upper-air file at one level onto grids of the "us"
// domain and writes each grid.
#include "core/Startup.h"
#include "core/Vyk.h"
#include "fields/Grids.h"
#include "fields/PointMesh.h"
#include "geo/Domain.h"
#include "geo/DomainTool.h"
#include "upperair/SoundMesh.h"

using VYK::Vyk;

namespace {
constexpr int NOTHING_GRIDDED = 1;
constexpr int NOT_WRITTEN = 7;
} // namespace

int main(int argc, char** argv) {
    VYK::Startup start;
    start.begin("soundmesh", argc, argv);
    VYK::SoundMesh mesh;
    mesh.setFilename();
    // The upper-air analyses are always on the national domain, whatever the plot domain is.
    VYK::Domain domain;
    if (!VYK::DomainTool::decode(domain, "us")) {
        Vyk::outError("Unable to decode the domain: us\n");
        return NOTHING_GRIDDED;
    }
    mesh.setDomain(domain);
    VYK::Grids grids;
    // Nothing analysed is reported as a failure and leaves no grid file behind.
    if (!mesh.compute(grids)) {
        Vyk::outError("No data gridded\n");
        return NOTHING_GRIDDED;
    }
    return VYK::PointMesh::writeGrids(grids) ? 0 : NOT_WRITTEN;
}
