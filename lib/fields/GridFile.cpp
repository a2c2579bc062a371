/*
 * Opens a grid file in the own format or in GRIB and passes calls on to the member that handles
 * it, vyk or grib. An open settles type, mode and opened, and the reading and writing calls test
 * these before they choose a member, giving 0 when the file is closed or open the other way.
 * Peeking into a GRIB file is left to grib; for the own format the grid read ahead waits in held
 * with peeked set, and has to be handed out before vyk is read again.
 */
#include "fields/GridFile.h"

#include "core/Const.h"
#include "core/File.h"
#include "core/FileTool.h"
#include "core/Filename.h"
#include "core/ParamWords.h"
#include "core/StrLib.h"
#include "core/Strings.h"
#include "core/Vyk.h"
#include "fields/FieldCalc.h"
#include "fields/GridSpec.h"
#include "fields/Grids.h"

#include <cstring>

namespace VYK {

// The header file switch gets its default here and is left out of init(), so a program's choice
// survives the init() that open() runs.
GridFile::GridFile() : type(UNKNOWN), mode(0), opened(false), hdrFile(true), peeked(false) { init(); }

GridFile::GridFile(char const* name) : GridFile() { open(name, 0, 0); }

GridFile::GridFile(char const* name, int m, int t) : GridFile() { open(name, m, t); }

GridFile::GridFile(Filename& name) : GridFile() { open(name, 0, 0); }

GridFile::GridFile(Filename& name, int m, int t) : GridFile() { open(name, m, t); }

GridFile::~GridFile() { close(); }

int GridFile::init() {
    type = UNKNOWN;
    mode = 0;
    opened = false;
    peeked = false;
    return 1;
}

int GridFile::checkType(char const* name) {
    // A standard stream is taken as the own format without a look at its bytes, since bytes read
    // from a pipe cannot be given back to the reader.
    if (FileTool::isStdio(name))
        return VYK;
    File f;
    if (!f.open(name, "r"))
        return UNKNOWN;
    unsigned char head[CHECK_BYTES];
    int n = f.read(head, CHECK_BYTES);
    f.close();
    // The count n keeps the comparisons away from bytes that were not read. VYK_BINARY is not
    // among the results: the choice between it and VYK is made when writing.
    if (n >= 7 && std::memcmp(head, "VYKGRID", 7) == 0)
        return VYK;
    if (n >= 3 && std::memcmp(head, "CDF", 3) == 0)
        return NETCDF;
    // The mark may follow other bytes; with 200 bytes read, the last start tried is 196.
    for (int i = 0; i + 4 <= n; i++)
        if (std::memcmp(head + i, "GRIB", 4) == 0)
            return GRIB;
    return UNKNOWN;
}

bool GridFile::isOwn() const { return type == VYK || type == VYK_BINARY; }

bool GridFile::isGribRead() const { return opened && mode == 0 && type == GRIB; }

// The GRIB member opened by a plain name or, for reading only, by a name object (which can
// bring an index file).
int GridFile::openGrib(char const* name, Filename* fname) {
    if (fname) {
        if (mode != 0)
            return 0;
        grib.useHdrFile(hdrFile);
        return grib.open(*fname);
    }
    if (mode != 0) {
        grib.open(name, mode);
        return grib.isOpen();
    }
    return grib.open(name);
}

int GridFile::open(char const* name, int m, int t) {
    // close() goes by the type of the previous file, so it has to run before init() clears that
    // type.
    close();
    init();
    type = t;
    mode = m;
    if (type == UNKNOWN) {
        if (mode != 0)
            return 0;
        type = checkType(name);
    }
    int ok = 0;
    // When writing, the last argument gives vyk the form of the data, 2 for binary and 1
    // otherwise. NETCDF matches neither branch, so ok stays 0 and the open fails, with the type
    // still there for getType().
    if (isOwn())
        ok = mode == 0 ? vyk.open(name, 0, 0) : vyk.open(name, 1, type == VYK_BINARY ? 2 : 1);
    else if (type == GRIB)
        ok = openGrib(name, nullptr);
    if (!ok)
        return 0;
    opened = true;
    return 1;
}

int GridFile::open(Filename& name, int m, int t) {
    // GRIB, given or detected, is opened here with the name object itself. Other files go on to
    // the open by plain name, which detects the type again when t is 0.
    if (t == GRIB || (t == UNKNOWN && m == 0 && checkType(name.getName()) == GRIB)) {
        close();
        init();
        type = GRIB;
        mode = m;
        if (!openGrib(name.getName(), &name))
            return 0;
        opened = true;
        return 1;
    }
    return open(name.getName(), m, t);
}

int GridFile::open(char const* name) { return open(name, 0, 0); }

int GridFile::open(Filename& name) { return open(name, 0, 0); }

bool GridFile::isOpen() const { return opened; }

int GridFile::getType() const { return type; }

int GridFile::close() {
    // The member is chosen by type and not by opened, so it is closed after a failed open too.
    if (isOwn())
        vyk.close();
    else if (type == GRIB)
        grib.close();
    opened = false;
    peeked = false;
    return 1;
}

int GridFile::rewind() {
    if (type == GRIB)
        grib.rewind();
    return 1;
}

// The next grid of an own-format file, the one a peek read ahead first.
int GridFile::next(Grid& grid) {
    if (peeked) {
        peeked = false;
        grid.copy(held);
        return 1;
    }
    return vyk.read(grid);
}

int GridFile::peek(Grid& grid) {
    if (isGribRead())
        return grib.peek(grid);
    if (!opened || mode != 0 || !isOwn())
        return 0;
    // Repeated peeks copy the same held grid; the file moves on at the first one.
    if (!peeked) {
        if (!vyk.read(held))
            return 0;
        peeked = true;
    }
    grid.copy(held);
    return 1;
}

int GridFile::read(Grid& grid) {
    if (isGribRead())
        return grib.read(grid);
    if (!opened || mode != 0 || !isOwn())
        return 0;
    return next(grid);
}

int GridFile::readHdr(Grid& grid) {
    if (isGribRead())
        return grib.peek(grid);
    if (!opened || mode != 0 || !isOwn())
        return 0;
    if (peeked) {
        // Going through an empty Grid gives the caller the description of held without its data.
        // peeked stays set, so a following readData() delivers that same grid.
        Grid header;
        header.copyInfo(held);
        grid.copy(header);
        return 1;
    }
    return vyk.readHdr(grid);
}

int GridFile::readData(Grid& grid) {
    if (isGribRead())
        return grib.read(grid);
    if (!opened || mode != 0 || !isOwn())
        return 0;
    return peeked ? next(grid) : vyk.readData(grid);
}

int GridFile::read(Grid& grid, char const* spec) {
    if (!StrLib::valid(spec))
        return 0;
    if (isGribRead())
        return grib.read(spec, grid);
    GridSpec s(spec);
    return read(s, grid);
}

int GridFile::read(GridSpec& spec, Grid& grid) {
    if (isGribRead())
        return grib.read(spec, grid);
    if (!opened || mode != 0 || !isOwn())
        return 0;
    bool any = spec.isSet();
    for (int k = 0;; k++) {
        if (!next(grid)) {
            // Grids that did not match were read into the caller's grid, so it is cleared when the
            // file ends.
            grid.init();
            return 0;
        }
        // k counts from the present position in the file: with num 2 the grids at k = 0 and 1 are
        // read and dropped and the third is returned. A number outweighs the rest of the spec, and
        // a spec with nothing set takes the first grid.
        bool taken =
            !any || (spec.num != Const::MISS ? spec.num == k : GridSpec::equal(grid.getSpec(), spec));
        if (taken) {
            FieldCalc::units(grid, spec.units);
            return 1;
        }
    }
}

int GridFile::read(Grids& grids) { return isGribRead() ? grib.read(grids) : 0; }

int GridFile::read(char const* name, int t, Grid& grid) { return open(name, 0, t) ? read(grid) : 0; }

int GridFile::read(char const* name, Grid& grid) { return read(name, 0, grid); }

int GridFile::write(Grid& grid) {
    if (!opened || mode != 1)
        return 0;
    if (type == GRIB)
        return grib.write(grid);
    return isOwn() ? vyk.write(grid) : 0;
}

int GridFile::write(char const* name, int t, Grid& grid) {
    if (!open(name, 1, t))
        return 0;
    // The file is closed before it may be removed. Standard streams, names starting with '|' and
    // names containing "://" are not removed, as they name no plain file.
    int ok = write(grid);
    close();
    // A grid that could not be written whole leaves no file for a reader to take as data.
    if (!ok && name && !FileTool::isStdio(name) && name[0] != '|' && !std::strstr(name, "://"))
        FileTool::remove(name);
    return ok;
}

int GridFile::write(char const* name, Grid& grid) { return write(name, VYK_BINARY, grid); }

int GridFile::setVer(int v) { return vyk.setVer(v); }

int GridFile::setFormat(char const* f) { return vyk.setFormat(f); }

int GridFile::useHdrFile(bool use) {
    // Kept here as well as in grib, because openGrib() applies it again before opening by a name
    // object.
    hdrFile = use;
    return grib.useHdrFile(use);
}

int GridFile::setMaxBad(int n) { return grib.setMaxBad(n); }

int GridFile::setMissValue(float v) { return grib.setMissValue(v); }

int GridFile::setValueBits(int bits) { return grib.setValueBits(bits); }

ParamWord<GridFile> const GridFile::WORDS[] = {
    {"nohdr", 0, WordCase::ANY, [](GridFile& g, char const*) { g.useHdrFile(false); }},
    {"usehdr", 0, WordCase::ANY, [](GridFile& g, char const*) { g.useHdrFile(true); }},
};

int GridFile::setParam(char const* list) {
    ParamWords words(list);
    return readParam(words);
}

int GridFile::readParam(ParamWords& words) {
    // The same words are offered to this class's table and then to grib, so one list can carry
    // settings for both.
    words.read(WORDS, *this);
    return grib.readParam(words);
}

} // namespace VYK
