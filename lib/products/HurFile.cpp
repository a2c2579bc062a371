/*
 * Reads tropical cyclone bulletins from a text file, one product per call of read(). read() passes
 * lines to the framer until a heading fits a row of the table, which settles the basin and the
 * parser. Forecasts and advisories are taken word by word through nextWord(), discussions and
 * warnings line by line. A parser that meets the start of the next product hands it back through
 * kept and pushBack, and the next read() begins there. Times in the text lack month and year, so
 * they are completed from the file's date or the product's own date line.
 */
#include "products/HurFile.h"

#include "core/Const.h"
#include "core/DateTool.h"
#include "core/Filename.h"
#include "core/StrLib.h"
#include "core/Vyk.h"
#include "products/HurData.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace VYK {

namespace {

constexpr int M = Const::MISS;
constexpr float FM = static_cast<float>(Const::MISS);
constexpr char SOH = 1;
constexpr int READ_LINE = 100;  // the reader's lines: 99 characters
constexpr int PARSE_LINE = 200; // the discussion and warning parsers' lines: 199 characters
constexpr int PREV_SIZE = 20;   // the word before the current one, as the rules compare it

enum Parser { FORECAST, ADVISORY, DISCUSSION, WARNING };

// The products read, by heading prefix ('.' any one character), in the order they are tried.
struct HeadingRow {
    char const* pattern;
    int basin;
    Parser parser;
};
// The station is part of the key: WTPN3. gives basin 2 from PHNC but 4 from PGTW. The '.' stands
// for the last digit, so WTNT31 KNHC and WTNT35 KNHC both go to the advisory parser.
constexpr HeadingRow headings[] = {
    {"WTNT2. KNHC", 1, FORECAST},   {"WTNT3. KNHC", 1, ADVISORY},   {"WTNT3. KWNH", 1, ADVISORY},
    {"WTNT4. KNHC", 1, DISCUSSION}, {"WTPN3. PHNC", 2, WARNING},    {"WTPZ2. KNHC", 2, FORECAST},
    {"WTPZ3. KNHC", 2, ADVISORY},   {"WTPZ4. KNHC", 2, DISCUSSION}, {"WTPA2. PHFO", 2, FORECAST},
    {"WTPA3. PHFO", 2, ADVISORY},   {"WTPA4. PHFO", 2, DISCUSSION}, {"WTPQ3. PGUM", 4, ADVISORY},
    {"WTPN3. PGTW", 4, WARNING},    {"WTPS3. PGTW", 5, WARNING},    {"WTPS3. PHNC", 5, WARNING},
    {"WTIO3. PGTW", 6, WARNING},    {"WTIO3. PHNC", 6, WARNING},    {"WTXS3. PGTW", 7, WARNING},
    {"WTXS3. PHNC", 7, WARNING},
};

// Words that open a storm title in the word parsers: the storm type and how many words stand
// between the word and the name ("TROPICAL STORM IAN", "REMNANTS OF IAN").
struct TitleWord {
    char const* word;
    int type;
    int skip;
    // parseForecast() passes over a row with this set; parseAdvisory() doesn't look at the flag.
    bool advisoryOnly;
};
constexpr TitleWord titleWords[] = {
    {"HURRICANE", 0, 0, false},   {"TYPHOON", 0, 0, true},        {"TROPICAL", 0, 1, false},
    {"SUBTROPICAL", 2, 1, false}, {"POST-TROPICAL", 1, 1, false}, {"EXTRATROPICAL", 3, 1, false},
    {"REMNANTS", 4, 1, false},
};

// Title lines of discussions: the line's beginning, the storm type and the words before the
// name.
struct DiscussionTitle {
    char const* start;
    int type;
};
constexpr DiscussionTitle discussionTitles[] = {
    {"REMNANTS OF", 4},           {"TROPICAL DEPRESSION", 0}, {"SUBTROPICAL DEPRESSION", 2},
    {"POST-TROPICAL CYCLONE", 1}, {"TROPICAL STORM", 0},      {"SUBTROPICAL STORM", 2},
    {"EXTRATROPICAL STORM", 3},   {"HURRICANE", 0},
};
// The four forms of a discussion title after the words before the name; the name and the
// number are width-limited to their fields.
constexpr char const* discussionForms[] = {"%19s DISCUSSION %*s %9s", "%19s SPECIAL DISCUSSION %*s %9s",
                                           "%19s Special Discussion %*s %9s", "%19s Discussion %*s %9s"};

// Storm titles of warnings, compared at three places past the line's offset (after "1. ").
struct WarningTitle {
    char const* title;
    // May be less than the title's length: with 7 for HURRICANE, a line matches from HURRICA on.
    int compared; // characters compared
    // A '(' in the pattern also tells parseWarning() that the name stands in brackets, so that it
    // takes off the ')' that %19s reads along with the name.
    char const* scan;
    char const* otherScan; // tried when the first yields fewer than two texts; null: none
    int type;
};
constexpr WarningTitle warningTitles[] = {
    {"SUBTROPICAL STORM", 17, "%*s %*s %*s %*s (%19s %*s %*s %9s", nullptr, 2},
    {"TROPICAL DEPRESSION", 14, "%*s %*s %*s %19s %*s %*s %*s %9s", nullptr, 0},
    {"POST-TROPICAL CYCLONE", 21, "%*s %*s %*s %*s (%19s %*s %*s %9s", "%*s %*s %*s %19s %*s %*s %9s", 1},
    {"TROPICAL CYCLONE", 16, "%*s %*s %*s %*s (%19s %*s %*s %9s", "%*s %*s %*s %19s %*s %*s %9s", 0},
    {"POTENTIAL TROPICAL CYCLONE", 26, "%*s %*s %*s %*s %*s (%19s %*s %*s %9s",
     "%*s %*s %*s %19s %*s %*s %9s", 0},
    {"TROPICAL STORM", 14, "%*s %*s %*s %*s (%19s %*s %*s %9s", nullptr, 0},
    {"HURRICANE", 7, "%*s %*s %*s (%19s %*s %*s %9s", nullptr, 0},
    {"TYPHOON", 7, "%*s %*s %*s (%19s %*s %*s %9s", nullptr, 0},
    {"SUPER TYPHOON", 13, "%*s %*s %*s %*s (%19s %*s %*s %9s", nullptr, 0},
};

struct LeadRow {
    char const* text;
    // Stored as the position's num, in the same "+hours" form that parseDiscussion() builds from
    // its table.
    char const* num;
};
constexpr LeadRow warningLeads[] = {
    {"12 HRS", "+12"}, {"24 HRS", "+24"}, {"36 HRS", "+36"}, {"48 HRS", "+48"}, {"72 HRS", "+72"}};

void trimEnd(char* s) { StrLib::trimWS(s); }

bool startsWith(char const* s, char const* prefix) {
    return std::strncmp(s, prefix, std::strlen(prefix)) == 0;
}

bool istartsWith(char const* s, char const* prefix) {
    size_t n = std::strlen(prefix);
    return std::strlen(s) >= n && StrLib::iequal(s, prefix, static_cast<int>(n));
}

// A value as it is kept: anything not finite (an overflowing or "nan" text) is missing.
float finite(float v) { return std::isfinite(v) ? v : FM; }

// A number at the start of a text and the letter right after it; false when there is none or
// it is not finite.
bool numberAt(char const* s, float& value, char& letter) {
    // "25.3N" yields 25.3 and 'N'; a number that ends the word yields a letter of 0. On failure
    // neither output is written, so callers keep the value they had.
    char* end = nullptr;
    float v = std::strtof(s, &end);
    if (end == s || !std::isfinite(v))
        return false;
    value = v;
    letter = *end;
    return true;
}

// The number a word begins with; missing when there is none.
float numberOf(char const* s) {
    float v = FM;
    char letter;
    return numberAt(s, v, letter) ? v : FM;
}

// The month of a three-letter month word in any case ("JUN", "Oct"); 0 for any other word.
int monthOf(char const* word) {
    if (StrLib::length(word) != 3)
        return 0;
    for (int m = 0; m < 12; ++m)
        if (StrLib::iequal(word, DateTool::months[m], 3))
            return m + 1;
    return 0;
}

// Every 'E' of a warning position line read as 'V', so that an east longitude's letter is
// never taken for an exponent (the word NEAR then reads NVAR).
void hideExponents(char* line) {
    for (char* c = line; *c; ++c)
        if (*c == 'E')
            *c = 'V';
}

// A position line of a warning, "230000Z --- 13.9N 144.5E" or "... --- NEAR 13.9N 144.5E".
bool scanWarningPosition(char* line, int& day, int& hour, float& lat, float& lon) {
    // This alters the caller's text, which is why readPosition() passes a copy of its line.
    hideExponents(line);
    char latLetter = 0, lonLetter = 0;
    // "230000Z --- 13.9N 144.5E" gives day 23, hour 0, 13.9 with 'N' and 144.5 with 'V'; the
    // minutes are skipped. All six values are required, and the second form starts again from the
    // beginning of the line.
    int n = std::sscanf(line, " %2d%2d%*2dZ --- %f%c %f%c", &day, &hour, &lat, &latLetter, &lon, &lonLetter);
    if (n < 6)
        n = std::sscanf(line, " %2d%2d%*2dZ --- NVAR %f%c %f%c", &day, &hour, &lat, &latLetter, &lon,
                        &lonLetter);
    if (n < 6)
        return false;
    if (!std::isfinite(lat) || !std::isfinite(lon))
        return false;
    // South and west are negative. An east longitude arrives here with the letter V and stays
    // positive.
    if (latLetter == 'S')
        lat = -lat;
    if (lonLetter == 'W')
        lon = -lon;
    return true;
}

// The wind of a "MAX SUSTAINED WINDS - 130 KT" line; false when the line is another one.
bool scanMaxWind(char const* line, float& wind) {
    int o = HurFile::getOff(line);
    if (!startsWith(line + o, "MAX SUSTAINED"))
        return false;
    // A line of this kind without a readable number still returns true: the caller stops
    // searching, and wind keeps its earlier value.
    float w = FM;
    if (std::sscanf(line, "%*s %*s %*s - %f", &w) == 1)
        wind = finite(w);
    return true;
}

} // namespace

