#ifndef VYK_RADAR_STORMATTR_H
#define VYK_RADAR_STORMATTR_H

namespace VYK {

// One line of a storm attribute table of a radar product's graphic pages: the storm's
// position from the radar and its attributes. Two table layouts are known; the heading line
// announces which, and the layout is kept for the lines that follow.
class StormAttr {
public:
    static constexpr int ID_SIZE = 4;    // up to 3 characters
    static constexpr int WORD_SIZE = 32; // the words scanned on the way, up to 31 characters

    int type; // 0 none, 1 the layout with "VLOW" in its heading, 2 the one with "VIL"
    char id[ID_SIZE];
    float ang; // azimuth, degrees
    float rad; // range, nautical miles
    int tvs;
    int meso;
    int hail;    // probability of hail, percent
    int shail;   // probability of severe hail, percent
    float hsize; // inches
    float vil;
    float dbzm;
    float dbzht;
    float vlow;
    float tops;
    float dir;
    float spd;
    float massVol;

    StormAttr();
    int init();
    int checkType(char const* line);
    int decode(char const* line);
    int print() const;

private:
    int decodeVlow(char const* line);
    int decodeVil(char const* line);
};

} // namespace VYK

#endif
