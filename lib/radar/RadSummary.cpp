/*
 * Reads and writes the opening lines of a summary file and moves a finished file into place. open
 * reads through readHeader, which fills date, and writes through writeHeader, which takes date as
 * given. scratchName and commit belong together: the summary is written under the scratch name,
 * and commit then renames or deletes it.
 */
#include "radar/RadSummary.h"

#include "core/Date.h"
#include "core/DateTool.h"
#include "core/File.h"
#include "core/StrLib.h"
#include "core/String.h"
#include "core/Vyk.h"

#include <cstdio>
#include <cstring>

namespace VYK {

namespace {
// Kinds that differ only after this many characters count as the same; a shorter kind must match
// the whole line.
constexpr int KIND_COMPARED = 10;
}

int RadSummary::writeHeader(File& file, Date& date) {
    String label;
    DateTool::createLabel(date, label);
    return file.printf("VYKRAD\n%s\n", label.get()) > 0 ? 1 : 0;
}

int RadSummary::nextLine(File& file, char* line, int size) {
    int n = file.getLine(line, size);
    if (n <= 0) {
        line[0] = 0;
        return 0;
    }
    line[n] = 0;
    // The line feed goes first, then a carriage return before it, so "AB\r\n" and "AB\n" both give
    // "AB". A blank line still answers 1, which tells it from the end of the file.
    if (line[n - 1] == '\n')
        line[--n] = 0;
    if (n > 0 && line[n - 1] == '\r')
        line[--n] = 0;
    return 1;
}

int RadSummary::readHeader(File& file, char* line, int size, char const* kind, Date& date) {
    bool ok = nextLine(file, line, size) && std::strncmp(line, "VYKRAD", 6) == 0;
    ok = ok && nextLine(file, line, size);
    if (ok) {
        StrLib::trimWS(line);
        ok = DateTool::decode(line, date) != 0 && date.isSet();
    }
    ok = ok && nextLine(file, line, size) && std::strncmp(line, kind, KIND_COMPARED) == 0;
    // Emptied on success too, so no header text is left in the caller's buffer.
    line[0] = 0;
    return ok ? 1 : 0;
}

// The suffix keeps the scratch file in the target's directory, so commit renames within one
// directory.
std::string RadSummary::scratchName(char const* name) { return std::string(name ? name : "") + ".part"; }

int RadSummary::commit(std::string const& scratch, char const* name, bool written) {
    if (!written || !name || !*name || std::rename(scratch.c_str(), name) != 0) {
        std::remove(scratch.c_str());
        Vyk::outWarning("Unable to write output file: %s\n", name ? name : "");
        return 0;
    }
    return 1;
}

int RadSummary::open(File& file, char const* name, int m, char* line, int size, char const* kind,
                     Date& date) {
    if (!name || !*name)
        return 0;
    if (m == 0) {
        if (!file.open(name, "r"))
            return 0;
        if (!readHeader(file, line, size, kind, date)) {
            file.close();
            return 0;
        }
        return 1;
    }
    if (m == 1) {
        if (!file.open(name, "w"))
            return 0;
        writeHeader(file, date);
        return 1;
    }
    return 0;
}

} // namespace VYK
