#include "products/FrontFile.h"

#include "core/Const.h"
#include "core/DateTool.h"
#include "core/FileTool.h"
#include "core/Filename.h"
#include "core/StrLib.h"
#include "core/Vyk.h"
#include "geo/EarthPoint.h"
#include "products/FrontData.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace VYK {

namespace {

constexpr float FMISS = static_cast<float>(Const::MISS);
// Pressures above these are no centres: the bulletins put further positions of a centre in
// the list, and those read as large numbers.
constexpr float MAX_HIGH = 1075.0f;
constexpr float MAX_LOW = 1050.0f;

struct FrontKeyword {
    char const* word;
    int type;
    char const* debugName;
};
constexpr FrontKeyword FRONT_KEYWORDS[] = {
    {"COLD", FrontData::COLD, "COLD"},          {"WARM", FrontData::WARM, "WARM"},
    {"OCFNT", FrontData::OCCLUDED, "OCCLUDED"}, {"STNRY", FrontData::STATIONARY, "STATIONARY"},
    {"TROF", FrontData::TROF, "TROF"},
};

bool startsWith(char const* s, char const* prefix) {
    return StrLib::equal(s, prefix, StrLib::length(prefix));
}

// Whether the date text "MMDDHH" (the Z may follow) gives month, day and hour.
bool monthDayHour(char const* text, int& month, int& day, int& h) {
    return std::sscanf(text, "%2d%2d%2d", &month, &day, &h) == 3;
}

} // namespace

FrontFile::FrontFile() : opened(false), hour(0) { init(); }

FrontFile::FrontFile(char const* name) : opened(false), hour(0) {
    init();
    open(name);
}

FrontFile::FrontFile(Filename& name) : opened(false), hour(0) {
    init();
    open(name);
}

int FrontFile::init() {
    hour = 0;
    fileDate.init();
    validDate.init();
    return resetReading();
}

int FrontFile::resetReading() {
    format = 1;
    headingFound = false;
    frame.init();
    listState = 0;
    region = 0;
    bulletinEnded = false;
    line[0] = 0;
    word[0] = 0;
    record.clear();
    recordPos = 0;
    return 1;
}

int FrontFile::open(char const* name) {
    reportOffEarth();
    resetReading();
    fileName = name ? name : "";
    opened = File::open(name, "r") == 1;
    // A bulletin dates itself by month, day and hour only; a file named without a selection
    // takes the year from its modification time.
    fileDate.init();
    if (opened) {
        int64_t mod = FileTool::getModTime(name);
        if (mod >= 0)
            fileDate.set(mod);
    }
    return opened ? 1 : 0;
}

int FrontFile::open(Filename& name) {
    if (!open(name.getName()))
        return 0;
    Date d;
    if (name.getDate(d) && d.isSet())
        fileDate = d;
    return 1;
}

int FrontFile::setForecastHour(int h) {
    hour = h;
    return 1;
}

int FrontFile::nextLine() {
    if (!opened || getLine(line, LINE_SIZE) <= 0) {
        line[0] = 0;
        return 0;
    }
    StrLib::trimWS(line);
    frame.next(line);
    return 1;
}

