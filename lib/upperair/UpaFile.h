#ifndef VYK_UPPERAIR_UPAFILE_H
#define VYK_UPPERAIR_UPAFILE_H

#include "core/Date.h"
#include "upperair/UpaVykFile.h"

namespace VYK {

class String;
class UpaRawinData;

// The one way into upper-air data files: recognises the kind of a file from its first token
// and hands reading and writing of raw reports to the reader of that kind. Only the own text
// file is read and written; a netCDF file is recognised and has no reports.
class UpaFile {
public:
    enum Kind { UNREADABLE = -1, UNKNOWN = 0, VYK = 1, CDF = 2 };

    UpaFile();
    explicit UpaFile(char const* name);
    UpaFile(char const* name, int mode, int kind);
    UpaFile(UpaFile const&) = delete;
    UpaFile& operator=(UpaFile const&) = delete;
    ~UpaFile();

    // -1 when the file cannot be opened, 1 own text file, 2 netCDF, 0 anything else.
    static int checkType(char const* name);

    // mode 0 read, 1 write, 2 append; kind 0 recognises the kind (reading and appending only).
    // 0 when the file cannot be opened or is of no known kind.
    int open(char const* name, int mode, int kind);
    int open(char const* name);
    // 0 when what was written could not be flushed to the file.
    int close();
    int rewind();
    bool isOpen() const { return opened; }
    int getKind() const { return kind; }

    int setDate(Date const& d);
    int getDate(Date& d) const;
    Date getDate() const;
    char const* getDatestr() const;

    int readId(String& id);
    int read(UpaRawinData& report);
    int write(UpaRawinData& report);

private:
    int kind;
    UpaVykFile vyk;
    Date date;
    bool opened;
};

} // namespace VYK

#endif
