// mapfigure: a figure over Colorado with the map background under and over the data, an
// earth-vector file replayed by MetaPlot and range circles, marks and words from an annotation
// file, written as a PNG file. It needs an X display (a virtual one such as Xvfb is enough).
//
//   mapfigure DATA_DIR OUTPUT.png
#include "core/Date.h"
#include "core/Vyk.h"
#include "geo/Domain.h"
#include "plot/Figure.h"
#include "plot/MapPlot.h"
#include "plot/MetaPlot.h"
#include "plot/MiscPlot.h"

#include <string>

using namespace VYK;

int main(int argc, char** argv) {
    if (argc != 3) {
        Vyk::outError("usage: mapfigure DATA_DIR OUTPUT.png\n");
        return 2;
    }
    Vyk::setProgramName("mapfigure");
    Vyk::setDatabasePath(argv[1]);
    std::string demo = std::string(argv[1]) + "/demo/map/";
    Vyk::resrc.set("output", (std::string("png:") + argv[2]).c_str());
    Vyk::resrc.set("geometry", "640x520");
    Figure figure;
    figure.open();
    if (!figure.plot.getGraph().isOpen()) {
        Vyk::outError("mapfigure: no display to draw on\n");
        return 1;
    }
    Domain colorado("ps:90:-105,39,-105,21,17,0.5,0.5");
    figure.startPlot(colorado);
    MapPlot under("default,under"), over("over");
    MetaPlot vectors(("fi=" + demo + "front_range.vect").c_str());
    MiscPlot notes(("fi=" + demo + "front_range.ann,co=yellow").c_str());
    figure.addDrawing(under);
    figure.addDrawing(vectors);
    figure.addDrawing(notes);
    figure.addDrawing(over);
    Date when(2024, 3, 5, 12, 0, 0);
    figure.setDate(when);
    figure.endPlot();
    return figure.manage() ? 0 : 1;
}
