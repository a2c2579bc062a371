#ifndef VYK_UPPERAIR_HODOPLOT_H
#define VYK_UPPERAIR_HODOPLOT_H

#include "core/Filename.h"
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

    int init() override;
    int getDomain(Domain& d) override;
    int setFile() override;
    int setInput(char const*) override { return 1; }
    int setNameConv(char const* conv) override;
    int setFilename() override;
    int setFilename(char const* spec) override;
    // Selects the file of the date, so that each frame of a time loop draws its own hour.
    int setFilename(Date& d) override;
    int setFilename(Date& d, char const* unused) override;
    int setForeTime(char const*) override { return 1; }
    // "min_pr=500": the path stops below 500 mb.
    int setParam(char const* text) override;
    int getDate(Date& d) override;
    int getLoopType() override { return 1; }
    int getInitDate(Date& d) override;
    int getDateOffset() override;
    int getNumFrames() override;
    int getSync() override { return sync; }
    // 1 when drawn; 0 when the station is not in the file or the model sounding cannot be built.
    int draw(Plot& plot) override;
    int print() override;
    void callback(char const*, char const*, void const*) override {}

    int promptId();
    int draw(Plot& plot, UpaData& sounding);

    float min_pres; // mb
    int sync;
    Filename filename;

private:
    int fileMessage();
};

} // namespace VYK

#endif
