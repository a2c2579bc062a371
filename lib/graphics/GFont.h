#ifndef VYK_GRAPHICS_GFONT_H
#define VYK_GRAPHICS_GFONT_H

namespace VYK {

class Point;

// A stroke font: every character a small drawing of pen moves and pen draws, in units where
// x runs 0-127 and y upward (cell bottom 0, baseline 35, half line 85, cap line 140, top 160).
// Or, for a font text beginning with "#", the name and size of a device font.
//
// Font file: white-space separated tokens. A first integer other than 255 is followed by the
// character of the first glyph; then the glyph's points as x y pairs (x 0-127 draw to (x, y),
// 128-253 move to (x-128, y)); 255 ends a glyph and is followed by the next glyph's character;
// 254 ends the file. A file with more points than the table holds, that ends before 254 or
// holds a token that is not a point, keeps what was read before it and warns.
class GFont {
public:
    static constexpr int MAX_POINTS = 7500;
    static constexpr int NAME_SIZE = 100;
    static constexpr int END_GLYPH = 255;

    char name[NAME_SIZE]; // device font text of a "#" entry
    int type;             // 1 stroke font file, 2 device font
    int x[MAX_POINTS];
    int y[MAX_POINTS];
    int width[256];
    int start[256]; // first point of each character's glyph, -1 when none
    int height;     // device font size
    int cursor;     // next point of the selected character
    bool opened;

    GFont(); // reads "modern.fnt" from the current directory
    explicit GFont(const char* file);

    int init();
    int read(const char* file);

    bool setChar(char c);
    // The next point of the selected character: 1 draw to it, 2 move to it, 0 at the end.
    int get(Point& p);
    int getWidth(char c) const;
    int getInd(const char* name);
    int print() const;

private:
    int readStrokes(const char* file);
};

} // namespace VYK

#endif
