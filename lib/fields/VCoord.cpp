/*
 * Holds a kind and a value as one coordinate, compares two of them and prints one. The value is
 * printed only for pressure, height and theta; the other named kinds print a short name.
 */
#include "fields/VCoord.h"

#include "core/Const.h"
#include "core/Vyk.h"

#include <cstdio>

namespace VYK {

VCoord::VCoord() { init(); }

VCoord::VCoord(int k, float v) { set(k, v); }

int VCoord::init() { return set(PRESSURE, static_cast<float>(Const::MISS)); }

int VCoord::set(int k, float v) {
    kind = k;
    value = v;
    return 1;
}

// The value counts for every kind, so two surface coordinates with different values are unequal.
bool VCoord::equal(VCoord a, VCoord b) { return a.kind == b.kind && a.value == b.value; }

int VCoord::print() const {
    // Indexed by kind, so the order must follow the constants; units start at PRESSURE, so HEIGHT
    // takes 6 - 5 = 1, "m".
    static char const* const names[] = {"sfc", "frz", "lcl", "mwnd", "trop"};
    static char const* const units[] = {"mb", "m", "K"};
    char line[64];
    if (kind >= SURFACE && kind <= TROPOPAUSE)
        std::snprintf(line, sizeof line, "VCoord: %s\n", names[kind]);
    else if (kind >= PRESSURE && kind <= THETA)
        std::snprintf(line, sizeof line, "VCoord: %.2f %s\n", value, units[kind - PRESSURE]);
    else
        std::snprintf(line, sizeof line, "VCoord: \n");
    Vyk::print(line);
    return 1;
}

} // namespace VYK
