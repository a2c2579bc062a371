#include "fields/VarName.h"

#include "core/Const.h"
#include "core/File.h"
#include "core/StrLib.h"
#include "core/String.h"
#include "core/TableFile.h"
#include "core/Vyk.h"
#include "fields/Variable.h"

#include <algorithm>
#include <climits>
#include <cstdio>

namespace VYK {

namespace {

constexpr int M = Const::MISS;
char const* const TABLE = "variable.lup";
constexpr int LINE_SIZE = 121; // rows of up to 120 characters

enum RowResult { ROW_END, ROW_SKIP, ROW_READ };

// One line of the table into item: the code field, the abbreviation and the long name.
RowResult readRow(File& file, VarNameItem& item) {
    char line[LINE_SIZE];
    if (!TableFile::getLine(file, line, sizeof line))
        return ROW_END;
    if (line[0] == '#')
        return ROW_SKIP;
    char codes[30] = "";
    char abbr[10] = "";
    char name[50] = "";
    if (std::sscanf(line, "%29s %9s %49[^\n]", codes, abbr, name) < 1)
        return ROW_END;
    item.init();
    std::sscanf(codes, "%d,%d,%d,%d,%d", &item.ind[0], &item.ind[1], &item.ind[2], &item.ind[3],
                &item.ind[4]);
    StrLib::trimWS(name);
    item.setAbbr(abbr);
    item.setName(name);
    return ROW_READ;
}

bool rowMatches(VarNameItem const& row, int ind, char const* abbr) {
    if (StrLib::valid(abbr))
        return StrLib::equal(row.abbr, abbr);
    return ind != M && row.ind[0] == ind;
}

// Reads rows into item until one matches; false (item reset) at the end or without a table.
bool scanTable(int ind, char const* abbr, VarNameItem& item) {
    item.init();
    File file;
    String path;
    if (!TableFile::open(file, TABLE, path)) {
        Vyk::outWarning("VarName: Unable to open file: %s\n", path.get());
        return false;
    }
    for (;;) {
        RowResult r = readRow(file, item);
        if (r == ROW_END)
            break;
        if (r == ROW_READ && rowMatches(item, ind, abbr))
            return true;
    }
    item.init();
    return false;
}

// The abbreviation a qualified text names: "perc[90]temp" and "prob[>1]apcp" are looked up as
// "temp" and "apcp".
char const* bareAbbr(char const* text) {
    if (StrLib::equal(text, "perc", 4) || StrLib::equal(text, "ens", 3) || StrLib::equal(text, "prob", 4)) {
        int k = StrLib::index(text, ']');
        if (k >= 0)
            return text + k + 1;
    }
    return text;
}

} // namespace

VarName::VarName() { init(); }

int VarName::init() {
    for (auto& c : cache)
        c.init();
    counter = 0;
    return 1;
}

int VarName::touch(int slot) {
    if (counter == INT_MAX) {
        // Renumber the stamps in their order so that the counter can go on without overflowing.
        int order[NUM_CACHE];
        for (int i = 0; i < NUM_CACHE; i++)
            order[i] = i;
        std::stable_sort(order, order + NUM_CACHE,
                         [this](int a, int b) { return cache[a].stamp < cache[b].stamp; });
        counter = 0;
        for (int i : order)
            if (cache[i].stamp != M)
                cache[i].stamp = counter++;
    }
    cache[slot].stamp = counter++;
    return slot;
}

int VarName::findInd(int ind) {
    if (ind == M)
        return -1;
    for (int i = 0; i < NUM_CACHE; i++)
        if (cache[i].stamp != M && cache[i].ind[0] == ind)
            return touch(i);
    return -1;
}

int VarName::findAbbr(char const* abbr, bool ignoreCase) {
    if (!StrLib::valid(abbr))
        return -1;
    for (int i = 0; i < NUM_CACHE; i++) {
        if (cache[i].stamp == M)
            continue;
        if (ignoreCase ? StrLib::iequal(cache[i].abbr, abbr) : StrLib::equal(cache[i].abbr, abbr))
            return touch(i);
    }
    return -1;
}

int VarName::lookupInd(int ind) {
    int slot = findInd(ind);
    return slot >= 0 ? slot : searchFile(ind, nullptr);
}

int VarName::lookupAbbr(char const* abbr) {
    int slot = findAbbr(abbr, false);
    return slot >= 0 ? slot : searchFile(M, abbr);
}

int VarName::searchFile(int ind, char const* abbr) {
    if (!StrLib::valid(abbr) && ind == M)
        return -1;
    // The slot to fill: the first empty one, else the least recently used (the lowest on a tie).
    int slot = 0;
    for (int i = 0; i < NUM_CACHE; i++) {
        if (cache[i].stamp == M) {
            slot = i;
            break;
        }
        if (cache[i].stamp < cache[slot].stamp)
            slot = i;
    }
    if (!scanTable(ind, abbr, cache[slot]))
        return -1;
    return touch(slot);
}

char const* VarName::get(int ind) {
    int slot = lookupInd(ind);
    return slot >= 0 ? cache[slot].abbr : "";
}

char const* VarName::getAbbr(int ind) { return get(ind); }

bool VarName::get(int ind, String& abbr) {
    abbr.copy(get(ind));
    return abbr.valid();
}

int VarName::get(int ind, Variable& var) {
    var.init();
    int slot = lookupInd(ind);
    if (slot < 0)
        return 0;
    var.setInd(cache[slot].ind[0]);
    var.setAbbr(cache[slot].abbr);
    var.setName(cache[slot].name);
    return 1;
}

int VarName::get(char const* abbr, Variable& var) {
    int slot = lookupAbbr(abbr);
    if (slot < 0) {
        var.setAbbr(abbr);
        return 0;
    }
    var.setInd(cache[slot].ind[0]);
    var.setAbbr(cache[slot].abbr);
    var.setName(cache[slot].name);
    return 1;
}

int VarName::get(Variable& var) {
    VarNameItem row = searchFile(var.abbr);
    if (!row.abbr[0])
        return 0;
    var.setInd(row.ind[0]);
    var.setName(row.name);
    return 1;
}

int VarName::get(char const* text, VarNameItem& item) {
    char const* abbr = text ? bareAbbr(text) : "";
    int slot = lookupAbbr(abbr);
    if (slot < 0) {
        item.init();
        item.setAbbr(abbr);
        return 0;
    }
    item = cache[slot];
    return 1;
}

int VarName::get(int ind, VarNameItem& item) {
    int slot = lookupInd(ind);
    if (slot < 0) {
        item.init();
        return 0;
    }
    item = cache[slot];
    return 1;
}

int VarName::get(char const* abbr) {
    int slot = findAbbr(abbr, true);
    if (slot < 0)
        slot = searchFile(M, abbr);
    return slot >= 0 ? cache[slot].ind[0] : -1;
}

VarNameItem VarName::searchFile(char const* abbr) {
    VarNameItem row;
    if (StrLib::valid(abbr))
        scanTable(M, abbr, row);
    return row;
}

int VarName::makeLabel(char const* abbr, char const* units, String& out) {
    out.copy(searchFile(abbr).name);
    if (StrLib::valid(units)) {
        // The bracket part is kept to 14 characters; long units are cut so that it still closes.
        char part[15];
        std::snprintf(part, sizeof part, " [%.11s]", units);
        out.append(part);
    }
    return 1;
}

} // namespace VYK
