/*
 * Works out a time loop from the queued drawings, draws it, and draws it again when window events
 * ask for it. The queue is filled first; endPlot() then settles frame count, loop type, increment
 * and start date and hands over to drawPlot(), which walks the queue for each frame it draws. In
 * numFrames, increment and state, -1 means not settled yet, so drawings or defaults may fill it.
 * Later, callback() leads to draw() or refreshCheck(), which reuse the settled values and the
 * queued drawings, so those must still exist.
 */
#include "plot/Figure.h"

#include "core/Const.h"
#include "core/ParamWords.h"
#include "core/Vyk.h"
#include "plot/Drawing.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace VYK {

namespace {

bool startsWith(char const* s, char const* p) { return std::strncmp(s, p, std::strlen(p)) == 0; }

// Unset dates never match, not even each other, so a drawing without a date is not taken for a
// repeat of the last frame.
bool sameSecond(Date const& a, Date const& b) {
    return a.isSet() && b.isSet() && a.getSeconds() == b.getSeconds();
}

int countItems(char const* list) {
    int n = 1;
    for (char const* s = list; *s; ++s)
        n += *s == ',';
    return n;
}

// Item k of a comma-separated list; empty past its end.
std::string listItem(char const* list, int k) {
    std::string s = list;
    size_t at = 0;
    for (int i = 0; i < k; ++i) {
        at = s.find(',', at);
        if (at == std::string::npos)
            return "";
        ++at;
    }
    // For item 1 of "6,12,18", at is 2 and the next comma is at 4, which gives "12". For the last
    // item find() gives npos, and substr() cuts the huge length to the end of the text.
    return s.substr(at, s.find(',', at) - at);
}

} // namespace

Figure::Figure() { init(); }

Figure::Figure(char const* params) : Figure() {
    setParam(params);
    open(params);
}

Figure::~Figure() { close(); }

int Figure::init() {
    fileSpec.set("");
    foreTimes.set("");
    redrawDepth = 0;
    border = 1;
    redrawCount = 0;
    loopDrawings = 0;
    numFrames = -1;
    loopType = 1;
    increment = -1;
    state = -1;
    refresh = 0;
    lastRefresh = 0;
    startDate = Date();
    lastDate = Date();
    // A range in this setting is appended to foreTimes, so the list has to be emptied before this
    // point.
    char const* t = Vyk::resrc.get("time");
    if (t && *t)
        setForeTime(t);
    setParam(Vyk::resrc.get("parameter"));
    return 1;
}

int Figure::setParam(char const* text) {
    ParamWords words(text);
    return readParam(words);
}

int Figure::readParam(ParamWords& words) {
    // Tried in this order, the first that matches taking the item: "ref" alone asks for a
    // refresh every second, "ref=N" every N seconds.
    static ParamWord<Figure> const WORDS[] = {
        {"fi=", 3, WordCase::EXACT,
         [](Figure& f, char const* item) { f.fileSpec.set(ParamWords::value(item)); }},
        {"ref", 3, WordCase::EXACT,
         [](Figure& f, char const* item) {
             f.refresh = std::strchr(item, '=') ? std::atoi(ParamWords::value(item)) : 1;
         }},
        {"norefresh", 0, WordCase::EXACT, [](Figure& f, char const*) { f.refresh = 0; }},
        {"nf", 2, WordCase::EXACT,
         [](Figure& f, char const* item) {
             int n = Const::MISS;
             f.numFrames = std::strlen(item) > 3 && std::sscanf(item + 3, "%d", &n) == 1 ? n : Const::MISS;
         }},
        {"nobord", 0, WordCase::EXACT, [](Figure& f, char const*) { f.border = 0; }},
        {"linc", 4, WordCase::EXACT,
         [](Figure& f, char const* item) {
             // The text is in minutes, increment in seconds: "linc=30" stores 1800. Without a
             // readable number increment keeps its value.
             int m = 0;
             if (std::strlen(item) > 5 && std::sscanf(item + 5, "%d", &m) == 1)
                 f.increment = 60 * m;
         }},
    };
    return words.read(WORDS, *this);
}

int Figure::setForeTime(char const* text) {
    if (!text)
        return 0;
    int first = 0, last = 0, step = 0;
    char tail = '\0';
    if (std::sscanf(text, "%d-%d/%d%c", &first, &last, &step, &tail) >= 3) {
        // A step that does not advance would never reach the end of the range.
        if (step <= 0) {
            Vyk::outWarning("Forecast range with a step of 0 or less refused: %s\n", text);
            return 0;
        }
        // "0-12/6" appends 0, 6 and 12; a range with first above last appends nothing and still
        // answers 1. The long long counter can step past a last near the int limit without
        // overflow.
        for (long long h = first; h <= last; h += step) {
            if (foreTimes.length() > 0)
                foreTimes.append(',');
            char buf[24];
            std::snprintf(buf, sizeof buf, "%lld", h);
            foreTimes.append(buf);
        }
        return 1;
    }
    foreTimes.set(text);
    return 1;
}

