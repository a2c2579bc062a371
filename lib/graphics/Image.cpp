/*
 * Holds a raster picture with its geometry, colour table, optional value table and map domain. The
 * size fields are set first, allocData then makes a buffer to match, and pixel access goes through
 * offsetOf, which checks a position against both the size and the buffer. A raw pixel can be read
 * as a number, as a colour through the table or the masks, or as a data value through the value
 * table; getIndex makes the way back from value to pixel. Positions on the earth or in the
 * projection are first turned into grid coordinates by the domain.
 */
#include "graphics/Image.h"

#include "core/Const.h"
#include "core/File.h"
#include "core/FloatArray.h"
#include "core/StrLib.h"
#include "core/String.h"
#include "core/Vyk.h"
#include "geo/DomainVal.h"
#include "graphics/RGB.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace VYK {

namespace {

constexpr float MISSF = static_cast<float>(Const::MISS);
// Pixel buffers larger than this are refused: no image of the system comes near it, and a
// garbled header must not ask for all of memory.
constexpr long long MAX_DATA = 1LL << 31;

// Truncation toward zero of a pixel coordinate; NaN and huge values give a position that lies
// outside every image.
int toIndex(float v) {
    // The range test comes before the cast because converting a float that does not fit an int is
    // undefined.
    if (!(v > -1e9f && v < 1e9f))
        return -1;
    return static_cast<int>(v);
}

// Halves go up: 2.4 gives 2 and 2.5 gives 3.
int nearest(float v) { return toIndex(v + 0.5f); }

// (value AND mask) scaled by the mask into 0-1; a zero mask has no component.
float component(uint32_t value, uint32_t mask) {
    if (mask == 0)
        return 0;
    // The shift finds the lowest set bit of the mask. With mask 0xF800 and value 0x8000 the shift
    // is 11, giving 16 / 31, about 0.52.
    int shift = 0;
    while (!((mask >> shift) & 1u))
        ++shift;
    return static_cast<float>((value & mask) >> shift) / static_cast<float>(mask >> shift);
}

} // namespace

Image::Image() : dataSize(0) { init(); }

Image::Image(const Image& other) : dataSize(0) {
    init();
    copy(*this, other);
    // copy leaves lastOffset out, so it is carried over here; setPixel(int) on the new image then
    // writes to the same place as on the old one.
    lastOffset = other.lastOffset;
}

Image& Image::operator=(const Image& other) {
    if (&other != this) {
        copy(*this, other);
        lastOffset = other.lastOffset;
    }
    return *this;
}

Image::~Image() {}

// Returns the image to the empty state and frees its three tables. The defaults are most
// significant byte first (byteOrder 1), colours by table (colorType 1) and no transparent colour
// (-1).
int Image::init() {
    source = type = version = 0;
    datim[0] = 0;
    date.init();
    info[0] = 0;
    width = height = depth = 0;
    resX = resY = offX = offY = 0;
    bitsPixel = bytesLine = 0;
    byteOrder = 1;
    colorType = 1;
    redMask = grnMask = bluMask = 0;
    numColors = 0;
    colors.reset();
    transColor = -1;
    domain.init();
    lastOffset = 0;
    pixAve = 1;
    std::fill(std::begin(cutoff), std::end(cutoff), Const::MISS);
    cutBase = -1;
    numCutoff = 0;
    numValues = 0;
    values.reset();
    data.reset();
    dataSize = 0;
    return 1;
}

