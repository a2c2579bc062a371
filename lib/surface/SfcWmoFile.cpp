#include "surface/SfcWmoFile.h"

#include "core/Const.h"
#include "core/Filename.h"
#include "core/StrLib.h"
#include "core/Vyk.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace VYK {

namespace {

inline bool isSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
inline bool isDigit(char c) { return c >= '0' && c <= '9'; }
inline bool isLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

bool allDigits(char const* s) {
    if (!*s)
        return false;
    for (; *s; ++s)
        if (!isDigit(*s))
            return false;
    return true;
}

bool startsWith(char const* s, char const* prefix) {
    return std::strncmp(s, prefix, std::strlen(prefix)) == 0;
}

// The indicator that may follow the heading's time (retard RRx, correction CCx, amendment
// AAx): three letters as the fourth word, else nothing.
void indicatorOf(char const* heading, char (&bbb)[4]) {
    bbb[0] = 0;
    char const* s = heading;
    for (int word = 0; word < 3; ++word) {
        while (isSpace(*s))
            ++s;
        while (*s && !isSpace(*s))
            ++s;
    }
    while (isSpace(*s))
        ++s;
    for (int k = 0; k < 3; ++k)
        if (s[k] < 'A' || s[k] > 'Z')
            return;
    if (s[3] && !isSpace(s[3]))
        return;
    StrLib::copy(bbb, sizeof bbb, s, 3);
}

// The first three words of a line, each of at most WORD characters; a longer word goes on as
// the next word, so that a run-on group never spills into a buffer.
struct Words {
    static constexpr int WORD = 9;
    char w[3][WORD + 1] = {};
    int len[3] = {};
    int n = 0;

    explicit Words(char const* s) {
        while (n < 3) {
            while (isSpace(*s))
                ++s;
            if (!*s)
                break;
            int k = 0;
            while (k < WORD && s[k] && !isSpace(s[k])) {
                w[n][k] = s[k];
                ++k;
            }
            w[n][k] = 0;
            len[n] = k;
            s += k;
            ++n;
        }
    }
    bool is(int i, char const* word) const { return std::strcmp(w[i], word) == 0; }
};

// Heading shapes as character classes (u upper-case letter, d digit); the marked form holds
// the heading after its first three characters.
struct Shape {
    char const* pattern;
    int skip;
    char const* debug;
};
Shape const shapes[] = {
    {"uuuudd uuuu dddddd", 0, "WMO: %s - %d %d %d\n"},
    {"uuuu uuuu dddddd", 0, "WMO: %s - %d %d %d\n"},
    {"** uu", 3, "WMO* %s - %d %d %d\n"},
};

struct Code {
    char const* word;
    int value;
};

// Default report type by the heading's data type (TT).
Code const headingTypes[] = {{"SA", 1}, {"SI", 5}, {"SM", 5}, {"SN", 5}, {"SS", 5}};

// Region by the heading's TTAA; everything else is "other".
Code const headingRegions[] = {
    {"SACN", 2}, {"SPCN", 2}, {"SAMX", 3}, {"SAUS", 1}, {"SAUE", 1}, {"SAUM", 1}, {"SAUW", 1},
    {"SAUC", 1}, {"SACA", 1}, {"SAXX", 1}, {"SAHW", 1}, {"SAPA", 1}, {"SAPQ", 1}, {"SAAK", 1},
};

// A line of this one word announces the type of the reports that follow.
Code const typeLines[] = {{"METAR", 1}, {"SPECI", 2}, {"BBXX", 6}, {"OOXX", 9}};
// These followed by one five-character group do the same and keep the group.
Code const groupTypeLines[] = {{"AAXX", 5}, {"BBXX", 6}, {"CMAN", 10}};

// Words that start a report by themselves, and the word that holds the station.
struct StartWord {
    char const* word;
    int format;
    int stationWord; // 1 second word, 2 third word
    bool correction; // "COR" may stand before the station
};
StartWord const startWords[] = {
    {"METAR", 1, 1, true}, {"SPECI", 2, 1, true}, {"LWIS", 1, 1, true},   {"AAXX", 5, 1, false},
    {"BBXX", 6, 1, false}, {"ZZYY", 8, 1, false}, {"CMAN", 10, 2, false},
};

// Second words that mark an SAO report, with its format.
Code const saoWords[] = {{"SA", 3}, {"RS", 3},  {"SP", 4},   {"USP", 4},
                         {"SM", 3}, {"NIL", 3}, {"NIL=", 3}, {"AMOS", 3}};

// A start line that begins with its own type word carries it already.
char const* const ownTypeWords[] = {"METAR", "SPECI", "LWISI", "AAXX", "BBXX", "OOXX", "ZZYY", "CMAN"};

// Stations that place a report of an "other" bulletin in the USA or in Canada.
Code const stationRegions[] = {{"K", 1},  {"PA", 1}, {"PH", 1}, {"PG", 1}, {"PK", 1},
                               {"PT", 1}, {"TJ", 1}, {"TI", 1}, {"C", 2}};

template <int N> Code const* findWord(Code const (&table)[N], char const* word) {
    for (Code const& c : table)
        if (std::strcmp(c.word, word) == 0)
            return &c;
    return nullptr;
}

template <int N> Code const* findPrefix(Code const (&table)[N], char const* text) {
    for (Code const& c : table)
        if (startsWith(text, c.word))
            return &c;
    return nullptr;
}

} // namespace

