/*
 * Keeps the two ends exactly as given, without putting them in order, so set(5, 2) yields a range
 * of -3.
 */
#include "core/Range.h"

#include "core/Const.h"
#include "core/Vyk.h"

namespace VYK {

namespace {

// The ends are floats, so the marker is converted the same way for storing and for the exact
// comparison in getRange().
constexpr float MISSF = static_cast<float>(Const::MISS);

} // namespace

Range::Range() { init(); }

Range::Range(float min, float max) { set(min, max); }

int Range::init() { return set(MISSF, MISSF); }

int Range::set(float lo, float hi) {
    min = lo;
    max = hi;
    return 1;
}

float Range::getRange() const {
    if (min == MISSF || max == MISSF)
        return MISSF;
    return max - min;
}

int Range::print() const { return Vyk::outMessage("Min: %f Max: %f\n", min, max); }

} // namespace VYK