// Copies everything but the pixels and lastOffset; the colour and value tables are duplicated, so
// the images share no memory. The target keeps its old pixel buffer under the new size until
// copyData or allocData replaces it.
int Image::copyInfo(Image& to, const Image& from) {
    // Copying onto itself has to stop here, since the resets below would destroy the tables about
    // to be read.
    if (&to == &from)
        return 0;
    to.source = from.source;
    to.type = from.type;
    to.version = from.version;
    std::memcpy(to.datim, from.datim, sizeof to.datim);
    to.date = from.date;
    std::memcpy(to.info, from.info, sizeof to.info);
    to.width = from.width;
    to.height = from.height;
    to.depth = from.depth;
    to.resX = from.resX;
    to.resY = from.resY;
    to.offX = from.offX;
    to.offY = from.offY;
    to.bitsPixel = from.bitsPixel;
    to.bytesLine = from.bytesLine;
    to.byteOrder = from.byteOrder;
    to.colorType = from.colorType;
    to.redMask = from.redMask;
    to.grnMask = from.grnMask;
    to.bluMask = from.bluMask;
    to.numColors = 0;
    to.colors.reset();
    if (from.colors && from.numColors > 0) {
        to.colors.reset(new ImageColor[from.numColors]);
        std::copy(from.colors.get(), from.colors.get() + from.numColors, to.colors.get());
        to.numColors = from.numColors;
    }
    to.transColor = from.transColor;
    to.pixAve = from.pixAve;
    to.cutBase = from.cutBase;
    to.numCutoff = from.numCutoff;
    std::copy(std::begin(from.cutoff), std::end(from.cutoff), std::begin(to.cutoff));
    to.domain = from.domain;
    to.values.reset();
    to.numValues = 0;
    if (from.values) {
        to.values.reset(new float[NUM_VALUES]);
        // The whole table is copied, not just the first numValues entries, so the missing marks
        // behind them come along.
        std::copy(from.values.get(), from.values.get() + NUM_VALUES, to.values.get());
        to.numValues = from.numValues;
    }
    return 1;
}

int Image::copyInfo(Image& from) { return copyInfo(*this, from); }

int Image::copyData(Image& to, const Image& from) {
    if (&to == &from)
        return 0;
    to.data.reset();
    to.dataSize = 0;
    if (from.data && from.dataSize > 0) {
        to.data.reset(new unsigned char[from.dataSize]);
        std::memcpy(to.data.get(), from.data.get(), from.dataSize);
        to.dataSize = from.dataSize;
    }
    return 1;
}

int Image::copyData(Image& from) { return copyData(*this, from); }

int Image::copy(Image& to, const Image& from) {
    if (!copyInfo(to, from))
        return 0;
    return copyData(to, from);
}

int Image::copy(Image& from) { return copy(*this, from); }

// Sets rows without padding: 10 pixels of 24 bits make 30 bytes. A format that pads its rows must
// call setBytesLine(int) afterwards. The buffer is not touched, so allocData has to follow a
// change of size.
int Image::set(int w, int h, int d) {
    width = w;
    height = h;
    depth = d;
    bitsPixel = d;
    bytesLine = w * d / 8;
    return 1;
}

int Image::set(Domain& d, int dep) {
    domain = d;
    return set(d.nx, d.ny, dep);
}

int Image::set(DomainVal& val, int dep) {
    Domain d(val);
    return set(d, dep);
}

// Tells whether a picture size read from a file is believable before memory is requested for it.
// pixelsPerByte is the densest packing allowed: at 8 pixels per byte, 100 bytes allow 800 pixels,
// so 40 x 20 passes and 41 x 20 is refused.
int Image::sizeFits(const char* format, long long w, long long h, long long bytes, double pixelsPerByte) {
    if (w < 1 || h < 1) {
        Vyk::outWarning("%s: no picture of %lld x %lld\n", format, w, h);
        return 0;
    }
    // Dividing avoids the overflow that w * h could have; the test above keeps h from being zero,
    // and the product below is then known to fit.
    if (w > MAX_PIXELS / h) {
        Vyk::outWarning("%s: a picture of %lld x %lld is too large\n", format, w, h);
        return 0;
    }
    if (static_cast<double>(w * h) > static_cast<double>(std::max(bytes, 0LL)) * pixelsPerByte) {
        Vyk::outWarning("%s: %lld bytes cannot hold a picture of %lld x %lld\n", format, bytes, w, h);
        return 0;
    }
    return 1;
}

// Measures by seeking to the end and puts the file back where it was. The result is -1 when the
// position cannot be told or the file cannot seek, as with a pipe.
long long Image::bytesLeft(File& f) {
    long long here = f.tell();
    if (here < 0 || f.seek(0, SEEK_END) != 0)
        return -1;
    long long end = f.tell();
    f.seek(here, SEEK_SET);
    return std::max(0LL, end - here);
}

