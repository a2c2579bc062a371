#ifndef VYK_RADAR_NIDSFILE_H
#define VYK_RADAR_NIDSFILE_H

#include "core/BZlib.h"
#include "core/Buffer.h"
#include "core/Date.h"
#include "core/File.h"
#include "core/Zlib.h"
#include "geo/DomainVal.h"
#include "radar/packets/Packet.h"

#include <cstring>
#include <memory>
#include <vector>

namespace VYK {

class NidsData;
class NidsInfo;
class NidsRadial;
class NidsRun;
class NidsText;
class NidsVector;
class NidsWind;

// One NEXRAD Level III radar product read from a file, in layers: the framing (a bare product,
// one behind a bulletin or ingest heading, a body cut into zlib streams, a symbology block that
// is one bzip2 stream) delivers the product's bytes to the big-endian readers; the message
// header, the product description with its data levels and the product table follow; then the
// symbology block, its layers and packets, the graphic pages, and the decoding of radial,
// raster and precipitation-array packets into a NidsData grid.
//
// Every length, count and offset a product carries is checked against the bytes the product
// can still hold before it is used: a damaged block is refused with a warning naming it, and
// the reader stays usable for the next product.
class NidsFile : public File {
public:
    static constexpr int RAW_SIZE = 4000;
    static constexpr int SEGMENT_SIZE = 4000;
    static constexpr int STREAM_SIZE = 100000;
    // A file of unknown size (a pipe, a URL) and what follows the first read of a large one
    // are read this much at a time.
    static constexpr int INPUT_SIZE = 64 * 1024;
    // No real product decodes to more than a few megabytes (a super-resolution radial product
    // is about 1.3 MB); a stream that inflates past this is damage or a bomb.
    static constexpr int MAX_PRODUCT_BYTES = 16 * 1024 * 1024;
    // The most range bins and raster rows any product has is well below these; larger counts
    // only come from damage and would size the value grid from a garbled word.
    static constexpr int MAX_BINS = 4096;
    static constexpr int MAX_ROWS = 4096;
    // Bytes of the message header and the product description block together.
    static constexpr int DESCRIPTION_END = 120;

    NidsFile();
    explicit NidsFile(char const* name);
    ~NidsFile();

    int init();
    int open(char const* name);
    bool isOpen() const;
    int close();

    // Framing and byte delivery.
    int readRaw();
    // 1 with n bytes in out; 0 when the product ends before them, -1 for an encrypted body.
    int readBytes(unsigned char* out, int n) {
        // Most reads are a few bytes inside a plain segment: they are taken here, the framing
        // is left to the general reader.
        if (unsigned char const* at = takeAhead(n)) {
            std::memcpy(out, at, static_cast<size_t>(n));
            return 1;
        }
        return readFramed(out, n);
    }
    int readShort(short& v) {
        unsigned char b[2];
        int r = readBytes(b, 2);
        if (r == 1)
            v = static_cast<short>((b[0] << 8) | b[1]);
        return r;
    }
    int readUshort(unsigned short& v) {
        unsigned char b[2];
        int r = readBytes(b, 2);
        if (r == 1)
            v = static_cast<unsigned short>((b[0] << 8) | b[1]);
        return r;
    }
    int readUlong(unsigned int& v) {
        unsigned char b[4];
        int r = readBytes(b, 4);
        if (r == 1)
            v = (static_cast<unsigned int>(b[0]) << 24) | (b[1] << 16) | (b[2] << 8) | b[3];
        return r;
    }
    int readLong(int& v) {
        unsigned int u = 0;
        int r = readUlong(u);
        if (r == 1)
            v = static_cast<int>(u);
        return r;
    }
    int readShort();
    int readLong();
    int skipLine();
    int dump(int n, int which);
    int messHeader();

    // Product description, data levels and the product table.
    int readHeader(NidsInfo& info);
    int prodDesc();
    static float float16(int h);
    static float float32(int hi, int lo);
    int setInfo(char* text);
    int setMisc(char* text);
    DomainVal getDomainVal() const;

    bool isBRef() const;
    bool isDHR() const;
    bool isBSW() const;
    bool isCRef() const;
    bool isVel() const;
    bool isSRVel() const;
    bool isTops() const;
    bool isEnhTops() const;
    bool isLRef() const;
    bool isVIL() const;
    bool isDigVIL() const;
    bool isVAD() const;
    bool isPrec() const;
    bool isDPrec() const;
    bool isDPrRate() const;
    bool isHydroClass() const;
    bool isCorrel() const;
    bool isDPA() const;
    bool isDSP() const;
    bool isDRef() const;
    bool isDual() const;

    // Symbology and graphic blocks, packets and the decoded grid.
    int prodSymb();
    int prodSymbLayer();
    int graphic();
    int gotoGraphic();
    int graphicLayer();
    int readPacket();
    int readRadial(NidsRadial& radial);
    int readRastor();
    int readRun(NidsRun& run);
    int readVector(NidsVector& vector);
    int readWind(NidsWind& wind);
    int readText(NidsText& text);
    int skipVector();
    int skipWind();
    int skipText();
    bool isPacketRadial() const;
    bool isPacketRastor() const;
    bool isPacketVector() const;
    bool isPacketWindbarb() const;
    bool isPacketText() const;
    bool isPacketDpa() const;
    // 1, or 0 when the data were refused: a radial or row that does not fit, a grid no
    // product has, or a product whose description was refused. What was decoded before a
    // refusal stays in d but is no product's data.
    int readData(NidsData& d);

