#ifndef VYK_PLOT_STATIONLAYER_H
#define VYK_PLOT_STATIONLAYER_H

#include "core/ParamWords.h"
#include "core/String.h"
#include "core/Timezone.h"
#include "geo/Domain.h"
#include "plot/FileSelection.h"
#include "plot/PlanView.h"

namespace VYK {

class Drawing;
class Plot;

// What a plan view of one station data file holds beside its reader and its pass over the
// stations (the surface and upper-air plan views): the file selection, the variable list, the
// time zone of the labels, the domain of the analysis grid and the plan view's drawers, with
// the settings and parameter words these take alike. The drawing adds only its own: its reader
// and mesh, its file format, and words such as the upper-air level.
class StationLayer {
public:
    // The selection starts with the convention conv and the drawing's "hour", "input", "in_file"
    // and "num_hour"; then "grid_domain", "timezone", "plot_type" and "variable".
    int init(Drawing& drawing, char const* conv);
    // "ct=" colour table, "co=" station model attributes, "va=" variables, "if="/"nc=" naming
    // convention, "ho=" hour, "tz=ZONE", "pl=TYPE", "sync"; then the plan view's words.
    int readParam(ParamWords& words);

    // The file to draw, the latest where none is selected; null when there is none.
    char const* fileName();
    // The domain given to the analysis: "grid_domain" where set, else the plot's.
    Domain analysisDomain(Plot& plot) const;
    int print() const;

    FileSelection selection{FileSelection::NUM_HOUR_FRAMES};
    String variable;
    Timezone timezone;
    Domain gridDomain;
    // The parameter text, plot type, map switches and the datum, contour and vector drawers.
    PlanView view;

private:
    static ParamWord<StationLayer> const WORDS[];
};

} // namespace VYK

#endif
