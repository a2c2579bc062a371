// USPLN text ("uspln"): comma-separated flashes "YYYY-MM-DDThh:mm:ss,lat,lon,signal,multiplicity"
// after a heading line; the feed repeats a "USPLN-LIGHTNING," heading every minute, and those
// lines are passed over like any line that is no flash.
#include "products/LightData.h"
#include "products/lightning/LightFormat.h"

#include <cstdio>

namespace VYK {
namespace lightning {

namespace {
constexpr int LINE = 81; // lines of at most 80 bytes
}

int openUspln(LightStream& s) {
    s.readLine(LINE);
    return 1;
}

int readUspln(LightStream& s, LightData& flash) {
    while (s.readLine(LINE)) {
        int year, month, day, hour, minute, multi;
        float second, lat, lon, signal;
        flash.init();
        if (std::sscanf(s.line, "%4d-%2d-%2dT%2d:%2d:%f,%f,%f,%f,%d", &year, &month, &day, &hour, &minute,
                        &second, &lat, &lon, &signal, &multi) != 10 ||
            !setCalendarDate(flash, year, month, day, hour, minute, second))
            continue;
        flash.setLoc(lat, lon);
        flash.setSignal(signal);
        flash.setMulti(multi);
        return 1;
    }
    return 0;
}

} // namespace lightning
} // namespace VYK
