/*
 * Collects the options of a contour drawing and turns them, together with the data range, into
 * colours and contour levels. init() sets defaults and then applies the settings; later setParam()
 * or readParam() calls change single options through the WORDS table. draw() picks the passes by
 * type. chooseColors() has to come before chooseLevels(), because the levels depend on the
 * thresholds and the entry count of fill, and because filling the table clears the interval and
 * base that chooseLevels() hands to it. getLevel() then gives the value of each level.
 */
#include "plot/ContPlot.h"

#include "core/Const.h"
#include "core/ParamWords.h"
#include "core/Range.h"
#include "core/StrLib.h"
#include "core/Tools.h"
#include "core/Vyk.h"
#include "fields/Grid.h"
#include "graphics/ColorFile.h"
#include "graphics/ColorMap.h"
#include "plot/Plot.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

namespace VYK {

namespace {

constexpr float FMISS = static_cast<float>(Const::MISS);

bool isMiss(float v) { return v == FMISS; }

struct TypeWord {
    char const* word;
    int code;
};
// draw() switches on these codes. The three line words share code 2 and differ in the dashMode
// that setType() sets.
constexpr TypeWord TYPES[] = {{"none", 0}, {"value", 1}, {"gvalue", 1}, {"ln", 2},
                              {"dln", 2},  {"ndln", 2},  {"cf", 3},     {"lcf", 4}};

// A number from text as the options give it: MISS when there is none.
float number(char const* s) {
    if (!s || !*s)
        return FMISS;
    char* end = nullptr;
    double v = std::strtod(s, &end);
    // Only text without a leading number is missing; anything after the number is ignored, so "4x"
    // gives 4.
    if (end == s)
        return FMISS;
    return Tools::toFloat(v);
}

// The text after the item's first '=', or null without one.
char const* afterEquals(char const* item) {
    char const* e = std::strchr(item, '=');
    return e ? e + 1 : nullptr;
}

// floor and ceiling of a float quotient; quotients a float cannot hold fractions of stay.
double floorQ(double q) { return std::fabs(q) >= 8388608.0 ? q : std::floor(static_cast<float>(q)); }
// Rounding to float first removes noise in the double quotient. 0.3f / 0.1f is about 3.00000007 in
// double, whose ceiling would be 4; as a float it is 3, and so is the result.
double ceilQ(double q) { return std::fabs(q) >= 8388608.0 ? q : std::ceil(static_cast<float>(q)); }

// A level count that a quotient can give without an undefined conversion.
int levelCount(double span, double interval) {
    // The 1 counts both ends of the span and the 0.01 makes up for a quotient that falls just
    // short: span 20 with interval 5 gives 5.01, so 5 levels.
    double n = span / interval + 1.01;
    // Written this way to catch NaN together with zero and negative counts.
    if (!(n > 0))
        return 0;
    return n > 1e6 ? 1000000 : static_cast<int>(n);
}

} // namespace

ContPlot::ContPlot() { init(); }

ContPlot::ContPlot(char const* param) {
    init();
    setParam(param);
}

// The defaults come first because the setters called below overwrite them; setType(), for one, may
// also change dashMode. A setting that is absent or empty leaves its default in place.
int ContPlot::init() {
    type = 2;
    colorTable.init();
    colorFill.init();
    colorLine.init();
    colorLabel.init();
    dataMin = dataMax = FMISS;
    minLimit = maxLimit = FMISS;
    base = FMISS;
    interval = FMISS;
    level = FMISS;
    numLevels = 0;
    firstLevel = lastLevel = FMISS;
    fill.init();
    box.init();
    lowerBox.init();
    labelSpaceX = labelSpaceY = Const::MISS;
    labelStep = 2;
    extremaRadius = 2;
    dashMode = 0;
    fillStyle = Const::MISS;
    lineWidth = FMISS;
    scaleFactor = 1.0f;
    textFormat[0] = '\0';
    bar = 0;

    char const* s;
    if ((s = Vyk::resrc.get("plot_type")) && *s)
        setType(s);
    if ((s = Vyk::resrc.get("color_table")) && *s)
        setColorTable(s);
    if ((s = Vyk::resrc.get("con_interval")) && *s)
        setInterval(Tools::toFloat(std::strtod(s, nullptr)));
    if ((s = Vyk::resrc.get("con_base")) && *s)
        setBase(s);
    if ((s = Vyk::resrc.get("color_cont")) && *s)
        setColorLine(s);
    if ((s = Vyk::resrc.get("color_fill")) && *s)
        setColorFill(s);
    if ((s = Vyk::resrc.get("color_clabel")) && *s)
        setColorLabel(s);
    if ((s = Vyk::resrc.get("format")) && *s)
        setTextFormat(s);
    // Read last, so that its words win over the separate settings above.
    setParam(Vyk::resrc.get("parameter"));
    return 1;
}

int ContPlot::setType(int t) { return type = t, 1; }

// Matches whole words with case. An unknown or null word gives 0, the same code as "none".
int ContPlot::decodeType(char const* word) {
    if (!word)
        return 0;
    for (TypeWord const& t : TYPES)
        if (std::strcmp(word, t.word) == 0)
            return t.code;
    return 0;
}

int ContPlot::setType(char const* word) {
    type = decodeType(word);
    // Only these two words write dashMode; the others leave it as it was.
    if (word && std::strcmp(word, "dln") == 0)
        dashMode = 1;
    else if (word && std::strcmp(word, "ndln") == 0)
        dashMode = -1;
    return 1;
}

int ContPlot::setColorTable(char const* s) { return colorTable.set(s ? s : ""), 1; }
int ContPlot::setColorFill(char const* s) { return colorFill.set(s ? s : ""), 1; }
int ContPlot::setColorLine(char const* s) { return colorLine.set(s ? s : ""), 1; }
int ContPlot::setColorLabel(char const* s) { return colorLabel.set(s ? s : ""), 1; }

// 0 and the missing value are both accepted. chooseLevels() replaces 0 by an interval chosen from
// the data in every pass, but a missing interval only outside the VALUES pass. Negative, infinite
// and NaN input becomes missing.
int ContPlot::setInterval(float v) {
    if (!isMiss(v) && !(std::isfinite(v) && v >= 0)) {
        Vyk::outWarning("Contour interval %g refused, one is chosen from the data\n", v);
        v = FMISS;
    }
    interval = v;
    return 1;
}

int ContPlot::setBase(float v) { return base = v, 1; }

// Reads items in any order: "5,>0,<50" sets base 5, minLimit 0 and maxLimit 50. An item without a
// usable number unsets its field, whereas null text changes nothing.
int ContPlot::setBase(char const* text) {
    if (!text)
        return 1;
    std::string s(text);
    size_t start = 0;
    // The <= lets empty text run through the loop once, as a single empty item that unsets the
    // base.
    while (start <= s.size()) {
        size_t end = s.find(',', start);
        if (end == std::string::npos)
            end = s.size();
        std::string item = s.substr(start, end - start);
        if (!item.empty() && item[0] == '>')
            minLimit = number(item.c_str() + 1);
        else if (!item.empty() && item[0] == '<')
            maxLimit = number(item.c_str() + 1);
        else
            base = number(item.c_str());
        start = end + 1;
    }
    return 1;
}

int ContPlot::setFillStyle(int s) { return fillStyle = s, 1; }
int ContPlot::setLineWidth(float w) { return lineWidth = w, 1; }
int ContPlot::setScaleFactor(float f) { return scaleFactor = f, 1; }

int ContPlot::setLabelParam(int step, int radius) {
    labelStep = step;
    extremaRadius = radius;
    return 1;
}

// Each direction is checked by itself, so refusing one spacing does not discard the other.
int ContPlot::setLabelSpace(int x, int y) {
    int* spaces[2] = {&labelSpaceX, &labelSpaceY};
    int given[2] = {x, y};
    for (int k = 0; k < 2; ++k) {
        if (given[k] != Const::MISS && given[k] < 1) {
            Vyk::outWarning("Label spacing %d refused, it is chosen from the grid size\n", given[k]);
            given[k] = Const::MISS;
        }
        *spaces[k] = given[k];
    }
    return 1;
}

int ContPlot::setTextFormat(char const* s) { return StrLib::copy(textFormat, FORMAT_SIZE, s ? s : ""), 1; }

// Accepts text with exactly one f, e or g conversion, the kind for which printf takes one double.
// "%5.1f" passes; "%d", "%f %f" and plain text do not. A '*' width or a length modifier fails too,
// since neither is skipped before the conversion letter is tested.
bool ContPlot::isFloatFormat(char const* text) {
    if (!text)
        return false;
    int conversions = 0;
    for (char const* p = text; *p; ++p) {
        if (*p != '%')
            continue;
        // "%%" prints a percent sign and takes no argument, so it is not counted.
        if (p[1] == '%') {
            ++p;
            continue;
        }
        ++p;
        while (*p && std::strchr("-+ #0", *p))
            ++p;
        while (*p >= '0' && *p <= '9')
            ++p;
        if (*p == '.') {
            ++p;
            while (*p >= '0' && *p <= '9')
                ++p;
        }
        // The end of the text needs its own test, because strchr() also finds the terminating zero
        // and would let a trailing '%' pass.
        if (!*p || !std::strchr("feg", *p))
            return false;
        ++conversions;
    }
    return conversions == 1;
}

// The "lab" item: a:b[:c[:d]] or a.b...; a single number n gives step n / 10, radius n % 10.
namespace {
int parseLab(ContPlot& c, char const* text) {
    long v[4];
    int n = 0;
    char const* p = text;
    // Reads up to four numbers and stops at the first piece that is not one or is not followed by
    // ':' or '.'.
    while (n < 4) {
        char* end = nullptr;
        long x = std::strtol(p, &end, 10);
        if (end == p)
            break;
        v[n++] = x;
        if (*end != ':' && *end != '.')
            break;
        p = end + 1;
    }
    if (n == 0)
        return 0;
    // A long can be wider than an int, so values are clamped to a million either way before the
    // conversion.
    auto toInt = [](long x) { return static_cast<int>(x > 1000000 ? 1000000 : x < -1000000 ? -1000000 : x); };
    // A lone "25" means step 2 and radius 5.
    if (n == 1) {
        c.setLabelParam(toInt(v[0] / 10), toInt(v[0] % 10));
        return 1;
    }
    c.setLabelParam(toInt(v[0]), toInt(v[1]));
    // A single spacing serves both directions: "3:2:40" gives step 3, radius 2 and spacing 40 by
    // 40.
    if (n >= 3)
        c.setLabelSpace(toInt(v[2]), toInt(n >= 4 ? v[3] : v[2]));
    return 1;
}
} // namespace

// The words in the order they are tried; the first that matches applies.
ParamWord<ContPlot> const ContPlot::WORDS[] = {
    {"cf", 0, WordCase::EXACT, [](ContPlot& c, char const* i) { c.setType(i); }},
    {"lcf", 0, WordCase::EXACT, [](ContPlot& c, char const* i) { c.setType(i); }},
    {"ln", 0, WordCase::EXACT, [](ContPlot& c, char const* i) { c.setType(i); }},
    {"dln", 0, WordCase::EXACT, [](ContPlot& c, char const* i) { c.setType(i); }},
    {"ndln", 0, WordCase::EXACT, [](ContPlot& c, char const* i) { c.setType(i); }},
    {"gvalue", 0, WordCase::EXACT, [](ContPlot& c, char const* i) { c.setType(i); }},
    {"value", 0, WordCase::EXACT, [](ContPlot& c, char const* i) { c.setType(i); }},
    {"ty", 2, WordCase::EXACT, [](ContPlot& c, char const* i) { c.setType(afterEquals(i)); }},
    {"pl", 2, WordCase::EXACT, [](ContPlot& c, char const* i) { c.setType(afterEquals(i)); }},
    {"int", 3, WordCase::EXACT, [](ContPlot& c, char const* i) { c.setInterval(number(afterEquals(i))); }},
    {"ci", 2, WordCase::EXACT, [](ContPlot& c, char const* i) { c.setInterval(number(afterEquals(i))); }},
    {"base", 4, WordCase::EXACT, [](ContPlot& c, char const* i) { c.setBase(afterEquals(i)); }},
    {"cb", 2, WordCase::EXACT, [](ContPlot& c, char const* i) { c.setBase(afterEquals(i)); }},
    {"wi", 2, WordCase::EXACT, [](ContPlot& c, char const* i) { c.lineWidth = number(afterEquals(i)); }},
    {"sc", 2, WordCase::EXACT, [](ContPlot& c, char const* i) { c.scaleFactor = number(afterEquals(i)); }},
    {"fill", 4, WordCase::EXACT,
     [](ContPlot& c, char const* i) { c.fillStyle = PlotAttr::parseFillStyle(ParamWords::from(i, 5)); }},
    {"ct", 2, WordCase::EXACT, [](ContPlot& c, char const* i) { c.setColorTable(ParamWords::from(i, 3)); }},
    {"coco", 4, WordCase::EXACT, [](ContPlot& c, char const* i) { c.setColorLine(ParamWords::from(i, 5)); }},
    {"coln", 4, WordCase::EXACT, [](ContPlot& c, char const* i) { c.setColorLine(ParamWords::from(i, 5)); }},
    {"cof", 3, WordCase::EXACT, [](ContPlot& c, char const* i) { c.setColorFill(ParamWords::from(i, 4)); }},
    {"cola", 4, WordCase::EXACT, [](ContPlot& c, char const* i) { c.setColorLabel(ParamWords::from(i, 5)); }},
    {"co=", 3, WordCase::EXACT, [](ContPlot& c, char const* i) { c.setColorLine(ParamWords::from(i, 3)); }},
    {"fm", 2, WordCase::EXACT, [](ContPlot& c, char const* i) { c.setTextFormat(afterEquals(i)); }},
    {"bar", 3, WordCase::ANY, [](ContPlot& c, char const*) { c.bar = 1; }},
    {"nobar", 0, WordCase::ANY, [](ContPlot& c, char const*) { c.bar = 0; }},
    {"lab", 3, WordCase::EXACT, [](ContPlot& c, char const* i) { parseLab(c, ParamWords::from(i, 4)); }},
};

// Wraps the text so that a list given alone and words shared with other readers go through the
// same table.
int ContPlot::setParam(char const* list) {
    ParamWords words(list);
    return readParam(words);
}

int ContPlot::readParam(ParamWords& words) { return words.read(WORDS, *this); }

// Colour map and fill table of a pass: a colour table of the contour's own is read and merged
// into the plot. Every pass then works on the plot's map, since the fill table's colour indexes
// are applied through the plot: indexes of the table alone would name other colours there.
int ContPlot::chooseColors(Plot& plot, ColorMap& map, bool fillPass) {
    if (colorTable.length() > 0) {
        ColorMap own;
        ColorFile::read(colorTable.get(), own);
        plot.setColorMap(own);
    }
    map = plot.getColorMap();
    // The count is taken before fill.set(), which may add colours to this map; a different count
    // afterwards shows that the plot's map is out of date.
    int before = map.getNum();
    // Null makes the fill take the map's own fill colours, one entry each. An empty string would
    // leave the table without entries.
    fill.set(map, colorFill.length() > 0 ? colorFill.get() : nullptr);
    // Entries the fill added (colours given by value) must reach the plot to be drawn.
    if (fillPass && map.getNum() != before)
        plot.setColorMap(map);
    return 1;
}

// firstLevel, lastLevel and numLevels from the interval and base over lo .. hi.
int ContPlot::placeLevels(float lo, float hi) {
    // Needs an interval above 0, which chooseLevels() ensures. The ends are moved outward to whole
    // steps from the base: for 3 .. 47 with interval 10 and no base, firstLevel is 0, lastLevel 50
    // and numLevels 6.
    double b = isMiss(base) ? 0.0 : base;
    double iv = interval;
    firstLevel = Tools::toFloat(floorQ((lo - b) / iv) * iv + b);
    lastLevel = Tools::toFloat(ceilQ((hi - b) / iv) * iv + b);
    if (static_cast<float>(hi - b) == lastLevel)
        lastLevel = Tools::toFloat(lastLevel + iv);
    numLevels = levelCount(static_cast<double>(lastLevel) - firstLevel, iv);
    return 1;
}

namespace {
// An interval for the range that is positive and finite whatever the order of the ends.
float chosenInterval(float max, float min, int n) {
    float hi = max > min ? max : min, lo = max > min ? min : max;
    float iv = Tools::calcInterval(hi, lo, n);
    // A result that is not finite and positive becomes 1, since placeLevels() divides by the
    // interval.
    return std::isfinite(iv) && iv > 0 ? iv : 1.0f;
}
} // namespace

// Settles the levels in one of four ways: from the thresholds of fill, as none at all, between
// reversed limits, or from interval and base over the range. The interval member is overwritten on
// the way, so a chosen one is still there at the next call.
int ContPlot::chooseLevels(Range const& range, Pass pass) {
    float mn = range.min, mx = range.max;
    // The limits given with '>' and '<' replace the ends of the data range, which may leave mx
    // below mn.
    if (!isMiss(minLimit))
        mn = minLimit;
    if (!isMiss(maxLimit))
        mx = maxLimit;
    if (pass != VALUES && !isMiss(mn) && !isMiss(mx)) {
        // The tolerance is a ten-thousandth of the range, 0.005 for 0 .. 50, and goes to both
        // boxes.
        float tol = std::fabs(mx - mn) / 10000;
        box.init();
        box.nudge = tol;
        lowerBox.init();
        lowerBox.nudge = tol;
    }
    bool explicitValues = fill.areValuesSet();
    // An empty grid gives nothing to choose an interval from; a chosen one would stay.
    bool choose = pass == VALUES ? interval == 0 : (interval == 0 || isMiss(interval));
    // The number of fill entries steers the choice, so fill must already be set for this drawing.
    if (choose && !isMiss(mx) && !isMiss(mn))
        interval = chosenInterval(mx, mn, fill.getNum() - 1);
    if (explicitValues) {
        firstLevel = pass == VALUES ? fill.getValue(0) : fill.getMinVal();
        numLevels = fill.getNum();
        lastLevel = fill.getValue(numLevels - 1);
        // Thresholds need not be evenly spaced, so no single interval holds. The missing value
        // also switches off the interval in fill and the "Int:" part of the label.
        interval = FMISS;
        if (numLevels > MAX_LEVELS) {
            Vyk::outWarning("Only the first %d of %d contour values are drawn\n", MAX_LEVELS, numLevels);
            numLevels = MAX_LEVELS;
        }
    } else if (isMiss(mx) || isMiss(mn) || isMiss(interval) || interval <= 0) {
        // No range (or, for grid values, no interval): no levels.
        firstLevel = 0;
        lastLevel = 0;
        numLevels = 0;
    } else {
        // Reversed limits are counted from the lower one itself, without moving to a multiple of
        // the interval. For ">50,<10" and interval 10 the levels start at 10, end at 50 and number
        // 5.
        if (mx < mn) {
            firstLevel = mx;
            lastLevel = mn;
            numLevels = levelCount(static_cast<double>(mn) - mx, interval);
        } else {
            placeLevels(mn, mx);
        }
        if (numLevels > MAX_LEVELS) {
            Vyk::outWarning("Contour interval too small, recomputing...\n");
            // placeLevels() needs the ends in rising order, which reversed limits do not give.
            float lo = mx < mn ? mx : mn, hi = mx < mn ? mn : mx;
            interval = chosenInterval(mx, mn, fill.getNum() - 1);
            placeLevels(lo, hi);
            // A fill table of many entries can ask for more levels than are drawn: widen
            // until they fit.
            for (int tries = 0; numLevels > MAX_LEVELS && tries < 64; ++tries) {
                // chosenInterval() answers the same each time round, so the growing factor does
                // the widening: once, twice, three times that interval, for at most 64 tries.
                interval = chosenInterval(hi, lo, MAX_LEVELS / 2) * (tries + 1);
                placeLevels(lo, hi);
            }
            // Last resort when the tries run out; the levels above the limit are dropped.
            if (numLevels > MAX_LEVELS)
                numLevels = MAX_LEVELS;
        }
    }
    // fill has to count in the same steps as the levels. With levels from 0 by 10 and no base, a
    // value of 23 lies in step 2 and takes entry 2, wrapped round when the table is shorter.
    fill.setInterval(interval);
    fill.setBase(isMiss(base) ? firstLevel : base);
    return numLevels;
}

// With thresholds, an index past the last one gives a value above dataMax, which closes the top
// band. Otherwise the level is computed from k directly, so rounding does not add up from level to
// level.
float ContPlot::getLevel(int k) const {
    if (fill.areValuesSet())
        return k < fill.getNum() ? fill.getValue(k) : dataMax + 1.0f;
    return k * interval + firstLevel;
}

int ContPlot::draw(Plot& plot, Grid& grid) {
    // Types other than 1, 2 and 4 take the fill branch.
    switch (type) {
    case 4: {
        // A scan of every value, which the lines would repeat.
        Range range;
        grid.getRange(range);
        // The fill goes first so that the lines are drawn over it; both passes share the one
        // range.
        fillPass(plot, grid, range);
        linePass(plot, grid, range);
        break;
    }
    case 2:
        drawLine(plot, grid);
        break;
    case 1:
        drawValues(plot, grid);
        break;
    default:
        drawFill(plot, grid);
        break;
    }
    // Follows the drawing because the bar shows fill, firstLevel and lastLevel as they were
    // settled for it. With thresholds the range is left unset and the bar has the values in fill.
    if (bar) {
        Range r;
        if (!fill.areValuesSet())
            r.set(firstLevel, lastLevel);
        plot.setBar(fill, r);
    }
    return 1;
}

// Belongs after draw() if the label is to show an interval chosen from the data.
int ContPlot::drawLabels(Plot& plot, Grid& grid) {
    plot.addLabel("ul", grid.getInfo());
    plot.addLabel("ur", grid.getDatim());
    // The first drawing to get here with a date sets date, forecast hours and source for the whole
    // plot; later ones find labelDate set and leave all three alone.
    if (!plot.labelDate.isSet() && !plot.dateFixed) {
        plot.labelDate = grid.getDate();
        float hours = grid.getForeHours();
        if (hours >= 0)
            plot.foreHours = hours;
        plot.setDataSource(grid.getGenName());
    }
    float mn = FMISS, mx = FMISS;
    grid.getRange(mn, mx);
    // Without a range there are no numbers to show, so only the two upper labels are added.
    if (isMiss(mx))
        return 1;
    String lo, hi, iv;
    Tools::toString(mn, 3, lo);
    Tools::toString(mx, 3, hi);
    char text[40];
    // The interval is missing when the levels came from thresholds, among other cases; the label
    // then has only the extremes. snprintf() cuts the text to 39 characters.
    if (isMiss(interval)) {
        std::snprintf(text, sizeof text, "Lo: %s Hi: %s", lo.get(), hi.get());
    } else {
        Tools::toString(interval, 3, iv);
        std::snprintf(text, sizeof text, "Int: %s Lo: %s Hi: %s", iv.get(), lo.get(), hi.get());
    }
    plot.addLabel("lr", text);
    return 1;
}

// Prints the fields as stored, so an unset one appears as the number that marks missing values.
int ContPlot::print() const {
    Vyk::printf("ContPlot: type %d interval %g base %g limits %g %g levels %d from %g to %g\n", type,
                interval, base, minLimit, maxLimit, numLevels, firstLevel, lastLevel);
    Vyk::printf("  labels step %d radius %d space %d %d dash %d fill style %d width %g scale %g format '%s' "
                "bar %d\n",
                labelStep, extremaRadius, labelSpaceX, labelSpaceY, dashMode, fillStyle, lineWidth,
                scaleFactor, textFormat, bar);
    return 1;
}

} // namespace VYK
