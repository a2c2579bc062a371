#ifndef VYK_SATELLITE_SATANGLE_H
#define VYK_SATELLITE_SATANGLE_H

namespace VYK {

// The instrument angles of a line of sight, in radians: elevation (north-south) and scan
// (east-west).
class SatAngle {
public:
    float elev;
    float scan;

    SatAngle() : elev(0), scan(0) {}
    SatAngle(float elevIn, float scanIn) : elev(elevIn), scan(scanIn) {}
    int set(float elevIn, float scanIn) {
        elev = elevIn;
        scan = scanIn;
        return 1;
    }
    int print() const;
};

} // namespace VYK

#endif
