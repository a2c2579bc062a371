#ifndef VYK_GRAPHICS_IMAGE_H
#define VYK_GRAPHICS_IMAGE_H

#include "core/Date.h"
#include "geo/Domain.h"
#include "graphics/ImageColor.h"

#include <cstdint>
#include <memory>

namespace VYK {

class DateVal;
class DomainVal;
class File;
class FloatArray;
class RGB;
class String;

// The one raster type: satellite and radar images, picture files, device captures. A header
// (source, date, title), the pixel layout, an optional colour table, an optional table of the
// physical values of 8-bit pixels, cut-off ranges that govern smoothing, and the projection
// domain of the pixel grid.
//
// The pixel at column c, row r starts at byte r * bytesLine + c * bitsPixel / 8; rows are
// stored top row first. Every pixel access is checked against the pixel data actually held, so
// a header that does not match its data reads 0 and writes nothing.
class Image {
public:
    static constexpr int DATIM_SIZE = 50;
    static constexpr int INFO_SIZE = 80;
    static constexpr int NUM_VALUES = 256;
    static constexpr int NUM_CUTOFF = 7;
    // The most pixels a picture file may give: more is a garbled header, not a picture.
    static constexpr long long MAX_PIXELS = 1LL << 28;

    int source;
    int type;
    int version;
    char datim[DATIM_SIZE];
    Date date;
    char info[INFO_SIZE];
    int width;
    int height;
    int depth; // bits of information per pixel
    float resX;
    float resY;
    float offX;
    float offY;
    int bitsPixel; // storage bits per pixel: 8, 16, 24 or 32
    int bytesLine;
    int byteOrder; // 1 most significant byte first, 0 least significant first
    int colorType; // 0 direct through the masks, 1 indexed, 2 data values
    uint32_t redMask;
    uint32_t grnMask;
    uint32_t bluMask;
    int numColors;
    std::unique_ptr<ImageColor[]> colors;
    int transColor; // transparent pixel value, -1 none
    Domain domain;
    int lastOffset; // byte offset of the pixel addressed last
    int pixAve;     // 1: sampling blends neighbouring pixels
    int cutoff[NUM_CUTOFF];
    int cutBase; // a pixel value that belongs to every cut-off range
    int numCutoff;
    int numValues;
    std::unique_ptr<float[]> values;
    std::unique_ptr<unsigned char[]> data;

    Image();
    Image(const Image& other);
    Image& operator=(const Image& other);
    ~Image();

    int init();

    static int copyInfo(Image& to, const Image& from); // the header, not the pixels
    int copyInfo(Image& from);
    static int copyData(Image& to, const Image& from);
    int copyData(Image& from);
    static int copy(Image& to, const Image& from);
    int copy(Image& from);

    // Layout; bits per pixel becomes the depth and bytes per line width * depth / 8.
    int set(int width, int height, int depth);
    int set(Domain& d, int depth);
    int set(DomainVal& d, int depth);

    // Whether a picture of width × height can be what the rest of a file gives: within
    // MAX_PIXELS and within the pixels its bytes can code at pixelsPerByte a byte at most.
    // Readers ask before sizing anything from a header; a refusal is warned of, naming format.
    static int sizeFits(const char* format, long long width, long long height, long long bytes,
                        double pixelsPerByte);
    // The same for the bytes of a file from its current position to its end (a stream that
    // cannot tell them is bound by MAX_PIXELS alone).
    static int sizeFits(const char* format, long long width, long long height, File& rest,
                        double pixelsPerByte);
    static long long bytesLeft(File& f);
    // Deflate gives at most this many bytes for one: the ceiling of a compressed body.
    static constexpr double INFLATE_CEILING = 1032;
    // Whether a read that got `got` of `want` pixels got almost none of them (under 1 %): such
    // a body is no image, and readers refuse it where they keep any other short one.
    static bool almostNone(long long got, long long want) { return got * 100 < want; }
    int allocData(); // zero-filled bytesLine * height bytes; none when either is below 1
    bool validData() const;
    int clearData();
    long long getDataSize() const { return dataSize; }

