#ifndef VYK_UPPERAIR_SECTIONDRAWING_H
#define VYK_UPPERAIR_SECTIONDRAWING_H

#include "graphics/Listener.h"
#include "plot/Drawing.h"
#include "plot/FileSelection.h"

namespace VYK {

// What the section drawings of soundings (the cross section, its contoured form and the
// profile listing) share: their upper-air file, chosen by the convention alone ("in_file",
// else "upa_cvt") since a time section counts its hours itself; an archived hour selecting the
// file of that hour; a frame of a time loop drawing the file of its own date; and the count of
// what the last draw could not draw.
class SectionDrawing : public Drawing, public Listener {
public:
    FileSelection* files() override { return &files_; }
    int getDomain(Domain& d) override;
    int setFile() override;
    using Drawing::setFilename;
    int setFilename() override;
    int setFilename(Date& d, char const*) override { return files_.select(d); }
    void callback(char const*, char const*, void const*) override {}

    // Problems of the last draw (an unreadable file, an unknown station, no section); 0 when
    // it drew everything it was asked for.
    int getFailures() const { return failures; }

protected:
    FileSelection files_;
    int failures = 0;
};

} // namespace VYK

#endif
