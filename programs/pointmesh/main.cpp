// pointmesh: analyses the fields of a raw point-data file onto grids and writes each grid.
#include "core/Startup.h"
#include "core/Vyk.h"
#include "fields/Grids.h"
#include "fields/PointMesh.h"
#include "geo/Domain.h"
#include "geo/DomainTool.h"

using VYK::Vyk;

namespace {
constexpr int NOTHING_GRIDDED = 1;
constexpr int BAD_DOMAIN = 2;
constexpr int NOT_WRITTEN = 7;
} // namespace

int main(int argc, char** argv) {
    VYK::Startup start;
    start.begin("pointmesh", argc, argv);
    VYK::PointMesh mesh;
    mesh.setFilename();
    char const* domainName = Vyk::resrc.get("plot_domain", "us");
    VYK::Domain domain;
    if (!VYK::DomainTool::decode(domain, domainName)) {
        Vyk::outError("Unknown domain: %s\n", domainName);
        return BAD_DOMAIN;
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
