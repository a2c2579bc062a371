#ifndef VYK_PROGRAMS_GRIDDERMAIN_H
#define VYK_PROGRAMS_GRIDDERMAIN_H

#include "core/Strings.h"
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
    // reported as a failure, with where the stations went, and leaves no grid file behind.
    template <class Mesh> static int computeAndWrite(Mesh& mesh) {
        warnUnknownWords(mesh);
        Grids grids;
        if (!mesh.compute(grids)) {
            int read = mesh.getNumRead(), kept = mesh.getNumKept();
            if (read == 0)
                Vyk::outError("No data gridded: no stations read from the input\n");
            else if (kept == 0)
                Vyk::outError("No data gridded: %d stations read, none left by the station list, "
                              "priority (-pr, pr=) and domain filters\n",
                              read);
            else
                Vyk::outError("No data gridded: %d stations read, %d left by the station list, priority "
                              "(-pr, pr=) and domain filters, none with a value of %s\n",
                              read, kept, Vyk::resrc.get("variable", "the variables"));
            return NOTHING_GRIDDED;
        }
        return PointMesh::writeGrids(grids) ? 0 : NOT_WRITTEN;
    }

private:
    // A mistyped word of -pa would otherwise change nothing without a sign.
    template <class Mesh> static void warnUnknownWords(Mesh const& mesh) {
        Strings words(Vyk::resrc.get("parameter", ""), ',');
        for (int i = 0; i < words.getNum(); i++) {
            char const* word = words.getString(i);
            if (word[0] && !mesh.isParamWord(word))
                Vyk::outWarning("Unknown parameter word: %s (ignored)\n", word);
        }
    }
};

} // namespace VYK

#endif
