#ifndef VYK_PRODUCTS_WATCHDATA_H
#define VYK_PRODUCTS_WATCHDATA_H

#include "core/Date.h"
#include "geo/EarthPoint.h"

namespace VYK {

// One severe weather watch notice (an "SPC AWW" aviation watch bulletin): kind, number,
// status, valid period, the watch axis with its anchor points, and the corners of the box.
class WatchData {
public:
    static constexpr int NUM_ANCHORS = 4;
    static constexpr int ANCHOR_ID_SIZE = 4;
    static constexpr int NUM_CORNERS = 6;

    enum Type { OTHER = 0, SEVERE = 1, TORNADO = 2, TEST = 3 };
    enum Status { PENDING = 0, VALID = 1, ENDED = 2, CANCELLED = 3, REPLACED = 4 };

    int type;
    int number;
    int status;
    int replaces; // number of the watch this one replaces, Const::MISS when none
    Date start;
    Date end;    // for a cancellation, the date of the cancelling bulletin
    float width; // statute miles either side of the axis
    int axis;    // 0 east and west of the line, 1 north and south, 2 either side
    // Anchors 0 and 1 are the ends of the axis line, 2 and 3 those of the aviation line.
    char anchorId[NUM_ANCHORS][ANCHOR_ID_SIZE];
    EarthPoint boundary[NUM_CORNERS]; // corners not given are missing
    float anchorDir[NUM_ANCHORS];     // degrees clockwise from north
    float anchorDist[NUM_ANCHORS];    // as written in the bulletin

    WatchData();
    // Resets every field, the valid period too, so that a notice without its own period never
    // shows the one of the notice read before.
    int init();
    int print() const;
};

} // namespace VYK

#endif