int Image::sizeFits(const char* format, long long w, long long h, File& rest, double pixelsPerByte) {
    long long bytes = bytesLeft(rest);
    // With an unknown length only the general limit counts: MAX_PIXELS bytes at one pixel each let
    // through whatever passes the overflow test.
    if (bytes < 0) {
        bytes = MAX_PIXELS;
        pixelsPerByte = 1;
    }
    return sizeFits(format, w, h, bytes, pixelsPerByte);
}

// Drops the old buffer and makes a zeroed one of bytesLine * height bytes. A size below one or
// above MAX_DATA leaves the image without a buffer, which validData reports.
int Image::allocData() {
    data.reset();
    dataSize = 0;
    // Widened before multiplying, as the product of two ints may not fit an int.
    long long n = static_cast<long long>(bytesLine) * height;
    if (bytesLine >= 1 && height >= 1 && n <= MAX_DATA) {
        data.reset(new unsigned char[n]());
        dataSize = n;
    }
    return 1;
}

bool Image::validData() const { return data != nullptr; }

int Image::clearData() {
    if (data)
        std::memset(data.get(), 0, dataSize);
    return 1;
}

// Replaces the table, so earlier colours are lost; a count below one leaves no table.
int Image::allocColors(int n) {
    colors.reset();
    numColors = 0;
    if (n < 1)
        return 0;
    colors.reset(new ImageColor[n]);
    numColors = n;
    return 1;
}

// These setters store the value and return 1. Those for size and layout do not resize the buffer,
// so they belong before allocData.
int Image::setSource(int v) { return source = v, 1; }
int Image::setType(int v) { return type = v, 1; }
int Image::setWidth(int v) { return width = v, 1; }
int Image::setHeight(int v) { return height = v, 1; }
int Image::setDepth(int v) { return depth = v, 1; }
int Image::setBitsPixel(int v) { return bitsPixel = v, 1; }
int Image::setBytesLine(int v) { return bytesLine = v, 1; }
int Image::setBytesLine() { return bytesLine = width * depth / 8, 1; }
int Image::setColorType(int v) { return colorType = v, 1; }
int Image::setByteOrder(int v) { return byteOrder = v, 1; }
int Image::setRedMask(uint32_t m) { return redMask = m, 1; }
int Image::setGrnMask(uint32_t m) { return grnMask = m, 1; }
int Image::setBluMask(uint32_t m) { return bluMask = m, 1; }
int Image::setTransColor(int v) { return transColor = v, 1; }
int Image::setPixAve(bool on) { return pixAve = on ? 1 : 0, 1; }

int Image::setDate(int seconds) { return date.set(static_cast<int64_t>(seconds)); }
int Image::setDate(DateVal& d) { return date.set(d); }
int Image::setDate(Date& d) {
    date = d;
    return 1;
}
Date Image::getDate() const { return date; }
int Image::getDate(Date& d) const {
    d = date;
    return 1;
}
int Image::setDatim(const char* text) {
    StrLib::copy(datim, sizeof datim, text);
    return 1;
}
int Image::setDatim(String& text) { return setDatim(text.get()); }
const char* Image::getDatim() const { return datim; }
int Image::setInfo(const char* text) {
    StrLib::copy(info, sizeof info, text);
    return 1;
}
int Image::setInfo(String& text) { return setInfo(text.get()); }
const char* Image::getInfo() const { return info; }

int Image::setDomain(DomainVal& val) {
    Domain d(val);
    return setDomain(d);
}

// Takes the size from the domain as well, along with bitsPixel and an unpadded bytesLine for the
// current depth. Callers that want another size or row length must set it afterwards.
int Image::setDomain(Domain& d) { return set(d, depth); }

int Image::getDomain(Domain& d) const {
    d = domain;
    return 1;
}
Domain Image::getDomain() const { return domain; }
DomainVal Image::getDomainVal() const { return domain.get(); }
int Image::getDomainProj() const { return domain.proj; }
Rect Image::getLimits() const { return domain.getLimits(); }
float Image::getDx() const { return domain.dx; }

int Image::setRed(int i, float v) {
    if (i < 0 || i >= numColors || !colors)
        return 0;
    colors[i].red = v;
    return 1;
}

