#ifndef VYK_SATELLITE_ATTITUDE_H
#define VYK_SATELLITE_ATTITUDE_H

namespace VYK {

// Roll, pitch and yaw of a satellite, in radians.
class Attitude {
public:
    double roll;
    double pitch;
    double yaw;

    Attitude() : roll(0), pitch(0), yaw(0) {}
    Attitude(double r, double p, double y) : roll(r), pitch(p), yaw(y) {}
    int set(double r, double p, double y) {
        roll = r;
        pitch = p;
        yaw = y;
        return 1;
    }
    int print() const;
};

} // namespace VYK

#endif
