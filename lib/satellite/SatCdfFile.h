#ifndef VYK_SATELLITE_SATCDFFILE_H
#define VYK_SATELLITE_SATCDFFILE_H

#include "core/Date.h"
#include "fields/NetCdfFile.h"
#include "satellite/SatScale.h"

namespace VYK {

class Image;

// Reader of satellite images stored in netCDF: level 1b radiances ("Rad"), sectorized cloud
// and moisture imagery ("Sectorized_CMI"), and the generic "data" and "Image" layouts. The
// image variable is scaled down to 256 levels, a value table gives temperatures where its units
// allow, and the file's grid mapping becomes the image's domain. Writing is not supported.
//
// Results are 1 on success and 0 on failure: a file without an image variable reads nothing.
class SatCdfFile {
public:
    enum Layout { UNKNOWN = 0, RAD = 1, DATA = 2, IMAGE = 3, CMI = 4 };
    // Rows read at once: a full disk never needs its whole variable in memory as shorts.
    static constexpr int ROW_BLOCK = 256;
    static constexpr int MAX_SIDE = 30000;

    SatCdfFile();
    explicit SatCdfFile(char const* name);
    SatCdfFile(char const* name, int mode);
    SatCdfFile(SatCdfFile const&) = delete;
    SatCdfFile& operator=(SatCdfFile const&) = delete;

    int open(char const* name, int mode);
    int open(char const* name);
    bool isOpen() const { return opened; }
    int close();
    // 1 when the file begins "CDF" (classic netCDF), 0 otherwise, -1 when it cannot be read.
    static int checkType(char const* name);

    int readHeader(Image& img);
    int readData(Image& img);
    int read(Image& img);
    int write(Image& img);

    int setDate(Date& d);
    int getDate(Date& d) const;

    // The largest raw value of the image variable and the divisor that brings it to 8 bits.
    int getMaxValue();
    static int pixelScale(int maxValue);

    // Dates of the "start_date_time" attribute: year, day of year and time run together
    // ("2017123120000"), or ISO 8601.
    static int parseStartDate(char const* text, Date& out);

    // What the pixels of the image read last stand for.
    SatScale const& getScale() const { return scale; }

private:
    int findLayout();
    int image() { return cdf.getVar(VARIABLES[layout]); }
    int makeTitle(Image& img);
    int makeDate(Image& img);
    int makeDomain(Image& img);

    static char const* const VARIABLES[5];

    int layout;
    int mode;
    NetCdfFile cdf;
    Date date;
    bool opened;
    SatScale scale;
};

} // namespace VYK

#endif