SfcWmoFile::SfcWmoFile() : opened(false) { init(); }

SfcWmoFile::SfcWmoFile(char const* name) : SfcWmoFile() { open(name); }

SfcWmoFile::~SfcWmoFile() { close(); }

int SfcWmoFile::init() {
    header[0] = 0;
    bbb[0] = 0;
    line[0] = 0;
    station[0] = 0;
    typeWord[0] = 0;
    secondWord[0] = 0;
    region = 0;
    defaultType = 0;
    day = hour = minute = Const::MISS;
    lineType = 0;
    return 1;
}

int SfcWmoFile::open(char const* name) {
    close();
    init();
    opened = file.openPlain(name, "r") != 0;
    blockAt = blockEnd = 0;
    nulRun = 0;
    return opened ? 1 : 0;
}

int SfcWmoFile::open(Filename& name) {
    Date d;
    name.getDate(d);
    int ok = open(name.getName());
    date = d;
    return ok;
}

bool SfcWmoFile::isOpen() const { return opened; }

int SfcWmoFile::rewind() {
    if (!opened)
        return 0;
    init();
    blockAt = blockEnd = 0;
    return file.rewind();
}

int SfcWmoFile::close() {
    if (opened)
        file.close();
    opened = false;
    return 1;
}

int SfcWmoFile::getDate(Date& d) const {
    d = date;
    return 1;
}

int SfcWmoFile::setDate(Date const& d) {
    date = d;
    return 1;
}

int SfcWmoFile::checkType(char const* name) {
    File f;
    if (!f.openPlain(name, "r"))
        return -1;
    char word[32];
    f.getLine(word, sizeof word);
    return 0;
}

int SfcWmoFile::checkHeader(char const* text) {
    if (!text || !*text)
        return 0;
    Shape const* shape = nullptr;
    for (Shape const& s : shapes)
        if (StrLib::check(text, s.pattern)) {
            shape = &s;
            break;
        }
    if (!shape)
        return 0;
    StrLib::copy(header, sizeof header, text + shape->skip, 18);
    indicatorOf(text + shape->skip, bbb);
    day = hour = minute = Const::MISS;
    std::sscanf(header, "%*s %*s %2d%2d%2d", &day, &hour, &minute);
    Vyk::outDebug(3, shape->debug, header, day, hour, minute);
    typeWord[0] = 0;
    secondWord[0] = 0;
    char tt[3] = {header[0], header[1], 0};
    if (Code const* c = findWord(headingTypes, tt))
        defaultType = c->value;
    char ttaa[5] = {};
    StrLib::copy(ttaa, sizeof ttaa, header, 4);
    Code const* r = findWord(headingRegions, ttaa);
    region = r ? r->value : SfcWmoData::OTHER;
    return 1;
}

