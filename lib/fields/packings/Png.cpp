// PNG packing (template 5.41, and the older local 40010): the packed integers are the samples
// of one PNG image, one sample a value. Grey images of 1, 2, 4, 8 and 16 bits, RGB of 24 and
// RGBA of 32 bits (the channels as the bytes of one big-endian integer) are what the template
// allows; any other image is refused, never read as missing.
#include "core/Vyk.h"
#include "fields/packings/Packing.h"

#include <csetjmp>
#include <cstring>
#include <png.h>

namespace VYK {
namespace packings {

namespace {

struct Source {
    unsigned char const* data;
    size_t size;
    size_t pos;
};

void readSource(png_structp png, png_bytep out, size_t n) {
    Source* s = static_cast<Source*>(png_get_io_ptr(png));
    if (!s || s->pos + n > s->size)
        png_error(png, "PNG data cut short");
    std::memcpy(out, s->data + s->pos, n);
    s->pos += n;
}

void pngError(png_structp png, png_const_charp msg) {
    Vyk::outWarning("GribFile: PNG data refused: %s\n", msg);
    png_longjmp(png, 1);
}

void pngWarning(png_structp, png_const_charp msg) { Vyk::outDebug(4, "libpng: %s\n", msg); }

// The depths of the template as (colour type, bits per channel, bytes per sample).
bool sampleLayout(int colour, int depth, int& bytes) {
    if (colour == PNG_COLOR_TYPE_GRAY && (depth == 1 || depth == 2 || depth == 4 || depth == 8)) {
        bytes = 1; // unpacked to one byte a sample
        return true;
    }
    if (colour == PNG_COLOR_TYPE_GRAY && depth == 16)
        bytes = 2;
    else if (colour == PNG_COLOR_TYPE_RGB && depth == 8)
        bytes = 3;
    else if (colour == PNG_COLOR_TYPE_RGB_ALPHA && depth == 8)
        bytes = 4;
    else
        return false;
    return true;
}

// Decodes the image into raw (one sample after the other, big-endian bytes). Holds no C++
// object with a destructor, since libpng leaves it by longjmp on an error.
int decode(Source* src, std::vector<unsigned char>& raw, std::vector<png_bytep>& rows, png_uint_32& width,
           png_uint_32& height, int& bytes, long long npts) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, pngError, pngWarning);
    if (!png)
        return 0;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return 0;
    }
    int ok = 0;
    if (setjmp(png_jmpbuf(png)) == 0) {
        png_set_read_fn(png, src, readSource);
        png_read_info(png, info);
        int depth = 0, colour = 0, interlace = 0;
        png_get_IHDR(png, info, &width, &height, &depth, &colour, &interlace, nullptr, nullptr);
        Vyk::outDebug(2, "Width: %u\n", width);
        Vyk::outDebug(2, "Height: %u\n", height);
        Vyk::outDebug(2, "Depth: %d\n", depth);
        Vyk::outDebug(2, "Color Type: %d\n", colour);
        if (!sampleLayout(colour, depth, bytes))
            Vyk::outWarning("GribFile: PNG image of colour type %d and depth %d is not a GRIB packing\n",
                            colour, depth);
        else if (static_cast<long long>(width) * height < npts ||
                 static_cast<long long>(width) * height > npts + width)
            Vyk::outWarning("GribFile: PNG image of %lld samples for %lld values\n",
                            static_cast<long long>(width) * height, npts);
        else {
            if (depth < 8)
                png_set_packing(png);
            png_set_interlace_handling(png);
            png_read_update_info(png, info);
            size_t rowBytes = png_get_rowbytes(png, info);
            if (rowBytes == static_cast<size_t>(width) * bytes) {
                raw.resize(rowBytes * height);
                rows.resize(height);
                for (png_uint_32 r = 0; r < height; r++)
                    rows[r] = raw.data() + r * rowBytes;
                png_read_image(png, rows.data());
                ok = 1;
            }
        }
    }
    png_destroy_read_struct(&png, &info, nullptr);
    return ok;
}

} // namespace

int unpackPng(GribPacking const& p, unsigned char const* data, long long len, float* out) {
    if (p.nbits == 0 || len == 0) {
        fillConstant(p, out);
        return 1;
    }
    if (len < 8 || png_sig_cmp(data, 0, 8) != 0) {
        Vyk::outWarning("Not a PNG file\n");
        return 0;
    }
    Source src{data, static_cast<size_t>(len), 0};
    std::vector<unsigned char> raw;
    std::vector<png_bytep> rows;
    png_uint_32 width = 0, height = 0;
    int bytes = 0;
    if (!decode(&src, raw, rows, width, height, bytes, p.npts))
        return 0;
    double scale = p.binScale * p.decScale;
    double ref = p.refValue * p.decScale;
    unsigned char const* s = raw.data();
    for (long long i = 0; i < p.npts; i++, s += bytes) {
        uint32_t x = 0;
        for (int b = 0; b < bytes; b++)
            x = (x << 8) | s[b];
        out[i] = static_cast<float>(x * scale + ref);
    }
    return 1;
}

} // namespace packings
} // namespace VYK
