// The GAI stream ("gais"): a byte-stuffed little-endian stream of 4-byte groups in which 0x10
// escapes the byte after it. A synchronisation pair 0x7D 0x97 is followed by a time group,
// then flashes of two groups each, until a control group (byte 1 0x7E) asks for a new time or
// a new synchronisation.
#include "products/LightData.h"
#include "products/lightning/LightFormat.h"

namespace VYK {
namespace lightning {

namespace {

constexpr int ESCAPE = 0x10;
enum { SYNC = 0, TIME = 1, FLASHES = 2 };

// One group of 4 data bytes at `to`; 0 at the end of the data.
int readGroup(LightStream& s, unsigned char* to) {
    for (int i = 0; i < 4; ++i) {
        int b = s.readByte();
        if (b == ESCAPE)
            b = s.readByte();
        if (b < 0)
            return 0;
        to[i] = static_cast<unsigned char>(b);
    }
    return 1;
}

int synchronise(LightStream& s) {
    int previous = -1, b;
    while ((b = s.readByte()) >= 0) {
        if (previous == 0x7D && b == 0x97)
            return 1;
        previous = b;
    }
    return 0;
}

} // namespace

int readGais(LightStream& s, LightData& flash) {
    unsigned char* g = s.record;
    while (true) {
        if (s.blockState == SYNC) {
            if (!synchronise(s))
                return 0;
            s.blockState = TIME;
        }
        if (s.blockState == TIME) {
            if (!readGroup(s, g))
                return 0;
            s.running.set(blockTime(static_cast<uint32_t>(le32(g))));
            s.blockState = FLASHES;
        }
        if (!readGroup(s, g))
            return 0;
        if (g[1] == 0x7E) {
            if (g[3] == 0xD0 || g[2] == 0x03)
                s.blockState = SYNC;
            else if (g[2] == 0x7D)
                s.blockState = TIME;
            continue;
        }
        if (!readGroup(s, g + 4))
            return 0;
        break;
    }
    uint32_t lonBits = (uint32_t(g[0]) | uint32_t(g[1]) << 8 | uint32_t(g[2]) << 16) & ~1u;
    uint32_t latBits = (uint32_t(g[4]) | uint32_t(g[5]) << 8 | uint32_t(g[6]) << 16) & 0x7FFFFF;
    int v = g[3];
    float signal = v <= 128 ? 2.0f * v : (128.0f - v) * 2.0f;
    flash.init();
    flash.date = s.running;
    // The tenths of the second ride in the top half of the multiplicity byte.
    flash.setFsec((g[7] >> 4) / 10.0f);
    flash.setLoc(static_cast<float>(latBits * (360.0 / 16777216.0) - 90.0),
                 static_cast<float>(lonBits * (360.0 / 16777216.0) - 180.0));
    flash.setSignal(signal);
    flash.setMulti(g[7] & 0x0F);
    return 1;
}

} // namespace lightning
} // namespace VYK
