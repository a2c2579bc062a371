#include "radar/Lev2Info.h"

#include "core/Const.h"

#include <cstdio>

namespace VYK {

Lev2Info::Lev2Info() : identifier{}, latitude(Const::MISS), longitude(Const::MISS) {}

int Lev2Info::print() const {
    std::printf("Id: %s %.3f %.3f\n", identifier, latitude, longitude);
    date.print();
    return 1;
}

} // namespace VYK
