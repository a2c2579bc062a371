/*
 * Stores the outcome of a resolved request in fixed character buffers and hands it back through
 * plain getters. Both file names pass one shared length check, while type and parameter go to
 * StrLib::copy with their buffer size. Each part is set on its own, so the caller has to keep
 * names, date and step in agreement.
 */
#include "core/NameConvFile.h"

#include "core/StrLib.h"
#include "core/String.h"
#include "core/Vyk.h"

namespace VYK {

NameConvFile::NameConvFile() {
    // init() does not touch the names, so they are emptied here; without this the getters would
    // return uninitialised characters.
    filename[0] = 0;
    hdrFilename[0] = 0;
    init();
}

// The date also keeps its value, so a reused object carries the earlier one until setDate().
int NameConvFile::init() {
    type[0] = 0;
    param[0] = 0;
    step = 0;
    return 1;
}

int NameConvFile::setType(char const* t) { return StrLib::copy(type, sizeof type, t); }

char const* NameConvFile::getType() const { return type; }

namespace {

// A name that does not fit is refused whole: a cut one would name another file.
int storeName(char* to, int size, char const* name) {
    // The terminating zero needs a byte: a buffer of 120 takes a name of 119 characters and
    // refuses one of 120. A refusal also drops the name stored before.
    if (StrLib::length(name) >= size) {
        Vyk::outWarning("NameConvFile: File name of more than %d characters refused: %s\n", size - 1, name);
        to[0] = 0;
        return 0;
    }
    StrLib::copy(to, size, name);
    return 1;
}

} // namespace

int NameConvFile::setFilename(char const* name) { return storeName(filename, sizeof filename, name); }

int NameConvFile::setFilename(String const& name) { return setFilename(name.get()); }

char const* NameConvFile::getFilename() const { return filename; }

int NameConvFile::setHdrFilename(char const* name) {
    return storeName(hdrFilename, sizeof hdrFilename, name);
}

int NameConvFile::setHdrFilename(String const& name) { return setHdrFilename(name.get()); }

char const* NameConvFile::getHdrFilename() const { return hdrFilename; }

int NameConvFile::setDate(Date const& d) {
    date = d;
    return 1;
}

int NameConvFile::getDate(Date& out) const {
    out = date;
    return 1;
}

Date const& NameConvFile::getDate() const { return date; }

int NameConvFile::setParam(char const* p) { return StrLib::copy(param, sizeof param, p); }

char const* NameConvFile::getParam() const { return param; }

int NameConvFile::setOffset(int s) {
    step = s;
    return 1;
}

int NameConvFile::getOffset() const { return step; }

int NameConvFile::print() const {
    // Two names of 119 characters and 18 characters of fixed text make 256, which fits.
    String line(2 * NAME_SIZE + 32);
    line.printf("NameConvFile: %s - %s\n", filename, hdrFilename);
    Vyk::print(line.get());
    Vyk::print("  Date: ");
    date.print();
    if (type[0]) {
        line.printf("  Type: %s\n", type);
        Vyk::print(line.get());
    }
    return 1;
}

} // namespace VYK
