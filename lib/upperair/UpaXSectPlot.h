#ifndef VYK_UPPERAIR_UPAXSECTPLOT_H
#define VYK_UPPERAIR_UPAXSECTPLOT_H

#include "core/Filename.h"
#include "core/String.h"
#include "graphics/Listener.h"
#include "plot/ContPlot.h"
#include "plot/Drawing.h"

namespace VYK {

// The upper-air cross section of crossview: a spatial section of the stations of "identifier"
// (two or more) in one data file, or a time section of one station over the files of
// "num_hour", drawn from a variable list ("variable" expanded through "var_file", default
// "crossview.var"). Contour items, and plain items under a contour plot type, are contoured on
// a 21-row section grid; the others are written as values (or drawn as wind barbs, "wbarb")
// every 50 mb from 1000 to 100 mb.
class UpaXSectPlot : public Drawing, public Listener {
public:
    static constexpr int TYPE_SIZE = 10;

    UpaXSectPlot();

    int init() override;
    int getDomain(Domain& d) override;
    int setFile() override;
    int setNameConv(char const* conv) override;
    int setFilename() override;
    int setFilename(char const* spec) override;
    int setFilename(Date& d) override;
    int setFilename(Date& d, char const* unused) override;
    int setParam(char const* text) override;
    int getDate(Date& d) override;
    int getLoopType() override { return 1; }
    int getInitDate(Date& d) override;
    int getDateOffset() override;
    int getNumFrames() override;
    int getSync() override { return sync; }
    int draw(Plot& plot) override;
    int print() override;
    void callback(char const*, char const*, void const*) override {}

    int setVariable(char const* name);
    int setPlotType(char const* word);

    int getSectionType() const { return sectionType; }
    // Problems of the last draw (an unreadable file, an unknown station, no section); 0 when
    // it drew everything it was asked for.
    int getFailures() const { return failures; }

private:
    int sectionType;
    int sync;
    Filename filename;
    char plotType[TYPE_SIZE];
    String variable;
    ContPlot cont;
    int failures;
};

} // namespace VYK

#endif
