// Text packets (1, and 8 with a value): a start position and the characters.
#include "core/Vyk.h"
#include "radar/NidsFile.h"
#include "radar/packets/Packet.h"

namespace VYK {
namespace packets {

namespace {

// Shared by both text packets. Returns 0 on a failed read or a bad length, before p is changed.
int readText(NidsFile& f, NidsPacket& p, bool withValue) {
    short length = 0, value = 0, i = 0, j = 0;
    int fields = withValue ? 6 : 4;
    if (f.readShort(length) != 1)
        return 0;
    // The stored length counts the fields after it: two shorts of position, and one more for the
    // value.
    if (length < fields) {
        Vyk::outWarning("NidsFile: text packet of %d bytes is too short; product refused\n", length);
        return 0;
    }
    if (!checkLength(f, p, length))
        return 0;
    if ((withValue && f.readShort(value) != 1) || f.readShort(i) != 1 || f.readShort(j) != 1)
        return 0;
    // Leaves the characters alone: a length of 20 gives 14 with a value and 16 without.
    p.length = length - fields;
    p.value = value;
    p.i = i;
    p.j = j;
    p.vcount = 0;
    Vyk::outDebug(3, "Number of bytes: %d\n", p.length);
    if (withValue)
        Vyk::outDebug(3, "Value: %d\n", p.value);
    Vyk::outDebug(3, "I: %d\n", p.i);
    Vyk::outDebug(3, "J: %d\n", p.j);
    return 1;
}

} // namespace

int textHeader(NidsFile& f, NidsPacket& p) { return readText(f, p, false); }

int valueTextHeader(NidsFile& f, NidsPacket& p) { return readText(f, p, true); }

} // namespace packets
} // namespace VYK
