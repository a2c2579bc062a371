// gridpng: the grid plot of one grid file, with the plot variables of the shipped
// "fieldview.var" and the default map background, written as a PNG file. It needs an X
// display (a virtual one such as Xvfb is enough).
//
//   gridpng DATA_DIR GRID_FILE VARIABLE DOMAIN OUTPUT.png
//
// GRID_FILE is a GRIB file or an own grid file (obsmesh, fieldcalc output).
#include "core/Vyk.h"
#include "geo/Domain.h"
#include "geo/DomainTool.h"
#include "plot/GridPlot.h"
#include "plot/Plot.h"

#include <string>

using namespace VYK;

int main(int argc, char** argv) {
    if (argc != 6) {
        Vyk::outError("usage: gridpng DATA_DIR GRIB_FILE VARIABLE DOMAIN OUTPUT.png\n");
        return 2;
    }
    Vyk::setProgramName("gridpng");
    Vyk::setDatabasePath(argv[1]);
    // The settings a user would give on the command line or in a setting file.
    Vyk::resrc.set("output", (std::string("png:") + argv[5]).c_str());
    Vyk::resrc.set("geometry", "640x440");
    Vyk::resrc.set("color_data", "yellow");
    Plot plot;
    if (!plot.open()) {
        Vyk::outError("gridpng: no display to draw on\n");
        return 1;
    }
    // A named domain ("us") or any domain text.
    Domain domain;
    if (!DomainTool::decode(domain, argv[4])) {
        Vyk::outError("gridpng: unknown domain %s\n", argv[4]);
        return 2;
    }
    plot.setPanel(domain);
    GridPlot grids("sk=2");
    grids.setVariable(argv[3]);
    grids.map = true;
    grids.setFilename(argv[2]);
    if (!grids.draw(plot)) {
        Vyk::outError("gridpng: cannot draw %s\n", argv[2]);
        return 1;
    }
    return plot.end() ? 0 : 1;
}
