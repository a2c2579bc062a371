// Field reading of GribFile: the next field whole (read) or its header only (peek), through
// the messages of the data file or the lines of its index file, and the selection of fields
// by a wanted field (`GridSpec`) or for a collection of wanted fields.
#include "core/Const.h"
#include "core/StrLib.h"
#include "core/Vyk.h"
#include "fields/FieldCalc.h"
#include "fields/GribFile.h"
#include "fields/Grid.h"
#include "fields/GridSpec.h"
#include "fields/Grids.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace VYK {

namespace {

constexpr int INDEX_LINE = 121; // index lines are read up to 120 characters

// The codes of an index line after its "/", as the letters of the edition 2 form name them.
struct IndexCodes {
    int edition = 1;
    int source = Const::MISS;
    int model = Const::MISS;
    int grid = Const::MISS;
    int fore = Const::MISS;
    int levelType = Const::MISS;
    int level = Const::MISS;
    int var = Const::MISS;
};

void parseCodes(char const* slash, IndexCodes& c) {
    if (std::strlen(slash) >= 6 && std::strncmp(slash + 2, "GRIB", 4) == 0) {
        int used = 0;
        if (std::sscanf(slash, "/ GRIB%d %n", &c.edition, &used) < 1)
            return;
        char const* p = slash + used;
        char letter;
        int value;
        int n = 0;
        while (std::sscanf(p, "%c%d %n", &letter, &value, &n) == 2 && n > 0) {
            p += n;
            int* code = letter == 'S'   ? &c.source
                        : letter == 'M' ? &c.model
                        : letter == 'G' ? &c.grid
                        : letter == 'T' ? &c.fore
                        : letter == 'L' ? &c.levelType
                        : letter == 'H' ? &c.level
                        : letter == 'V' ? &c.var
                                        : nullptr;
            if (code)
                *code = value;
            n = 0;
        }
        return;
    }
    c.edition = 1;
    if (std::sscanf(slash + 1, "%d:%d %d %d %d %d %d", &c.source, &c.model, &c.grid, &c.fore, &c.levelType,
                    &c.level, &c.var) >= 5)
        return;
    c = IndexCodes();
    std::sscanf(slash + 1, "%d %d %d %d %d %d", &c.model, &c.grid, &c.fore, &c.levelType, &c.level, &c.var);
    c.source = 7;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Index file

// The next usable index line: its offset, the field number after a point and the product
// name. A line whose offset does not convert or lies outside the data file is passed over
// with a warning, so one garbled line does not end the index. 0 at its end.
int GribFile::nextIndexLine(char* line, int size) {
    while (hdrFile.getLine(line, size) > 0) {
        char* end = nullptr;
        long long off = std::strtoll(line, &end, 10);
        bool ok = end != line && off >= 0 && off < fileSize;
        int field = 1;
        if (ok && *end == '.') {
            char* e2 = nullptr;
            long f = std::strtol(end + 1, &e2, 10);
            ok = e2 != end + 1 && f >= 1 && f <= MAX_FIELDS;
            field = static_cast<int>(f);
            end = e2;
        }
        if (!ok) {
            int n = StrLib::length(line);
            if (n > 0 && line[n - 1] == '\n')
                line[n - 1] = 0;
            Vyk::outWarning("GribFile: index line refused: %s\n", line);
            continue;
        }
        dloc = ploc = off;
        fieldNum = field;
        Vyk::outDebug(5, "GRIB-hdr: %s", line);
        return 1;
    }
    return 0;
}

// The header of a field from the codes of its index line; the data file is not touched.
int GribFile::indexHeader(char const* line, Grid& g) {
    char const* slash = std::strchr(line, '/');
    if (!slash)
        return 1;
    IndexCodes c;
    parseCodes(slash, c);
    pdb.init();
    pdb.version = c.edition;
    pdb.source = c.source;
    pdb.model = c.model;
    pdb.grid = c.grid;
    if (c.fore != Const::MISS)
        pdb.foreTime.set(c.fore);
    if (c.levelType != Const::MISS)
        pdb.level.decode(c.levelType, c.level);
    pdb.var.init();
    if (c.var != Const::MISS) {
        varName.get(c.var, pdb.var);
        pdb.var.setInd(c.var);
    }
    pdb.var.setType(0);
    pdb.var.setUnits("");
    pdb.refTime = fileDate.get();
    int saved = edition;
    edition = c.edition;
    setPDB(pdb, g);
    edition = saved;
    g.setGrid(c.grid);
    setDomain(c.grid, domain);
    g.setDomain(domain);
    return 1;
}

// ---------------------------------------------------------------------------------------------
// Reading

int GribFile::read(Grid& g) {
    g.init();
    if (!opened || mode != 0)
        return 0;
    // A message refused on the way (a damaged section, a packing that is not decoded, no data
    // section) is passed over with its warning; the count bounds the search on any file.
    for (int tries = 0; tries < MAX_SKIPS; tries++) {
        if (useHdr) {
            if (!peeked) {
                char line[INDEX_LINE];
                if (!nextIndexLine(line, sizeof line))
                    return 0;
            }
            dataFile.seek(dloc, SEEK_SET);
            dataSize = 0;
            cont = prevCont = false;
        } else if (peeked) {
            dataFile.seek(prevCont ? dloc : ploc, SEEK_SET);
            dataSize = 0;
            cont = prevCont;
            fieldNum = 1;
        } else
            fieldNum = 1;
        bool wasPeeked = peeked;
        peeked = false;
        Vyk::outDebug(5, "Loc dloc: %lld ploc: %lld gloc: %lld\n", dloc, ploc, gloc);
        if (!readHeader())
            return 0;
        int r = edition == 2 ? readField2(g, wasPeeked) : readField1(g);
        if (r > 0)
            return 1;
        g.init();
        if (useHdr)
            continue;
        if (cont) {
            cont = false;
            next();
        }
    }
    return 0;
}

// An edition 0 or 1 message whole; 0 when it was refused (the reader has moved past it).
int GribFile::readField1(Grid& g) {
    int ok = readPDB(pdb);
    if (ok) {
        Vyk::outDebug(3, "GribFile PDB:\n");
        setPDB(pdb, g);
        if (!readGDB(domain)) {
            ok = !bad;
            setDomain(pdb.grid, domain);
        }
    }
    if (ok) {
        g.setDomain(domain);
        ok = readBMB() && readBDB(g);
    }
    next();
    return ok;
}

int GribFile::readHeaderSection2(int& gridCode) {
    switch (sectNum) {
    case 1:
        return readIDS(pdb);
    case 2:
        Vyk::outDebug(8, "GribFile:: GRIB section 2 not processed\n");
        skipSection();
        return 1;
    case 3: {
        int ok = readGDS(domain);
        gridCode = gridNum;
        return ok;
    }
    case 4:
        return readPDS(pdb);
    case 5:
        return readDRS();
    case 6:
        return readBMS();
    default:
        skipSection();
        return 1;
    }
}

// The data section fieldNum of an edition 2 message, counted from where the reader stands;
// after it one more section is announced, which tells whether the message goes on.
int GribFile::readField2(Grid& g, bool wasPeeked) {
    if (!wasPeeked)
        prevCont = cont;
    int count = 0;
    bool found = false;
    bool ok = true;
    int gridCodeNow = gridNum;
    while (ok && !found && readSection()) {
        Vyk::outDebug(4, "GRIB::read sect: %d found: %d cont: %d - tell: %lld slen: %lld\n", sectNum, found,
                      cont, tellData(), sectLen);
        cont = false;
        if (sectNum != 7) {
            ok = readHeaderSection2(gridCodeNow);
        } else if (++count < fieldNum) {
            skipSection();
        } else {
            pdb.grid = gridCodeNow;
            setPDB(pdb, g);
            g.setGrid(gridCodeNow);
            g.setDomain(domain);
            ok = readDS(g);
            found = ok;
        }
        ok = ok && !bad;
    }
    if (ok && !found && !bad)
        Vyk::outWarning("GribFile:: GRIB data not found\n");
    endField();
    return found && ok;
}

// After a field: the message continues when another section follows; else the reader moves
// to the next message.
int GribFile::endField() {
    cont = !bad && sectNum > 0 && readSection() && sectNum >= 1 && sectNum <= 7;
    Vyk::outDebug(4, "GRIB-end sect: %d cont: %d pcont: %d\n", sectNum, cont, prevCont);
    if (!cont)
        next();
    return 1;
}

int GribFile::peek(Grid& g) {
    g.init();
    if (!opened || mode != 0)
        return 0;
    for (int tries = 0; tries < MAX_SKIPS; tries++) {
        if (useHdr) {
            char line[INDEX_LINE];
            if (!nextIndexLine(line, sizeof line))
                return 0;
            indexHeader(line, g);
            peeked = true;
            return 1;
        }
        // A peek after a peek moves on to the field after the peeked one.
        peeked = false;
        if (!readHeader())
            return 0;
        int r = edition == 2 ? peekField2(g) : peekField1(g);
        if (r > 0) {
            peeked = true;
            return 1;
        }
        g.init();
        if (cont) {
            cont = false;
            next();
        }
    }
    return 0;
}

int GribFile::peekField1(Grid& g) {
    long long start = ploc;
    int ok = readPDB(pdb);
    if (ok) {
        setPDB(pdb, g);
        if (!readGDB(domain)) {
            ok = !bad;
            setDomain(pdb.grid, domain);
        }
        g.setDomain(domain);
    }
    dataFile.seek(gloc + msgSize, SEEK_SET);
    dataSize = 0;
    if (!ok)
        next();
    else
        ploc = start;
    return ok;
}

// The header of the next field of an edition 2 message: its data section is passed over by
// seeking, and its position kept for the read that follows.
int GribFile::peekField2(Grid& g) {
    prevCont = cont;
    long long start = ploc;
    bool found = false;
    bool ok = true;
    int gridCodeNow = gridNum;
    while (ok && !found && readSection()) {
        cont = false;
        if (sectNum != 7) {
            // A new message (section 1) counts its data sections afresh.
            if (sectNum == 1)
                fieldNum = 0;
            ok = readHeaderSection2(gridCodeNow);
        } else {
            dloc = tellData();
            skipSection();
            fieldNum++;
            found = true;
        }
        ok = ok && !bad;
    }
    if (ok && !found)
        Vyk::outWarning("GribFile:: GRIB data not found\n");
    endField();
    if (!found || !ok)
        return 0;
    ploc = start;
    pdb.grid = gridCodeNow;
    setPDB(pdb, g);
    g.setDomain(domain);
    g.setGrid(gridCodeNow);
    Vyk::outDebug(3, "WMO: %d - %s - %d:%d %7d %7d %3d %7d %3d\n", msgCount, wmoHeader, pdb.source, pdb.model,
                  gridCodeNow, pdb.foreTime.toCode(), pdb.level.toTypeCode(), pdb.level.toLevelCode(),
                  pdb.var.ind);
    return 1;
}

int GribFile::getHeader(Grid& g) {
    g.init();
    if (!opened || mode != 0)
        return 0;
    if (useHdr) {
        char line[INDEX_LINE];
        if (!nextIndexLine(line, sizeof line))
            return 0;
        dataFile.seek(dloc, SEEK_SET);
        dataSize = 0;
        cont = false;
    }
    if (!readHeader())
        return 0;
    int ok = edition != 2 && readPDB(pdb);
    if (ok) {
        setPDB(pdb, g);
        if (readGDB(domain))
            g.setDomain(domain);
    }
    next();
    return ok;
}

// ---------------------------------------------------------------------------------------------
// Selection

int GribFile::read(GridSpec& spec, Grid& g) {
    g.init();
    Vyk::outDebug(3, "Searching for grid:\n");
    if (Vyk::isDebug(3))
        spec.print();
    bool any = spec.isSet();
    Grid work;
    for (int k = 0;; k++) {
        if (!peek(work))
            return 0;
        GridSpec s = work.getSpec();
        if (Vyk::isDebug(3))
            s.print();
        bool taken = !any || (spec.num != Const::MISS ? spec.num == k : GridSpec::equal(s, spec));
        if (!taken)
            continue;
        if (!read(g))
            return 0;
        FieldCalc::units(g, spec.units);
        return 1;
    }
}

int GribFile::read(char const* text, Grid& g) {
    g.init();
    if (!StrLib::valid(text))
        return 0;
    GridSpec spec;
    spec.decode(text);
    spec.setUnits("");
    Vyk::outMessage(6, "Searching for: %s\n", text);
    return read(spec, g);
}

int GribFile::read(Grids& grids) {
    int filled = 0;
    Grid work;
    Grid field;
    while (true) {
        bool all = true;
        for (int i = 0; i < grids.getNum(); i++)
            all = all && grids.isSet(i);
        if (all || !peek(work))
            break;
        GridSpec s = work.getSpec();
        bool isRead = false;
        for (int i = 0; i < grids.getNum(); i++) {
            if (grids.isSet(i) || !grids.equal(i, s))
                continue;
            if (!isRead && !read(field))
                break;
            isRead = true;
            Grid copy(field);
            FieldCalc::units(copy, grids.getSpecUnits(i));
            grids.setGrid(i, copy);
            filled++;
        }
    }
    return filled > 0;
}

} // namespace VYK
