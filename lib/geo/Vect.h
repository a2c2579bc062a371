#ifndef VYK_GEO_VECT_H
#define VYK_GEO_VECT_H

namespace VYK {

// A two-component vector (a wind, a displacement). A vector whose u is MISS is missing as a
// whole: the arithmetic refuses it and reports 0.
class Vect {
public:
    float u;
    float v;

    Vect();
    Vect(float u, float v);

    int init();
    int set(float u, float v);
    int add(Vect const& o);
    int sub(Vect const& o);
    int scale(float f);

    int print() const;
};

} // namespace VYK

#endif
