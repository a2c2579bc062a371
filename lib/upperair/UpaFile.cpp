/*
 * Chooses a reader by file kind and forwards calls to it. After a successful open, opened is true
 * just for the own text format, and reading and writing test that flag, so a recognised netCDF
 * file opens with success and then yields no reports.
 */
#include "upperair/UpaFile.h"

#include "core/File.h"
#include "core/StrLib.h"
#include "core/String.h"

namespace VYK {

UpaFile::UpaFile() : kind(UNKNOWN), opened(false) {}

UpaFile::UpaFile(char const* name) : UpaFile() { open(name, 0, 0); }

UpaFile::UpaFile(char const* name, int mode, int k) : UpaFile() { open(name, mode, k); }

UpaFile::~UpaFile() { close(); }

int UpaFile::checkType(char const* name) {
    File f;
    if (!StrLib::valid(name) || !f.openPlain(name, "r"))
        return UNREADABLE;
    char token[10];
    // The width of 9 leaves room for the terminator in token.
    if (f.scanf("%9s", token) != 1)
        return UNKNOWN;
    if (StrLib::equal(token, "VYKUPA", 6))
        return VYK;
    // A prefix is compared because a netCDF signature continues with a version byte after these
    // letters.
    if (StrLib::equal(token, "CDF", 3))
        return CDF;
    return UNKNOWN;
}

int UpaFile::open(char const* name, int mode, int k) {
    close();
    kind = k;
    if (kind == UNKNOWN) {
        // Recognition reads the existing content, so a file to be written needs its kind stated by
        // the caller.
        if (mode != 0 && mode != 2)
            return 0;
        kind = checkType(name);
        // A file that cannot be read is a failure the caller must see, not an empty file.
        if (kind == UNKNOWN || kind == UNREADABLE)
            return 0;
    }
    if (kind != VYK)
        return 1;
    if (!vyk.open(name, mode))
        return 0;
    opened = true;
    return 1;
}

int UpaFile::open(char const* name) { return open(name, 0, 0); }

int UpaFile::close() {
    int ok = 1;
    // Closing twice is harmless: the second call finds opened false and returns 1.
    if (kind == VYK && opened)
        ok = vyk.close();
    opened = false;
    return ok;
}

int UpaFile::rewind() {
    if (kind == VYK)
        vyk.rewind();
    return 0;
}

int UpaFile::setDate(Date const& d) {
    date = d;
    vyk.setDate(d);
    return 1;
}

int UpaFile::getDate(Date& d) const {
    // For other kinds d keeps what the caller had in it.
    if (kind == VYK)
        vyk.getDate(d);
    return 1;
}

Date UpaFile::getDate() const { return kind == VYK ? vyk.getDate() : Date(); }

char const* UpaFile::getDatestr() const { return ""; }

int UpaFile::readId(String& id) { return opened ? vyk.readId(id) : 0; }

int UpaFile::read(UpaRawinData& report) { return opened ? vyk.read(report) : 0; }

int UpaFile::write(UpaRawinData& report) { return opened ? vyk.write(report) : 0; }

} // namespace VYK
