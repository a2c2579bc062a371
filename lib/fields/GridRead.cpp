/*
 * Finds grids by file name, or by model and date, and fills one grid or the entries of a set. A
 * single grid asked for by name comes through file, which detects the format; model reads use
 * grib, and a set read by name takes one or the other by the file's first bytes. Models kept in
 * several pieces are joined with GridPiece. Sets are filled by one shared loop, fillEntries(),
 * which passes once through a file and flags the entries it has served.
 */
#include "fields/GridRead.h"

#include "core/Const.h"
#include "core/Date.h"
#include "core/FileTool.h"
#include "core/Filename.h"
#include "core/ParamWords.h"
#include "core/StrLib.h"
#include "core/Vyk.h"
#include "fields/FieldCalc.h"
#include "fields/Grid.h"
#include "fields/GridPiece.h"
#include "fields/GridSpec.h"
#include "fields/Grids.h"
#include "fields/ModelSpec.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace VYK {

namespace {

// The largest field number taken from a "#n" name; larger ones are cut to it before the conversion
// to int.
constexpr long MAX_FIELD = 1000000;

bool isMiss(int v) { return v == Const::MISS; }

// A piece that names no grid number takes a field of any grid number.
bool gridMatches(ModelSpec::Piece const& piece, Grid& field) {
    return isMiss(piece.gridNum) || field.getGrid() == piece.gridNum;
}

// The piece's file at or before the date; the hour part of foreCode picks among files named
// by forecast hour.
void pickFile(Filename& file, ModelSpec::Piece const& piece, Date& date, int foreCode) {
    // The naming convention and the forecast hour must be in place before setFile() builds the
    // name from the date. A foreCode of 12036 gives hour 36, and a missing one gives hour 0.
    file.init();
    file.setNameConv(piece.nameConv);
    file.getNameConv().setForeHour(isMiss(foreCode) ? 0 : foreCode % 1000);
    file.setFile(date, "");
    Vyk::outMessage(Vyk::OUT4, "Reading: %s\n", file.getName() ? file.getName() : "");
}

// Past a field no entry takes. A GRIB file's next peek moves on by itself; a grid file's peek
// keeps the field until it is read, so one that cannot be read ends the reading.
bool skipField(GribFile&) { return true; }
bool skipField(GridFile& file) {
    // Reading into a throwaway grid uses up the peeked field; without it the next peek would
    // return the same field and the loop would not end.
    Grid unused;
    return file.read(unused) != 0;
}

// Reads the open file through, giving every entry of the set not yet flagged the first field
// that matches its spec and is accepted; the field, in the entry's units, goes to put(k, grid).
// A mosaic piece stops once all its entries are filled. The reader is a GRIB file or any grid
// file (GridFile): both peek at a field's description before its data are read.
template <class Reader, class Accept, class Put>
void fillEntries(Reader& grib, Grids& set, std::vector<char>& flags, bool mosaic, Accept accept, Put put) {
    int entries = static_cast<int>(flags.size());
    Grid field;
    while (grib.peek(field)) {
        // This early stop is for mosaics; other reads go through the file to its end, even with
        // the entries filled.
        if (mosaic && std::find(flags.begin(), flags.end(), 0) == flags.end())
            break;
        GridSpec spec = field.getSpec();
        if (Vyk::isDebug(2))
            spec.print();
        // The data are read at the first entry that wants the field and then reused, so one field
        // can serve several entries, and a field nobody wants is not read by this loop from a GRIB
        // file.
        bool haveData = false;
        Grid data;
        for (int k = 0; k < entries; k++) {
            if (flags[k] || !set.equal(k, spec) || !accept(field))
                continue;
            if (!haveData) {
                // When the data cannot be read, no flag is set, so a later field may still fill
                // the entry.
                if (!grib.read(data))
                    break;
                haveData = true;
            }
            // The conversion changes the grid in place, so each entry starts from its own copy of
            // the data; otherwise a second entry would convert values already converted.
            Grid grid = data;
            FieldCalc::units(grid, set.getSpecUnits(k));
            put(k, grid);
            flags[k] = 1;
        }
        if (!haveData && !skipField(grib))
            break;
    }
}

} // namespace

