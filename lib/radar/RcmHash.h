#ifndef VYK_RADAR_RCMHASH_H
#define VYK_RADAR_RCMHASH_H

#include "radar/RadRecordHash.h"
#include "radar/RcmData.h"

namespace VYK {

// The latest coded message of every radar site of one decoding run (see RadRecordHash), with the
// removal of single detections from a stored record.
class RcmHash : public RadRecordHash<RcmData> {
public:
    // Remove one detection of a stored record (its x becomes MISS); 0 when the site is absent or
    // the index is outside its list.
    int clearTopsLoc(char const* id);
    int clearTVSLoc(char const* id, int i);
    int clearMesoLoc(char const* id, int i);
    int clearStormLoc(char const* id, int i);
};

} // namespace VYK

#endif
