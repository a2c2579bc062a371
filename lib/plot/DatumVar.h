#ifndef VYK_PLOT_DATUMVAR_H
#define VYK_PLOT_DATUMVAR_H

#include "core/StrLib.h"
#include "core/Unit.h"
#include "fields/Datum.h"

#include <cstddef>

namespace VYK {

// One row of a data tool's table of the variables it computes into a datum: the name, its own
// unit, how it is filled from the tool's inputs, and the value a requested unit applies to
// (-1 where the filling converts itself).
template <class Inputs> struct DatumVar {
    char const* name;
    char const* units;
    void (*fill)(Inputs&, Datum&);
    int unitValue;

    // The row of table named `key` in any case; null for none or no name.
    template <size_t N> static DatumVar const* find(DatumVar const (&table)[N], char const* key) {
        if (!StrLib::valid(key))
            return nullptr;
        for (DatumVar const& v : table)
            if (StrLib::iequal(key, v.name))
                return &v;
        return nullptr;
    }

    // The filled value from the row's unit `own` into `wanted`, where one is asked that differs.
    void toUnits(Datum& d, char const* own, char const* wanted, Unit& converter) const {
        if (unitValue >= 0 && wanted[0] && !StrLib::equal(wanted, own)) {
            float& v = d.value[unitValue];
            v = converter.convert(v, own, wanted);
        }
    }
};

} // namespace VYK

#endif
