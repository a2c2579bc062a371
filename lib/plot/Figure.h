#ifndef VYK_PLOT_FIGURE_H
#define VYK_PLOT_FIGURE_H

#include "core/Date.h"
#include "core/String.h"
#include "geo/Domain.h"
#include "geo/Rect.h"
#include "graphics/Listener.h"
#include "plot/FigureEntry.h"
#include "plot/Plot.h"

#include <cstdint>
#include <vector>

namespace VYK {

class Drawing;
class ParamWords;

// The plotting driver: a plot window with an ordered queue of drawings and panel changes. It
// works out from the drawings and the settings how many frames to draw and for which dates or
// forecast times, draws them as a loop, and then serves the window's redraw, zoom, pan, unzoom
// and timed-refresh events. Drawings are not owned; the queue keeps pointers only.
class Figure : public Listener {
public:
    Plot plot;
    std::vector<FigureEntry> queue;
    String fileSpec;
    String foreTimes;
    Date startDate;
    Date lastDate;
    Domain domain;
    int state;
    int numFrames;
    int loopDrawings;
    int loopType;
    int increment;
    int redrawDepth;
    int border;
    int redrawCount;
    int refresh;
    int64_t lastRefresh;

    Figure();
    explicit Figure(char const* params);
    ~Figure() override;
    Figure(Figure const&) = delete;
    Figure& operator=(Figure const&) = delete;

    int init();
    int setParam(char const* text);
    // Takes the figure's words ("fi=", "ref[=s]", "norefresh", "nf=", "nobord", "linc=") of a
    // text its plot and drawings read too: other items are left to them, with no warning here.
    int readParam(ParamWords& words);
    // "first-last/step" appends first, first+step, .. last; any other text replaces the list.
    // A range whose step is 0 or less is refused (0) and the list left as it was.
    int setForeTime(char const* text);
    int open(char const* params);
    int open();
    int close();
    // close(), leaving no picture file: for a figure that could not be drawn as asked.
    int discard();

    int setDomain(Domain& d);
    int startPlot(Domain& d);
    int startPlot(Rect& r, Domain& d);
    int startPlot(Rect& r, float aspect);
    int startPlot(Rect& r);
    int startPlot();

    int addDrawing(Drawing& d);
    int addPanel(char const* layout);
    int clearQueue();
    int draw(Drawing& d);

    int setDate(Date& d);
    int setDate(Date& d, int increment, int frames);
    int setLoopType(int t);

    int endPlot();
    int draw();
    int updateLoop(Date& d);
    int manage();
    int setDrawing(char const* parts) { return plot.setDrawing(parts); }
    int isDrawing(int part) const { return plot.isDrawing(part); }
    int print() const;

    void callback(char const* event, char const* detail, void const* data) override;

private:
    int drawPlot();
    int drawFrame(Date& d);
    int drawFrame(char const* item);
    int setupLoop(Drawing& d, bool setLabelDate);
    int endFrame();
    int readCurrent();
    int zoomAbout(char const* at, float factor, char const* what, char const* event);
    int refreshCheck();
    Drawing* firstLooping(bool needSync);
};

} // namespace VYK

#endif
