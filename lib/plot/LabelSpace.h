#ifndef VYK_PLOT_LABELSPACE_H
#define VYK_PLOT_LABELSPACE_H

#include "geo/Rect.h"

#include <vector>

namespace VYK {

// The boxes of the labels, values and station models drawn so far on one picture. A new one
// that would overlap a box already taken is left out (or moved by its caller), so that
// neighbours never run together into a false reading ("102030", "MM225MM256").
class LabelSpace {
public:
    // The width of one character of the stroke font as a fraction of the text height (its
    // widest digits, with spacing).
    static constexpr float CHAR_WIDTH = 0.9f;
    // The same for letters, whose capitals (M, W) are wider than any digit.
    static constexpr float LETTER_WIDTH = 1.2f;

    void clear() { boxes.clear(); }
    bool isFree(Rect const& box) const;
    // Whether box is free; it is then taken.
    bool take(Rect const& box);
    // A box of width w and height h centred at (x, y), grown by gap on every side.
    static Rect around(float x, float y, float w, float h, float gap);
    // The box of a line of `chars` characters of text height h written at (x, y) with the
    // horizontal alignment halign (1 left, 2 centre, 3 right), centred on y, grown by gap.
    static Rect text(float x, float y, int chars, float h, int halign, float gap, float width = CHAR_WIDTH);

private:
    std::vector<Rect> boxes;
};

} // namespace VYK

#endif
