#ifndef VYK_PLOT_WINDGLYPH_H
#define VYK_PLOT_WINDGLYPH_H

#include "core/String.h"
#include "geo/Point.h"

#include <vector>

namespace VYK {

class Plot;

// One wind glyph in plot coordinates: separate two-point lines, filled triangles and at most
// one text. The glyph is built whole before it is drawn, so a drop shadow can draw it twice
// and a caller can see exactly what a barb or arrow is made of.
class WindGlyph {
public:
    struct Line {
        Point a;
        Point b;
    };
    struct Triangle {
        Point c[3];
    };

    std::vector<Triangle> fills; // drawn first, in order
    std::vector<Line> lines;     // then these, in order
    Point textAt;
    String text;

    WindGlyph();
    int init();
    int addLine(Point a, Point b);
    int addFill(Point a, Point b, Point c);
    int setText(Point at, char const* s);
    bool empty() const { return fills.empty() && lines.empty() && !text.valid(); }

    // Draws with the plot's current attributes; with a drop shadow on, a shadowed pass goes
    // first and a plain one over it, and the shadow setting is restored.
    int draw(Plot& plot) const;
    int print() const;

private:
    int drawOnce(Plot& plot) const;
};

} // namespace VYK

#endif
