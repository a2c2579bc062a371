#ifndef VYK_RADAR_RCMVYKFILE_H
#define VYK_RADAR_RCMVYKFILE_H

#include "core/Date.h"
#include "core/File.h"

namespace VYK {

class Grid;
class Image;
class RcmData;

// The summary of one decoding run of radar coded messages, a text file: "VYKRAD", the date
// label, "RCM SUMMARY", the rows of the national mosaic that hold echoes (one character per
// pixel), then one record per radar site with its mode or status, maximum top, TVS,
// mesocyclones and storms in latitude and longitude.
class RcmVykFile {
public:
    static constexpr int LINE_SIZE = 200;

    RcmVykFile();
    RcmVykFile(char const* name, int mode);
    explicit RcmVykFile(char const* name);
    RcmVykFile(RcmVykFile const&) = delete;
    RcmVykFile& operator=(RcmVykFile const&) = delete;
    ~RcmVykFile();

    int open(char const* name, int mode); // 0 read, 1 write (the date set beforehand)
    int close();                          // 0 when writing failed
    bool isOpen() const { return opened; }

    int setDate(Date& d);
    int getDate(Date& d) const;

    int write(Image& img);
    int write(RcmData& r);

    int read(Image& img);
    int read(Grid& grid);
    int skipMosaic();
    int read(RcmData& r);

private:
    // Walks the mosaic lines up to the first site record, calling put(x, y, code) for every
    // echo character.
    template <class Put> int readMosaic(Put put);
    int nextLine(); // into line, newline removed; 0 at end of file

    File file;
    Date date;
    int mode;
    char line[LINE_SIZE];
    bool opened;
};

} // namespace VYK

#endif
