#ifndef VYK_TESTS_RADAR_PRODUCTBUILDER_H
#define VYK_TESTS_RADAR_PRODUCTBUILDER_H

// Small radar products written byte by byte for the tests: a message header, a product
// description and one symbology layer of packets, so that each case shows the bytes it tests.

#include <string>
#include <vector>

namespace vyktest {

struct Bytes {
    std::string b;
    Bytes& h(int v) {
        b.push_back(static_cast<char>((v >> 8) & 255));
        b.push_back(static_cast<char>(v & 255));
        return *this;
    }
    Bytes& l(int v) {
        h((v >> 16) & 0xFFFF);
        return h(v & 0xFFFF);
    }
    Bytes& c(int v) {
        b.push_back(static_cast<char>(v & 255));
        return *this;
    }
    Bytes& s(std::string const& t) {
        b += t;
        return *this;
    }
};

struct ProductSpec {
    int code = 19;
    int source = 320;
    float lat = 33.172f;
    float lon = -86.770f;
    int heightFt = 759;
    int mode = 2;
    int vcp = 221;
    int levels[16] = {0x8002, 5, 10, 15, 20, 25, 30, 35, 40, 45, 50, 55, 60, 65, 70, 75};
    int params[10] = {0, 0, 5, 49, 0, 0, 0, 0, 0, 0}; // p3 = 5: elevation 0.5
    int offGraph = 0;
    int lengthAdjust = 0; // added to the message length written
};

// The product with the symbology layer bytes given (packets after the layer header).
inline std::string buildProduct(ProductSpec const& p, std::string const& packets) {
    Bytes layer;
    layer.h(-1).l(static_cast<int>(packets.size())).s(packets);
    Bytes symb;
    symb.h(-1).h(1).l(static_cast<int>(10 + layer.b.size())).h(1).s(layer.b);
    int total = 120 + static_cast<int>(symb.b.size());
    Bytes m;
    m.h(p.code).h(16438).l(7564).l(total + p.lengthAdjust).h(p.source).h(0).h(3);
    m.h(-1)
        .l(static_cast<int>(p.lat * 1000 + (p.lat < 0 ? -0.5f : 0.5f)))
        .l(static_cast<int>(p.lon * 1000 + (p.lon < 0 ? -0.5f : 0.5f)))
        .h(p.heightFt)
        .h(p.code)
        .h(p.mode)
        .h(p.vcp)
        .h(21149)
        .h(46)
        .h(16438)
        .l(7528)
        .h(16438)
        .l(7532)
        .h(p.params[0])
        .h(p.params[1])
        .h(1)
        .h(p.params[2]);
    for (int v : p.levels)
        m.h(v);
    for (int i = 3; i < 10; i++)
        m.h(p.params[i]);
    m.h(0).l(60).l(p.offGraph).l(0);
    return m.b + symb.b;
}

// A 16-level radial packet: each radial a start angle (degrees), a width and its run bytes.
struct Radial {
    float start;
    float width;
    std::vector<int> runs;
};
inline std::string radialPacket(int bins, std::vector<Radial> const& radials) {
    Bytes b;
    b.h(0xAF1F).h(0).h(bins).h(256).h(280).h(999).h(static_cast<int>(radials.size()));
    for (Radial const& r : radials) {
        std::vector<int> runs = r.runs;
        if (runs.size() % 2)
            runs.push_back(0);
        b.h(static_cast<int>(runs.size() / 2))
            .h(static_cast<int>(r.start * 10 + 0.5f))
            .h(static_cast<int>(r.width * 10 + 0.5f));
        for (int v : runs)
            b.c(v);
    }
    return b.b;
}

// A 16-level raster packet of the rows given (run bytes each).
inline std::string rasterPacket(std::vector<std::vector<int>> const& rows) {
    Bytes b;
    b.h(0xBA0F).h(0x8000).h(0x00C0).h(0).h(0).h(1).h(0).h(1).h(0).h(static_cast<int>(rows.size())).h(2);
    for (auto const& row : rows) {
        std::vector<int> runs = row;
        if (runs.size() % 2)
            runs.push_back(0);
        b.h(static_cast<int>(runs.size()));
        for (int v : runs)
            b.c(v);
    }
    return b.b;
}

// The same number of radials of one run byte each, evenly spaced from 0.
inline std::vector<Radial> evenRadials(int n, int run) {
    std::vector<Radial> r;
    for (int k = 0; k < n; k++)
        r.push_back({k * 360.0f / n, 360.0f / n, {run}});
    return r;
}

} // namespace vyktest

#endif