GridRead::GridRead() { init(); }

int GridRead::init() {
    // Closing comes first, because GridFile::init() clears the type by which GridFile::close()
    // finds the member to close.
    grib.close();
    grib.init();
    file.close();
    file.init();
    return 1;
}

int GridRead::setParam(char const* list) {
    ParamWords words(list);
    return readParam(words);
}

int GridRead::readParam(ParamWords& words) {
    // Both readers get the words, since which of them will read is not known until a file or model
    // is named.
    grib.readParam(words);
    file.readParam(words);
    return 1;
}

int GridRead::setMissValue(float v) {
    grib.setMissValue(v);
    file.setMissValue(v);
    return 1;
}

int GridRead::read(Filename& name, ModelSpec& model, GridSpec& spec, Grid& out) {
    std::string text = name.getName() ? name.getName() : "";
    // A file that exists under the full text is used as it stands, so a '+' or '#' in its name is
    // not taken for the start of a spec.
    bool exists = !text.empty() && FileTool::exist(text.c_str());
    if (!exists) {
        // The '+' is looked for first, so a '#' after it belongs to the spec. "a.dat#3" becomes
        // the file "a.dat" with num 3, the fourth grid, as numbers count from 0.
        size_t plus = text.find('+'), hash = text.find('#');
        if (plus != std::string::npos) {
            spec.set(text.c_str() + plus + 1);
            Vyk::outDebug(2, "File: %s GS: %s\n", text.substr(0, plus).c_str(), text.c_str() + plus + 1);
            text.resize(plus);
        } else if (hash != std::string::npos) {
            // A field number past any file's count is simply not found; it must not overflow.
            long n = std::strtol(text.c_str() + hash + 1, nullptr, 10);
            // A negative number becomes 0, the first grid.
            spec.num = n < 0 ? 0 : n > MAX_FIELD ? MAX_FIELD : static_cast<int>(n);
            text.resize(hash);
        }
        name.init();
        name.setName(text.c_str());
    }
    // Cleared so that numPieces, tested further down, does not carry over from the caller's
    // earlier use of the object.
    model.init();
    bool byModel = !text.empty() && text[0] == '^';
    // After '^' comes a model, or, when model.set() does not accept it, a naming convention used
    // directly. The first piece's convention stands in for the whole model here; the pieces' own
    // files are picked later.
    if (byModel) {
        if (model.set(text.c_str() + 1))
            name.setNameConv(model.numPieces > 0 ? model.pieces[0].nameConv : "");
        else
            name.setNameConv(text.c_str() + 1);
        name.getNameConv().setForeHour(isMiss(spec.foreCode) ? 0 : spec.foreCode % 1000);
        name.setFile("");
    }
    // A name that exists is used as it stands, and a model's files are where their naming
    // convention puts them; other names are looked for under the grid path.
    if (!exists && !byModel)
        name.addOutPath(Vyk::resrc.get("grid_path"));
    Date date;
    name.getDate(date);
    // With neither a date nor a usable name, a file is chosen first and the date is then taken
    // from it.
    if (!date.isSet() && !StrLib::valid(name.getName())) {
        name.setFile("");
        name.getDate(date);
    }
    // The model read returns a count of pieces, so a mosaic with some tiles absent still counts as
    // done.
    if (model.numPieces > 0)
        return read(model, date, spec, out) > 0 ? 1 : 0;

    if (!file.open(name, 0, 0))
        return 0;
    int done;
    // With no spec the first grid is taken, and num is set to 0 to tell the caller which one it
    // was.
    if (spec.isSet()) {
        done = file.read(spec, out);
    } else {
        spec.num = 0;
        done = file.read(out);
    }
    file.close();
    return done ? 1 : 0;
}

