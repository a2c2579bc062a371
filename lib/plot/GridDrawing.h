#ifndef VYK_PLOT_GRIDDRAWING_H
#define VYK_PLOT_GRIDDRAWING_H

#include "core/ParamWords.h"
#include "fields/GridRead.h"
#include "fields/ModelSpec.h"
#include "plot/Drawing.h"

namespace VYK {

class EarthPoint;

// What the grid drawings that read their own files share: the model or naming convention
// that picks the files, the file selection that answers the file slots, and the grid reader.
class GridDrawing : public Drawing {
public:
    static constexpr int MODEL_SIZE = 20;

    FileSelection* files() override { return &files_; }
    // The drawing's own words, then those of the readers and layers it hands them to.
    int readParam(ParamWords& words) override = 0;
    // A convention given names the files; none given goes back to the model's, where one is set.
    int setNameConv(char const* label) override;
    int setModel(char const* name);
    int setPath(char const* path);

protected:
    GridDrawing();

    // The naming convention of the model's first piece; null when the model has none.
    char const* modelConv();
    // The files named by the model now in `model`.
    void useModel();
    // The domain of the chosen file's first grid; 0 (d untouched) where it cannot be read.
    int readDomain(Domain& d);
    // The place of a "QueryLoc" event; 0 for any other event or a garbled place.
    static int queryLoc(char const* event, char const* detail, EarthPoint& at);

    char model[MODEL_SIZE];
    Filename& file() { return files_.file(); }

    ModelSpec modelSpec;
    FileSelection files_;
    GridRead reader;
};

} // namespace VYK

#endif
