// obsmesh: analyses the surface observations of one file onto grids and writes each grid.
#include "../GridderMain.h"
#include "core/Startup.h"
#include "surface/ObsMesh.h"

int main(int argc, char** argv) {
    VYK::Startup start;
    start.begin("obsmesh", argc, argv);
    VYK::ObsMesh mesh;
    mesh.setFilename();
    return VYK::GridderMain::computeAndWrite(mesh);
}
