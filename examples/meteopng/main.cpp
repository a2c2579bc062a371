// meteopng: the meteogram of one station written as a PNG file, with the panels of
// trendchart.var. From surface files ("sfc"): the last 24 hourly files up to the named one,
// a missing hour left as a gap. From guidance ("mos"): one MOS bulletin file of the model
// (gfs, nam, gfsx, lamp). It needs an X display (a virtual one such as Xvfb is enough).
//
//   meteopng DATA_DIR sfc STATION LAST_SURFACE_FILE OUTPUT.png
//   meteopng DATA_DIR mos STATION MOS_FILE OUTPUT.png MODEL
#include "core/Vyk.h"
#include "geo/Domain.h"
#include "guidance/MeteoPlot.h"
#include "plot/Plot.h"

#include <string>

using namespace VYK;

int main(int argc, char** argv) {
    std::string mode = argc > 2 ? argv[2] : "";
    if (!((argc == 6 && mode == "sfc") || (argc == 7 && mode == "mos"))) {
        Vyk::outError("usage: meteopng DATA_DIR sfc STATION LAST_SURFACE_FILE OUTPUT.png\n"
                      "       meteopng DATA_DIR mos STATION MOS_FILE OUTPUT.png MODEL\n");
        return 2;
    }
    Vyk::setProgramName("meteopng");
    Vyk::setDatabasePath(argv[1]);
    Vyk::resrc.set("output", (std::string("png:") + argv[5]).c_str());
    Vyk::resrc.set("geometry", "900x700");
    Vyk::resrc.set("variable", mode == "sfc" ? "metsfc" : "metmos");
    std::string source = argv[4];
    if (mode == "sfc") {
        // The surface files are found by their convention in the directory of the last one.
        size_t slash = source.rfind('/');
        Vyk::resrc.set("con_path", slash == std::string::npos ? "." : source.substr(0, slash).c_str());
    }
    Plot plot;
    if (!plot.open()) {
        Vyk::outError("meteopng: no display to draw on\n");
        return 1;
    }
    MeteoPlot meteogram;
    Domain d;
    meteogram.getDomain(d);
    plot.setPanel(d);
    if (mode == "mos")
        meteogram.setModel(argv[6]);
    meteogram.setInput(mode.c_str());
    meteogram.setIdent(argv[3]);
    meteogram.setFilename(source.c_str());
    meteogram.draw(plot);
    return plot.end() ? 0 : 1;
}
