#ifndef VYK_UPPERAIR_HODOPLOT_H
#define VYK_UPPERAIR_HODOPLOT_H

#include "core/Filename.h"
#include "core/ParamWords.h"
#include "graphics/Listener.h"
#include "plot/Drawing.h"

namespace VYK {

class UpaData;

// The hodograph of one sounding: the path of the wind vector's tip from the ground up over the
// polar grid, the mandatory levels marked with their pressures, and a column of station data
// and storm parameters beside it. The sounding is gathered as for the sounding plot: the
// station of the setting "identifier" from the selected upper-air file, or with the setting
// "model" a column of a model grid file.
class HodoPlot : public Drawing, public Listener {
public:
    HodoPlot();
    // filename refers into the object's own selection, which a copy would not carry along.
    HodoPlot(HodoPlot const&) = delete;
    HodoPlot& operator=(HodoPlot const&) = delete;

    int init() override;
    FileSelection* files() override { return &files_; }
    int getDomain(Domain& d) override;
    // The convention setNameConv(nullptr) gives, then "hour", "input", "in_file" and
    // "num_hour" as for the sounding it is drawn beside.
    int setFile() override;
    // An empty convention is the setting "in_file", else "upa_cvt".
    int setNameConv(char const* conv) override;
    // Each selection says which upper-air file it took.
    int setFilename() override;
    int setFilename(char const* spec) override;
    // Selects the file of the date, so that each frame of a time loop draws its own hour.
    int setFilename(Date& d) override;
    int setFilename(Date& d, char const*) override { return setFilename(d); }
    // "min_pr=500": the path stops below 500 mb.
    int readParam(ParamWords& words) override;
    // 1 when drawn; 0 when the station is not in the file or the model sounding cannot be built.
    int draw(Plot& plot) override;
    int print() override;
    void callback(char const*, char const*, void const*) override {}

    int promptId();
    int draw(Plot& plot, UpaData& sounding);

    float min_pres; // mb

private:
    static ParamWord<HodoPlot> const WORDS[];
    FileSelection files_;
    int fileMessage(int selected);

public:
    // The selected upper-air file: the selection's own, under the name callers know.
    Filename& filename = files_.file();
};

} // namespace VYK

#endif
