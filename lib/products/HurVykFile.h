#ifndef VYK_PRODUCTS_HURVYKFILE_H
#define VYK_PRODUCTS_HURVYKFILE_H

#include "core/File.h"

namespace VYK {

class HurStorm;

// The storm track file: one track as a small text table (date span, storm line, column
// heading, one line per analysed position, then the current forecast positions), written and
// read back. Forecast lines are not read back. Names are always file names (they are built
// from storm names), never commands or URLs.
class HurVykFile : public File {
public:
    int basin; // given to every track and position read
    // The season a track is dated by when its date line does not parse (Const::MISS: none, and
    // such a track with positions is refused).
    int season;

    HurVykFile();
    int init();

    // mode 0 read, 1 write; 1 when open.
    int open(char const* name, int mode);
    int close();

    // 0, writing nothing, for a track without analysed positions.
    int write(HurStorm& storm);
    // Written beside the name first and moved over it once complete, so that a failed write
    // never leaves a half-written track in place of the old one; 0 when anything failed.
    int write(char const* name, HurStorm& storm);
    // 0 for positions that cannot be dated (no date line, no season).
    int read(HurStorm& storm);
    // 0, the track untouched, when the file does not open; 0 when it is refused as above. A
    // track re-dated by its season and positions beyond what a storm holds are reported with
    // the file's name.
    int read(char const* name, HurStorm& storm);

private:
    int mode;
    bool redated; // the last track read was dated by the season
    int dropped;  // positions of the last track read beyond what a storm holds
};

} // namespace VYK

#endif
