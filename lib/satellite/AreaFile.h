#ifndef VYK_SATELLITE_AREAFILE_H
#define VYK_SATELLITE_AREAFILE_H

#include "core/File.h"
#include "core/String.h"
#include "satellite/AreaDir.h"
#include "satellite/AreaNav.h"
#include "satellite/Gvar.h"
#include "satellite/SatScale.h"

namespace VYK {

class Date;
class DomainVal;
class Image;

// Reader of AREA image files: the 64-word directory, a navigation block (GOES I-M "GVAR", or
// one of the map navigations PS, LAMB, MERC, RECT, MSAT, MOLL) and the image lines, into an
// 8-bit image with its title, date, value table and domain. Files in either byte order are
// read; a stream with sync marks gives its directory and navigation only.
//
// Results are 1 on success, 0 when the header cannot be read. Sizes are bounded before
// anything is allocated, by MAX_SIDE and by the elements the rest of the file holds; image lines
// that end early are kept as far as they go, with a warning, unless under 1 % of them came.
class AreaFile {
public:
    static constexpr int MAX_SIDE = 20000;
    static constexpr int MAX_PREFIX = 100000;
    static constexpr int GVAR_WORDS = 640;
    static constexpr int NAV_WORDS = 128;

    AreaFile();
    AreaFile(AreaFile const&) = delete;
    AreaFile& operator=(AreaFile const&) = delete;

    int open(char const* name);
    bool isOpen() const { return opened; }
    int rewind();
    int close();
    int setCalibration(char const* text);

    int readByte();
    unsigned int readWord();
    int getSync();

    int readHeader();
    int readHeader(Image& img);
    int readData(Image& img);
    int read(Image& img);

    int getImageDate(Date& d) const;
    long long getImageDate() const;
    int getComment(String& out) const;
    int calcDomain(DomainVal& v);

    AreaDir const& getDir() const { return dir; }
    AreaNav const& getNav() const { return nav; }
    Gvar const& getGvar() const { return gvar; }
    int getMode() const { return mode; }
    // What the pixels of the image read last stand for.
    SatScale const& getScale() const { return scale; }

    int print() const;
    int printNav() const;
    int printGvar() const { return 1; }

private:
    int readGvar();
    int readGeneric();

    enum Mode { STREAM = 0, HOST = 1, SWAPPED = 2 };

    File file;
    int mode;
    bool opened;
    bool headerOk;
    AreaDir dir;
    char navType[5];
    AreaNav nav;
    Gvar gvar;
    int pixelShift;
    String calibration;
    SatScale scale;
};

} // namespace VYK

#endif
