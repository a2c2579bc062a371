/*
 * Resets one stream record and prints it for tracing, either as a single line of kind, record
 * number, length and terminator, or followed by the bytes at its start.
 */
#include "surface/WmoData.h"

#include "core/Tools.h"
#include "core/Vyk.h"

#include <algorithm>

namespace VYK {

namespace {

char const* kindCode(int kind) {
    static char const* const codes[] = {"UN:", "ST:", "SE:", "WM:", "AW:", "DA:", "EN:", "EF:"};
    return kind >= 0 && kind < 8 ? codes[kind] : "--:";
}

} // namespace

WmoData::WmoData() { init(); }

int WmoData::init() {
    data[0] = 0;
    length = 0;
    kind = UNKNOWN;
    terminator = NONE;
    line = -1;
    return 1;
}

int WmoData::print() const {
    char const* end = terminator == NEWLINE ? "-NL" : terminator == ETX ? "-ETX" : "-";
    return Vyk::printf("%s[%5d]%5d%s\n", kindCode(kind), line, length, end);
}

int WmoData::printData(int max) const {
    Vyk::printf("%s[%5d]%5d\n", kindCode(kind), line, length);
    // Clamped at both ends: of 80 bytes a max of 200 shows 80, a negative max none.
    Tools::printControl(data, std::max(0, std::min(length, max)));
    return Vyk::print("\n");
}

} // namespace VYK
