// Linked relative vectors (mode 4, submode 5): a start point, then steps from the point before,
// long ones of two 13-bit signed values (4 bytes, first bit clear) and short ones of two 7-bit
// signed values (2 bytes, first bit set).
#include "core/Vyk.h"
#include "products/RedbookPacket.h"
#include "products/RedbookVector.h"
#include "products/redbook/RedbookPackets.h"

namespace VYK {
namespace redbook {

namespace {

int signed13(int word) {
    int v = word & 0x1FFF;
    return v & 0x1000 ? v - 8192 : v;
}

int signed7(int byte) {
    int v = byte & 0x7F;
    return v & 0x40 ? v - 128 : v;
}

} // namespace

int decodeLinkedVectors(RedbookPacket const& p, RedbookVector& out) {
    out.init();
    int bytes = p.getBytes();
    if (bytes < 4)
        return 0;
    int x = p.wordAt(0), y = p.wordAt(2);
    out.add(static_cast<float>(x), static_cast<float>(y), 1);
    Vyk::outDebug(4, "V5 %d %d\n", x, y);
    for (int i = 4; i < bytes;) {
        int dx, dy, newLine;
        if (!(p.byteAt(i) & 0x80)) {
            if (i + 4 > bytes)
                break;
            dx = signed13(p.wordAt(i));
            dy = signed13(p.wordAt(i + 2));
            newLine = p.byteAt(i + 2) >> 5 & 1;
            Vyk::outDebug(4, "V5-2 %d %d %d\n", dx, dy, newLine);
            i += 4;
        } else {
            if (i + 2 > bytes)
                break;
            dx = signed7(p.byteAt(i));
            dy = signed7(p.byteAt(i + 1));
            newLine = p.byteAt(i + 1) >> 7;
            Vyk::outDebug(4, "V5-1 %X %X %d %d %d\n", p.byteAt(i), p.byteAt(i + 1), dx, dy, newLine);
            i += 2;
        }
        x += dx;
        y += dy;
        out.add(static_cast<float>(x), static_cast<float>(y), newLine);
    }
    Vyk::outDebug(3, "Vectors: %d\n", out.numFlags);
    return 1;
}

} // namespace redbook
} // namespace VYK
