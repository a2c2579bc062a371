#ifndef VYK_RADAR_DIGITFEED_H
#define VYK_RADAR_DIGITFEED_H

#include "core/Date.h"
#include "core/DateRange.h"
#include "core/Filename.h"
#include "graphics/Image.h"
#include "radar/MdrHash.h"
#include "radar/MdrImage.h"

namespace VYK {

// Turns the digitized radar bulletins of the current hour into the hour's summary file: every
// radar site of the station list starts as not available, each decoded report replaces its
// site's record (the latest wins) and is painted into the national mosaic, then the mosaic and
// every site's record are written.
class DigitFeed {
public:
    DigitFeed();
    DigitFeed(DigitFeed const&) = delete;
    DigitFeed& operator=(DigitFeed const&) = delete;

    int init();
    int setInput(char const* conv);
    int setOutput(char const* conv);
    int setDate(Date& d);
    int setParam(char const* param); // accepts a word list and uses none of it

    // Seeds the table with the sites of "rad.cty" of priority 3 or less; 0 without the file.
    int setup();
    // The whole run: 0 when the hour's bulletin file could not be opened or held no report of a
    // site of the table (nothing is written then), or the summary could not be written.
    int decode();
    // One bulletin file into the table and the mosaic: 0 when it cannot be opened or holds no
    // report of a site of the table.
    int decode(char const* name);
    int decode(Date& d);

    MdrHash& table() { return hash; }
    Image& mosaic() { return image; }

private:
    int writeSummary(char const* name);

    Date date;
    DateRange window;
    Filename input;
    Filename output;
    MdrHash hash;
    MdrImage painter;
    Image image;
};

} // namespace VYK

#endif