HurFile::HurFile() : pushBack(false), basin(0) {
    kept[0] = 0;
    heading[0] = 0;
    lastWords[0][0] = lastWords[1][0] = 0;
}

// Drops the line handed back and the framer's state, so nothing of one file leaks into the next.
// fileDate isn't touched here; both open() methods clear it themselves.
int HurFile::init() {
    pushBack = false;
    kept[0] = 0;
    frame.init();
    return 1;
}

int HurFile::open(Filename& file) {
    init();
    fileDate.init();
    if (!File::open(file.getName(), "r"))
        return 0;
    file.getDate(fileDate);
    return 1;
}

int HurFile::open(char const* name) {
    init();
    fileDate.init();
    return File::open(name, "r") ? 1 : 0;
}

int HurFile::close() {
    File::close();
    init();
    return 1;
}

// Call it after open(), which clears the date. It matters most after opening by plain name, where
// no date is taken from the name.
int HurFile::setFileDate(Date const& date) {
    fileDate = date;
    return 1;
}

// Splits a clock number such as 2130 into 21 and 30 and fits it to baseDate(); a day of M means
// that the text gave a time only. out is written only on success, so a failed time leaves the
// position's date as it was.
bool HurFile::completeDate(Date& out, int day, int hhmm) const {
    if (hhmm < 0)
        return false;
    Date d = baseDate();
    int ok = day == M ? d.adjustMinute(hhmm / 100, hhmm % 100) : d.adjustMinute(day, hhmm / 100, hhmm % 100);
    if (!ok)
        return false;
    d.setSecond(0);
    out = d;
    return true;
}

