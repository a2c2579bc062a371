#ifndef VYK_SURFACE_SFCPLOT_H
#define VYK_SURFACE_SFCPLOT_H

#include "core/ParamWords.h"
#include "core/String.h"
#include "graphics/Listener.h"
#include "plot/Drawing.h"
#include "plot/StationLayer.h"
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
    FileSelection* files() override { return &layer.selection; }
    int getDomain(Domain& d) override;
    // The plan view's words, then the analysis and the station reader's.
    int readParam(ParamWords& words) override;
    // 1 when drawn; 0 (and a message) when the surface file does not open.
    int draw(Plot& plot) override;
    int print() override;
    void callback(char const*, char const*, void const*) override {}

    int setVariable(char const* text) { return layer.variable.set(text ? text : ""), 1; }
    DatumPlot& getDatumPlot() { return layer.view.getDatumPlot(); }

private:
    StationLayer layer;
    ObsMesh mesh;
    String output;
};

} // namespace VYK

#endif
