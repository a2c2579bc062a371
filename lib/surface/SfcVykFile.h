#ifndef VYK_SURFACE_SFCVYKFILE_H
#define VYK_SURFACE_SFCVYKFILE_H

#include "core/Date.h"
#include "core/File.h"
#include "surface/SfcFormat.h"

#include <string>

namespace VYK {

class SfcData;

// The system's own surface data file "VYKSFC": a two-line header (the format word and the
// file date as a date label) and one observation a line, in compact North American units
// (tenths of degrees Fahrenheit, hundredths of inches, reduced pressure codes) followed by
// tagged optional values and the terminator " $".
class SfcVykFile final : public SfcFormat {
public:
    SfcVykFile();
    explicit SfcVykFile(char const* name);
    SfcVykFile(char const* name, int mode);
    SfcVykFile(SfcVykFile const&) = delete;
    SfcVykFile& operator=(SfcVykFile const&) = delete;
    ~SfcVykFile() override;

    // 1 when the file begins with "VYKSFC", 0 for other content, -1 when it cannot be
    // opened or is empty.
    static int checkType(char const* name);

    // mode 0 read, 1 write (created or truncated), 2 append (to a missing, empty or own
    // file). 1 when open afterwards.
    int open(char const* name, int mode);
    // The same; this format has no compressed form.
    int open(char const* name, int mode, int compression) override;
    bool isOpen() const override;
    // 0 when it was not open or when buffered output could not be written (a full disk).
    int close() override;
    // Back to the first record of a file opened for reading.
    int rewind() override;
    int setDate(Date const& d) override;
    int getDate(Date& d) const override;
    // The date label of the header as read.
    char const* getDatim() const;

    // The next record: 1, or 0 at the end of the file or at an empty line.
    int read(SfcData& obs) override;
    // Appends one record line; 0 when the file is not open for writing, the record has no
    // station or the line (or the header before it) could not be written.
    int write(SfcData const& obs) override;

private:
    int writeHeader();
    bool streamFailed();
    bool atStart();
    bool readLine(std::string& line);

    int mode;
    int count; // records written; -1 while no header has been written
    File file;
    Date date;
    char label[30];
    bool opened;
};

} // namespace VYK

#endif
