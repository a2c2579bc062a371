// crossview: one upper-air vertical cross section in a figure on the chosen device (the X
// window or a graphics file): a spatial section of the stations of -id in one upper-air file,
// or a time section of one station over the files of -nh, of the variables of -va
// (expanded through crossview.var).
#include "core/Startup.h"
#include "core/Vyk.h"
#include "geo/Rect.h"
#include "plot/Figure.h"
#include "upperair/UpaXSectPlot.h"

using VYK::Vyk;

int main(int argc, char** argv) {
    VYK::Startup start;
    start.begin("crossview", argc, argv);
    VYK::UpaXSectPlot section;
    section.setFilename();
    VYK::Figure figure;
    figure.open();
    if (!figure.plot.getGraph().isOpen()) {
        Vyk::outError("crossview: Unable to open the device\n");
        Vyk::exit(1);
    }
    VYK::Rect r(0.06f, 0.05f, 0.95f, 0.95f);
    figure.startPlot(r, 1.25f);
    figure.addDrawing(section);
    figure.endPlot();
    // A section that could not be drawn as asked (no data file, an unknown station) is a
    // failure: no picture is left for it and the window is not kept open.
    if (section.getFailures() > 0) {
        figure.discard();
        Vyk::exit(1);
    }
    figure.manage();
    // The exit below skips the figure's destructor: the figure is ended here, so that a paper
    // device has its showpage and a metafile its end record.
    figure.close();
    Vyk::exit(0);
}
