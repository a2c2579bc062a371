#ifndef VYK_TESTS_FIELDS_GRIDTOOLS_H
#define VYK_TESTS_FIELDS_GRIDTOOLS_H

// Model fields for the tests that read a grid file made on the spot (soundings from a model
// file, in the library and through the programs).
#include "fields/Grid.h"
#include "fields/GridFile.h"
#include "geo/DomainVal.h"

namespace vyktest {

// Writes one constant field on a 3 x 3 one-degree latitude/longitude grid around 40N 100W, the
// analysis (0 hours) of 12Z 13 JUL 2022 (the own grid format keeps the date as this text).
inline int writeConstantField(VYK::GridFile& out, char const* level, char const* var, char const* units,
                              float value) {
    VYK::Grid g;
    VYK::DomainVal d;
    d.proj = 2;
    d.clat = 40;
    d.clon = -100;
    d.dx = d.dy = 1;
    d.nx = d.ny = 3;
    g.setDomain(d);
    g.allocData();
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i)
            g.setValue(i, j, value);
    g.setLevel(level);
    g.setForeTime("0hr");
    g.setVar(var);
    g.setUnits(units);
    g.setDatim("12Z 13 JUL 2022");
    return out.write(g);
}

} // namespace vyktest

#endif
