/*
 * Resets a statistics record to missing values with a count of zero and prints its extremes and
 * mean.
 */
#include "fields/GridStats.h"

#include "core/Const.h"
#include "core/Vyk.h"

namespace VYK {

GridStats::GridStats() { init(); }

int GridStats::init() {
    max = min = avg = Const::MISS;
    num = 0;
    return 1;
}

int GridStats::print() const {
    Vyk::outMessage("Max: %f Min: %f Avg: %f\n", max, min, avg);
    return 1;
}

} // namespace VYK
