/*
 * Builds small satellite product files in memory for tests. A Header holds the field values,
 * block() packs them into a 512-byte binary block, and pixels() computes an image of the size the
 * Header gives. raw(), zlib() and png() put the same block and pixels into three layouts, so one
 * Header describes equal content in each. deflate() and inflateAll() convert between plain bytes
 * and zlib streams, and save() puts a finished buffer on disk.
 */
#ifndef VYK_TESTS_SATELLITE_GINISUPPORT_H
#define VYK_TESTS_SATELLITE_GINISUPPORT_H

#include "core/Zlib.h"

#include <cmath>
#include <cstdio>
#include <png.h>
#include <string>
#include <vector>

namespace gini {

using Bytes = std::vector<unsigned char>;

// The fields of a product definition block the reader uses.
struct Header {
    int entity = 11, sector = 1, channel = 4;
    // Day, hour and minute agree with the 122240 in HEADING, so change both together.
    int year = 105, month = 9, day = 12, hour = 22, minute = 40, second = 0;
    int proj = 5; // 1 Mercator, 3 Lambert, 5 polar stereographic
    int nx = 24, ny = 16;
    double lat1 = 20, lon1 = -130;
    double lov = -105;               // Mercator: latitude of the last point
    double dx = 100000, dy = 100000; // tenths of a metre; Mercator: longitude of the last point
    double latin = 25;
    int flag = 0;
};

// Writes a signed angle as three bytes, high byte first, in units of 1/10000 degree. The sign is
// the top bit of the first byte and the rest is the magnitude, not two's complement: -130 gives
// 1300000, 0x13D620, stored as 93 D6 20. `at` counts from 1, so at = 24 fills b[23] to b[25].
inline void put3(Bytes& b, int at, double degrees) {
    long v = std::lround(std::fabs(degrees) * 10000);
    b[at - 1] = static_cast<unsigned char>(((v >> 16) & 0x7f) | (degrees < 0 ? 0x80 : 0));
    b[at] = static_cast<unsigned char>(v >> 8);
    b[at + 1] = static_cast<unsigned char>(v);
}

// Unsigned, with all 24 bits for the number, and `at` again counts from 1: 100000 is stored as 01
// 86 A0.
inline void putU3(Bytes& b, int at, double v) {
    long n = std::lround(v);
    b[at - 1] = static_cast<unsigned char>(n >> 16);
    b[at] = static_cast<unsigned char>(n >> 8);
    b[at + 1] = static_cast<unsigned char>(n);
}

inline Bytes block(Header const& h) {
    Bytes b(512, 0);
    int const bytes[] = {1, h.entity, h.sector, h.channel};
    for (int i = 0; i < 4; ++i)
        b[i] = static_cast<unsigned char>(bytes[i]);
    int const date[] = {h.year, h.month, h.day, h.hour, h.minute, h.second};
    for (int i = 0; i < 6; ++i)
        b[8 + i] = static_cast<unsigned char>(date[i]);
    b[15] = static_cast<unsigned char>(h.proj);
    b[16] = static_cast<unsigned char>(h.nx >> 8);
    b[17] = static_cast<unsigned char>(h.nx);
    b[18] = static_cast<unsigned char>(h.ny >> 8);
    b[19] = static_cast<unsigned char>(h.ny);
    put3(b, 21, h.lat1);
    put3(b, 24, h.lon1);
    put3(b, 28, h.lov);
    if (h.proj == 1)
        put3(b, 31, h.dx);
    else
        putU3(b, 31, h.dx);
    putU3(b, 34, h.dy);
    b[36] = static_cast<unsigned char>(h.flag);
    put3(b, 39, h.latin);
    return b;
}

// Pixel (c, r) of the test images.
inline int pixel(int c, int r) { return (c * 5 + r * 3) % 256; }

// Rows follow each other without padding, so zlib() and png() find row r at r * nx.
inline Bytes pixels(Header const& h) {
    Bytes p;
    for (int r = 0; r < h.ny; ++r)
        for (int c = 0; c < h.nx; ++c)
            p.push_back(static_cast<unsigned char>(pixel(c, r)));
    return p;
}

inline Bytes deflate(Bytes const& in) {
    // The 200 spare bytes leave room for a small input that grows when compressed; the unused end
    // is cut off below.
    Bytes out(in.size() + 200);
    VYK::Zlib z(0);
    z.set(const_cast<unsigned char*>(in.data()), static_cast<int>(in.size()), out.data(),
          static_cast<int>(out.size()));
    z.comp(4);
    out.resize(out.size() - z.getOutLeft());
    return out;
}

inline Bytes inflateAll(Bytes const& in) {
    Bytes out, piece(65536);
    VYK::Zlib z(1);
    size_t used = 0;
    while (used < in.size()) {
        z.set(const_cast<unsigned char*>(in.data()) + used, static_cast<int>(in.size() - used), piece.data(),
              static_cast<int>(piece.size()));
        int status = z.decomp();
        // Streams lie end to end, so the next pass starts at the first byte the decoder left
        // unread.
        used = in.size() - z.getInLeft();
        out.insert(out.end(), piece.begin(), piece.end() - z.getOutLeft());
        // The output is stored before this test, so bytes decoded ahead of an error are kept.
        if (status < 0 && status != -5)
            break;
    }
    return out;
}

inline void append(Bytes& to, Bytes const& b) { to.insert(to.end(), b.begin(), b.end()); }
inline void append(Bytes& to, std::string const& s) { to.insert(to.end(), s.begin(), s.end()); }

inline std::string const HEADING = "TIGE01 KNES 122240\r\r\n";

// A plain file: the heading (when given), the block, the pixels.
inline Bytes raw(Header const& h, std::string const& heading = HEADING) {
    // With the default header and heading the block starts at byte 21 and the pixels at byte 533.
    Bytes f;
    append(f, heading);
    append(f, block(h));
    append(f, pixels(h));
    return f;
}

// As sent on NOAAPORT: the heading, a stream of the heading and the block, then streams of
// `rowsPerStream` rows each and the WMO trailer.
inline Bytes zlib(Header const& h, int rowsPerStream = 3) {
    Bytes f, first;
    append(f, HEADING);
    append(first, HEADING);
    append(first, block(h));
    append(f, deflate(first));
    Bytes all = pixels(h);
    // By default 24 * 3 = 72 bytes: 16 rows make five streams of three rows and a sixth with the
    // one row left, hence the clamped end.
    size_t step = static_cast<size_t>(h.nx) * rowsPerStream;
    for (size_t at = 0; at < all.size(); at += step)
        append(f, deflate(Bytes(all.begin() + at, all.begin() + std::min(all.size(), at + step))));
    append(f, std::string("\r\r\n\003"));
    return f;
}

inline void pngWrite(png_structp png, png_bytep data, png_size_t n) {
    auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + n);
}

// The heading, the block and the pixels as one 8-bit grey PNG.
inline Bytes png(Header const& h) {
    Bytes f;
    append(f, HEADING);
    append(f, block(h));
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng passes its output to pngWrite, which appends it to f behind the heading and block.
    png_set_write_fn(png, &f, pngWrite, nullptr);
    png_set_IHDR(png, info, h.nx, h.ny, 8, PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    Bytes all = pixels(h);
    for (int r = 0; r < h.ny; ++r)
        png_write_row(png, all.data() + static_cast<size_t>(r) * h.nx);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return f;
}

inline void save(std::string const& path, Bytes const& b) {
    FILE* fp = std::fopen(path.c_str(), "wb");
    if (fp) {
        if (!b.empty())
            std::fwrite(b.data(), 1, b.size(), fp);
        std::fclose(fp);
    }
}

} // namespace gini

#endif