// Reads up to the heading of the selected bulletin and sets the valid date from it; the line
// after the heading is left in the buffer. 0 at the end of the file.
int FrontFile::findHeading() {
    char head[WORD_SIZE];
    if (hour != 0)
        std::snprintf(head, sizeof head, "%dHR", hour);
    else
        StrLib::copy(head, sizeof head, "VALID");
    while (!headingFound) {
        if (!nextLine())
            return 0;
        // The heading of the coded bulletin, in whatever framing the file gives it.
        char const* text = frame.getKind() == WmoFrame::HEADING ? frame.getHeading() : line;
        if (startsWith(text, "ASUS02"))
            format = 2;
        else if (startsWith(line, "VYKFRT"))
            format = 3;
        char first[WORD_SIZE];
        if (std::sscanf(line, "%79s", first) != 1)
            continue;
        if (format == 3) {
            char second[WORD_SIZE];
            int after = 0;
            if (std::sscanf(line, "%79s %79s%n", first, second, &after) != 2 ||
                !StrLib::equal(second, "VALID"))
                continue;
            headingFound = true;
            validDate.init();
            DateTool::decode(line + after, validDate);
            // The magic line "VYKFRT VALID ..." is an analysis: a word that is no number is hour 0.
            hour = StrLib::isNum(first) ? std::atoi(first) : 0;
            if (validDate.isSet())
                validDate.addHours(-hour);
        } else if (StrLib::equal(first, head)) {
            headingFound = true;
            // "VALID 062818Z" or "12HR PROG VALID 062906Z": month, day and hour of the valid time.
            char when[10] = "";
            int got =
                hour != 0 ? std::sscanf(line, "%*s %*s %*s %9s", when) : std::sscanf(line, "%*s %9s", when);
            int month = 0, day = 0, h = 0;
            validDate = fileDate;
            if (got == 1 && monthDayHour(when, month, day, h) && validDate.isSet() &&
                validDate.adjustHour(month, day, h)) {
                validDate.setMinute(0);
                validDate.setSecond(0.0f);
                validDate.addHours(-hour);
            } else {
                Vyk::outWarning("FrontFile: no valid time in the heading: %s\n", line);
                validDate.init();
            }
        }
    }
    return nextLine() ? 1 : 0;
}

// The record that starts at the current line: the line and its continuation lines (those
// that start with a digit). The line that ends it stays in the buffer as the start of the
// next record.
int FrontFile::gatherRecord() {
    record.set(line);
    while (true) {
        if (!nextLine() || StrLib::equal(line, "$$")) {
            bulletinEnded = true;
            break;
        }
        if (!std::isdigit(static_cast<unsigned char>(line[0])))
            break;
        record.append(" ");
        record.append(line);
    }
    recordPos = 0;
    return 1;
}

// The next blank-separated word of the record into `word`; 0 when none is left.
int FrontFile::nextWord() {
    char const* rest = record.get() + recordPos;
    int used = 0;
    if (std::sscanf(rest, "%79s%n", word, &used) != 1) {
        word[0] = 0;
        recordPos = record.length();
        return 0;
    }
    recordPos += used;
    return 1;
}

int FrontFile::read(FrontData& item) {
    if (!opened)
        return 0;
    if (bulletinEnded && listState == 0) {
        // The last record was handed out; the bulletin ends here, and a further read looks
        // for the next bulletin of the selected kind.
        bulletinEnded = false;
        headingFound = false;
        reportOffEarth();
        return 0;
    }
    if (!headingFound && !findHeading()) {
        reportOffEarth();
        return 0;
    }

    item.init();
    item.forecastHours = hour;
    item.date = validDate;
    region = 0;

    if (listState == 0)
        gatherRecord();
    if (record.contains("VALID"))
        headingFound = false;

    char keyword[WORD_SIZE] = "";
    std::sscanf(record.get(), "%79s", keyword);
    if (listState == 0)
        nextWord(); // past the keyword

    if (StrLib::equal(keyword, "$$")) {
        headingFound = false;
        return 1;
    }
    if (listState == 1 || StrLib::equal(keyword, "HIGHS"))
        return centre(item, FrontData::HIGH, MAX_HIGH);
    if (listState == 2 || StrLib::equal(keyword, "LOWS"))
        return centre(item, FrontData::LOW, MAX_LOW);
    for (FrontKeyword const& k : FRONT_KEYWORDS) {
        if (!StrLib::equal(keyword, k.word))
            continue;
        Vyk::outDebug(1, "%s\n", k.debugName);
        // Fronts carry a strength word first; the tenths form writes it only for weak fronts.
        if (k.type != FrontData::TROF) {
            if (format == 1)
                nextWord();
            else if (format == 2) {
                int mark = recordPos;
                if (nextWord() && !StrLib::equal(word, "WK"))
                    recordPos = mark;
            }
        }
        return front(item, k.type);
    }
    return 1;
}

