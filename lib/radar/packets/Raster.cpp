// Raster packets (0xBA0F, 0xBA07): rows of run-length bytes; packing 1 rows hold (run, level)
// byte pairs whose level carries hundreds in its high nibble.
#include "core/Vyk.h"
#include "radar/NidsFile.h"
#include "radar/NidsRun.h"
#include "radar/packets/Packet.h"

namespace VYK {
namespace packets {

// Both raster codes come here and leave p.code as PACKET_RASTER, so later code tests one value.
// The other fields of p are set only once the row count has passed its check.
int rasterHeader(NidsFile& f, NidsPacket& p) {
    short skip = 0, iStart = 0, jStart = 0, rows = 0, packing = 0;
    if (f.readShort(skip) != 1 || f.readShort(skip) != 1 || f.readShort(iStart) != 1 ||
        f.readShort(jStart) != 1)
        return 0;
    for (int k = 0; k < 4; k++)
        if (f.readShort(skip) != 1)
            return 0;
    if (f.readShort(rows) != 1 || f.readShort(packing) != 1)
        return 0;
    p.code = PACKET_RASTER;
    Vyk::outDebug(3, "I coordinate start: %d\n", iStart);
    Vyk::outDebug(3, "J coordinate start: %d\n", jStart);
    Vyk::outDebug(3, "Number of rows: %d\n", rows);
    Vyk::outDebug(3, "Packing: %d\n", packing);
    int room = f.bytesLeft();
    // Counts at least two bytes a row, so 100 rows need 200 bytes left.
    if (rows < 0 || rows > NidsFile::MAX_ROWS || rows * 2 > room) {
        Vyk::outWarning(
            "NidsFile: raster packet of %d rows does not fit the %d bytes left; product refused\n", rows,
            room);
        return 0;
    }
    p.iStart = iStart;
    p.jStart = jStart;
    p.numRows = rows;
    p.packing = packing;
    p.rowCount = 0;
    return 1;
}

// Returns 1 with a run, 0 once the row's p.length bytes are used up, and -1 when a read fails.
// Packings other than 1 hold nibble runs.
int rasterRun(NidsFile& f, NidsPacket& p, NidsRun& r) {
    if (p.packing != 1)
        return nibbleRun(f, p, r);
    // A pair must fit whole: with length 5 and vcount 4 the row ends here.
    if (p.vcount + 2 > p.length)
        return 0;
    unsigned char b[2];
    if (f.readBytes(b, 2) != 1)
        return -1;
    p.vcount += 2;
    r.run = b[0];
    r.level = b[1];
    // Level 0x23 gives 2 * 100 plus threshold 3.
    r.value = (r.level >> 4) * 100 + f.getThres(r.level & 15);
    return 1;
}

// Decodes a whole row from memory with the same level rule as rasterRun; the two must change
// together.
int rasterRow(NidsFile const& f, NidsPacket const& p, unsigned char const* bytes, int len, float* out,
              int n) {
    if (p.packing != 1)
        return nibbleRow(f, p, bytes, len, out, n);
    int col = 0;
    for (int i = 0; i + 1 < len; i += 2) {
        int run = bytes[i], level = bytes[i + 1];
        float v = (level >> 4) * 100 + f.getThres(level & 15);
        // Clips the run at n: with n 10, a run of 8 from column 6 writes 4 values.
        for (int k = col, end = col + run < n ? col + run : n; k < end; k++)
            out[k] = v;
        col += run;
    }
    return col;
}

} // namespace packets
} // namespace VYK
