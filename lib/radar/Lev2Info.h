#ifndef VYK_RADAR_LEV2INFO_H
#define VYK_RADAR_LEV2INFO_H

#include "core/Date.h"

namespace VYK {

// What the volume header of a Level II archive says: the radar and the volume's start. The
// position is MISS when neither the station list nor the volume itself places the radar.
class Lev2Info {
public:
    static constexpr int ID_SIZE = 10;

    Lev2Info();

    int print() const;

    char identifier[ID_SIZE + 1];
    float latitude;
    float longitude;
    Date date;
};

} // namespace VYK

#endif
