#ifndef VYK_SURFACE_FEEDOUTPUT_H
#define VYK_SURFACE_FEEDOUTPUT_H

#include "core/String.h"

namespace VYK {

class Date;
class DateRange;
class Filename;

// What a decoding driver keeps about the output file of its hour: the name, whether this run
// created the file, and what went wrong with it. The file itself stays with the driver, which
// knows its type; this class settles the rest alike for every driver: the announcement, the
// warning when the file cannot be opened and, at the end, the report of lost output and the
// removal of a new file that was not written completely.
class FeedOutput {
public:
    FeedOutput();

    int init();

    // Takes the file name the naming convention gave for the hour and announces it.
    int setName(char const* name);
    char const* getName() const { return name.get(); }
    // A name fit to open: one built from a convention and a date is a file name, never a command.
    bool valid() const { return name.valid(); }

    // Records how opening went (`append`: the file was opened to be added to). 0, with a
    // warning, when the file is not open.
    int opened(bool isOpen, bool append);
    // The file could not be opened at all (for example its format is unknown).
    void openFailed() { openLost = true; }
    bool hasOpenFailed() const { return openLost; }
    void writeFailed() { writeLost = true; }

    // At the end of the run, after the driver closed the file (`closed` false when the close
    // failed: a full disk may show only when the last buffered records are flushed). 0 when
    // anything written was lost; a file this run created is then removed.
    int finish(bool closed);

    // "Decoding for: " and the hour decoded, its unwritten minutes and seconds as 00.
    static int announce(Date const& date);
    // The hour an input whose name gives no date is decoded for: the "hour" setting (-ho) of the
    // file choice that holds it (the input's or the output's convention) read
    // as the latest such hour, or as given when it names the year ("#YYYYMMDDHH"); 0 without one.
    static int dateFromHour(Filename& withHour, Date& date);
    // The error of an input whose name gives no date, so no hour and no output name; 0.
    static int noDate(Filename& input);
    // Whether the inputs were named on the command line: a named file that is missing is the
    // user's mistake, where a missing file of the current hour is a quiet hour.
    static bool named();
    // Run with no input named, no hour given and no file found: says which file of the current
    // hour was looked for (the name the latest search fell back on is of no hour the user
    // meant). 1 when it said so; 0 when there is an input to decode.
    static int noCurrentInput(Filename& input);
    // With no file named and no series asked for, -ho names the hour whose input file is
    // decoded (withHour holds the -ho fix date): 1 when input was set to it. Otherwise the
    // selection of the latest file would take an hour hundreds back when that one is missing.
    static int fileOfHour(Filename& input, Filename& withHour);
    // Whether the input's file exists; a warning "Unable to open file" when not.
    static bool exists(Filename& input);
    // The parameter word "range=B:A": the window of minutes before and after the decoding date
    // whose reports are kept. A word without both numbers leaves the window as it is.
    static int setRange(DateRange& window, char const* item);

private:
    String name;
    bool created;   // the output file was opened for writing, not appending
    bool openLost;  // the output file could not be opened
    bool writeLost; // a write to the output file or its closing failed
};

} // namespace VYK

#endif
