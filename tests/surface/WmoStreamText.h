#ifndef VYK_TESTS_SURFACE_WMOSTREAMTEXT_H
#define VYK_TESTS_SURFACE_WMOSTREAMTEXT_H

#include <cstdio>
#include <string>

namespace vyktest {

// A product as a feed sends it: SOH CR CR LF, the sequence number, the heading, the identifier
// line, the text lines, ETX.
inline std::string const SOH = "\x01\r\r\n";
inline std::string const NL = "\r\r\n";

inline std::string wmoProduct(int seq, std::string const& heading, std::string const& id,
                              std::string const& text) {
    char num[16];
    std::snprintf(num, sizeof num, "%03d", seq);
    return SOH + num + NL + heading + NL + id + NL + text + NL + "\x03";
}

} // namespace vyktest

#endif
