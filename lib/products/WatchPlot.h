#ifndef VYK_PRODUCTS_WATCHPLOT_H
#define VYK_PRODUCTS_WATCHPLOT_H

#include "products/AreaPlot.h"
#include "products/WatchData.h"

namespace VYK {

// The severe weather watches in force at a valid time, as boxes: the watch notices of the 18
// files up to the selected one (convention "wat_dat") merged (replacements, cancellations,
// duplicates, pending and expired watches) and each valid box drawn in the colour of its kind
// (severe thunderstorm yellow, tornado light red, test watches not at all) labelled with its
// number (S169, T170) and end time. The parameter words are those of AreaPlot.
class WatchPlot : public AreaPlot {
public:
    static constexpr int MAX_WATCHES = 40;

    WatchData watches[MAX_WATCHES];
    int count;

    WatchPlot();
    explicit WatchPlot(char const* params);

    int init() override;
    int draw(Plot& plot) override;
    int print() override;

    // Merge the notices of one watch file into the held watches; 0 when it does not open.
    int readFile(Filename& name);
    int readFile(char const* name, Date& date);

private:
    void merge(WatchData& data);
    void drawWatches(Plot& plot, std::vector<PlotAttr>& attrs, float size);
};

} // namespace VYK

#endif
