// planviewpng: a plan view of station data drawn from a variable list, with the map background
// and its margin labels, written as a PNG file. "upa" draws one upper-air data file through the
// upper-air plot (variables of soundview.var, such as the 500 mb chart "upa500"); "mos" draws
// one MOS bulletin file through the guidance plot (variables of guideview.var, such as the
// temperature chart "mostemp"). It needs an X display (a virtual one such as Xvfb is enough).
//
//   planviewpng DATA_DIR upa UPPER_AIR_FILE VARIABLE DOMAIN OUTPUT.png
//   planviewpng DATA_DIR mos BULLETIN_FILE VARIABLE DOMAIN OUTPUT.png MODEL PROJECTION
#include "core/Vyk.h"
#include "geo/Domain.h"
#include "guidance/MosPlot.h"
#include "plot/Plot.h"
#include "upperair/UpaPlot.h"

#include <string>

using namespace VYK;

int main(int argc, char** argv) {
    std::string kind = argc > 2 ? argv[2] : "";
    if (!((kind == "upa" && argc == 7) || (kind == "mos" && argc == 9))) {
        Vyk::outError("usage: planviewpng DATA_DIR upa UPPER_AIR_FILE VARIABLE DOMAIN OUTPUT.png\n"
                      "       planviewpng DATA_DIR mos BULLETIN_FILE VARIABLE DOMAIN OUTPUT.png MODEL "
                      "PROJECTION\n");
        return 2;
    }
    Vyk::setProgramName("planviewpng");
    Vyk::setDatabasePath(argv[1]);
    Vyk::resrc.set("output", (std::string("png:") + argv[6]).c_str());
    Vyk::resrc.set("geometry", "800x560");
    // Every station of the file, whatever the size of the map.
    Vyk::resrc.set("stat_prior", "9");
    Plot plot;
    if (!plot.open()) {
        Vyk::outError("planviewpng: no display to draw on\n");
        return 1;
    }
    Domain domain(argv[5]);
    plot.setPanel(domain);
    std::string words = std::string("map,va=") + argv[4];
    int drawn = 0;
    if (kind == "upa") {
        UpaPlot upperAir(words.c_str());
        upperAir.setFilename(argv[3]);
        drawn = upperAir.draw(plot);
    } else {
        // Guidance stations lie far apart: the gridder reaches out further than for
        // observations (the guidance gridder takes its analysis words from "parameter").
        Vyk::resrc.set("parameter", "rad_inf=15,pass=2");
        words += std::string(",mo=") + argv[7] + ",ft=" + argv[8];
        MosPlot guidance(words.c_str());
        guidance.setFilename(argv[3]);
        drawn = guidance.draw(plot);
    }
    if (!drawn)
        return 1;
    return plot.end() ? 0 : 1;
}
