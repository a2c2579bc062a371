#ifndef VYK_UPPERAIR_THERMPLOT_H
#define VYK_UPPERAIR_THERMPLOT_H

#include "core/ParamWords.h"
#include "core/String.h"
#include "geo/DomainVal.h"
#include "geo/EarthPoint.h"
#include "plot/Drawing.h"

#include <vector>

namespace VYK {

class Domain;
class Point;

// The background of a thermodynamic diagram: isobars, isotherms, dry and moist adiabats and
// saturation mixing-ratio lines with their labels and a frame, on a skew-T log-p (type 0),
// Stuve (1), emagram (2), tephigram (3) or rotated tephigram (4). Diagram points are earth
// points holding a temperature (C) as latitude and a pressure (mb) as longitude; the panel's
// domain (getDomain) maps them to the plane.
class ThermPlot : public Drawing {
public:
    // The tephigram turns its axes about a reference point that its domain must carry: the
    // centre of the tephigram domain, so that the reference sits in the middle of the panel.
    static constexpr float TEPHI_REF_TEMP = -36; // C
    static constexpr float TEPHI_REF_PRES = 332; // mb

    ThermPlot();
    explicit ThermPlot(char const* params);

    int init() override;
    int getDomain(Domain& d) override;
    int setFile() override { return 1; }
    int readParam(ParamWords& words) override;
    int getDate(Date&) override { return 1; }
    int getLoopType() override { return 0; }
    int getInitDate(Date& d) override {
        d.init();
        return 1;
    }
    int getDateOffset() override { return 0; }
    int getNumFrames() override { return 1; }
    int getSync() override { return 0; }
    int draw(Plot& plot) override;
    int print() override;

    int setType(int type);
    int setType(char const* name);
    int getType() const { return diagram_type; }
    static int getType(char const* name);
    int setGridColor(char const* list);
    int setLabelColor(char const* list);
    int setHorAxis(float min, float max, float step);
    int setVertAxis(float top, float bottom, float step);
    static DomainVal getDomain(int type);

    // The window point on the vertical window edge x at pressure pres, found from (x, y) by
    // following the isobar to the edge: exact in one pass where isobars are horizontal, five
    // passes on the tephigrams. 0 when the domain cannot convert the point.
    static int edgePoint(Domain& d, float x, float y, float pres, Point& out);
    // One polyline through diagram points (temperature C, pressure mb) in the current
    // transformation; a point the domain cannot convert breaks the line there.
    static int drawCurve(Plot& plot, Domain& d, std::vector<EarthPoint> const& curve);

    int diagram_type;
    String grid_colors;
    String label_colors;
    String mixing_ratios;
    float hor_min, hor_max, hor_step;
    float vert_top, vert_bottom, vert_step;

private:
    static ParamWord<ThermPlot> const WORDS[];
};

} // namespace VYK

#endif
