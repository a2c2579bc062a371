// plotpng: opens a plot window from settings, draws two panels of the globe with a line
// across the date line, margin labels, a colour bar and the border, and writes the picture as
// a PNG file instead of running the window's event loop. It needs an X display (a virtual one
// such as Xvfb is enough).
//
//   plotpng DATA_DIR OUTPUT.png
#include "core/Vyk.h"
#include "geo/Domain.h"
#include "geo/EarthPoint.h"
#include "graphics/ColorMap.h"
#include "plot/ColorFill.h"
#include "plot/Plot.h"

#include <string>

using namespace VYK;

int main(int argc, char** argv) {
    if (argc != 3) {
        Vyk::outError("usage: plotpng DATA_DIR OUTPUT.png\n");
        return 2;
    }
    Vyk::setProgramName("plotpng");
    Vyk::setDatabasePath(argv[1]);
    // The settings a user would give on the command line or in a setting file.
    Vyk::resrc.set("output", (std::string("png:") + argv[2]).c_str());
    Vyk::resrc.set("geometry", "640x400");
    Vyk::resrc.set("title", "plotpng example");
    Vyk::resrc.set("color_label", "white");
    Plot plot;
    if (!plot.open()) {
        Vyk::outError("plotpng: no display to draw on\n");
        return 1;
    }
    ColorMap map = plot.getColorMap();
    ColorFill fill(map, "temp.fill");
    plot.labelDate.set(DateVal(2024, 3, 5, 12, 0, 0));
    plot.setDataSource("demo");
    char const* cells[] = {"2x1+0+0", "2x1+1+0"};
    for (int i = 0; i < 2; ++i) {
        plot.newPanel(cells[i]);
        Domain globe("ll,0,0,73,37,5,5");
        plot.setPanel(globe);
        plot.foreHours = static_cast<float>(24 * i);
        plot.setLine("co=yellow:wi=2");
        EarthPoint a(10, 150), b(-20, -160);
        plot.drawLine(a, b);
        plot.addLabel("ul", "Route_across_the_date_line");
        plot.addLabel("ur", "%y%m%d/%hZ_+%fh");
        plot.done();
        plot.setBar(fill);
    }
    return plot.end() ? 0 : 1;
}
