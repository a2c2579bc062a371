// The own binary flash records ("vykbin"), little-endian, 18 bytes: epoch seconds, latitude and
// longitude in thousandths of a degree, signal in tenths, multiplicity.
#include "products/LightData.h"
#include "products/lightning/LightFormat.h"

namespace VYK {
namespace lightning {

int readVykBin(LightStream& s, LightData& flash) {
    if (!s.readRecord(18))
        return 0;
    unsigned char const* r = s.record;
    flash.init();
    flash.setDate(static_cast<int64_t>(le32(r)));
    flash.setLoc(le32(r + 4) / 1000.0f, le32(r + 8) / 1000.0f);
    flash.setSignal(le32(r + 12) / 10.0f);
    flash.setMulti(le16(r + 16));
    return 1;
}

} // namespace lightning
} // namespace VYK
