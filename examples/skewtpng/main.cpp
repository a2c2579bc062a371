// skewtpng: one station of an upper-air file drawn as a forecaster reads it: the sounding on a
// skew-T log-p diagram with the lifted parcel, wind barbs and its data column, and beside it
// the hodograph of its winds; written as a PNG file (which needs an X display, a virtual one
// such as Xvfb is enough) and, unless "-" is given, as a PostScript file.
//
//   skewtpng DATA_DIR UPPER_AIR_FILE STATION OUTPUT.png OUTPUT.ps
//
// SoundPlot::setType("stuve"), "ema", "teph" or "rteph" would put the sounding on another diagram.
#include "core/Vyk.h"
#include "geo/Domain.h"
#include "geo/Rect.h"
#include "plot/Plot.h"
#include "upperair/HodoPlot.h"
#include "upperair/SoundPlot.h"

#include <cstring>
#include <string>

using namespace VYK;

namespace {

// The skew-T with its background in the upper left of the page, its column of values on its
// right; the hodograph in the lower left with its own column. The columns are drawn in page
// units (a fixed share of the page, whatever its size), so each diagram takes only part of its
// panel and leaves the column room inside the panel.
int drawPage(Plot& plot, char const* file, char const* station) {
    SoundPlot sounding("diag");
    sounding.setId(station);
    sounding.setFilename(file);
    Domain d;
    plot.newPanel("1x1+0+0");
    sounding.getDomain(d);
    Rect diagram(0.09f, 0.45f, 0.7f, 0.97f);
    plot.setPanel(diagram, d);
    int drawn = sounding.draw(plot);

    HodoPlot hodograph;
    hodograph.setFilename(file);
    plot.newPanel("0.75x0.42+0+0");
    hodograph.getDomain(d);
    Rect polar(0.1f, 0.04f, 0.7f, 0.86f);
    plot.setPanel(polar, d);
    drawn &= hodograph.draw(plot);
    return drawn;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 6) {
        Vyk::outError("usage: skewtpng DATA_DIR UPPER_AIR_FILE STATION OUTPUT.png OUTPUT.ps\n");
        return 2;
    }
    Vyk::setProgramName("skewtpng");
    Vyk::setDatabasePath(argv[1]);
    Vyk::resrc.set("identifier", argv[3]);
    Vyk::resrc.set("geometry", "836x1100");
    int status = 0;
    {
        Vyk::resrc.set("output", (std::string("png:") + argv[4]).c_str());
        Plot plot;
        if (!plot.open()) {
            Vyk::outError("skewtpng: no display to draw on\n");
            return 1;
        }
        if (!drawPage(plot, argv[2], argv[3]) || !plot.end())
            status = 1;
    }
    if (std::strcmp(argv[5], "-") != 0) {
        Vyk::resrc.set("output", "");
        // An upright letter page in colour: the PNG has its proportions, so the layout is the
        // same, and the device reports white paper, so the traces and texts are drawn dark.
        Plot paper((std::string("de=p,") + argv[5] + ",port,color").c_str());
        if (!drawPage(paper, argv[2], argv[3]))
            status = 1;
        paper.end(); // the titles; a paper device has no picture to save
        if (!paper.close())
            status = 1;
    }
    return status;
}
