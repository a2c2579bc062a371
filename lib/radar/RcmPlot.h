#ifndef VYK_RADAR_RCMPLOT_H
#define VYK_RADAR_RCMPLOT_H

#include "core/Date.h"
#include "core/ParamWords.h"
#include "core/String.h"
#include "core/Timezone.h"
#include "core/Unit.h"
#include "fields/VarList.h"
#include "graphics/Listener.h"
#include "plot/DatumPlot.h"
#include "plot/Drawing.h"
#include "plot/GridCont.h"
#include "plot/ImagePlot.h"
#include "radar/RadSitePlot.h"
#include "radar/RcmDomain.h"

namespace VYK {

class CityHash;
class Grid;
class Image;
class RcmData;
class RcmFile;
class RcmVykFile;

// Radar coded messages on a plot. Input "site" draws one site's latest message of a bulletin
// file: its echo boxes as a small image around the radar, then its symbols and numbers. Inputs
// "mos" and "mosg" draw the hour's summary file as the national mosaic image or as a filled
// contour grid, with every site's symbols on top. What each site shows is its variable list:
// "city", "stat", "mode", "etop", "tvs", "meso" and the storm items "cid", "cstat", "ctop",
// "hail", "cdir", "cspd", "cmvmt", "storm".
//
// Parameter words (comma-separated, the first that fits wins): "fi=", "path=", "in=", "nc=",
// "ho=", "id=", "tz=", "ct=", "cof=", "co=", "va=", "plot", "data", "sc=", "ramp[=cv:cr:pv:pr]",
// "site", "distm[=nm:...]", "dist[=km:...]", "clutter[=km]", "min_hgt[=100ft]", "num_plt=",
// "noclar", "fill=", "filter", "map", "sync"; the whole list also goes to the contour and
// image plots.
class RcmPlot : public Drawing, public Listener {
public:
    enum Input { SITE = RadSitePlot::SITE, MOSAIC = RadSitePlot::MOSAIC, GRID = RadSitePlot::GRID };
    static constexpr int ID_SIZE = 4;
    static constexpr char const* DEFAULT_FILL = RadSitePlot::MOSAIC_FILL;

    RcmPlot();
    explicit RcmPlot(char const* param);
    ~RcmPlot() override;

    int init() override;
    FileSelection* files() override { return &selection; }
    int getDomain(Domain& d) override;
    int setInput(char const* text) override;
    // The convention's file type picks the input; the chosen site stays in its names.
    int setNameConv(char const* conv) override;
    // A file chosen anew is dated by its name until it is drawn, then by what it holds.
    int setFilename() override { return forget(Drawing::setFilename()); }
    int setFilename(char const* spec) override { return forget(Drawing::setFilename(spec)); }
    int setFilename(Date& d) override { return forget(Drawing::setFilename(d)); }
    int setFilename(Date& d, char const* spec) override { return forget(Drawing::setFilename(d, spec)); }
    int readParam(ParamWords& words) override;
    // The half hour the frame's messages fall in.
    int getDate(Date& d) override;
    int getInitDate(Date& d) override;
    int draw(Plot& p) override;
    int print() override;
    void callback(char const*, char const*, void const*) override {}

    int setPath(char const* path);
    int setId(char const* text);
    int setMap(bool on);
    int setHour(char const* hour);
    int setColorTable(char const* text);
    int setColor(char const* text);
    int setColorFill(char const* text);
    int setVariable(char const* text);
    static int getType(char const* text);
    static char const* getUnits(char const* name);
    // What a site variable is called in the plot's labels.
    static char const* getLabel(char const* name);

    int draw(Plot& p, Grid& grid);
    int draw(Plot& p, Image& img);
    // One site's marker, rings and variables; 0 (nothing drawn) for a site without a place or a
    // clear-air site under "noclar".
    int drawData(Plot& p, RcmData& r);
    // The site's echo boxes as a 100 by 100 image centred on the radar.
    int toImage(RcmData& r, Image& img);

    // Settings, open to the radar plot dispatcher and the tests.
    int input;
    int fill; // stored only
    bool drawPlot;
    bool drawDat;
    String colorTable;
    String colorFill;
    String colorData;
    String variable;
    char id[ID_SIZE + 1];
    float scale; // stored only
    int site;
    float dist[4]; // ring radii in km; 0 none
    int precipRampValue;
    int precipRampRadius;
    int clearRampValue;
    int clearRampRadius;
    int clutter;
    int filter;
    int minHgt;
    int numPlt;
    int noClear;
    int sitesDrawn; // in the current frame

private:
    static ParamWord<RcmPlot> const WORDS[];
    // The date of the file last drawn no longer holds; the selection's answer passes on.
    int forget(int selected) {
        date.init();
        return selected;
    }
    int drawSite(Plot& p, RcmFile& f, CityHash& sites);
    int drawSummary(Plot& p, RcmVykFile& f, CityHash& sites);
    int locate(CityHash& sites, RcmData& r) const;
    int drawVariable(Plot& p, RcmData& r, int item);
    int drawSpots(Plot& p, RcmData& r, int item, bool tvs);
    int drawStorms(Plot& p, RcmData& r, int item);
    int drawLabels(Plot& p, RcmData& r);
    bool position(RcmData const& r, float x, float y, EarthPoint& out);
    char const* inkOf(Plot& p) const;

    FileSelection selection{FileSelection::NUM_HOUR_FRAMES};
    Date date; // of the file last drawn
    RcmDomain domain;
    DatumPlot datums;
    GridCont cont;
    ImagePlot image;
    Timezone timezone;
    VarList vars;
    Unit unit;
};

} // namespace VYK

#endif