    // What the header and description said, for callers and the packet readers.
    int getCode() const { return messCode; }
    int getSource() const { return sourceId; }
    int getMessTime() const { return messTime; }
    int getMessLength() const { return messLength; }
    int getNumBlocks() const { return numBlocks; }
    float getLat() const { return lat; }
    float getLon() const { return lon; }
    float getHeight() const { return height; }
    int getMode() const { return mode; }
    int getVcp() const { return vcp; }
    int getSeq() const { return seq; }
    int getVolScan() const { return volScan; }
    int getVolTime() const { return volTime; }
    int getGenTime() const { return genTime; }
    int getElevNum() const { return elevNum; }
    int getParam(int i) const { return i >= 0 && i < 10 ? param[i] : 0; }
    int getLevelWord(int i) const { return i >= 0 && i < 16 ? levelWord[i] : 0; }
    float getThres(int i) const { return i >= 0 && i < 16 ? thres[i] : 0; }
    int getNumMaps() const { return numMaps; }
    int getSymbOffset() const { return offSymb; }
    int getGraphOffset() const { return offGraph; }
    int getTabOffset() const { return offTab; }
    float getRes() const { return res; }
    float getRange() const { return range; }
    float getElev() const { return elev; }
    float getMax() const { return maxVal; }
    float getMin() const { return minVal; }
    int getNx() const { return gridNx; }
    int getNy() const { return gridNy; }
    int getByteCount() const { return byteCount; }
    // Bytes delivered since the message code (the code included): the product's own offsets.
    int getProductBytes() const { return productBytes; }
    // Bytes the current page, layer, block or product can still hold.
    int bytesLeft() const;
    NidsPacket const& getPacket() const { return packet; }

private:
    // Seconds since 1970 of a product's day number (1 = 1 January 1970) and seconds; a garbled
    // day is clamped to the range of the field rather than overflow it.
    static int dateSeconds(int day, int seconds);
    int readFramed(unsigned char* out, int n);
    // The unread bytes of a plain segment that readBytes may take without the framing, and
    // their return to the segment before the framing reads on.
    void openAhead();
    void closeAhead();
    // The next n bytes where they lie, counted as read; null when they are not all ahead.
    unsigned char const* takeAhead(int n) {
        if (n <= 0 || n > ahead)
            return nullptr;
        unsigned char const* at = aheadAt;
        aheadAt += n;
        ahead -= n;
        byteCount += n;
        productBytes += n;
        return at;
    }
    // Bytes of the file, out of the input read in large pieces; the number given.
    int readFile(unsigned char* out, int n);
    int readFile(Buffer& out);
    bool nextInput();
    // The file from its first byte again, read once more only when it was longer than a piece.
    int rewindFile();
    int readStream(unsigned char* out, int n);
    // The bytes of the current radial or row into row: where they lie when the segment holds
    // them, else copied into bytes. 0 when the product ends before them.
    int readRow(std::vector<unsigned char>& bytes, unsigned char const*& row);
    // The bins of that radial or row into out, at most n; the bins its runs covered, from the
    // first. What lies between those and n is left for the caller to write.
    int expandRow(unsigned char const* row, float* out, int n) const;
    int productLimit() const;
    int refuse(char const* block, int length, int room);
    int applyProductTable();
    int buildDomain();
    int setLimits();

    bool opened;
    int state; // 0 plain, 3 inside a bzip2 stream, 2 encrypted
    int compressed;
    bool inZlib;        // the inflater stopped inside a stream (its output filled the segment)
    bool bzipSeen;      // this product's symbology is a bzip2 stream
    bool bzipEnded;     // the bzip2 stream reported its end
    long long inflated; // bytes produced by the decompressors for this product
    int rawReads;       // segments read from the file for this product
    Buffer input;       // the file's bytes, read INPUT_SIZE at a time
    int inputReads;     // reads of the file into input since it was opened or rewound
    long long inputAt;  // file offset of input's first byte
    bool inputEnded;    // the file gave no more bytes
    Buffer raw;
    Buffer segment;
    Buffer stream;
    unsigned char const* aheadAt; // see openAhead
    int ahead;
    // Made when a product first needs one: most products are neither deflated nor in bzip2.
    std::unique_ptr<Zlib> zlib;
    std::unique_ptr<BZlib> bzlib;
    int byteCount;
    int productBytes;
    bool described; // the product description block was read and kept
    int refusals;   // blocks, packets, radials and rows refused for not fitting
    int pageLength;
    int messCode;
    int messTime;
    int messLength;
    int sourceId;
    int numBlocks;

    // Product description.
    float lat;
    float lon;
    float height;
    int mode;
    int vcp;
    int seq;
    int volScan;
    int volTime;
    int genTime;
    int elevNum;
    int param[10];
    int levelWord[16];
    float thres[16];
    int numMaps;
    int offSymb;
    int offGraph;
    int offTab;
    float res;
    float range;
    float elev;
    float maxVal;
    float minVal;
    DomainVal domain;
    int gridNx;
    int gridNy;
    Date date;
    // The name and details readHeader made, which readData gives every grid: nothing they are
    // made of changes after readHeader.
    static constexpr int LABEL_SIZE = 50;
    char infoLabel[LABEL_SIZE];
    char miscLabel[LABEL_SIZE];
    bool labelled;

    // Symbology and graphic state.
    NidsPacket packet;
    NidsPacketType const* packetType; // of the packet last read; null when none or not handled
    int symbLength;
    int numLayers;
    int layerLength;
    int numPages;
    int symbEnd;  // product byte at which the symbology block ends, 0 when none is open
    int layerEnd; // the same for the current layer
    int graphEnd; // the same for the graphic block
};

} // namespace VYK

#endif
