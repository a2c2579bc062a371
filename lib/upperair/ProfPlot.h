#ifndef VYK_UPPERAIR_PROFPLOT_H
#define VYK_UPPERAIR_PROFPLOT_H

#include "core/Filename.h"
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

    int getMode() const { return mode; }
    int getFailures() const { return failures; }

private:
    int mode;
    int sync;
    Filename filename;
    int failures;
};

} // namespace VYK

#endif
