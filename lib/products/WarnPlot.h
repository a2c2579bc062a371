#ifndef VYK_PRODUCTS_WARNPLOT_H
#define VYK_PRODUCTS_WARNPLOT_H

#include "products/AreaPlot.h"
#include "products/WarnData.h"

#include <memory>

namespace VYK {

// The warning polygons in force at a valid time: the warning bulletins of the twelve hourly
// files up to the selected one (convention "sev_txt"), merged into one list of events, each
// drawn in the colour of its kind with a short label (T12 for tornado warning 12) and its
// ending time. Severe thunderstorm warnings are yellow, tornado warnings light red, flood
// warnings green, the others light grey; special marine warnings and special weather
// statements are drawn whatever kinds are chosen.
//
// For one event the latest bulletin issued by the valid time is the one drawn: an extension
// brings its new end, a continuation its new polygon, and a cancellation, an expiry or an
// upgrade ends the event. A bulletin issued after the valid time is not yet known then.
// Test warnings are never drawn.
//
// Parameter words, besides those of AreaPlot: "ty=KINDS" (any of "sv", "to", "fl", or "all";
// also the "type" setting), "min=N" minutes between the frames of a loop (15).
class WarnPlot : public AreaPlot {
public:
    static constexpr int MAX_WARNINGS = 800;
    static constexpr int TYPES_SIZE = 20;

    std::unique_ptr<WarnData[]> warnings;
    char types[TYPES_SIZE];
    int count;
    int minutes;

    WarnPlot();
    explicit WarnPlot(char const* params);

    int init() override;
    int readParam(ParamWords& words) override;
    int getDateOffset() override;
    int draw(Plot& plot) override;
    int print() override;

    // Merges the warnings of one bulletin file into the list; 0 when it does not open.
    int readFile(char const* name);

private:
    void merge(WarnData& data);
    void drawWarnings(Plot& plot, std::vector<PlotAttr>& attrs, float size);
    bool wanted(int type) const;
};

} // namespace VYK

#endif
