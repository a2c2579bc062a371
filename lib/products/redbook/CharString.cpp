// Character strings (mode 5, submode 1): position, two signed offsets, the flag byte, then
// the characters.
#include "core/Vyk.h"
#include "products/RedbookPacket.h"
#include "products/RedbookText.h"
#include "products/redbook/RedbookPackets.h"

namespace VYK {
namespace redbook {

int decodeCharString(RedbookPacket& p, RedbookText& out) {
    out.init();
    int n = p.length * 2 - 11;
    if (n < 0)
        return 0;
    out.x = p.x = static_cast<float>(p.wordAt(0));
    out.y = p.y = static_cast<float>(p.wordAt(2));
    out.offsetX = static_cast<signed char>(p.byteAt(4));
    out.offsetY = static_cast<signed char>(p.byteAt(5));
    out.setFlag(p.byteAt(6));
    out.setChars(p.data + 7, n);
    Vyk::outDebug(3, "Char: %.0f %.0f BR: %d %d size: %d len: %d %s\n", out.x, out.y, out.blank, out.reverse,
                  out.size, out.count, reinterpret_cast<char const*>(out.chars));
    return 1;
}

} // namespace redbook
} // namespace VYK
