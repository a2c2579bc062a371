#ifndef VYK_PLOT_METAPLOT_H
#define VYK_PLOT_METAPLOT_H

#include "core/ParamWords.h"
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
    MetaPlot();
    explicit MetaPlot(char const* params);

    int init() override;
    FileSelection* files() override { return &files_; }
    int getDomain(Domain& d) override;
    // The file named by "in_file", "metafile" without it: a name, not a convention.
    int setFile() override;
    using Drawing::setFilename;
    int setFilename(char const* name) override;
    // The date alone picks the file of a loop frame; the frame's text is not a file list.
    int setFilename(Date& d, char const* spec) override;
    int readParam(ParamWords& words) override;
    int setParam(char const* text) override;
    int draw(Plot& plot) override;
    int draw(Plot& plot, char const* name);
    int print() override;
    void callback(char const*, char const*, void const*) override {}

private:
    FileSelection files_;

    int readVectors(Plot& plot, File& f);
    int readMetafile(Plot& plot, File& f);
};

} // namespace VYK

#endif
