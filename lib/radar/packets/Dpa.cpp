// Digital precipitation array packets (17): rows of (run, level) byte pairs over a fixed
// number of boxes; level 255 is no data.
#include "core/Const.h"
#include "core/Vyk.h"
#include "radar/NidsFile.h"
#include "radar/NidsRun.h"
#include "radar/packets/Packet.h"

namespace VYK {
namespace packets {

int dpaHeader(NidsFile& f, NidsPacket& p) {
    short skip = 0, boxes = 0, rows = 0;
    if (f.readShort(skip) != 1 || f.readShort(skip) != 1 || f.readShort(boxes) != 1 || f.readShort(rows) != 1)
        return 0;
    Vyk::outDebug(3, "Number of LFM boxes in row: %d\n", boxes);
    Vyk::outDebug(3, "Number of rows: %d\n", rows);
    int room = f.bytesLeft();
    // Each row has at least its byte count.
    if (boxes < 0 || boxes > NidsFile::MAX_BINS || rows < 0 || rows > NidsFile::MAX_ROWS || rows * 2 > room) {
        Vyk::outWarning(
            "NidsFile: precipitation array of %d rows of %d boxes does not fit the %d bytes left; "
            "product refused\n",
            rows, boxes, room);
        return 0;
    }
    p.boxesPerRow = boxes;
    p.numRows = rows;
    p.rowCount = 0;
    return 1;
}

int dpaRun(NidsFile& f, NidsPacket& p, NidsRun& r) {
    // The row's byte count bounds it as well as its boxes: a run of 0 boxes would not end it.
    if (p.i >= p.boxesPerRow || p.vcount + 2 > p.length)
        return 0;
    unsigned char b[2];
    if (f.readBytes(b, 2) != 1)
        return -1;
    p.vcount += 2;
    r.run = b[0];
    r.level = b[1];
    r.value = r.level == 255 ? static_cast<float>(Const::MISS) : r.level * f.getThres(1) + f.getThres(0);
    p.i += r.run;
    return 1;
}

int dpaRow(NidsFile const& f, NidsPacket const& p, unsigned char const* bytes, int len, float* out, int n) {
    float t0 = f.getThres(0), t1 = f.getThres(1);
    int col = 0;
    for (int i = 0; i + 1 < len && col < p.boxesPerRow; i += 2) {
        int run = bytes[i], level = bytes[i + 1];
        float v = level == 255 ? static_cast<float>(Const::MISS) : level * t1 + t0;
        for (int k = col, end = col + run < n ? col + run : n; k < end; k++)
            out[k] = v;
        col += run;
    }
    return col;
}

} // namespace packets
} // namespace VYK