int Figure::open(char const* params) {
    plot.getGraph().setFixed(false);
    setParam(params);
    plot.open(params);
    plot.addCallback("AnyEvent", this, "Figure");
    return 1;
}

int Figure::open() {
    state = -1;
    return open("");
}

int Figure::close() {
    plot.close();
    state = -1;
    return clearQueue();
}

int Figure::discard() {
    plot.discard();
    state = -1;
    return clearQueue();
}

int Figure::setDomain(Domain& d) { return startPlot(d); }

int Figure::startPlot(Domain& d) {
    // Kept apart from the plot's panel domain, which zoom and pan change, so that unzoom can put
    // this one back.
    domain = d;
    return plot.setPanel(d);
}

int Figure::startPlot(Rect& r, Domain& d) {
    domain = d;
    return plot.setPanel(r, d);
}

int Figure::startPlot(Rect& r, float aspect) { return plot.setPanel(r, aspect); }
int Figure::startPlot(Rect& r) { return plot.setPanel(r); }

int Figure::startPlot() {
    Rect r(0, 0.04f, 1, 0.96f);
    return plot.setPanel(r);
}

int Figure::addDrawing(Drawing& d) {
    queue.emplace_back(d);
    return 1;
}

int Figure::addPanel(char const* layout) {
    queue.emplace_back(layout);
    return 1;
}

int Figure::clearQueue() {
    queue.clear();
    return 1;
}

int Figure::draw(Drawing& d) { return d.draw(plot); }

int Figure::setDate(Date& d) {
    startDate = d;
    // A state of 0 keeps endPlot() from replacing this single frame by the forecast list or by the
    // loop of an unsynced drawing.
    state = 0;
    numFrames = 1;
    return 1;
}

int Figure::setDate(Date& d, int inc, int frames) {
    startDate = d;
    increment = inc;
    numFrames = frames;
    state = 0;
    if (increment < 0) {
        startDate += frames * increment;
        increment = -increment;
    }
    return 1;
}

int Figure::setLoopType(int t) {
    loopType = t;
    return 1;
}

// The setting "current": an absolute date, or hours (days, minutes) before now.
int Figure::readCurrent() {
    char const* cur = Vyk::resrc.get("current");
    if (!cur || !*cur || std::strstr(cur, "la"))
        return 0;
    // Text that starts with '#' or has 8 or more characters is taken as an absolute date, shorter
    // text as an offset back from now.
    if (cur[0] == '#' || std::strlen(cur) >= 8)
        return startDate.set(cur);
    int a = 0, b = 0, c = 0;
    int64_t back = 0;
    // "1d6:30" goes back 86400 + 21600 + 1800 = 109800 seconds, "6:30" 23400 and "6" 21600. The
    // longer forms are tried first because "%d" alone would also accept their beginning. Text
    // without a number leaves back at 0, which means now.
    int n = std::sscanf(cur, "%dd%d:%d", &a, &b, &c);
    if (n >= 2) {
        back = a * int64_t(86400) + b * int64_t(3600) + (n == 3 ? c * int64_t(60) : 0);
    } else if (std::sscanf(cur, "%d:%d", &a, &b) == 2) {
        back = a * int64_t(3600) + b * int64_t(60);
    } else if (std::sscanf(cur, "%d", &a) == 1) {
        back = a * int64_t(3600);
    }
    startDate.set(Date::getCurrentSeconds() - back);
    return 1;
}

// Selects the drawing's file first, then fills from the drawing only what is still unset, so with
// several synced drawings the earlier ones in the queue take precedence. An unset frame count
// brings the drawing's loop type with it, even over one given to setLoopType().
int Figure::setupLoop(Drawing& d, bool setLabelDate) {
    if (fileSpec.length() > 0)
        d.setFilename(fileSpec.get());
    else
        d.setFilename();
    if (numFrames == -1) {
        numFrames = d.getNumFrames();
        loopType = d.getLoopType();
    }
    if (increment == -1)
        increment = d.getDateOffset();
    if (!startDate.isSet())
        d.getInitDate(startDate);
    if (setLabelDate && !plot.labelDate.isSet())
        plot.labelDate = startDate;
    Vyk::outDebug(4, "Found sync: %d %d %d \n", numFrames, loopType, increment);
    return 1;
}

Drawing* Figure::firstLooping(bool needSync) {
    for (FigureEntry& e : queue)
        if (e.isDrawing() && e.drawing->getLoopType() != 0 && (!needSync || e.drawing->getSync() != 0))
            return e.drawing;
    return nullptr;
}

