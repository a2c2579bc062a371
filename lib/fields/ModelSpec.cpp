/*
 * Looks a model up in a text table and turns its comma-separated list into pieces, numbered row by
 * row across the tiling. set starts from init, so a failed lookup leaves an empty name, no pieces
 * and a 1 by 1 tiling. print writes out what set left.
 */
#include "fields/ModelSpec.h"

#include "core/Const.h"
#include "core/File.h"
#include "core/StrLib.h"
#include "core/String.h"
#include "core/Strings.h"
#include "core/TableFile.h"
#include "core/Vyk.h"

#include <cstdio>

namespace VYK {

namespace {

// The width 159 in the scans of set is this size less the terminator; change them together.
constexpr int LINE_SIZE = 160; // lines of up to 159 characters

} // namespace

ModelSpec::ModelSpec() { init(); }

ModelSpec::ModelSpec(char const* n) {
    init();
    set(n);
}

int ModelSpec::init() {
    name[0] = 0;
    numPieces = 0;
    nx = 1;
    ny = 1;
    pieceNum = Const::MISS;
    for (auto& p : pieces) {
        p.col = 0;
        p.row = 0;
        p.gridNum = Const::MISS;
        p.nameConv[0] = 0;
    }
    return 1;
}

int ModelSpec::set(char const* model) {
    init();
    if (!StrLib::valid(model))
        return 0;
    File file;
    String path;
    if (!TableFile::open(file, "model.lup", path))
        return 0;
    char line[LINE_SIZE];
    while (TableFile::getLine(file, line, sizeof line)) {
        if (line[0] == '#')
            continue;
        char word[LINE_SIZE] = "";
        char list[LINE_SIZE] = "";
        int across = 0;
        int down = 1;
        // The form with a height is tried first. "eta 3 a,b" stops at the missing x after two
        // values and is read again as one row.
        if (std::sscanf(line, "%159s %dx%d %159s", word, &across, &down, list) != 4) {
            down = 1;
            if (std::sscanf(line, "%159s %d %159s", word, &across, list) != 3)
                continue;
        }
        // A tiling without pieces across or down is no model line.
        if (!StrLib::equal(word, model) || across < 1 || down < 1)
            continue;
        StrLib::copy(name, sizeof name, word);
        nx = across;
        ny = down;
        Strings convs(list, ',');
        // Conventions beyond MAX_PIECES are dropped, since pieces has a fixed size.
        for (int i = 0; i < convs.getNum() && numPieces < MAX_PIECES; i++) {
            Piece& p = pieces[numPieces];
            char const* conv = convs.getString(i) ? convs.getString(i) : "";
            int hash = StrLib::index(conv, '#');
            // For "abc#3" hash is 3: the name keeps the three characters before it and gridNum
            // becomes 3.
            StrLib::copy(p.nameConv, sizeof p.nameConv, conv, hash >= 0 ? hash : NAME_SIZE);
            p.gridNum = pieceNum;
            if (hash >= 0)
                std::sscanf(conv + hash + 1, "%d", &p.gridNum);
            // With nx 3, piece 4 gets column 1 and row 1. nx is at least 1 here, so the division
            // is defined.
            p.col = numPieces % nx;
            p.row = numPieces / nx;
            numPieces++;
        }
        return 1;
    }
    return 0;
}

int ModelSpec::print() const {
    String line(200);
    line.printf("Name: %s\nSize: %dx%d\n", name, nx, ny);
    Vyk::print(line.get());
    for (int i = 0; i < numPieces; i++) {
        Piece const& p = pieces[i];
        line.printf("  %s %d - %d,%d\n", p.nameConv, p.gridNum, p.col, p.row);
        Vyk::print(line.get());
    }
    return 1;
}

} // namespace VYK
