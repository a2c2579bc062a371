#ifndef VYK_PRODUCTS_FRONTPLOT_H
#define VYK_PRODUCTS_FRONTPLOT_H

#include "core/ParamWords.h"
#include "core/String.h"
#include "core/Timezone.h"
#include "graphics/Listener.h"
#include "plot/Drawing.h"

namespace VYK {

class FrontData;
class Plot;
class PlotAttr;
class Point;
class Points;

// The surface analysis or forecast of a front bulletin: fronts as smoothed lines with their
// triangles and half circles, troughs dashed, highs and lows as H and L with their pressure.
//
// Parameter words (comma-separated, any case): "if=conv", "in=fore=24|anal", "prlab",
// "noprlab", "barb", "nobarb" (front symbols), "prrad=deg" (radius of the centre filter),
// "fore=h"/"hour=h", "tz=zone", "shadow=n", "spline", "nospline", "filter" (merge nearby
// centres of a kind), "sc=factor", "co=<attributes>" (the first colour), "map". The eight colours (high,
// low, cold, warm, occluded, trough, other lines, pressure) come as a comma-separated list of
// attribute strings from the setting "color_front" or "color_data".
class FrontPlot : public Drawing, public Listener {
public:
    static constexpr int MAX_CENTRES = 200;
    static constexpr int NUM_COLORS = 8;

    FrontPlot();
    explicit FrontPlot(char const* params);

    int init() override;
    FileSelection* files() override { return &files_; }
    int getDomain(Domain& d) override;
    // "hour" (an archived hour), "input" and "in_file"; "num_hour" is read by init().
    int setFile() override;
    int setInput(char const* text) override;
    // A forecast names its files by the forecast hour too.
    int setNameConv(char const* conv) override;
    int setForeTime(char const* text) override;
    int readParam(ParamWords& words) override;
    int getLoopType() override { return hour != 0 ? 2 : 1; }
    // 1 when drawn; 0 when the file can't be opened.
    int draw(Plot& plot) override;
    int print() override;
    void callback(char const*, char const*, void const*) override {}

    int setColor(char const* list);
    int setTimezone(char const* text) { return timezone.set(text); }
    // One item: a front or trough with its symbols, or a high or low. 0 when nothing was drawn.
    int draw(Plot& plot, FrontData& item);
    static int drawTriangle(Plot& plot, Point& p, Point& q, int side);
    static int drawHalfCircle(Plot& plot, Point& p, Point& q, int side);

    int pressureLabels;
    float centreRadius;
    int symbols;
    float scale;
    int hour;
    int shadow;
    int spline; // -1 by the position form, 0 straight, 1 smoothed
    int filter;
    int drawMap;

private:
    String colors;
    FileSelection files_;
    Timezone timezone;

    int attribute(int i, PlotAttr& a) const;
    int drawCentre(Plot& plot, FrontData& item);
    int drawLine(Plot& plot, FrontData& item, Points& samples, int side, bool black);
    int filterCentres(FrontData* centres, bool* inUse, int n);
};

} // namespace VYK

#endif
