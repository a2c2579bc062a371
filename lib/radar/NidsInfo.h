#ifndef VYK_RADAR_NIDSINFO_H
#define VYK_RADAR_NIDSINFO_H

#include "core/Date.h"

namespace VYK {

// The summary of a radar product that readHeader hands to its callers: name and details for
// labels, the radar, the product's kind and grid, its data levels and value range.
class NidsInfo {
public:
    static constexpr int TEXT_SIZE = 50;

    char info[TEXT_SIZE];
    char misc[TEXT_SIZE];
    int src;
    float lat;
    float lon;
    int mode;
    int code;
    int type; // the first packet's code
    int vcp;
    int seq;
    Date date; // volume scan time
    int genTime;
    int messTime;
    int nx;
    int ny;
    float res;  // km
    float cres; // the domain spacing used
    float alt;  // radar height, m
    float thres[16];
    float elev;
    float elevt;
    float range;
    float max;
    float nmax;
    int begDate;
    int begTime;
    int endDate;
    int endTime;

    NidsInfo();
    int init();
    int print() const;
};

} // namespace VYK

#endif