// Finds the product's date line through a window of three words: with "JUN" and "23" remembered,
// the word "2023" completes the date. The first date found holds until begin() clears it, so later
// years in the text can't replace it.
void HurFile::noteWord(char const* word) {
    if (!ownDate.isSet() && StrLib::length(word) == 4 && StrLib::isNum(word)) {
        int year = std::atoi(word);
        int day = StrLib::isNum(lastWords[1]) ? std::atoi(lastWords[1]) : 0;
        int month = monthOf(lastWords[0]);
        if (year >= 1900 && year <= 2100 && day >= 1 && day <= 31 && StrLib::length(lastWords[1]) <= 2 &&
            month > 0) {
            // The date line gives the local date; the heading's day, hour and minute make it
            // the time of issue in UTC.
            ownDate.set(year, month, day, 12, 0, 0);
            // The third word of a heading such as "WTNT31 KNHC 230300" gives day 23, 03:00.
            // Without a usable time there, the date stays at noon.
            int hd = 0, hh = 0, hm = 0;
            if (std::sscanf(heading, "%*s %*s %2d%2d%2d", &hd, &hh, &hm) == 3 && hd >= 1 && hd <= 31 &&
                hh <= 23 && hm <= 59)
                ownDate.adjustMinute(hd, hh, hm);
        }
    }
    // The window moves on only after the test above, which needs the two words before this one.
    StrLib::copy(lastWords[0], sizeof lastWords[0], lastWords[1]);
    StrLib::copy(lastWords[1], sizeof lastWords[1], word);
}

// Gives the line-reading discussion parser the same date search that nextWord() gives the word
// parsers. %n counts the leading blanks too, so line advances exactly past the word; it doesn't
// add to sscanf's result, which stays 1.
void HurFile::noteLine(char const* line) {
    char word[WORD_SIZE];
    int used = 0;
    while (std::sscanf(line, "%100s%n", word, &used) == 1) {
        noteWord(word);
        line += used;
    }
}

// The file's date wins while the two are close: one day apart is 86400 seconds and keeps it, but a
// file dated a year after its text falls back on the product's own date. If only one is set, that
// one is used.
Date const& HurFile::baseDate() const {
    // Two days cover a product's local date against its UTC times and a file filed late.
    constexpr int64_t AGREE_SECS = 172800;
    if (!ownDate.isSet())
        return fileDate;
    if (!fileDate.isSet())
        return ownDate;
    int64_t apart = fileDate.getSeconds() - ownDate.getSeconds();
    return apart > AGREE_SECS || apart < -AGREE_SECS ? ownDate : fileDate;
}

// Returns a positive count for a word, and zero or less at the end of the file or of the product.
// Test the result and not the word: at a separator 0 is returned while word still holds "**". Once
// a line has been handed back, each further call returns 0, so nested searches end as well.
int HurFile::nextWord(char* word) {
    word[0] = 0;
    // What follows a separator that was handed back belongs to the next product.
    if (pushBack)
        return 0;
    // The width of 100 needs a buffer of at least 101 characters; callers pass WORD_SIZE arrays.
    int n = scanf("%100s", word);
    if (n <= 0)
        return n;
    noteWord(word);
    // The next product's framing ends this one wherever a rule is reading, also in the middle
    // of a search for a number: it is handed back to read.
    if (word[0] == SOH) {
        // The remainder of the SOH line is read off and dropped, so that the framer gets a line
        // with nothing but the SOH and the following line starts clean.
        char rest[KEPT_SIZE];
        getLine(rest, sizeof rest);
        keepLine("\001");
        return 0;
    }
    if (StrLib::equal(word, "**")) {
        // scanf stopped right after the stars, so the rest of the line is fetched and joined to
        // them; read() then sees the separator line as a whole.
        keepRest(word);
        return 0;
    }
    return n;
}

// Skips words until one begins with a digit, so units and filler such as NEAR may stand before the
// value. A number written with a leading sign or point is skipped too.
int HurFile::nextNumber(char* word) {
    int n;
    while ((n = nextWord(word)) > 0)
        if (std::isdigit(static_cast<unsigned char>(word[0])))
            return n;
    return n;
}

