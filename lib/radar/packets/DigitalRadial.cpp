// Digital radial packets (16): one byte a bin, 0 and 1 meaning no data, the others scaled by
// the product's data levels.
#include "core/Const.h"
#include "radar/NidsFile.h"
#include "radar/NidsRun.h"
#include "radar/packets/Packet.h"

#include <cmath>

namespace VYK {
namespace packets {

int digitalRadialHeader(NidsFile& f, NidsPacket& p) { return radialFields(f, p); }

int digitalRadialRun(NidsFile& f, NidsPacket& p, NidsRun& r) {
    if (p.vcount >= p.length)
        return 0;
    unsigned char b = 0;
    if (f.readBytes(&b, 1) != 1)
        return -1;
    p.vcount++;
    r.run = 1;
    r.level = b;
    if (b < 2) {
        r.value = Const::MISS;
        return 1;
    }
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
        v = b * t1 + t0;
    if (f.isDPrec())
        v /= 100;
    r.value = v;
    return 1;
}

} // namespace packets
} // namespace VYK
