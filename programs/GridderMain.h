#ifndef VYK_PROGRAMS_GRIDDERMAIN_H
#define VYK_PROGRAMS_GRIDDERMAIN_H

#include "core/Vyk.h"
#include "fields/Grids.h"
#include "fields/PointMesh.h"

namespace VYK {

// The end every gridder program shares once its analysis is set up.
class GridderMain {
public:
    static constexpr int NOTHING_GRIDDED = 1;
    static constexpr int NOT_WRITTEN = 7;

    // Runs the analysis and writes each grid; the program's exit code. Nothing analysed is
    // reported as a failure and leaves no grid file behind.
    template <class Mesh> static int computeAndWrite(Mesh& mesh) {
        Grids grids;
        if (!mesh.compute(grids)) {
            Vyk::outError("No data gridded\n");
            return NOTHING_GRIDDED;
        }
        return PointMesh::writeGrids(grids) ? 0 : NOT_WRITTEN;
    }
};

} // namespace VYK

#endif
