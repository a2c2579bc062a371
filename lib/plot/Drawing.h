#ifndef VYK_PLOT_DRAWING_H
#define VYK_PLOT_DRAWING_H

#include "core/Date.h"
#include "geo/Domain.h"

namespace VYK {

class Plot;

// A data layer that can be put on a plot: it selects its data (by file, date or forecast
// time), says how it would animate (loop type 0 static, 1 time loop, 2 forecast loop; frame
// count, seconds between frames, the date a loop is built from) and draws one frame. The
// defaults here are those of a static overlay; only init() and getSync() must be supplied.
class Drawing {
public:
    virtual ~Drawing() = default;

    virtual int init() = 0;
    virtual int getDomain(Domain& d) {
        d.init();
        return 0;
    }
    virtual int setFile() { return 1; }
    virtual int setInput(char const*) { return 1; }
    virtual int setNameConv(char const*) { return 1; }
    virtual int setFilename() { return 1; }
    virtual int setFilename(char const*) { return 1; }
    virtual int setFilename(Date&) { return 1; }
    virtual int setFilename(Date&, char const*) { return 1; }
    virtual int setForeTime(char const*) { return 1; }
    virtual int setParam(char const*) { return 1; }
    virtual int getDate(Date& d) {
        d = Date();
        return 1;
    }
    virtual int getLoopType() { return 0; }
    virtual int getInitDate(Date& d) {
        d = Date();
        return 1;
    }
    virtual int getDateOffset() { return 0; }
    virtual int getNumFrames() { return 1; }
    virtual int getSync() = 0;
    virtual int draw(Plot& plot) = 0;
    virtual int print() { return 1; }
};

} // namespace VYK

#endif
