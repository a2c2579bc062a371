/*
 * Draws lines, curves, fills, text, marks and images on the current panel. Earth and grid
 * positions are first projected through the panel's domain and then handed to the overload for
 * plot positions, which checks the current colour with visible and passes the work to graph. In
 * the domain's transformation, lists of points end in drawWrapped, which adds the second copy of a
 * figure that crosses the wrap edge. Colours must be set beforehand, as the calls here use the
 * current ones.
 */
#include "plot/Plot.h"

#include "core/Const.h"
#include "geo/Spline.h"
#include "graphics/Image.h"
#include "graphics/ImageFile.h"
#include "graphics/ImageRemap.h"
#include "plot/PlotParts.h"

#include <cstdarg>

namespace VYK {

using namespace PlotParts;

namespace {

// The plot position of an earth or grid position, or of every point of a list, in `d`. A
// position the domain cannot project comes out as (MISS, MISS) and is passed on like any other.
template <typename To, typename From> To project(Domain& d, From& in) {
    To p;
    d.tran(in, p);
    return p;
}

} // namespace

int Plot::drawLine(float x1, float y1, float x2, float y2) {
    if (!visible(lineColor))
        return 0;
    return graph.drawLine(x1, y1, x2, y2);
}

int Plot::drawLine(Point& a, Point& b) {
    if (!visible(lineColor))
        return 0;
    if (graph.getTran() != 1) {
        graph.drawLine(a, b);
        return 1;
    }
    Domain& d = panels[curPanel].domain;
    int dir = d.wrapLine(a, b);
    // The crop works on copies because offsetLine below needs the uncut ends to build the second
    // copy.
    Point a1 = a, b1 = b;
    cropLine(a1, b1);
    graph.drawLine(a1, b1);
    if (dir != 0) {
        d.offsetLine(a, b, dir);
        Point a2 = a, b2 = b;
        cropLine(a2, b2);
        graph.drawLine(a2, b2);
    }
    return 1;
}

int Plot::drawLine(EarthPoint& a, EarthPoint& b) {
    Domain& d = panels[curPanel].domain;
    Point p = project<Point>(d, a), q = project<Point>(d, b);
    return drawLine(p, q);
}

int Plot::drawLine(GridPoint& a, GridPoint& b) {
    Domain& d = panels[curPanel].domain;
    Point p = project<Point>(d, a), q = project<Point>(d, b);
    return drawLine(p, q);
}

int Plot::cropLine(Point& a, Point& b) {
    if (getProj() != 2)
        return 0;
    // The slope is taken from copies of both ends, since cut overwrites one of them. From (170, 0)
    // to (190, 10) the end b moves to (180, 5).
    Point oa = a, ob = b;
    auto cut = [&](Point& end, float x) {
        end.y = oa.y + (ob.y - oa.y) * (x - oa.x) / (ob.x - oa.x);
        end.x = x;
        return 1;
    };
    if (a.x < -180)
        return cut(a, -180);
    if (a.x > 180)
        return cut(a, 180);
    if (b.x < -180)
        return cut(b, -180);
    if (b.x > 180)
        return cut(b, 180);
    return 0;
}

// Edits the list in place, in projection 2 only: outside points are dropped, except that the one
// next to an inside point moves onto the edge. The x values 170, 190, 200, 190, 170 become 170,
// 180, Const::MISS, 180, 170, two runs with a gap at which drawPieces breaks the line.
int Plot::cropLine(Points& p) {
    if (getProj() != 2)
        return 0;
    auto inside = [&](int i) {
        float x = p.get(i).x;
        return x != Const::MISS && x >= -180 && x <= 180;
    };
    auto moveOnto = [&](int k, int other) {
        Point a = p.get(k), b = p.get(other);
        float x = a.x < -180 ? -180.0f : 180.0f;
        float y = a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x);
        p.set(k, x, y);
    };
    if (p.num < 2) {
        if (p.num == 1 && !inside(0))
            p.remove(0);
        return 1;
    }
    bool in = inside(0);
    int crossings = 0;
    for (int i = 1; i < p.num; ++i) {
        bool here = inside(i);
        if (!here && !in) {
            // The current point slides down to i - 1, so stepping i back lets the loop go on with
            // its successor instead of skipping one.
            p.remove(i - 1);
            --i;
        } else if (here && !in) {
            if (crossings > 0) {
                // The gap shifts the outside point up by one, so i must follow before moveOnto.
                p.insert(i - 1, Const::MISS, Const::MISS);
                ++i;
            }
            moveOnto(i - 1, i);
            ++crossings;
            in = true;
        } else if (!here && in) {
            float px = p.get(i - 1).x;
            // This also meets a point that the branch below moved onto the edge one step earlier:
            // in 170, 190, 200 the 190 becomes 180, then 200 finds px at 180, ends the run and is
            // removed after the loop.
            if (px == -180 || px == 180) {
                in = false;
            } else {
                moveOnto(i, i - 1);
                ++crossings;
                in = true;
            }
        }
    }
    if (!in && p.num > 0)
        p.remove(p.num - 1);
    return 1;
}

