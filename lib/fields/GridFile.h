#ifndef VYK_FIELDS_GRIDFILE_H
#define VYK_FIELDS_GRIDFILE_H

#include "core/ParamWords.h"
#include "fields/GribFile.h"
#include "fields/Grid.h"
#include "fields/GridVykFile.h"

namespace VYK {

class Filename;
class GridSpec;
class Grids;

// The one object through which programs and plots open a grid file without knowing its
// format: the first bytes tell the own format from netCDF and GRIB, and every call goes to
// the reader or writer of that format: the own format or GRIB (read in editions 0-2, written
// in edition 1); netCDF files are recognised but not opened.
class GridFile {
public:
    enum Type { UNKNOWN = 0, VYK = 1, VYK_BINARY = 2, NETCDF = 3, GRIB = 4 };
    static constexpr int CHECK_BYTES = 200; // how far into a file "GRIB" is looked for

    GridFile();
    explicit GridFile(char const* name);
    GridFile(char const* name, int mode, int type);
    explicit GridFile(Filename& name);
    GridFile(Filename& name, int mode, int type);
    GridFile(GridFile const&) = delete;
    GridFile& operator=(GridFile const&) = delete;
    ~GridFile();

    int init();
    static int checkType(char const* name); // a Type by the file's first bytes

    // mode 0 reads, 1 writes; type 0 detects the format (reading only).
    int open(char const* name, int mode, int type);
    int open(Filename& name, int mode, int type);
    int open(char const* name);
    int open(Filename& name);
    bool isOpen() const;
    int getType() const;
    int close();
    int rewind();

    // The next grid without consuming it: the following read delivers the same grid.
    int peek(Grid& grid);
    int read(Grid& grid);
    int readHdr(Grid& grid);
    int readData(Grid& grid);
    // The next grid that `spec` asks for ('#k' the k-th from here, counted from 0),
    // converted to its units; 0 when the file ends first.
    int read(Grid& grid, char const* spec);
    int read(GridSpec& spec, Grid& grid);
    int read(Grids& grids);
    int read(char const* name, int type, Grid& grid);
    int read(char const* name, Grid& grid);

    int write(Grid& grid);
    int write(char const* name, int type, Grid& grid); // no file is left behind on failure
    int write(char const* name, Grid& grid);           // the own format with binary data

    int setVer(int version);
    int setFormat(char const* format);
    int useHdrFile(bool use);
    int setMaxBad(int n);
    int setMissValue(float v);
    int setValueBits(int bits);
    int setParam(char const* list);
    int readParam(ParamWords& words);

private:
    static ParamWord<GridFile> const WORDS[];
    bool isOwn() const;
    bool isGribRead() const;
    int next(Grid& grid);
    int openGrib(char const* name, Filename* fname);

    int type;
    int mode;
    bool opened;
    bool hdrFile;
    GridVykFile vyk;
    GribFile grib;
    Grid held; // the grid a peek read ahead
    bool peeked;
};

} // namespace VYK

#endif
