#ifndef VYK_UPPERAIR_PROFPLOT_H
#define VYK_UPPERAIR_PROFPLOT_H

#include "core/ParamWords.h"
#include "graphics/Listener.h"
#include "plot/Drawing.h"

namespace VYK {

// A station or time section of soundings written out level by level: the value of one sounding
// element ("variable", default "temp"; "wbarb" draws wind barbs) every 50 mb from 1000 to 100
// mb in each column, over the surface pressure line.
class ProfPlot : public Drawing, public Listener {
public:
    ProfPlot();

    int init() override;
    FileSelection* files() override { return &files_; }
    int getDomain(Domain& d) override;
    // Only the convention ("in_file", else "upa_cvt"): a time section counts its hours itself.
    int setFile() override;
    using Drawing::setFilename;
    // An archived hour without a file named selects the file of that hour.
    int setFilename() override;
    // A frame of a time loop draws the file of its own date, not the first frame's file again.
    int setFilename(Date& d, char const*) override { return files_.select(d); }
    int readParam(ParamWords& words) override;
    int draw(Plot& plot) override;
    int print() override;
    void callback(char const*, char const*, void const*) override {}

    int getMode() const { return mode; }
    int getFailures() const { return failures; }

private:
    static ParamWord<ProfPlot> const WORDS[];
    int mode;
    FileSelection files_;
    int failures;
};

} // namespace VYK

#endif
