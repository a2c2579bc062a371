#ifndef VYK_SURFACE_OBSFEED_H
#define VYK_SURFACE_OBSFEED_H

#include "core/Date.h"
#include "core/DateRange.h"
#include "core/Filename.h"
#include "core/ParamWords.h"
#include "geo/CityHash.h"
#include "surface/FeedOutput.h"
#include "surface/SfcFile.h"
#include "surface/SfcHash.h"

namespace VYK {

class SfcData;
class SfcWmoData;

// The surface decoding driver: decodes the bulletin files of one nominal observation time
// (METAR, SA, SYNOP and its relatives), keeps the reports observed in a window round that
// time, merges repeated reports of a station and writes one surface data file. Everything is
// configured by settings ("in_file", "out_file", "hour", "num_hour", "parameter", with the
// file selection settings of the input convention).
class ObsFeed {
public:
    // Formats written unless "parameter" names others: all but SPECI and SP.
    static constexpr int DEFAULT_FORMATS = 1013;

    ObsFeed();
    ~ObsFeed();
    ObsFeed(ObsFeed const&) = delete;
    ObsFeed& operator=(ObsFeed const&) = delete;

    int init();

    int setInput(char const* label);
    int setOutput(char const* label);
    int setHour(char const* text);
    int setDate(Date& date);
    int setFileDate(Date& date);
    int setParam(char const* text);
    int readParam(ParamWords& words);

    // 1 when the record's report type is one of the formats to write.
    int checkSave(SfcData& rec);

    // Decodes every selected bulletin file and writes the output file. 0 when the output file
    // could not be opened or written (a new one is then removed), when a bulletin file named
    // on the command line does not exist, or when the files read give no report (nothing is
    // then written); the missing files of the current hour or of a series are no failure.
    int decode();
    // Decodes one bulletin file: 1 when it was read to its end, 0 when it could not be opened.
    int decode(char const* name);

private:
    static ParamWord<ObsFeed> const WORDS[];
    // The report formats by name ("metar", "synop", ...), each writing its format.
    static ParamWord<ObsFeed> const FORMATS[];
    template <int FORMAT> static void addFormat(ObsFeed& feed, char const*);
    int nameOutput();
    int openOutput();
    int decodeReport(SfcWmoData& report);
    // `correction`: the record corrects the stored one whether or not it carries remarks.
    int merge(char const* key, SfcData& rec, bool correction = false);
    int write(SfcData& rec);
    int finish();
    int place(SfcData& rec) const;

    int update;
    int minute;
    int append;
    int formats;
    int numDecoded; // reports decoded in this run
    int numOutside; // of them, those observed outside the window
    int inputs;     // bulletin files opened in this run
    bool named;     // the output is named for the hour
    Date nominal;
    Date fileDate;
    DateRange window;
    Filename input;
    Filename output;
    SfcFile out;
    SfcHash hash;
    FeedOutput result;
    // Station positions for the formats that carry them with each record (netCDF, XML);
    // the own text format takes them from the station file when it is read.
    CityHash stations;
    bool placing;
};

} // namespace VYK

#endif
