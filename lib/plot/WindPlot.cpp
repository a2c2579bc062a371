#include "plot/WindPlot.h"

#include "core/Calc.h"
#include "core/Const.h"
#include "geo/Domain.h"
#include "geo/Point.h"
#include "geo/Wind.h"
#include "plot/Plot.h"
#include "plot/WindGlyph.h"

#include <cmath>
#include <cstdio>

namespace VYK {

namespace {

constexpr float FMISS = static_cast<float>(Const::MISS);

// Barbs of faster winds would run off the staff; such speeds are instrument faults anyway.
constexpr float MAX_BARB_SPEED = 300;

// A NaN or infinite component from a damaged field would reach the float-to-int glyph counts,
// which are undefined for such values: it draws nothing, like a missing one.
bool unusable(Wind const& w) {
    return w.dir == FMISS || w.speed == FMISS || w.speed == 0 || !std::isfinite(w.dir) ||
           !std::isfinite(w.speed);
}

Point at(Point const& p, float along, Point const& u, float across, Point const& n) {
    return Point(p.x + along * u.x + across * n.x, p.y + along * u.y + across * n.y);
}

int drawShape(Plot& plot, WindGlyph const& g, int drawn) {
    if (drawn)
        g.draw(plot);
    return drawn;
}

} // namespace

int WindPlot::barbShape(Point const& p, Wind const& w, float length, float start, WindGlyph& out) {
    out.init();
    if (unusable(w))
        return 0;
    float side = w.speed > 0 ? 1.0f : -1.0f;
    float speed = std::fabs(w.speed);
    if (speed > MAX_BARB_SPEED)
        speed = MAX_BARB_SPEED;
    if (length < 0) {
        length = -length;
        side = -side;
    }
    speed += 0.01f; // so that exact multiples of 5 round up
    double d = w.dir * Const::DRC;
    Point u(static_cast<float>(std::sin(d)), static_cast<float>(std::cos(d)));
    Point n(side * static_cast<float>(std::cos(d)), -side * static_cast<float>(std::sin(d)));

    // Rounded to the nearest 5 kt: the 2 kt added moves 48 kt to a pennant, 47 kt stays below.
    int pennants = static_cast<int>(std::floor((speed + 2) / 50));
    float rest = speed - 50.0f * pennants + 2;
    int barbs = static_cast<int>(std::floor(rest / 10));
    bool half = static_cast<int>(std::floor(rest / 5)) % 2 == 1;

    float L = length;
    for (int i = 0; i < pennants; ++i) {
        Point a = at(p, (1 - 0.12f * i) * L, u, 0, n);
        out.addFill(a, at(p, (1 - 0.12f * i) * L, u, 0.5f * L, n), at(p, (0.88f - 0.12f * i) * L, u, 0, n));
    }
    // Without pennants the first barb sits at the tip.
    int k0 = pennants > 0 ? pennants : -1;
    for (int k = k0; k < k0 + barbs; ++k)
        out.addLine(at(p, (0.88f - 0.12f * k) * L, u, 0, n), at(p, (1 - 0.12f * k) * L, u, 0.5f * L, n));
    if (half) {
        // A half barb alone is set in from the tip so that it is not read as a full one.
        int k = pennants == 0 && barbs == 0 ? 0 : k0 + barbs;
        out.addLine(at(p, (0.88f - 0.12f * k) * L, u, 0, n), at(p, (0.94f - 0.12f * k) * L, u, 0.25f * L, n));
    }
    out.addLine(at(p, start, u, 0, n), at(p, L, u, 0, n));
    return 1;
}

int WindPlot::vectShape(Point const& p, Wind const& w, float scale, float head, WindGlyph& out) {
    out.init();
    if (unusable(w))
        return 0;
    float f = scale == 0 ? 1.0f : scale;
    float a = Calc::windU(w.dir, w.speed);
    float b = Calc::windV(w.dir, w.speed);
    if (head < 0) {
        a /= w.speed;
        b /= w.speed;
    }
    Point tip(p.x + scale * a, p.y + scale * b);
    if (scale != 0)
        out.addLine(p, tip);
    if (head > 0) {
        float h = f * head * 0.2f;
        out.addLine(tip, Point(tip.x + h * (b - a), tip.y + h * (-a - b)));
        out.addLine(tip, Point(tip.x + h * (-a - b), tip.y + h * (a - b)));
    } else if (head < 0) {
        float g = 0.2f * f * std::fabs(head);
        out.addLine(tip, Point(tip.x - 0.2f * scale * a + g * b, tip.y - 0.2f * scale * b - g * a));
        out.addLine(tip, Point(tip.x - 0.2f * f * a - g * b, tip.y - 0.2f * f * b + g * a));
        char text[32];
        std::snprintf(text, sizeof text, "%.0f", w.speed);
        out.setText(Point(p.x + 1.3f * f * a, p.y + 1.3f * f * b), text);
    }
    return 1;
}

int WindPlot::trackShape(Point const& p, Wind const& w, float size, float head, int nmajor, int nminor,
                         WindGlyph& out) {
    out.init();
    if (unusable(w))
        return 0;
    float L = w.speed;
    double d = w.dir * Const::DRC;
    Point u(static_cast<float>(-std::sin(d)), static_cast<float>(-std::cos(d)));
    Point across(-u.y, u.x);
    Point tip(p.x + L * u.x, p.y + L * u.y);
    out.addLine(p, tip);
    auto tick = [&](float along, float half) {
        Point q = at(p, along, u, 0, across);
        out.addLine(at(q, 0, u, half, across), at(q, 0, u, -half, across));
    };
    for (int i = 1; i < nmajor; ++i)
        tick(i * (L / nmajor), 0.2f * size);
    if (nmajor > 0 && nminor > 0) {
        int N = nmajor * (nminor + 1);
        for (int j = 0; j < N; ++j)
            if (j % (nminor + 1) != 0)
                tick(j * (L / N), 0.1f * size);
    }
    if (head > 0) {
        Point side(u.y, -u.x);
        out.addLine(tip, at(tip, -0.2f * size, u, 0.2f * head * size, side));
        out.addLine(tip, at(tip, -0.2f * size, u, -0.2f * head * size, side));
    }
    return 1;
}

int WindPlot::drawBarb(Plot& plot, Point& p, Wind& w, float length, float start) {
    WindGlyph g;
    return drawShape(plot, g, barbShape(p, w, length, start, g));
}

int WindPlot::drawVect(Plot& plot, Point& p, Wind& w, float scale, float head) {
    WindGlyph g;
    return drawShape(plot, g, vectShape(p, w, scale, head, g));
}

int WindPlot::drawTrack(Plot& plot, Point& p, Wind& w, float size, float head, int nmajor, int nminor) {
    WindGlyph g;
    return drawShape(plot, g, trackShape(p, w, size, head, nmajor, nminor, g));
}

namespace {

// The wind with its direction turned from north at p to the map's up at p.
Wind toMap(Plot& plot, Point& p, Wind& w) {
    Wind m = w;
    if (w.dir != FMISS) {
        Domain d = plot.getDomain();
        m.dir = d.adjustDir(w.dir, p);
    }
    return m;
}

} // namespace

int WindPlot::drawBarbMap(Plot& plot, Point& p, Wind& w, float length, float start) {
    Wind m = toMap(plot, p, w);
    return drawBarb(plot, p, m, length, start);
}

int WindPlot::drawVectMap(Plot& plot, Point& p, Wind& w, float scale, float head) {
    Wind m = toMap(plot, p, w);
    return drawVect(plot, p, m, scale, head);
}

} // namespace VYK
