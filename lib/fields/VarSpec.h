#ifndef VYK_FIELDS_VARSPEC_H
#define VYK_FIELDS_VARSPEC_H

#include "core/ForeTime.h"
#include "fields/Level.h"
#include "fields/VarName.h"
#include "fields/Variable.h"

namespace VYK {

class Date;
class String;
class Timezone;

// One item of a variable list: the forecast time, level and variable a plot, lister or gridder
// is to produce, with the item's kind, plot kind and format. Item texts are
// "[[time:]level:]variable[:units]" followed by an optional bracket "[units,format]" (the whole
// bracket is the format of the items "map" and "panel"); a "+" before the variable marks the
// item as final, never expanded through a variable-list file.
class VarSpec {
public:
    // Item kinds (`type`).
    enum Kind { PARAM = 1, VECTOR = 2, GROUP = 3, FUNCTION = 4, VECT_FUNCTION = 5, MAP_PANEL = 6 };
    // Plot kinds (`plotKind`).
    enum PlotKind { NONE = 0, PLOT = 1, DATA = 2, CONTOUR = 3, VECT = 4, MAP = 5, PANEL = 6 };
    // Bits of the mask of update().
    enum Mask { UPD_TIME = 1, UPD_LEVEL = 2, UPD_VAR = 4, UPD_FORMAT = 8, UPD_ALL = 15 };
    static constexpr int FORMAT_SIZE = 100;

    int type;
    int dataIndex;
    int plus;
    int plotKind;
    ForeTime fore;
    Level level;
    Variable var;
    char format[FORMAT_SIZE];
    VarName names; // completes var from the variable table

    VarSpec();
    explicit VarSpec(char const* text);

    int init();
    int set(char const* text);
    int set(VarSpec const& other); // takes the forecast time and level that other sets
    int set(Variable const& v);
    int decode(char const* text); // 0 (after a warning) for a text with more than three colons

    // Looked up by index, or by abbreviation unless the text begins with a digit; 0 when the
    // variable table has no such row (the variable is then filled from the arguments alone).
    int setVar(int ind, char const* units);
    int setVar(char const* text, char const* units);
    int setVar(char const* text);
    int setFormat(char const* format); // also sets the plot kind from the format's tokens

    int toString(String& out) const;
    int toInfoLabel(String& out) const;
    int toDateLabel(Date& date, Timezone& zone, char const* prefix, String& out) const;
    int toDateLabel(Date& date, char const* prefix, String& out) const;

    // Fill unset parts of this item from other values.
    int update(ForeTime& t, Level& l);
    int update(ForeTime& t);
    int update(Level& l);
    static int update(VarSpec& target, VarSpec const& source, int mask);
    int update(VarSpec const& source, int mask);
    int update(VarSpec const& source);

    int printDetails() const;
    int print() const;

private:
    int fillVar(int found, VarNameItem const& row, char const* text, int ind, char const* units);
};

} // namespace VYK

#endif