// Draws the list in pieces separated by points whose x is Const::MISS.
int Plot::drawPieces(Points& p) {
    Points piece;
    for (int i = 0; i < p.num; ++i) {
        Point q = p.get(i);
        if (q.x == Const::MISS) {
            if (piece.num > 1)
                graph.drawLine(piece);
            piece.init();
        } else {
            piece.add(q);
        }
    }
    // The last piece has no gap after it, so it is drawn here; a piece of one point gives no line.
    if (piece.num > 1)
        graph.drawLine(piece);
    return 1;
}

// A list already made continuous across the wrap edge (dir the first shift wrapLine made) is
// drawn, and again one period over when it crossed the edge; lines are cut at ±180 and drawn in
// pieces, fills whole.
int Plot::drawWrapped(Points& p, int dir, bool fill) {
    Domain& d = panels[curPanel].domain;
    bool cut = d.proj == 2 || d.proj == 3;
    for (int pass = 0; pass < 2; ++pass) {
        if (pass == 1) {
            if (dir == 0)
                break;
            // Shifts p in place, which is why the crop below takes a copy: p must still hold its
            // full course for this pass.
            d.offsetLine(p, dir);
        }
        if (fill) {
            graph.drawFill(p);
        } else if (cut) {
            Points c(p);
            cropLine(c);
            drawPieces(c);
        } else {
            drawPieces(p);
        }
    }
    return 1;
}

// Lines and fills of a list share the wrap: only in the domain's transformation do positions
// repeat one period over.
int Plot::drawList(Points& p, bool fill) {
    if (!visible(fill ? fillColor : lineColor))
        return 0;
    if (graph.getTran() != 1)
        return (fill ? graph.drawFill(p) : graph.drawLine(p)), 1;
    int dir = panels[curPanel].domain.wrapLine(p);
    return drawWrapped(p, dir, fill);
}

int Plot::drawLine(Points& p) { return drawList(p, false); }

int Plot::drawLine(EarthPoints& e) {
    Points p = project<Points>(panels[curPanel].domain, e);
    return drawLine(p);
}

int Plot::drawSpline(Points& p) {
    if (!visible(lineColor) || p.num < 2)
        return 0;
    // The samples of a continuous curve show no shift of their own, so the second copy follows
    // the direction the control points were wrapped in.
    int dir = panels[curPanel].domain.wrapLine(p);
    Spline s(p, 2);
    float len = s.getDist();
    // The negated test also stops a NaN length. A zero length would give step 0 and a loop that
    // never ends.
    if (!(len > 0))
        return 0;
    Points samples;
    // Four steps for each control point: 5 points on a length of 20 give a step of 1. The end is
    // sampled once more after the loop, because rounding in `at` may miss it.
    float step = len / (4.0f * static_cast<float>(p.num));
    Point q;
    for (float at = 0; at <= len + 0.02f; at += step)
        if (s.getPoint(at, q))
            samples.add(q);
    if (s.getPoint(len, q))
        samples.add(q);
    if (graph.getTran() != 1)
        return graph.drawLine(samples), 1;
    return drawWrapped(samples, dir, false);
}

int Plot::drawSpline(EarthPoints& e) {
    Points p = project<Points>(panels[curPanel].domain, e);
    return drawSpline(p);
}

