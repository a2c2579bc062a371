#ifndef VYK_SATELLITE_IMGVYKFILE_H
#define VYK_SATELLITE_IMGVYKFILE_H

#include "core/Date.h"
#include "core/File.h"
#include "satellite/SatScale.h"

#include <string>

namespace VYK {

class DomainVal;
class Image;

// The system's own raster image file, "VYKIMG": a magic line, the date text, the title and the
// domain line, then in version 4 an optional table of the 256 physical values and an optional
// table of pixel cut-offs (big-endian), then one byte per pixel, raw, as independent zlib
// streams of 10000 pixels each ("Z"), or in a companion file named in the file ("*").
//
// Results are 1 on success and 0 on failure. Sizes in a header are bounded by MAX_SIDE and by
// what the rest of the file (or the companion file) can hold before anything is allocated; pixel
// data that end early are kept as far as they go, with a warning, unless under 1 % of them came.
class ImgVykFile {
public:
    static constexpr int MAX_SIDE = 20000;
    static constexpr int BLOCK = 10000; // pixels compressed into one zlib stream

    enum Flag { EXTERNAL = 1, COMPRESSED = 2, VALUES = 4, CUTOFFS = 8 };

    ImgVykFile();
    ImgVykFile(ImgVykFile const&) = delete;
    ImgVykFile& operator=(ImgVykFile const&) = delete;

    int setVer(int version);
    int getVer() const { return version; }
    int getFlags() const { return flags; }

    // Mode 0 reads (the file must begin "VYKIMG"), mode 1 writes with a compression code
    // (2 zlib, anything else raw). Names are always files, never commands or URLs.
    int open(char const* name, int mode, int code);
    int open(char const* name, int mode);
    int open(char const* name);
    bool isOpen() const { return opened; }
    int close();

    int readHeader(Image& img);
    int readData(Image& img);
    int read(Image& img);
    int read(char const* name, Image& img);

    // A whole file, stream closed after. An image with a colour table is written as its
    // colour indexes; one of another depth is indexed first. A file that could not be written
    // whole is removed.
    int write(Image& img);
    int write(char const* name, int code, Image& img);

    int print() const;

    // What the pixels of the image read last stand for.
    SatScale const& getScale() const { return scale; }

private:
    int readLine(char* line, int size);
    int readDomain(DomainVal& d);
    int readTables(Image& img);
    int readPixels(File& from, Image& img, long long& got);
    int inflatePixels(Image& img, long long& got);
    int writeDomain(Image& img);
    int writeTables(Image& img);
    int writePixels(Image& img);
    int fail();

    int code;
    int flags;
    int version;
    int mode;
    File file;
    Date date;
    bool opened;
    bool writeError;
    std::string name;
    SatScale scale;
};

} // namespace VYK

#endif
