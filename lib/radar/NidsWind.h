#ifndef VYK_RADAR_NIDSWIND_H
#define VYK_RADAR_NIDSWIND_H

namespace VYK {

// One wind barb of a graphic packet: its value, position, direction (degrees) and speed (knots).
class NidsWind {
public:
    float value;
    float x;
    float y;
    float dir;
    float spd;

    NidsWind() { init(); }
    int init();
    int print() const;
};

} // namespace VYK

#endif
