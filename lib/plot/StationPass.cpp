/*
 * Carries a run of list entries through one pass over the stations. Each add computes one value
 * per entry and queues them as a model; draw then puts the models on the plot and reports the
 * entries whose count stayed 0.
 */
#include "plot/StationPass.h"

#include "fields/VarList.h"
#include "plot/PlanView.h"

namespace VYK {

namespace {
std::vector<DatumAttr> attrsOf(VarList const& list, int first, int n) {
    std::vector<DatumAttr> attrs(static_cast<size_t>(n));
    for (int k = 0; k < n; ++k)
        PlanView::attrOf(list, first + k, attrs[static_cast<size_t>(k)]);
    return attrs;
}
} // namespace

StationPass::StationPass(VarList const& list, int first, int last)
    : list(list), first(first), specs(static_cast<size_t>(last - first + 1)),
      attrs(attrsOf(list, first, last - first + 1)), counts(specs.size(), 0), values(specs.size()),
      models(attrs) {
    for (int k = 0; k < size(); ++k)
        list.get(first + k, specs[static_cast<size_t>(k)]);
}

void StationPass::add(Datum const& d, int priority, std::function<void(VarSpec&, Datum&)> const& compute) {
    for (int k = 0; k < size(); ++k) {
        Datum& v = values[static_cast<size_t>(k)] = d;
        // Clears the values copied from d, so that an entry shows only what compute gives it.
        v.initVals();
        compute(specs[static_cast<size_t>(k)], v);
        if (PlanView::hasValue(v))
            ++counts[static_cast<size_t>(k)];
    }
    models.add(priority, values);
}

int StationPass::draw(Plot& plot, DatumPlot& datums, bool thin, char const* who) {
    // Counting was done in add, so a station thinned out here still counts as having values.
    models.draw(plot, datums, thin);
    PlanView::reportEmpty(list, first, counts, who);
    return 1;
}

} // namespace VYK
