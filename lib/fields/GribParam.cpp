/*
 * Finds the table row for the numeric parameter codes of a GRIB field and ties it to the index of
 * the variable names. Each lookup opens its edition's text table, tries the rows in file order and
 * stops at the first match, so a specific row must stand before a general one that also fits. The
 * row's abbreviation is then turned into an index through VarName. Without a row or an index, a
 * number packed from the codes takes its place. Nothing is kept here between calls, so every
 * lookup scans the file again.
 */
#include "fields/GribParam.h"

#include "core/Const.h"
#include "core/File.h"
#include "core/StrLib.h"
#include "core/String.h"
#include "core/TableFile.h"
#include "core/Vyk.h"
#include "fields/VarName.h"

#include <cstdio>

namespace VYK {

namespace {

constexpr int LINE_SIZE = 201;

// The variable-name index of an abbreviation; MISS when the table does not have it.
int abbrIndex(char const* abbr) {
    VarName names;
    int ind = names.get(abbr);
    return ind == -1 ? Const::MISS : ind;
}

// Reads the rows of one table until match accepts one; the row is left in out. found is false
// when the file is missing or no row matches.
template <typename Match> bool searchTable(char const* name, GribParam& out, Match match) {
    File file;
    String path;
    if (!TableFile::open(file, name, path)) {
        Vyk::outWarning("GribParam: Unable to open file: %s\n", path.get());
        return false;
    }
    char line[LINE_SIZE];
    bool found = false;
    while (!found && TableFile::getLine(file, line, sizeof line)) {
        if (line[0] == '#')
            continue;
        // match overwrites out on each try, so after a failed search it holds the last row tried;
        // callers must reset it.
        found = match(line, out);
    }
    file.close();
    return found;
}

} // namespace

GribParam::GribParam() { init(); }

int GribParam::init() {
    ind = Const::MISS;
    ver = Const::MISS;
    src = Const::MISS;
    table = Const::MISS;
    disc = Const::MISS;
    cat = Const::MISS;
    param = Const::MISS;
    abbr[0] = 0;
    units[0] = 0;
    desc[0] = 0;
    extra = 0;
    return 1;
}

int GribParam::print() const {
    Vyk::outMessage("GribParam ind: %d - src: %d disc: %d cat: %d param: %d - %s %s %s\n", ind, src, disc,
                    cat, param, abbr, units, desc);
    return 1;
}

// Edition and parameter must agree exactly, while a centre or table of 0 is a wildcard on either
// side: a request for centre 7, table 2 accepts a row with 0 and 0.
bool GribParam::matchVer1(int e, int c, int t, int p) const {
    return ver == e && param == p && (c == 0 || src == c || src == 0) && (t == 0 || table == t || table == 0);
}

// Here only the row's centre can be a wildcard; a request with centre 0 matches just the rows of
// centre 0.
bool GribParam::matchVer2(int c, int d, int k, int p) const {
    return (src == c || src == 0) && disc == d && cat == k && param == p;
}

GribParam GribParam::getVer1Param(int e, int c, int t, int p) {
    bool found;
    return getVer1Param(e, c, t, p, found);
}

GribParam GribParam::getVer2Param(int c, int d, int k, int p) {
    bool found;
    return getVer2Param(c, d, k, p, found);
}

// found tells whether a table row matched, not whether its abbreviation has an index: it can be
// true while ind is a packed number.
GribParam GribParam::getVer1Param(int e, int c, int t, int p, bool& found) {
    GribParam r;
    Vyk::outDebug(5, "getVer1Param %d %d %d %d\n", e, c, t, p);
    found = searchTable("grib_var.lup", r, [&](char const* line, GribParam& row) {
        row.init();
        // The widths bound what a row can write into the text members and must stay below their
        // array sizes.
        int n = std::sscanf(line, "%d %d %d %d %19s %29s %79[^\n]", &row.ver, &row.src, &row.table,
                            &row.param, row.abbr, row.units, row.desc);
        // In a row such as "1 7 11 TMP K", the fourth %d stops at the text with n = 3, and the
        // shorter form is tried. The description is optional in both forms.
        if (n < 6) {
            row.init();
            // A row without a table version applies to every table.
            n = std::sscanf(line, "%d %d %d %19s %29s %79[^\n]", &row.ver, &row.src, &row.param, row.abbr,
                            row.units, row.desc);
            row.table = 0;
            if (n < 5)
                return false;
        }
        StrLib::trimWS(row.desc);
        return row.matchVer1(e, c, t, p);
    });
    if (!found)
        r.init();
    int ind = found ? abbrIndex(r.abbr) : Const::MISS;
    if (ind == Const::MISS) {
        // The result is keyed like a table row, so that a reader asks (and tells) once.
        Vyk::outWarning("No GRIB1 lookup for var: %d %d %d %d\n", e, c, t, p);
        // Centre 7, table 2, parameter 11 give 7002011. A matched row keeps its texts, but its
        // keys become the requested codes in place of any wildcards.
        ind = c * 1000000 + t * 1000 + p;
        r.ver = e;
        r.src = c;
        r.table = t;
        r.param = p;
    }
    r.ind = ind;
    return r;
}

GribParam GribParam::getVer2Param(int c, int d, int k, int p, bool& found) {
    GribParam r;
    Vyk::outDebug(5, "getVer2Param %d %d %d %d\n", c, d, k, p);
    found = searchTable("grib2_var.lup", r, [&](char const* line, GribParam& row) {
        row.init();
        int n = std::sscanf(line, "%d %d %d %d %19s %29s %79[^\n]", &row.src, &row.disc, &row.cat, &row.param,
                            row.abbr, row.units, row.desc);
        // All four numbers, the abbreviation and the units are required; there is no shorter form
        // here.
        if (n < 6)
            return false;
        StrLib::trimWS(row.desc);
        return row.matchVer2(c, d, k, p);
    });
    if (!found)
        r.init();
    int ind = found ? abbrIndex(r.abbr) : Const::MISS;
    if (ind == Const::MISS) {
        Vyk::outWarning("No GRIB2 lookup for var: %d %d %d %d\n", c, d, k, p);
        // The centre is not part of this number: discipline 0, category 2, parameter 3 give 2003
        // for every centre, and only src tells them apart.
        ind = d * 1000000 + k * 1000 + p;
        r.src = c;
        r.disc = d;
        r.cat = k;
        r.param = p;
    }
    r.ind = ind;
    return r;
}

} // namespace VYK