int HurFile::cleanNum(char* text) {
    if (!text)
        return 0;
    int k = 0;
    // Stops before the last character, so "007" becomes "7" and "000" becomes "0", never an empty
    // text.
    while (text[k] == '0' && text[k + 1] != 0)
        ++k;
    if (k > 0)
        std::memmove(text, text + k, std::strlen(text + k) + 1);
    return 1;
}

// Counts the leading blanks, so that indented lines can be compared at line + offset. Null, empty
// and all-blank lines give 0.
int HurFile::getOff(char const* line) {
    if (!line)
        return 0;
    int k = 0;
    while (line[k] == ' ')
        ++k;
    return line[k] == 0 || line[k] == '\r' || line[k] == '\n' ? 0 : k;
}

// Rebuilds the line whose first word has already been read. There is one slot only: a line handed
// back replaces the one before it.
int HurFile::keepRest(char const* word) {
    char rest[KEPT_SIZE];
    getLine(rest, sizeof rest);
    StrLib::copy(kept, KEPT_SIZE, word);
    StrLib::append(kept, KEPT_SIZE, rest);
    pushBack = true;
    return 1;
}

int HurFile::keepLine(char const* line) {
    StrLib::copy(kept, KEPT_SIZE, line);
    pushBack = true;
    return 1;
}

// Returns 1 once a product with a known heading has been parsed, however little was found in it,
// so callers must check the fields for missing values. 0 means that the file isn't open or has
// ended.
int HurFile::read(HurData& data) {
    if (!isOpen())
        return 0;
    // The warning parser depends on this, since it asks begin() to keep the record; the other
    // parsers empty it again themselves.
    data.init();
    char line[READ_LINE];
    for (;;) {
        if (pushBack) {
            pushBack = false;
            StrLib::copy(line, sizeof line, kept);
        } else if (getLine(line, sizeof line) <= 0) {
            return 0;
        }
        Vyk::outDebug(4, "LINE:%d:%s", StrLib::length(line), line);
        // Cleared for each line, so only a line the framer has just reported as a heading can pick
        // a parser. Body lines and the text of products with no row in the table run through here
        // and are passed over.
        heading[0] = 0;
        if (frame.next(line) == WmoFrame::HEADING)
            StrLib::copy(heading, HEADING_SIZE - 1, frame.getHeading());
        trimEnd(heading);
        if (!heading[0])
            continue;
        Vyk::outMessage(Vyk::OUT4, "WMO: %s\n", heading);
        for (auto const& row : headings) {
            if (!StrLib::match(heading, row.pattern))
                continue;
            // Kept as a member because begin() stores it in the position and parseAdvisory()
            // chooses a time rule by it.
            basin = row.basin;
            switch (row.parser) {
            case FORECAST:
                parseForecast(data);
                break;
            case ADVISORY:
                parseAdvisory(data);
                break;
            case DISCUSSION:
                parseDiscussion(data);
                break;
            case WARNING:
                parseWarning(data);
                break;
            }
            return 1;
        }
    }
}

int HurFile::begin(HurData& data, char const* what, char const* banner, bool keep) {
    if (!keep)
        data.init();
    // The date line of the previous product must not date this one, nor may its last words join
    // with the first words here. The heading is stored after data.init(), which would empty it.
    ownDate.init();
    lastWords[0][0] = lastWords[1][0] = 0;
    data.pos.basin = basin;
    StrLib::copy(data.wmo, HurData::WMO_SIZE, heading);
    Vyk::outMessage(Vyk::OUT4, "%s", what);
    Vyk::outDebug(1, "%s", banner);
    return 1;
}

int HurFile::end() {
    Vyk::outDebug(1, "=============================\n");
    return 1;
}

