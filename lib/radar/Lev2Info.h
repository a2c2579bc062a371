#ifndef VYK_RADAR_LEV2INFO_H
#define VYK_RADAR_LEV2INFO_H

#include "core/Date.h"

namespace VYK {

class Domain;
class EarthPoint;

// What the volume header of a Level II archive says: the radar and the volume's start. The
// position is MISS when neither the station list nor the volume itself places the radar.
class Lev2Info {
public:
    static constexpr int ID_SIZE = 10;

    Lev2Info();

    int print() const;

    // The plane a sweep is drawn or sampled in: polar stereographic, centred on the radar,
    // (3n + 1) by (2n + 1) points `km` apart at the radar (the plane's spacing divided by the
    // map factor there).
    static int getPlane(EarthPoint const& radar, int n, float km, Domain& d);

    char identifier[ID_SIZE + 1];
    float latitude;
    float longitude;
    Date date;
};

} // namespace VYK

#endif
