#ifndef VYK_UPPERAIR_SOUNDFEED_H
#define VYK_UPPERAIR_SOUNDFEED_H

#include "core/Date.h"
#include "core/DateRange.h"
#include "core/Filename.h"
#include "core/ParamWords.h"
#include "surface/FeedOutput.h"
#include "upperair/UpaFile.h"
#include "upperair/UpaRawinHash.h"

namespace VYK {

// The upper-air decoding driver of soundfeed: selects the bulletin files of a period by their
// naming convention, splits them into TEMP and PILOT parts, decodes every part dated within a
// window round the decoding date into the report of its station, and writes every station that
// received data into one upper-air data file. Configured by the settings "in_file",
// "out_file", "hour", "num_hour", "file_param" and "parameter".
class SoundFeed {
public:
    static constexpr int WINDOW_MINUTES = 120;

    SoundFeed();
    ~SoundFeed();
    SoundFeed(SoundFeed const&) = delete;
    SoundFeed& operator=(SoundFeed const&) = delete;

    int init();
    // "app" appends to the output file; "range=B:A" the window in minutes before and after.
    int setParam(char const* text);
    int readParam(ParamWords& words);
    int setInput(char const* conv);
    int setOutput(char const* conv);
    int setHour(char const* text);
    int setDate(Date& date);

    int openOutput();
    // The whole run. 0 when the output file could not be opened or written, when a bulletin
    // file named on the command line does not exist, or when bulletin files were read but gave
    // no sounding; the missing files of the current hour or of a series are no failure, and a
    // run without any writes no file.
    int decode();
    // One bulletin file; 0 when it, or the output file, cannot be opened.
    int decode(char const* name);
    // Kept for callers of the date form; it opens nothing and always gives 0.
    int decode(Date& date);

private:
    static ParamWord<SoundFeed> const WORDS[];
    int nameOutput();
    int openFile();
    int finish();

    int append;
    int inputs; // bulletin files opened by this run
    bool named; // the output's name and date are set for this run
    Date date;
    DateRange window;
    Filename input;
    Filename output;
    UpaFile out;
    UpaRawinHash reports;
    FeedOutput result;
};

} // namespace VYK

#endif
