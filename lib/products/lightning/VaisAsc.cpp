// Vaisala text ("vais_asc"): "MMDDYY hhmmSSSS lat lon signal ..." with the seconds in
// hundredths and the position in ten-thousandths of a degree.
#include "products/LightData.h"
#include "products/lightning/LightFormat.h"

#include <cstdio>

namespace VYK {
namespace lightning {

namespace {
constexpr int LINE = 81; // lines of at most 80 bytes
}

int readVaisAsc(LightStream& s, LightData& flash) {
    while (s.readLine(LINE)) {
        int month, day, year, hour, minute, centiSeconds;
        float lat, lon, signal;
        flash.init();
        if (std::sscanf(s.line, "%2d%2d%2d %2d%2d%4d %f %f %f %*f", &month, &day, &year, &hour, &minute,
                        &centiSeconds, &lat, &lon, &signal) != 9 ||
            !setCalendarDate(flash, year, month, day, hour, minute, centiSeconds / 100.0f))
            continue;
        flash.setLoc(lat / 10000.0f, lon / 10000.0f);
        flash.setSignal(signal);
        flash.setMulti(1);
        return 1;
    }
    return 0;
}

} // namespace lightning
} // namespace VYK
