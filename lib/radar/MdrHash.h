#ifndef VYK_RADAR_MDRHASH_H
#define VYK_RADAR_MDRHASH_H

#include "radar/MdrData.h"
#include "radar/RadRecordHash.h"

namespace VYK {

// The latest digitized radar report of every radar site of one decoding run (see RadRecordHash).
class MdrHash : public RadRecordHash<MdrData> {};

} // namespace VYK

#endif
