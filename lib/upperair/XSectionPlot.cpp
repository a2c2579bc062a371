#include "upperair/XSectionPlot.h"

#include "core/Const.h"
#include "core/StrLib.h"
#include "core/Vyk.h"
#include "plot/LabelSpace.h"
#include "plot/Plot.h"
#include "plot/PlotAttr.h"

#include <cmath>
#include <cstdio>

namespace VYK {

namespace {

constexpr float FMISS = static_cast<float>(Const::MISS);
constexpr float TEXT_HEIGHT = 0.015f;
constexpr int LABEL_ROWS = 2;
constexpr float LABEL_LINE = 1.6f; // text heights from one row of labels to the next
constexpr float LABEL_GAP = 0.25f; // text heights kept free round a label

// The frame's positions are fractions of a range; an empty range (one column, or stations at
// one place) would divide by zero, so it stands for its own middle.
float fraction(double v, double lo, double hi) {
    return hi == lo ? 0.5f : static_cast<float>((v - lo) / (hi - lo));
}

// Stations a few kilometres apart would write their names into one another ("MM225MM256"): a
// label that would touch one already written goes a line lower, and when that line is taken too
// (or the page has no room below) it is left out.
void drawLabelRow(Plot& plot, XSectionPlot const& frame, Strings& labels, int columns) {
    LabelSpace space;
    float below = static_cast<float>(static_cast<double>(frame.rect.y1) - 0.01);
    for (int i = 0; i < columns; ++i) {
        char const* text = labels.getString(i);
        // A missing value has no label at all, rather than a placeholder that reads as a name.
        if (!StrLib::valid(text))
            continue;
        float x = static_cast<float>(static_cast<double>(frame.getX(i)) + 0.01);
        int chars = StrLib::length(text);
        for (int row = 0; row < LABEL_ROWS; ++row) {
            float y = below - static_cast<float>(row) * LABEL_LINE * TEXT_HEIGHT;
            // A lower line that would run off the page is no place for a name.
            if (row > 0 && y - 1.2f * TEXT_HEIGHT < 0)
                break;
            if (space.take(LabelSpace::text(x, y, chars, TEXT_HEIGHT, 2, LABEL_GAP * TEXT_HEIGHT,
                                            LabelSpace::LETTER_WIDTH))) {
                plot.drawText(x, y, text);
                break;
            }
        }
    }
}

} // namespace

XSectionPlot::XSectionPlot() : vertStep(50.0f) {
    rect.x1 = rect.y1 = rect.x2 = rect.y2 = FMISS;
    for (float& d : horDist)
        d = 0.0f;
    init();
}

XSectionPlot::XSectionPlot(char const* params) : XSectionPlot() { setParam(params); }

int XSectionPlot::init() {
    horMin = horMax = vertTop = vertBottom = FMISS;
    return 1;
}

int XSectionPlot::getDomain(Domain& d) {
    DomainVal v;
    v.proj = 24;
    v.clat = 350.0f;
    v.clon = 5.0f;
    v.dx = v.dy = 1.0f;
    v.nx = v.ny = 10;
    d.set(v);
    if (Vyk::isDebug(2))
        d.print();
    return 1;
}

// The frame knows no parameter word.
int XSectionPlot::setParam(char const*) { return 1; }

int XSectionPlot::getInitDate(Date& d) {
    d.init();
    return 1;
}

int XSectionPlot::print() {
    Vyk::printf("XSectionPlot\n");
    return 1;
}

int XSectionPlot::setVertAxis(float top, float bottom, float step) {
    vertTop = top;
    vertBottom = bottom;
    vertStep = step;
    return 1;
}

int XSectionPlot::setHorAxis(float min, float max) {
    horMin = min;
    horMax = max;
    return 1;
}

int XSectionPlot::setLabels(Strings& l) { return labels.set(l), 1; }

int XSectionPlot::setHorDist(int i, float dist) {
    if (i < 0 || i >= MAX_COLUMNS)
        return 0;
    horDist[i] = dist;
    return 1;
}

float XSectionPlot::pcoord(float pres) { return pres > 0 ? -std::log(pres) : 0.0f; }

float XSectionPlot::getX(float dist) const {
    return rect.x1 + fraction(dist, horMin, horMax) * (rect.x2 - rect.x1);
}

float XSectionPlot::getX(int column) const {
    return getX(column >= 0 && column < MAX_COLUMNS ? horDist[column] : 0.0f);
}

float XSectionPlot::getY(float pres) const {
    return rect.y1 + fraction(pcoord(pres), pcoord(vertBottom), pcoord(vertTop)) * (rect.y2 - rect.y1);
}

int XSectionPlot::draw(Plot& plot) {
    Graph& graph = plot.getGraph();
    PlotAttr grid(Vyk::resrc.get("color_grid"), "red");
    plot.setLine(grid);
    int columns = labels.getNum() < MAX_COLUMNS ? labels.getNum() : MAX_COLUMNS;
    for (int i = 0; i < columns; ++i) {
        float x = getX(i);
        plot.drawLine(x, rect.y1, x, rect.y2);
    }
    // A step that is not positive would never get past the top line.
    bool stepping = vertStep > 0 && vertBottom != FMISS && vertTop != FMISS;
    float first = stepping ? vertStep * std::floor(vertBottom / vertStep) : 0.0f;
    if (stepping)
        for (float p = first; p >= vertTop; p -= vertStep) {
            float y = getY(p);
            plot.drawLine(rect.x1, y, rect.x2, y);
        }

    // The labels lie outside the frame, on the page.
    int saved = graph.getTran();
    graph.activateTran(0);
    plot.setTextHeight(TEXT_HEIGHT);
    plot.setText(grid, TEXT_HEIGHT);
    plot.setTextAlign(3, 3);
    double left = static_cast<double>(rect.x1) - 0.01;
    if (stepping) {
        int every = static_cast<int>((vertBottom - vertTop) / vertStep / 15.0f + 1.0f);
        if (every < 1)
            every = 1;
        int k = 0;
        for (float p = first; p >= vertTop; p -= vertStep, ++k)
            if (k % every == 0) {
                char text[16];
                std::snprintf(text, sizeof text, "%.0f", static_cast<double>(p));
                plot.drawText(static_cast<float>(left), getY(p), text);
            }
    }
    plot.drawText(static_cast<float>(left), static_cast<float>(static_cast<double>(rect.y1) - 0.015), "mb");

    // White text would vanish on paper.
    PlotAttr text(Vyk::resrc.get("color_text"), graph.getInverse() ? "black" : "white");
    plot.setTextHeight(TEXT_HEIGHT);
    plot.setText(text, TEXT_HEIGHT);
    plot.setTextAlign(2, 2);
    drawLabelRow(plot, *this, labels, columns);
    plot.setLine(text);
    plot.drawRect(rect);
    graph.activateTran(saved);
    return 1;
}

} // namespace VYK
