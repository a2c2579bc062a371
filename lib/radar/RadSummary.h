#ifndef VYK_RADAR_RADSUMMARY_H
#define VYK_RADAR_RADSUMMARY_H

#include <string>

namespace VYK {

class Date;
class File;

// The steps the radar summary files share: the first two lines ("VYKRAD" and the date label),
// the kind line that tells a coded-message summary from a digitized one, line reading, and
// writing a summary under a scratch name that replaces the hour's file only once complete.
class RadSummary {
public:
    // Writes "VYKRAD" and the date label; the kind line opens the mosaic section.
    static int writeHeader(File& file, Date& date);
    // Reads the first three lines into line (of size bytes): 1 when the first begins with
    // "VYKRAD", the second is a date (into date) and the third begins with the first ten
    // characters of kind.
    static int readHeader(File& file, char* line, int size, char const* kind, Date& date);
    // Opens name for reading (m 0: the three header lines checked as readHeader does) or for
    // writing (m 1: the header written); any other mode, or a failure, leaves the file closed
    // and answers 0.
    static int open(File& file, char const* name, int m, char* line, int size, char const* kind, Date& date);
    // The next line into line, its line break removed; 0 (and an empty line) at the end.
    static int nextLine(File& file, char* line, int size);

    // The name a summary is written under before it replaces name.
    static std::string scratchName(char const* name);
    // Moves a complete scratch file onto name; removes it when written is false or the move fails,
    // with a warning. 1 when name now holds the new summary.
    static int commit(std::string const& scratch, char const* name, bool written);
};

} // namespace VYK

#endif