int Image::setGrn(int i, float v) {
    if (i < 0 || i >= numColors || !colors)
        return 0;
    colors[i].green = v;
    return 1;
}

int Image::setBlu(int i, float v) {
    if (i < 0 || i >= numColors || !colors)
        return 0;
    colors[i].blue = v;
    return 1;
}

int Image::setColor(int i, float r, float g, float b) {
    if (i < 0 || i >= numColors || !colors)
        return 0;
    colors[i].red = r;
    colors[i].green = g;
    colors[i].blue = b;
    return 1;
}

int Image::setColor(int i, RGB& c) { return setColor(i, c.r, c.g, c.b); }
int Image::setRGB(int i, RGB& c) { return setColor(i, c.r, c.g, c.b); }

int Image::setColorVal(int i, int value) {
    if (i < 0 || i >= numColors || !colors)
        return 0;
    colors[i].value = value;
    return 1;
}

float Image::getRed(int i) const { return i >= 0 && i < numColors && colors ? colors[i].red : 0.0f; }
float Image::getGrn(int i) const { return i >= 0 && i < numColors && colors ? colors[i].green : 0.0f; }
float Image::getBlu(int i) const { return i >= 0 && i < numColors && colors ? colors[i].blue : 0.0f; }

int Image::getRGB(int i, RGB& c) const {
    if (i < 0 || i >= numColors || !colors)
        return 0;
    c.set(colors[i].red, colors[i].green, colors[i].blue);
    return 1;
}

int Image::getColorVal(int i) const { return i >= 0 && i < numColors && colors ? colors[i].value : 0; }

// Byte position of a pixel, or -1 when it is outside the picture, when pixels are smaller than a
// byte, or when its nbytes would pass the end of the buffer. Column 3 of row 2 at 24 bits with
// 32-byte rows is 2 * 32 + 3 * 3 = 73. A successful call also moves lastOffset, which
// setPixel(int) uses.
long long Image::offsetOf(int col, int row, int nbytes) {
    if (!data || col < 0 || row < 0 || col >= width || row >= height || bitsPixel < 8)
        return -1;
    long long off = static_cast<long long>(row) * bytesLine + static_cast<long long>(col) * (bitsPixel / 8);
    // Needed besides the size test, because the setters can change width, height or bytesLine
    // after the buffer was made.
    if (off < 0 || off + nbytes > dataSize)
        return -1;
    lastOffset = static_cast<int>(off);
    return off;
}

// The table entry for a raw pixel. Numbers beyond the table get its last entry instead of failing;
// null means there is no table.
ImageColor const* Image::colorOf(long long raw) const {
    if (!colors || numColors < 1)
        return nullptr;
    if (raw < 0 || raw >= numColors)
        return &colors[numColors - 1];
    return &colors[raw];
}

// The raw pixel as an unsigned number put together from its bytes: 0x12 0x34 reads as 0x1234 with
// byteOrder 1 and as 0x3412 with 0. A pixel that cannot be read gives 0, the same as a stored 0.
int Image::getVal(int col, int row) {
    int n = bitsPixel / 8;
    if (bitsPixel != 8 && bitsPixel != 16 && bitsPixel != 24 && bitsPixel != 32)
        return 0;
    if (n > 1 && byteOrder != 0 && byteOrder != 1)
        return 0;
    long long off = offsetOf(col, row, n);
    if (off < 0)
        return 0;
    unsigned char const* p = data.get() + off;
    uint32_t v = 0;
    if (byteOrder == 1 || n == 1)
        for (int k = 0; k < n; ++k)
            v = (v << 8) | p[k];
    else
        for (int k = n - 1; k >= 0; --k)
            v = (v << 8) | p[k];
    return static_cast<int>(v);
}

int Image::getPixel(int col, int row) {
    if (depth == 8) {
        long long off = offsetOf(col, row, 1);
        if (off < 0)
            return 0;
        int v = data[off];
        // With a colour table the result is the device value given by setColorVal, not the index;
        // without one it is the raw byte.
        ImageColor const* c = colorOf(v);
        return c ? c->value : v;
    }
    if (depth == 16) {
        long long off = offsetOf(col, row, 2);
        if (off < 0)
            return 0;
        return data[off] << 8 | data[off + 1];
    }
    return getVal(col, row);
}

