/*
 * Removes a detection by overwriting only its x in the record that find returns: the list counts
 * and y stay as they were, so the indices of the remaining detections do not shift between calls.
 */
#include "radar/RcmHash.h"

#include "core/Const.h"

namespace VYK {

static float const FMISS = static_cast<float>(Const::MISS);

int RcmHash::clearTopsLoc(char const* id) {
    RcmData* r = find(id);
    if (!r)
        return 0;
    r->maxTopX = FMISS;
    return 1;
}

int RcmHash::clearTVSLoc(char const* id, int i) {
    RcmData* r = find(id);
    if (!r || i < 0 || i >= r->numTvs)
        return 0;
    r->tvs[i].x = FMISS;
    return 1;
}

int RcmHash::clearMesoLoc(char const* id, int i) {
    RcmData* r = find(id);
    if (!r || i < 0 || i >= r->numMeso)
        return 0;
    r->meso[i].x = FMISS;
    return 1;
}

int RcmHash::clearStormLoc(char const* id, int i) {
    RcmData* r = find(id);
    if (!r || i < 0 || i >= r->numStorms)
        return 0;
    r->storm[i].x = FMISS;
    return 1;
}

} // namespace VYK
