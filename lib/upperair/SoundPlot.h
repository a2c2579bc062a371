#ifndef VYK_UPPERAIR_SOUNDPLOT_H
#define VYK_UPPERAIR_SOUNDPLOT_H

#include "core/ParamWords.h"
#include "core/String.h"
#include "geo/Rect.h"
#include "graphics/Listener.h"
#include "plot/Drawing.h"
#include "upperair/ParcelParams.h"
#include "upperair/ThermPlot.h"

namespace VYK {

class UpaData;
class WindParams;

// One sounding on a thermodynamic diagram: temperature and dew-point traces, the lifted
// parcel's curve, wind barbs along the right edge, heights along the left, a column of station
// data and indices beside the diagram and the title labels. The sounding is a station's report
// of the selected upper-air file, or with the setting "model" a column of a model grid file.
class SoundPlot : public Drawing, public Listener {
public:
    static constexpr int ID_SIZE = 15;    // 14 characters
    static constexpr int TITLE_SIZE = 30; // 29 characters of a title

    SoundPlot();
    explicit SoundPlot(char const* params);

    int init() override;
    FileSelection* files() override { return &files_; }
    int getDomain(Domain& d) override;
    using Drawing::setFilename;
    // The date alone picks the upper-air file; the text only says which file of the convention.
    int setFilename(Date& d, char const*) override { return files_.select(d); }
    // "a-b/c" appends the hours a, a+c, ... b; any other text replaces the list. 0 (and a
    // warning) for a range whose step is not positive, which would never reach b.
    int setForeTime(char const* text) override;
    int readParam(ParamWords& words) override;
    // 2 (a forecast loop) for the model sounding of the setting "model", 1 otherwise.
    int getLoopType() override;
    // 1 when drawn; 0 when the station is not in the file (an empty diagram titled "No data"
    // is drawn) or the model sounding cannot be built.
    int draw(Plot& plot) override;
    int print() override;
    void callback(char const*, char const*, void const*) override {}

    int setType(int type);
    int setType(char const* name);
    int getType() const { return diagram_type; }
    int setHour(char const* text);
    int setId(char const* id);
    int setLineColor(char const* attr);
    int setParcelColor(char const* attr);
    int promptId();
    int draw(Plot& plot, UpaData& sounding);

    // Pieces the hodograph shares. The model sounding at id ("lat,lon", a surface station, or
    // 40N 75W when empty) of the model named by the setting "model"; 0 when it cannot be built.
    static int modelSounding(char const* id, int hour, UpaData& sounding);
    // Writes the identifiers of an upper-air file, 13 to a line.
    static int listIds(char const* file);
    // The column beside the panel: one line per call at x, moving y down a line.
    static int columnLine(Plot& plot, float x, float& y, char const* format, ...)
        __attribute__((format(printf, 4, 5)));
    static int stationColumn(Plot& plot, UpaData const& sounding, float x, float& y);
    static int windColumn(Plot& plot, WindParams const& winds, float x, float& y);
    // "ul" and "ur" of the sounding; noData: a sounding without levels is titled "No data".
    static int addTitles(Plot& plot, UpaData const& sounding, bool noData);

    int diagram_type;
    int show_parcel;
    char station_id[ID_SIZE];
    int draw_diagram;
    String line_color;
    String parcel_color;
    ThermPlot diagram;
    ParcelParams parcel;
    String fore_times;

private:
    static ParamWord<SoundPlot> const WORDS[];
    FileSelection files_;
    // The panel as the draw found it: its transformation, viewport (page) and window.
    struct Frame {
        int tran;
        Rect vp, win;
    };
    int drawParcel(Plot& plot, UpaData const& sounding, Domain& d);
    int drawBarbs(Plot& plot, UpaData const& sounding, Domain& d, Frame const& f);
    int drawHeights(Plot& plot, UpaData const& sounding, Domain& d, Frame const& f);
};

} // namespace VYK

#endif
