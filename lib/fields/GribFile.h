#ifndef VYK_FIELDS_GRIBFILE_H
#define VYK_FIELDS_GRIBFILE_H

#include "core/Date.h"
#include "core/File.h"
#include "core/ParamWords.h"
#include "fields/GribPDB.h"
#include "fields/GribParam.h"
#include "fields/ModelName.h"
#include "fields/VarName.h"
#include "fields/packings/Packing.h"
#include "geo/DomainVal.h"

#include <vector>

namespace VYK {

class Filename;
class Grid;
class GridSpec;
class Grids;
class Level;

// A reader of WMO GRIB files, editions 0, 1 and 2: raw concatenations of messages, or bulletin
// files whose products carry a WMO heading (the filed "** " layout, NOAAPORT SOH/ETX framing,
// or NCEP's "****" lines), optionally with an index ("header") file of one line a field. The
// object finds each message, buffers one section at a time and decodes the sections into a
// product header (GribPDB), a grid geometry (DomainVal) and the values of a Grid; edition 2
// packings are unpacked by one unpacker a template (packings/). It also writes edition 1.
//
// Nothing read from the file is trusted: every octet of a section is read only when it lies
// inside both the section's length and the bytes really read, a message whose length or end
// section "7777" does not hold up is refused with a warning and the search moves on, and a
// section that claims more than its message holds is refused.
class GribFile {
public:
    static constexpr int BUF_SIZE = 25000;   // the most of one section held at once
    static constexpr int CACHE_SIZE = 200;   // parameter-table lookups kept per reader
    static constexpr int WMO_SIZE = 20;      // WMO heading of the current product
    static constexpr int MAX_POINTS = 10000; // the most columns or rows of a grid
    static constexpr int MAX_SECTION = 10000000;
    static constexpr int SPIKE_RING = 20;
    static constexpr int MAX_FIELDS = 1000;  // the most fields an index line may name in one message
    static constexpr int MAX_SKIPS = 100000; // refused messages one read passes over at most
    enum Frame { FRAME_NONE = 0, FRAME_FILED = 1, FRAME_NOAAPORT = 2, FRAME_NCEP = 4, FRAME_RAW = 5 };

    GribFile();
    explicit GribFile(char const* name);
    explicit GribFile(Filename& name);
    GribFile(GribFile const&) = delete;
    GribFile& operator=(GribFile const&) = delete;
    ~GribFile();

    int initClass();
    int init();

    // Options: "nohdr", "usehdr", "wrap", "nowrap", "miss_val=V", "max_bad=N" (any case).
    int useHdrFile(bool use);
    int setMaxBad(int n);
    int setMissValue(float v);
    int setParam(char const* list);
    int readParam(ParamWords& words);

    // The framing of a file by its first bytes (a Frame); 0 when it cannot be opened.
    static int checkType(char const* name);
    int open(char const* name);
    int open(char const* name, int mode); // any mode but 0 opens for writing and returns 0
    int open(Filename& name);
    bool isOpen() const;
    int close();
    int rewind();
    int next(); // positions the file after the current message

    // The next field, header and values; 0 at the end of the data or of the index. A message
    // that is refused (damaged, not decodable, without data) is passed over with a warning.
    int read(Grid& g);
    // The header of the next field without its values; the following read delivers it.
    int peek(Grid& g);
    // The first following field that `spec` asks for ('#k': the k-th from here),
    // converted to its units; 0 (g initialized) when none does.
    int read(GridSpec& spec, Grid& g);
    int read(char const* spec, Grid& g);
    // Fills the unset entries of a collection from the rest of the file; 0 when none was.
    int read(Grids& grids);
    // Edition 0/1 header and domain of the next product, without values or predefined grid.
    int getHeader(Grid& g);
    // Appends the grid as one edition 1 message (Lambert conformal grids only); 0 on any
    // failure, nothing half-written being left to count as a message.
    int write(Grid& g);
    int setValueBits(int bits);
    // Appends the low nbits bits of value to the message being written, most significant bit
    // first; the message goes to the file whole once it is complete.
    int writeBits(int value);

    // Finds the next message and reads its indicator section; 0 at the end of the data.
    int readHeader();
    int searchGRIB();

