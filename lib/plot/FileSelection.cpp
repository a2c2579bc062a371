/*
 * Keeps a drawing's file choice in one Filename and passes selections, dates and frame counts
 * through to it. readSettings() goes partly through the drawing, whose own setInput() and
 * setNameConv() may come back here, so init() has to run before it, as it clears the name and the
 * sync flag.
 */
#include "plot/FileSelection.h"

#include "core/Vyk.h"
#include "plot/Drawing.h"

namespace VYK {

int FileSelection::init() {
    name.init();
    sync = 0;
    return 1;
}

int FileSelection::setNameConv(char const* conv) {
    name.setNameConv(conv);
    if (frames == NUM_HOUR_FRAMES)
        if (char const* s = Vyk::resrc.getNonEmpty("num_hour"))
            name.setNumFiles(s);
    return 1;
}

int FileSelection::setHour(char const* text) { return name.setFixDate(text) ? 1 : 0; }

int FileSelection::setNumFrames(char const* text) { return name.setNumFiles(text); }

int FileSelection::readSettings(Drawing& drawing) {
    if (char const* s = Vyk::resrc.getNonEmpty("hour"))
        setHour(s);
    if (char const* s = Vyk::resrc.getNonEmpty("input"))
        drawing.setInput(s);
    if (char const* s = Vyk::resrc.getNonEmpty("in_file"))
        drawing.setNameConv(s);
    if (char const* s = Vyk::resrc.getNonEmpty("num_hour"))
        setNumFrames(s);
    return 1;
}

// The forms by date answer just 1 or 0; the one by text passes on Filename's own answer.
int FileSelection::select() { return name.setFile() ? 1 : 0; }
int FileSelection::select(char const* spec) { return name.setFile(spec); }
int FileSelection::select(Date& d) { return name.setFile(d) ? 1 : 0; }
int FileSelection::select(Date& d, char const* spec) { return name.setFile(d, spec) ? 1 : 0; }

int FileSelection::getDate(Date& d) const { return name.getDate(d); }

Filename& FileSelection::latest() {
    // A file already chosen is kept, so asking for the initial date does not move the selection.
    if (!name.isSet())
        name.setFile("la");
    return name;
}

int FileSelection::getInitDate(Date& d) { return latest().getDate(d); }

int FileSelection::getDateOffset() const { return name.getOffset(); }
int FileSelection::getNumFrames() const { return name.getNumFiles(); }

} // namespace VYK
