#ifndef VYK_UPPERAIR_UPAXSECTCONT_H
#define VYK_UPPERAIR_UPAXSECTCONT_H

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
    FileSelection* files() override { return &files_; }
    int getDomain(Domain& d) override;
    // Only the convention ("in_file", else "upa_cvt"): a time section counts its hours itself.
    int setFile() override;
    using Drawing::setFilename;
    // An archived hour without a file named selects the file of that hour.
    int setFilename() override;
    int setFilename(Date& d, char const*) override { return files_.select(d); }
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
    FileSelection files_;
    int failures;
};

} // namespace VYK

#endif
