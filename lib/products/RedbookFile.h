#ifndef VYK_PRODUCTS_REDBOOKFILE_H
#define VYK_PRODUCTS_REDBOOKFILE_H

#include "core/Date.h"
#include "core/File.h"

namespace VYK {

class RedbookPacket;
class RedbookPlotParam;
class RedbookText;
class RedbookVector;

// Reader of NWS Redbook graphic products: finds the product definition block (the product
// indicator, the valid time), then hands out the packets one at a time and decodes the kinds
// the plot draws. Positions are the product's grid coordinates (x right, y down).
class RedbookFile {
public:
    static constexpr int MAX_WORDS = 3000;
    static constexpr int HEADER_SEARCH = 20; // packets searched for the definition block

    RedbookFile();
    explicit RedbookFile(char const* name);
    RedbookFile(RedbookFile const&) = delete;
    RedbookFile& operator=(RedbookFile const&) = delete;

    // The product date starts as the file's modification time.
    int open(char const* name);
    int close();
    bool isOpen() const { return opened; }
    // Positions the packets after the product definition block and completes the product date
    // from its valid time; 0 (with a warning) when none of the first packets is one.
    int readHeader();
    int getPi() const { return pi; }
    Date const& getDate() const { return date; }

    // The next packet: 1, or 0 at the end of the product, at the end of the file, or for a
    // length that can't be a packet (under 2 words or over MAX_WORDS).
    int readPacket(RedbookPacket& p);
    int procPacket(RedbookPacket&) { return 1; }
    // Decoders of the packet kinds; 0 when the packet is of another kind or too short.
    int plotParam(RedbookPacket& p, RedbookPlotParam& out);
    int text(RedbookPacket& p, RedbookText& out);
    int vector(RedbookPacket& p, RedbookVector& out);

private:
    File file;
    Date date;
    int pi;
    unsigned char buffer[MAX_WORDS * 2];
    bool opened;
};

} // namespace VYK

#endif
