#include "surface/ObsFeed.h"

#include "core/Const.h"
#include "core/StrLib.h"
#include "core/Vyk.h"
#include "geo/CityData.h"
#include "surface/MetarTool.h"
#include "surface/SaoTool.h"
#include "surface/SfcData.h"
#include "surface/SfcWmoData.h"
#include "surface/SfcWmoFile.h"
#include "surface/SynopTool.h"

#include <cstring>

namespace VYK {

namespace {

constexpr int M = Const::MISS;
constexpr int BEFORE_MINUTES = 15;
constexpr int AFTER_MINUTES = 4;
// Station (10), slash and three two-digit fields.
constexpr int KEY_SIZE = 20;

int formatBit(int format) { return 1 << (format - 1); }

// Decoders by report format.
struct Decoder {
    int first, last;
    int (*decode)(SfcWmoData&, SfcData&);
};
Decoder const decoders[] = {
    {1, 2, [](SfcWmoData& r, SfcData& o) { return MetarTool::decode(r, o); }},
    {3, 4, [](SfcWmoData& r, SfcData& o) { return SaoTool::decode(r, o); }},
    {5, 10, [](SfcWmoData& r, SfcData& o) { return SynopTool::decode(r, o); }},
};

// Two digits of a date field, or "//" when it is missing, so that the key keeps its length.
char* twoDigits(char* out, int value) {
    bool given = value >= 0 && value <= 99;
    out[0] = given ? static_cast<char>('0' + value / 10) : '/';
    out[1] = given ? static_cast<char>('0' + value % 10) : '/';
    return out + 2;
}

// The station and time of a record, as "%.10s/%2.2d%2.2d%2.2d" of identifier, day, hour,
// minute. Built by hand: every report of a run passes here, and a formatted print of it was a
// twentieth of the run.
void makeKey(SfcData const& rec, char (&key)[KEY_SIZE]) {
    static_assert(KEY_SIZE >= 10 + 1 + 6 + 1, "room for the identifier, the slash and the time");
    char* p = key;
    for (int k = 0; k < 10 && rec.id[k]; ++k)
        *p++ = rec.id[k];
    *p++ = '/';
    bool set = rec.date.isSet();
    p = twoDigits(p, set ? rec.date.day : M);
    p = twoDigits(p, set ? rec.date.hour : M);
    p = twoDigits(p, set ? rec.date.minute : M);
    *p = 0;
}

} // namespace

ObsFeed::ObsFeed() { init(); }

ObsFeed::~ObsFeed() {
    // A run that never reached its end leaves what it wrote, as a run that was cut short
    // would; decode() itself settles the output file.
    if (out.isOpen())
        out.close();
}

int ObsFeed::init() {
    update = 1;
    minute = M;
    append = 0;
    formats = DEFAULT_FORMATS;
    placing = false;
    nominal.init();
    fileDate.init();
    window.init();
    window.set(BEFORE_MINUTES, AFTER_MINUTES);
    numDecoded = 0;
    numOutside = 0;
    inputs = 0;
    named = false;
    result.init();

    setInput(Vyk::resrc.get("in_file", "sfc_dat"));
    if (char const* hour = Vyk::resrc.get("hour"))
        setHour(hour);
    setOutput(Vyk::resrc.get("out_file", "sfc_cvt"));
    if (char const* param = Vyk::resrc.get("parameter"))
        setParam(param);
    return 1;
}

int ObsFeed::setInput(char const* label) {
    input.setNameConv(label);
    return 1;
}

int ObsFeed::setOutput(char const* label) {
    output.setNameConv(label);
    return 1;
}

int ObsFeed::setHour(char const* text) {
    input.setFixDate(text);
    return 1;
}

int ObsFeed::setDate(Date& date) {
    nominal = date;
    return 1;
}

int ObsFeed::setFileDate(Date& date) {
    fileDate = date;
    return 1;
}

template <int FORMAT> void ObsFeed::addFormat(ObsFeed& feed, char const*) {
    feed.formats |= formatBit(FORMAT);
}

ParamWord<ObsFeed> const ObsFeed::WORDS[] = {
    {"app", 0, WordCase::EXACT, [](ObsFeed& f, char const*) { f.append = 1; }},
    {"update", 0, WordCase::EXACT, [](ObsFeed& f, char const*) { f.update = 1; }},
    {"all", 0, WordCase::EXACT, [](ObsFeed& f, char const*) { f.update = 0; }},
    // min=MM; a minute that no hour has is ignored.
    {"min", 3, WordCase::EXACT,
     [](ObsFeed& f, char const* i) {
         int mm = StrLib::length(i) > 4 ? StrLib::toInt(i + 4) : M;
         if (mm >= 0 && mm <= 59)
             f.minute = mm;
     }},
    {"range", 5, WordCase::EXACT, [](ObsFeed& f, char const* i) { FeedOutput::setRange(f.window, i); }},
};

ParamWord<ObsFeed> const ObsFeed::FORMATS[] = {
    {"metar", 0, WordCase::EXACT, addFormat<1>}, {"sa", 0, WordCase::EXACT, addFormat<3>},
    {"synop", 0, WordCase::EXACT, addFormat<5>}, {"ship", 0, WordCase::EXACT, addFormat<6>},
    {"buoy", 0, WordCase::EXACT, addFormat<7>},  {"dribu", 0, WordCase::EXACT, addFormat<8>},
    {"mobil", 0, WordCase::EXACT, addFormat<9>}, {"cman", 0, WordCase::EXACT, addFormat<10>},
};

// The feed's parameter words are its own, so a word it does not take is said.
int ObsFeed::setParam(char const* text) {
    ParamWords words(text);
    readParam(words);
    words.warnUnknown();
    return 1;
}

int ObsFeed::readParam(ParamWords& words) {
    // A format named writes only the formats named, not the default ones beside them.
    for (int i = 0; i < words.getNum(); ++i)
        if (ParamWords::knows(FORMATS, words.getItem(i))) {
            formats = 0;
            break;
        }
    words.read(WORDS, *this);
    return words.read(FORMATS, *this);
}

int ObsFeed::checkSave(SfcData& rec) {
    int type = rec.reportType;
    return type >= 1 && type <= 10 && (formats & formatBit(type)) ? 1 : 0;
}

int ObsFeed::decode() {
    input.setFile();
    // The file of the -ho hour must be there, as a named one must.
    if (FeedOutput::fileOfHour(input, input) && !FeedOutput::exists(input))
        return 0;
    input.getDate(nominal);
    if (char const* hours = Vyk::resrc.get("num_hour"))
        input.setNumFiles(hours);
    int n = input.getNumFiles();
    if (FeedOutput::noCurrentInput(input))
        return 1;
    // Of a series (-nh) the hours without a file are ordinary; a file the user named is not.
    bool mustExist = FeedOutput::named() && (n == 1 || input.isList());
    if (mustExist && n == 1 && !FeedOutput::exists(input))
        return 0;
    // Without a date there is no hour to decode for and no output name to write to.
    bool undated = !nominal.isSet() && n > 0 && input.setFile(0);
    if (undated && !FeedOutput::dateFromHour(input, nominal))
        return FeedOutput::noDate(input);
    // The minute only once the hour is known: a minute alone would pass for a date, and an input
    // named without one would be decoded for no hour at all.
    if (minute != M && nominal.isSet())
        nominal.setMinute(minute);
    FeedOutput::announce(nominal);

    int missing = 0;
    for (int i = 0; i < n; ++i) {
        if (!input.setFile(i))
            continue;
        input.getDate(fileDate);
        // A file named without a date is of the hour -ho gave.
        if (!fileDate.isSet())
            fileDate = nominal;
        if (Vyk::checkMessage(Vyk::OUT3))
            SfcData().printLine();
        if (!decode(input.getName()) && mustExist)
            missing++;
    }
    // Reports of other hours are left out by design, but a user who expected them must see why.
    if (numOutside > 0)
        Vyk::outMessage(Vyk::MESS,
                        "%d of %d reports fell outside the time window (%d minutes before to %d after the "
                        "hour; -pa range=B:A sets it)\n",
                        numOutside, numDecoded, window.getBefore(), window.getAfter());

    // Bulletin files that give no report (an empty file, noise) write no empty output file.
    if (inputs > 0 && numDecoded == 0) {
        Vyk::outWarning("No surface report decoded from %d input file%s\n", inputs, inputs == 1 ? "" : "s");
        return 0;
    }
    if (update) {
        SfcData rec;
        hash.first();
        while (hash.next(rec))
            if (checkSave(rec))
                write(rec);
    }
    // The hour's file is written even when none of its reports is to be kept, so that the next
    // reader finds the hour decoded.
    if (inputs > 0 && !out.isOpen() && !result.hasOpenFailed())
        openOutput();
    return finish() && missing == 0;
}

// The output's name and date for the hour; the window follows it. Named with the first bulletin
// file, opened with the first report to write.
int ObsFeed::nameOutput() {
    output.setFile(nominal);
    out.setDate(nominal);
    window.set(nominal);
    result.setName(output.getName());
    named = true;
    return 1;
}

int ObsFeed::openOutput() {
    if (result.hasOpenFailed())
        return 0;
    // A format word the surface files do not know would quietly become the own text format.
    char const* format = StrLib::valid(output.getType(), "vyk");
    if (SfcFile::getType(format) == 0) {
        Vyk::outError("Unknown surface file format: %s\n", format);
        result.openFailed();
        return 0;
    }
    placing = SfcFile::getType(format) != SfcFile::VYK;
    if (placing)
        stations.setup(nullptr);
    if (result.valid())
        out.open(result.getName(), append ? 2 : 1, format);
    return result.opened(out.isOpen(), append);
}

int ObsFeed::decode(char const* name) {
    SfcWmoFile bulletins;
    if (StrLib::valid(name))
        bulletins.open(name);
    if (!bulletins.isOpen()) {
        Vyk::outWarning("Unable to open file: %s\n", name ? name : "");
        return 0;
    }
    bulletins.setDate(fileDate);
    inputs++;
    if (!named)
        nameOutput();
    Vyk::outMessage(Vyk::MESS, "Processing: %s\n", name);

    SfcWmoData report;
    while (bulletins.read(report))
        decodeReport(report);
    return 1;
}

int ObsFeed::decodeReport(SfcWmoData& report) {
    if (Vyk::checkMessage(Vyk::OUT4))
        report.printData();
    int format = report.format;
    Decoder const* decoder = nullptr;
    for (Decoder const& d : decoders)
        if (format >= d.first && format <= d.last)
            decoder = &d;
    if (!decoder)
        return 0;
    SfcData rec;
    if (!decoder->decode(report, rec))
        return 0;
    rec.validate();
    if (Vyk::checkMessage(Vyk::OUT3))
        rec.printLine();
    // A report of nothing but missing values (a garbled or NIL one) is no observation to file.
    if (!rec.hasValues()) {
        Vyk::outDebug(3, "EMPTY %s\n", rec.id);
        return 0;
    }
    numDecoded++;
    if (!window.valid(rec.date))
        numOutside++;

    char key[KEY_SIZE];
    makeKey(rec, key);
    if (!update) {
        if (checkSave(rec) && window.valid(rec.date))
            write(rec);
        return 1;
    }
    // Special reports between the hours never stand for the nominal time.
    if (format == 2 || format == 4)
        return 0;
    if (!window.valid(rec.date))
        return 0;
    // A SYNOP has no remarks to tell a correction by; its bulletin's heading says so ("CCA").
    bool synop = format >= SfcWmoData::SYNOP && format <= SfcWmoData::CMAN;
    bool corrected = synop && report.bbb[0] == 'C' && report.bbb[1] == 'C';
    return merge(key, rec, corrected);
}

int ObsFeed::merge(char const* key, SfcData& rec, bool correction) {
    SfcData stored;
    if (!hash.get(key, stored)) {
        Vyk::outDebug(3, "NEW %s\n", key);
        return hash.put(key, rec);
    }
    int mask = SfcData::compare(stored, rec);
    if (mask == 0) {
        Vyk::outDebug(3, "DUP %s\n", key);
    } else if (!(rec.getFlag() & 1) && !correction) {
        // Only a report with remarks is taken as a correction of the stored one.
        Vyk::outDebug(3, "BASIC %s\n", key);
    } else if (mask & SfcData::TIME) {
        Vyk::outDebug(3, "EXTRA %s\n", key);
    } else {
        stored.update(rec, mask);
        hash.put(key, stored);
        if (Vyk::isDebug(3)) {
            Vyk::outDebug(3, "UPDATE %s: ", key);
            SfcData::printDiff(mask);
        }
    }
    return 1;
}

// A report that does not give its position (a METAR, a land SYNOP) takes the one of its
// station, with the elevation, from the station file.
int ObsFeed::place(SfcData& rec) const {
    CityData city;
    if (rec.lat != M || !stations.get(rec.id, city))
        return 0;
    rec.lat = city.lat;
    rec.lon = city.lon;
    rec.elev = city.elev;
    return 1;
}

int ObsFeed::write(SfcData& rec) {
    if (!out.isOpen() && !openOutput())
        return 0;
    if (placing)
        place(rec);
    if (out.write(rec))
        return 1;
    result.writeFailed();
    return 0;
}

int ObsFeed::finish() {
    bool closed = !out.isOpen() || out.close();
    if (!result.finish(closed))
        return 0;
    if (result.hasOpenFailed()) {
        // The bulletin files read while no output could be opened are lost to this run.
        Vyk::outError("Unable to open output file: %s\n", result.getName());
        return 0;
    }
    return 1;
}

} // namespace VYK
