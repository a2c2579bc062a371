#ifndef VYK_UPPERAIR_UPAWMOFILE_H
#define VYK_UPPERAIR_UPAWMOFILE_H

#include "core/Date.h"
#include "core/File.h"

namespace VYK {

class Filename;
class UpaWmoData;

// Reads a file of upper-air bulletins line by line and hands out one coded part (TTAA ...
// EEDD) per call, with the part's station, its groups as one text, and the bulletin's heading
// and date. It decodes nothing. The line that ends one part and begins the next is kept from
// one call to the next.
class UpaWmoFile {
public:
    // Room of one line. Real feeds carry whole parts on one line; a longer line is still
    // broken only at a blank, so no group is ever cut in two.
    static constexpr int LINE_SIZE = 1024;
    static constexpr int HEADING_SIZE = 19; // 18 characters

    UpaWmoFile();
    explicit UpaWmoFile(char const* name);
    UpaWmoFile(UpaWmoFile const&) = delete;
    UpaWmoFile& operator=(UpaWmoFile const&) = delete;
    ~UpaWmoFile();

    int init();
    int open(char const* name);
    int open(Filename& name);
    bool isOpen() const { return opened; }
    int rewind();
    int close();
    int setDate(Date const& d);
    int getDate(Date& d) const;

    // 0 when the file can be opened, -1 when it cannot.
    static int checkType(char const* name);

    // The next part; 0 only when the file was already at its end. At the end of the file a
    // last call may give a part of type 0 with the text " ".
    int read(UpaWmoData& part);

private:
    bool readLine(bool cleanIt);
    bool atEnd();
    int takeHeading(char const* headingLine);

    File file;
    Date date;
    bool opened;
    char line[LINE_SIZE];
    char carry[LINE_SIZE]; // the rest of a line too long for the room, read next
    char heading[HEADING_SIZE];
    int day, hour;
    bool soh;             // the current line began a product
    long long nulRun = 0; // NUL bytes read in a row: an endless input such as /dev/zero ends
};

} // namespace VYK

#endif