    // Buffered input of the current section.
    int readData(int n);
    int getByte(int i) const;
    int seekData(int n);
    long long tellData();
    // The next nbits-bit value of the packed data, through the spike filter; 0 once the
    // packed data are used up.
    unsigned readBits();
    void spikeCheck(long long x);
    int spikeFilter2(float* values, long long n, int width);
    // Edition 2: announces the next section (its number, or 0 at "7777" or on a bad length).
    int readSection();
    int skipSection();

    // Parameter lookups through the reader's cache.
    GribParam getVer1Param(int edition, int centre, int table, int param);
    GribParam getVer2Param(int centre, int discipline, int category, int param);

    // Header of a grid from a product header, and its two labels.
    int setPDB(GribPDB& p, Grid& g);
    int makeInfo(GribPDB& p, Grid& g);
    int makeDatim(Grid& g);

    // Editions 0 and 1, in the order of the sections.
    int readPDB(GribPDB& p);
    int readGDB(DomainVal& d);
    static int setDomain(int grid, DomainVal& d);
    int readBMB();
    bool checkBMB();
    int readBDB(Grid& g);

    // Edition 2 sections 1, 3 and 4, each after readSection announced it.
    int readIDS(GribPDB& p);
    int readGDS(DomainVal& d);
    int readPDS(GribPDB& p);

    // Edition 2 sections 5, 6 and 7.
    int readDRS();
    int readBMS();
    int readDS(Grid& g);
    // Any announced section of an edition 2 message but the data (7): sections 1 and 3 to 6
    // are read (a grid definition leaves its grid code in `gridCode`), the others passed over.
    int readHeaderSection2(int& gridCode);

    static float convIBMFloat(unsigned char const* b);
    static int convIBMFloat(float v, unsigned char* b);
    static int convScale(float x);
    // Edition 1 product definition parts, shared with GribPDB::decode: the level of octets
    // 10-12, the forecast time of octets 18-23, the full year of octets 13 and 25.
    static int level1(Level& level, int type, int o11, int o12);
    static int time1(ForeTime& f, int unit, int p1, int p2, int range, int n);
    static int year1(int yearOfCentury, int century);
    // The grid code of an edition 2 grid definition section held in memory.
    static int gridCodeOf(unsigned char const* s, long long len);
    static float convIEEEFloat(unsigned char const* b);
    static float convScale(unsigned char const* b);

    int getEdition() const { return edition; }
    int getDiscipline() const { return discipline; }
    int getFrameType() const { return frameType; }
    int getSectNum() const { return sectNum; }
    int getSectLen() const { return sectLen; }
    int getSectFlag() const { return sectFlag; }
    int getGridNum() const { return gridNum; }
    int getScanDir() const { return scanDir; }
    int getBoust() const { return boust; }
    int getMsgCount() const { return msgCount; }
    long long getMsgSize() const { return msgSize; }
    long long getGloc() const { return gloc; }
    long long getPloc() const { return ploc; }
    char const* getWmoHeader() const { return wmoHeader; }
    float getMissValue() const { return missValue; }
    int getMaxBad() const { return maxBad; }
    int getWrap() const { return wrap; }
    bool getUseHdr() const { return useHdr; }
    std::vector<int> const& getRowLen() const { return rowLen; }
    GribPDB& getPDB() { return pdb; }
    GribPacking const& getPacking() const { return packing; }
    DomainVal& getDomainVal() { return domain; }
    // The current message was refused (a section that does not fit, a packing that is not
    // decoded); the caller moves on with next().
    bool isBad() const { return bad; }
    int print() const;

private:
    static ParamWord<GribFile> const WORDS[];
    // Checked octets of the buffered section, counted from 1; an octet outside the section or
    // the bytes read is 0 and marks the section overrun.
    int oct(int o);
    int u2(int o);
    int u3(int o);
    unsigned u4(int o);
    int sm2(int o);
    int sm3(int o);
    int sm4(int o);
    bool isMissing4(int o);
    // Buffers a section of the given length after checking it against the message; 0 (with
    // a warning naming what) when it does not fit. A section whose body is read from the file
    // apart (packed data, a bitmap) buffers only its first hold octets, the header: copying the
    // body in as well would cost a copy of it and a shift for nothing.
    int bufferSection(long long len, int minLen, char const* what, int hold = BUF_SIZE);
    // A parameter the tables know joins the cache while it has room; r either way.
    GribParam remember(GribParam const& r);
    long long msgLeft(); // bytes of the message after the buffered position, less "7777"
    int dropSection();
    int refuse(char const* format, long long a, long long b);