// Returns the raw pixel and puts the colour into c, from the table for colorType 1 and from the
// masks for 0. For colorType 2, which has no colours, c keeps its initial state.
int Image::getRGB(int col, int row, RGB& c) {
    c.init();
    if (colorType == 2)
        return 0;
    int raw = getVal(col, row);
    if (colorType == 1) {
        ImageColor const* e = colorOf(static_cast<uint32_t>(raw));
        if (e)
            c.set(e->red, e->green, e->blue);
    } else if (colorType == 0) {
        uint32_t v = static_cast<uint32_t>(raw);
        c.set(component(v, redMask), component(v, grnMask), component(v, bluMask));
    }
    return raw;
}

bool Image::isPixelTrans(int col, int row) {
    int raw = getVal(col, row);
    if (transColor != -1 && raw == transColor)
        return true;
    ImageColor const* e = colorOf(static_cast<uint32_t>(raw));
    // A red of exactly -1 marks a table entry as transparent, in addition to the single
    // transColor.
    return e && e->red == -1.0f;
}

// Copies one row with its padding and returns the number of bytes, 0 on failure. The buffer must
// have room for bytesLine bytes.
int Image::getRow(int row, unsigned char* buffer) {
    if (!data || !buffer || row < 0 || row >= height || bytesLine < 1)
        return 0;
    long long off = static_cast<long long>(row) * bytesLine;
    if (off + bytesLine > dataSize)
        return 0;
    std::memcpy(buffer, data.get() + off, bytesLine);
    return bytesLine;
}

int Image::setPixel(int col, int row, int value) {
    if (!data || col < 0 || row < 0 || col >= width || row >= height)
        return 0;
    if (bitsPixel != 8 && bitsPixel != 16 && bitsPixel != 24 && bitsPixel != 32)
        return 1;
    int n = bitsPixel / 8;
    if (n > 1 && byteOrder != 0 && byteOrder != 1)
        return 1;
    long long off = offsetOf(col, row, n);
    if (off < 0)
        return 0;
    uint32_t v = static_cast<uint32_t>(value);
    unsigned char* p = data.get() + off;
    for (int k = 0; k < n; ++k) {
        // The value is taken apart from its lowest byte, so byteOrder 1 fills the pixel from its
        // last byte back. This mirrors getVal: 0x123456 is stored as 12 34 56, or as 56 34 12 with
        // byteOrder 0.
        int at = (byteOrder == 1 || n == 1) ? n - 1 - k : k;
        p[at] = static_cast<unsigned char>(v & 0xff);
        v >>= 8;
    }
    return 1;
}

// Overwrites the 8-bit pixel that was last located, by a read as well as by a write, which spares
// working out the position again. After getVal(col, row) it changes that same pixel.
int Image::setPixel(int value) {
    if (!data)
        return 0;
    if (bitsPixel != 8)
        return 1;
    if (lastOffset < 0 || lastOffset >= dataSize)
        return 0;
    data[lastOffset] = static_cast<unsigned char>(value & 0xff);
    return 1;
}

int Image::setPixel(GridPoint g, int value) { return setPixel(nearest(g.x), nearest(g.y), value); }

int Image::getPixel(float col, float row) {
    // A pixel covers half a cell either side of its centre, so the outer rows and columns are
    // sampled as well as the inner ones. Written so that NaN falls outside as well.
    if (!(col >= -0.5f && row >= -0.5f && col < width - 0.5f && row < height - 0.5f))
        return 0;
    if (depth == 24) {
        long long off = offsetOf(nearest(col), nearest(row), 3);
        if (off < 0)
            return 0;
        return data[off] << 16 | data[off + 1] << 8 | data[off + 2];
    }
    if (depth != 8)
        return 0;
    // Indices into a colour table are not averaged: the mean of entries 2 and 8 would be entry 5,
    // an unrelated colour. The nearest pixel is taken, as its index.
    if (colors && numColors > 0) {
        long long off = offsetOf(nearest(col), nearest(row), 1);
        return off < 0 ? 0 : data[off];
    }
    return sample8(col, row);
}

