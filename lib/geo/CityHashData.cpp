#include "geo/CityHashData.h"

namespace VYK {

CityHashData::CityHashData() = default;

CityHashData::CityHashData(CityData const& c) : CityData(c) {}

} // namespace VYK
