// pointmesh: analyses the fields of a raw point-data file onto grids and writes each grid.
#include "../GridderMain.h"
#include "core/Startup.h"
#include "core/Vyk.h"
#include "fields/PointMesh.h"
#include "geo/Domain.h"
#include "geo/DomainTool.h"

using VYK::Vyk;

namespace {
constexpr int BAD_DOMAIN = 2;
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
    return VYK::GridderMain::computeAndWrite(mesh);
}
