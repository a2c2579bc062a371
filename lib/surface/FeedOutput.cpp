/*
 * Follows one output file from its name to its close, and helps settle which hour's input a run
 * decodes. The object's calls have an order: setName(), opened(), writeFailed() when a record is
 * lost, then finish() once the driver has closed the file. Failures stay in the flags until init()
 * clears them. The static functions use none of that state; they work from the run's settings and
 * the names passed in, and some of them point the input at another hour.
 */
#include "surface/FeedOutput.h"

#include "core/Const.h"
#include "core/Date.h"
#include "core/DateRange.h"
#include "core/FileTool.h"
#include "core/Filename.h"
#include "core/NameConv.h"
#include "core/StrLib.h"
#include "core/Vyk.h"

#include <cstdio>

namespace VYK {

FeedOutput::FeedOutput() { init(); }

int FeedOutput::init() {
    name.clear();
    created = false;
    openLost = false;
    writeLost = false;
    return 1;
}

int FeedOutput::setName(char const* text) {
    name.copy(text);
    Vyk::outMessage(Vyk::MESS, "Decoded file: %s\n", name.get());
    return 1;
}

int FeedOutput::opened(bool isOpen, bool append) {
    if (!isOpen) {
        Vyk::outWarning("Unable to open output file\n");
        openLost = true;
        return 0;
    }
    created = !append;
    return 1;
}

int FeedOutput::announce(Date const& date) {
    if (!Vyk::checkMessage(Vyk::MESS))
        return 1;
    // A file of an hour names no minute: the hour is meant, not an unknown time in it.
    Date shown = date;
    if (shown.minute == Const::MISS)
        shown.setMinute(0);
    if (shown.second == Const::MISS)
        shown.setSecond(0);
    Vyk::outMessage(Vyk::MESS, "Decoding for: ");
    shown.print();
    return 1;
}

int FeedOutput::dateFromHour(Filename& withHour, Date& date) {
    NameConv& conv = withHour.getNameConv();
    DateVal const& fix = conv.getFixDate();
    if (fix.hour == Const::MISS)
        return 0;
    // Minutes and seconds stay unwritten unless given, as in the date of a file of the hour.
    float second = static_cast<float>(Const::MISS);
    // A date complete to the day is used as given. Otherwise applyFixDate() works the setting into
    // the current time, but the minute still comes from the setting, so the present minute does
    // not slip into the date.
    if (fix.year != Const::MISS && fix.month != Const::MISS && fix.day != Const::MISS)
        return date.set(fix.year, fix.month, fix.day, fix.hour, fix.minute, second);
    Date now;
    now.setCurrent();
    if (!conv.applyFixDate(now))
        return 0;
    return date.set(now.year, now.month, now.day, now.hour, fix.minute, second);
}

int FeedOutput::noDate(Filename& input) {
    char const* name = input.getName();
    Vyk::outError("No date in the input name %s; name it by the input convention (%s) or give -ho "
                  "(#YYYYMMDDHH)\n",
                  name ? name : "", input.getNameConv().getFile());
    return 0;
}

bool FeedOutput::named() { return StrLib::valid(Vyk::resrc.get("filename")); }

int FeedOutput::noCurrentInput(Filename& input) {
    if (named() || Vyk::resrc.get("hour") || Vyk::resrc.get("num_hour") || Vyk::resrc.get("current") ||
        input.exist())
        return 0;
    Date now;
    now.setCurrent();
    // This changes the caller's input: afterwards it names the file of the current hour, not the
    // one an earlier search settled on.
    input.setFile(now);
    char const* name = input.getName();
    Vyk::outWarning("No input file for the current hour: %s does not exist\n", name ? name : "");
    return 1;
}

int FeedOutput::fileOfHour(Filename& input, Filename& withHour) {
    // A named file or a series of hours outranks the hour setting. On a return of 0 the input is
    // left as it was.
    if (named() || Vyk::resrc.get("num_hour") || !Vyk::resrc.get("hour"))
        return 0;
    Date hour;
    if (!dateFromHour(withHour, hour))
        return 0;
    input.setFile(hour);
    return 1;
}

bool FeedOutput::exists(Filename& input) {
    if (input.exist())
        return true;
    char const* name = input.getName();
    Vyk::outWarning("Unable to open file: %s\n", name ? name : "");
    return false;
}

int FeedOutput::finish(bool closed) {
    if (!closed)
        writeLost = true;
    // Only write and close failures count here. An output that could not be opened shows in
    // hasOpenFailed() and does not by itself make this return 0.
    if (!writeLost)
        return 1;
    Vyk::outError("Unable to write output file: %s\n", name.get());
    // A file being appended to keeps what it held; a new one that is not complete must not
    // look complete to the next reader. Only a plain file is ever removed.
    if (created && FileTool::isFile(name.get()))
        FileTool::remove(name.get());
    return 0;
}

int FeedOutput::setRange(DateRange& window, char const* item) {
    int before = 0, after = 0;
    // The length test keeps item + 6, just past "range=", inside the word. "range=10:30" gives 10
    // before and 30 after; "range=10" yields one number, so window is not touched.
    if (StrLib::length(item) <= 6 || std::sscanf(item + 6, "%d:%d", &before, &after) != 2)
        return 0;
    return window.set(before, after);
}

} // namespace VYK