    int readLine(char* line, int size);
    int nextHeading();
    int checkEnd();
    long long edition0Length();

    static constexpr long long WHOLE_PIECE = 65536;    // values a bulk unpack reads at a time (of 8)
    static constexpr long long SPLIT_VALUES = 1 << 20; // packed values from which threads share a bulk unpack
    static constexpr int SPLIT_THREADS = 4;

    int startBits(long long bytes);
    void resetSpike();
    int unpackRow(Grid& g, int row, int n);
    int unpackWhole(float* v, int nx, int ny, long long npoints, long long packed, long long bytes);
    long long unpackShared(GribPacking const& p, long long packed, long long start, long long bytes,
                           float* into);
    void scatterByBitmap(float const* in, float* v, long long npoints);
    int unpackThinnedRow(Grid& g, int row, int n, int nx);
    float unpackValue();
    int nextIndexLine(char* line, int size);
    int indexHeader(char const* line, Grid& g);
    int readField1(Grid& g);
    int readField2(Grid& g, bool wasPeeked);
    int peekField1(Grid& g);
    int peekField2(Grid& g);
    int endField();
    int placeValues(Grid& g, int width);
    int ensemble1(GribPDB& p);
    int notPlaced(int type);
    int gds1LatLon(DomainVal& d);
    int gds1Projected(DomainVal& d, int type);
    int bitmapPoints(long long npoints, long long& packed);
    int refuseSection(char const* format, long long a, long long b);

    int earthRadius(DomainVal& d);
    int gridCode(int templ);
    int gds2LatLon(DomainVal& d, int templ);
    int gds2Mercator(DomainVal& d);
    int gds2Polar(DomainVal& d, int templ);
    int rowLengths(int at, int ny, int count);
    int level2(GribPDB& p);
    int foreTime2(GribPDB& p, int templ, int process, int lengthAt, int endAt);
    int variable2(GribPDB& p, int templ, int kind);

    File dataFile;
    int mode;
    bool opened;
    File hdrFile;
    Date fileDate;
    GribPDB pdb;
    DomainVal domain;
    std::vector<GribParam> paramCache;
    VarName varName;
    int paramCount;
    bool useHdr;
    int wrap;
    int edition;
    int frameType;
    int discipline;
    int sectFlag;
    long long ploc;
    long long gloc;
    long long dloc;
    int fieldNum;
    char wmoHeader[WMO_SIZE];
    long long msgSize;
    int msgCount;
    bool peeked;
    int dataSize;
    long long dataOff;
    long long passOver; // bytes of a refused message whose end is known, from its start
    std::vector<unsigned char> buffer;
    float missValue;
    int sectNum;
    long long sectLen;
    bool cont;
    bool prevCont;

    // Decoding state of the sections.
    int scanDir;
    int capFlag;
    float curLat;
    int plPos;
    int thinned;
    int boust;
    std::vector<int> rowLen;
    float refValue;
    float binScale;
    float decScale;
    std::vector<unsigned char> bitmap;
    long long bitIndex;
    int bitmapLen;
    int bitmapUnused; // bits of the bitmap's last octet that are not points
    int levelCode;
    int gridNum;
    int curLen;           // usable bytes of the buffered section
    bool overrun;         // an octet beyond curLen was asked for
    bool bad;             // the current message was refused
    long long pointCount; // edition 2: data points the grid definition announces

    // Bit reader.
    int nbits;
    int bitCount;
    long long bytesRead;
    long mask;
    unsigned long bitAcc;
    long long bitBytes; // bytes the bit reader may still take from the file
    bool bitShort;      // the packed data ran out
    std::vector<unsigned char> bitBuf;
    int bitPos;
    int bitEnd;

    // Spike filter.
    int spikeFlags[SPIKE_RING];
    int badFlag;
    int spikeLimit;
    int maxBad;
    int valueCount;
    int prevValue;

    // Edition 2 packing and the buffers of the data section, kept between fields.
    GribPacking packing;
    std::vector<unsigned char> dataBytes;
    std::vector<float> unpacked;
    std::vector<std::vector<unsigned char>> shareBytes; // the other threads' pieces
    long long fileSize;
    int valueBits;                       // bits per value of written messages
    std::vector<unsigned char> outBytes; // the message being written
    unsigned long long outAcc;           // bits of it not yet a whole octet
    int outHeld;

    ModelName modelName;
};

} // namespace VYK

#endif
