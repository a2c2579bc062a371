#ifndef VYK_UPPERAIR_UPAXSECTCONT_H
#define VYK_UPPERAIR_UPAXSECTCONT_H

#include "core/Filename.h"
#include "graphics/Listener.h"
#include "plot/Drawing.h"

namespace VYK {

// A contoured section of one variable ("variable", default "temp"): the spatial or time
// section of the upper-air cross section, contoured on its 21-row grid with a contour plotter
// that takes the contour settings ("plot_type", "con_interval", "con_base", "parameter") anew
// at every draw. The frame runs from the first column to the last, without margins.
class UpaXSectCont : public Drawing, public Listener {
public:
    UpaXSectCont();

    int init() override;
    int getDomain(Domain& d) override;
    int setFile() override;
    int setNameConv(char const* conv) override;
    int setFilename() override;
    int setFilename(char const* spec) override;
    int setFilename(Date& d) override;
    int setFilename(Date& d, char const* unused) override;
    int getDate(Date& d) override;
    int getLoopType() override { return 1; }
    int getInitDate(Date& d) override;
    int getDateOffset() override;
    int getNumFrames() override;
    int getSync() override { return 0; }
    int draw(Plot& plot) override;
    int print() override;
    void callback(char const*, char const*, void const*) override {}

    // Lists the stations of the data file and asks for the identifiers, which become the
    // setting "identifier"; 0 without asking when that is set already.
    int promptId();

    int getSectionType() const { return sectionType; }
    int getFailures() const { return failures; }

private:
    int sectionType;
    Filename filename;
    int failures;
};

} // namespace VYK

#endif
