#ifndef VYK_SURFACE_SFCFORMAT_H
#define VYK_SURFACE_SFCFORMAT_H

#include "core/Date.h"

namespace VYK {

class SfcData;

// What the surface file front end needs of the object of one file format. Each format lives
// in its own class behind this interface, so that the front end passes every operation on to
// whichever object is active without knowing the formats apart.
class SfcFormat {
public:
    virtual ~SfcFormat() = default;

    // mode 0 read, 1 write, 2 append. compression is 2 for gzip-compressed output; formats
    // that have no compressed form ignore it. 1 when open afterwards.
    virtual int open(char const* name, int mode, int compression) = 0;
    virtual bool isOpen() const = 0;
    // 0 when not open or when what was written could not be completed.
    virtual int close() = 0;
    // Read mode: back to the first record; 0 in other modes.
    virtual int rewind() = 0;
    // The next record: 1, or 0 at the end.
    virtual int read(SfcData& obs) = 0;
    // 0 when the record could not be written.
    virtual int write(SfcData const& obs) = 0;
    virtual int setDate(Date const& d) = 0;
    virtual int getDate(Date& d) const = 0;
};

} // namespace VYK

#endif
