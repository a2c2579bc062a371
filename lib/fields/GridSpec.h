#ifndef VYK_FIELDS_GRIDSPEC_H
#define VYK_FIELDS_GRIDSPEC_H

namespace VYK {

// The packed identity of a grid: grid number, model, grid type, forecast-time code, level type
// and level codes, up to five variable codes and units. Grid files and collections select grids
// by it; a missing number matches anything.
//
// Field texts: "time:level:variable[:units]" ("12hr:500mb:hght"), a variable alone
// ("prob[>0.5]apcp"), either with a bracket of units and format ("temp[C,plot]"), or "#n[:units]"
// for grid number n of a file.
class GridSpec {
public:
    static constexpr int NUM_VAR = 5;
    static constexpr int UNITS_SIZE = 20;

    int num;
    int model;
    int gridType;
    int foreCode;
    int levelType;
    int levelCode;
    int var[NUM_VAR]; // the variable's packed code first, then further codes of the variable table
    char units[UNITS_SIZE];

    GridSpec();
    explicit GridSpec(char const* text);

    int init();
    int set(int model, int gridType, int foreCode, int levelType, int levelCode, int var);
    int set(char const* text);
    int setVar(int n, int code); // 0 for n outside 0-4
    int setUnits(char const* units);
    int decode(char const* text);

    // Whether a and b can name the same grid (units and grid numbers are not compared).
    static bool equal(GridSpec a, GridSpec b);
    bool isSet() const;
    bool isVarSet() const;
    int print() const;
};

} // namespace VYK

#endif
