/*
 * Completes a GridSpec from a known forecast time, level and variable-table row, and reduces a
 * grid to figures over chosen points. The updateSpec forms fill in what is missing or pending and
 * keep a level that is already set; the longer forms build on the shorter ones. getStats and
 * getCoverage share one rule: a point whose value is missing is left out of both the result and
 * the count.
 */
#include "fields/GridTool.h"

#include "core/Const.h"
#include "core/ForeTime.h"
#include "fields/Grid.h"
#include "fields/GridSpec.h"
#include "fields/GridStats.h"
#include "fields/Level.h"
#include "fields/VarNameItem.h"
#include "geo/GridPoints.h"

namespace VYK {

namespace {

constexpr float FMISS = Const::MISS;
constexpr int PENDING = 799; // the forecast-time group that still waits for the hour

bool isSet(ForeTime const& f) { return f.start != FMISS || f.end != FMISS; }

int hourOf(ForeTime const& f) { return f.start == FMISS ? 0 : static_cast<int>(f.start); }

// The code with a pending group filled from the forecast time's hour; item says whether the
// variable-name form's rule for a pending hour group applies.
int fillPending(int code, ForeTime const& fore, bool item) {
    if (code == Const::MISS || !isSet(fore))
        return code;
    // The groups are a two-digit shift, a kind digit, the start and the end; 123799006 at hour 36
    // has shift 12 and length 6, and becomes 3018024, hours 18 to 24.
    int a = code / 10000000 % 100;
    int k = code / 1000000 % 10;
    int p = code / 1000 % 1000;
    int h = code % 1000;
    if (p != PENDING)
        return code;
    // A time that is itself of kind 1 to 8 replaces the whole code.
    if (fore.kind >= 1 && fore.kind <= 8)
        return fore.toCode();
    int hour = hourOf(fore);
    // 60799799 at hour 24 becomes 18.
    if (item && h == PENDING)
        return hour - a;
    return k * 1000000 + (hour - h - a) * 1000 + (hour - a);
}

} // namespace

int GridTool::valueGrid(Grid& g, float v) {
    g.init();
    g.setSize(1, 1);
    g.allocData();
    g.setInfo("Value grid");
    if (float* d = g.getData())
        d[0] = v;
    return 1;
}

int GridTool::updateSpec(GridSpec& spec, ForeTime& fore) {
    if (spec.foreCode == Const::MISS && isSet(fore))
        spec.foreCode = fore.toCode();
    spec.foreCode = fillPending(spec.foreCode, fore, false);
    return 1;
}

int GridTool::updateSpec(GridSpec& spec, Level& level) {
    if (spec.levelType == Const::MISS && level.value1 != FMISS) {
        spec.levelType = level.toTypeCode();
        spec.levelCode = level.toLevelCode();
    }
    return 1;
}

int GridTool::updateSpec(GridSpec& spec, ForeTime& fore, Level& level) {
    updateSpec(spec, fore);
    return updateSpec(spec, level);
}

// A missing code takes just the hour here, not the time's full code, and codes 1 to 4 are
// overwritten from item while var[0] stays.
int GridTool::updateSpec(GridSpec& spec, ForeTime& fore, Level& level, VarNameItem& item) {
    if (spec.foreCode == Const::MISS && isSet(fore))
        spec.foreCode = hourOf(fore);
    spec.foreCode = fillPending(spec.foreCode, fore, true);
    updateSpec(spec, level);
    for (int k = 1; k <= 4; ++k)
        spec.setVar(k, item.getInd(k));
    return 1;
}

int GridTool::getStats(Grid& g, GridPoints& points, GridStats& s) {
    s.max = s.min = FMISS;
    s.num = 0;
    double sum = 0;
    for (int i = 0; i < points.num; ++i) {
        float v = g.getValue(GridPoint(points.x[i], points.y[i]));
        if (v == FMISS)
            continue;
        // min and max start missing, so the first counted value sets both; 2, missing, 4 gives num
        // 2 and avg 3.
        if (s.min == FMISS || v < s.min)
            s.min = v;
        if (s.max == FMISS || v > s.max)
            s.max = v;
        ++s.num;
        sum += v;
    }
    s.avg = s.num > 0 ? static_cast<float>(sum / s.num) : FMISS;
    return 1;
}

float GridTool::getCoverage(Grid& g, GridPoints& points, float low, float high) {
    int counted = 0, within = 0;
    for (int i = 0; i < points.num; ++i) {
        float v = g.getValue(GridPoint(points.x[i], points.y[i]));
        if (v == FMISS)
            continue;
        ++counted;
        if (v >= low && v <= high)
            ++within;
    }
    // Both bounds count as within: 1, 5, 9 against 0 to 5 gives 2/3.
    return counted ? static_cast<float>(within) / counted : FMISS;
}

} // namespace VYK
