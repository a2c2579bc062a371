// soundmesh: analyses the soundings of one upper-air file at one level onto grids of the "us"
// domain and writes each grid.
#include "../GridderMain.h"
#include "core/Startup.h"
#include "core/Vyk.h"
#include "geo/Domain.h"
#include "geo/DomainTool.h"
#include "upperair/SoundMesh.h"

using VYK::Vyk;

int main(int argc, char** argv) {
    VYK::Startup start;
    start.begin("soundmesh", argc, argv);
    VYK::SoundMesh mesh;
    mesh.setFilename();
    // The upper-air analyses are always on the national domain, whatever the plot domain is.
    VYK::Domain domain;
    if (!VYK::DomainTool::decode(domain, "us")) {
        Vyk::outError("Unable to decode the domain: us\n");
        return VYK::GridderMain::NOTHING_GRIDDED;
    }
    mesh.setDomain(domain);
    return VYK::GridderMain::computeAndWrite(mesh);
}
