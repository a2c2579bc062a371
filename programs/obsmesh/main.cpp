// obsmesh: analyses the surface observations of one file onto grids and writes each grid.
#include "core/Startup.h"
#include "core/Vyk.h"
#include "fields/Grids.h"
#include "fields/PointMesh.h"
#include "surface/ObsMesh.h"

using VYK::Vyk;

namespace {
constexpr int NOTHING_GRIDDED = 1;
constexpr int NOT_WRITTEN = 7;
} // namespace

int main(int argc, char** argv) {
    VYK::Startup start;
    start.begin("obsmesh", argc, argv);
    VYK::ObsMesh mesh;
    mesh.setFilename();
    VYK::Grids grids;
    // Nothing analysed is reported as a failure and leaves no grid file behind.
    if (!mesh.compute(grids)) {
        Vyk::outError("No data gridded\n");
        return NOTHING_GRIDDED;
    }
    return VYK::PointMesh::writeGrids(grids) ? 0 : NOT_WRITTEN;
}
