#include "geo/CityData.h"

#include "core/Const.h"
#include "core/String.h"
#include "core/Vyk.h"

namespace VYK {

CityData::CityData() { init(); }

int CityData::init() {
    name[0] = st[0] = cn[0] = id[0] = wmo[0] = 0;
    prior = 9;
    lat = lon = elev = Const::MISS;
    num = 0;
    return 1;
}

int CityData::toLine(String& out) const {
    out.resize(200);
    out.printf("%-20.20s %2s %2s %9s %d %8.3f %8.3f %5.0f %5s %5d\n", name, st, cn, id, prior, lat, lon, elev,
               wmo, num);
    return 1;
}

int CityData::printLine() const {
    String line;
    toLine(line);
    return Vyk::printf("%s", line.get());
}

int CityData::print() const {
    return Vyk::printf("Id: %s\nName: %s\nState: %s\nCntry/Region: %s\nPriority: %d\nLatitude: %.3f\n"
                          "Longitude: %.3f\nElevation: %.0f\nWMO: %s\nNumber: %d\n",
                          id, name, st, cn, prior, lat, lon, elev, wmo, num);
}

} // namespace VYK
