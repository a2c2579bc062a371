#ifndef VYK_SATELLITE_GINIFILE_H
#define VYK_SATELLITE_GINIFILE_H

#include "core/Buffer.h"
#include "core/Date.h"
#include "core/File.h"
#include "core/Zlib.h"
#include "satellite/SatScale.h"

#include <string>

namespace VYK {

class Image;

// Reader of GINI satellite products, the NOAAPORT image format: an optional WMO heading, the
// 512-byte product definition block (satellite, sector, channel, date, size, navigation), then
// one byte per pixel, stored raw (variant 1), as consecutive zlib streams (2) or as one 8-bit
// grey PNG (3). The image gets its date, a title from the satellite, sector and channel codes,
// the map domain of the block's navigation and, for the infrared channels, a value table of
// temperatures. Writing is not supported.
//
// Results are 1 on success and 0 on failure. A header that fails leaves nothing to read. A
// block claiming more pixels than the rest of the file can hold (a byte each, or the inflate
// ceiling of a compressed body) is refused before any pixel memory is taken; pixel data that
// end early are kept as far as they go, with a warning, unless under 1 % of them came.
class GiniFile {
public:
    enum Variant { RAW = 1, ZLIB = 2, PNG = 3 };
    static constexpr int BLOCK_SIZE = 512;
    static constexpr int MAX_SIDE = 20000;
    static constexpr int BUFFER_SIZE = 10000;

    GiniFile();
    GiniFile(char const* name, int variant);
    GiniFile(GiniFile const&) = delete;
    GiniFile& operator=(GiniFile const&) = delete;
    ~GiniFile();

    // The variant of a file by its content: zlib data or a PNG right after the block, or else
    // raw; 0 when the file cannot be read.
    static int checkVariant(char const* name);
    // The variant of a file whose first bytes are a GINI product (a product definition block
    // with a date and a size, raw, after a PNG or inflated from the first zlib stream); 0 for
    // any other file.
    static int recognise(char const* name);

    int open(char const* name, int variant);
    int open(char const* name, int mode, int variant);
    bool isOpen() const { return opened; }
    int rewind();
    int close();

    int readHeader(Image& img);
    int readData(Image& img);
    int read(Image& img);
    int write(Image& img);

    int print() const;
    // What the pixels of the image read last stand for.
    SatScale const& getScale() const { return scale; }

private:
    int readArea(unsigned char* area, int& have);
    int bodyFits(Image const& img);
    int inflateMore();
    int readRaw(Image& img, long long& got);
    int readZlib(Image& img, long long& got);
    int readPng(Image& img, long long& got);

    int variant;
    int mode;
    File file;
    Date date;
    Zlib zlib;
    Buffer in;
    Buffer out;
    bool opened;
    std::string name;
    SatScale scale;
    int skip; // inflated bytes still to drop before the pixels (the heading and the block)
};

} // namespace VYK

#endif
