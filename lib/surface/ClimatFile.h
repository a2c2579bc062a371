#ifndef VYK_SURFACE_CLIMATFILE_H
#define VYK_SURFACE_CLIMATFILE_H

#include "core/Date.h"
#include "core/File.h"

#include <string>

namespace VYK {

class ClimatData;
class Filename;

// A file of CLIMAT bulletins: each "CLIMAT MMJJJ" line opens a bulletin, a line that begins with
// a five-digit station number opens a report, which runs to its "=" (or to the next bulletin, or
// to a line of a station number and its 111 marker). read() hands out one decoded report at a time; NIL
// reports carry nothing and are passed over, and so are reports the decoder refuses.
class ClimatFile {
public:
    static constexpr int LINE_SIZE = 101;
    static constexpr int REPORT_SIZE = 2000;

    ClimatFile();
    explicit ClimatFile(char const* name);
    explicit ClimatFile(Filename& name);

    int init();
    int open(char const* name);
    int open(Filename& name);
    bool isOpen() const;
    int close();
    int read(ClimatData& rec); // 1 with the next report, 0 at the end of the file
    int print() const;

private:
    bool nextLine(std::string& line);
    int finish(ClimatData& rec);

    File file;
    Date date;
    bool opened;
    std::string month; // MMJJJ of the bulletin being read
    std::string report;
    std::string pending; // a line read ahead that opens the next report or bulletin
    bool havePending;
};

} // namespace VYK

#endif
