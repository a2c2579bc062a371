/*
 * Collects the triangles, two-point lines and single text of a glyph and replays them onto a plot:
 * fills, then lines, then text, so strokes lie over filled parts. The add calls append, while a
 * second text replaces the first. Because init empties everything, one object can be rebuilt for
 * glyph after glyph.
 */
#include "plot/WindGlyph.h"

#include "core/Vyk.h"
#include "graphics/Graph.h"
#include "plot/Plot.h"

namespace VYK {

WindGlyph::WindGlyph() { init(); }

int WindGlyph::init() {
    fills.clear();
    lines.clear();
    textAt.init();
    text.clear();
    return 1;
}

int WindGlyph::addLine(Point a, Point b) {
    lines.push_back(Line{a, b});
    return 1;
}

int WindGlyph::addFill(Point a, Point b, Point c) {
    fills.push_back(Triangle{{a, b, c}});
    return 1;
}

int WindGlyph::setText(Point at, char const* s) {
    textAt = at;
    text.set(s);
    return 1;
}

int WindGlyph::drawOnce(Plot& plot) const {
    for (Triangle const& t : fills) {
        Points p;
        for (Point const& c : t.c)
            p.add(c);
        // The first corner is added again to close the outline: a, b, c go out as a, b, c, a.
        p.add(t.c[0]);
        plot.drawFill(p);
    }
    for (Line const& l : lines) {
        Point a = l.a, b = l.b;
        plot.drawLine(a, b);
    }
    if (text.valid()) {
        Point at = textAt;
        // The expansion stays at 1 after the call, unlike the drop shadow, which draw puts back.
        plot.getGraph().setTextExpansion(1.0f);
        plot.drawText(at, text.get());
    }
    return 1;
}

int WindGlyph::draw(Plot& plot) const {
    Graph& g = plot.getGraph();
    int shadow = g.getDropShadow();
    if (shadow) {
        drawOnce(plot);
        g.setDropShadow(0);
    }
    drawOnce(plot);
    g.setDropShadow(shadow);
    return 1;
}

int WindGlyph::print() const {
    Vyk::printf("WindGlyph: %d fills, %d lines\n", static_cast<int>(fills.size()),
                static_cast<int>(lines.size()));
    for (Triangle const& t : fills)
        Vyk::printf("  F %g,%g %g,%g %g,%g\n", t.c[0].x, t.c[0].y, t.c[1].x, t.c[1].y, t.c[2].x, t.c[2].y);
    for (Line const& l : lines)
        Vyk::printf("  L %g,%g %g,%g\n", l.a.x, l.a.y, l.b.x, l.b.y);
    if (text.valid())
        Vyk::printf("  T %g,%g %s\n", textAt.x, textAt.y, text.get());
    return 1;
}

} // namespace VYK
