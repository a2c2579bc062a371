/*
 * Queues the station models of a layer and draws them in one go, because which of them fit is
 * known only once all priorities are in. With thinning, each model's entries are joined into one
 * box that must find room before any entry is drawn. Drawing empties the queue.
 */
#include "plot/StationModels.h"

#include "core/Const.h"
#include "geo/Rect.h"
#include "plot/DatumPlot.h"
#include "plot/LabelSpace.h"

#include <algorithm>

namespace VYK {

namespace {

// A station the file gives no priority comes after every ranked one.
constexpr int UNRANKED = 100;

} // namespace

// Only a reference is kept, so the vector must outlive this object.
StationModels::StationModels(std::vector<DatumAttr> const& attrs) : attrs(attrs) {}

void StationModels::add(int priority, std::vector<Datum> const& values) {
    // A priority of -1 becomes 100 and sorts behind 0 to 99.
    models.push_back(Model{priority == Const::MISS || priority < 0 ? UNRANKED : priority, values});
}

int StationModels::draw(Plot& plot, DatumPlot& datums, bool thin) {
    if (thin)
        std::stable_sort(models.begin(), models.end(),
                         [](Model const& a, Model const& b) { return a.priority < b.priority; });
    LabelSpace space;
    int drawn = 0;
    for (Model& m : models) {
        size_t n = std::min(m.values.size(), attrs.size());
        if (thin) {
            bool any = false;
            Rect all;
            for (size_t k = 0; k < n; ++k) {
                Rect b;
                if (!datums.getBox(plot, m.values[k], attrs[k], b))
                    continue;
                // The first box starts the union, which keeps the corners of a default Rect out of
                // it. Boxes with x 2..5 and 4..9 join to 2..9.
                if (!any)
                    all = b;
                all = Rect(std::min(all.x1, b.x1), std::min(all.y1, b.y1), std::max(all.x2, b.x2),
                           std::max(all.y2, b.y2));
                any = true;
            }
            // A model without any box is not tested for room and still counts as drawn.
            if (any && !space.take(all))
                continue;
        }
        for (size_t k = 0; k < n; ++k)
            datums.draw(plot, m.values[k], attrs[k]);
        ++drawn;
    }
    models.clear();
    return drawn;
}

} // namespace VYK
