/*
 * Holds one level's values and merges levels field by field, with Const::MISS marking a gap. The
 * table of mandatory pressures also defines the index order used by the lookups in both
 * directions.
 */
#include "upperair/UpaLevel.h"

#include "core/Const.h"
#include "core/Vyk.h"

namespace VYK {

namespace {

constexpr float MISSF = static_cast<float>(Const::MISS);

float const mandatoryPres[UpaLevel::NUM_MANDATORY] = {1000, 925, 850, 700, 500, 400, 300, 250, 200, 150, 100,
                                                      70,   50,  30,  20,  10,  7,   5,   3,   2,   1};

void fill(float& mine, float other) {
    if (mine == MISSF)
        mine = other;
}

} // namespace

UpaLevel::UpaLevel() { init(); }

// The kind is set here because set() leaves it alone.
UpaLevel::UpaLevel(float p, float h, float t, float td, float d, float s) : kind(NONE) {
    set(p, h, t, td, d, s);
}

int UpaLevel::init() {
    kind = NONE;
    return set(MISSF, MISSF, MISSF, MISSF, MISSF, MISSF);
}

int UpaLevel::set(float p, float h, float t, float td, float d, float s) {
    pres = p;
    hght = h;
    temp = t;
    dewp = td;
    dir = d;
    spd = s;
    return 1;
}

// Each field is filled on its own: a level with temperature 10 and no wind, updated from one with
// temperature 12 and wind 270 at 20, keeps 10 and gains the wind.
int UpaLevel::update(UpaLevel const& other) {
    if (kind == NONE)
        kind = other.kind;
    fill(pres, other.pres);
    fill(hght, other.hght);
    fill(temp, other.temp);
    fill(dewp, other.dewp);
    fill(dir, other.dir);
    fill(spd, other.spd);
    return 1;
}

int UpaLevel::print() const {
    Vyk::printf("P:%6.1f H:%7.0f T:%7.1f Td:%7.1f Dir:%6.0f Spd:%6.0f\n", pres, hght, temp, dewp, dir, spd);
    return 1;
}

int UpaLevel::getMandatoryIndex(float p) {
    for (int i = 0; i < NUM_MANDATORY; ++i)
        if (p == mandatoryPres[i])
            return i;
    return -1;
}

bool UpaLevel::isMandatory(float p) { return getMandatoryIndex(p) != -1; }

float UpaLevel::getMandatoryPres(int index) {
    return index >= 0 && index < NUM_MANDATORY ? mandatoryPres[index] : MISSF;
}

} // namespace VYK
