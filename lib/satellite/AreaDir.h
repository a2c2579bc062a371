#ifndef VYK_SATELLITE_AREADIR_H
#define VYK_SATELLITE_AREADIR_H

namespace VYK {

// The 64-word directory at the start of an AREA image file, words numbered from 1. Numeric
// words are turned to host order as they are decoded; the memo, the fourth reserved word and
// the source and calibration type words are text and stay as stored.
class AreaDir {
public:
    static constexpr int SIZE = 256;
    static constexpr int WORDS = 53;

    AreaDir();

    // Decodes the directory bytes; bigEndian tells the file's byte order.
    int set(unsigned char const* bytes, bool bigEndian);
    // Word n (1 to 53) as stored after decoding, 0 outside.
    unsigned int word(int n) const { return n >= 1 && n <= WORDS ? words[n - 1] : 0; }
    int value(int n) const { return static_cast<int>(word(n)); }

    int status() const { return value(1); }
    int satId() const { return value(3); }
    int nominalDate() const { return value(4); }
    int nominalTime() const { return value(5); }
    int lineCorner() const { return value(6); }
    int elemCorner() const { return value(7); }
    int lines() const { return value(9); }
    int elems() const { return value(10); }
    int elemBytes() const { return value(11); }
    int lineRes() const { return value(12); }
    int elemRes() const { return value(13); }
    int bands() const { return value(14); }
    int linePrefix() const { return value(15); }
    int filtMap() const { return value(19); }
    int dataOffset() const { return value(34); }
    char const* comment() const { return memo; }
    char const* sourceType() const { return stype; }
    char const* calType() const { return ctype; }

    int print() const;

private:
    unsigned int words[WORDS];
    char memo[33];
    char stype[5];
    char ctype[5];
};

} // namespace VYK

#endif
