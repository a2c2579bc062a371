// skewtpng: one station of an upper-air file drawn as a forecaster reads it: the sounding on a
// skew-T log-p diagram with the lifted parcel, wind barbs and its data column, and beside it
// the hodograph of its winds; written as a PNG file (which needs an X display, a virtual one
// such as Xvfb is enough) and, unless "-" is given, as a PostScript file.
//
//   skewtpng DATA_DIR UPPER_AIR_FILE STATION OUTPUT.png OUTPUT.ps
//
// The diagram type is the setting "parameter" of SoundPlot (ty=stuve, ty=ema, ty=teph).
#include "core/Vyk.h"
#include "geo/Domain.h"
#include "plot/Plot.h"
#include "upperair/HodoPlot.h"
#include "upperair/SoundPlot.h"

#include <cstring>
#include <string>

using namespace VYK;

namespace {

// The skew-T with its background on the left two thirds of the page, the hodograph on the
// right; each leaves room on its right for its column of values.
int drawPage(Plot& plot, char const* file, char const* station) {
    SoundPlot sounding("diag");
    sounding.setId(station);
    sounding.setFilename(file);
    Domain d;
    plot.newPanel("0.64x1+0+0");
    sounding.getDomain(d);
    plot.setPanel(d);
    int drawn = sounding.draw(plot);

    HodoPlot hodograph;
    hodograph.setFilename(file);
    plot.newPanel("0.36x0.62+0.64+0.2");
    hodograph.getDomain(d);
    plot.setPanel(d);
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
    Vyk::resrc.set("geometry", "1100x640");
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
        Plot paper((std::string("de=p,") + argv[5]).c_str());
        if (!drawPage(paper, argv[2], argv[3]) || !paper.close())
            status = 1;
    }
    return status;
}
