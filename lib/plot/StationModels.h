#ifndef VYK_PLOT_STATIONMODELS_H
#define VYK_PLOT_STATIONMODELS_H

#include "fields/Datum.h"
#include "plot/DatumAttr.h"

#include <vector>

namespace VYK {

class DatumPlot;
class Plot;

// The station models of one layer of a plan view (surface, upper air, guidance), drawn so that
// none covers another: a chart of a dense network would otherwise pile its models into an
// unreadable mass. The models are gathered first and then taken in priority order (0, the most
// important, first; the file's order among equals); a model whose box would overlap one already
// drawn is left out. Thinning off draws every model in the file's order.
class StationModels {
public:
    // Entry k of every model is drawn with attrs[k].
    explicit StationModels(std::vector<DatumAttr> const& attrs);

    // One station's model: values[k] is the datum of entry k.
    void add(int priority, std::vector<Datum> const& values);
    // The models gathered; the number drawn.
    int draw(Plot& plot, DatumPlot& datums, bool thin);

private:
    struct Model {
        int priority;
        std::vector<Datum> values;
    };
    std::vector<DatumAttr> const& attrs;
    std::vector<Model> models;
};

} // namespace VYK

#endif
