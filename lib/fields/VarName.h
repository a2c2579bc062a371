#ifndef VYK_FIELDS_VARNAME_H
#define VYK_FIELDS_VARNAME_H

#include "fields/VarNameItem.h"

namespace VYK {

class String;
class Variable;

// Lookup of abbreviations, long names and parameter indices in the variable table
// "variable.lup" (found on the database path), with a cache of the 40 rows used last. Every
// lookup that finds a row marks it as the most recently used.
class VarName {
public:
    static constexpr int NUM_CACHE = 40;

    VarName();
    int init(); // empties the cache

    // The abbreviation of a parameter index; an empty text when the table has none.
    char const* get(int ind);
    char const* getAbbr(int ind);
    bool get(int ind, String& abbr);
    int get(int ind, Variable& var);          // resets var, then fills index, abbreviation, name
    int get(char const* abbr, Variable& var); // fills index and name (only the abbreviation when not found)
    int get(Variable& var);                   // read straight from the file by var's abbreviation
    // The whole row; a qualified text ("prob[>1]apcp") is looked up by its bare abbreviation.
    int get(char const* text, VarNameItem& item);
    int get(int ind, VarNameItem& item);
    // The parameter index of an abbreviation (the cache ignores case); -1 when not found.
    int get(char const* abbr);

    // The row of an abbreviation read from the file, or a reset row.
    static VarNameItem searchFile(char const* abbr);
    // The long name of an abbreviation and, with units, " [units]".
    static int makeLabel(char const* abbr, char const* units, String& out);

    // Reads the row of an abbreviation (when given) or else of a parameter index into the least
    // recently used slot; the slot number, or -1.
    int searchFile(int ind, char const* abbr);

private:
    int findInd(int ind);
    int findAbbr(char const* abbr, bool ignoreCase);
    int touch(int slot); // marks the slot used now; returns it
    int lookupInd(int ind);
    int lookupAbbr(char const* abbr);

    VarNameItem cache[NUM_CACHE];
    int counter;
};

} // namespace VYK

#endif
