// guidemesh: analyses the MOS guidance of one bulletin file onto grids over the "us" domain and
// writes each grid.
#include "../GridderMain.h"
#include "core/Startup.h"
#include "geo/Domain.h"
#include "geo/DomainTool.h"
#include "guidance/GuideMesh.h"

int main(int argc, char** argv) {
    VYK::Startup start;
    start.begin("guidemesh", argc, argv);
    VYK::GuideMesh mesh;
    mesh.setFilename();
    VYK::Domain domain;
    VYK::DomainTool::decode(domain, "us");
    mesh.setDomain(domain);
    return VYK::GridderMain::computeAndWrite(mesh);
}
