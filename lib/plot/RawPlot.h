#ifndef VYK_PLOT_RAWPLOT_H
#define VYK_PLOT_RAWPLOT_H

#include "core/ParamWords.h"
#include "core/String.h"
#include "core/Timezone.h"
#include "fields/Datum.h"
#include "fields/PointMesh.h"
#include "graphics/Listener.h"
#include "plot/ContPlot.h"
#include "plot/DatumPlot.h"
#include "plot/Drawing.h"

#include <vector>

namespace VYK {

class Data;

// One column of a raw point-data file on a plot: station values through the datum plot, or,
// for the contour plot types, the values analysed onto the plot's domain and contoured. A map
// list names a file as a layer entry: "file-column[attributes]" (draw(Plot&, spec)). Values
// below "min=" or above "max=" are left out of both.
class RawPlot : public Drawing, public Listener {
public:
    static constexpr int TYPE_SIZE = 10;
    static constexpr int COLUMN_SIZE = 20;
    static constexpr int ATTR_SIZE = 80;

    RawPlot();
    explicit RawPlot(char const* params);

    int init() override;
    FileSelection* files() override { return &files_; }
    int getDomain(Domain& d) override;
    using Drawing::setFilename;
    // The date alone picks the file of a loop frame; the frame's text is not a file list.
    int setFilename(Date& d, char const* unused) override;
    int readParam(ParamWords& words) override;
    int draw(Plot& plot) override;
    // A file named by a map layer entry: "name", "name-column", either followed by "[attributes]".
    // The name is opened as a plain file.
    int draw(Plot& plot, char const* spec);
    int print() override;
    void callback(char const*, char const*, void const*) override {}

    int setVariable(char const* name);
    int setTimezone(char const* text);
    int setPlotType(char const* word);
    int setColor(char const* name);
    int setPath(char const* path);
    int setHour(char const* text);

    // Station i's value of data column k as a datum (id, location, value 0 and, when given,
    // the attribute string).
    static int fillDatum(Data const& data, int i, int k, Datum& d, char const* attr);

private:
    FileSelection files_{FileSelection::NUM_HOUR_FRAMES};
    PointMesh gridder;
    ContPlot contour;
    DatumPlot datumPlot;
    String variable;
    Timezone timezone;
    char plotType[TYPE_SIZE];
    float min, max;

    static ParamWord<RawPlot> const WORDS[];

    bool kept(float v) const; // within min and max (a missing value is left to the datum)
    int readColumn(char const* name, char const* column, Data& data, int& k, std::vector<Datum>& values,
                   bool plain);
    int drawStations(Plot& plot, std::vector<Datum>& values, char const* attr);
};

} // namespace VYK

#endif
