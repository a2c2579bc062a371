#ifndef VYK_PRODUCTS_REDBOOKTEXT_H
#define VYK_PRODUCTS_REDBOOKTEXT_H

namespace VYK {

// A text string (mode 5, submode 1) or plot-data string (submode 2) of a Redbook product at its
// grid position; plot-data strings code weather and cloud symbols among their characters.
class RedbookText {
public:
    static constexpr int MAX_CHARS = 300;

    float x, y;
    int offsetX, offsetY; // character strings only
    int blank;            // flag bit 7
    int reverse;          // flag bit 6
    int code;             // plot-data strings only
    int size;             // character size: 8, 16 or 24 (flag bits 0-2 of 0, 1, 2), else those bits
    unsigned char chars[MAX_CHARS + 1];
    int count;

    RedbookText();
    int init();
    // The flag byte's blank, reverse and size.
    int setFlag(int flag);
    // The characters, at most MAX_CHARS, without the pad byte that fills a word.
    int setChars(unsigned char const* from, int n);
};

} // namespace VYK

#endif
