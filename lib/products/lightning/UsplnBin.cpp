// USPLN binary records ("uspln-b"), 24 bytes, little-endian numbers; the low half of byte 0
// is the record kind, and only kinds 0 and 3 are flashes.
#include "products/LightData.h"
#include "products/lightning/LightFormat.h"

namespace VYK {
namespace lightning {

int readUsplnBin(LightStream& s, LightData& flash) {
    unsigned char const* r = s.record;
    while (true) {
        if (!s.readRecord(24))
            return 0;
        int kind = r[0] & 0x0F;
        if (kind != 0 && kind != 3)
            continue;
        int year = (r[7] & 0x0F) * 256 + r[5];
        int month = r[6] >> 4;
        int day = (r[6] & 0x0F) * 16 + (r[7] >> 4);
        int minuteOfDay = r[1] * 256 + r[2];
        int second = (r[4] * 256 + r[3]) / 1000;
        flash.init();
        if (!setCalendarDate(flash, year, month, day, minuteOfDay / 60, minuteOfDay % 60,
                             static_cast<float>(second)))
            continue;
        flash.setLoc(le32(r + 15) / 1e7f, le32(r + 8) / 1e7f);
        flash.setSignal(le16(r + 13) / 100.0f);
        flash.setMulti(1);
        return 1;
    }
}

} // namespace lightning
} // namespace VYK
