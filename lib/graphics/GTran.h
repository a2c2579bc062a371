#ifndef VYK_GRAPHICS_GTRAN_H
#define VYK_GRAPHICS_GTRAN_H

#include "geo/Coords.h"
#include "geo/Point.h"
#include "geo/Rect.h"

namespace VYK {

class Points;

// One graphics transformation of the drawing context: window coordinates (the caller's) are
// mapped linearly into a viewport of the normalized device area (NDC: the longer side of the
// device runs from 0 to 1, y up), and NDC into the device's plot coordinates, where NDC y = 0
// lands on the bottom edge of the device rectangle. Plot coordinates are clamped to +-30000 so
// that a far-off point still fits the integer coordinates of the devices.
//
// A rectangle of zero (or non-finite) extent on an axis is refused by set(), setWindow() and
// setViewport() (result 0, the transformation unchanged): it would make the scale infinite and
// send inf or NaN to the devices.
class GTran {
public:
    static constexpr float PLOT_LIMIT = 30000.0f;

    Coords plot; // device rectangle: (x1, y1) top-left as seen, (x2, y2) bottom-right
    Coords ndc;  // (0, 0, nx, ny)
    Point scale; // viewport extent / window extent
    Point unit;  // plot units per NDC unit
    Coords window;
    Coords viewport;

    GTran(); // GTran(Rect(0, 0, 1, 1))
    explicit GTran(Rect plot);

    // The device rectangle with the corner order of the argument; window and viewport become
    // the whole NDC area.
    int set(Rect plot);
    int resize(Rect plot);
    int setWindow(Rect r);
    int setViewport(Rect r); // in NDC

    int getWindow(Rect& r) const;
    int getViewport(Rect& r) const;
    int getNdc(Rect& r) const;
    Rect getWindow() const;
    Rect getViewport() const;
    Rect getNdc() const;

    float tranWindowNdcX(float x) const;
    float tranWindowNdcY(float y) const;
    float tranWindowPlotX(float x) const;
    float tranWindowPlotY(float y) const;
    float tranNdcPlotX(float u) const;
    float tranNdcPlotY(float v) const;
    float tranPlotNdcX(float px) const;
    float tranPlotNdcY(float py) const;
    float tranPlotWindowX(float px) const;
    float tranPlotWindowY(float py) const;

    // A window coordinate of a expressed in the window of b, through the NDC both share.
    static float tranWindowX(GTran const& a, GTran const& b, float x);
    static float tranWindowY(GTran const& a, GTran const& b, float y);

    Rect getClipRect() const; // the viewport in plot coordinates, top-left and bottom-right

    // False exactly when the bounding box of the points lies wholly outside the window. An
    // empty list counts as the single point (-9999, -9999).
    bool isPointsInWindow(int n, Point const* p) const;
    bool isPointsInWindow(Points const& p) const;

    int print() const;

private:
    bool inWindow(float xmin, float ymin, float xmax, float ymax) const;
    int setScale();
};

} // namespace VYK

#endif
