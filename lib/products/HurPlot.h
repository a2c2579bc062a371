#ifndef VYK_PRODUCTS_HURPLOT_H
#define VYK_PRODUCTS_HURPLOT_H

#include "plot/DatumPlot.h"
#include "products/AreaPlot.h"
#include "products/HurStorms.h"

namespace VYK {

class Plot;

// The tropical cyclones of the last eighteen hours of advisory bulletins: the bulletins of the
// frame are parsed and filed into storm tracks, and each track is drawn as segments coloured by
// the intensity at their end, its forecast positions as marks, the storm symbol at its latest
// position and its name beside it. The map layers are drawn only when the parameter word "map"
// asks for them (a figure usually has a map layer of its own).
//
// Parameter words, besides those of AreaPlot ("co=" gives seven attributes: levels depression,
// 1, 2, 3, 4, 5 and the text): "hour=N" loop step in hours.
class HurPlot : public AreaPlot {
public:
    HurPlot();
    explicit HurPlot(char const* params);

    int init() override;
    int getDomain(Domain& d) override;
    int readParam(ParamWords& words) override;
    int getDateOffset() override { return hours * 3600; }
    int draw(Plot& plot) override;
    int print() override;

    // Files the advisories of one bulletin file into the storms; 0 when it does not open.
    int readFile(char const* name);

    HurStorms const& getStorms() const { return storms; }

private:
    static ParamWord<HurPlot> const WORDS[];

    int drawStorm(Plot& plot, HurStorm const& storm, float size);

    HurStorms storms;
    DatumPlot symbols;
    int hours; // the step of a loop
};

} // namespace VYK

#endif
