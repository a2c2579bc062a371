#ifndef VYK_UPPERAIR_UPADATATOOL_H
#define VYK_UPPERAIR_UPADATATOOL_H

namespace VYK {

class Datum;
class Level;
class UpaData;
class VarSpec;
class VCoord;

// The value of a named sounding variable on a level or over a layer, in the units asked for,
// as a plottable datum: the one question the upper-air plan view and point data ask of every
// sounding.
class UpaDataTool {
public:
    static constexpr int NAME_SIZE = 20;  // 19 characters of a variable name or its units
    static constexpr int UNITS_SIZE = 10; // 9 characters of the natural units

    // The natural units of a variable; empty for names it does not know.
    static char const* getUnits(char const* name);
    // The bounds of the level as coordinates of this sounding; always 1.
    static int getLower(UpaData const& d, Level const& level, VCoord& out);
    static int getUpper(UpaData const& d, Level const& level, VCoord& out);
    // 0 for an empty variable name; a name it does not know gives a missing value and 1.
    static int compute(UpaData const& d, VarSpec const& spec, Datum& out);
};

} // namespace VYK

#endif
