#ifndef VYK_PLOT_DRAWING_H
#define VYK_PLOT_DRAWING_H

#include "core/Date.h"
#include "core/ParamWords.h"
#include "geo/Domain.h"
#include "plot/FileSelection.h"

namespace VYK {

class Plot;

// A data layer that can be put on a plot: it selects its data (by file, date or forecast
// time), says how it would animate (loop type 0 static, 1 time loop, 2 forecast loop; frame
// count, seconds between frames, the date a loop is built from) and draws one frame. The
// defaults here are those of a static overlay; only init() and draw() must be supplied. A
// drawing of data files answers files() with its FileSelection (see plot/FileSelection.h), and
// the file slots below forward to it.
class Drawing {
public:
    virtual ~Drawing() = default;

    virtual int init() = 0;
    virtual FileSelection* files() { return nullptr; }
    virtual int getDomain(Domain& d) {
        d.init();
        return 0;
    }
    virtual int setFile() { return files() ? files()->readSettings(*this) : 1; }
    virtual int setInput(char const*) { return 1; }
    virtual int setNameConv(char const* conv) { return files() ? files()->setNameConv(conv) : 1; }
    virtual int setFilename() { return files() ? files()->select() : 1; }
    virtual int setFilename(char const* spec) { return files() ? files()->select(spec) : 1; }
    virtual int setFilename(Date& d) { return files() ? files()->select(d) : 1; }
    virtual int setFilename(Date& d, char const* spec) { return files() ? files()->select(d, spec) : 1; }
    virtual int setForeTime(char const*) { return 1; }
    // The words given to this drawing alone: read through readParam, and each one no reader
    // of the drawing takes is warned about.
    virtual int setParam(char const* text);
    // The drawing's own words, then those of the parts it hands them to; 0 for a drawing that
    // reads no words (it is then never warned about).
    virtual int readParam(ParamWords&) { return 0; }
    virtual int getDate(Date& d) {
        if (files())
            return files()->getDate(d);
        d = Date();
        return 1;
    }
    virtual int getLoopType() { return files() ? 1 : 0; }
    virtual int getInitDate(Date& d) {
        if (files())
            return files()->getInitDate(d);
        d = Date();
        return 1;
    }
    virtual int getDateOffset() { return files() ? files()->getDateOffset() : 0; }
    virtual int getNumFrames() { return files() ? files()->getNumFrames() : 1; }
    virtual int getSync() { return files() ? files()->getSync() : 0; }
    virtual int draw(Plot& plot) = 0;
    virtual int print() { return 1; }

protected:
    // The "parameter" setting: shared by the figure, its plot and every drawing, so read
    // without a warning.
    int readParameterSetting();
};

} // namespace VYK

#endif
