#ifndef VYK_RADAR_MDRDATA_H
#define VYK_RADAR_MDRDATA_H

#include "core/Date.h"
#include "geo/EarthPoint.h"
#include "radar/MdrRegion.h"

namespace VYK {

// One decoded digitized radar report of a site: availability, echo regions and the 26 by 26
// box grid of echo levels around the site. A plain value, copied into and out of tables.
class MdrData {
public:
    static constexpr int ID_SIZE = 5;
    static constexpr int NAME_SIZE = 11;
    static constexpr int MAX_REGIONS = 10;
    static constexpr int GRID = 26;

    enum Status { NA = 0, NE = 1, OM = 2, PREC = 3 };

    char id[ID_SIZE];
    char name[NAME_SIZE]; // cleared with the record; the decoder leaves it empty
    EarthPoint loc;
    Date date;
    int status;
    MdrRegion regions[MAX_REGIONS];
    int numRegions;
    // Column by column: the box of row r and column c (both from 0, letters A to Z) is
    // echoes[GRID * c + r].
    unsigned char echoes[GRID * GRID];

    MdrData();
    int init();
    int setLoc(float lat, float lon);

    // Mean position of the region's location points; 0 when the region or its position
    // cannot be had.
    int getRegLoc(int region, EarthPoint& out) const;
    int getTopsLoc(int region, EarthPoint& out) const;

    int echo(int row, int col) const { return echoes[GRID * col + row]; }

    int print() const;
    int printEchoes() const;
};

} // namespace VYK

#endif
