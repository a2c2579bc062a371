#include "surface/StationReader.h"

#include <cstring>

namespace VYK {

namespace {
constexpr float KT_TO_MS = 0.5144f;
} // namespace

std::vector<VarSpec> StationReader::specsOf(VarList const& list, int n) {
    std::vector<VarSpec> specs(static_cast<std::size_t>(n > 0 ? n : 0));
    for (std::size_t i = 0; i < specs.size(); i++)
        list.get(static_cast<int>(i), specs[i]);
    return specs;
}

int StationReader::storeValue(Raw& raw, VarList const& list, int k, int i, VarSpec const& spec,
                              Datum const& datum) {
    char const* var = spec.var.abbr;
    bool u = std::strcmp(var, "uwndg") == 0, v = std::strcmp(var, "vwndg") == 0;
    if (u || v)
        return raw.setValue(k, i, gridComponent(datum.value[0], datum.value[1], datum.loc, u, KT_TO_MS));
    if (list.isData(i))
        return raw.setString(k, i, datum.data);
    return raw.setValue(k, i, datum.value[0]);
}

} // namespace VYK
