#ifndef VYK_GUIDANCE_MOSPLOT_H
#define VYK_GUIDANCE_MOSPLOT_H

#include "core/ParamWords.h"
#include "core/String.h"
#include "core/Timezone.h"
#include "geo/Domain.h"
#include "graphics/Listener.h"
#include "guidance/GuideMesh.h"
#include "plot/Drawing.h"
#include "plot/PlanView.h"

namespace VYK {

// The guidance plan view: the MOS guidance of one bulletin file for one model and forecast
// projection drawn from a variable list ("va=" item or "variable" setting, names expanded
// through "guideview.var"): station values at the stations of the guidance station file
// (thinned to the map), the guidance analysed onto a grid and drawn as contours or vectors,
// grid functions of them, map and panel entries, and the plot labels.
class MosPlot : public Drawing, public Listener {
public:
    static constexpr int MODEL_SIZE = 20;

    MosPlot();
    explicit MosPlot(char const* param);

    int init() override;
    FileSelection* files() override { return &files_; }
    int getDomain(Domain& d) override;
    // "hour", "input", then the naming convention of the model, else "in_file".
    int setFile() override;
    int setForeTime(char const* text) override;
    int readParam(ParamWords& words) override;
    // 1 when drawn (an empty list draws nothing); 0 (and a message) when the file does not open.
    int draw(Plot& plot) override;
    int print() override;
    void callback(char const*, char const*, void const*) override {}

    int setPath(char const* path);
    int setModel(char const* name);
    int setHour(char const* text);
    int setColorTable(char const* text);
    int setColor(char const* text);
    int setVariable(char const* text);

    char const* getModel() const { return model; }
    char const* getForeTime() const { return foreTime.get(); }
    char const* getColorTable() const { return colorTable.get(); }
    char const* getColor() const { return color.get(); }
    char const* getVariable() const { return variable.get(); }
    Timezone const& getTimezone() const { return timezone; }

private:
    static ParamWord<MosPlot> const WORDS[];
    FileSelection files_;
    String colorTable;
    String color;
    char model[MODEL_SIZE];
    String foreTime;
    String variable;
    Timezone timezone;
    Domain gridDomain;
    GuideMesh mesh;
    // The parameter text, plot type, map switches and the datum, contour and vector drawers.
    PlanView view;

    // The naming convention of the model's description, where it names one.
    int useModel(char const* name);
};

} // namespace VYK

#endif
