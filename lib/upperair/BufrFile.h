#ifndef VYK_UPPERAIR_BUFRFILE_H
#define VYK_UPPERAIR_BUFRFILE_H

#include "core/File.h"
#include "upperair/BufrCode.h"

#include <cstdint>
#include <string>
#include <vector>

namespace VYK {

class BufrData;

// A reader of WMO BUFR messages (editions 2 to 4), bare or inside bulletin framing: finds the
// next message, reads its identification, optional and description sections, expands the data
// descriptors with the local table "bufr.lup" of the database path, and decodes the data one
// descriptor at a time, subset after subset, with replication, the operators 2-01 (width),
// 2-02 (scale), 2-04 (associated fields), 2-05 (characters) and 2-06 (width of a local element)
// and code and flag table meanings. Compressed data sections are refused.
//
// Every count, length and offset read from a message is checked against what the section holds:
// a damaged message fails or ends its subset early, and nothing is read past a section.
class BufrFile {
public:
    static constexpr int BUFFER_SIZE = 10000;
    static constexpr int MAX_LOOPS = 20;
    static constexpr int CODE_STEP = 200;
    static constexpr int MAX_CODES = 50000;
    static constexpr int MAX_PASSES = 9;
    static constexpr int MAX_SEQUENCE = 100;
    static constexpr int CACHE_SIZE = 5;
    static constexpr int TEXT_SIZE = 201;
    enum FileKind { NONE = 0, STARS = 1, STREAM = 2, FOUR_STARS = 3, BARE = 4 };

    BufrFile();
    ~BufrFile();
    BufrFile(BufrFile const&) = delete;
    BufrFile& operator=(BufrFile const&) = delete;

    static int checkType(char const* name);
    int open(char const* name);
    bool isOpen() const;
    int close();

    int readHeader(); // the next message: 1 found, 0 not
    int readPDB();    // sections 1, 2 and 3
    int readIS();
    int readOS();
    int readDDS();
    int readDS();

    // The next item of the current subset; 0 when the subset is finished (or cannot go on).
    int readData(BufrData& item);
    // Starts the next subset; 0 when the one that just finished was the last.
    int nextDataset();

    int readData(int n); // makes n bytes available in the buffer; the fill count
    int getByte(int i);  // byte i of the buffer, -1 past the fill
    int seekData(int n); // drops the first n bytes of the buffer
    int readBits(int n); // next n (at most 31) bits of the data section; -1 at its end
    int searchBUFR();

    int searchCode(int x, int y, BufrCode& code);
    // The descriptors FXXYYY of sequence 3-x-y into list (room for MAX_SEQUENCE) and its name
    // (room for BufrCode::NAME_SIZE); their count, 0 when not found.
    int searchCodes(int x, int y, char* name, int* list);
    int searchDataCode(int x, int y, int value, char* text); // text: room for TEXT_SIZE

    int addCode(BufrCode& code);
    int insertCode(int i, BufrCode& code);
    int resizeCode(int n);

    int print() const;
    int printCodes() const;

    int getEdition() const;
    int getNumSubsets() const;
    int getSubset() const;
    int getNumCodes() const;
    BufrCode const& getCode(int i) const;
    int getCategory() const;
    int getSubcategory() const;
    int getMasterVersion() const;
    bool isCompressed() const;
    bool hasFailed() const; // the data section ended or broke off inside a subset

private:
    struct Loop {
        int start, end, done, count;
    };
    struct TableLine {
        int version;
        long long key;
        std::string rest;
    };
    struct Cached {
        long long key;
        char text[TEXT_SIZE];
        long stamp;
    };

    int readTable(char const* path);
    TableLine const* findLine(long long key) const;
    int skipBytes(long long n);
    bool endsWhereItSays();
    bool readRaw(int n, uint64_t& value);
    int findSequence(int i, int x, int y, int level);
    int expand();
    int computeSpans();
    int decodeElement(BufrCode const& c, BufrData& item);
    int replicationFactor(BufrData const& item);
    int printCategory() const;

    File file;
    File table;
    bool opened;
    int fileKind;
    int edition;
    long msgLength;
    long long lastHeader; // where the last header line began
    long long msgStart;   // where "BUFR" of the current message stands, -1 before one
    long long fileSize;   // 0 for an input whose end is not known
    unsigned char buffer[BUFFER_SIZE];
    int fill;
    int optional;
    int category;
    int subcategory;
    int bitsHeld;
    unsigned int valueHeld;
    long long dataLeft; // bytes of the data section not yet read
    bool exhausted;
    Loop loops[MAX_LOOPS];
    int top;
    int widthChange;
    int scaleChange;
    int associatedWidth;
    int masterVersion;
    std::vector<BufrCode> codes;
    int numCodes;
    int numDescriptors;
    int numSubsets;
    int subset;
    int codeIndex;
    long itemsInSubset;
    bool compressed;
    Cached cache[CACHE_SIZE];
    long useCount;
    std::vector<TableLine> lines;
};

} // namespace VYK

#endif
