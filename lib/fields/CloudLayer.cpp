#include "fields/CloudLayer.h"

#include "core/Const.h"
#include "core/Vyk.h"

#include <cstdio>

namespace VYK {

CloudLayer::CloudLayer() { init(); }

CloudLayer::CloudLayer(char c, float h) { set(c, h); }

int CloudLayer::init() { return set(0, static_cast<float>(Const::MISS)); }

int CloudLayer::set(char c, float h) {
    cover = c;
    height = h;
    return 1;
}

int CloudLayer::print() const {
    char line[64];
    // An unset cover would end the line early, so it shows as a blank.
    std::snprintf(line, sizeof line, "Cov: %c Hgt: %.0f\n", cover ? cover : ' ', height);
    return Vyk::print(line);
}

} // namespace VYK
