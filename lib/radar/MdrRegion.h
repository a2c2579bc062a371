#ifndef VYK_RADAR_MDRREGION_H
#define VYK_RADAR_MDRREGION_H

namespace VYK {

// One echo region of a digitized radar report: its configuration, up to three precipitation
// groups, the trend, up to five location points, its movement and its maximum tops.
class MdrRegion {
public:
    static constexpr int CONFIG_SIZE = 12;
    static constexpr int TYPE_SIZE = 8;
    static constexpr int TREND_SIZE = 8;
    static constexpr int MAX_PREC = 3;
    static constexpr int MAX_LOCS = 5;
    static constexpr int MAX_MOVES = 3;

    struct Prec {
        int coverage;         // tenths; 10 when the report gives none
        char type[TYPE_SIZE]; // precipitation letters such as "TRW"
        int intensity;        // 1 "-", 2 none, 3 "+", 4 "++", 5 "X", 6 "XX", 9 "U"
    };
    struct Loc {
        int azimuth; // degrees; MISS for a width or diameter, whose size is in range
        int range;   // nautical miles
    };
    struct Move {
        char kind;     // 'A' area, 'C' cell, 'L' line
        int direction; // degrees
        int speed;     // knots
    };

    char config[CONFIG_SIZE];
    Prec prec[MAX_PREC];
    int numPrec;
    char trend[TREND_SIZE]; // up to 4 characters
    Loc locs[MAX_LOCS];
    int numLocs;
    Move moves[MAX_MOVES];
    int numMoves;
    int tops; // hundreds of feet
    int topsAz;
    int topsRange;
    unsigned char flag;

    MdrRegion();
    int init();
    int print() const;

    // Intensity code of the signs after the precipitation letters.
    static int intensityCode(char const* signs);
};

} // namespace VYK

#endif
