/*
 * Gathers message bytes piece by piece into a fixed buffer, cutting what no longer fits and
 * keeping a zero after the last byte.
 */
#include "radar/RcmRawData.h"

#include <cstring>

namespace VYK {

RcmRawData::RcmRawData() { init(); }

int RcmRawData::init() {
    text[0] = 0;
    length = 0;
    header[0] = 0;
    return 1;
}

int RcmRawData::append(char const* s, int n) {
    if (!s || n <= 0)
        return 0;
    // With 4990 bytes held, a piece of 30 is cut to 10.
    if (n > TEXT_SIZE - length)
        n = TEXT_SIZE - length;
    std::memcpy(text + length, s, static_cast<size_t>(n));
    length += n;
    text[length] = 0;
    return n;
}

} // namespace VYK
