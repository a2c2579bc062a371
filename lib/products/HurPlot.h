#ifndef VYK_PRODUCTS_HURPLOT_H
#define VYK_PRODUCTS_HURPLOT_H

#include "core/Date.h"
#include "core/Filename.h"
#include "core/String.h"
#include "core/Timezone.h"
#include "graphics/Listener.h"
#include "plot/DatumPlot.h"
#include "plot/Drawing.h"
#include "products/HurStorms.h"

namespace VYK {

class Plot;

// The tropical cyclones of the last eighteen hours of advisory bulletins: the bulletins of the
// frame are parsed and filed into storm tracks, and each track is drawn as segments coloured by
// the intensity at their end, its forecast positions as marks, the storm symbol at its latest
// position and its name beside it. The map layers are drawn only when the parameter word "map"
// asks for them (a figure usually has a map layer of its own).
//
// Parameter words (comma separated, any case): ct=colour tables, co=seven attributes (levels
// depression, 1, 2, 3, 4, 5 and the text), nolabel, slabel, shadow=N, vdate=date, tz=zone,
// sc=scale, fill=style, hour=loop step in hours, map.
class HurPlot : public Drawing, public Listener {
public:
    HurPlot();
    explicit HurPlot(char const* params);

    int init() override;
    int getDomain(Domain& d) override;
    int setFile() override;
    int setInput(char const*) override { return 1; }
    int setNameConv(char const* conv) override;
    int setFilename() override;
    int setFilename(char const* name) override;
    int setFilename(Date& d) override;
    int setFilename(Date& d, char const* text) override;
    int setForeTime(char const*) override { return 1; }
    int setParam(char const* text) override;
    int getDate(Date& d) override;
    int getLoopType() override { return 1; }
    int getInitDate(Date& d) override;
    int getDateOffset() override { return hours * 3600; }
    int getNumFrames() override;
    int getSync() override { return sync; }
    int draw(Plot& plot) override;
    int print() override;
    void callback(char const*, char const*, void const*) override {}

    int setHour(char const* text);
    int setScale(float s);
    int setTimezone(char const* text);
    int setColorTable(char const* name);
    int setColor(char const* attrs);
    int setShadow(int n);
    int setValidDate(char const* text);
    int setValidDate(Date& d);
    // Files the advisories of one bulletin file into the storms; 0 when it does not open.
    int readFile(char const* name);

    HurStorms const& getStorms() const { return storms; }

private:
    int drawStorm(Plot& plot, HurStorm const& storm, float size);

    int labelMode;
    float scale;
    int shadow;
    int fillStyle;
    Date validDate;
    bool validSet;
    Filename files;
    String colorTable;
    String colors;
    HurStorms storms;
    DatumPlot symbols;
    Timezone timezone;
    bool drawMap;
    int sync;
    int hours;
};

} // namespace VYK

#endif
