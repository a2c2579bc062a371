#ifndef VYK_PLOT_MAPPLOT_H
#define VYK_PLOT_MAPPLOT_H

#include "core/String.h"
#include "plot/Drawing.h"
#include "plot/PlotAttr.h"

namespace VYK {

class ParamWords;
class Plot;
class Points;

// The map background of a plot: outlines from map outline files, latitude/longitude lines,
// images, metafiles, raw point-data files, markers, the grid of a domain and background fills,
// all named by a map list. List entries may name further list files ("*.mpl"), be kept to the
// layer under ('-') or over ('+') the data, to a region of the world
// ("[lat1,lat2,lon1,lon2,maxscale]" starts a section) and to a range of map scale ("s+20:",
// "s-20:", ">5<40:", "<40>5:").
class MapPlot : public Drawing {
public:
    int def;    // plain entries drawn when nonzero; 2 when asked for explicitly
    int type;   // layer: 0 plain, 1 under ('-' entries), 2 over ('+' entries)
    int region; // 1 before any section, 0 in one that does not fit, 2 in one that fits, -1 after it
    int fillCont;
    int fill;
    int outline;
    int mapIn;
    int index;
    float latSpacing;
    float lonSpacing;
    String color;
    String colorLatLon;
    String colorLine;
    String mapFiles;

    MapPlot();
    explicit MapPlot(char const* params);

    int init() override;
    int setParam(char const* text) override;
    // Takes the map's words of a text the figure and its other drawings read too; the rest is
    // left to them.
    int readParam(ParamWords& words) override;
    int setMapFiles(char const* list);
    int setFilename(char const* list) override { return setMapFiles(list); }
    int setColor(char const* s);
    int setColorLatLon(char const* s);
    int setColorLine(char const* s);

    int getDomain(Domain& d) override;
    int getInitDate(Date& d) override;
    int getSync() override { return 0; }
    int draw(Plot& plot) override;
    int print() override;

    int process(Plot& plot, char const* entry, int layers);
    int draw(Plot& plot, char const* file);
    int drawSegment(Plot& plot, Points& pts);
    int drawLatLon(Plot& plot, float dlat, float dlon);

private:
    int readList(Plot& plot, char const* name);
    int section(Plot& plot, char const* header);
    int drawImage(Plot& plot, char const* spec, bool fixed);
    int drawMetafile(Plot& plot, char const* name);
    int drawRawFile(Plot& plot, char const* spec);
    int drawMarker(Plot& plot, char const* spec);
    int drawGrid(Plot& plot, char const* entry);
    int drawLatLonEntry(Plot& plot, char const* spec);
    int drawBackground(Plot& plot, char const* entry);
    int drawOutline(Plot& plot, char const* entry);
    int applyLatLonAttr(Plot& plot, char const* attr);

    // The line of the outline being drawn over a colour fill: it is drawn on a wider line of the
    // opposite brightness, so that it shows over dark and light bands alike.
    PlotAttr casedLine;
    bool cased = false;
};

} // namespace VYK

#endif
