#ifndef VYK_PRODUCTS_WARNFILE_H
#define VYK_PRODUCTS_WARNFILE_H

#include "core/Date.h"
#include "surface/WmoParse.h"

#include <string>
#include <vector>

namespace VYK {

class Filename;
class WarnData;

// Reads filed National Weather Service warning bulletins and returns one WarnData per segment
// (the text up to a "$$" line) of each product it knows by its WMO heading: tornado, severe
// thunderstorm, flood and flash flood, special marine warnings and special weather statements,
// and the follow-up statements about them (severe weather, flash flood and flood statements),
// whose segments carry the continuations, extensions and cancellations of the warnings.
//
// Every segment's VTEC lines give its identity and times (the last line that decodes); its
// "LAT...LON" lines, however many, give its polygon. A segment of a statement counts only when
// its VTEC line is about a warning; its kind is then that of the warning's phenomenon.
// A product without a VTEC line takes its times from the heading and from the expiry of its
// zone line. Bulletin times (day, hour, minute) are completed from the file date.
class WarnFile : public WmoParse {
public:
    static constexpr int LINE_SIZE = 100;
    static constexpr int MAX_VTEC = 20; // VTEC lines kept of one segment

    WarnFile();
    explicit WarnFile(char const* name);
    explicit WarnFile(Filename& name);
    ~WarnFile();

    int init() { return 1; }
    int open(char const* name);
    int open(Filename& name); // also takes the file date from the name
    int close();
    int setDate(Date& date);

    // The next segment of a known product; 0 when the files are exhausted (a segment cut off by
    // the end of the files is not returned).
    int read(WarnData& data);

    // A product known by its heading, and how its segments are read.
    struct Kind;

private:
    int startProduct();
    int endSegment(WarnData& data);
    void clearSegment();
    void addPolygon(WarnData& data) const;
    void readExpiry(char const* line);
    bool completeTime(char const* ddhhmm, Date const& base, Date& out) const;

    Date fileDate;
    Kind const* kind; // of the current product, null when it is not one this reader knows
    int segment;      // segments of the current product read so far
    Date issueDate;
    std::vector<std::string> vtecLines;
    std::string location; // the polygon's numbers, however many lines they fill
    bool polygon;         // the lines read are the polygon's
    bool zoneLine;        // the last line was part of a zone line (ending in '-')
    char expiry[7];       // day, hour and minute at the end of the zone line
};

} // namespace VYK

#endif
