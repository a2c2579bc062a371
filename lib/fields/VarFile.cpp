/*
 * Reads variable definitions from a text file, one per call to read(). It gathers a logical line
 * from one or more physical ones, then cuts it into name, label, a skipped word and the
 * definition. open() must succeed first, and rewind() serves to read again.
 */
#include "fields/VarFile.h"

#include "core/StrLib.h"
#include "core/String.h"
#include "core/TableFile.h"
#include "fields/VarFileData.h"

#include <cctype>

namespace VYK {

namespace {

bool blank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// The next word of p (advanced past it), copied into word of the given size.
void nextWord(char const*& p, char* word, int size) {
    // The terminating null isn't blank, so at the end of the text the word comes out empty.
    while (blank(*p))
        p++;
    char const* start = p;
    while (*p && !blank(*p))
        p++;
    StrLib::copy(word, size, start, static_cast<int>(p - start));
}

} // namespace

VarFile::VarFile() = default;

int VarFile::open(char const* name) {
    String path;
    if (!StrLib::valid(name))
        return 0;
    return TableFile::open(file, name, path);
}

int VarFile::close() { return file.close(); }

int VarFile::rewind() { return file.rewind(); }

int VarFile::read(VarFileData& data) {
    // Cleared before any test, so a return of 0 leaves no earlier definition behind.
    data.init();
    if (!file.isOpen())
        return 0;
    char buf[LINE_SIZE];
    String line;
    for (;;) {
        if (!TableFile::getLine(file, buf, sizeof buf))
            return 0;
        StrLib::trimWS(buf);
        if (buf[0])
            break;
    }
    line.copy(buf);
    // Trimming comes first, so blanks after a backslash don't hide it. If the file ends here, what
    // was gathered is still parsed.
    while (line.length() > 0 && line.getChar(-1) == '\\') {
        line.chop();
        if (!TableFile::getLine(file, buf, sizeof buf))
            break;
        StrLib::trimWS(buf);
        line.append(buf);
    }

    char const* p = line.get();
    char label[80];
    char skip[2];
    nextWord(p, data.name, sizeof data.name);
    nextWord(p, label, sizeof label);
    StrLib::replace(label, '_', ' ');
    StrLib::copy(data.label, sizeof data.label, label);
    // The pointer passes the whole word, however little of it skip can hold.
    nextWord(p, skip, sizeof skip);
    // The definition keeps no white space at all.
    for (; *p; p++)
        if (!blank(*p))
            data.list.append(*p);
    return 1;
}

} // namespace VYK
