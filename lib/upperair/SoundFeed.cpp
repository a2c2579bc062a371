#include "upperair/SoundFeed.h"

#include "core/FileTool.h"
#include "core/StrLib.h"
#include "core/Vyk.h"
#include "upperair/UpaRawinData.h"
#include "upperair/UpaTool.h"
#include "upperair/UpaWmoData.h"
#include "upperair/UpaWmoFile.h"

namespace VYK {

SoundFeed::SoundFeed() { init(); }

SoundFeed::~SoundFeed() {
    if (out.isOpen())
        out.close();
}

int SoundFeed::init() {
    append = 0;
    inputs = 0;
    named = false;
    window.set(WINDOW_MINUTES, WINDOW_MINUTES);
    result.init();
    setInput(Vyk::resrc.get("in_file", "upa_dat"));
    if (char const* hour = Vyk::resrc.get("hour"))
        setHour(hour);
    if (StrLib::equal(Vyk::resrc.get("file_param", ""), "app"))
        append = 1;
    setOutput(Vyk::resrc.get("out_file", "upa_cvt"));
    if (char const* param = Vyk::resrc.get("parameter"))
        setParam(param);
    return 1;
}

ParamWord<SoundFeed> const SoundFeed::WORDS[] = {
    {"app", 0, WordCase::EXACT, [](SoundFeed& f, char const*) { f.append = 1; }},
    {"range", 5, WordCase::EXACT, [](SoundFeed& f, char const* i) { FeedOutput::setRange(f.window, i); }},
};

// The feed's parameter words are its own, so a word it does not take is said.
int SoundFeed::setParam(char const* text) {
    ParamWords words(text);
    readParam(words);
    words.warnUnknown();
    return 1;
}

int SoundFeed::readParam(ParamWords& words) { return words.read(WORDS, *this); }

int SoundFeed::setInput(char const* conv) {
    input.setNameConv(conv);
    return 1;
}

int SoundFeed::setOutput(char const* conv) {
    output.setNameConv(conv);
    return 1;
}

int SoundFeed::setHour(char const* text) {
    output.setFixDate(text);
    return 1;
}

int SoundFeed::setDate(Date& d) {
    date = d;
    return 1;
}

int SoundFeed::openOutput() {
    nameOutput();
    return openFile();
}

// The output's name and date for the decoding date; the window follows the output's date.
int SoundFeed::nameOutput() {
    output.setFile(date);
    output.getDate(date);
    out.setDate(date);
    window.set(date);
    result.setName(output.getName());
    named = true;
    return 1;
}

int SoundFeed::openFile() {
    // "app" adds to the hour's file; the first run of the hour has none to add to and writes it
    // new, header and all, instead of losing the hour's soundings.
    bool add = append && result.valid() && FileTool::getSize(result.getName()) > 0;
    if (result.valid())
        out.open(result.getName(), add ? 2 : 1, UpaFile::VYK);
    return result.opened(out.isOpen(), add);
}

int SoundFeed::decode() {
    inputs = 0;
    named = false;
    input.setFile();
    // The file of the -ho hour must be there, as a named one must.
    if (FeedOutput::fileOfHour(input, output) && !FeedOutput::exists(input))
        return 0;
    input.getDate(date);
    window.set(date);
    input.setBaseDate(date);
    if (char const* hours = Vyk::resrc.get("num_hour"))
        input.setNumFiles(hours);
    int n = input.getNumFiles();
    if (FeedOutput::noCurrentInput(input))
        return 1;
    // Of a series (-nh) the hours without a file are ordinary; a file the user named is not.
    bool mustExist = FeedOutput::named() && (n == 1 || input.isList());
    if (mustExist && n == 1 && !FeedOutput::exists(input))
        return 0;
    // Without a date there is no observation time to decode for and no output name.
    bool undated = !date.isSet() && n > 0 && input.setFile(0);
    if (undated && !FeedOutput::dateFromHour(output, date))
        return FeedOutput::noDate(input);
    if (undated) {
        window.set(date);
        input.setBaseDate(date);
    }
    FeedOutput::announce(date);
    int missing = 0;
    for (int i = 0; i < n; ++i)
        if (input.setFile(i) && !decode(input.getName()) && mustExist)
            missing++;

    UpaRawinData raw;
    int found = 0;
    reports.first();
    while (reports.next(raw))
        found += raw.numMan + raw.numSig + raw.numWnd > 0;
    // Bulletin files that give no sounding (noise, other products) write no empty output file,
    // and the caller is told: an hour without any file is the ordinary quiet case.
    if (found == 0) {
        if (inputs > 0) {
            Vyk::outWarning("No upper-air report decoded from %d input file%s\n", inputs,
                            inputs == 1 ? "" : "s");
            return 0;
        }
        return finish() && missing == 0;
    }
    if (!named)
        nameOutput();
    if (!out.isOpen() && !openFile())
        return finish();
    reports.first();
    while (reports.next(raw)) {
        if (raw.numMan + raw.numSig + raw.numWnd == 0)
            continue;
        Vyk::outMessage(Vyk::OUT3, "STA: %5s TIME: %4.4d WMO: %s LAT: %7.2f LON: %7.2f\n", raw.id,
                        raw.getTime(), raw.wmo, raw.lat, raw.lon);
        if (Vyk::checkMessage(Vyk::OUT4))
            raw.print();
        if (!out.write(raw))
            result.writeFailed();
    }
    return finish() && missing == 0;
}

int SoundFeed::decode(char const* name) {
    UpaWmoFile bulletins;
    if (StrLib::valid(name))
        bulletins.open(name);
    if (!bulletins.isOpen()) {
        Vyk::outWarning("Unable to open file: %s\n", name ? name : "");
        return 0;
    }
    // The output is named with the first bulletin file and opened once a sounding is decoded:
    // an hour without any, or with nothing but noise, writes no file.
    inputs++;
    if (!named)
        nameOutput();
    date.print();
    bulletins.setDate(date);
    Vyk::outMessage(Vyk::MESS, "Processing: %s\n", name);

    UpaWmoData part;
    UpaRawinData raw;
    while (bulletins.read(part)) {
        if (Vyk::isDebug(3))
            part.print();
        // The end of a file gives a part without type or station: nothing to decode.
        if (part.type == UpaWmoData::NONE || !part.id[0] || !window.valid(part.date))
            continue;
        bool known = reports.get(part.id, raw);
        if (!known)
            raw.init();
        UpaTool::decode(part, raw);
        reports.put(part.id, raw);
        if (Vyk::isDebug(known ? 6 : 3))
            raw.print();
    }
    return 1;
}

int SoundFeed::decode(Date& d) {
    input.setDate(d);
    Vyk::outWarning("Unable to open input file: %s\n", input.getName());
    return 0;
}

int SoundFeed::finish() {
    bool closed = !out.isOpen() || out.close();
    if (!result.finish(closed))
        return 0;
    return result.hasOpenFailed() ? 0 : 1;
}

} // namespace VYK
