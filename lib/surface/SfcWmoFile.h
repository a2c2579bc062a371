#ifndef VYK_SURFACE_SFCWMOFILE_H
#define VYK_SURFACE_SFCWMOFILE_H

#include "core/Date.h"
#include "core/File.h"
#include "surface/SfcWmoData.h"

#include <cstddef>
#include <vector>

namespace VYK {

class Filename;

// Reads a file of filed surface bulletins (WMO headings followed by coded reports, as the
// ingest writes them) and hands out one coded report at a time. It decodes nothing: it only
// recognises headings, report starts and report ends.
class SfcWmoFile {
public:
    SfcWmoFile();
    explicit SfcWmoFile(char const* name);
    SfcWmoFile(SfcWmoFile const&) = delete;
    SfcWmoFile& operator=(SfcWmoFile const&) = delete;
    ~SfcWmoFile();

    int init();
    int open(char const* name);
    // The name object's current file, dated by it.
    int open(Filename& name);
    bool isOpen() const;
    int rewind();
    int close();
    int getDate(Date& d) const;
    int setDate(Date const& d);

    // 0 when the file can be opened, -1 when it cannot.
    static int checkType(char const* name);

    // 1 when the line is a bulletin heading, which is then taken over.
    int checkHeader(char const* line);
    // The format of a report that starts at this line (1-10); 0 for a type line or a line
    // that starts no report; -1 for an empty or unusable line.
    int checkStart(char const* line);
    // 1 when the line ends a report: it is blank or its last non-blank character is '='.
    static int checkEnd(char const* line);

    // The next report; 0 when the file is not open or has ended. A last report that is not
    // yet terminated by '=' may still be arriving and is not handed out.
    int read(SfcWmoData& report);

private:
    bool nextLine();
    // The next line of the file, as File::getLine gives it, from a block read at once: one
    // call a character was most of the cost of splitting a feed.
    int getLine(char* buf, int size);
    bool inputEnded();

    int lineType;
    int region;
    File file;
    std::vector<char> block; // read ahead; [blockAt, blockEnd) not yet handed out
    size_t blockAt = 0, blockEnd = 0;
    long long nulRun = 0; // NUL bytes read in a row: an endless input such as /dev/zero ends
    Date date;
    bool opened;
    char header[21];
    char bbb[4]; // the heading's indicator after the time, which the 18 characters leave out
    char line[160];
    char station[10];
    char typeWord[10];   // the word that announced the report type ("METAR", "AAXX")
    char secondWord[10]; // the group after "AAXX", "BBXX" or "CMAN" on a type line
    int defaultType;
    int day, hour, minute;
};

} // namespace VYK

#endif
