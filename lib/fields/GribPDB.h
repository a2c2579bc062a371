#ifndef VYK_FIELDS_GRIBPDB_H
#define VYK_FIELDS_GRIBPDB_H

#include "core/DateVal.h"
#include "core/ForeTime.h"
#include "fields/Level.h"
#include "fields/Variable.h"

namespace VYK {

// The decoded product header of one GRIB field: who made it, with which model on which grid,
// for which time, level and variable. The section decoders of GribFile fill it, and
// GribFile::setPDB turns it into a grid's header and labels.
class GribPDB {
public:
    int version; // GRIB edition
    int table;   // edition 1 parameter table version
    int source;  // originating centre
    int subcentre;
    int model; // generating process
    int grid;  // edition 1 grid number, edition 2 grid code, 0 when not given
    DateVal refTime;
    ForeTime foreTime;
    Level level;
    Variable var;
    int avgCount; // edition 1: fields in an average
    int sectFlag; // edition 1: 0x80 grid description present, 0x40 bitmap present
    int ensemble; // 1 when the edition 1 ensemble extension was read
    int ensType;
    int ensId;
    int ensProduct;
    int ensSmooth;

    GribPDB();
    int init();
    // Fills the header from a GRIB message held in memory (after a bulletin heading, say);
    // 0 when the bytes hold no GRIB header. Nothing outside the len bytes is read.
    int decode(unsigned char const* buf, long long len);
    int print() const;
};

} // namespace VYK

#endif
