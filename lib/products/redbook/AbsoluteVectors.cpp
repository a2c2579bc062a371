// Absolute vectors (mode 4, submode 10): after 4 bytes, points of 4 bytes each, x and y
// big-endian, bit 5 of the third byte marking a point that starts a new line.
#include "core/Vyk.h"
#include "products/RedbookPacket.h"
#include "products/RedbookVector.h"
#include "products/redbook/RedbookPackets.h"

namespace VYK {
namespace redbook {

int decodeAbsoluteVectors(RedbookPacket const& p, RedbookVector& out) {
    out.init();
    // The points the packet really holds: its data after the 4 skipped bytes.
    int n = (p.length - 4) / 2;
    for (int k = 0; k < n; ++k) {
        int at = 4 + 4 * k;
        int x = p.wordAt(at);
        // The new-line flag rides in y's word, above the 13 bits of the position (the grid
        // has 1575 rows), as in the relative form.
        int y = p.wordAt(at + 2) & 0x1FFF;
        int flag = p.byteAt(at + 2) >> 5 & 1;
        Vyk::outDebug(4, "V10 %d %d %d\n", x, y, flag);
        out.add(static_cast<float>(x), static_cast<float>(y), flag);
    }
    return 1;
}

} // namespace redbook
} // namespace VYK
