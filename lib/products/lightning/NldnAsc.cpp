// NLDN text ("nldn_asc"): blank-separated "id year month day hour minute second nanoseconds lat
// lon signal [multiplicity]".
#include "products/LightData.h"
#include "products/lightning/LightFormat.h"

#include <cstdio>

namespace VYK {
namespace lightning {

int readNldnAsc(LightStream& s, LightData& flash) {
    while (s.readLine(LightStream::LINE_SIZE)) {
        int year, month, day, hour, minute, nanos, multi;
        float second, lat, lon, signal;
        flash.init();
        int got = std::sscanf(s.line, "%*d %d %d %d %d %d %f %d %f %f %f %d", &year, &month, &day, &hour,
                              &minute, &second, &nanos, &lat, &lon, &signal, &multi);
        if (got < 10 || !setCalendarDate(flash, year, month, day, hour, minute, second))
            continue;
        flash.setFsec(static_cast<float>(nanos / 1e9));
        flash.setLoc(lat, lon);
        flash.setSignal(signal);
        if (got == 11)
            flash.setMulti(multi);
        return 1;
    }
    return 0;
}

} // namespace lightning
} // namespace VYK
