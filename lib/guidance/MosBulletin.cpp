/*
 * Reads bulletins through one parser: an open that returns 1 comes first, then lines are handed
 * out one at a time until the parser has none left.
 */
#include "guidance/MosBulletin.h"

#include "core/Filename.h"
#include "core/StrLib.h"

namespace VYK {

// Leaves fileDate as it was, unlike the Filename overload.
int MosBulletin::open(char const* name, int m) {
    opened = false;
    mode = m;
    if (mode != 1 || !name)
        return 0;
    parser.open(name);
    if (!parser.isOpen())
        return 0;
    parser.awipLine = false;
    opened = true;
    return 1;
}

int MosBulletin::open(Filename& name, int m) {
    opened = false;
    mode = m;
    if (mode != 1)
        return 0;
    parser.open(name);
    name.getDate(fileDate);
    if (!parser.isOpen())
        return 0;
    parser.awipLine = false;
    opened = true;
    return 1;
}

int MosBulletin::rewind() {
    if (mode != 1)
        return 0;
    parser.rewind();
    return 1;
}

int MosBulletin::close() {
    if (mode == 1)
        parser.close();
    opened = false;
    return 1;
}

int MosBulletin::getDate(Date& date) const {
    date = fileDate;
    return 1;
}

int MosBulletin::nextLine(char* buf) {
    if (!parser.getLine(buf, LINE_SIZE + 1))
        return 0;
    // Filed bulletins end their lines with CR CR LF or LF; positions count on the text alone.
    int n = StrLib::length(buf);
    // Both characters are stripped in any mix and number, so a line holding only CR CR LF becomes
    // an empty string and still returns 1, distinct from the end of input.
    while (n > 0 && (buf[n - 1] == '\n' || buf[n - 1] == '\r'))
        buf[--n] = '\0';
    return 1;
}

} // namespace VYK
