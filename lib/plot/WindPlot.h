#ifndef VYK_PLOT_WINDPLOT_H
#define VYK_PLOT_WINDPLOT_H

namespace VYK {

class Plot;
class Point;
class Wind;
class WindGlyph;

// The wind glyphs drawn at one plot point: the barb (WMO convention: pennant 50 kt, full barb
// 10 kt, half barb 5 kt, the speed rounded to the nearest 5 kt), the arrow and the storm
// track. Directions are where the wind or storm comes from, clockwise from north; points are
// plot coordinates with y up. Each drawing returns 1 when it drew, 0 for a missing or calm
// wind. The shape functions build the glyph without drawing it.
class WindPlot {
public:
    // A staff from `start` to `length` plot units from p toward the wind's direction. A
    // negative speed or a negative length puts the barbs on the other side of the staff, as
    // south of the equator; both together cancel.
    static int drawBarb(Plot& plot, Point& p, Wind& w, float length, float start);
    static int drawBarbMap(Plot& plot, Point& p, Wind& w, float length, float start);
    // head > 0: an arrow speed * scale long with a head growing with it; head < 0: an arrow
    // of fixed length `scale`, its head and the speed written beyond the tip; head 0: the
    // shaft alone.
    static int drawVect(Plot& plot, Point& p, Wind& w, float scale, float head);
    static int drawVectMap(Plot& plot, Point& p, Wind& w, float scale, float head);
    // A track `speed` plot units long toward where the storm moves, with nmajor - 1 major
    // ticks, nminor minor ticks between major positions and a head when head > 0.
    static int drawTrack(Plot& plot, Point& p, Wind& w, float size, float head, int nmajor, int nminor);

    static int barbShape(Point const& p, Wind const& w, float length, float start, WindGlyph& out);
    static int vectShape(Point const& p, Wind const& w, float scale, float head, WindGlyph& out);
    static int trackShape(Point const& p, Wind const& w, float size, float head, int nmajor, int nminor,
                          WindGlyph& out);
};

} // namespace VYK

#endif
