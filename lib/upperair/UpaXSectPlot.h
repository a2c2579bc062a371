#ifndef VYK_UPPERAIR_UPAXSECTPLOT_H
#define VYK_UPPERAIR_UPAXSECTPLOT_H

#include "core/ParamWords.h"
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
    FileSelection* files() override { return &files_; }
    int getDomain(Domain& d) override;
    // Only the convention ("in_file", else "upa_cvt"): a time section counts its hours itself.
    int setFile() override;
    using Drawing::setFilename;
    // An archived hour without a file named selects the file of that hour.
    int setFilename() override;
    int setFilename(Date& d, char const*) override { return files_.select(d); }
    int readParam(ParamWords& words) override;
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
    static ParamWord<UpaXSectPlot> const WORDS[];
    int sectionType;
    FileSelection files_;
    char plotType[TYPE_SIZE];
    String variable;
    ContPlot cont;
    int failures;
};

} // namespace VYK

#endif
