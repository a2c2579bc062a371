#ifndef VYK_FIELDS_GRIBPARAM_H
#define VYK_FIELDS_GRIBPARAM_H

namespace VYK {

// One row of the GRIB parameter tables: the GRIB numbers of a parameter (edition 1: edition,
// centre, table version and number; edition 2: centre, discipline, category and number) and
// the system's abbreviation, units and description for it. Edition 1 rows come from
// "grib_var.lup", edition 2 rows from "grib2_var.lup", both on the database path.
class GribParam {
public:
    static constexpr int ABBR_SIZE = 20;
    static constexpr int UNITS_SIZE = 30;
    static constexpr int DESC_SIZE = 80;

    int ind; // index in the variable-name table, or a code made of the GRIB numbers
    int ver;
    int src;   // 0 in a table row: any centre
    int table; // 0 in a table row: any table version
    int disc;
    int cat;
    int param;
    char abbr[ABBR_SIZE];
    char units[UNITS_SIZE];
    char desc[DESC_SIZE];
    int extra; // carried along, not interpreted

    GribParam();
    int init();
    int print() const;

    // Table lookups; both always give an entry (a warning and the synthetic index when no row
    // names the parameter). found tells whether a row matched.
    static GribParam getVer1Param(int edition, int centre, int table, int param);
    static GribParam getVer2Param(int centre, int discipline, int category, int param);
    static GribParam getVer1Param(int edition, int centre, int table, int param, bool& found);
    static GribParam getVer2Param(int centre, int discipline, int category, int param, bool& found);

    // Whether this cached entry answers the lookup.
    bool matchVer1(int edition, int centre, int table, int param) const;
    bool matchVer2(int centre, int discipline, int category, int param) const;
};

} // namespace VYK

#endif
