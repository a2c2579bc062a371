#ifndef VYK_PRODUCTS_REDBOOK_REDBOOKPACKETS_H
#define VYK_PRODUCTS_REDBOOK_REDBOOKPACKETS_H

namespace VYK {

class RedbookPacket;
class RedbookPlotParam;
class RedbookText;
class RedbookVector;

// The Redbook packets that are decoded, by mode and submode: each kind fills one of the three
// records, and the others of its row are null. A decoder returns 0 when the packet's length
// can't hold what it announces.
struct RedbookDecoder {
    int mode;
    int submode;
    char const* name;
    int (*param)(RedbookPacket const& p, RedbookPlotParam& out);
    int (*text)(RedbookPacket& p, RedbookText& out);
    int (*vector)(RedbookPacket const& p, RedbookVector& out);
};

// The row of a mode and submode; null for the packets that aren't decoded.
RedbookDecoder const* findRedbookDecoder(int mode, int submode);

namespace redbook {

// Packet kinds with a meaning of their own to the reader.
constexpr int END_MODE = 1, END_SUBMODE = 2;        // end of the product
constexpr int HEADER_MODE = 4, HEADER_SUBMODE = 16; // product definition block

int decodePlotParam(RedbookPacket const& p, RedbookPlotParam& out);
int decodeCharString(RedbookPacket& p, RedbookText& out);
int decodePlotData(RedbookPacket& p, RedbookText& out);
int decodeLinkedVectors(RedbookPacket const& p, RedbookVector& out);
int decodeAbsoluteVectors(RedbookPacket const& p, RedbookVector& out);

} // namespace redbook

} // namespace VYK

#endif
