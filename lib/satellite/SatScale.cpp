/*
 * Stores a pixel kind with its units, starting as COUNTS and taking null units as empty text.
 */
#include "satellite/SatScale.h"

#include "core/StrLib.h"

namespace VYK {

SatScale::SatScale() : kind(COUNTS), units{} {}

SatScale::SatScale(int k, char const* u) : SatScale() { set(k, u); }

int SatScale::set(int k, char const* u) {
    kind = k;
    StrLib::copy(units, sizeof units, u ? u : "");
    return 1;
}

} // namespace VYK
