#ifndef VYK_UPPERAIR_PROFPLOT_H
#define VYK_UPPERAIR_PROFPLOT_H

#include "core/ParamWords.h"
#include "upperair/SectionDrawing.h"

namespace VYK {

// A station or time section of soundings written out level by level: the value of one sounding
// element ("variable", default "temp"; "wbarb" draws wind barbs) every 50 mb from 1000 to 100
// mb in each column, over the surface pressure line.
class ProfPlot : public SectionDrawing {
public:
    ProfPlot();

    int init() override;
    int readParam(ParamWords& words) override;
    int draw(Plot& plot) override;
    int print() override;

    int getMode() const { return mode; }

private:
    static ParamWord<ProfPlot> const WORDS[];
    int mode;
};

} // namespace VYK

#endif
