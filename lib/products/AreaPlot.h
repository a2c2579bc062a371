#ifndef VYK_PRODUCTS_AREAPLOT_H
#define VYK_PRODUCTS_AREAPLOT_H

#include "core/Date.h"
#include "core/ParamWords.h"
#include "core/String.h"
#include "core/Timezone.h"
#include "core/Vyk.h"
#include "geo/Point.h"
#include "graphics/Listener.h"
#include "plot/Drawing.h"
#include "plot/PlotAttr.h"

#include <functional>
#include <string>
#include <vector>

namespace VYK {

class EarthPoints;
class Plot;

// What the warning, watch and tropical storm plots share: products in force at a valid time,
// read from a series of bulletin files up to the selected one. This class holds the file
// selection, the valid time, the label, shadow, fill and colour settings and their parameter
// words, and draws one area as an outline (optionally filled) in the colour of its kind with a
// short label and its ending time; each plot merges its own bulletins.
//
// Shared parameter words (any case): "ct=" colour table, "co=" the plot's attribute list,
// "nolabel", "slabel" (short label without the ending time), "shadow=N", "vdate=DATE" (the
// valid time; the date of the selected file otherwise), "tz=ZONE" of the valid-time label,
// "sc=N" label size, "fill=STYLE", and "map" (draw the map background and overlay too).
class AreaPlot : public Drawing, public Listener {
public:
    static constexpr int MAX_SHADOW = 20;

    int labelMode; // 0 no labels, 1 short label, 2 short label and ending time
    float scale;
    int shadow;
    int fillStyle; // 0 outlines only
    Date validDate;
    bool validSet;
    String colorTable;
    String colors;
    Timezone timezone;
    bool drawMap;

    FileSelection* files() override { return &files_; }
    int getDomain(Domain& d) override;
    using Drawing::setFilename;
    // A frame of a loop is valid at its own date unless a valid time was given.
    int setFilename(Date& d) override;
    int setFilename(Date& d, char const* spec) override;
    void callback(char const*, char const*, void const*) override {}

    // The shared words; a plot with words of its own adds its table after these.
    int readParam(ParamWords& words) override;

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
    // The initial values, the file selection of the convention, and the settings "timezone",
    // "plot_scale", the plot's own colour setting and "color_data"; the plot's other settings
    // and "parameter" follow in the plot's init.
    void initArea(char const* conv, char const* colorSetting);
    // Selects the latest file when none is, and takes its date as the valid time when none
    // was given.
    void selectValid();
    // Resets the plot's attributes, loads the colour table and adds the title and the
    // valid-time labels; the size unit of the labels.
    float startFrame(Plot& plot, char const* title);

    // What a plot's frame is made of: the files of the series up to the selected one
    // (Filename::setNumFiles text, "-12"), the title, and the default attribute of each kind
    // the "co=" list may replace.
    struct Frame {
        char const* series;
        char const* title;
        std::vector<char const*> defaults;
    };
    // One frame: the valid time, the series of files each handed to `read`, the labels, the
    // map under, the areas drawn by `drawAreas` with the attributes of the kinds (and the size
    // unit of the labels), the map over and the area labels over all.
    int drawFrame(Plot& plot, Frame const& frame, std::function<void(Filename&)> const& read,
                  std::function<void(std::vector<PlotAttr>&, float)> const& drawAreas);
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

    // Every bulletin of an opened file handed to `merge` (printed first at debug level
    // `debug`), and the file closed; 1.
    template <class Data, class File, class Merge> static int mergeAll(File& file, int debug, Merge merge) {
        Data data;
        while (file.read(data)) {
            if (Vyk::isDebug(debug))
                data.print();
            merge(data);
        }
        file.close();
        return 1;
    }

    FileSelection files_{FileSelection::NUM_HOUR_FRAMES};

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
