#ifndef VYK_PLOT_STATIONPASS_H
#define VYK_PLOT_STATIONPASS_H

#include "fields/Datum.h"
#include "fields/VarSpec.h"
#include "plot/DatumAttr.h"
#include "plot/StationModels.h"

#include <functional>
#include <vector>

namespace VYK {

class DatumPlot;
class Plot;
class VarList;

// One pass of a plan view over its station file for a run of entries (first..last of the
// list): the entries' specs and model attributes, each station's values offered to the
// station models, and at the end the models drawn and the entries no station had a value for
// reported. The drawing gives only its own reading: the next station and how a value of it is
// computed.
class StationPass {
public:
    StationPass(VarList const& list, int first, int last);

    int size() const { return static_cast<int>(specs.size()); }
    // The spec of entry k, to be completed (a level, a forecast time) before the pass.
    VarSpec& spec(int k) { return specs[static_cast<size_t>(k)]; }
    // The values of one station: its datum d with entry k's value computed by compute(spec, v).
    void add(Datum const& d, int priority, std::function<void(VarSpec&, Datum&)> const& compute);
    // Draws the models and reports the entries without a value, as who; 1.
    int draw(Plot& plot, DatumPlot& datums, bool thin, char const* who);

private:
    VarList const& list;
    int first;
    std::vector<VarSpec> specs;
    std::vector<DatumAttr> attrs;
    std::vector<int> counts;
    std::vector<Datum> values;
    StationModels models;
};

} // namespace VYK

#endif
