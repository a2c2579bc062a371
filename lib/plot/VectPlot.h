#ifndef VYK_PLOT_VECTPLOT_H
#define VYK_PLOT_VECTPLOT_H

#include "core/ParamWords.h"
#include "core/String.h"
#include "plot/ColorFill.h"

#include <vector>

namespace VYK {

class Domain;
class Grid;
class Plot;

// A vector field of two component grids drawn as arrows scaled by the field's largest speed,
// as wind barbs, or as streamlines; arrows and barbs thinned by a skip of columns and rows and
// coloured by magnitude from a colour fill. It also gives the field's plot labels and a
// reference arrow below the plot.
class VectPlot {
public:
    VectPlot();
    explicit VectPlot(char const* param);

    int init();
    int setType(char const* word); // "vect" 0, "barb" 1, "stream"/"strm" 2
    int setColorTable(char const* s);
    int setColorFill(char const* s);
    int setColor(char const* s);
    // A skip below 1 would never advance over the nodes: it counts as 1.
    int setSkip(int x, int y);
    int setSkip(int n) { return setSkip(n, n); }
    int setInterval(float f);
    int setBase(float f);
    int setMagnitude(float f);
    int setDensity(int n);
    int setScale(float f);
    int setArrowScale(float f);
    int setParam(char const* list);
    int readParam(ParamWords& words);

    // 0 when the grids differ in projection or size or lack data; nothing is drawn then.
    int draw(Plot& plot, Grid& u, Grid& v);
    int drawLabels(Plot& plot, Grid& u);
    int drawVect(Plot& plot, char const* where);
    int drawBar(Plot& plot, char const* where);
    int drawStreamline(Plot& plot, Grid& u, Grid& v, int i, int j, float steps);

    // The largest speed over the nodes where both components are present, a point with one
    // component 0 included; Const::MISS when every node is calm or missing.
    static float maxSpeed(Grid& u, Grid& v);

    int getType() const { return type; }
    int getSkipX() const { return skipX; }
    int getSkipY() const { return skipY; }
    float getMaxSpeed() const { return maxSpd; }
    float getRefLength() const { return refLength; }
    float getMagnitude() const { return magnitude; }
    float getScale() const { return scale; }
    int getDensity() const { return density; }
    char const* getColorFill() const { return colorFill.get(); }
    int print() const;

private:
    static ParamWord<VectPlot> const WORDS[];
    int type;
    int uvMode;
    int skipX;
    int skipY;
    float interval;
    float base;
    float magnitude;
    int density;
    float scale;
    float arrowScale;
    float refLength;
    float maxSpd;
    String colorTable;
    String colorLine;
    String colorFill;
    ColorFill fill;
    int bar;
    std::vector<int> occupancy;
    int occupancyCount;
    bool colorByMagnitude;

    char const* dataColor() const;
    int drawGlyphs(Plot& plot, Domain& domain, Grid& u, Grid& v, float length);
    int drawStreamlines(Plot& plot, Grid& u, Grid& v, float steps);
    int cell(float x, float y, int nx) const;
};

} // namespace VYK

#endif
