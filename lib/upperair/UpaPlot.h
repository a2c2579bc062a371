#ifndef VYK_UPPERAIR_UPAPLOT_H
#define VYK_UPPERAIR_UPAPLOT_H

#include "core/Filename.h"
#include "core/String.h"
#include "core/Timezone.h"
#include "geo/Domain.h"
#include "graphics/Listener.h"
#include "plot/Drawing.h"
#include "plot/PlanView.h"
#include "upperair/SoundMesh.h"

namespace VYK {

// The upper-air plan view: the soundings of one upper-air file at one level drawn from a
// variable list ("variable" setting or "va=" item, names expanded through "soundview.var"):
// station models (values computed from each merged sounding at the level), the values analysed
// onto a grid and drawn as contours or vectors, grid functions of them, and the plot labels.
class UpaPlot : public Drawing, public Listener {
public:
    static constexpr int TYPE_SIZE = PlanView::TYPE_SIZE;

    UpaPlot();
    explicit UpaPlot(char const* param);

    int init() override;
    int getDomain(Domain& d) override;
    int setFile() override;
    int setInput(char const*) override { return 1; }
    int setNameConv(char const* conv) override;
    int setFilename() override;
    int setFilename(char const* spec) override;
    int setFilename(Date& d) override;
    int setFilename(Date& d, char const* spec) override;
    int setForeTime(char const*) override { return 1; }
    int setParam(char const* text) override;
    int getDate(Date& d) override;
    int getLoopType() override { return 1; }
    int getInitDate(Date& d) override;
    int getDateOffset() override;
    int getNumFrames() override;
    int getSync() override { return timeSync; }
    // 1 when drawn; 0 (and a message) when the upper-air file does not open.
    int draw(Plot& plot) override;
    int print() override;
    void callback(char const*, char const*, void const*) override {}

    int setColorTable(char const* name);
    int setColor(char const* attr);
    int setVariable(char const* text);
    int setLevel(char const* text);
    int setPlotType(char const* word);
    int setTimezone(char const* text);
    int setGridDomain(char const* text);
    int setPath(char const* path);
    int setHour(char const* text);

    char const* getVariable() const { return variable.get(); }
    char const* getLevel() const { return level.get(); }
    Timezone const& getTimezone() const { return timezone; }

private:
    Filename file;
    String variable;
    String level;
    Timezone timezone;
    Domain gridDomain;
    SoundMesh mesh;
    // The parameter text, plot type, map switches and the datum, contour and vector drawers.
    PlanView view;
    int timeSync;
};

} // namespace VYK

#endif