// Blends the four pixels around a position by their distance, keeping to one cutoff class so that
// values of different classes are not mixed.
int Image::sample8(float col, float row) {
    // Beyond the outer pixel centres the outer pixels themselves are the neighbours.
    col = std::clamp(col, 0.0f, static_cast<float>(width - 1));
    row = std::clamp(row, 0.0f, static_cast<float>(height - 1));
    int c0 = static_cast<int>(col);
    int r0 = static_cast<int>(row);
    // In the last column or row the neighbour is the pixel itself, which keeps the reads inside
    // the picture.
    int c1 = std::min(c0 + 1, width - 1);
    int r1 = std::min(r0 + 1, height - 1);
    long long o00 = offsetOf(c0, r0, 1);
    long long o01 = offsetOf(c1, r0, 1);
    long long o10 = offsetOf(c0, r1, 1);
    long long o11 = offsetOf(c1, r1, 1);
    if (o00 < 0 || o01 < 0 || o10 < 0 || o11 < 0)
        return 0;
    int p[4] = {data[o00], data[o01], data[o10], data[o11]};
    if (p[0] == p[1] && p[0] == p[2] && p[0] == p[3])
        return p[0];
    float fx = col - c0;
    float fy = row - r0;

    bool mixed = false;
    int baseMark = Const::MISS;
    if (numCutoff >= 1) {
        mixed = true;
        // Keeps cutoff[k + 1] within the array.
        int last = std::min(numCutoff, NUM_CUTOFF - 2);
        // Looks for one interval from a cutoff up to the next that holds all four pixels; cutBase
        // fits into any interval. If none is found, mixed stays true and the nearest pixel is
        // used.
        for (int k = 0; k <= last; ++k) {
            int lo = cutoff[k];
            int hi = cutoff[k + 1];
            bool all = true;
            for (int v : p)
                if (!((v >= lo && v < hi) || v == cutBase)) {
                    all = false;
                    break;
                }
            if (!all)
                continue;
            // Pixels equal to cutBase count as the lower end of the interval. With cutBase 255 and
            // a cutoff at 100, the pixels 255, 120, 120, 120 become 100, 120, 120, 120 and give
            // 115 in the middle.
            for (int& v : p)
                if (v == cutBase)
                    v = lo;
            baseMark = lo;
            mixed = false;
            break;
        }
    }
    if (!pixAve || mixed) {
        // Weights of 0 or 1 turn the blend below into a choice of one pixel; exactly halfway takes
        // the left or upper one.
        fx = fx > 0.5f ? 1.0f : 0.0f;
        fy = fy > 0.5f ? 1.0f : 0.0f;
    }
    // Pixels 10, 20, 30, 40 with fx 0.5 and fy 0.25 give 3.75 + 7.5 + 3.75 + 5 = 20. The added 0.5
    // makes the cast round to the nearest number.
    int v = static_cast<int>((1 - fy) * (1 - fx) * p[0] + (1 - fy) * fx * p[1] + (1 - fx) * fy * p[2] +
                             fx * fy * p[3] + 0.5f);
    // A result at the lower end of the interval is turned back into cutBase, undoing the
    // replacement above.
    if (baseMark != Const::MISS && v == baseMark)
        return cutBase;
    return v;
}

int Image::getPixel(GridPoint g) { return getPixel(g.x, g.y); }

int Image::getPixel(Point p) {
    GridPoint g;
    if (!domain.tran(p, g))
        return 0;
    return getPixel(g.x, g.y);
}

int Image::getPixel(EarthPoint e) {
    GridPoint g;
    if (!domain.tran(e, g))
        return 0;
    return getPixel(g.x, g.y);
}

// Only 8-bit images can have a table, since the pixel byte is the index into it. Entries start as
// missing, and any earlier table is dropped.
int Image::allocValues() {
    if (depth != 8)
        return 0;
    values.reset(new float[NUM_VALUES]);
    std::fill(values.get(), values.get() + NUM_VALUES, MISSF);
    numValues = 0;
    return 1;
}

