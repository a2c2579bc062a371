#ifndef VYK_SURFACE_SFCFILE_H
#define VYK_SURFACE_SFCFILE_H

#include "core/Date.h"
#include "surface/SfcCdfFile.h"
#include "surface/SfcVykFile.h"
#include "surface/SfcXmlFile.h"

namespace VYK {

class SfcData;

// The one handle through which surface observation files are read and written. It tells the
// formats apart by their first bytes or by a format word and passes each operation to the
// object of the active format.
class SfcFile {
public:
    // Formats.
    enum Type { VYK = 1, CDF = 2, XML = 3, XMLC = 4 };

    SfcFile();
    explicit SfcFile(char const* name);
    SfcFile(char const* name, int mode, int type);
    SfcFile(SfcFile const&) = delete;
    SfcFile& operator=(SfcFile const&) = delete;
    ~SfcFile();

    // The format of a file by its first bytes; 0 when none matches, -1 when the file cannot
    // be opened.
    static int checkType(char const* name);
    // The format of a format word ("vyk", "cdf", "xml", "xmlc", any letter case); 0 for any
    // other word.
    static int getType(char const* word);

    // mode 0 read, 1 write, 2 append. Type 0 detects the format of a file read or appended
    // to and writes the own text format; an explicit type opens the file in that format
    // whatever its content. 1 when open afterwards.
    int open(char const* name);
    int open(char const* name, int mode, char const* word);
    int open(char const* name, int mode, int type);
    bool isOpen() const;
    // 1, or 0 when what was written could not be completed (a full disk).
    int close();
    // Back to the first record of a file being read; 0 when the file cannot go back or is
    // open for writing. Nothing to do (1) while no file is open.
    int rewind();
    int getType() const;

    // The date the writers put in the file header; given to every format.
    int setDate(Date const& d);
    int getDate(Date& d) const;
    // The date label of an own text file's header, else an empty text.
    char const* getDatim() const;

    // 1 when a record was read; 0 at the end or when not open.
    int read(SfcData& obs);
    // 0 when not open for writing or when the record could not be written.
    int write(SfcData const& obs);

private:
    struct Format;

    int type;
    int mode;
    SfcVykFile vykFile;
    SfcCdfFile cdfFile;
    SfcXmlFile xmlFile;    // plain and compressed
    SfcFormat* objects[3]; // the three above, in the order the format table names them
    SfcFormat* active;     // the object of the type, kept after close as the type is
    Date date;
    bool opened;
};

} // namespace VYK

#endif
