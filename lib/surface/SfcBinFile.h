#ifndef VYK_SURFACE_SFCBINFILE_H
#define VYK_SURFACE_SFCBINFILE_H

#include "core/Date.h"
#include "core/File.h"

namespace VYK {

class SfcData;

// Surface observations as compact binary records for other software: a 22-character header
// "DATE:mm/dd/yy hh:mm:ss" with the file date, then one 64-byte record per observation of
// fixed-width texts and little-endian 16-bit integers, 9999 for a missing value. The format
// is written only; read() says so and returns 0.
class SfcBinFile {
public:
    static constexpr int HEADER_SIZE = 22;
    static constexpr int RECORD_SIZE = 64;
    static constexpr int MISSING = 9999;

    SfcBinFile();
    explicit SfcBinFile(char const* name);
    SfcBinFile(char const* name, int mode);
    SfcBinFile(SfcBinFile const&) = delete;
    SfcBinFile& operator=(SfcBinFile const&) = delete;
    ~SfcBinFile();

    static int checkType(char const* name); // any file is accepted: 1

    // mode 0 read (the header's date), 1 create, 2 append (no header is written).
    int open(char const* name, int mode);
    bool isOpen() const;
    int rewind();
    int close(); // 0 when buffered records could not be written
    int setDate(Date const& d);
    int getDate(Date& d) const;

    int write(SfcData const& obs); // 0 when not open for writing or the record could not be written
    int read(SfcData& obs);        // resets the observation; 0

    // The record of an observation.
    static int encode(SfcData const& obs, unsigned char record[RECORD_SIZE]);

private:
    int type;
    int mode;
    File file;
    Date date;
    bool opened;
};

} // namespace VYK

#endif
