// The packet codes the radar product reader handles, and what their readers share.
#include "core/Vyk.h"
#include "radar/NidsFile.h"
#include "radar/NidsRun.h"
#include "radar/packets/Packet.h"

#include <algorithm>
#include <cstring>

namespace VYK {

namespace {

using K = NidsPacketKind;
constexpr NidsPacketType PACKETS[] = {
    {1, "Uniform Text Data", K::TEXT, packets::textHeader, nullptr, nullptr},
    {8, "Uniform Text Data", K::TEXT, packets::valueTextHeader, nullptr, nullptr},
    {3, "Special Symbolic Graphic Data", K::OTHER, packets::lengthHeader, nullptr, nullptr},
    {11, "Special Symbolic Graphic Data", K::OTHER, packets::lengthHeader, nullptr, nullptr},
    {12, "Special Symbolic Graphic Data", K::OTHER, packets::lengthHeader, nullptr, nullptr},
    {13, "Special Symbolic Graphic Data", K::OTHER, packets::lengthHeader, nullptr, nullptr},
    {14, "Special Symbolic Graphic Data", K::OTHER, packets::lengthHeader, nullptr, nullptr},
    {15, "Special Symbolic Graphic Data", K::OTHER, packets::lengthHeader, nullptr, nullptr},
    {4, "Wind Barb Data", K::WIND, packets::lengthHeader, nullptr, nullptr},
    {5, "Vector Arrow Data", K::OTHER, packets::lengthHeader, nullptr, nullptr},
    {6, "Linked Vector Data", K::OTHER, packets::lengthHeader, nullptr, nullptr},
    {9, "Linked Vector Data", K::OTHER, packets::lengthHeader, nullptr, nullptr},
    {7, "Unlinked Vector Data", K::VECTOR, packets::vectorHeader, nullptr, nullptr},
    {10, "Unlinked Vector Data", K::VECTOR, packets::valueVectorHeader, nullptr, nullptr},
    {PACKET_DIGITAL_RADIAL, "Digital Radial Data Array", K::RADIAL, packets::digitalRadialHeader,
     packets::digitalRadialRun, packets::digitalRadialRow},
    {PACKET_DPA, "Digital Precipitation Array Data", K::DPA, packets::dpaHeader, packets::dpaRun,
     packets::dpaRow},
    {18, "Supplemental Precipitation Data", K::OTHER, packets::lengthHeader, nullptr, nullptr},
    {PACKET_RASTER, "Rastor Data", K::RASTER, packets::rasterHeader, packets::rasterRun, packets::rasterRow},
    {PACKET_RASTER_OLD, "Rastor Data", K::RASTER, packets::rasterHeader, packets::rasterRun,
     packets::rasterRow},
    {PACKET_RADIAL, "Radial Data", K::RADIAL, packets::radialHeader, packets::radialRun, packets::nibbleRow},
};

} // namespace

NidsPacketType const* findPacket(int code) {
    for (NidsPacketType const& t : PACKETS)
        if (t.code == code)
            return &t;
    return nullptr;
}

namespace packets {

int checkLength(NidsFile& f, NidsPacket& p, int length) {
    int room = f.bytesLeft();
    if (length >= 0 && length <= room)
        return 1;
    Vyk::outWarning("NidsFile: packet %d of %d bytes does not fit the %d bytes left; product refused\n",
                    p.code, length, room);
    return 0;
}

int lengthHeader(NidsFile& f, NidsPacket& p) {
    short length = 0;
    if (f.readShort(length) != 1 || !checkLength(f, p, length))
        return 0;
    p.length = length;
    p.vcount = 0;
    Vyk::outDebug(3, "Number of bytes: %d\n", p.length);
    return 1;
}

int nibbleRun(NidsFile& f, NidsPacket& p, NidsRun& r) {
    if (p.vcount >= p.length)
        return 0;
    unsigned char b = 0;
    if (f.readBytes(&b, 1) != 1)
        return -1;
    p.vcount++;
    r.run = b >> 4;
    r.level = b & 15;
    r.value = f.getThres(r.level);
    return 1;
}

// A run is at most 15 bins, so every run is written as 16 copies of its level, one block
// store in place of a loop: what a block writes past its run the next run's block writes
// over. Only the last block's excess is not overwritten, so the bins it would change (which
// the row does not reach) are kept aside and put back.
int nibbleRow(NidsFile const& f, NidsPacket const&, unsigned char const* bytes, int len, float* out, int n) {
    float blocks[16][16];
    for (int k = 0; k < 16; k++)
        std::fill_n(blocks[k], 16, f.getThres(k));
    int reach = 0;
    for (int i = 0; i < len; i++)
        reach += bytes[i] >> 4;
    int end = std::min(reach, n);
    float kept[16];
    int keep = std::min(16, n - end);
    std::copy_n(out + end, keep, kept);
    int bin = 0, i = 0;
    for (; i < len && bin + 16 <= n; i++) {
        std::memcpy(out + bin, blocks[bytes[i] & 15], sizeof blocks[0]);
        bin += bytes[i] >> 4;
    }
    for (; i < len && bin < n; i++) {
        int run = bytes[i] >> 4;
        std::fill_n(out + bin, std::min(run, n - bin), blocks[bytes[i] & 15][0]);
        bin += run;
    }
    std::copy_n(kept, keep, out + end);
    return reach;
}

} // namespace packets
} // namespace VYK
