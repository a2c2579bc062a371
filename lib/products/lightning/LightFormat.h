#ifndef VYK_PRODUCTS_LIGHTNING_LIGHTFORMAT_H
#define VYK_PRODUCTS_LIGHTNING_LIGHTFORMAT_H

#include "core/Date.h"
#include "core/File.h"

#include <cstdint>

namespace VYK {

class LightData;

// What a lightning format reader keeps between flashes: the open file, the last record's
// bytes, and, for the formats that send the time or the record count once per block, the
// running time and the place in the block.
struct LightStream {
    static constexpr int RECORD_SIZE = 32; // the longest record, 28 bytes of NLDN blocks
    static constexpr int LINE_SIZE = 300;

    File file;
    unsigned char record[RECORD_SIZE];
    char line[LINE_SIZE];
    Date running;
    int blockRead;  // records read in the current block
    int blockCount; // records the block announces
    int blockState; // the format's own stage in its block structure; 0 at the start

    LightStream() : record{}, line{}, blockRead(0), blockCount(0), blockState(0) {}
    int reset() {
        blockRead = blockCount = blockState = 0;
        running.init();
        return 1;
    }
    // Exactly n bytes (at most RECORD_SIZE) into record; 0 at the end or on a short read.
    int readRecord(int n) { return n <= RECORD_SIZE && file.read(record, n) == n ? 1 : 0; }
    // One byte, or -1 at the end.
    int readByte() {
        unsigned char b;
        return file.read(&b, 1) == 1 ? b : -1;
    }
    // The next line of at most size - 1 characters (size at most LINE_SIZE); 0 at the end.
    int readLine(int size) { return file.getLine(line, size < LINE_SIZE ? size : LINE_SIZE) > 0 ? 1 : 0; }
};

// One lightning format: its number, the type word that names it (tested on its first
// `prefix` characters), what opening does after the file opened, and the reading of one flash
// (1 per flash, 0 at the end of the data).
struct LightFormat {
    int number;
    char const* word;
    int prefix;
    int (*open)(LightStream& s);
    int (*read)(LightStream& s, LightData& flash);
};

// The formats in the order their type words are tested (so "uspln-t" comes before "uspln").
LightFormat const* lightFormats(int& count);
// The format of a number; null when there is none.
LightFormat const* findLightFormat(int number);

namespace lightning {

inline int32_t be32(unsigned char const* p) {
    return static_cast<int32_t>(uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]);
}
inline int32_t le32(unsigned char const* p) {
    return static_cast<int32_t>(uint32_t(p[3]) << 24 | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0]);
}
inline int16_t be16(unsigned char const* p) { return static_cast<int16_t>(p[0] << 8 | p[1]); }
inline int16_t le16(unsigned char const* p) { return static_cast<int16_t>(p[1] << 8 | p[0]); }

// The time word of the block formats (little-endian): seconds in bits 0-5, minute 6-11, hour
// 12-16, and from bit 17 the day counted from 3712 days before 1 January 1970 (day 1).
int64_t blockTime(uint32_t word);
// A calendar time read field by field, refused (0) when a field is out of its range.
int setCalendarDate(LightData& flash, int year, int month, int day, int hour, int minute, float second);

int noOpen(LightStream& s);
int openAlbany(LightStream& s);
int readAlbany(LightStream& s, LightData& flash);
int readVykBin(LightStream& s, LightData& flash);
int readKav(LightStream& s, LightData& flash);
int readNoaa(LightStream& s, LightData& flash);
int readGais(LightStream& s, LightData& flash);
int readGaiAsc(LightStream& s, LightData& flash);
int openUspln(LightStream& s);
int readUspln(LightStream& s, LightData& flash);
int readUsplnText(LightStream& s, LightData& flash);
int readUsplnBin(LightStream& s, LightData& flash);
int readVaisAsc(LightStream& s, LightData& flash);
int readNldnAsc(LightStream& s, LightData& flash);

} // namespace lightning

} // namespace VYK

#endif
