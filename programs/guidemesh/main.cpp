// guidemesh: analyses the MOS guidance of one bulletin file onto grids over the "us" domain and
// writes each grid.
#include "core/FileTool.h"
#include "core/Startup.h"
#include "core/String.h"
#include "core/Vyk.h"
#include "fields/Grid.h"
#include "fields/GridFile.h"
#include "fields/Grids.h"
#include "fields/PointMesh.h"
#include "geo/Domain.h"
#include "geo/DomainTool.h"
#include "guidance/GuideMesh.h"

#include <string>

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
    char const* output = Vyk::resrc.get("output", "output-%d.grd");
    int n = grids.getNum();
    int status = 0;
    for (int i = 0; i < n; i++) {
        VYK::Grid grid;
        grids.getGrid(i, grid);
        std::string name = VYK::PointMesh::outputName(output, i, n);
        VYK::String path;
        VYK::FileTool::addOutPath(Vyk::resrc.get("grid_path"), name.c_str(), path);
        Vyk::outMessage(6, "Writing grid data to %s\n", path.get());
        VYK::GridFile file;
        if (!file.write(path.get(), grid)) {
            Vyk::outError("Unable to write: %s\n", path.get());
            status = NOT_WRITTEN;
        }
    }
    return status;
}
