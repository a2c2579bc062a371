#ifndef VYK_PRODUCTS_REDBOOKPLOT_H
#define VYK_PRODUCTS_REDBOOKPLOT_H

#include "core/ParamWords.h"
#include "core/String.h"
#include "core/Timezone.h"
#include "geo/Domain.h"
#include "graphics/Listener.h"
#include "plot/Drawing.h"

namespace VYK {

class Plot;
class PlotAttr;
class RedbookText;
class RedbookVector;

// A Redbook graphic product on the plot: its vectors as lines (filled with "fill=style"), its
// text strings, and the weather and cloud symbols coded in its plot-data strings, carried from
// the product's polar stereographic grid onto the plot's panel. The title comes from the
// table "redbook.lup" by the product key ("type=key", else the naming convention's extension).
//
// Colours 0 to 8 of the product come from the setting "color_data", a comma-separated list of
// attribute strings ("co=<attributes>" gives colour 0 alone). Parameter words (comma-separated, any
// case): "ct=table", "co=<attributes>", "fill=style", "proj=1" or "proj=2" (the 10 km grid of the large
// charts), "type=key", "map", "sync".
class RedbookPlot : public Drawing, public Listener {
public:
    static constexpr int TYPE_SIZE = 20;
    static constexpr int NUM_ATTRS = 10;
    static constexpr int ROWS = 1575; // rows of the product grid

    RedbookPlot();
    explicit RedbookPlot(char const* params);

    int init() override;
    // The product domain (or the one given), after reading the current file's header; 0 when
    // the file can't be read.
    int getDomain(Domain& d) override;
    FileSelection* files() override { return &files_; }
    int readParam(ParamWords& words) override;
    // One product a frame, whatever "num_hour" says.
    int getNumFrames() override { return 1; }
    // 1 when drawn; 0 when the file can't be opened or has no product definition block.
    int draw(Plot& plot) override;
    int print() override;
    void callback(char const*, char const*, void const*) override {}

    int setDomain(char const* text);
    int setDomain(Domain& d);
    int setPath(char const* path);
    int setHour(char const* text);
    int setColorTable(char const* name);
    int setColor(char const* list);
    int setTimezone(char const* text);
    // The grid the product's positions are given on, by the projection choice: the 10 km grid
    // for proj 1 and 2, else the 5 km grid.
    static char const* productDomain(int proj);

    int fillStyle; // -1 no fill
    int proj;
    char productType[TYPE_SIZE];
    int drawMap;

private:
    Domain domain;
    bool domainSet;
    String colorTable;
    String colors;
    Timezone timezone;
    FileSelection files_{FileSelection::NUM_HOUR_FRAMES};

    int title(String& out);
    int drawText(Plot& plot, Domain& product, Domain& panel, RedbookText& text);
    int drawVector(Plot& plot, Domain& product, Domain& panel, RedbookVector& v);
};

} // namespace VYK

#endif