    int allocColors(int n);

    int setSource(int v);
    int setType(int v);
    int setWidth(int v);
    int setHeight(int v);
    int setDepth(int v);
    int setBitsPixel(int v);
    int setBytesLine(int v);
    int setBytesLine(); // width * depth / 8
    int setColorType(int v);
    int setByteOrder(int v);
    int setRedMask(uint32_t m);
    int setGrnMask(uint32_t m);
    int setBluMask(uint32_t m);
    int setTransColor(int v);
    int setPixAve(bool on);

    int setDate(int seconds);
    int setDate(DateVal& d);
    int setDate(Date& d);
    Date getDate() const;
    int getDate(Date& d) const;
    int setDatim(const char* text); // cut to 49 characters
    int setDatim(String& text);
    const char* getDatim() const;
    int setInfo(const char* text); // cut to 79 characters
    int setInfo(String& text);
    const char* getInfo() const;

    int setDomain(DomainVal& d);
    int setDomain(Domain& d);
    int getDomain(Domain& d) const;
    Domain getDomain() const;
    DomainVal getDomainVal() const;
    int getDomainProj() const;
    Rect getLimits() const;
    float getDx() const;

    // Colour table; an index outside the table gives 0 and changes nothing.
    int setRed(int i, float v);
    int setGrn(int i, float v);
    int setBlu(int i, float v);
    int setColor(int i, float r, float g, float b);
    int setColor(int i, RGB& c);
    int setRGB(int i, RGB& c);
    int setColorVal(int i, int value);
    float getRed(int i) const;
    float getGrn(int i) const;
    float getBlu(int i) const;
    int getRGB(int i, RGB& c) const;
    int getColorVal(int i) const;

    // Pixels.
    int getVal(int col, int row);   // the raw stored value, 0 outside
    int getPixel(int col, int row); // 8-bit: the colour's device value; 16-bit: first byte high
    // The colour of a pixel; returns the raw value (0 for data values). A raw value beyond the
    // colour table takes the last entry, as getPixel() does; a zero mask gives 0 for its
    // component.
    int getRGB(int col, int row, RGB& c);
    bool isPixelTrans(int col, int row);
    int getRow(int row, unsigned char* buffer);
    int setPixel(int col, int row, int value);
    int setPixel(int value); // a byte at the last offset of an 8-bit image
    int setPixel(GridPoint g, int value);

    // Sampling at a fractional position, blending within cut-off ranges.
    int getPixel(float col, float row);
    int getPixel(GridPoint g);
    int getPixel(Point p);
    int getPixel(EarthPoint e);

    // Values of 8-bit pixels.
    int allocValues();
    int setValue(int index, float v);
    int setValues(FloatArray& a);
    float getValue(int index) const;
    float getValue(int col, int row);
    float getValue(float col, float row);
    float getValue(GridPoint& g);
    float getValue(Point& p);
    float getValue(EarthPoint& e);
    int getVal(EarthPoint& e);
    int getIndex(float v) const;
    int setValue(int col, int row, float v);

    int setCutoff(const char* text); // "base:value:value:value"
    int setCutoff(int n, int value);

    int tran(EarthPoint e, Point& p);
    int tran(Point p, EarthPoint& e);
    int tran(GridPoint g, Point& p);
    int tran(Point p, GridPoint& g);
    int tran(EarthPoint e, GridPoint& g);
    int tran(GridPoint g, EarthPoint& e);

    int print() const;
    int printInt() const;
    int printValues() const;
    int printColors() const;
    int printHist() const;
    int printData(EarthPoint& e);

private:
    long long dataSize; // bytes held in data

    long long offsetOf(int col, int row, int nbytes);
    ImageColor const* colorOf(long long raw) const;
    int sample8(float col, float row);
};

} // namespace VYK

#endif
