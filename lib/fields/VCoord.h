#ifndef VYK_FIELDS_VCOORD_H
#define VYK_FIELDS_VCOORD_H

namespace VYK {

// One vertical coordinate of a sounding, into which a bound of a level is turned when the
// sounding is searched for it.
class VCoord {
public:
    // Kinds of coordinate.
    static constexpr int SURFACE = 0, FREEZING = 1, LCL = 2, MAX_WIND = 3, TROPOPAUSE = 4, PRESSURE = 5,
                         HEIGHT = 6, THETA = 7;

    int kind;
    float value; // mb, m or K for the pressure, height and potential temperature kinds

    VCoord(); // pressure, missing value
    VCoord(int kind, float value);

    int init();
    int set(int kind, float value);
    static bool equal(VCoord a, VCoord b);
    int print() const;
};

} // namespace VYK

#endif
