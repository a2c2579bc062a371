#ifndef VYK_RADAR_NIDSRADIAL_H
#define VYK_RADAR_NIDSRADIAL_H

namespace VYK {

// One radial of a radial packet: where it starts and how wide it is, in degrees.
class NidsRadial {
public:
    float start;
    float delta;

    NidsRadial() { init(); }
    int init() {
        start = delta = 0;
        return 1;
    }
};

} // namespace VYK

#endif
