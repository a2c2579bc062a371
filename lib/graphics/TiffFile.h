#ifndef VYK_GRAPHICS_TIFFFILE_H
#define VYK_GRAPHICS_TIFFFILE_H

#include "core/File.h"
#include "core/Swap.h"

#include <vector>

namespace VYK {

class Image;

// The first image of a TIFF file, uncompressed or PackBits, 8-bit or 24-bit in strips, with the
// domain of a latitude/longitude or Mercator GeoTIFF. Tiled images and files that do not hold
// every strip are refused. Writing TIFF is not supported.
class TiffFile {
public:
    static constexpr int MAX_DOUBLES = 12; // GeoKey double parameters that keys may refer to
    static constexpr int MAX_TIE = 16;     // values held of the tie point and transformation

    TiffFile();
    TiffFile(const char* name, int mode);
    TiffFile(TiffFile const&) = delete;
    TiffFile& operator=(TiffFile const&) = delete;
    ~TiffFile();

    // Mode 0 reads, 1 creates; the name is always a plain file.
    int open(const char* name, int mode);
    bool isOpen() const;
    int close();
    int read(Image& img);
    int write(Image& img); // writes nothing; returns 1
    int print() const;

private:
    struct Entry {
        int tag;
        int type;
        unsigned count;
        long long valuePos; // where the values are: in the entry or at its offset
    };

    int readEntry(long long pos, Entry& e);
    int readValues(Entry const& e, std::vector<double>& out, unsigned max);
    int readGeoKeys(Entry const& e);
    int readPixels(Image& img);

    File file;
    Swap swap;
    int mode;
    bool opened;
    // What the directory gave.
    int width;
    int height;
    int depth;
    int compression;
    int rowsPerStrip;
    int projSel;
    int transKind; // 0 none, 33922 tie point, 34264 model transformation
    std::vector<long long> strips;
    bool tiled;
    double scale[3];
    double tie[MAX_TIE];
    double doubles[MAX_DOUBLES];
    int centerLonIndex; // double parameter of the central longitude, -1 none
};

} // namespace VYK

#endif
