/*
 * Picks the section's upper-air file from the settings and leaves the domain as its own init()
 * sets it.
 */
#include "upperair/SectionDrawing.h"

#include "core/Vyk.h"
#include "upperair/UpaSection.h"

namespace VYK {

int SectionDrawing::getDomain(Domain& d) {
    d.init();
    return 1;
}

int SectionDrawing::setFile() { return setNameConv(Vyk::resrc.get("in_file", "upa_cvt")); }
int SectionDrawing::setFilename() { return UpaSection::selectFile(files_); }

} // namespace VYK