int Image::setValue(int index, float v) {
    if (!values || index < 0 || index >= NUM_VALUES)
        return 0;
    values[index] = v;
    // numValues is one more than the highest index set, so entries may be filled in any order and
    // gaps stay missing.
    numValues = std::max(numValues, index + 1);
    return 1;
}

// Makes the table if there is none yet. Entries past the new count keep their old contents, but
// getIndex and the print methods stop at numValues; call allocValues first for a fresh table.
int Image::setValues(FloatArray& a) {
    if (!values && !allocValues())
        return 0;
    int n = std::min(a.getNum(), NUM_VALUES);
    for (int i = 0; i < n; ++i)
        values[i] = a.get(i);
    numValues = std::max(n, 0);
    return 1;
}

float Image::getValue(int index) const {
    if (!values || index < 0 || index >= NUM_VALUES)
        return MISSF;
    return values[index];
}

// Without a value table the raw pixel number itself is the value.
float Image::getValue(int col, int row) {
    int raw = getVal(col, row);
    if (!values)
        return static_cast<float>(raw);
    return getValue(raw);
}

float Image::getValue(float col, float row) { return getValue(toIndex(col), toIndex(row)); }

float Image::getValue(GridPoint& g) { return getValue(g.x, g.y); }

float Image::getValue(Point& p) {
    GridPoint g;
    if (!domain.tran(p, g))
        return values ? MISSF : 0.0f;
    return getValue(g.x, g.y);
}

float Image::getValue(EarthPoint& e) {
    GridPoint g;
    if (!domain.tran(e, g))
        return values ? MISSF : 0.0f;
    return getValue(g.x, g.y);
}

int Image::getVal(EarthPoint& e) {
    GridPoint g;
    if (!domain.tran(e, g))
        return 0;
    return getVal(nearest(g.x), nearest(g.y));
}

// Finds the entry i with values[i] <= v < values[i + 1], so the table should ascend. With 0, 10,
// 20 the value 15 gives 1, 20 and 25 give 2, and -5 gives 0. A value that falls beside a missing
// entry matches no interval and gets the last index. Without a table v is cut to 0-255 and its
// fraction dropped.
int Image::getIndex(float v) const {
    if (std::isnan(v))
        return 0;
    if (!values) {
        if (v < 0)
            return 0;
        if (v > 255)
            return 255;
        return static_cast<int>(v);
    }
    if (v < values[0] || numValues < 2)
        return 0;
    int n = std::min(numValues, NUM_VALUES);
    for (int i = 0; i < n - 1; ++i)
        if (values[i] != MISSF && values[i + 1] != MISSF && values[i] <= v && v < values[i + 1])
            return i;
    return n - 1;
}

int Image::setValue(int col, int row, float v) { return setPixel(col, row, getIndex(v)); }

// Reads the base pixel and up to three cutoffs: "255:100:180" sets cutBase 255 and the limits 0,
// 100, 180, 256. The old cutoffs are cleared first, so text without a leading number, or null,
// switches them off and returns 0.
int Image::setCutoff(const char* text) {
    int v[4];
    int n = text ? std::sscanf(text, "%d:%d:%d:%d", &v[0], &v[1], &v[2], &v[3]) : 0;
    std::fill(std::begin(cutoff), std::end(cutoff), Const::MISS);
    cutBase = -1;
    numCutoff = 0;
    if (n < 1)
        return 0;
    cutBase = v[0];
    numCutoff = n - 1;
    cutoff[0] = 0;
    for (int k = 1; k < n; ++k)
        cutoff[k] = v[k];
    // The closing limit of 256 lets the last interval include pixel 255.
    cutoff[numCutoff + 1] = 256;
    return 1;
}

// Sets one cutoff, counted from 0, and keeps the others and cutBase. On a fresh image (0, 100)
// gives the limits 0, 100, 256, and (1, 180) after it gives 0, 100, 180, 256.
int Image::setCutoff(int n, int value) {
    if (n < 0 || n > 4)
        return 0;
    cutoff[0] = 0;
    cutoff[n + 1] = value;
    if (numCutoff < n + 1)
        numCutoff = n + 1;
    cutoff[numCutoff + 1] = 256;
    return 1;
}

