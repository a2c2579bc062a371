#ifndef VYK_RADAR_NIDSPLOT_H
#define VYK_RADAR_NIDSPLOT_H

#include "core/ParamWords.h"
#include "core/String.h"
#include "core/Timezone.h"
#include "core/Unit.h"
#include "fields/Datum.h"
#include "fields/VarList.h"
#include "geo/Rect.h"
#include "graphics/Listener.h"
#include "plot/ColorFill.h"
#include "plot/DatumPlot.h"
#include "plot/Drawing.h"
#include "radar/NidsData.h"
#include "radar/NidsFile.h"
#include "radar/NidsInfo.h"

#include <vector>

namespace VYK {

class PlotAttr;
class StormAttr;

// One Level III radar product per frame: the coloured radial or raster image, the product's
// vectors, wind barbs and text, range rings and the radar mark, the graphic pages with the
// symbols of the storms their attribute tables list, the labels and the colour bar. The file of
// a frame is chosen by name convention (keys 'i' the radar, 't' the product type) and date.
class NidsPlot : public Drawing, public Listener {
public:
    static constexpr int ID_SIZE = 5;
    static constexpr int TYPE_SIZE = 15;

    NidsPlot();
    explicit NidsPlot(char const* param);
    ~NidsPlot() override;

    int init() override;
    FileSelection* files() override { return &selection; }
    int getDomain(Domain& d) override;
    // The chosen radar and product stay in the convention's names.
    int setNameConv(char const* conv) override;
    int readParam(ParamWords& words) override;
    int draw(Plot& p) override;
    int print() override;
    void callback(char const* event, char const* data, void const*) override;

    int setPath(char const* path);
    int setHour(char const* hour);
    using Drawing::setFilename;
    int setFilename(Filename& f);
    int setId(char const* text);
    int setType(char const* text);
    int setVariable(char const* text);
    int setColorTable(char const* text);
    int setColorFill(char const* text);
    int setColor(char const* text);
    int getInfo(NidsInfo& out) const;
    static char const* getUnits(char const* name);

    int drawImage(Plot& p);
    int drawData(Plot& p);
    int drawStorm(Plot& p, StormAttr& s);

    // Settings, open to the radar plot dispatcher and the tests.
    char id[ID_SIZE + 1];
    char type[TYPE_SIZE + 1];
    int site;
    int table;
    float dist[4];
    bool drawPlot;
    bool drawDat;
    String variable;
    String colorTable;
    String colorFill;
    String colorData;
    int map;
    int clutter;
    int rampCut;
    int rampLength;
    int shadow;
    ColorFill fill; // the fill of the last image drawn

private:
    static ParamWord<NidsPlot> const WORDS[];
    int defaultFill(ColorMap& cmap);
    int productDomain(Domain& d, EarthPoint& radar, Point& centre);
    int drawPolar(Plot& p, Domain& prod, Point const& centre, bool sameProj);
    int drawRaster(Plot& p, Domain& prod, Point const& centre, bool sameProj);
    int drawCell(Plot& p, Domain& prod, Points& cell, bool sameProj);
    int drawPackets(Plot& p, Domain& prod, PlotAttr& dataAttr, PlotAttr& gridAttr);
    int drawPages(Plot& p);
    int drawLabels(Plot& p);
    int drawVariableLabels(Plot& p);
    PlotAttr dataAttr(Plot& p) const;
    int stormDatums(StormAttr& s, int entry, Datum const& base, std::vector<Datum>& out);
    static int statusDatums(StormAttr& s, Datum const& base, std::vector<Datum>& out);
    int drawTrack(Plot& p, StormAttr& s, EarthPoint const& at, PlotAttr& attr);
    static constexpr int STORM_GLYPHS = 1; // symbols, vectors, barbs and tracks
    static constexpr int STORM_TEXTS = 2;
    int drawStorm(Plot& p, StormAttr& s, int parts);
    int drawDatum(Plot& p, Datum& d, int parts);
    int stormPosition(StormAttr const& s, EarthPoint& at) const;
    int reserveSymbols(Plot& p, StormAttr& s);
    float convert(float v, char const* from, int entry);

    FileSelection selection{FileSelection::NUM_HOUR_FRAMES};
    Timezone timezone;
    NidsFile reader;
    NidsInfo info;
    NidsData data;
    VarList variables;
    DatumPlot datumPlot;
    Unit unit;
    std::vector<Rect> labelBoxes;  // the storm labels of the frame, kept apart
    std::vector<Rect> symbolBoxes; // and the storm symbols they keep clear of
};

} // namespace VYK

#endif
