#ifndef VYK_FIELDS_FIELDCALC_H
#define VYK_FIELDS_FIELDCALC_H

namespace VYK {

class Domain;
class Grid;

// The grid calculator: static operations computing new fields from grids. The first Grid&
// argument is the result; 1 is success, 0 failure; a missing input value gives a missing result.
// These are the conventions the readers and the contouring cell share.
class FieldCalc {
public:
    // Converts every value into the units and sets the units text; 0 when nothing was done
    // (no units asked, the same units, or units that do not convert into each other).
    static int units(Grid& grid, char const* units);
    // The output's variable becomes name with units, and its info label is rebuilt.
    static int setInfo(Grid& grid, char const* name, char const* units);
    static bool checkVar(Grid& grid, char const* name); // exact, case-sensitive abbreviation
    static bool isDomainEqual(Grid& a, Grid& b);
    static bool isDomainEqual(Grid& grid, Domain& domain);
    static bool isProjEqual(Grid& a, Grid& b); // projection and parameters only
    static bool isProjEqual(Grid& grid, Domain& domain);
};

} // namespace VYK

#endif
