#ifndef VYK_UPPERAIR_UPAXSECTCONT_H
#define VYK_UPPERAIR_UPAXSECTCONT_H

#include "upperair/SectionDrawing.h"

namespace VYK {

// A contoured section of one variable ("variable", default "temp"): the spatial or time
// section of the upper-air cross section, contoured on its 21-row grid with a contour plotter
// that takes the contour settings ("plot_type", "con_interval", "con_base", "parameter") anew
// at every draw. The frame runs from the first column to the last, without margins.
class UpaXSectCont : public SectionDrawing {
public:
    UpaXSectCont();

    int init() override;
    int draw(Plot& plot) override;
    int print() override;

    // Lists the stations of the data file and asks for the identifiers, which become the
    // setting "identifier"; 0 without asking when that is set already.
    int promptId();

    int getSectionType() const { return sectionType; }

private:
    int sectionType;
};

} // namespace VYK

#endif
