#ifndef VYK_GEO_COORDS_H
#define VYK_GEO_COORDS_H

namespace VYK {

// Two corners and their differences; dx = x2 - x1 and dy = y2 - y1 always hold after set().
class Coords {
public:
    float x1;
    float y1;
    float x2;
    float y2;
    float dx;
    float dy;

    Coords();
    Coords(float x1, float y1, float x2, float y2);

    int init();
    int set(float x1, float y1, float x2, float y2);

    int print() const;
};

} // namespace VYK

#endif
