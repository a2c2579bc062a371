#include "plot/CloudPlot.h"

#include "core/Const.h"
#include "core/StrLib.h"
#include "geo/Points.h"
#include "plot/Plot.h"

#include <cmath>

namespace VYK {

namespace {

// A shape is a list of vertices given as angles in degrees from +x toward +y on the circle;
// CENTRE stands for the centre of the circle.
constexpr int CENTRE = 1000;
constexpr int MAX_VERTS = 13;

enum Kind { NONE, LINE, FILL };

struct Shape {
    Kind kind; // LINE: a two-point line; FILL: a filled polygon
    int num;
    int angle[MAX_VERTS];
};

struct Cover {
    char const* codes;
    Shape shape[2];
};

// After the outline, what each cover code adds. The partial fills run counter-clockwise from
// the bottom or the left so that the open part of the circle is the part without cloud.
const Cover COVERS[] = {
    {"0Cbosx", {}},
    {"1F", {{LINE, 2, {90, 270}}}},
    {"2S", {{FILL, 6, {0, 30, 60, 90, CENTRE, 0}}}},
    {"3", {{FILL, 6, {0, 30, 60, 90, CENTRE, 0}}, {LINE, 2, {CENTRE, 270}}}},
    {"4", {{FILL, 8, {-90, -60, -30, 0, 30, 60, 90, -90}}}},
    {"5", {{FILL, 8, {-90, -60, -30, 0, 30, 60, 90, -90}}, {LINE, 2, {CENTRE, 180}}}},
    {"6B", {{FILL, 12, {-180, -150, -120, -90, -60, -30, 0, 30, 60, 90, CENTRE, 180}}}},
    {"7",
     {{FILL, 8, {-75, -60, -30, 0, 30, 60, 75, -75}}, {FILL, 8, {105, 120, 150, 180, 210, 240, 255, 105}}}},
    {"8O", {{FILL, 13, {0, 30, 60, 90, 120, 150, 180, 210, 240, 270, 300, 330, 360}}}},
    {"9X", {{LINE, 2, {45, 225}}, {LINE, 2, {135, 315}}}},
};

Point vertex(Point const& c, float r, int angle) {
    if (angle == CENTRE)
        return c;
    double a = angle * Const::DRC;
    return Point(c.x + r * static_cast<float>(std::cos(a)), c.y + r * static_cast<float>(std::sin(a)));
}

int drawShape(Plot& plot, Point const& c, float r, Shape const& s, Points& pts) {
    pts.init();
    for (int i = 0; i < s.num; ++i)
        pts.add(vertex(c, r, s.angle[i]));
    if (s.kind == LINE) {
        Point a = pts.get(0), b = pts.get(1);
        return plot.drawLine(a, b);
    }
    plot.setFillStyle(0);
    return plot.drawFill(pts);
}

} // namespace

int CloudPlot::draw(Plot& plot, Point p, float r, char code) {
    Points pts(MAX_VERTS);
    for (int a = 0; a <= 360; a += 30)
        pts.add(vertex(p, r, a));
    plot.drawLine(pts);

    for (Cover const& cover : COVERS) {
        if (code == 0 || StrLib::index(cover.codes, code) < 0)
            continue;
        for (Shape const& s : cover.shape)
            if (s.kind != NONE)
                drawShape(plot, p, r, s, pts);
        return 1;
    }
    // A code we cannot read is a missing observation: an "M" inside the circle.
    float d = 0.7f * r;
    pts.init();
    pts.add(p.x - d, p.y - d);
    pts.add(p.x - d, p.y + d);
    pts.add(p.x, p.y);
    pts.add(p.x + d, p.y + d);
    pts.add(p.x + d, p.y - d);
    plot.drawLine(pts);
    return 1;
}

} // namespace VYK
