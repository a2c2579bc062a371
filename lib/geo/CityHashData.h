#ifndef VYK_GEO_CITYHASHDATA_H
#define VYK_GEO_CITYHASHDATA_H

#include "geo/CityData.h"

namespace VYK {

// The value a CityHash keeps for a station: the station record itself, field for field.
class CityHashData : public CityData {
public:
    CityHashData();
    explicit CityHashData(CityData const& c);
};

} // namespace VYK

#endif