int GridRead::read(ModelSpec& model, Date& date, GridSpec& spec, Grid& out) {
    int found = 0;
    GridPiece mosaic;
    // The count is held to the size of the pieces array, so the loop cannot run past it.
    int pieces = model.numPieces < ModelSpec::MAX_PIECES ? model.numPieces : ModelSpec::MAX_PIECES;
    for (int p = 0; p < pieces; p++) {
        ModelSpec::Piece const& piece = model.pieces[p];
        Filename name;
        pickFile(name, piece, date, spec.foreCode);
        // A file that does not open ends the whole read with 0, while a field missing from an
        // opened file costs just its own piece.
        if (!grib.open(name)) {
            Vyk::outWarning("GridRead::read: unable to open file: %s\n",
                            name.getName() ? name.getName() : "");
            return 0;
        }
        // Restricts the search to this piece's grid number. The caller's spec is changed by this
        // and keeps the number of the last piece tried.
        spec.gridType = piece.gridNum;
        // A single piece is read straight into the result, with no mosaic and no change of domain.
        if (pieces == 1) {
            if (grib.read(spec, out))
                found++;
            else
                Vyk::outWarning("GridRead::read: unable to find grid\n");
            grib.close();
            continue;
        }
        Grid tile;
        if (!grib.read(spec, tile)) {
            Vyk::outWarning("GridRead::read: unable to find grid\n");
            grib.close();
            continue;
        }
        grib.close();
        // The first tile that can be read starts the mosaic, whatever its place. If pasting it
        // fails, found stays 0 and the next tile starts the mosaic afresh.
        if (found == 0)
            mosaic.set(out, model.nx, model.ny, tile, piece.col, piece.row);
        if (mosaic.add(out, piece.col, piece.row, tile))
            found++;
    }
    return found;
}

int GridRead::read(char const* model, Date& date, char const* spec, Grid& out) {
    ModelSpec m;
    m.set(model);
    GridSpec s;
    s.decode(spec);
    return read(m, date, s, out);
}

int GridRead::read(char const* model, Date& date, Grids& set) {
    ModelSpec m;
    if (!m.set(model))
        return 0;
    if (Vyk::isDebug(4))
        m.print();
    int entries = set.getNum();
    int pieces = m.numPieces < ModelSpec::MAX_PIECES ? m.numPieces : ModelSpec::MAX_PIECES;
    if (pieces <= 0)
        return 0;
    // A flag per (piece, entry): set for entries already filled or not asking for a variable.
    std::vector<std::vector<char>> done(static_cast<size_t>(pieces), std::vector<char>(entries, 0));
    // The flags are kept per piece because an entry needs a tile from each of them: filling it
    // from one piece must not stop the search in the next.
    for (int k = 0; k < entries; k++)
        if (set.isSet(k) || !set.isVarSet(k))
            for (auto& row : done)
                row[k] = 1;
    // One GridPiece per entry, since each remembers the domain of its own mosaic, and the entries'
    // fields may differ in size.
    std::vector<GridPiece> mosaics(static_cast<size_t>(entries));
    std::vector<char> started(static_cast<size_t>(entries), 0);
    // The forecast code of the first entry picks the files for the whole set.
    int foreCode = entries > 0 ? set.getSpec(0).foreCode : Const::MISS;

    for (int p = 0; p < pieces; p++) {
        ModelSpec::Piece const& piece = m.pieces[p];
        Filename name;
        pickFile(name, piece, date, foreCode);
        // Giving up here leaves the tiles pasted from earlier pieces in the set.
        if (!grib.open(name)) {
            Vyk::outWarning("GridRead::read: unable to open file: %s\n",
                            name.getName() ? name.getName() : "");
            return 0;
        }
        bool mosaic = pieces > 1;
        fillEntries(
            grib, set, done[static_cast<size_t>(p)], mosaic,
            [&](Grid& field) { return !mosaic || gridMatches(piece, field); },
            [&](int k, Grid& grid) {
                if (!mosaic) {
                    set.setGrid(k, grid);
                    return;
                }
                Grid whole;
                // The unfinished mosaic lives in the set between pieces: it is taken out, given
                // one more tile and put back. started tells whether it exists yet.
                if (started[k]) {
                    set.getGrid(k, whole);
                } else {
                    mosaics[k].set(whole, m.nx, m.ny, grid, piece.col, piece.row);
                    started[k] = 1;
                }
                mosaics[k].add(whole, piece.col, piece.row, grid);
                set.setGrid(k, whole);
            });
        grib.close();
    }

    // Counts flagged pairs of piece and entry, including those flagged before reading: 2 pieces
    // and 3 entries give at most 6. Each pair left over gets a warning.
    int count = 0;
    for (int p = 0; p < pieces; p++)
        for (int k = 0; k < entries; k++) {
            if (done[p][k]) {
                count++;
                continue;
            }
            GridSpec s = set.getSpec(k);
            if (pieces == 1)
                Vyk::outWarning("GridRead::read: unable to find grid-ft: %d lt: %d l: %d v: %d\n", s.foreCode,
                                s.levelType, s.levelCode, s.var[0]);
            else
                Vyk::outWarning("GridRead::read: unable to find grid-gt: %d ft: %d lt: %d l: %d v: %d\n",
                                m.pieces[p].gridNum, s.foreCode, s.levelType, s.levelCode, s.var[0]);
        }
    return count;
}