// Looks at each word together with the one before it, p. Name, number, time and latitude are taken
// only while still unset, so their first mention counts; pressure and wind are overwritten by
// later mentions. Only the analysed position is filled, and numFore stays 0.
int HurFile::parseForecast(HurData& data) {
    begin(data, "Processing Forecast\n", "========= FORECAST ==========\n", false);
    HurPos& pos = data.pos;
    char w[WORD_SIZE], p[PREV_SIZE] = "";
    bool hourFound = false;
    while (nextWord(w) > 0) {
        bool stop = false;
        TitleWord const* title = nullptr;
        if (!data.name[0])
            for (auto const& t : titleWords)
                if (!t.advisoryOnly && StrLib::equal(w, t.word))
                    title = &t;
        if (title) {
            int n = 1;
            // Reads skip + 1 words and keeps the last: after TROPICAL the first is STORM and the
            // second is the name.
            for (int k = 0; k <= title->skip && n > 0; ++k)
                n = nextWord(w);
            if (n <= 0)
                break;
            data.setName(w);
            pos.type = title->type;
        } else if (!pos.num[0] && StrLib::equal(w, "NUMBER")) {
            if (nextWord(w) <= 0)
                break;
            StrLib::copy(pos.num, HurPos::NUM_SIZE, w);
        } else if (!hourFound && StrLib::equal(w, "AT")) {
            if (nextWord(w) <= 0)
                break;
            int day = M, hhmm = M;
            // "AT 23/0300Z" gives day 23 and 300, which completeDate() splits into 3:00. Otherwise
            // w is a local time as in "AT 11 PM EDT...0300Z", and two more words lead to the one
            // holding the UTC time.
            if (std::sscanf(w, "%d/%d", &day, &hhmm) == 2) {
                hourFound = completeDate(pos.date, day, hhmm);
            } else if (nextWord(w) > 0 && nextWord(w) > 0 && std::sscanf(w, "%*3s...%d", &hhmm) == 1) {
                if (hhmm > 100) {
                    hourFound = completeDate(pos.date, M, hhmm);
                } else if (hhmm >= 0) {
                    // A small number such as 0 or 6 is taken as whole hours. hourFound stays
                    // false, so a later AT may still set the time.
                    Date d = baseDate();
                    if (d.adjustMinute(hhmm, 0) && d.setSecond(0))
                        pos.date = d;
                }
            }
            Vyk::outDebug(1, "AT DATE: (%s %d) %d at %dZ\n", w, hourFound ? 1 : 0, day, hhmm);
        } else if (pos.lat == FM && StrLib::equal(w, "LOCATED")) {
            float v;
            char letter;
            if (nextNumber(w) <= 0)
                break;
            // "80.1W" is stored as -80.1. The sign comes from the letter directly after the
            // number; any letter other than S or W leaves the value positive.
            if (numberAt(w, v, letter))
                pos.lat = letter == 'S' ? -v : v;
            if (nextNumber(w) <= 0)
                break;
            if (numberAt(w, v, letter))
                pos.lon = letter == 'W' ? -v : v;
        } else if (StrLib::equal(p, "CENTRAL") && StrLib::equal(w, "PRESSURE")) {
            if (nextNumber(w) <= 0)
                break;
            pos.pres = numberOf(w);
        } else if (StrLib::equal(p, "SUSTAINED") && StrLib::equal(w, "WINDS")) {
            if (nextNumber(w) <= 0)
                break;
            // Forecast winds are stored as written, without the conversion that parseAdvisory()
            // applies, and the level is derived from the same number.
            pos.wind = numberOf(w);
            pos.level = HurPos::getLevel(pos.wind);
        } else if (StrLib::equal(w, "$$") || (StrLib::equal(p, "NEXT") && StrLib::equal(w, "ADVISORY"))) {
            stop = true;
        }
        if (stop)
            break;
        // w is now the last word the branch read, so after a value p holds that value and not the
        // keyword.
        StrLib::copy(p, sizeof p, w);
    }
    return end();
}

namespace {

// mph to knots as the advisories round them: to a multiple of 5.
float mphToKnots(float mph) { return 5.0f * static_cast<int>((mph / 1.15f + 2) / 5); }

} // namespace