int Figure::endPlot() {
    loopDrawings = 0;
    // Has to come before setupLoop(), which asks a drawing for its initial date only while
    // startDate is unset. A usable setting also replaces a date given to setDate().
    readCurrent();
    bool anySync = false;
    for (FigureEntry& e : queue) {
        if (!e.isDrawing())
            continue;
        if (e.drawing->getLoopType() != 0)
            ++loopDrawings;
        if (e.drawing->getSync() != 0) {
            anySync = true;
            setupLoop(*e.drawing, true);
        }
    }
    if (state == -1) {
        // The forecast list outranks a count from "nf=" or from a synced drawing: "6,12,18" makes
        // 3 frames of type 2, drawn by forecast time instead of date.
        if (foreTimes.length() > 0) {
            numFrames = countItems(foreTimes.get());
            loopType = 2;
        }
        if (!queue.empty()) {
            if (!anySync) {
                Drawing* d = firstLooping(false);
                if (d) {
                    if (Vyk::isDebug(2))
                        d->print();
                    setupLoop(*d, false);
                }
            }
            if (numFrames == -1)
                numFrames = 1;
        }
    }
    return drawPlot();
}

int Figure::drawPlot() {
    if (increment == -1)
        increment = 3600;
    // A refresh of 1, which "ref" alone stores, stands for one frame increment, 3600 seconds by
    // default; refreshCheck() does nothing for intervals below 2.
    if (refresh == 1)
        refresh = increment;
    if (!startDate.isSet())
        startDate.set();
    Vyk::outMessage(8, "LOOP-nf=%d linc=%d date=", numFrames, increment);
    if (Vyk::checkMessage(8))
        startDate.print();

    Date frameDate = startDate;
    // In a type 1 loop startDate is the last frame: with 12:00, 4 frames and 3600 seconds, drawing
    // starts at 09:00. The cast keeps the product from overflowing an int.
    if (loopType == 1 && numFrames > 1)
        frameDate.set(startDate.getSeconds() - int64_t(numFrames - 1) * increment);
    state = 0;
    bool sync = false;
    for (FigureEntry& e : queue)
        sync = sync || (e.isDrawing() && e.drawing->getSync() != 0);
    for (int k = 0; k < numFrames; ++k) {
        if (numFrames > 1) {
            Drawing* lead = firstLooping(sync);
            bool ok = false;
            Date dataDate;
            if (lead) {
                Date at = frameDate;
                ok = lead->setFilename(at, "") != 0;
                lead->getDate(dataDate);
                if (Vyk::isDebug(3))
                    Vyk::printf("%s\n", std::string(51, '*').c_str());
            }
            bool repeat = (loopType == 1 || loopDrawings == 1) && sameSecond(dataDate, lastDate);
            // The frame is passed over when no drawing loops, the date has no file or its data is
            // already shown, so the loop can end with fewer than numFrames frames. The date must
            // still advance, or the next pass would try the same one. Testing before newFrame()
            // leaves no empty frame behind.
            if (!lead || !ok || repeat) {
                frameDate += increment;
                continue;
            }
            plot.newFrame();
        }
        if (!queue.empty()) {
            plot.setCursor(8);
            if (loopType == 2)
                drawFrame(listItem(foreTimes.get(), k).c_str());
            else
                drawFrame(frameDate);
        }
        plot.setCursor(6);
        if (loopType == 1)
            frameDate += increment;
        plot.update();
        state = 1;
    }
    return 1;
}

int Figure::endFrame() {
    if (border == 1)
        plot.drawBorder();
    return plot.drawLabels();
}

int Figure::drawFrame(Date& d) {
    if (Vyk::checkMessage(6)) {
        DateVal v = d.get();
        Vyk::outMessage(6, "Plotting for time: %04d%02d%02d_%02d%02d\n", v.year, v.month, v.day, v.hour,
                        v.minute);
    }
    for (FigureEntry& e : queue) {
        if (e.kind == FigureEntry::PANEL) {
            plot.newPanel(e.panel.get());
        } else if (e.drawing) {
            // Each drawing gets a fresh copy because setFilename() could change its argument. The
            // last drawing to set lastDate decides what later frames and refreshes are compared
            // with.
            Date at = d;
            e.drawing->setFilename(at, "");
            e.drawing->getDate(lastDate);
            e.drawing->draw(plot);
        }
    }
    return endFrame();
}

int Figure::drawFrame(char const* item) {
    Vyk::outMessage(6, "Plotting for fcst: %s\n", item);
    for (FigureEntry& e : queue) {
        if (e.kind == FigureEntry::PANEL) {
            plot.newPanel(e.panel.get());
        } else if (e.drawing) {
            e.drawing->setForeTime(item);
            e.drawing->draw(plot);
        }
    }
    return endFrame();
}

