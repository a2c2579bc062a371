#ifndef VYK_PLOT_PANEL_H
#define VYK_PLOT_PANEL_H

#include "geo/Domain.h"
#include "geo/Point.h"
#include "geo/Rect.h"

namespace VYK {

// One area of the plot page with its own projection. The limits are in page coordinates, the
// offset in fractions of the panel (where its plot area was last laid out), the view is the
// viewport its plot uses in normalized device coordinates; the domain is unset while its
// projection is Const::MISS.
class Panel {
public:
    Rect limits;
    Rect offset;
    Rect view;
    Domain domain;

    Panel();

    int init(); // the three rectangles with Const::MISS corners, the domain reset

    int setLimits(int x1, int y1, int x2, int y2); // corners ordered
    int setLimits(Rect& r);                        // corners as given
    bool withinLimits(float x, float y) const;     // edges included

    // p relative to the limits' lower-left corner, in units of the longer side of the limits.
    int getView(Point& p, Point& out) const;
    // A page position inside the panel in the window (plot) coordinates of its domain: the
    // getView position mapped from the view rectangle onto the domain's limits.
    int getWindow(Point& p, Point& out) const;

    int print() const;
};

} // namespace VYK

#endif
