/*
 * Builds BUFR messages in memory for the tests. Bits packs values of any width up to 64 bits into
 * the data section, and bufrMessage wraps that data in sections 0, 1, 3, 4 and the closing "7777".
 * Each section is filled first and gets its length afterwards through put24, the total length last
 * of all. The data must hold the elements in the order and widths that the descriptors call for,
 * since nothing here checks it.
 */
#ifndef VYK_TESTS_UPPERAIR_BUFRBUILD_H
#define VYK_TESTS_UPPERAIR_BUFRBUILD_H

#include <cstdint>
#include <string>
#include <vector>

namespace vyktest {

// Bits of a data section, most significant first.
class Bits {
public:
    // Writes the low n bits of the value and drops higher ones. A new byte is opened when count is
    // a multiple of 8, so put(5, 3) on an empty object leaves the byte 0xA0 and the next value
    // starts at its fourth bit.
    Bits& put(uint64_t value, int n) {
        for (int i = n - 1; i >= 0; i--) {
            if (count % 8 == 0)
                bytes.push_back(0);
            if ((value >> i) & 1u)
                bytes.back() |= static_cast<uint8_t>(0x80u >> (count % 8));
            count++;
        }
        return *this;
    }
    // Adds no terminator and no padding: the caller fills the element's width, as "ABC " does for
    // 32 bits.
    Bits& text(std::string const& s) {
        for (char c : s)
            put(static_cast<uint8_t>(c), 8);
        return *this;
    }
    std::vector<uint8_t> bytes;
    int count = 0;
};

// Overwrites three bytes, most significant first; the string must already reach that far.
inline void put24(std::string& s, size_t at, size_t v) {
    s[at] = static_cast<char>((v >> 16) & 0xff);
    s[at + 1] = static_cast<char>((v >> 8) & 0xff);
    s[at + 2] = static_cast<char>(v & 0xff);
}

// A whole BUFR message of the given edition (3 or 4) with its descriptors (FXXYYY), data bits,
// number of subsets and section 3 flags (0x80 observed, 0x40 compressed).
inline std::string bufrMessage(int edition, std::vector<int> const& descriptors, Bits const& data,
                               int subsets = 1, int flags = 0x80, int masterVersion = 13) {
    // The flag for an optional section 2 stays 0 in both layouts, and section 3 follows section 1
    // directly.
    std::string s1 = edition == 4 ? std::string(22, '\0') : std::string(18, '\0');
    put24(s1, 0, s1.size());
    s1[5] = 98; // centre
    if (edition == 4) {
        s1[10] = 2;
        s1[13] = static_cast<char>(masterVersion);
        s1[15] = static_cast<char>(2024 >> 8);
        s1[16] = static_cast<char>(2024 & 0xff);
        s1[17] = 5;
        s1[18] = 1;
    } else {
        s1[8] = 2;
        s1[10] = static_cast<char>(masterVersion);
        s1[12] = 24;
        s1[13] = 5;
        s1[14] = 1;
    }
    std::string s3(7, '\0');
    s3[4] = static_cast<char>(subsets >> 8);
    s3[5] = static_cast<char>(subsets & 0xff);
    s3[6] = static_cast<char>(flags);
    for (int d : descriptors) {
        // Packs F, X and Y into 2, 6 and 8 bits: 301002 splits into 3, 1 and 2 and becomes 0xC102.
        int f = d / 100000, x = d / 1000 % 100, y = d % 1000;
        int v = (f << 14) | (x << 8) | y;
        s3 += static_cast<char>(v >> 8);
        s3 += static_cast<char>(v & 0xff);
    }
    // Sections are padded to an even size before the length is written, so the length counts the
    // padding byte.
    if (s3.size() % 2)
        s3 += '\0';
    put24(s3, 0, s3.size());
    std::string s4(4, '\0');
    s4.append(data.bytes.begin(), data.bytes.end());
    if (s4.size() % 2)
        s4 += '\0';
    put24(s4, 0, s4.size());
    std::string msg = "BUFR" + std::string(3, '\0') + static_cast<char>(edition) + s1 + s3 + s4 + "7777";
    put24(msg, 4, msg.size());
    return msg;
}

} // namespace vyktest

#endif
