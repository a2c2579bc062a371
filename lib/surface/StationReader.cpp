/*
 * Loads the default station priority words and stores a computed datum in the points as wind
 * component, text or number.
 */
#include "surface/StationReader.h"

#include "core/StrLib.h"
#include "core/Vyk.h"

#include <cstring>

namespace VYK {

namespace {
constexpr float KT_TO_MS = 0.5144f;
} // namespace

int StationReader::initPriority() {
    // Cleared first, so that a missing or empty setting leaves no earlier words behind.
    priorParam[0] = '\0';
    char const* s = Vyk::resrc.get("stat_prior");
    if (s && s[0])
        StrLib::copy(priorParam, PRIOR_SIZE, s);
    return 1;
}

int StationReader::storeValue(Raw& raw, VarList const& list, int k, int i, VarSpec const& spec,
                              Datum const& datum) {
    char const* var = spec.var.abbr;
    bool u = std::strcmp(var, "uwndg") == 0, v = std::strcmp(var, "vwndg") == 0;
    // Either component needs both values, so compute must fill value[0] and value[1]; 10 knots
    // become 5.144 m/s.
    if (u || v)
        return raw.setValue(k, i, gridComponent(datum.value[0], datum.value[1], datum.loc, u, KT_TO_MS));
    if (list.isData(i))
        return raw.setString(k, i, datum.data);
    return raw.setValue(k, i, datum.value[0]);
}

} // namespace VYK
