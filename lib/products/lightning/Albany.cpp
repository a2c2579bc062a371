// NLDN binary blocks ("albany"): each block starts with an 8-byte head, "NLDN" and in byte 7
// the length of the block header in 28-byte units, then the block's record count; the 28-byte
// big-endian flash records follow the header.
#include "core/Vyk.h"
#include "products/LightData.h"
#include "products/lightning/LightFormat.h"

#include <cstring>

namespace VYK {
namespace lightning {

namespace {

constexpr int RECORD = 28;
constexpr int HEAD = 12; // the 8-byte head and the record count

// Reads a block header at the current position; 0 when there is none (the end of the data).
int readHeader(LightStream& s) {
    if (!s.readRecord(HEAD) || std::memcmp(s.record, "NLDN", 4) != 0)
        return 0;
    int headerBytes = s.record[7] * RECORD;
    s.blockCount = be32(s.record + 8);
    s.blockRead = 0;
    // The rest of the header is a station text; it is passed over byte by byte so that the
    // data may come from a stream that can't seek.
    for (int i = HEAD; i < headerBytes; ++i)
        if (s.readByte() < 0)
            return 0;
    return 1;
}

} // namespace

int openAlbany(LightStream& s) {
    s.blockState = readHeader(s);
    return 1;
}

int readAlbany(LightStream& s, LightData& flash) {
    while (s.blockState && s.blockRead >= s.blockCount)
        s.blockState = readHeader(s);
    if (!s.blockState)
        return 0;
    if (!s.readRecord(RECORD)) {
        // Files cut in transfer keep the header of the whole block.
        Vyk::outWarning("LightFile: NLDN block ends after %d of its %d flashes\n", s.blockRead, s.blockCount);
        s.blockState = 0;
        return 0;
    }
    s.blockRead++;
    unsigned char const* r = s.record;
    flash.init();
    flash.setDate(static_cast<int64_t>(be32(r)));
    flash.setFsec(static_cast<float>(be32(r + 4) / 1e9));
    flash.setLoc(be32(r + 8) / 1000.0f, be32(r + 12) / 1000.0f);
    flash.setSignal(be16(r + 18) / 50.0f);
    flash.setMulti(static_cast<signed char>(r[22]));
    return 1;
}

} // namespace lightning
} // namespace VYK
