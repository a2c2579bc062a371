#ifndef VYK_SATELLITE_SATPOINT_H
#define VYK_SATELLITE_SATPOINT_H

namespace VYK {

// A position in a GOES I-M image: line and element.
class SatPoint {
public:
    float line;
    float elem;

    SatPoint() : line(0), elem(0) {}
    SatPoint(float lineIn, float elemIn) : line(lineIn), elem(elemIn) {}
    int set(float lineIn, float elemIn) {
        line = lineIn;
        elem = elemIn;
        return 1;
    }
    int print() const;
};

} // namespace VYK

#endif
