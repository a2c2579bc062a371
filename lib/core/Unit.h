#ifndef VYK_CORE_UNIT_H
#define VYK_CORE_UNIT_H

#include "core/UnitData.h"

namespace VYK {

class String;

// Conversion of values between named units by the rules of the table "units.lup" (found on
// the database path), with a cache of the last ten unit pairs. A unit name may start with a
// numeric prefix: "100ft" (hundreds of feet), "10^3 m", or "-" for the negated unit; an
// underscore in a name stands for a blank.
class Unit {
public:
    static constexpr int NUM_CACHE = 10;
    static constexpr int NAME_SIZE = 30;

    UnitData cache[NUM_CACHE];
    int num; // cache entries in use

    Unit();
    int init();

    // The value in the target unit; Const::MISS for a missing value or a pair without a rule.
    float convert(float value, char const* from, char const* to);
    // Whether convert() has a rule for the pair; false when both names are empty.
    bool valid(char const* from, char const* to);
    // The first rule of the table from one unit to another (names compared ignoring case).
    static bool readFile(char const* from, char const* to, UnitData& data);

    // A label for values scaled by a power of ten: unit "m", value 1000 gives "10^3 m".
    static int scale(char const* unit, float value, char const* suffix, String& out);
    // Splits "name [unit]" (or "name (unit)"); both empty when the label has no bracket.
    static int parse(char const* label, String& name, String& unit);
    // The label with its unit replaced (or added): "name [unit]".
    static int change(String& label, char const* unit);
    static bool equal(char const* a, char const* b);
    // Tidies a unit text derived by arithmetic: "kg/kg" and "g/g" cancel, "/s/s" becomes "/s^2".
    static int simplify(char* text);
    static int simplify(String& text);

private:
    // How a pair converts: the same unit scaled by the prefixes, or by the rule of a cache entry.
    struct Pair {
        bool same;
        float fromFactor;
        float toFactor;
        UnitData const* data;
    };
    Pair lookup(char const* from, char const* to);
    int printCache() const;

    char keys[NUM_CACHE][2][NAME_SIZE]; // the unit names each entry was asked for, prefixes kept
};

} // namespace VYK

#endif