int SfcWmoFile::checkStart(char const* text) {
    lineType = 0;
    if (!text || !*text)
        return -1;
    Words words(text);
    if (words.n == 0)
        return -1;

    // Lines that only announce the type of the reports below them.
    if (words.n == 1 || (words.n == 2 && words.is(0, "METAR"))) {
        Code const* c = words.n == 1 ? findWord(typeLines, words.w[0]) : &typeLines[0];
        if (c) {
            defaultType = c->value;
            StrLib::copy(typeWord, sizeof typeWord, c->word);
            return 0;
        }
    }
    if (words.n == 2 && words.len[1] == 5) {
        if (Code const* c = findWord(groupTypeLines, words.w[0])) {
            defaultType = c->value;
            StrLib::copy(typeWord, sizeof typeWord, c->word);
            StrLib::copy(secondWord, sizeof secondWord, words.w[1]);
            return 0;
        }
    }
    if (words.n == 3 && words.w[0][0] == '*')
        return -1;

    lineType = defaultType;
    StartWord const* start = nullptr;
    for (StartWord const& s : startWords)
        if (words.is(0, s.word)) {
            start = &s;
            break;
        }

    // An SAO report names its station first and its kind second. A correction "COR" in
    // second place marks one too, but not after a word that starts a report by itself: there
    // it stands before the station of a corrected METAR or SPECI.
    Code const* sao = findWord(saoWords, words.w[1]);
    if (sao || (words.is(1, "COR") && !(start && start->correction))) {
        lineType = sao ? sao->value : 3;
        StrLib::copy(station, sizeof station, words.w[0]);
    } else if (start) {
        lineType = start->format;
        int k = start->stationWord;
        if (start->correction && words.is(1, "COR"))
            k = 2;
        StrLib::copy(station, sizeof station, words.w[k]);
    } else if (defaultType == 1 || defaultType == 2) {
        if (words.len[0] == 7)
            return -1;
        bool timeGroup = words.len[1] > 3 && isDigit(words.w[1][0]) && isDigit(words.w[1][1]) &&
                         isDigit(words.w[1][2]) && isDigit(words.w[1][3]);
        if (words.len[0] == 4 && timeGroup) {
            // Indented lines, the remark words that look like stations and groups that do
            // not begin with a letter go on the report above.
            if ((text[0] == ' ' && text[1] == ' ') || words.is(0, "PCPN") || words.is(0, "TSNO") ||
                !isLetter(words.w[0][0])) {
                lineType = 0;
                return 0;
            }
        } else if (!(words.len[0] == 4 && words.is(1, "RMK"))) {
            lineType = 0;
            return 0;
        }
        StrLib::copy(station, sizeof station, words.w[0]);
    } else if (defaultType >= 5 && defaultType <= 10) {
        // The second group may carry the terminator of a report of two groups ("15108 32966=").
        bool fiveFigures = words.len[1] == 5 || (words.len[1] == 6 && words.w[1][5] == '=');
        bool group = fiveFigures && isDigit(words.w[1][0]) && isDigit(words.w[1][1]);
        if (!group || (defaultType == 5 && words.len[0] != 5)) {
            lineType = 0;
            return 0;
        }
        StrLib::copy(station, sizeof station, words.w[0]);
    } else {
        lineType = 0;
        return 0;
    }
    if (lineType == SfcWmoData::SHIP && allDigits(station))
        lineType = SfcWmoData::BUOY;
    return lineType;
}

int SfcWmoFile::checkEnd(char const* text) {
    if (!text)
        return 1;
    int k = static_cast<int>(std::strlen(text));
    while (k > 0 && isSpace(text[k - 1]))
        --k;
    return k == 0 || text[k - 1] == '=' ? 1 : 0;
}