// One high or low of the list: a pressure and a position. The end of the list gives an empty
// item and leaves the list.
int FrontFile::centre(FrontData& item, int type, float maxPressure) {
    float pres = FMISS, lat = FMISS, lon = FMISS;
    do {
        while (true) {
            int used = 0;
            if (std::sscanf(record.get() + recordPos, "%f%n", &pres, &used) != 1 || !std::isfinite(pres)) {
                listState = 0;
                return 1;
            }
            recordPos += used;
            if (pres <= maxPressure)
                break;
        }
        if (!nextWord()) {
            listState = 0;
            return 1;
        }
        parseLatLon(word, lat, lon);
    } while (!onEarth(lat, lon));
    item.type = type;
    item.pressure = pres;
    item.addPoint(lat, lon);
    if (type == FrontData::HIGH) {
        Vyk::outDebug(1, "HI: %2.0f %3.1f %3.1f\n", pres, lat, lon);
        listState = 1;
    } else {
        Vyk::outDebug(1, "LO: %2.0f %2.0f %2.0f\n", pres, lat, lon);
        listState = 2;
    }
    return 1;
}

int FrontFile::front(FrontData& item, int type) {
    item.type = type;
    while (nextWord())
        addPosition(item);
    return 1;
}

int FrontFile::addPosition(FrontData& item) {
    float lat = FMISS, lon = FMISS;
    parseLatLon(word, lat, lon);
    Vyk::outDebug(2, "%.1f %.1f\n", lat, lon);
    if (!onEarth(lat, lon))
        return 1;
    return item.addPoint(lat, lon);
}

bool FrontFile::onEarth(float lat, float lon) {
    // An unreadable position stays in as missing: it breaks the line where it stood.
    if (lat == FMISS && lon == FMISS)
        return true;
    if (EarthPoint::onEarth(lat, lon))
        return true;
    ++offEarth;
    return false;
}

void FrontFile::reportOffEarth() {
    if (offEarth > 0)
        Vyk::outWarning("FrontFile: %d positions off the earth passed over in %s\n", offEarth,
                        fileName.c_str());
    offEarth = 0;
}

int FrontFile::parseLatLon(char const* text, float& lat, float& lon) {
    lat = lon = FMISS;
    if (!text)
        return 1;
    float a = 0, b = 0;
    int got = 0;
    if (format == 2) {
        got = std::sscanf(text, "%3f%4f", &a, &b);
        a /= 10.0f;
        b = -(b / 10.0f);
    } else if (format == 3) {
        got = std::sscanf(text, "%f,%f", &a, &b);
    } else {
        // Whole degrees: the digits split by the length, and for the short forms by the
        // region the earlier positions of the record lie in.
        int n = StrLib::length(text);
        char const* pattern = "%1f%2f";
        if (n == 5)
            pattern = "%2f%3f";
        else if (n == 4)
            pattern = region == 2 && text[1] <= '1' && text[2] <= '5' ? "%1f%3f" : "%2f%2f";
        else if (n == 3 && region == 1)
            pattern = "%2f%1f";
        got = std::sscanf(text, pattern, &a, &b);
        if (got == 2) {
            if (b < 30.0f)
                region = 1;
            b = -b;
            if (a < 20.0f && b < -90.0f)
                region = 2;
        }
    }
    if (got == 2 && std::isfinite(a) && std::isfinite(b)) {
        lat = a;
        lon = b;
    }
    return 1;
}

int FrontFile::print() const {
    Vyk::printf("FrontFile\n");
    Vyk::printf("  Hour: %d\n", hour);
    return 1;
}

} // namespace VYK
