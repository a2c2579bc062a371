#ifndef VYK_PRODUCTS_WATCHFILE_H
#define VYK_PRODUCTS_WATCHFILE_H

#include "core/Date.h"
#include "core/File.h"
#include "surface/WmoFrame.h"

#include <string>

namespace VYK {

class Filename;
class WatchData;

// Reads the watch notices ("SPC AWW" bulletins) of a file of filed bulletins, one WatchData
// each: the watch line (number, kind, valid period or cancellation), the replaced watch, the
// axis and its anchors, the aviation coordinates and the corners of the box.
//
// Day-hour-minute groups are completed from the file's own date (from the file name, or
// setDate) and the bulletin's heading. A notice ends at the end of the file, at the next
// bulletin (in any framing WmoFrame knows), at an end-of-text line, or at its "THIS IS" line.
class WatchFile {
public:
    WatchFile();
    explicit WatchFile(char const* name);
    explicit WatchFile(Filename& name);

    int open(char const* name);
    int open(Filename& name);
    int setDate(Date& date);
    bool isOpen() const { return opened; }
    int close();

    // 1 when a notice was read, 0 at the end of the file.
    int read(WatchData& data);

private:
    // The next line, told to the framing; a heading's day-hour-minute group becomes the
    // bulletin date.
    bool nextLine();
    void setBulletinDate(char const* group);
    bool completeTime(char const* group, Date& out) const;
    void readWatchLine(WatchData& data);
    void readAxis(WatchData& data);
    void readAviation(WatchData& data);
    void readCorners(WatchData& data);

    File file;
    WmoFrame frame;
    bool opened;
    Date fileDate;
    Date bulletinDate;
    std::string line;
};

} // namespace VYK

#endif
