#ifndef VYK_PLOT_METAPLOT_H
#define VYK_PLOT_METAPLOT_H

#include "core/Filename.h"
#include "graphics/Listener.h"
#include "plot/Drawing.h"

namespace VYK {

class File;
class Plot;

// Replays line drawings from a text file: the earth-vector file "VYKVECT" (lines of
// latitude,longitude points projected onto the current panel) or a metafile "VYKMETA2" of the
// metafile device, whose polylines are replayed in the places they were recorded. Colours,
// fills and texts of a metafile are not replayed.
class MetaPlot : public Drawing, public Listener {
public:
    Filename file;
    int sync;

    MetaPlot();
    explicit MetaPlot(char const* params);

    int init() override;
    int getDomain(Domain& d) override;
    int setFile() override;
    int setInput(char const*) override { return 1; }
    int setNameConv(char const* label) override;
    int setFilename() override;
    int setFilename(char const* name) override;
    int setFilename(Date& d) override;
    int setFilename(Date& d, char const* spec) override;
    int setForeTime(char const*) override { return 1; }
    int setParam(char const* text) override;
    int getDate(Date& d) override;
    int getLoopType() override { return 1; }
    int getInitDate(Date& d) override;
    int getDateOffset() override;
    int getNumFrames() override;
    int getSync() override { return sync; }
    int draw(Plot& plot) override;
    int draw(Plot& plot, char const* name);
    int print() override;
    void callback(char const*, char const*, void const*) override {}

private:
    int readVectors(Plot& plot, File& f);
    int readMetafile(Plot& plot, File& f);
};

} // namespace VYK

#endif
