/*
 * Draws the flashes of a time window in two passes over the same files. Parameters and settings
 * fill the fields first; draw() then picks the variable and its colours, counts the files the
 * window needs, and runs eachFlash once to find the latest flash and once to mark those in range.
 * The first pass must come before the range is built, because its result stands in for a valid
 * time that is not set. Labels with the time span and the count come last, as they depend on the
 * second pass.
 */
#include "products/LightPlot.h"

#include "core/Const.h"
#include "core/DateRange.h"
#include "core/DateTool.h"
#include "core/StrLib.h"
#include "core/Vyk.h"
#include "geo/DomainTool.h"
#include "graphics/ColorFile.h"
#include "graphics/ColorMap.h"
#include "plot/ColorFill.h"
#include "plot/MapPlot.h"
#include "plot/Plot.h"
#include "plot/PlotAttr.h"
#include "products/LightData.h"
#include "products/LightFile.h"

#include <cstdlib>

namespace VYK {

namespace {

// These values index TITLES, so both must keep the same order.
enum { STRIKES = 0, SIGNAL = 1, TIME = 2, FLASH = 3, AGE = 4 };

// The classes span one hour, which suits both the minute of the hour and an age in minutes.
char const* const TIME_FILL = "0:blue,5:lblue,10:cyan,15:lcyan,20:green,25:lgreen,30:brown,35:yellow,40:red,"
                              "45:lred,50:magenta,55:lmagenta";
char const* const FLASH_FILL = "1:blue,2:cyan,3:green,4:brown,5:red,6:magenta";
char const* const SIGNAL_FILL =
    "-50:blue,-30:lblue,-20:cyan,-17.5:lcyan,-15.0:green,-12.5:lgreen,-10:brown,-5:yellow,"
    "0:red,5:lred,10:magenta,15:lmagenta,20:lgray,30:white";

char const* const TITLES[] = {"Lightning strikes", "Lightning signal", "Lightning time [min]",
                              "Lightning flashes", "Lightning age [min]"};

char const* supplier(int type) {
    switch (type) {
    case 2:
        return "VYK ";
    case 3:
        return "Kavouras ";
    case 4:
    case 5:
    case 6:
    case 11:
        return "NLDN ";
    case 7:
    case 8:
    case 9:
        return "USPLN ";
    case 10:
        return "Vaisala ";
    default:
        return "";
    }
}

using Words = ParamWords;
// The number given to Words::from is the word's length plus one for the "=", so the value of
// "min=30" starts at 4. "mark+-" and "cof" stand ahead of "mark" and "co", which begin them, so
// that a prefix search in table order meets the longer word first.
ParamWord<LightPlot> const WORDS[] = {
    {"min", 3, WordCase::ANY, [](LightPlot& p, char const* w) { p.window = std::atoi(Words::from(w, 4)); }},
    {"in", 2, WordCase::ANY, [](LightPlot& p, char const* w) { p.setInput(Words::from(w, 3)); }},
    {"if", 2, WordCase::ANY, [](LightPlot& p, char const* w) { p.setNameConv(Words::from(w, 3)); }},
    {"vdate", 5, WordCase::ANY, [](LightPlot& p, char const* w) { p.setValidDate(Words::from(w, 6)); }},
    {"sc", 2, WordCase::ANY,
     [](LightPlot& p, char const* w) { p.setScale(StrLib::getFloat(Words::from(w, 3))); }},
    {"mark+-", 0, WordCase::ANY, [](LightPlot& p, char const*) { p.marker = -1; }},
    {"mark", 4, WordCase::ANY,
     [](LightPlot& p, char const* w) { p.marker = PlotAttr::parseMarker(Words::from(w, 5)); }},
    {"ct", 2, WordCase::ANY, [](LightPlot& p, char const* w) { p.setColorTable(Words::from(w, 3)); }},
    {"cof", 3, WordCase::ANY, [](LightPlot& p, char const* w) { p.setColorFill(Words::from(w, 4)); }},
    {"co", 2, WordCase::ANY, [](LightPlot& p, char const* w) { p.setColor(Words::from(w, 3)); }},
    {"tz", 2, WordCase::ANY, [](LightPlot& p, char const* w) { p.setTimezone(Words::from(w, 3)); }},
    {"bar", 0, WordCase::ANY, [](LightPlot& p, char const*) { p.bar = true; }},
    {"nobar", 0, WordCase::ANY, [](LightPlot& p, char const*) { p.bar = false; }},
    {"map", 0, WordCase::ANY, [](LightPlot& p, char const*) { p.drawMap = true; }},
    {"sync", 0, WordCase::ANY, [](LightPlot& p, char const*) { p.files()->setSync(1); }},
};

} // namespace

LightPlot::LightPlot() { init(); }

LightPlot::LightPlot(char const* params) {
    init();
    setParam(params);
}

// Later steps override earlier ones: the plain defaults come first, then the naming convention,
// which may replace format 4, then the single settings, and the parameter setting last.
int LightPlot::init() {
    variable = STRIKES;
    scale = 1.0f;
    marker = 1;
    window = 10;
    bar = drawMap = false;
    span = 1;
    validDate.init();
    validSet = false;
    type = 4;
    timezone.init();
    colorTable.clear();
    color.clear();
    colorFill.clear();
    files_.init();
    setNameConv("nldn");
    setFile();
    if (char const* s = Vyk::resrc.getNonEmpty("scale"))
        setScale(StrLib::getFloat(s));
    if (char const* s = Vyk::resrc.getNonEmpty("color_table"))
        setColorTable(s);
    if (char const* s = Vyk::resrc.getNonEmpty("color_data"))
        setColor(s);
    if (char const* s = Vyk::resrc.getNonEmpty("color_fill"))
        setColorFill(s);
    if (char const* s = Vyk::resrc.getNonEmpty("timezone"))
        setTimezone(s);
    readParameterSetting();
    return 1;
}

int LightPlot::getDomain(Domain& d) {
    DomainTool::set(d, "us");
    return 1;
}

int LightPlot::setFile() {
    files_.readSettings(*this);
    if (char const* s = Vyk::resrc.getNonEmpty("num_hour"))
        span = DateTool::getMinutes(s);
    return 1;
}

int LightPlot::setInput(char const* text) {
    type = LightFile::getType(text);
    return 1;
}

int LightPlot::setNameConv(char const* conv) {
    files_.setNameConv(conv);
    // A convention whose type is not a format word gives 0 and leaves the present format in place.
    if (int t = LightFile::getType(files_.file().getType()))
        type = t;
    return 1;
}

int LightPlot::setFilename(Date& d) {
    int found = files_.select(d);
    if (!validSet && !files_.file().isFixed())
        validDate = d;
    return found;
}

int LightPlot::setFilename(Date& d, char const* spec) {
    int found = files_.select(d, spec);
    if (!validSet && !files_.file().isFixed())
        validDate = d;
    return found;
}

// Both ends of the span count as frames: 60 minutes with a window of 10 give 60 / 10 + 1 = 7. The
// sign of the span does not matter, and a window of 0 or less gives one frame instead of a
// division by zero.
int LightPlot::getNumFrames() { return window > 0 ? std::abs(span) / window + 1 : 1; }

int LightPlot::readParam(ParamWords& words) {
    words.read(WORDS, *this);
    // A window of no length would never move the frames on.
    if (window < 1)
        window = 10;
    return 1;
}

int LightPlot::setPath(char const* path) { return files_.file().setPath(path) ? 1 : 0; }
int LightPlot::setHour(char const* text) { return files_.setHour(text); }

int LightPlot::setValidDate(char const* text) {
    Date d(text);
    return setValidDate(d);
}

int LightPlot::setValidDate(Date& d) {
    validDate = d;
    validSet = true;
    return 1;
}

int LightPlot::setColorTable(char const* name) { return colorTable.set(name ? name : ""), 1; }
int LightPlot::setColor(char const* attr) { return color.set(attr ? attr : ""), 1; }
int LightPlot::setColorFill(char const* spec) { return colorFill.set(spec ? spec : ""), 1; }

int LightPlot::setScale(float s) {
    // Zero and negative factors fall back to 1, so that marks keep a visible size.
    scale = s > 0.0f ? s : 1.0f;
    return 1;
}

int LightPlot::setTimezone(char const* text) { return timezone.set(text); }

int LightPlot::countFiles() {
    Filename const& files = files_.file();
    // Dividing by 60 brings the file offset to the minutes the window is counted in. An offset
    // under 60 becomes 0 and is caught below before it can serve as a divisor.
    int interval = files.getOffset() / 60;
    if (files.isFixed() || interval <= 0 || files.getOffset() == Const::MISS)
        return 1;
    // A window no longer than one file interval needs the previous file only when it reaches back
    // over the start of the current one. With an interval of 60 and a window of 10, a valid minute
    // of 5 gives 5 < 10 and 2 files, a minute of 30 gives 1. Without a valid time the answer is 1.
    if (window <= interval)
        return validDate.isSet() && validDate.minute != Const::MISS && validDate.minute % interval < window
                   ? 2
                   : 1;
    // The extra file covers the part of an interval the window may start in: 90 minutes over files
    // of 60 give 90 / 60 + 1 = 2.
    return window / interval + 1;
}

// Files that cannot be set or opened are passed over, as are flashes without a date, and the
// result is 1 in each case. One LightData is reused for all flashes, so a callback must copy what
// it wants to keep.
template <class Use> int LightPlot::eachFlash(int count, bool announce, Use use) {
    Filename& files = files_.file();
    LightData flash;
    for (int i = 0; i < count; ++i) {
        if (!files.setFile(i))
            continue;
        LightFile reader;
        if (reader.open(files.getName(), type)) {
            if (announce)
                Vyk::outMessage(8, "Plotting: %s\n", files.getName());
            while (reader.read(flash))
                if (flash.date.isSet())
                    use(flash);
        }
        // A fixed name does not depend on the index, so going on would read the same file again
        // and count its flashes twice.
        if (files.isFixed())
            break;
    }
    return 1;
}

int LightPlot::draw(Plot& plot) {
    if (colorTable.length() > 0) {
        ColorMap table;
        ColorFile::read(colorTable.get(), table);
        plot.setColorMap(table);
    }
    // Taken after the colour table is set, because the fill below looks up its colours in this
    // map.
    ColorMap map = plot.getColorMap();
    // The setting is read again at each draw; a value that is none of the four words leaves the
    // variable as it was, which is STRIKES after init().
    char const* var = Vyk::resrc.getNonEmpty("variable");
    if (StrLib::iequal(var, "signal"))
        variable = SIGNAL;
    else if (StrLib::iequal(var, "time"))
        variable = TIME;
    else if (StrLib::iequal(var, "flash"))
        variable = FLASH;
    else if (StrLib::iequal(var, "age"))
        variable = AGE;

    MapPlot under("default,under"), over("over");
    if (drawMap)
        under.draw(plot);
    plot.setMarkType(marker);

    PlotAttr single;
    ColorFill fill;
    if (variable == STRIKES) {
        single.set(color.length() > 0 ? color.get() : Vyk::resrc.get("color_data", "white"));
    } else {
        char const* def = variable == SIGNAL ? SIGNAL_FILL : variable == FLASH ? FLASH_FILL : TIME_FILL;
        fill.set(map, colorFill.length() > 0 ? colorFill.get() : def);
    }
    String title(supplier(type));
    title.append(TITLES[variable]);
    plot.addLabel("ul", title.get());

    Date selected;
    files_.getInitDate(selected);
    files_.file().setBaseDate(selected);
    // The valid time may still be unset here, and countFiles() allows for that.
    int count = countFiles();
    files_.file().setNumFiles(-count);

    Date last;
    // This pass ignores the window, since the window's end may depend on its result. It runs even
    // when a valid time is given, because the message below reports the last strike.
    eachFlash(count, false, [&](LightData& f) {
        if (!last.isSet() || f.date.getSeconds() > last.getSeconds())
            last = f.date;
    });
    if (!validDate.isSet())
        validDate = last;
    if (Vyk::checkMessage(8)) {
        String a, b;
        last.toString(a);
        validDate.toString(b);
        Vyk::outMessage(8, "Time of last strike: %s\n", a.get());
        Vyk::outMessage(8, "Valid time: %s\n", b.get());
    }
    if (!plot.labelDate.isSet())
        plot.labelDate = validDate;
    String when;
    DateTool::createLabel(validDate, timezone, when);
    plot.addLabel("ur", when.get());

    DateRange range(validDate, window, 0);
    Domain domain = plot.getDomain();
    // Marks and text scale with the panel: a getVert() of 1 and a factor of 2 give 0.04.
    float size = 0.02f * scale * plot.getVert();
    if (marker == -1) {
        plot.setText(single);
        plot.setTextHeight(size);
    } else {
        plot.setMark(single);
        plot.setMarkSize(size);
        if (marker > 0)
            plot.setMarkType(marker);
    }
    int drawn = 0;
    Date first, latest;
    eachFlash(count, true, [&](LightData& f) {
        if (!range.valid(f.date))
            return;
        // The first and latest times are taken before the position is tested, so the label's span
        // covers all flashes in the window, while its count covers those on the panel.
        if (!first.isSet() || f.date.getSeconds() < first.getSeconds())
            first = f.date;
        if (!latest.isSet() || f.date.getSeconds() > latest.getSeconds())
            latest = f.date;
        EarthPoint e(f.lat, f.lon);
        Point p;
        if (!domain.tran(e, p) || !plot.withinDomain(p))
            return;
        ++drawn;
        if (Vyk::checkMessage(8))
            f.print();
        if (variable != STRIKES) {
            // Age is the distance back from the valid time in minutes: a flash at 12:24:30 with a
            // valid time of 12:30:00 gives 330 / 60 = 5.5. The time variable uses just the minute
            // of the hour, so 11:24 and 12:24 share a colour.
            float value = variable == SIGNAL ? f.signal
                          : variable == TIME ? static_cast<float>(f.date.minute)
                          : variable == FLASH
                              ? static_cast<float>(f.multi)
                              : static_cast<float>(validDate.getSeconds() - f.date.getSeconds()) / 60.0f;
            // A negative colour means the value has none in the fill, and the flash is left
            // undrawn.
            int c = fill.getColor(value);
            if (c < 0)
                return;
            plot.setMarkColor(c);
            plot.setTextColor(c);
        }
        // A signal of exactly 0 is drawn as "-".
        if (marker == -1)
            plot.drawText(p, f.signal > 0 ? "+" : "-");
        else
            plot.drawMark(p);
    });

    String label;
    // With nothing drawn, the first and latest dates may never have been set, so only the number
    // is shown.
    if (drawn == 0)
        label.printf("Num: %d", drawn);
    else
        label.printf("Time: %2.2d:%2.2d:%2.2d-%2.2d:%2.2d:%2.2d Num: %d", first.hour, first.minute,
                     static_cast<int>(first.second), latest.hour, latest.minute,
                     static_cast<int>(latest.second), drawn);
    plot.addLabel("lr", label.get());
    Vyk::outMessage(8, "%s\n", label.get());
    if (drawMap)
        over.draw(plot);
    // Strikes use one colour and leave the fill empty, so there is nothing for a bar to show.
    if (bar && variable != STRIKES)
        plot.setBar(fill);
    plot.done();
    return 1;
}

int LightPlot::print() {
    Vyk::printf("LightPlot\n");
    return 1;
}

} // namespace VYK
