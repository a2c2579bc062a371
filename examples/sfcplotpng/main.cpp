// sfcplotpng: the surface plot of one surface data file as station models (the variable "sfc"
// of obsview.var) over the map of the north-eastern US, with its margin labels, written as a
// PNG file. It needs an X display (a virtual one such as Xvfb is enough).
//
//   sfcplotpng DATA_DIR SURFACE_FILE OUTPUT.png
#include "core/Vyk.h"
#include "geo/Domain.h"
#include "plot/Plot.h"
#include "surface/SfcPlot.h"

#include <string>

using namespace VYK;

int main(int argc, char** argv) {
    if (argc != 4) {
        Vyk::outError("usage: sfcplotpng DATA_DIR SURFACE_FILE OUTPUT.png\n");
        return 2;
    }
    Vyk::setProgramName("sfcplotpng");
    Vyk::setDatabasePath(argv[1]);
    Vyk::resrc.set("output", (std::string("png:") + argv[3]).c_str());
    Vyk::resrc.set("geometry", "800x560");
    Plot plot;
    if (!plot.open()) {
        Vyk::outError("sfcplotpng: no display to draw on\n");
        return 1;
    }
    Domain northeast("ps:90:-80,41,-80,41,29,0.5,0.5");
    plot.setPanel(northeast);
    // Default maps, the standard station model, stations of priority 2 and better.
    SfcPlot stations("map,va=sfc,pr=2");
    stations.setFilename(argv[2]);
    if (!stations.draw(plot))
        return 1;
    return plot.end() ? 0 : 1;
}
