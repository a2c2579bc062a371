#ifndef VYK_RADAR_RCMDATA_H
#define VYK_RADAR_RCMDATA_H

#include "core/Date.h"

namespace VYK {

// One decoded radar coded message of one radar site: who sent it and when, the radar's mode and
// status, the echo intensities on the site's local 104 by 104 box grid, the maximum top and the
// storm, TVS, mesocyclone and VAD lists. A plain record: the driver's table keeps byte copies.
// An entry whose x is MISS counts as removed; it stays counted in its list.
class RcmData {
public:
    static constexpr int NBOX = 104;
    static constexpr int MAX_STORMS = 40;
    static constexpr int MAX_TVS = 10;
    static constexpr int MAX_MESO = 20;
    static constexpr int MAX_WINDS = 20;
    static constexpr int ID_SIZE = 5;    // site identifier and terminator
    static constexpr int ENTRY_SIZE = 4; // entry identifiers of up to 3 characters and terminator
    static constexpr unsigned char NO_ECHO = 255;

    enum Mode { PRECIP = 1, CLEAR_AIR = 2 };
    enum Status { NOT_AVAILABLE = 0, NO_ECHOES = 1, MAINTENANCE = 2, VALID = 3 };
    enum Hail { HAIL_UNKNOWN = -1, HAIL_NONE = 0, HAIL_PROBABLE = 1, HAIL_YES = 2 };

    struct Storm {
        char id[ENTRY_SIZE];
        float x;
        float y;
        int top; // hundreds of feet
        int dir; // degrees
        int spd; // knots
        int hail;
    };
    struct Spot { // a TVS or a mesocyclone
        char id[ENTRY_SIZE];
        float x;
        float y;
    };
    struct VadWind {
        int hgt;
        int dir;
        int spd;
        int quality;
    };

    char id[ID_SIZE];
    int num;
    float lat;
    float lon;
    float elev; // metres
    Date date;
    int mode;
    int status;
    int earthPos; // 1: the positions are latitude (x) and longitude (y); 0: box or grid units
    unsigned char echo[NBOX][NBOX]; // [x][y], NO_ECHO where nothing was reported
    int maxTop;
    float maxTopX;
    float maxTopY;
    Storm storm[MAX_STORMS];
    int numStorms;
    Spot tvs[MAX_TVS];
    int numTvs;
    Spot meso[MAX_MESO];
    int numMeso;
    VadWind wind[MAX_WINDS];
    int numWinds;

    RcmData();

    int init();
    int setLoc(float lat, float lon);
    int setId(char const* text); // up to 4 characters kept

    // The index of the storm with that identifier, -1 when none.
    int findStorm(char const* sid) const;

    int print() const;
    int printStorm(int i) const;
    int printEchoes() const;

    static int hailCode(char letter);    // U N P H; MISS for any other letter
    static int windQuality(char letter); // A to G
};

} // namespace VYK

#endif
