#ifndef VYK_UPPERAIR_XSECTIONPLOT_H
#define VYK_UPPERAIR_XSECTIONPLOT_H

#include "core/Strings.h"
#include "geo/Rect.h"
#include "plot/Drawing.h"

namespace VYK {

// The axis frame of a vertical section: distance along the section across, pressure up, with
// height linear in -ln p. It turns (distance, pressure) into page positions for its owner and
// draws the pressure lines, one line per column, the pressure labels, "mb", the column labels
// and the outline. An owner builds one for each draw: setVertAxis, setHorAxis, setLabels,
// setHorDist for every column, the viewport copied into rect, draw, then getX/getY.
class XSectionPlot : public Drawing {
public:
    static constexpr int MAX_COLUMNS = 50;

    Rect rect; // page coordinates, x1,y1 lower left; left to the owner

    XSectionPlot();
    explicit XSectionPlot(char const* params);

    int init() override;
    int getDomain(Domain& d) override;
    int setParam(char const* text) override;
    int getDate(Date&) override { return 1; }
    int getInitDate(Date& d) override;
    int getSync() override { return 0; }
    int draw(Plot& plot) override;
    int print() override;

    int setVertAxis(float top, float bottom, float step);
    int setHorAxis(float min, float max);
    int setLabels(Strings& labels);
    // 0 and nothing changed for an index outside 0 to MAX_COLUMNS - 1.
    int setHorDist(int i, float dist);

    static float pcoord(float pres);
    float getX(float dist) const;
    float getX(int column) const; // an index outside the columns reads as distance 0
    float getY(float pres) const;

private:
    float horMin, horMax;
    float vertTop, vertBottom, vertStep;
    Strings labels;
    float horDist[MAX_COLUMNS];
};

} // namespace VYK

#endif
