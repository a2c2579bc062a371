#ifndef VYK_SURFACE_SFCPLOT_H
#define VYK_SURFACE_SFCPLOT_H

#include "core/ParamWords.h"
#include "core/String.h"
#include "core/Timezone.h"
#include "geo/Domain.h"
#include "graphics/Listener.h"
#include "plot/Drawing.h"
#include "plot/FileSelection.h"
#include "plot/PlanView.h"
#include "surface/ObsMesh.h"

namespace VYK {

// The surface plot: one surface data file drawn from a variable list ("variable" setting or
// "va=" item, names expanded through the plot-variable file "obsview.var"): station models (one
// datum per variable and station), the observations analysed onto a grid and drawn as
// contours or vectors, grid functions of them, and the plot labels. Consecutive station
// variables of one layer are drawn in a single pass over the file.
class SfcPlot : public Drawing, public Listener {
public:
    static constexpr int TYPE_SIZE = PlanView::TYPE_SIZE;

    SfcPlot();
    explicit SfcPlot(char const* params);

    int init() override;
    FileSelection* files() override { return &selection; }
    int getDomain(Domain& d) override;
    int readParam(ParamWords& words) override;
    // 1 when drawn; 0 (and a message) when the surface file does not open.
    int draw(Plot& plot) override;
    int print() override;
    void callback(char const*, char const*, void const*) override {}

    int setColorTable(char const* name);
    int setColor(char const* attr);
    int setVariable(char const* text);
    int setPlotType(char const* word);
    int setTimezone(char const* text);
    int setGridDomain(char const* text);
    int setOutput(char const* text);
    int setPath(char const* path);
    int setHour(char const* text);

    DatumPlot& getDatumPlot() { return view.getDatumPlot(); }

private:
    static ParamWord<SfcPlot> const WORDS[];
    FileSelection selection{FileSelection::NUM_HOUR_FRAMES};
    String variable;
    Timezone timezone;
    Domain gridDomain;
    ObsMesh mesh;
    // The parameter text, plot type, map switches and the datum, contour and vector drawers.
    PlanView view;
    String output;
};

} // namespace VYK

#endif
