// The packet codes the radar product reader handles, and what their readers share.
#include "core/Vyk.h"
#include "radar/NidsFile.h"
#include "radar/NidsRun.h"
#include "radar/packets/Packet.h"

#include <algorithm>
#include <array>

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
    // The storm and graphic products hold hundreds of packets of the small codes: those are
    // found by index, the first row of a code winning as in the search.
    static std::array<NidsPacketType const*, 32> const SMALL = [] {
        std::array<NidsPacketType const*, 32> byCode{};
        for (NidsPacketType const& t : PACKETS)
            if (t.code >= 0 && t.code < 32 && !byCode[static_cast<size_t>(t.code)])
                byCode[static_cast<size_t>(t.code)] = &t;
        return byCode;
    }();
    if (code >= 0 && code < 32)
        return SMALL[static_cast<size_t>(code)];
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

// A run is at most 15 bins, so every run is written as a block of 16 copies of its level (one
// block store in place of a loop): what a block writes past its run the next run's block
// writes over, and the last one's excess lies past the bins covered, where the caller writes.
int nibbleRow(NidsFile const& f, NidsPacket const&, unsigned char const* bytes, int len, float* out, int n) {
    float level[16];
    for (int k = 0; k < 16; k++)
        level[k] = f.getThres(k);
    int bin = 0, i = 0;
    for (; i < len && bin + 16 <= n; i++) {
        float v = level[bytes[i] & 15];
        for (int k = 0; k < 16; k++)
            out[bin + k] = v;
        bin += bytes[i] >> 4;
    }
    for (; i < len && bin < n; i++) {
        int run = std::min(bytes[i] >> 4, n - bin);
        std::fill_n(out + bin, run, level[bytes[i] & 15]);
        bin += run;
    }
    return bin;
}

} // namespace packets
} // namespace VYK
