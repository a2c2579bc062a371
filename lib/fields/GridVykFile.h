#ifndef VYK_FIELDS_GRIDVYKFILE_H
#define VYK_FIELDS_GRIDVYKFILE_H

#include "core/File.h"

#include <string>

namespace VYK {

class Grid;

// The system's own grid file "VYKGRID": grids one after another, each a short text header
// (version, date label, info label, field codes, domain) followed by its values as text, as
// big-endian binary floats, or (read only, version 3) as a reference to another file. The
// reader takes versions 1 to 4; the writer writes version 4.
class GridVykFile {
public:
    static constexpr int VERSION = 4;
    static constexpr int FORMAT_SIZE = 15;
    // The most points a header may announce (a 0.01 degree global grid holds 6.5e8): a
    // damaged size must not make the reader ask for all memory.
    static constexpr long long MAX_POINTS = 1LL << 30;

    enum DataMode { TEXT = 1, BINARY = 2, EXTERNAL = 3 };

    GridVykFile();
    explicit GridVykFile(char const* name);
    GridVykFile(char const* name, int mode, int type);
    GridVykFile(GridVykFile const&) = delete;
    GridVykFile& operator=(GridVykFile const&) = delete;
    ~GridVykFile();

    // mode 0 reads, 1 writes; type: the data mode (0 text); for reading, a header decides.
    int open(char const* name, int mode, int type);
    int open(char const* name);
    bool isOpen() const;
    int close();
    int setVer(int version); // only version 4 is written; 0 for any other
    // A printf format for one float of text data, such as "%10.3f"; 0 (and the format kept)
    // for a text that is not one float conversion.
    int setFormat(char const* format);

    int readHdr(Grid& grid);  // 0 at the end of the file and for a damaged header
    int readData(Grid& grid); // 0 unless every value was read
    int read(Grid& grid);
    int read(char const* name, int type, Grid& grid);
    int write(Grid& grid); // appends one grid to the open file
    int write(char const* name, int type, Grid& grid);

private:
    int readLine(char* buf, int size);
    int readExternal(Grid& grid);
    int writeValues(Grid& grid);

    File file;
    std::string name;
    int mode;
    int version;
    int openType; // the data mode open was given, for headers that do not name one
    int dataMode;
    char format[FORMAT_SIZE];
    bool opened;
};

} // namespace VYK

#endif