// Works like parseForecast(), but accepts several wordings for each value, since advisories write
// them as separate words or joined by dots ("PRESSURE 950", "PRESSURE...950"). Here too the first
// name, number and latitude count.
int HurFile::parseAdvisory(HurData& data) {
    begin(data, "Processing Advisory\n", "========= ADVISORY ==========\n", false);
    HurPos& pos = data.pos;
    char w[WORD_SIZE], p[PREV_SIZE] = "";
    bool hourFound = false;
    // The next number and the hemisphere word after it ("25.3 NORTH", "25.3 DEGREES NORTH").
    auto coordinate = [this, &w](char negative, float& out) {
        if (nextNumber(w) <= 0)
            return false;
        float v = numberOf(w);
        if (nextWord(w) <= 0)
            return false;
        // Steps over DEGREES, so that w holds the hemisphere word whose first letter sets the
        // sign.
        if (w[0] == 'D' && nextWord(w) <= 0)
            return false;
        // A missing value is passed on without its sign changed; negated, it would no longer
        // compare equal to FM.
        out = v == FM ? FM : w[0] == negative ? -v : v;
        return true;
    };
    auto setTime = [this, &pos, &hourFound](int hhmm) {
        if (hhmm > 100) {
            if (completeDate(pos.date, M, hhmm))
                hourFound = true;
        } else if (hhmm >= 0) {
            Date d = baseDate();
            if (d.adjustMinute(hhmm, 0) && d.setSecond(0))
                pos.date = d;
        }
    };
    while (nextWord(w) > 0) {
        bool stop = false;
        TitleWord const* title = nullptr;
        if (!data.name[0])
            for (auto const& t : titleWords)
                if (StrLib::iequal(w, t.word))
                    title = &t;
        if (title) {
            int n = 1;
            for (int k = 0; k <= title->skip && n > 0; ++k)
                n = nextWord(w);
            if (n <= 0)
                break;
            // Titles are matched in any case here, so the name is brought to capitals to be stored
            // in one form.
            StrLib::upCase(w);
            data.setName(w);
            pos.type = title->type;
        } else if (!pos.num[0] && StrLib::iequal(w, "NUMBER")) {
            if (nextWord(w) <= 0)
                break;
            // Keeps the leading digits and letters A to C: "12A" stays whole and "5...CORRECTED"
            // gives "5". If nothing fits, num is emptied, so a later NUMBER can fill it.
            if (std::sscanf(w, "%9[0-9ABC]", pos.num) != 1)
                pos.num[0] = 0;
        } else if (pos.lat == FM && StrLib::equal(w, "LATITUDE")) {
            if (!coordinate('S', pos.lat) || !coordinate('W', pos.lon))
                break;
        } else if (pos.lat == FM && istartsWith(w, "LOCATION...")) {
            float v;
            char letter;
            // 11 is the length of "LOCATION...", so the latitude is read from within the same
            // word; the longitude is the next word that begins with a digit.
            if (numberAt(w + 11, v, letter))
                pos.lat = letter == 'S' ? -v : v;
            if (nextNumber(w) <= 0)
                break;
            // The letter right after the number, so that a longitude of one digit (5.5W) is
            // read as well as 65.5W and 165.5W.
            if (numberAt(w, v, letter))
                pos.lon = letter == 'W' ? -v : v;
        } else if (!hourFound && StrLib::equal(w, "AT")) {
            // "AT 1100 PM EDT...0300" has its UTC time in the third word. If the third word is
            // GUAM, the zone and time follow in a fourth, and the loop's limit grows while it
            // runs.
            int words = 3;
            int n = 1;
            for (int k = 0; k < words && n > 0; ++k) {
                n = nextWord(w);
                if (k == 2 && StrLib::equal(w, "GUAM"))
                    words = 4;
            }
            if (n <= 0)
                break;
            int hhmm = M;
            // The first form fits three-letter zones, the second four-letter ones: on
            // "CHST...1500" the first takes CHS, fails at the T and the second reads 1500.
            if (std::sscanf(w, "%*3s...%d", &hhmm) == 1 || std::sscanf(w, "%*4s...%d", &hhmm) == 1)
                setTime(hhmm);
            Vyk::outDebug(1, "AT DATE: (%d) %d at %dZ\n", hourFound ? 1 : 0, pos.date.day, hhmm);
        } else if ((basin == 4 || basin == 5 || basin == 7) && startsWith(w, "TIME.")) {
            int hhmm = M;
            if (std::sscanf(w, "TIME..%d", &hhmm) == 1 && completeDate(pos.date, M, hhmm))
                hourFound = true;
            Vyk::outDebug(1, "TIME DATE-W: %d at %dZ\n", pos.date.day, hhmm);
        } else if (startsWith(w, "UTC") && StrLib::length(p) >= 6 &&
                   (std::strncmp(p + 3, "...", 3) == 0 || std::strncmp(p + 4, "...", 3) == 0)) {
            int hhmm = M;
            // The time stands in the word before UTC: "EDT...0300" has it from position 6, a
            // four-letter zone from position 7. The length test above keeps both comparisons
            // inside the word. This rule doesn't look at hourFound, so it can replace a time set
            // earlier.
            char const* at = std::strncmp(p + 3, "...", 3) == 0 ? p + 6 : p + 7;
            if (std::sscanf(at, "%d", &hhmm) == 1 && completeDate(pos.date, M, hhmm))
                hourFound = true;
            Vyk::outDebug(1, "TIME DATE: %d at %dZ\n", pos.date.day, hhmm);
        } else if (pos.lat == FM && StrLib::equal(w, "LOCATED")) {
            if (nextWord(w) <= 0)
                break;
            // After WITHIN one more word is read, so that the distance in "WITHIN 30 MILES" isn't
            // taken for the latitude.
            if (StrLib::equal(w, "WITHIN") && nextWord(w) <= 0)
                break;
            if (!coordinate('S', pos.lat) || !coordinate('W', pos.lon))
                break;
        } else if (StrLib::equal(p, "CENTRAL") && startsWith(w, "PRESSURE...")) {
            float v;
            char letter;
            if (numberAt(w + 11, v, letter))
                pos.pres = v;
        } else if (StrLib::equal(p, "CENTRAL") && StrLib::equal(w, "PRESSURE")) {
            if (nextNumber(w) <= 0)
                break;
            pos.pres = numberOf(w);
        } else if (StrLib::iequal(p, "SUSTAINED") && istartsWith(w, "WINDS")) {
            float mph = FM;
            char letter;
            if (istartsWith(w, "WINDS...")) {
                if (!numberAt(w + 8, mph, letter))
                    mph = FM;
            } else {
                if (nextNumber(w) <= 0)
                    break;
                mph = numberOf(w);
            }
            if (mph != FM && mph >= 0) {
                // 75 mph gives 65.2; plus 2 and divided by 5 that is 13.4, cut to 13, so 65 knots
                // are stored. 100 mph gives 85. A missing or negative number never gets here and
                // leaves wind and level alone.
                pos.wind = mphToKnots(mph);
                pos.level = HurPos::getLevel(pos.wind);
            }
        } else if (StrLib::equal(w, "$$") || (StrLib::equal(w, "REPEAT") && pos.lat != FM) ||
                   (StrLib::equal(p, "NEXT") && StrLib::equal(w, "ADVISORY")) ||
                   (StrLib::equal(p, "DISCUSSION") && StrLib::equal(w, "AND"))) {
            // REPEAT counts as an end only once a latitude is known; before that, reading goes on
            // in search of the position.
            stop = true;
        }
        if (stop)
            break;
        StrLib::copy(p, sizeof p, w);
    }
    return end();
}

namespace {

// Words of a title beginning ("TROPICAL STORM" has two).
int wordsIn(char const* text) {
    // Counts blanks, so the title texts must have single blanks between their words and none at
    // the ends.
    int n = 1;
    for (char const* c = text; *c; ++c)
        n += *c == ' ';
    return n;
}

bool isSeparator(char const* line) { return startsWith(line, "**"); }

} // namespace

