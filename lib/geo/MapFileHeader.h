#ifndef VYK_GEO_MAPFILEHEADER_H
#define VYK_GEO_MAPFILEHEADER_H

namespace VYK {

// The header of one map outline: its point count, bounding box, drawing class and name.
class MapFileHeader {
public:
    static constexpr int NAME_SIZE = 50;

    int num;
    float minlat;
    float maxlat;
    float minlon;
    float maxlon;
    int attr;
    char name[NAME_SIZE];

    MapFileHeader();
    int init();
    int print() const;
};

} // namespace VYK

#endif
