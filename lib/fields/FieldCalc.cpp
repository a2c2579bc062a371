/*
 * Converts a grid's units, relabels its variable and compares grids by domain or projection. The
 * conversion rewrites the values in place and then the units text, while the comparisons hand the
 * work to DomainVal.
 */
#include "fields/FieldCalc.h"

#include "core/StrLib.h"
#include "core/String.h"
#include "core/Unit.h"
#include "fields/Grid.h"
#include "fields/VarSpec.h"
#include "geo/Domain.h"

#include <string>

namespace VYK {

namespace {

// One converter for the whole calculator, so its cache of unit rules serves every grid.
Unit& converter() {
    static Unit unit;
    return unit;
}

} // namespace

int FieldCalc::units(Grid& grid, char const* units) {
    if (!StrLib::valid(units))
        return 0;
    // The grid's units text is changed below; the conversion needs the old one throughout.
    std::string from = grid.getUnits();
    if (Unit::equal(from.c_str(), units) || !converter().valid(from.c_str(), units))
        return 0;
    // A grid without data skips the loop but still takes the new units text.
    if (float* v = grid.getData()) {
        // Widened before multiplying, because a grid of 50000 by 50000 has 2.5 billion points,
        // more than a 32-bit int holds.
        long long n = static_cast<long long>(grid.getNx()) * grid.getNy();
        for (long long k = 0; k < n; k++)
            v[k] = converter().convert(v[k], from.c_str(), units);
    }
    grid.setUnits(units);
    return 1;
}

int FieldCalc::setInfo(Grid& grid, char const* name, char const* units) {
    // Works on a copy, so it has to be stored back; the label is built after setVar so that it
    // describes the new variable.
    VarSpec spec = grid.getVarSpec();
    spec.setVar(name, units);
    grid.setVarSpec(spec);
    String label;
    spec.toInfoLabel(label);
    grid.setInfo(label.get());
    return 1;
}

bool FieldCalc::checkVar(Grid& grid, char const* name) {
    return name && StrLib::equal(grid.getVarSpec().var.abbr, name);
}

bool FieldCalc::isDomainEqual(Grid& a, Grid& b) {
    return DomainVal::compare(a.getDomainVal(), b.getDomainVal());
}

bool FieldCalc::isDomainEqual(Grid& grid, Domain& domain) {
    return DomainVal::compare(grid.getDomainVal(), domain.get());
}

bool FieldCalc::isProjEqual(Grid& a, Grid& b) {
    return DomainVal::compareProj(a.getDomainVal(), b.getDomainVal());
}

bool FieldCalc::isProjEqual(Grid& grid, Domain& domain) {
    return DomainVal::compareProj(grid.getDomainVal(), domain.get());
}

} // namespace VYK