// Up to the line FORECAST POSITIONS only titles and end marks matter. After it, each line must be
// a table row, and the first one that isn't ends the product.
int HurFile::parseDiscussion(HurData& data) {
    begin(data, "Processing Discussion\n", "========= DISCUSSION ==========\n", false);
    HurPos& pos = data.pos;
    char line[PARSE_LINE];
    bool table = false;
    int numFore = 0;
    while (getLine(line, sizeof line) > 0) {
        trimEnd(line);
        // Done before the line is interpreted, so that the date line above the table is known when
        // completeDate() needs it for the rows.
        noteLine(line);
        if (startsWith(line, "FORECAST POSITIONS")) {
            // The column heading (or the blank line before the table).
            getLine(line, sizeof line);
            table = true;
            continue;
        }
        bool titled = false;
        for (auto const& t : discussionTitles) {
            if (!istartsWith(line, t.start))
                continue;
            // One "%*s " per title word, then the form: TROPICAL STORM makes "%*s %*s %19s
            // DISCUSSION %*s %9s". Three words take 12 characters and the longest form 31, which
            // fits in 60; check this when adding titles or forms.
            char format[60] = "";
            for (int k = wordsIn(t.start); k > 0; --k)
                StrLib::append(format, sizeof format, "%*s ");
            int len = StrLib::length(format);
            for (char const* form : discussionForms) {
                char name[HurPos::NAME_SIZE] = "", number[HurPos::NUM_SIZE] = "";
                // Cuts the pattern back to its title words, or each form would be appended to the
                // one before.
                format[len] = 0;
                StrLib::append(format, sizeof format, form);
                if (std::sscanf(line, format, name, number) != 2)
                    continue;
                StrLib::upCase(name);
                data.setName(name);
                pos.type = t.type;
                if (std::sscanf(number, "%9[0-9ABC]", pos.num) != 1)
                    pos.num[0] = 0;
                titled = true;
                break;
            }
            break;
        }
        if (titled)
            continue;
        if (isSeparator(line)) {
            // The separator is handed back because the framer needs it for the next product. A
            // "$$" belongs to this product and is simply consumed.
            keepLine(line);
            break;
        }
        if (startsWith(line, "$$"))
            break;
        if (line[0] == SOH) {
            keepLine("\001");
            break;
        }
        if (!table)
            continue;
        int day = M, hhmm = M;
        float lat = FM, lon = FM, wind = FM;
        char latLetter = 0, lonLetter = 0;
        char rest[PARSE_LINE] = "";
        if (startsWith(line, "INIT")) {
            // "INIT 23/0300Z 25.3N 80.1W 65 KT" yields seven values up to the wind; %*s takes the
            // Z. The remark after it is optional, so 7 is enough, and a shorter row changes
            // nothing.
            int n = std::sscanf(line, "%*s %d/%d%*s %f%c %f%c %f %199[^\n]", &day, &hhmm, &lat, &latLetter,
                                &lon, &lonLetter, &wind, rest);
            if (n >= 7) {
                completeDate(pos.date, day, hhmm);
                pos.lat = finite(latLetter == 'S' ? -lat : lat);
                pos.lon = finite(lonLetter == 'W' ? -lon : lon);
                pos.wind = finite(wind);
                pos.level = HurPos::getLevel(wind);
                Vyk::outDebug(1, "INIT %2.2d/%2.2d %5.1f %6.1f %3.0f\n", pos.date.day, pos.date.hour, pos.lat,
                              pos.lon, pos.wind);
            }
            continue;
        }
        char lead[PREV_SIZE] = "";
        // Fits rows with a word between the lead and the date, "12HR VT 23/1200Z 26.1N ...". On a
        // row without it, %*s swallows the date and the scan stops after two values, so the second
        // form is tried.
        int n = std::sscanf(line, "%19s %*s %d/%d%*s %f%c %f%c %f %199[^\n]", lead, &day, &hhmm, &lat,
                            &latLetter, &lon, &lonLetter, &wind, rest);
        if (n < 5) {
            rest[0] = 0;
            n = std::sscanf(line, "%19s %d/%d%*s %f%c %f%c %f %199[^\n]", lead, &day, &hhmm, &lat, &latLetter,
                            &lon, &lonLetter, &wind, rest);
        }
        if (n < 5)
            break;
        // Rows beyond the last slot are read and dropped, so the loop still runs to the end of the
        // table.
        if (numFore >= HurData::MAX_FORE)
            continue;
        HurPos& f = data.fore[numFore++];
        f.init();
        StrLib::copy(f.name, HurPos::NAME_SIZE, data.name);
        f.basin = pos.basin;
        f.type = pos.type;
        // The remark after the wind may change the type for this row alone. SUB is tested last and
        // wins if both words occur.
        if (StrLib::contains(rest, "EXTRA"))
            f.type = HurPos::EXTRATROPICAL;
        if (StrLib::contains(rest, "SUB"))
            f.type = HurPos::SUBTROPICAL;
        // "12HR" becomes "+12", "120H" becomes "+120" and "6H" becomes "+06". The remainder by
        // 1000 holds the number to three digits, so the label stays short.
        std::snprintf(f.num, sizeof f.num, "+%2.2d", static_cast<int>(std::strtol(lead, nullptr, 10) % 1000));
        completeDate(f.date, day, hhmm);
        if (n >= 6)
            f.lat = finite(latLetter == 'S' ? -lat : lat);
        if (n >= 7)
            f.lon = finite(lonLetter == 'W' ? -lon : lon);
        // n tells how far the row could be read: 7 includes the longitude with its letter, 8 the
        // wind. What wasn't reached stays as f.init() left it.
        if (n >= 8) {
            f.wind = finite(wind);
            f.level = HurPos::getLevel(wind);
        }
        Vyk::outDebug(1, "FORE %2.2d/%2.2d %5.1f %6.1f %3.0f\n", f.date.day, f.date.hour, f.lat, f.lon,
                      f.wind);
    }
    data.numFore = numFore;
    return end();
}

