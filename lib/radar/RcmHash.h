#ifndef VYK_RADAR_RCMHASH_H
#define VYK_RADAR_RCMHASH_H

#include "core/Hash.h"

namespace VYK {

class RcmData;

// The latest coded message of every radar site of one decoding run, a full copy of each under
// the site identifier. Storing a site again replaces its copy in place, so a walk gives the
// sites in the order in which they were first stored.
class RcmHash {
public:
    static constexpr int BUCKETS = 200;

    RcmHash();
    RcmHash(RcmHash const&) = delete;
    RcmHash& operator=(RcmHash const&) = delete;
    ~RcmHash();

    int init();
    int get(char const* id, RcmData& r);
    int put(char const* id, RcmData& r);
    int first();
    int next(RcmData& r);
    int getNum() const { return hash.getNum(); }

    // Remove one detection of a stored record (its x becomes MISS); 0 when the site is absent or
    // the index is outside its list.
    int clearTopsLoc(char const* id);
    int clearTVSLoc(char const* id, int i);
    int clearMesoLoc(char const* id, int i);
    int clearStormLoc(char const* id, int i);

    int print();

private:
    RcmData* find(char const* id);
    Hash hash;
};

} // namespace VYK

#endif
