// Plot-data strings (mode 5, submode 2): the flag byte, a code, the position, then the
// characters, among them the codes of weather and cloud symbols.
#include "core/Vyk.h"
#include "products/RedbookPacket.h"
#include "products/RedbookText.h"
#include "products/redbook/RedbookPackets.h"

namespace VYK {
namespace redbook {

int decodePlotData(RedbookPacket& p, RedbookText& out) {
    out.init();
    int n = p.length * 2 - 10;
    if (n < 0)
        return 0;
    out.setFlag(p.byteAt(0));
    out.code = p.byteAt(1);
    out.x = p.x = static_cast<float>(p.wordAt(2));
    out.y = p.y = static_cast<float>(p.wordAt(4));
    out.setChars(p.data + 6, n);
    Vyk::outDebug(3, "Plot data: %.0f %.0f BR: %d %d size: %d code: %d len: %d %s\n", out.x, out.y, out.blank,
                  out.reverse, out.size, out.code, out.count, reinterpret_cast<char const*>(out.chars));
    return 1;
}

} // namespace redbook
} // namespace VYK
