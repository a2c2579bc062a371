#ifndef VYK_RADAR_LEV2FILE_H
#define VYK_RADAR_LEV2FILE_H

#include "core/BZlib.h"
#include "core/Buffer.h"
#include "core/Date.h"
#include "core/File.h"

namespace VYK {

class Lev2Data;
class Lev2Info;

// A NEXRAD Level II volume (Archive II) read one message at a time: the 24-byte volume
// header, then either records of a 4-byte length and one bzip2 stream each, or (older files
// and some tools) the messages themselves uncompressed. Every message begins with a 12-byte
// channel terminal header; the fixed-length radar data message (type 1) and the generic
// message (type 31) yield a radial and the gates of reflectivity, velocity and spectrum width.
//
// A record is decompressed whole before its messages are read, so a message never spans two
// records. Lengths read from the file are checked against the bytes really there: a record
// longer than the rest of the file is read as far as it goes, a damaged bzip2 record ends the
// volume with a warning (the radials before it stay read), and a message or moment block that
// claims more than its record holds is cut at the record's end.
class Lev2File : public File {
public:
    static constexpr int HEADER_SIZE = 24;
    static constexpr int CTM_SIZE = 12;
    // Channel terminal header and message header: where a radial's own header begins.
    static constexpr int DATA_HEADER = 28;
    static constexpr int FIXED_LENGTH = 2432;
    // A real record is at most a few hundred kilobytes compressed and some megabytes
    // decompressed; anything beyond these limits is damage or a bomb.
    static constexpr int MAX_RECORD = 16 * 1024 * 1024;
    static constexpr int MAX_RECORD_OUT = 64 * 1024 * 1024;
    // Uncompressed volumes are read whole; the largest real ones are well below this.
    static constexpr int MAX_PLAIN_VOLUME = 256 * 1024 * 1024;

    Lev2File();
    Lev2File(char const* name, int type);
    ~Lev2File();

    int open(char const* name, int type);
    bool isOpen() const;
    int close();

    int setId(char const* id);
    int setCompress(int on);

    int getHeader(Lev2Info& info);
    int getBlock(Lev2Data& data);
    int nextBlock();
    int setDataType(int type);
    int getNumData() const;
    // The next gate of the selected moment; bytes go through a table of their values, the
    // per-gate cost of a whole volume being most of what the reader adds to decompression.
    float getData() {
        if (gate < numGates && wordBytes == 1) {
            gate++;
            return values[out.getBuf()[pos++]];
        }
        return getWord();
    }
    // The next gates of the selected moment, at most `n` of them, as getData() gives them one
    // by one: a whole radial per call keeps the per-gate cost to one table lookup. The number
    // of gates written.
    int getData(float* dest, int n);

    int getMessType() const { return messType; }
    int isCompressed() const { return compress; }
    int getRecords() const { return records; }

    // Low-level reading inside the current message; nothing is read past its end.
    int readData();
    int readBytes(unsigned char* out, int n);
    int bseek(int offset);
    int boffset(int n);
    int getByte();
    int getUByte();
    int getShort();
    int getUShort();
    int getLong();
    float getFloat();

private:
    int reset();
    int readRecord();
    int readPlain();
    bool recordsOfPlainMessages(unsigned char const* at, int n);
    int decompress(int length);
    int endVolume(char const* why);
    int readType1(Lev2Data& data);
    int readType31(Lev2Data& data);
    int readMoment(int block, int moment);
    int locateFromVolume(Lev2Info& info);
    bool firstMessageDecodes();
    int restart();
    float getWord();

    bool opened;
    int fileType;
    int compress; // records are bzip2 streams
    bool plainRead;
    bool ended;
    bool error;
    long long dataStart; // file offset of the first record
    Buffer in;
    Buffer out;
    BZlib bzlib;
    int records;
    int counter;

    int messStart;
    int messNext;
    int messEnd; // end of the current message's bytes in the buffer
    int messLength;
    int messType;
    int pos;

    char id[11];
    float lat;
    float lon;
    Date date;

    int dataType;
    int pointer[3]; // the three moments' blocks (type 31) or gates (type 1), message offsets
    int gates[3];
    int bits[3];
    float scale[3];
    float offset[3];
    int gate;     // gates of the selected moment read so far
    int numGates; // of the selected moment, cut to the message's bytes
    int wordBytes;
    float values[256]; // of each byte of the selected moment
    float valueScale;  // the scale and offset the table was built for
    float valueOffset;
};

} // namespace VYK

#endif
