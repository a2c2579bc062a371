#ifndef VYK_RADAR_MDRPLOT_H
#define VYK_RADAR_MDRPLOT_H

#include "core/ParamWords.h"
#include "core/String.h"
#include "core/Timezone.h"
#include "fields/VarList.h"
#include "geo/CityHash.h"
#include "graphics/Listener.h"
#include "plot/DatumPlot.h"
#include "plot/Drawing.h"
#include "plot/GridCont.h"
#include "plot/ImagePlot.h"
#include "radar/MdrDomain.h"

namespace VYK {

class Grid;
class Image;
class MdrData;
class MdrFile;
class Plot;

// Digitized radar in a figure: one site's report (its 26 by 26 echo boxes as an image about the
// radar, with its regions as plotted data), or the hour's summary file as a national mosaic image
// with every site's line as plotted data, or the summary's grid as filled contours.
//
// Inputs ("in="): "site" (a bulletin file, convention "mdr_site"; the report of "id=" or the
// first), "mos" (the summary as an image) and "mosg" (the summary as a grid), both of
// convention "rad_cvt".
// Parameter words (comma-separated): "fi=name", "in=input", "nc=conv", "ho=hour", "id=site",
// "tz=zone", "ct=table", "cof=fill", "co=" (colour), "va=variables" (city, stat, etop, pr_typ,
// pr_tnd, pr_amv, pr_cmv, area, comp), "plot" (image only), "data" (data only), "sc=scale",
// "ramp=dBZ:km" (site images: weak boxes near the radar removed), "site" (mark the radar),
// "distm[=a:b:c:d]" (rings in nautical miles, 100 alone), "dist[=a:b:c:d]" (rings in km, 100
// alone), "echo" (box levels as numbers), "fill=n", "sync", "map"; the whole text also goes to
// the image plot and the contour plot.
class MdrPlot : public Drawing, public Listener {
public:
    static constexpr int ID_SIZE = 5;
    static constexpr int NUM_RINGS = 4;

    MdrPlot();
    explicit MdrPlot(char const* param);

    int init() override;
    FileSelection* files() override { return &selection; }
    int getDomain(Domain& d) override;
    // The input picks the convention, whose file type picks the input back.
    int setInput(char const* input) override;
    int setNameConv(char const* conv) override;
    int readParam(ParamWords& words) override;
    int draw(Plot& p) override;
    int print() override;
    void callback(char const*, char const*, void const*) override {}

    // "site", "wmo" → 0; "mos" and any other word → 1; "mosg" → 2.
    static int getType(char const* input);
    int setId(char const* site);
    int setPath(char const* path);
    int setHour(char const* hour);
    int setMap(bool on);
    int setColorTable(char const* name);
    int setColor(char const* name);
    int setColorFill(char const* fill);
    int setVariable(char const* list);

    int draw(Plot& p, Grid& grid);
    int draw(Plot& p, Image& img);
    // The report's boxes as an image on the national grid about its site; 0 without a position.
    int toImage(MdrData& r, Image& img);
    // The site mark, rings, box levels and the variables of one report; 0 without a position.
    int drawData(Plot& p, MdrData& r);

    int mode; // 0 site report, 1 summary as image, 2 summary as grid
    int fill;
    bool plotImage;
    bool plotData;
    char id[ID_SIZE];
    bool siteMark;
    float rings[NUM_RINGS]; // km, 0 none
    bool echoValues;
    int rampValue;
    int rampRadius;
    int labelsDone; // drawData calls of the frame; only the first adds the labels

private:
    static ParamWord<MdrPlot> const WORDS[];
    int decodeVariables();
    int drawSite(Plot& p, MdrFile& file);
    int drawSummary(Plot& p, MdrFile& file);
    int drawLevels(Plot& p, Image& img, bool local);
    int drawVariables(Plot& p, MdrData& r);
    int addLabels(Plot& p, MdrData& r);

    FileSelection selection{FileSelection::NUM_HOUR_FRAMES};
    String colorTable;
    String colorFill;
    String color;
    String variable;
    MdrDomain domain;
    GridCont contour;
    ImagePlot image;
    DatumPlot datum;
    Timezone timezone;
    CityHash stations;
    bool stationsBuilt;
    VarList vars;
};

} // namespace VYK

#endif
