#ifndef VYK_UPPERAIR_UPAPLOT_H
#define VYK_UPPERAIR_UPAPLOT_H

#include "core/ParamWords.h"
#include "core/String.h"
#include "core/Timezone.h"
#include "geo/Domain.h"
#include "graphics/Listener.h"
#include "plot/Drawing.h"
#include "plot/StationLayer.h"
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
    FileSelection* files() override { return &layer.selection; }
    int getDomain(Domain& d) override;
    using Drawing::setFilename;
    // The text only says which file of the convention; the date alone picks the upper-air file.
    int setFilename(Date& d, char const*) override { return layer.selection.select(d); }
    // "le=" the level, the plan view's words, then the analysis and the sounding reader's.
    int readParam(ParamWords& words) override;
    // 1 when drawn; 0 (and a message) when the upper-air file does not open.
    int draw(Plot& plot) override;
    int print() override;
    void callback(char const*, char const*, void const*) override {}

    int setVariable(char const* text) { return layer.variable.set(text ? text : ""), 1; }
    char const* getVariable() const { return layer.variable.get(); }
    char const* getLevel() const { return level.get(); }
    Timezone const& getTimezone() const { return layer.timezone; }

private:
    static ParamWord<UpaPlot> const WORDS[];
    StationLayer layer;
    String level;
    SoundMesh mesh;
};

} // namespace VYK

#endif
