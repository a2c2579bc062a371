#ifndef VYK_UPPERAIR_UPAXSECTPLOT_H
#define VYK_UPPERAIR_UPAXSECTPLOT_H

#include "core/ParamWords.h"
#include "core/String.h"
#include "plot/ContPlot.h"
#include "upperair/SectionDrawing.h"

namespace VYK {

// The upper-air cross section of crossview: a spatial section of the stations of "identifier"
// (two or more) in one data file, or a time section of one station over the files of
// "num_hour", drawn from a variable list ("variable" expanded through "var_file", default
// "crossview.var"). Contour items, and plain items under a contour plot type, are contoured on
// a 21-row section grid; the others are written as values (or drawn as wind barbs, "wbarb")
// every 50 mb from 1000 to 100 mb.
class UpaXSectPlot : public SectionDrawing {
public:
    static constexpr int TYPE_SIZE = 10;

    UpaXSectPlot();

    int init() override;
    int readParam(ParamWords& words) override;
    int draw(Plot& plot) override;
    int print() override;

    int setVariable(char const* name);
    int setPlotType(char const* word);

    int getSectionType() const { return sectionType; }

private:
    static ParamWord<UpaXSectPlot> const WORDS[];
    int sectionType;
    char plotType[TYPE_SIZE];
    String variable;
    ContPlot cont;
};

} // namespace VYK

#endif
