#ifndef VYK_PLOT_DATUMPLOT_H
#define VYK_PLOT_DATUMPLOT_H

#include "core/ParamWords.h"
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
    int readParam(ParamWords& words);

    // One datum, with its own attribute string parsed (or found parsed) here.
    int draw(Plot& plot, Datum& d);
    // One datum whose attribute string the caller has parsed; d.format is not read.
    int draw(Plot& plot, Datum& d, DatumAttr const& own);
    int draw(Plot& plot, float lat, float lon, int type, char const* text, char const* format);
    int draw(Plot& plot, float lat, float lon, int type, float value, char const* format);
    int draw(Plot& plot, EarthPoint& p, int type, char const* text, char const* format);
    int draw(Plot& plot, EarthPoint& p, int type, float value, char const* format);

    // The window box of what a datum drawn with `own` takes, placed, aligned and sized as draw()
    // writes it, so that a caller can keep labels and station models apart: 1 for a number or a
    // text, 2 for a marker, 3 for a glyph (a barb, an arrow, a sky cover: the square it can
    // sweep), 0 when it writes nothing or the projection cannot place it. The second form
    // takes the datum's own format, as draw(plot, d) does.
    int getBox(Plot& plot, Datum const& d, DatumAttr const& own, Rect& box) const;
    int getBox(Plot& plot, Datum& d, Rect& box);

    DatumAttr const& getAttr() const { return attr; }
    int print() const;

private:
    static ParamWord<DatumPlot> const WORDS[];
    // Where and how large a datum is drawn: its station point, the point its text or mark
    // goes to, and the sizes and alignment in force.
    struct Place {
        bool valid = false;
        Point p0, p;
        int kind = 0, mark = 0;
        int halign = 2, valign = 3;
        float size = 0, height = 0, expan = 1;
    };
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
    int setupColors(Plot& plot);
    int setColors(Plot& plot, int color);
    int setColors(Plot& plot, char const* name);
    Place placeOf(Plot& plot, Datum const& d, DatumAttr const& own) const;
    // The text a number, data or text datum writes; 0 for one that writes none.
    int textOf(Datum const& d, DatumAttr const& own, Place const& at, char* out, int size) const;
    char const* numberFormat(DatumAttr const& own) const;
    int drawBarb(Plot& plot, Point& p, int kind, Datum const& d, float size);
    int drawTrack(Plot& plot, Point& p, Datum const& d, float hours, float size, float expan);
};

} // namespace VYK

#endif
