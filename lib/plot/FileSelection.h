#ifndef VYK_PLOT_FILESELECTION_H
#define VYK_PLOT_FILESELECTION_H

#include "core/Date.h"
#include "core/Filename.h"

namespace VYK {

class Drawing;

// Which file a data drawing draws, and how a time loop moves it from frame to frame.
//
// This is the one place to read before adding a drawing. A drawing of data in files named by a
// convention (surface, upper air, guidance, radar, satellite, products) needs the same slots of
// the Drawing interface: setNameConv, the four setFilename forms, getDate, getInitDate,
// getDateOffset, getNumFrames and getSync. Hold a FileSelection and answer Drawing::files()
// with it, and the interface forwards every one of those slots here; override a slot only to
// add what is the drawing's own (a file type that follows the convention, a valid date kept
// beside the file, a member drawing that selects for itself).
//
// The rest of a new drawing, in the order its init() usually runs:
//   - its defaults and settings, then files.readSettings(*this) for "hour", "input", "in_file"
//     and "num_hour" (the drawing's own setInput and setNameConv are called, so a drawing that
//     learns its file type from the convention still does);
//   - its parameter words: a table of ParamWord entries (core/ParamWords.h) in the order the
//     words must be tried, read by an override of Drawing::readParam that then hands the same
//     words to the parts it draws with (their readParam, never their setParam); "sync" sets
//     files.setSync(1). Drawing::setParam reads through it and warns of the words no table
//     took; init() ends with readParameterSetting(), which reads the shared "parameter"
//     setting without that warning;
//   - draw(): open files.file().getName() and draw it; a file that does not open is a message
//     and a 0, never a crash.
// A plan view of station files holds a StationLayer instead (the selection with the variables,
// the time zone and the plan view), and passes over its stations with a StationPass.
//
// What the slots answer: a selection by date answers 1 when a file for the date exists, so that
// a time loop skips a frame without data; getInitDate selects the latest file ("la") when
// nothing is selected yet, since a loop is built back from it.
class FileSelection {
public:
    // What a change of convention does to the frame count: keep it, or take the "num_hour"
    // setting again (surface, upper-air and product files count their frames in hours).
    enum Frames { KEEP_FRAMES, NUM_HOUR_FRAMES };

    explicit FileSelection(Frames frames = KEEP_FRAMES) : frames(frames) {}

    int init();

    Filename& file() { return name; }
    Filename const& file() const { return name; }

    int setNameConv(char const* conv);
    // A fixed, archived hour ("#YYMMDDHH", "YYYYMMDDHH", an offset) instead of the current one.
    int setHour(char const* text);
    int setNumFrames(char const* text);
    // "hour", "input", "in_file" and "num_hour", through the drawing's own slots.
    int readSettings(Drawing& drawing);

    int select();
    int select(char const* spec);
    int select(Date& d);
    int select(Date& d, char const* spec);

    // The selected file; the latest ("la") where none is selected yet.
    Filename& latest();

    int getDate(Date& d) const;
    int getInitDate(Date& d);
    int getDateOffset() const;
    int getNumFrames() const;

    int getSync() const { return sync; }
    void setSync(int on) { sync = on; }

private:
    Frames frames;
    Filename name;
    int sync = 0;
};

} // namespace VYK

#endif