int SfcWmoFile::getLine(char* buf, int size) {
    constexpr size_t BLOCK = 64 * 1024;
    if (block.size() != BLOCK)
        block.resize(BLOCK);
    int k = 0;
    while (k < size - 1) {
        if (blockAt == blockEnd) {
            int n = file.read(reinterpret_cast<unsigned char*>(block.data()), static_cast<int>(BLOCK));
            if (n <= 0)
                break;
            blockAt = 0;
            blockEnd = static_cast<size_t>(n);
        }
        size_t room = std::min(static_cast<size_t>(size - 1 - k), blockEnd - blockAt);
        char const* from = block.data() + blockAt;
        char const* newline = static_cast<char const*>(std::memchr(from, '\n', room));
        size_t n = newline ? static_cast<size_t>(newline - from) + 1 : room;
        std::memcpy(buf + k, from, n);
        k += static_cast<int>(n);
        blockAt += n;
        if (newline)
            break;
    }
    buf[k] = 0;
    return k;
}

bool SfcWmoFile::inputEnded() { return blockAt == blockEnd && file.endFile(); }

bool SfcWmoFile::nextLine() {
    int n = getLine(line, sizeof line);
    if (n <= 0 || File::endlessNul(line, n, nulRun, "SfcWmoFile")) {
        line[0] = 0;
        return false;
    }
    StrLib::clean(line);
    StrLib::trimWS(line);
    return true;
}

int SfcWmoFile::read(SfcWmoData& report) {
    if (!opened)
        return 0;
    report.data[0] = 0;
    int format = checkStart(line);
    Vyk::outDebug(4, "LINE-%d:%s:\n", format, line);
    while (format <= 0) {
        if (!nextLine())
            return 0;
        if (checkHeader(line))
            continue;
        format = checkStart(line);
        Vyk::outDebug(4, "LINE:%d:%s:\n", format, line);
    }

    bool sao = format == SfcWmoData::SA || format == SfcWmoData::SP;
    bool ownType = false;
    for (char const* w : ownTypeWords)
        ownType = ownType || std::strncmp(line, w, std::strlen(w)) == 0;
    if (typeWord[0] && !ownType && !sao) {
        StrLib::append(report.data, sizeof report.data, typeWord);
        StrLib::append(report.data, sizeof report.data, " ");
    }
    if (secondWord[0]) {
        StrLib::append(report.data, sizeof report.data, secondWord);
        StrLib::append(report.data, sizeof report.data, " ");
    }
    StrLib::append(report.data, sizeof report.data, line);
    StrLib::copy(report.id, sizeof report.id, station);
    StrLib::copy(report.header, sizeof report.header, header);
    StrLib::copy(report.bbb, sizeof report.bbb, bbb);

    bool synop = format >= SfcWmoData::SYNOP && format <= SfcWmoData::CMAN;
    bool ended = checkEnd(line);
    bool followed = false; // the next report's first line stopped the gathering
    for (int n = 0; !ended && n < 4; ++n) {
        if (!nextLine())
            break;
        // A SYNOP ends at its terminator only: bulletins laid out with an empty line after every
        // line would otherwise cut it after its first line and hand out its later lines
        // ("0//// 20270 ...") as reports of their own.
        if (synop && !line[0]) {
            --n;
            continue;
        }
        int next = checkStart(line);
        Vyk::outDebug(4, "LINE+%d:%s:\n", next, line);
        if (!synop && next > 0) {
            followed = true;
            break;
        }
        StrLib::append(report.data, sizeof report.data, " ");
        StrLib::append(report.data, sizeof report.data, line);
        ended = checkEnd(line);
    }
    if (!followed)
        line[0] = 0;

    // The terminator is no part of the report.
    for (int k = static_cast<int>(std::strlen(report.data)) - 1;
         k >= 0 && (report.data[k] == '=' || report.data[k] == ' '); --k)
        if (report.data[k] == '=')
            report.data[k] = ' ';

    if (region == SfcWmoData::OTHER && (format == SfcWmoData::METAR || format == SfcWmoData::SPECI))
        if (Code const* c = findPrefix(stationRegions, report.id))
            region = c->value;

    report.format = format;
    report.region = region;
    report.date = date;
    report.day = day;
    report.hour = hour;
    report.minute = minute;
    // A report cut off by the end of the file may still be arriving: it is handed out once
    // its terminator or the next report is there.
    return ended || followed || !inputEnded() ? 1 : 0;
}

} // namespace VYK
