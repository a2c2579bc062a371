#ifndef VYK_GEO_DOMAIN_H
#define VYK_GEO_DOMAIN_H

#include "geo/Angle.h"
#include "geo/DomainVal.h"
#include "geo/EarthPoint.h"
#include "geo/GridPoint.h"
#include "geo/Point.h"
#include "geo/Rect.h"
#include "geo/projections/Projection.h"

namespace VYK {

class EarthPoints;
class GridPoints;
class Points;
class String;

// A plot domain: the record's projection and grid plus everything derived from them, and the
// transforms between earth (degrees, or a diagram's input pair), plane (projection units: 100 km
// for the maps, degrees for latitude/longitude) and grid index (column and row from the upper
// left point). The projection constants are computed on the first transform after setParam()
// and kept until the next one; setParam() must run after any direct change of the record.
class Domain : public DomainVal {
public:
    // Wrap widths of the latitude/longitude and Mercator planes (2*pi*63.7122).
    static constexpr float OFFSET_LL = 360.0f;
    static constexpr float OFFSET_MERC = 400.31558f;

    Rect limits; // plane position of the outer grid points: x1 left, y1 bottom, x2 right, y2 top
    Rect view;   // part of the drawing area given to the domain, as fractions
    double radius;
    double satDist; // satellite view: distance of the viewpoint from the earth's centre
    double satDist2;
    double satDist4;
    double satK;
    double satRatio;
    double axisRatio; // polar over equatorial radius, and its square
    double axisRatio2;
    float std1; // standard parallels, or the true latitude in std1
    float std2;
    float origX; // plane origin of the radial projection
    float origY;
    double k1; // cached projection constants; k1 MISS means still to be computed
    double k2;
    Angle rotLat;
    Angle rotLon;
    double k3;
    double k4;

    Domain();
    explicit Domain(DomainVal const& val);
    explicit Domain(char const* text);

    int init();
    int set(DomainVal const& val);
    int set(char const* text); // the text form; 0 when the text does not have it
    int set(int nx, int ny);   // a plain nx by ny plane about (0, 0) with unit spacing
    int set(EarthPoint const& a, EarthPoint const& b, int nx, int ny); // grid spanning a and b
    int setParam();
    int setLimits();
    int setView(Rect const& r);

    DomainVal get() const;
    int get(DomainVal& val) const;
    int getLimits(Rect& r) const;
    Rect getLimits() const;
    float getVert() const; // y2 - y1

    static bool compare(Domain const& a, Domain const& b);
    static bool compareProj(Domain const& a, Domain const& b);

    // Transforms: 1 on success, 0 on failure with MISS in the output. The forward transform may
    // change its input (longitude brought into [-180, 180], latitude clamps of the projections).
    int tran(EarthPoint& in, Point& out);
    int tran(Point const& in, EarthPoint& out);
    int tranCenter(Point& out);
    int tran(GridPoint const& in, Point& out);
    int tran(Point const& in, GridPoint& out);
    int tran(EarthPoint& in, GridPoint& out);
    int tran(GridPoint const& in, EarthPoint& out);
    int tran(EarthPoints const& in, Points& out);
    int tran(EarthPoints const& in, GridPoints& out); // a point that fails is added missing
    // Rows of n points at once, for images and grids of many cells: each point gets exactly
    // what the point transform above gives it, with its 1/0 in ok. The earth row of a row of
    // plane points of one y gives a failing point as MISS, as a fresh earth point would be left
    // (the azimuthal centre keeps the point); the forward row leaves its input as it is.
    int tranRow(int n, float const* x, float y, float* lat, float* lon, unsigned char* ok);
    int tranRow(int n, float const* lat, float const* lon, float* x, float* y, unsigned char* ok);
    int tranGridRow(int n, float const* x, float const* y, float* gx, float* gy, unsigned char* ok) const;
    // Corner 0 upper left, 1 upper right, 2 lower left, 3 lower right, 4 the centre.
    int tran(int code, EarthPoint& out);
    int tran(int code, GridPoint& out);
    int tran(int code, Point& out);
    static int translate(Domain& a, Domain& b, Point const& pa, Point& pb);
    static int translate(Domain& a, Domain& b, GridPoint const& ga, GridPoint& gb);

    // Position tests; an unset domain contains every point and places none.
    int within(Point const& p) const;
    int within(EarthPoint const& p);
    int withinExt(Point const& p, int n) const;
    int withinExt(EarthPoint const& p, int n);
    int where(Point const& p) const; // keypad 1..9, 5 inside; 0 for an unset domain
    int where(EarthPoint const& p);

    int scaleSize(int nx, int ny);
    int scaleGrid(float f);
    int zoom(Point const& p, float z);
    int pan(Point const& p);

    // Lines across the wrap-around edge of a world map.
    int adjust(Point& p);
    int adjust(Points& list);
    int wrapLine(Point& a, Point& b);
    int wrapLine(Points& list);
    int offsetLine(Point& a, Point& b, int dir);
    int offsetLine(Points& list, int dir);

    // Directions in degrees clockwise from north, turned between earth and plane at a point.
    float adjustDir(float dir, Point const& p);
    float adjustDir(float dir, EarthPoint const& p);
    float unadjustDir(float dir, Point const& p);
    float unadjustDir(float dir, EarthPoint const& p);
    float direct(Point const& a, Point const& b);
    float getMapFactor(EarthPoint const& p);
    static int offsetLatLon(EarthPoint const& p, float dir, float dist, EarthPoint& out);
    int offset(Point const& p, float dir, float dist, Point& out);
    static float calcEarthDist(EarthPoint const& a, EarthPoint const& b);

    int print() const;
    int printLimits() const;

private:
    int prepare();
    float period(float y);
    int failPlane(Point& out);
    int failEarth(EarthPoint& out);
    int finishEarth(ProjStatus status, float& lat, float& lon) const;
    int finishPlane(ProjStatus status, float& x, float& y) const;
    Projection variant; // transforms chosen by the last set-up; null until then
};

} // namespace VYK

#endif
