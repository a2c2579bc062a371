// The radar sites of the installed site list that send coded messages and digitized reports (the
// WSR-88Ds; terminal radars send neither): the sites a decoding run seeds its table with.
#ifndef VYKTEST_RADSITES_H
#define VYKTEST_RADSITES_H

#include "geo/CityData.h"
#include "geo/CityFile.h"

#include <string>

namespace vyktest {

inline int reportingRadarSites() {
    VYK::CityFile list;
    if (!list.open((std::string(VYK_DATA_DIR) + "/rad.cty").c_str(), 0))
        return -1;
    VYK::CityData c;
    int n = 0;
    while (list.read(c))
        n += c.prior <= 3 ? 1 : 0;
    return n;
}

} // namespace vyktest

#endif