// Each line is tested for a title, the warning position, a forecast lead and an end mark, in that
// order. readPosition() reads further lines into the same buffer, so the tests after it see the
// last line it read.
int HurFile::parseWarning(HurData& data) {
    begin(data, "Processing Warning\n", "========= WARNING ==========\n", true);
    HurPos& pos = data.pos;
    char line[PARSE_LINE];
    int numFore = data.numFore = 0;
    // A position line and, within `lines` further lines, its wind; the last line read stays.
    auto readPosition = [this, &line](HurPos& at, int lines) {
        if (getLine(line, sizeof line) <= 0)
            return false;
        trimEnd(line);
        char copy[PARSE_LINE];
        StrLib::copy(copy, sizeof copy, line);
        int day = M, hour = M;
        float lat = FM, lon = FM;
        bool found = scanWarningPosition(copy, day, hour, lat, lon);
        if (found) {
            // Warning lines aren't passed to noteLine(), so baseDate() is the file's date here. If
            // the day and hour don't fit, the position is still stored and only the date is left
            // alone.
            Date d = baseDate();
            if (d.adjustMinute(day, hour, 0)) {
                d.setSecond(0);
                at.date = d;
            }
            at.lat = lat;
            at.lon = lon;
        }
        // The search runs even when the position line didn't fit, so the analysed position can get
        // a wind without coordinates. It ends at the first MAX SUSTAINED line or after the given
        // number of lines.
        for (int k = 0; k < lines; ++k) {
            if (getLine(line, sizeof line) <= 0)
                break;
            trimEnd(line);
            if (scanMaxWind(line, at.wind)) {
                at.level = HurPos::getLevel(at.wind);
                break;
            }
        }
        return found;
    };
    while (getLine(line, sizeof line) > 0) {
        trimEnd(line);
        int o = getOff(line);
        // The titles are compared three characters past the offset, and this keeps that place
        // inside the text.
        if (StrLib::length(line) > o + 3) {
            for (auto const& t : warningTitles) {
                if (std::strncmp(line + o + 3, t.title, t.compared) != 0)
                    continue;
                char name[HurPos::NAME_SIZE] = "", number[HurPos::NUM_SIZE] = "";
                // "1. TYPHOON 05W (IAN) WARNING NR 012" gives "IAN)" and "012"; the bracket is
                // taken off below and cleanNum() makes the number "12".
                int n = std::sscanf(line, t.scan, name, number);
                bool afterBracket = std::strchr(t.scan, '(') != nullptr;
                if (n < 2 && t.otherScan) {
                    n = std::sscanf(line, t.otherScan, name, number);
                    afterBracket = false;
                }
                // If NR itself landed in number, one word more stands before it, so the line is
                // scanned again with an extra word skipped.
                if (n == 2 && StrLib::equal(t.title, "TYPHOON") && StrLib::equal(number, "NR"))
                    n = std::sscanf(line, "%*s %*s %*s (%19s %*s %*s %*s %9s", name, number);
                if (n < 2)
                    continue;
                int len = StrLib::length(name);
                if (afterBracket && len > 0 && name[len - 1] == ')')
                    name[len - 1] = 0;
                cleanNum(number);
                data.setName(name);
                StrLib::copy(pos.num, HurPos::NUM_SIZE, number);
                pos.type = t.type;
            }
        }
        if (startsWith(line + o, "WARNING POSITION")) {
            readPosition(pos, 7);
            Vyk::outDebug(1, "INIT %2.2d/%2.2d %5.1f %6.1f %3.0f\n", pos.date.day, pos.date.hour, pos.lat,
                          pos.lon, pos.wind);
            // readPosition() has replaced the line, so its offset must be taken again before the
            // leads are compared.
            o = getOff(line);
        }
        for (auto const& lead : warningLeads) {
            if (numFore >= HurData::MAX_FORE || !startsWith(line + o, lead.text))
                continue;
            HurPos f;
            StrLib::copy(f.num, HurPos::NUM_SIZE, lead.num);
            StrLib::copy(f.name, HurPos::NAME_SIZE, data.name);
            f.basin = pos.basin;
            f.type = pos.type;
            bool found = readPosition(f, 5);
            // Only a lead with a readable position takes a slot, so the slots stay filled without
            // gaps and numFore counts just those.
            if (found) {
                data.fore[numFore++] = f;
                Vyk::outDebug(1, "FORE %2.2d/%2.2d %5.1f %6.1f %3.0f\n", f.date.day, f.date.hour, f.lat,
                              f.lon, f.wind);
            }
            o = getOff(line);
            break;
        }
        if (isSeparator(line)) {
            keepLine(line);
            break;
        }
        if (startsWith(line, "REMARKS"))
            break;
        if (line[0] == SOH) {
            // Only the bare SOH is handed back, the same form nextWord() leaves for read().
            keepLine("\001");
            break;
        }
    }
    data.numFore = numFore;
    return end();
}

} // namespace VYK
