// Kavouras binary flash records ("kav"), big-endian, 16 bytes: epoch seconds, latitude and
// longitude in thousandths of a degree, the signal in units of 5, multiplicity.
#include "products/LightData.h"
#include "products/lightning/LightFormat.h"

namespace VYK {
namespace lightning {

int readKav(LightStream& s, LightData& flash) {
    if (!s.readRecord(16))
        return 0;
    unsigned char const* r = s.record;
    flash.init();
    flash.setDate(static_cast<int64_t>(be32(r)));
    flash.setLoc(be32(r + 4) / 1000.0f, be32(r + 8) / 1000.0f);
    flash.setSignal(be16(r + 12) * 5.0f);
    flash.setMulti(be16(r + 14));
    return 1;
}

} // namespace lightning
} // namespace VYK
