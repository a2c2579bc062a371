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
struct NidsPacket {
    int code;   // packet code, the raster codes as PACKET_RASTER
    int length; // bytes of the packet's data, of the current radial or row
    int value;  // value field of a text or vector packet, 0 when none
    int i;      // text start position; column counter of a precipitation-array row
    int j;
    int vcount;   // bytes used of the packet's data, radial or row
    int firstBin; // radial packets
    int numBins;
    int numRadials;
    int radialCount;
    int iStart; // raster and precipitation-array packets
    int jStart;
    int numRows;
    int rowCount;
    int packing;
    int boxesPerRow;
    int dataStart;         // product byte at which the packet's data begin
    float levelValue[256]; // digital radial packets: the value of each byte

    NidsPacket() { init(); }
    void init() { *this = NidsPacket(0); }

private:
    explicit NidsPacket(int)
        : code(0), length(0), value(0), i(0), j(0), vcount(0), firstBin(0), numBins(0), numRadials(0),
          radialCount(0), iStart(0), jStart(0), numRows(0), rowCount(0), packing(0), boxesPerRow(0),
          dataStart(0), levelValue() {}
};

// The families of packets the readers serve.
enum class NidsPacketKind { OTHER, TEXT, VECTOR, WIND, RADIAL, RASTER, DPA };

// One packet code: its name in traces, its family, the reader of the fields that follow the
// code (1, or 0 when they cannot be read or do not fit the bytes left), the reader of one run
// of its radials or rows, and the decoder of a whole radial or row already read into memory
// (the grid decoding's fast way; both null for packets without runs). A row decoder writes
// at most n values from out and gives the bins its runs covered.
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
