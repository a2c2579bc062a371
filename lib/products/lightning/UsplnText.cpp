// USPLN station report text ("uspln-t"): the flash lines start with 'C' or 'G' (cloud and
// ground flashes), "K mm/dd/yyyy hh:mm:ss.s lat lon signal"; other lines are passed over.
#include "products/LightData.h"
#include "products/lightning/LightFormat.h"

#include <cstdio>

namespace VYK {
namespace lightning {

int readUsplnText(LightStream& s, LightData& flash) {
    while (s.readLine(LightStream::LINE_SIZE)) {
        if (s.line[0] != 'C' && s.line[0] != 'G')
            continue;
        int year, month, day, hour, minute;
        float second, lat, lon, signal;
        flash.init();
        if (std::sscanf(s.line, "%*s %2d/%2d/%4d %2d:%2d:%2f %f %f %f", &month, &day, &year, &hour, &minute,
                        &second, &lat, &lon, &signal) != 9 ||
            !setCalendarDate(flash, year, month, day, hour, minute, second))
            continue;
        flash.setLoc(lat, lon);
        flash.setSignal(signal);
        flash.setMulti(1);
        return 1;
    }
    return 0;
}

} // namespace lightning
} // namespace VYK
