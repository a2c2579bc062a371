#ifndef VYK_GEO_ANGLE_H
#define VYK_GEO_ANGLE_H

namespace VYK {

// An angle in radians with its sine and cosine, so that a projection evaluates them once per
// parameter set instead of once per point.
class Angle {
public:
    double ang;
    double sin;
    double cos;

    Angle();
    explicit Angle(double rad);

    int init();
    int set(double rad);

    int print() const;
};

} // namespace VYK

#endif
