// NOAA port blocks ("noaa"), little-endian: a count byte and the marker 0x96 open each block,
// then the block's time word and its 6-byte flashes.
#include "products/LightData.h"
#include "products/lightning/LightFormat.h"

namespace VYK {
namespace lightning {

namespace {

constexpr int MARKER = 0x96;
enum { SEARCH = 0, IN_BLOCK = 1, ENDED = 2 };

int readTime(LightStream& s) {
    if (!s.readRecord(4))
        return 0;
    s.running.set(blockTime(static_cast<uint32_t>(le32(s.record))));
    s.blockRead = 0;
    return 1;
}

// The first block: bytes are passed over up to the first marker.
int synchronise(LightStream& s) {
    int previous = -1, b;
    while ((b = s.readByte()) >= 0) {
        if (b == MARKER && previous >= 0) {
            s.blockCount = previous;
            return readTime(s);
        }
        previous = b;
    }
    return 0;
}

// A following block starts right after the last flash of the one before.
int nextBlock(LightStream& s) {
    if (!s.readRecord(2) || s.record[1] != MARKER)
        return 0;
    s.blockCount = s.record[0];
    return readTime(s);
}

} // namespace

int readNoaa(LightStream& s, LightData& flash) {
    if (s.blockState == SEARCH)
        s.blockState = synchronise(s) ? IN_BLOCK : ENDED;
    while (s.blockState == IN_BLOCK && s.blockRead >= s.blockCount)
        s.blockState = nextBlock(s) ? IN_BLOCK : ENDED;
    if (s.blockState != IN_BLOCK || !s.readRecord(6)) {
        s.blockState = ENDED;
        return 0;
    }
    s.blockRead++;
    unsigned char const* r = s.record;
    unsigned lonCode = static_cast<uint16_t>(le16(r));
    unsigned latCode = static_cast<uint16_t>(le16(r + 2));
    // The signal byte is sign and magnitude, in units of 2.
    float signal = 2.0f * (r[4] & 0x7F);
    if (r[4] & 0x80)
        signal = -signal;
    flash.init();
    flash.date = s.running;
    flash.setLoc(static_cast<float>(latCode * 0.001281738 + 18.0),
                 static_cast<float>(lonCode * 0.001068115234 - 130.0));
    flash.setSignal(signal / 5.0f);
    flash.setMulti(r[5] & 0x0F);
    return 1;
}

} // namespace lightning
} // namespace VYK
