#ifndef VYK_PRODUCTS_AREAPLOT_H
#define VYK_PRODUCTS_AREAPLOT_H

#include "core/Date.h"
#include "core/Filename.h"
#include "core/String.h"
#include "core/Timezone.h"
#include "geo/Point.h"
#include "graphics/Listener.h"
#include "plot/Drawing.h"
#include "plot/PlotAttr.h"

#include <string>
#include <vector>

namespace VYK {

class EarthPoints;
class Plot;

// What the warning and watch plots share: areas in force at a valid time, read from a series
// of bulletin files up to the selected one, each drawn as an outline (optionally filled) in the
// colour of its kind with a short label and its ending time. This class holds the file
// selection, the valid time, the label, shadow, fill and colour settings and their parameter
// words, and draws one area; each plot merges its own bulletins.
//
// Shared parameter words (any case): "ct=" colour table, "co=" the plot's attribute list,
// "nolabel", "slabel" (short label without the ending time), "shadow=N", "vdate=DATE" (the
// valid time; the date of the selected file otherwise), "tz=ZONE" of the valid-time label,
// "sc=N" label size, "fill=STYLE", and "map" (draw the map background and overlay too).
class AreaPlot : public Drawing, public Listener {
public:
    int labelMode; // 0 no labels, 1 short label, 2 short label and ending time
    float scale;
    int shadow;
    int fillStyle; // 0 outlines only
    Date validDate;
    bool validSet;
    Filename files;
    String colorTable;
    String colors;
    Timezone timezone;
    bool drawMap;
    int sync;

    int getDomain(Domain& d) override;
    int setFile() override;
    int setInput(char const*) override { return 1; }
    int setNameConv(char const* conv) override;
    int setFilename() override;
    int setFilename(char const* name) override;
    int setFilename(Date& d) override;
    int setFilename(Date& d, char const* spec) override;
    int setForeTime(char const*) override { return 1; }
    int getDate(Date& d) override;
    int getLoopType() override { return 1; }
    int getInitDate(Date& d) override;
    int getNumFrames() override;
    int getSync() override { return sync; }
    void callback(char const*, char const*, void const*) override {}

    int setHour(char const* text);
    int setScale(float s);
    int setTimezone(char const* text);
    int setColorTable(char const* name);
    int setColor(char const* list);
    int setShadow(int n);
    int setValidDate(char const* text);
    int setValidDate(Date& d);

protected:
    AreaPlot();
    // The initial values and the file selection of the convention; the plot's own settings
    // and "parameter" follow in the plot's init.
    void initArea(char const* conv);
    // Applies one of the shared parameter words; false when the word is not one of them.
    bool setAreaParam(char const* word);
    // Selects the latest file when none is, and takes its date as the valid time when none
    // was given.
    void selectValid();
    // Resets the plot's attributes, loads the colour table and adds the title and the
    // valid-time labels; the size unit of the labels.
    float startFrame(Plot& plot, char const* title);
    // One area: the ring through the points (ending at a missing latitude), filled when a
    // fill style is set and outlined; its label at its centre (with labelMode 2 the ending time
    // under it) waits for drawLabels. A colour "off" draws nothing; without an attribute the
    // plot's attributes in force are kept.
    void drawArea(Plot& plot, EarthPoints const& ring, PlotAttr* attr, PlotAttr& text, char const* label,
                  Date const& end, float size);
    // The labels of the areas drawn, over everything else, so that neither another area's
    // outline nor the map overlay runs through them.
    void drawLabels(Plot& plot);
    int printArea(char const* name);

private:
    struct Label {
        Point at;
        bool ownAttr;
        PlotAttr attr;
        PlotAttr text;
        float size; // the size unit of the labels
        std::string label;
        std::string until;
    };
    std::vector<Label> labels;
};

} // namespace VYK

#endif
