// Digital radial packets (16): one byte a bin, 0 and 1 meaning no data, the others scaled by
// the product's data levels.
#include "core/Const.h"
#include "radar/NidsFile.h"
#include "radar/NidsRun.h"
#include "radar/packets/Packet.h"

#include <cmath>

namespace VYK {
namespace packets {

namespace {

// The value of a digital radial byte by the product's level rule; bytes 0 and 1 are no data.
// Products given by a minimum and an increment code that minimum as byte 2, the first byte
// after the two codes: byte b is min + (b - 2) x increment.
float byteValue(NidsFile const& f, int b) {
    if (b < 2)
        return Const::MISS;
    int code = f.getCode();
    float t0 = f.getThres(0), t1 = f.getThres(1), t2 = f.getThres(2);
    float v;
    if (code == 134)
        v = t2 > b ? (b - t1) / t0 : std::exp((b - f.getThres(4)) / f.getThres(3));
    else if (code == 135)
        v = (b & f.getLevelWord(0)) / t1 - t2;
    else if (f.isDual())
        v = (b - t2) / t0;
    else
        v = (b - 2) * t1 + t0;
    if (f.isDPrec())
        v /= 100;
    return v;
}

} // namespace

// The 256 byte values are worked out once a packet, not once a bin.
int digitalRadialHeader(NidsFile& f, NidsPacket& p) {
    if (!radialFields(f, p))
        return 0;
    for (int b = 0; b < 256; b++)
        p.levelValue[b] = byteValue(f, b);
    return 1;
}

int digitalRadialRun(NidsFile& f, NidsPacket& p, NidsRun& r) {
    if (p.vcount >= p.length)
        return 0;
    unsigned char b = 0;
    if (f.readBytes(&b, 1) != 1)
        return -1;
    p.vcount++;
    r.run = 1;
    r.level = b;
    r.value = p.levelValue[b];
    return 1;
}

int digitalRadialRow(NidsFile const&, NidsPacket const& p, unsigned char const* bytes, int len, float* out,
                     int n) {
    int k = len < n ? len : n;
    for (int i = 0; i < k; i++)
        out[i] = p.levelValue[bytes[i]];
    return len;
}

} // namespace packets
} // namespace VYK
