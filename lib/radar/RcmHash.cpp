#include "radar/RcmHash.h"

#include "core/Const.h"
#include "radar/RcmData.h"

#include <cstring>
#include <type_traits>

namespace VYK {

// The table keeps records as bytes.
static_assert(std::is_trivially_copyable<RcmData>::value, "RcmData is stored by byte copy");

static float const FMISS = static_cast<float>(Const::MISS);

RcmHash::RcmHash() { init(); }

RcmHash::~RcmHash() = default;

int RcmHash::init() {
    hash.set(BUCKETS, static_cast<int>(sizeof(RcmData)), 1);
    return 1;
}

RcmData* RcmHash::find(char const* id) { return id ? static_cast<RcmData*>(hash.search(id)) : nullptr; }

int RcmHash::get(char const* id, RcmData& r) {
    RcmData const* stored = find(id);
    if (!stored)
        return 0;
    std::memcpy(static_cast<void*>(&r), stored, sizeof r);
    return 1;
}

int RcmHash::put(char const* id, RcmData& r) {
    if (!id)
        return 0;
    hash.enter(id, static_cast<void const*>(&r));
    return 1;
}

int RcmHash::first() {
    hash.first();
    return 1;
}

int RcmHash::next(RcmData& r) {
    void const* stored = hash.next();
    if (!stored)
        return 0;
    std::memcpy(static_cast<void*>(&r), stored, sizeof r);
    return 1;
}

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

int RcmHash::print() {
    RcmData r;
    first();
    while (next(r))
        r.print();
    return 1;
}

} // namespace VYK
