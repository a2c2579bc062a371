#ifndef VYK_GEO_DOMAINVAL_H
#define VYK_GEO_DOMAINVAL_H

namespace VYK {

class String;

// The plain record of a plot domain: a projection with its parameters and a grid laid on the
// projection plane (centre, spacing, number of points). It is what files store and what domains
// are compared by; Domain adds the derived constants and the transforms.
class DomainVal {
public:
    int proj; // projection number, MISS when none
    float p1; // projection parameters; p2 the central longitude, p5 the earth radius
    float p2;
    float p3;
    float p4;
    float p5;
    float p6; // carried along and compared, read by no transform
    float p7;
    float clat; // centre (latitude and longitude, or the diagram's input pair)
    float clon;
    float dx; // grid spacing in plane units
    float dy;
    int nx; // grid points across and down
    int ny;
    bool e; // ellipsoid flag

    DomainVal();

    int init();
    float getAspect() const; // (nx-1)/(ny-1)

    // Same record in every field; same projection plane (projection, parameters, ellipsoid flag).
    static bool compare(DomainVal const& a, DomainVal const& b);
    static bool compareProj(DomainVal const& a, DomainVal const& b);

    // Projection number of a name ("ps", "lamb", "skewt" ...); -1 for a null or unknown name.
    static int getProj(char const* name);
    // The name a projection number is written with; "" for a number without one.
    static char const* getProjName(int proj);

    // The text form name[:e]:p1:p2:p3:p4:p5,clat,clon,nx,ny,dx,dy.
    int toString(String& out) const;
    int print() const;
};

} // namespace VYK

#endif