int Plot::drawRect(float x1, float y1, float x2, float y2) {
    if (!visible(lineColor))
        return 0;
    return graph.drawRect(x1, y1, x2, y2);
}

int Plot::drawRect(Rect& r) { return drawRect(r.x1, r.y1, r.x2, r.y2); }

int Plot::drawCircle(Point& c, float r) {
    if (!visible(lineColor))
        return 0;
    return graph.drawCircle(c, r);
}

int Plot::drawCircle(EarthPoint& c, float km) {
    EarthPoints e;
    // The angle runs from 0 through 360 in steps of 5, so 73 points are added and the last closes
    // the ring. Drawing them as a list of earth positions gives the circle the same wrap handling
    // as other lines.
    for (int deg = 0; deg <= 360; deg += 5) {
        EarthPoint q;
        Domain::offsetLatLon(c, static_cast<float>(deg), km, q);
        e.add(q);
    }
    return drawLine(e);
}

int Plot::drawFill(Points& p) { return drawList(p, true); }

int Plot::drawFill(EarthPoints& e) {
    Points p = project<Points>(panels[curPanel].domain, e);
    return drawFill(p);
}

int Plot::drawFill(Rect& r) {
    if (!visible(fillColor))
        return 0;
    return graph.drawFill(r);
}

int Plot::drawText(Point& p, char const* s) {
    if (!visible(textColor))
        return 0;
    return graph.drawText(p, s);
}

int Plot::drawText(float x, float y, char const* s) {
    Point p(x, y);
    return drawText(p, s);
}

int Plot::drawText(EarthPoint& e, char const* s) {
    Point p = project<Point>(panels[curPanel].domain, e);
    return drawText(p, s);
}

int Plot::drawText(GridPoint& g, char const* s) {
    Point p = project<Point>(panels[curPanel].domain, g);
    return drawText(p, s);
}

int Plot::drawFormText(Point& p, char const* format, ...) {
    va_list ap;
    va_start(ap, format);
    ShortText t(format, ap);
    va_end(ap);
    return drawText(p, t.text);
}

int Plot::drawFormText(EarthPoint& e, char const* format, ...) {
    va_list ap;
    va_start(ap, format);
    ShortText t(format, ap);
    va_end(ap);
    return drawText(e, t.text);
}

int Plot::drawMark(float x, float y) {
    if (!visible(markColor))
        return 0;
    return graph.drawMark(x, y);
}

int Plot::drawMark(Point& p) { return drawMark(p.x, p.y); }

int Plot::drawMark(EarthPoint& e) {
    Point p = project<Point>(panels[curPanel].domain, e);
    return drawMark(p);
}

int Plot::drawMark(GridPoint& g) {
    Point p = project<Point>(panels[curPanel].domain, g);
    return drawMark(p);
}

int Plot::drawImage(char const* file, float x, float y) {
    ImageFile f;
    Image img;
    if (!f.open(file) || !f.read(img))
        return 0;
    return graph.drawImage(img, x, y);
}

int Plot::drawImage(char const* file, float x, float y, char const* align) {
    // The alignment has to be set first, as the draw call takes none, and it is not put back
    // afterwards.
    setImageAlign(align);
    return drawImage(file, x, y);
}

int Plot::drawImage(Image& img) { return drawImage(img, -1); }

// Places the image at the window's x1, y2 corner, remapped to the view domain when both image and
// view have a projection. If either lacks one, or the remap fails, the image is drawn as it is,
// and the result is 1 in each case. A negative n picks the graph call without n.
int Plot::drawImage(Image& img, int n) {
    Rect w = graph.getWindow();
    auto put = [&](Image& i) {
        return n < 0 ? graph.drawImage(i, w.x1, w.y2) : graph.drawImage(i, n, w.x1, w.y2);
    };
    if (img.getDomainProj() == Const::MISS)
        return put(img), 1;
    Domain d;
    getViewDomain(d);
    if (d.proj == Const::MISS)
        return put(img), 1;
    Image out;
    if (!ImageRemap::remap(img, d, out))
        return put(img), 1;
    return put(out), 1;
}

} // namespace VYK