// All conversions are left to the domain, so they follow the latest set or setDomain.
int Image::tran(EarthPoint e, Point& p) { return domain.tran(e, p); }
int Image::tran(Point p, EarthPoint& e) { return domain.tran(p, e); }
int Image::tran(GridPoint g, Point& p) { return domain.tran(g, p); }
int Image::tran(Point p, GridPoint& g) { return domain.tran(p, g); }
int Image::tran(EarthPoint e, GridPoint& g) { return domain.tran(e, g); }
int Image::tran(GridPoint g, EarthPoint& e) { return domain.tran(g, e); }

int Image::print() const {
    Vyk::printf("Source: %d\n", source);
    Vyk::printf("Version: %d\n", version);
    Vyk::printf("Date: %s\n", datim);
    date.print();
    Vyk::printf("Info: %s\n", info);
    Vyk::printf("Type: %d\n", type);
    Vyk::printf("Size: %dx%d\n", width, height);
    Vyk::printf("Resolution: %.2fx%.2f\n", resX, resY);
    Vyk::printf("Offset: %.2fx%.2f\n", offX, offY);
    Vyk::printf("Depth: %d\n", depth);
    Vyk::printf("Bits per pixel: %d\n", bitsPixel);
    Vyk::printf("Bytes per line: %d\n", bytesLine);
    Vyk::printf("Bytes order: %d\n", byteOrder);
    Vyk::printf("Type of color: %d\n", colorType);
    Vyk::printf("Number of colors: %d (%p)\n", numColors, static_cast<void const*>(colors.get()));
    Vyk::printf("Transparent color: %d\n", transColor);
    Vyk::printf("Image domain: ");
    domain.print();
    if (values)
        Vyk::printf("Image has values\n");
    if (numCutoff > 0) {
        Vyk::printf("Cutoff-base: %d - %d ", cutBase, numCutoff);
        // Starts at 1 because entry 0 is the fixed lower limit; a cutoff that was never set shows
        // as a dash.
        for (int k = 1; k <= numCutoff && k < NUM_CUTOFF; ++k) {
            if (cutoff[k] == Const::MISS)
                Vyk::printf("- ");
            else
                Vyk::printf("%d ", cutoff[k]);
        }
        Vyk::printf("\n");
    }
    return 1;
}

int Image::printInt() const { return Vyk::printf("Data %p\n", static_cast<void const*>(data.get())); }

int Image::printValues() const {
    if (!values) {
        Vyk::printf("No values\n");
        return 0;
    }
    Vyk::printf("Num: %d\n", numValues);
    for (int i = 0; i < numValues && i < NUM_VALUES; ++i)
        if (values[i] != MISSF)
            Vyk::printf("%d %f\n", i, values[i]);
    return 1;
}

int Image::printColors() const {
    if (!colors || numColors < 1) {
        Vyk::printf("No colors\n");
        return 0;
    }
    for (int i = 0; i < numColors; ++i)
        Vyk::printf("%d %.2f %.2f %.2f = %d\n", i, colors[i].red, colors[i].green, colors[i].blue,
                    colors[i].value);
    return 1;
}

int Image::printHist() const {
    if (depth != 8 || bitsPixel != 8 || !data)
        return 0;
    long long hist[256] = {};
    for (long long r = 0; r < height; ++r)
        for (long long c = 0; c < width; ++c) {
            // Steps by bytesLine, so padding at the end of a row is not counted as pixels.
            long long off = r * bytesLine + c;
            if (off >= 0 && off < dataSize)
                ++hist[data[off]];
        }
    for (int v = 0; v < 256; ++v) {
        if (hist[v] == 0)
            continue;
        if (!values)
            Vyk::printf("%3d %6lld\n", v, hist[v]);
        else if (v < numValues)
            Vyk::printf("%3d [%8f] %6lld\n", v, values[v], hist[v]);
    }
    return 1;
}

int Image::printData(EarthPoint& e) {
    // The lookups take the point by non-const reference, so they get a copy and the caller's point
    // stays unchanged.
    EarthPoint copy = e;
    int ind = getVal(copy);
    copy = e;
    float v = getValue(copy);
    return Vyk::printf("Ind: %d Value: %f\n", ind, v);
}

} // namespace VYK
