#ifndef VYK_RADAR_CODEDFEED_H
#define VYK_RADAR_CODEDFEED_H

#include "core/Date.h"
#include "core/Filename.h"
#include "core/ParamWords.h"
#include "graphics/Image.h"
#include "radar/RcmHash.h"
#include "radar/RcmImage.h"

namespace VYK {

class RcmData;

// Turns one bulletin file of radar coded messages into the summary file of its hour: every
// message is located by its site, its positions moved onto the national grid, doubtful and
// duplicate detections optionally removed, its echoes painted into the mosaic; then the mosaic
// and every site's record are written.
class CodedFeed {
public:
    CodedFeed();
    ~CodedFeed();
    CodedFeed(CodedFeed const&) = delete;
    CodedFeed& operator=(CodedFeed const&) = delete;

    int init();
    int setParam(char const* param);
    int readParam(ParamWords& words);
    int setInput(char const* conv);
    int setOutput(char const* conv);
    int setDate(Date& d);

    int setup();
    // The whole run: 0 when no input file could be opened or it held no message of a site of
    // the table (nothing is written then), or the summary could not be written.
    int decode();
    // One bulletin file into the table and the mosaic: 0 when it cannot be opened or holds no
    // message of a site of the table.
    int decode(char const* name);
    int decode(Date& d);
    int filterOverlap(RcmData& r);

    RcmHash& table() { return hash; }
    Image& mosaic() { return image; }

    // Whether to remove doubtful TVS and mesocyclones and duplicate detections.
    int filter;
    int winter;
    int fhour;

private:
    static ParamWord<CodedFeed> const WORDS[];
    int filterDetections(RcmData& r);
    int writeSummary(char const* name);

    Date date;
    Filename input;
    Filename output;
    RcmHash hash;
    RcmImage painter;
    Image image;
};

} // namespace VYK

#endif
