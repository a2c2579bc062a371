// Unlinked vector packets (7, and 10 with a value): pairs of end points.
#include "core/Vyk.h"
#include "radar/NidsFile.h"
#include "radar/packets/Packet.h"

namespace VYK {
namespace packets {

int vectorHeader(NidsFile& f, NidsPacket& p) {
    if (!lengthHeader(f, p))
        return 0;
    p.value = 0;
    return 1;
}

int valueVectorHeader(NidsFile& f, NidsPacket& p) {
    short length = 0, value = 0;
    if (f.readShort(length) != 1)
        return 0;
    if (length < 2 || !checkLength(f, p, length) || f.readShort(value) != 1)
        return 0;
    p.length = length - 2;
    p.value = value;
    p.vcount = 0;
    Vyk::outDebug(3, "Number of bytes: %d\n", p.length);
    Vyk::outDebug(3, "Value: %d\n", p.value);
    return 1;
}

} // namespace packets
} // namespace VYK
