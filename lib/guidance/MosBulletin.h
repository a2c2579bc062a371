#ifndef VYK_GUIDANCE_MOSBULLETIN_H
#define VYK_GUIDANCE_MOSBULLETIN_H

#include "core/Date.h"
#include "surface/WmoParse.h"

namespace VYK {

class Filename;

// What the readers of filed guidance bulletins share: the bulletin reader over one file or a
// selection of files, reading only, and the lines handed out without their line ends.
class MosBulletin {
public:
    static constexpr int LINE_SIZE = 150;

    // Only mode 1 (reading) is accepted.
    int open(char const* name, int mode);
    int open(char const* name) { return open(name, 1); }
    // All files of the selection; the selection's date is kept whether or not it opened.
    int open(Filename& name, int mode);
    int open(Filename& name) { return open(name, 1); }
    int rewind();
    int close();
    int getDate(Date& date) const;

protected:
    MosBulletin() = default;
    ~MosBulletin() = default;

    // The next line into buf (LINE_SIZE + 1 bytes); 0 at the end of the input.
    int nextLine(char* buf);

    int mode = 1;
    WmoParse parser;
    Date fileDate;
    bool opened = false;
};

} // namespace VYK

#endif
