#ifndef VYK_PLOT_DATUMPLOT_H
#define VYK_PLOT_DATUMPLOT_H

#include "core/String.h"
#include "fields/Datum.h"
#include "geo/EarthPoint.h"
#include "geo/Point.h"
#include "plot/ColorFill.h"
#include "plot/DatumAttr.h"

#include <vector>

namespace VYK {

class Plot;
class PlotAttr;
class Rect;

// Draws datums onto a plot: numbers, texts and markers placed in the station-model grid around
// a station, sky-cover circles, wind barbs, wind arrows, storm tracks, stroke symbols and lines between
// stations. It keeps default attributes filled from the settings and plot parameters; each datum's attribute
// string overrides them item by item, and values can be coloured through a colour fill.
//
// A plot of many stations draws the same few attribute strings over and over, so a parsed
// attribute set is kept for each distinct string until the next init(); a caller that parses
// its strings itself passes the parsed set to draw().
class DatumPlot {
public:
    static constexpr int FORMAT_SIZE = DatumAttr::FORMAT_SIZE;
    static constexpr int MAX_PARSED = 64;         // attribute strings kept parsed at one time
    static constexpr float MAX_TRACK_HOURS = 240; // longer storm tracks draw nothing

    DatumPlot();

    // Defaults, then the settings "plot_scale", "plot_type", "color_table", "color_fill",
    // "con_interval", "con_base", "color_data", "format" and "parameter". The line joining
    // consecutive datums is left pending.
    int init();

    int setType(char const* word); // "text", "mark" or "data"; other words change nothing
    int setColorTable(char const* name);
    int setColorFill(char const* spec);
    int setInterval(float i);
    int setBase(float b);
    int setAttr(char const* text);
    int setAttr(PlotAttr& a);
    int setColor(char const* name);
    int setMarker(int m);
    // The number format over every other; 0 (and unchanged) unless one float conversion.
    int setFormat(char const* f);
    // Items "sc=", "ty=", "ct=", "cof=", "co=", "fm=" by their first characters; others ignored.
    int setParam(char const* params);

    // One datum, with its own attribute string parsed (or found parsed) here.
    int draw(Plot& plot, Datum& d);
    // One datum whose attribute string the caller has parsed; d.format is not read.
    int draw(Plot& plot, Datum& d, DatumAttr const& own);
    int draw(Plot& plot, float lat, float lon, int type, char const* text, char const* format);
    int draw(Plot& plot, float lat, float lon, int type, float value, char const* format);
    int draw(Plot& plot, EarthPoint& p, int type, char const* text, char const* format);
    int draw(Plot& plot, EarthPoint& p, int type, float value, char const* format);

    // The box (window units) that d drawn with `own` takes about its place in the station
    // model, so that a plan view can leave out a station whose model would cover another;
    // 0 when the projection cannot place it.
    int getBox(Plot& plot, Datum const& d, DatumAttr const& own, Rect& box) const;

    DatumAttr const& getAttr() const { return attr; }
    int print() const;

private:
    struct Parsed {
        char text[Datum::FORMAT_SIZE];
        DatumAttr attr;
    };

    String colorTable;
    String colorFill;
    char format[FORMAT_SIZE];
    int type;
    DatumAttr attr;
    int useFill;
    ColorFill fill;
    float base;
    float interval;
    Point lastPoint;
    float plotScale;
    int linePending;
    int colorPending;
    std::vector<Parsed> parsed;
    DatumAttr scratch; // a string parsed when the kept sets are full

    DatumAttr const& parsedAttr(char const* text);
    float sizeOf(Plot& plot, DatumAttr const& own) const;
    void place(Point& p, DatumAttr const& own, float size) const;
    float textHeight(DatumAttr const& own, float size) const;
    int setupColors(Plot& plot);
    int setColors(Plot& plot, int color);
    int setColors(Plot& plot, char const* name);
    int drawNumber(Plot& plot, Point& p, float value, char const* fmt);
    char const* numberFormat(DatumAttr const& own) const;
    int drawBarb(Plot& plot, Point& p, int kind, Datum const& d, float size);
    int drawTrack(Plot& plot, Point& p, Datum const& d, float hours, float size, float expan);
};

} // namespace VYK

#endif
