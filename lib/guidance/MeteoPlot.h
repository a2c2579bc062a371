#ifndef VYK_GUIDANCE_METEOPLOT_H
#define VYK_GUIDANCE_METEOPLOT_H

#include "core/Date.h"
#include "core/ParamWords.h"
#include "core/Range.h"
#include "core/String.h"
#include "core/Timezone.h"
#include "fields/ModelSpec.h"
#include "geo/Rect.h"
#include "graphics/Listener.h"
#include "plot/Drawing.h"
#include "plot/PlotAttr.h"

namespace VYK {

class SfcData;
class VarSpec;

// The meteogram: time series of one station's weather in panels stacked from the top of the
// window down, time running left to right. The series come from the surface files of the last
// hours (surface mode, one file an hour) or from one MOS bulletin file (guidance mode), whose
// columns are turned into surface records and completed with the sea-level pressure of the FOUS
// output in the same file. Every element is then computed from surface records the same way,
// whatever the source. Panels follow a variable list ("variable" setting, names expanded through
// "trendchart.var"): line panels with a value scale, cloud panels on a fixed logarithmic height
// scale ("cplot") and rows of plotted values or symbols.
class MeteoPlot : public Drawing, public Listener {
public:
    static constexpr int MAX_SAMPLES = 121;
    static constexpr int NAME_SIZE = 20;
    static constexpr int LABEL_SIZE = 121;

    MeteoPlot();
    explicit MeteoPlot(char const* param);
    ~MeteoPlot() override = default;
    MeteoPlot(MeteoPlot const&) = delete;
    MeteoPlot& operator=(MeteoPlot const&) = delete;

    int init() override;
    FileSelection* files() override { return &files_; }
    int getDomain(Domain& d) override;
    // "hour", "input", then the convention of the model's bulletin files, else "in_file", else
    // that of the mode.
    int setFile() override;
    int setInput(char const* text) override; // "sfc" or "mos"
    using Drawing::setFilename;
    // The series of the date: in surface mode the hours up to the date, in guidance mode the
    // latest bulletin file at or before it. 1: a frame has its series even when the file of
    // its own hour is missing.
    int setFilename(Date& d) override;
    int setFilename(Date& d, char const*) override { return setFilename(d); }
    int readParam(ParamWords& words) override;
    // One frame: the series is the drawing, not a loop over its files.
    int getNumFrames() override { return 1; }
    int draw(Plot& plot) override;
    int print() override;
    void callback(char const*, char const*, void const*) override {}

    int setType(int mode);
    int setType(char const* text) { return setInput(text); }
    int getType() const { return mode; }
    int setHour(char const* text);
    int setModel(char const* name);
    int setIdent(char const* id);
    int setAttr(char const* text);
    int setGridAttr(char const* text);
    int setLabelAttr(char const* text);

    // The series of the station into records (room for MAX_SAMPLES). In surface mode count
    // gives the number of files to read and stays; in guidance mode it is set.
    int getSfcStation(char const* id, SfcData* records, int& count);
    int getMosStation(char const* id, SfcData* records, int& count);

    // Layout and drawing of gathered records, in window units.
    int draw(Plot& plot, SfcData* records, int count);
    int setPlotSize(VarSpec& spec, int row);
    int getRange(SfcData* records, int count, VarSpec& spec, Range& range);
    int setPlot(VarSpec& spec, Range& range);
    int nextPlot();
    float getX(float i) const;
    float getY(float v) const;
    int drawGrid(Plot& plot, char const* name);
    int drawPlot(Plot& plot, SfcData* records, int count, VarSpec& spec);
    int drawData(Plot& plot, SfcData* records, int count, VarSpec& spec);

    Date const& getStartDate() const { return startDate; }
    Date const& getEndDate() const { return endDate; }
    int getSampleHour(int i) const { return i >= 0 && i < MAX_SAMPLES ? hours[i] : 0; }
    float getPanelHeight() const { return panelHeight; }
    float getCurrentTop() const { return currentTop; }
    float getValueTop() const { return valueTop; }
    float getValueBottom() const { return valueBottom; }
    float getValueInterval() const { return valueInterval; }
    int getScale() const { return scale; }
    Rect const& getBox() const { return box; }
    char const* getModelTitle() const { return modelTitle; }

    enum Mode { SURFACE = 0, GUIDANCE = 1 };
    enum Scale { LINEAR = 0, LOG = 1 };

private:
    static ParamWord<MeteoPlot> const WORDS[];
    int mode;
    FileSelection files_;
    ModelSpec modelSpec;
    char model[NAME_SIZE];
    char modelTitle[NAME_SIZE];
    char ident[NAME_SIZE];
    String variable;
    PlotAttr gridAttr;
    PlotAttr dataAttr;
    PlotAttr labelAttr;
    Date startDate;
    Date endDate;
    Timezone zone;
    int numSamples;
    float panelHeight;
    float currentTop;
    float valueTop;
    float valueBottom;
    float valueInterval;
    Rect window;
    Rect box;
    int scale;
    bool emptyRange; // a line panel without a single value
    int hours[MAX_SAMPLES];

    int fousPressure(char const* id, SfcData* records, int count, int const* foreHours);
    int rowName(Plot& plot, char const* name);
    // Every how many samples an hour label is written so that neighbours do not touch.
    int labelStep(Plot& plot, int count);
    int setTextAttr(Plot& plot, PlotAttr const& attr);
};

} // namespace VYK

#endif
