#ifndef VYK_RADAR_PACKETS_PACKET_H
#define VYK_RADAR_PACKETS_PACKET_H

namespace VYK {

class NidsFile;
class NidsRun;

// Packet codes the reader names (the raster codes are kept as RASTER).
constexpr int PACKET_RADIAL = 0xAF1F;
constexpr int PACKET_RASTER = 0xBA0F;
constexpr int PACKET_RASTER_OLD = 0xBA07;
constexpr int PACKET_DIGITAL_RADIAL = 16;
constexpr int PACKET_DPA = 17;
constexpr int PACKET_DIVIDER = 65535;

// What the header of the packet last read said, and how far its body has been read.
struct NidsPacketHeader {
    int code = 0;   // packet code, the raster codes as PACKET_RASTER
    int length = 0; // bytes of the packet's data, of the current radial or row
    int value = 0;  // value field of a text or vector packet, 0 when none
    int i = 0;      // text start position; column counter of a precipitation-array row
    int j = 0;
    int vcount = 0;   // bytes used of the packet's data, radial or row
    int firstBin = 0; // radial packets
    int numBins = 0;
    int numRadials = 0;
    int radialCount = 0;
    int iStart = 0; // raster and precipitation-array packets
    int jStart = 0;
    int numRows = 0;
    int rowCount = 0;
    int packing = 0;
    int boxesPerRow = 0;
    int dataStart = 0; // product byte at which the packet's data begin
};

struct NidsPacket : NidsPacketHeader {
    float levelValue[256]; // digital radial packets: the value of each byte

    NidsPacket() : levelValue() {}
    // A new packet: the header fields start over. The level values are left as they are (a
    // product has hundreds of small packets): the digital radial header writes all of them
    // before they are read.
    void init() { static_cast<NidsPacketHeader&>(*this) = NidsPacketHeader(); }
};

// The families of packets the readers serve.
enum class NidsPacketKind { OTHER, TEXT, VECTOR, WIND, RADIAL, RASTER, DPA };

// One packet code: its name in traces, its family, the reader of the fields that follow the
// code (1, or 0 when they cannot be read or do not fit the bytes left), the reader of one run
// of its radials or rows, and the decoder of a whole radial or row already read into memory
// (the grid decoding's fast way; both null for packets without runs). A row decoder writes
// the bins its runs cover, at most n from out, and gives their number; it may leave anything
// in the bins between those and n, which its caller writes.
struct NidsPacketType {
    int code;
    char const* name;
    NidsPacketKind kind;
    int (*header)(NidsFile& f, NidsPacket& p);
    int (*run)(NidsFile& f, NidsPacket& p, NidsRun& r);
    int (*row)(NidsFile const& f, NidsPacket const& p, unsigned char const* bytes, int len, float* out,
               int n);
};

// The type of a packet code; null for codes the reader does not handle.
NidsPacketType const* findPacket(int code);

namespace packets {
int textHeader(NidsFile& f, NidsPacket& p);
int valueTextHeader(NidsFile& f, NidsPacket& p);
int lengthHeader(NidsFile& f, NidsPacket& p);
int vectorHeader(NidsFile& f, NidsPacket& p);
int valueVectorHeader(NidsFile& f, NidsPacket& p);
int digitalRadialHeader(NidsFile& f, NidsPacket& p);
int digitalRadialRun(NidsFile& f, NidsPacket& p, NidsRun& r);
int dpaHeader(NidsFile& f, NidsPacket& p);
int dpaRun(NidsFile& f, NidsPacket& p, NidsRun& r);
int rasterHeader(NidsFile& f, NidsPacket& p);
int rasterRun(NidsFile& f, NidsPacket& p, NidsRun& r);
int radialHeader(NidsFile& f, NidsPacket& p);
int radialRun(NidsFile& f, NidsPacket& p, NidsRun& r);

int digitalRadialRow(NidsFile const& f, NidsPacket const& p, unsigned char const* bytes, int len, float* out,
                     int n);
int dpaRow(NidsFile const& f, NidsPacket const& p, unsigned char const* bytes, int len, float* out, int n);
int rasterRow(NidsFile const& f, NidsPacket const& p, unsigned char const* bytes, int len, float* out, int n);
int nibbleRow(NidsFile const& f, NidsPacket const& p, unsigned char const* bytes, int len, float* out, int n);

// A run byte of the 16-level packets: the run length in the high nibble, the level in the low.
int nibbleRun(NidsFile& f, NidsPacket& p, NidsRun& r);
// The fields of both radial packets after the code: first bin, bins, centre and scale (not
// kept), radials; 0 when they do not fit the bytes left.
int radialFields(NidsFile& f, NidsPacket& p);
// A length read from a packet: 1 when it fits the bytes left, else a warning naming the packet.
int checkLength(NidsFile& f, NidsPacket& p, int length);
} // namespace packets

} // namespace VYK

#endif
