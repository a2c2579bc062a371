#ifndef VYK_SATELLITE_SATFILE_H
#define VYK_SATELLITE_SATFILE_H

#include "core/Date.h"
#include "core/File.h"
#include "graphics/GifFile.h"
#include "graphics/PngFile.h"
#include "graphics/TiffFile.h"
#include "satellite/AreaFile.h"
#include "satellite/GiniFile.h"
#include "satellite/ImgVykFile.h"
#include "satellite/SatCdfFile.h"
#include "satellite/SatKeyFile.h"
#include "satellite/SatScale.h"

namespace VYK {

class Filename;
class Image;

// The one way in to a satellite image of any kind: a type name or code picks the reader (or
// the first word of the file does), the per-kind settings are handed on after opening, and the
// image is read into an Image. Plain raw pixel files can also be written.
//
// Callers open first, then set the map-line removal, the calibration and the domain text,
// which depend on the type, then read.
class SatFile {
public:
    enum Type {
        NONE = 0,
        RAW = 1,
        IMG = 2,
        IMGZ = 3,
        GINI = 4,
        GINIZ = 5,
        GINIP = 6,
        NETCDF = 7,
        KEYHDR = 8,
        AREA = 9,
        TIFF = 10,
        GIF = 11,
        PNG = 12
    };

    SatFile();
    SatFile(char const* name, int mode, int type);
    SatFile(char const* name, int mode, char const* type);
    SatFile(Filename& name, int mode);
    SatFile(SatFile const&) = delete;
    SatFile& operator=(SatFile const&) = delete;
    ~SatFile();

    // The code of a type name; 0 with a warning for a name not known.
    static int getType(char const* name);
    // The type of a file by its first bytes: 2 or 3 for the own format, 7 for netCDF-4 (HDF5),
    // 4, 5 or 6 for a GINI product (raw, zlib or PNG body), 0 for anything else, -1 when it
    // cannot be read. The GINI types open whichever body the file has.
    static int checkType(char const* name);
    int getType() const { return type; }

    int open(char const* name, int mode, int type);
    int open(char const* name, int mode, char const* type);
    int open(Filename& name, int mode);
    bool isOpen() const { return opened; }

    int setMapRemove(int on);
    int setDomain(char const* text);
    int setCalibration(char const* text);

    int getHeader(Image& img);
    int read(Image& img);
    int read(char const* name, int type, Image& img);
    int read(char const* name, char const* type, Image& img);
    int read(Filename& name, Image& img);
    int write(Image& img);
    int write(char const* name, int type, Image& img);
    int rewind();
    int close();
    // What the pixels of the image read last stand for, as its reader tells (plain counts for
    // the picture formats).
    SatScale getScale() const;

private:
    void closeReader(int t);

    int type;
    int count;
    File raw;
    ImgVykFile own;
    GiniFile gini;
    AreaFile area;
    SatCdfFile cdf;
    SatKeyFile key;
    TiffFile tiff;
    GifFile gif;
    PngFile png;
    Date date;
    bool opened;
};

} // namespace VYK

#endif
