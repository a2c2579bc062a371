// GAI text ("gai_asc"): one flash a line, "YYYYMMDDhhmmss.ss lat lon multiplicity signal".
#include "products/LightData.h"
#include "products/lightning/LightFormat.h"

#include <cstdio>

namespace VYK {
namespace lightning {

int readGaiAsc(LightStream& s, LightData& flash) {
    while (s.readLine(LightStream::LINE_SIZE)) {
        int year, month, day, hour, minute, multi;
        float second, lat, lon, signal;
        flash.init();
        // A line that does not give every field is no flash: nothing of it, or of the line
        // before, may stand for one.
        if (std::sscanf(s.line, "%4d%2d%2d%2d%2d%f %f %f %d %f", &year, &month, &day, &hour, &minute, &second,
                        &lat, &lon, &multi, &signal) != 10 ||
            !setCalendarDate(flash, year, month, day, hour, minute, second))
            continue;
        flash.setLoc(lat, lon);
        flash.setMulti(multi);
        flash.setSignal(signal);
        return 1;
    }
    return 0;
}

} // namespace lightning
} // namespace VYK
