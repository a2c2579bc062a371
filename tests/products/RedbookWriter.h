#ifndef VYK_TESTS_PRODUCTS_REDBOOKWRITER_H
#define VYK_TESTS_PRODUCTS_REDBOOKWRITER_H

#include <string>
#include <vector>

// Redbook graphic products written from the packet layout, for the reader's and the plot's
// tests.
namespace redbookwriter {

using Bytes = std::vector<unsigned char>;

inline void word(Bytes& b, int v) {
    b.push_back(static_cast<unsigned char>(v >> 8));
    b.push_back(static_cast<unsigned char>(v));
}

// One packet: the header (length in words, mode, submode) and the data padded to a word.
inline std::string packet(int mode, int submode, Bytes data) {
    if (data.size() % 2)
        data.push_back(0);
    int words = static_cast<int>(data.size() / 2 + 2);
    std::string s;
    s += static_cast<char>(words >> 8 & 0x3F);
    s += static_cast<char>(words & 0xFF);
    s += static_cast<char>(mode);
    s += static_cast<char>(submode);
    s.append(data.begin(), data.end());
    return s;
}

// The product definition block of product indicator pi, valid at month/day hour:minute.
inline std::string header(int pi, int month, int day, int hour, int minute) {
    Bytes d = {static_cast<unsigned char>(pi), 0, 1, 0, 3, 4};
    for (int i = 0; i < 6; ++i)
        word(d, 100 * i);
    d.push_back(static_cast<unsigned char>(month));
    d.push_back(static_cast<unsigned char>(day));
    d.push_back(static_cast<unsigned char>(hour));
    d.push_back(static_cast<unsigned char>(minute));
    return packet(4, 16, d);
}

inline std::string end() { return packet(1, 2, {}); }

// The transmission lines ahead of the packets.
inline std::string transmission() { return "\x01\r\r\n123 \r\r\nPYMA89 KWBC 281200\r\r\n"; }

inline std::string plotParam(int color) {
    return packet(1, 4, {0x81, 2, static_cast<unsigned char>(color), 0, 1, 1});
}

// A character string (submode 1) at grid x, y of size code 0, 1 or 2.
inline std::string charString(int x, int y, int size, std::string const& text) {
    Bytes d;
    word(d, x);
    word(d, y);
    d.push_back(0), d.push_back(0), d.push_back(static_cast<unsigned char>(size));
    d.insert(d.end(), text.begin(), text.end());
    return packet(5, 1, d);
}

// A plot-data string (submode 2) of codes.
inline std::string plotData(int x, int y, int size, Bytes const& codes) {
    Bytes d = {static_cast<unsigned char>(size), 0};
    word(d, x);
    word(d, y);
    d.insert(d.end(), codes.begin(), codes.end());
    return packet(5, 2, d);
}

// Linked relative vectors from (x, y): steps of (dx, dy), short when both fit 7 bits.
inline std::string linked(int x, int y, std::vector<std::pair<int, int>> const& steps) {
    Bytes d;
    word(d, x);
    word(d, y);
    for (auto const& [dx, dy] : steps) {
        if (dx >= -64 && dx < 64 && dy >= -64 && dy < 64) {
            d.push_back(static_cast<unsigned char>(0x80 | (dx & 0x7F)));
            d.push_back(static_cast<unsigned char>(dy & 0x7F));
        } else {
            word(d, dx & 0x1FFF);
            word(d, dy & 0x1FFF);
        }
    }
    return packet(4, 5, d);
}

// Absolute vectors: 4 leading bytes, then x, y and the new-line flag of each point.
inline std::string absolute(std::vector<std::vector<int>> const& points) {
    Bytes d = {0, 0, 0, 0};
    for (auto const& p : points) {
        word(d, p[0]);
        word(d, p[1] | (p[2] ? 0x2000 : 0));
    }
    return packet(4, 10, d);
}

} // namespace redbookwriter

#endif
