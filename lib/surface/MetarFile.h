#ifndef VYK_SURFACE_METARFILE_H
#define VYK_SURFACE_METARFILE_H

#include "core/Date.h"
#include "core/File.h"

namespace VYK {

class Filename;
class String;

// Reader of plain text files of METAR and SPECI reports that are not framed as WMO bulletins:
// one report per call, its continuation lines joined to it. A line holding only "METAR" or
// "SPECI" sets the kind of the reports that follow; an ingest header line ("** " and the
// bulletin's heading) is kept and ends that block.
class MetarFile {
public:
    static constexpr int LINE_SIZE = 80;
    // Continuation lines joined to a report's first line at most.
    static constexpr int MAX_CONTINUATION = 4;

    MetarFile();
    explicit MetarFile(Filename& name);
    ~MetarFile();
    MetarFile(MetarFile const&) = delete;
    MetarFile& operator=(MetarFile const&) = delete;

    int init();

    // Closes a file that is open and opens the named one; 0 when it cannot be opened.
    int open(Filename& name);
    int open(char const* name);
    bool isOpen() const;
    int rewind();
    int close();

    char const* getHeader() const;
    // 1 METAR or 2 SPECI: the kind of the report that getLine() returned last.
    int getKind() const;

    // Class of a line: -1 it cannot start a report, 0 an ordinary (continuation) line, 1 it
    // starts a METAR, 2 it starts a SPECI. A line holding only METAR or SPECI sets the kind
    // of the reports that follow.
    int checkType(char const* line);

    // The next report's text; 0 at the end of the file or when no file is open.
    int getLine(String& report);

private:
    int readLine(); // the next line into the buffer with its class; 0 at the end of the file

    int reportKind; // 1 METAR, 2 SPECI, 0 unknown
    bool opened;
    File file;
    Date date;
    char header[LINE_SIZE];
    char line[LINE_SIZE];
    int pending; // class of the buffered line; below 1 when no report start is waiting
    int lastKind;
};

} // namespace VYK

#endif
