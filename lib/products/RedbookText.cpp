#include "products/RedbookText.h"

namespace VYK {

RedbookText::RedbookText() { init(); }

int RedbookText::init() {
    x = y = 0;
    offsetX = offsetY = 0;
    blank = reverse = code = 0;
    size = 8;
    count = 0;
    chars[0] = 0;
    return 1;
}

int RedbookText::setFlag(int flag) {
    blank = flag >> 7 & 1;
    reverse = flag >> 6 & 1;
    int s = flag & 0x07;
    size = s == 0 ? 8 : s == 1 ? 16 : s == 2 ? 24 : s;
    return 1;
}

int RedbookText::setChars(unsigned char const* from, int n) {
    if (n < 0)
        n = 0;
    if (n > MAX_CHARS)
        n = MAX_CHARS;
    for (int i = 0; i < n; ++i)
        chars[i] = from[i];
    // Packets hold whole words: a string of odd length carries a zero byte after it.
    if (n > 0 && chars[n - 1] == 0)
        --n;
    count = n;
    chars[n] = 0;
    return 1;
}

} // namespace VYK
