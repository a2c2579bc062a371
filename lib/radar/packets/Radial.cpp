// Radial packets of 16 levels (0xAF1F): radials of run-length bytes, the run in the high
// nibble and the level in the low one.
#include "core/Vyk.h"
#include "radar/NidsFile.h"
#include "radar/packets/Packet.h"

namespace VYK {
namespace packets {

namespace {
// Every radial has at least its count, start angle and width.
constexpr int RADIAL_HEADER = 6;
} // namespace

int radialFields(NidsFile& f, NidsPacket& p) {
    short firstBin = 0, bins = 0, skip = 0, radials = 0;
    if (f.readShort(firstBin) != 1 || f.readShort(bins) != 1 || f.readShort(skip) != 1 ||
        f.readShort(skip) != 1 || f.readShort(skip) != 1 || f.readShort(radials) != 1)
        return 0;
    Vyk::outDebug(3, "Index of first range bin: %d\n", firstBin);
    Vyk::outDebug(3, "Number of range bins: %d\n", bins);
    Vyk::outDebug(3, "Number of radials: %d\n", radials);
    int room = f.bytesLeft();
    if (bins < 0 || bins > NidsFile::MAX_BINS || radials < 0 || radials * RADIAL_HEADER > room) {
        Vyk::outWarning("NidsFile: radial packet of %d radials and %d bins does not fit the %d bytes left; "
                        "product refused\n",
                        radials, bins, room);
        return 0;
    }
    p.firstBin = firstBin;
    p.numBins = bins;
    p.numRadials = radials;
    p.radialCount = 0;
    return 1;
}

int radialHeader(NidsFile& f, NidsPacket& p) { return radialFields(f, p); }

int radialRun(NidsFile& f, NidsPacket& p, NidsRun& r) { return nibbleRun(f, p, r); }

} // namespace packets
} // namespace VYK