int GridRead::read(Filename& name, Grids& set) {
    Vyk::outMessage(Vyk::OUT4, "Reading: %s\n", name.getName() ? name.getName() : "");
    if (isOwnFile(name.getName()))
        return readOwnSet(name.getName(), set);
    if (!grib.open(name)) {
        Vyk::outWarning("GridRead::read: unable to open file: %s\n", name.getName() ? name.getName() : "");
        return 0;
    }
    return readSet(set);
}

int GridRead::read(char const* name, Grids& set) {
    Vyk::outMessage(Vyk::OUT4, "Reading: %s\n", name ? name : "");
    if (isOwnFile(name))
        return readOwnSet(name, set);
    if (!grib.open(name)) {
        Vyk::outWarning("GridRead::read: unable to open file: %s\n", name ? name : "");
        return 0;
    }
    return readSet(set);
}

bool GridRead::isOwnFile(char const* name) {
    // A null or empty name counts as UNKNOWN and so goes to the GRIB reader, as does a file of
    // unrecognised type. A standard stream is reported as VYK and goes to the own format.
    int type = name && name[0] ? GridFile::checkType(name) : GridFile::UNKNOWN;
    return type == GridFile::VYK || type == GridFile::VYK_BINARY;
}

int GridRead::readOwnSet(char const* name, Grids& set) {
    if (!file.open(name, 0, 0)) {
        Vyk::outWarning("GridRead::read: unable to open file: %s\n", name);
        return 0;
    }
    return readSet(set, file);
}

int GridRead::readSet(Grids& set) { return readSet(set, grib); }

template <class Reader> int GridRead::readSet(Grids& set, Reader& from) {
    int entries = set.getNum();
    std::vector<char> done(static_cast<size_t>(entries > 0 ? entries : 0), 0);
    // Entries already holding a grid are flagged from the start, so they are not overwritten, and
    // entries that ask for no variable bring no warning.
    for (int k = 0; k < entries; k++)
        done[k] = set.isSet(k) || !set.isVarSet(k);
    // There is no piece to check against, so a field that matches an entry's spec is accepted
    // whatever its grid number.
    fillEntries(
        from, set, done, false, [](Grid&) { return true; }, [&](int k, Grid& grid) { set.setGrid(k, grid); });
    from.close();
    for (int k = 0; k < entries; k++)
        if (!done[k]) {
            GridSpec s = set.getSpec(k);
            Vyk::outWarning("GridRead::read: unable to find grid-ft: %d lt: %d l: %d v: %d\n", s.foreCode,
                            s.levelType, s.levelCode, s.var[0]);
        }
    return 0;
}

} // namespace VYK
