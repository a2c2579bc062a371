#ifndef VYK_GEO_RECT_H
#define VYK_GEO_RECT_H

namespace VYK {

// A rectangle by two corners. set() orders them so that x1 <= x2 and y1 <= y2; setu() keeps
// them as given (for a rectangle whose direction matters).
class Rect {
public:
    float x1;
    float y1;
    float x2;
    float y2;

    Rect();
    Rect(float a, float b, float c, float d);

    int init();
    int set(float a, float b, float c, float d);
    int setu(float a, float b, float c, float d);

    int print() const;
};

} // namespace VYK

#endif