int Figure::draw() {
    plot.deleteAllFrames();
    plot.clear();
    // Drawings register their listeners while they draw: a redraw must not add them again.
    plot.setCallbacksOn(0);
    ++redrawDepth;
    ++redrawCount;
    plot.setPanel(0);
    // Calls drawPlot() and not endPlot(), so the settings are not read again and the loop keeps
    // its settled count and dates.
    drawPlot();
    plot.setCallbacksOn(1);
    --redrawDepth;
    return 1;
}

int Figure::updateLoop(Date& d) {
    if (numFrames > 1) {
        plot.deleteFrame(0);
        plot.newFrame();
    }
    plot.clearFrame();
    drawFrame(d);
    plot.update();
    // Moved along so that a later draw() builds a type 1 loop up to this date and not up to the
    // former one.
    startDate = d;
    return 1;
}

int Figure::manage() {
    // Starts the refresh clock; from the 0 set by init() the first idle event would already count
    // as due.
    lastRefresh = Date::getCurrentSeconds();
    return plot.manage();
}

int Figure::print() const {
    Vyk::printf("Figure: frames %d loop %d increment %d state %d entries %d\n", numFrames, loopType,
                increment, state, static_cast<int>(queue.size()));
    for (FigureEntry const& e : queue)
        e.print();
    return 1;
}

// A factor above 0 zooms about the point, any other pans to it. Text other than "x:y" changes
// nothing and answers 0; a null one is not allowed. The member domain stays as it was, for unzoom.
int Figure::zoomAbout(char const* at, float factor, char const* what, char const* event) {
    int x = 0, y = 0;
    if (std::strlen(at) < 1 || std::sscanf(at, "%d:%d", &x, &y) != 2)
        return 0;
    float px = 0, py = 0;
    plot.tranPlotWindow(static_cast<float>(x), static_cast<float>(y), px, py);
    Domain d;
    plot.getPanelDomain(0, d);
    if (factor > 0)
        d.zoom(Point(px, py), factor);
    else
        d.pan(Point(px, py));
    plot.setPanelDomain(0, d);
    Vyk::outDebug(2, "Figure-%s window: %s %.2f %.2f\n", what, event, static_cast<double>(px),
                  static_cast<double>(py));
    if (Vyk::checkMessage(6)) {
        Vyk::outMessage(6, "New domain: ");
        d.print();
    }
    return draw();
}

int Figure::refreshCheck() {
    int64_t now = Date::getCurrentSeconds();
    if (refresh < 2 || now < lastRefresh + refresh)
        return 0;
    Date at(now);
    Drawing* d = firstLooping(false);
    bool ok = false;
    Date dataDate;
    if (d) {
        ok = d->setFilename(at, "") != 0;
        d->getDate(dataDate);
    }
    if ((loopType == 1 || loopDrawings == 1) && sameSecond(dataDate, lastDate)) {
        Vyk::outDebug(2, "Figure-refresh %d\n", 0);
    } else {
        Vyk::outDebug(2, "Figure-refresh %d\n", ok ? 1 : 0);
        if (ok)
            updateLoop(at);
    }
    // Advances by the interval and not to the present time, which keeps the rhythm: with refresh
    // 60 and lastRefresh 1000, a check at 1075 leaves the next due at 1120. This happens even when
    // nothing new was drawn.
    lastRefresh += refresh;
    return 1;
}

void Figure::callback(char const* event, char const* detail, void const*) {
    if (!event)
        event = "";
    if (!detail)
        detail = "";
    size_t len = std::strlen(detail);
    if (std::strcmp(event, "Redraw") == 0) {
        int w = 0, h = 0;
        std::sscanf(detail, "%d:%d", &w, &h);
        Vyk::outDebug(2, "Figure-resize window: %d %d\n", w, h);
        draw();
    } else if (startsWith(detail, "r-Alt")) {
        Vyk::outDebug(2, "Figure-redraw window\n");
        draw();
    } else if (startsWith(detail, "z-Alt")) {
        // Skips "z-Alt" and one separator, so "z-Alt:120:80" passes "120:80"; a detail with
        // nothing after them passes empty text, which zoomAbout() turns down.
        zoomAbout(len > 6 ? detail + 6 : "", 2.0f, "zoom", event);
    } else if (startsWith(detail, "Z-Alt")) {
        zoomAbout(len > 11 ? detail + 11 : "", 0.5f, "unzoom", event);
    } else if (startsWith(detail, "p-Alt")) {
        zoomAbout(len > 6 ? detail + 6 : "", 0.0f, "pan", event);
    } else if (startsWith(detail, "u-Alt")) {
        Vyk::outDebug(2, "Figure-unzoom window\n");
        plot.setPanelDomain(0, domain);
        draw();
    } else if (std::strcmp(event, "Idle") == 0) {
        refreshCheck();
    }
}

} // namespace VYK
