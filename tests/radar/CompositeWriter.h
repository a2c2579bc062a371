#ifndef VYK_TESTS_RADAR_COMPOSITEWRITER_H
#define VYK_TESTS_RADAR_COMPOSITEWRITER_H

// Writes the two national composite formats byte by byte from their layouts, for the readers'
// and the radar plot's tests.
#include <cstdio>
#include <string>
#include <vector>

namespace vyktest {

inline std::string bytesOf(std::vector<int> const& v) {
    std::string s;
    for (int b : v)
        s += static_cast<char>(b);
    return s;
}

inline std::string nowradTag(int code) { return bytesOf({0x00, 0xF0, code}); }

// Runs of one value in the shortest packet form that codes them, as the composites do.
inline std::string nowradRun(int value, int n) {
    std::string s;
    while (n > 0) {
        int k = n > 65536 ? 65536 : n;
        if (k <= 13 && !(k == 1 && value == 0))
            s += static_cast<char>(((k - 1) << 4) | value);
        else if (k <= 256)
            s += bytesOf({0xE0 | value, k - 1});
        else
            s += bytesOf({0xD0 | value, (k - 1) & 255, (k - 1) >> 8});
        n -= k;
    }
    return s;
}

// The 80 characters of the identification block: the name, then the time at its offset.
inline std::string nowradIdent(bool master, char const* when) {
    std::string s = master ? "NOWrad Master" : "USRAD High Res Composite";
    s.resize(master ? 20 : 23, ' ');
    s += when;
    s.resize(80, ' ');
    return s;
}

struct NowradSpec {
    int rows = 3;
    int cols = 20;
    std::string ident = nowradIdent(true, "14:35 24-Dec-2026");
    char nav = 'C';
    // Longitude -100 and top latitude 50 degrees; 0.1 degree rows, 0.2 degree columns.
    std::vector<std::string> navLines = {"-1.745329 0.872665", "0 0.001745329 0.003490659"};
    std::vector<std::string> lines; // packet bytes of each line
};

inline std::string nowradFile(NowradSpec const& spec) {
    std::string s = nowradTag(0x09) + bytesOf({5}) + "NOWRD" + bytesOf({0});
    s += nowradTag(0x0A) + std::to_string(spec.rows) + " " + std::to_string(spec.cols) + "\n";
    s += nowradTag(0x03) + spec.ident;
    s += nowradTag(0x0B) + spec.nav;
    for (std::string const& l : spec.navLines)
        s += l + "\n";
    for (size_t i = 0; i < spec.lines.size(); ++i)
        s += nowradTag(0x0C) + bytesOf({static_cast<int>(i & 255), static_cast<int>(i >> 8)}) + spec.lines[i];
    return s + nowradTag(0x0D);
}

struct KavradSpec {
    char product = 'M'; // 'C' the six-level product
    int hour = 18, minute = 45, second = 0, day = 3, month = 7, year = 26;
    int resolution = 10;
    int number1 = 0x1234;
    int number2 = 0xABCD;
    std::string stream; // the run-length bytes, with or without the end byte 33
};

inline std::string kavradFile(KavradSpec const& spec) {
    std::string s(1996, '\x7F'); // what stands before the header is never read
    std::string h(52, ' ');
    h[14] = spec.product;
    char text[40];
    std::snprintf(text, sizeof text, "%02d%02d%02d%02d%02d%02d", spec.hour % 100, spec.minute % 100,
                  spec.second % 100, spec.day % 100, spec.month % 100, spec.year % 100);
    h.replace(16, 12, text, 12);
    h[38] = static_cast<char>(spec.resolution);
    h[42] = static_cast<char>(spec.number1 >> 8);
    h[43] = static_cast<char>(spec.number1 & 255);
    h[44] = static_cast<char>(spec.number2 >> 8);
    h[45] = static_cast<char>(spec.number2 & 255);
    return s + h + spec.stream;
}

} // namespace vyktest

#endif
