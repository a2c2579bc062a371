/*
 * Splits a text of bulletins into coded parts by scanning it line by line for type words, day-hour
 * groups and end marks. After open or rewind has cleared the buffered lines, repeated calls of
 * read go through the file: readLine fills the line buffer and read treats its content as heading,
 * start, continuation or end of a part. The end often shows only in the line behind it, so that
 * line stays buffered for the next call. The file's date and the day and hour of the last heading
 * also outlive a call and together date the parts that follow.
 */
#include "upperair/UpaWmoFile.h"

#include "core/Const.h"
#include "core/Filename.h"
#include "core/StrLib.h"
#include "core/Vyk.h"
#include "upperair/UpaWmoData.h"

#include <cstdio>
#include <cstring>

namespace VYK {

namespace {

constexpr int M = Const::MISS;
// The field width 25 in takeHeading depends on this size.
constexpr int TOKEN_SIZE = 26; // 25 characters
constexpr char SOH = 1;

inline bool isBlank(char c) { return c == ' ' || c == '\t'; }

// Rows without the second flag match only at the start of a line.
struct TypeWord {
    char const* word;
    int type;
    bool second; // also recognised as the second token of a line
};
// In the order in which a line is tested.
TypeWord const typeWords[] = {
    {"TTAA", UpaWmoData::TTAA, true},  {"TTBB", UpaWmoData::TTBB, true},  {"TTCC", UpaWmoData::TTCC, true},
    {"TTDD", UpaWmoData::TTDD, true},  {"PPAA", UpaWmoData::PPAA, true},  {"PPBB", UpaWmoData::PPBB, true},
    {"PPDD", UpaWmoData::PPDD, true},  {"UUAA", UpaWmoData::UUAA, false}, {"UUBB", UpaWmoData::UUBB, false},
    {"UUCC", UpaWmoData::UUCC, false}, {"UUDD", UpaWmoData::UUDD, false}, {"IIAA", UpaWmoData::IIAA, false},
    {"IIBB", UpaWmoData::IIBB, false}, {"IICC", UpaWmoData::IICC, false}, {"IIDD", UpaWmoData::IIDD, false},
    {"EEBB", UpaWmoData::EEBB, false}, {"EEDD", UpaWmoData::EEDD, false},
};

// The first two blank-separated tokens of a text and where the text after each token (and
// the blanks behind it) begins.
struct Tokens {
    char t[2][TOKEN_SIZE] = {};
    char const* after[2] = {nullptr, nullptr};
    int n = 0;

    // n ends as 0, 1 or 2, where 2 means two or more tokens. A token over 25 characters is cut in
    // t, but the scan still passes all of it, so after stays right. The after pointers lead into s
    // and must not be used once that buffer is refilled.
    explicit Tokens(char const* s) {
        while (n < 2) {
            while (isBlank(*s))
                ++s;
            if (!*s)
                break;
            int k = 0;
            while (*s && !isBlank(*s)) {
                if (k < TOKEN_SIZE - 1)
                    t[n][k++] = *s;
                ++s;
            }
            t[n][k] = 0;
            while (isBlank(*s))
                ++s;
            after[n++] = s;
        }
    }
};

bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool fiveDigits(char const* s) {
    if (std::strlen(s) != 5)
        return false;
    for (int i = 0; i < 5; ++i)
        if (!isDigit(s[i]))
            return false;
    return true;
}

// A day-hour group: five characters, the first four digits (the last may be "/").
bool dayHourGroup(char const* s) {
    return std::strlen(s) == 5 && isDigit(s[0]) && isDigit(s[1]) && isDigit(s[2]) && isDigit(s[3]);
}

// Relies on the four UU codes being consecutive in the enum.
bool isUuPart(int type) { return type >= UpaWmoData::UUAA && type <= UpaWmoData::UUDD; }

// The blank goes first so that the last group of one line and the first of the next stay separate.
void appendPiece(UpaWmoData& part, char const* piece) {
    StrLib::append(part.text, UpaWmoData::TEXT_SIZE, " ");
    StrLib::append(part.text, UpaWmoData::TEXT_SIZE, piece);
}

} // namespace

UpaWmoFile::UpaWmoFile() : opened(false), soh(false) {
    init();
    // Until a heading gives a day, the missing value keeps read from adjusting the date of a part.
    day = hour = M;
}

UpaWmoFile::UpaWmoFile(char const* name) : UpaWmoFile() { open(name); }

UpaWmoFile::~UpaWmoFile() { close(); }

int UpaWmoFile::init() {
    line[0] = 0;
    carry[0] = 0;
    heading[0] = 0;
    return 1;
}

int UpaWmoFile::open(char const* name) {
    opened = false;
    if (!StrLib::valid(name) || !file.openPlain(name, "r"))
        return 0;
    // A line left over from the file read before would otherwise be handed out as part of this
    // one.
    line[0] = carry[0] = 0;
    nulRun = 0;
    opened = true;
    return 1;
}

int UpaWmoFile::open(Filename& name) {
    // This date is the base to which read applies the day and hour of a heading.
    name.getDate(date);
    return open(name.getName());
}

int UpaWmoFile::rewind() {
    file.rewind();
    line[0] = carry[0] = 0;
    nulRun = 0;
    return 1;
}

int UpaWmoFile::close() {
    file.close();
    return 1;
}

int UpaWmoFile::setDate(Date const& d) {
    date = d;
    return 1;
}

int UpaWmoFile::getDate(Date& d) const {
    d = date;
    return 1;
}

int UpaWmoFile::checkType(char const* name) {
    File f;
    if (!StrLib::valid(name) || !f.openPlain(name, "r"))
        return -1;
    char token[10];
    f.scanf("%9s", token);
    return 0;
}

// A line read but not yet taken (the part that ended the one before, at the end of a file
// without a final line end) is still to come.
bool UpaWmoFile::atEnd() {
    return !line[0] && !carry[0] &&
           (!opened || !file.isOpen() || file.endFile() || nulRun > File::MAX_NUL_RUN);
}

// One line into `line`; false when nothing was left. A line longer than the room is broken
// at its last blank and the rest comes as the next line.
bool UpaWmoFile::readLine(bool cleanIt) {
    int k = StrLib::length(carry);
    std::memcpy(line, carry, static_cast<size_t>(k) + 1);
    carry[0] = 0;
    FILE* fp = opened && file.isOpen() ? file.getFP() : nullptr;
    // Separates an empty line, which counts as read, from the end of the input, where neither
    // carry nor the file gave anything.
    bool got = k > 0;
    int c = 0;
    while (fp && k < LINE_SIZE - 1 && (c = getc(fp)) != EOF) {
        got = true;
        if (c == '\n')
            break;
        line[k++] = static_cast<char>(c);
    }
    line[k] = 0;
    if (!got || File::endlessNul(line, k, nulRun, "UpaWmoFile"))
        return false;
    // With the buffer full at 1023 characters, one more is looked at: a line end there means the
    // line fitted exactly and is used up, anything else is put back. What follows the last blank
    // then moves to carry; without a blank the line stays whole and the next call goes on behind
    // it.
    if (k == LINE_SIZE - 1 && fp && c != '\n') {
        int next = getc(fp);
        if (next != EOF && next != '\n')
            ungetc(next, fp);
        int b = k;
        while (b > 0 && !isBlank(line[b - 1]))
            --b;
        if (next != EOF && next != '\n' && b > 0) {
            StrLib::copy(carry, LINE_SIZE, line + b);
            line[b] = 0;
        }
    }
    Vyk::outDebug(4, "LINE:%s\n", line);
    // The start of a product is seen before cleaning, which turns control characters into
    // blanks: after the first product it arrives behind the end mark of the one before.
    soh = line[0] == SOH || (line[0] && line[1] == SOH);
    if (cleanIt)
        StrLib::clean(line);
    StrLib::trimWS(line);
    return true;
}

// "USXX01 ABCD 120600" gives day 12 and hour 6. If the third word is missing, shorter than four
// characters or not numeric, the previous day and hour stay in force.
int UpaWmoFile::takeHeading(char const* text) {
    StrLib::copy(heading, HEADING_SIZE, text);
    StrLib::trimWS(heading);
    char a[TOKEN_SIZE] = "", b[TOKEN_SIZE] = "", c[TOKEN_SIZE] = "";
    std::sscanf(text, "%25s %25s %25s", a, b, c);
    int dd, hh;
    if (std::strlen(c) >= 4 && std::sscanf(c, "%2d%2d", &dd, &hh) == 2) {
        day = dd;
        hour = hh;
    }
    return 1;
}

int UpaWmoFile::read(UpaWmoData& part) {
    if (atEnd())
        return 0;
    part.init();
    // A line kept by the call before is worked through from its beginning, type word included; a
    // new one is read only if none is left.
    if (!line[0] && !readLine(false)) {
        line[0] = 0;
        part.text[0] = 0;
        StrLib::append(part.text, UpaWmoData::TEXT_SIZE, " ");
        return 1;
    }
    // 0 until the part has started, above 0 while it takes lines, -1 after a line with a single
    // token and -2 after an end mark; a negative state ends the part.
    int state = 0;
    // A type found but not yet used by start. It outlasts its line, so a type word standing alone
    // applies to the groups on the next line.
    int detected = 0;
    // Tells whether the current line is already in the text, since several of the tests below can
    // apply to one line.
    bool appended = false;

    auto start = [&](char const* rest, char const* ident) {
        part.type = detected;
        StrLib::copy(part.text, UpaWmoData::TEXT_SIZE, rest);
        StrLib::copy(part.id, UpaWmoData::ID_SIZE, ident);
        StrLib::copy(part.heading, UpaWmoData::HEADING_SIZE, heading);
        part.date = date;
        if (day != M)
            part.date.adjustHour(day, hour);
        Vyk::outDebug(4, "REP: %d %d %d\n", part.type, state, appended ? 1 : 0);
        state = 1;
        detected = 0;
        appended = true;
    };
    // The next line, cleaned; false at the end of the file.
    auto next = [&]() {
        if (readLine(true))
            return true;
        line[0] = 0;
        return false;
    };

    for (;;) {
        Tokens tok(line);
        Vyk::outDebug(4, "STR: %s %s\n", tok.t[0], tok.t[1]);

        if (tok.n == 0) {
            if (!next())
                break;
            continue;
        }
        if (soh) {
            // Cleared here because readLine leaves soh as it is when nothing more can be read. The
            // heading is the second line after this one.
            soh = false;
            next();
            if (!next())
                break;
            takeHeading(line);
            detected = 0;
            if (!next())
                break;
            continue;
        }
        if (std::strncmp(line, "** ", 3) == 0) {
            soh = false;
            takeHeading(line + 3);
            detected = 0;
            if (!next())
                break;
            continue;
        }

        char const* rest = line;
        // The first matching row wins. "ABCD TTAA 61001 10393" matches at the second token, so
        // rest becomes "61001 10393" and the tokens are taken again from there.
        for (TypeWord const& w : typeWords) {
            int at = StrLib::equal(tok.t[0], w.word)                             ? 0
                     : w.second && tok.n == 2 && StrLib::equal(tok.t[1], w.word) ? 1
                                                                                 : -1;
            if (at < 0)
                continue;
            rest = tok.after[at];
            detected = w.type;
            break;
        }
        if (rest != line)
            tok = Tokens(rest);

        // The line with the new type word stays in the buffer, and the next call detects the type
        // again.
        if (detected != 0 && state > 0)
            break;

        // start clears detected, so later lines of a part take their type from the part itself.
        int partType = detected ? detected : part.type;
        if (tok.n == 2) {
            appended = false;
            if (isUuPart(partType)) {
                Vyk::outDebug(4, "STR-S: %d %d %d %s %s\n", partType, state, 0, tok.t[0], tok.t[1]);
                // In these parts the first token becomes the station, and no day-hour group is
                // needed to start.
                if (state == 0) {
                    start(rest, tok.t[0]);
                } else {
                    appendPiece(part, rest);
                    ++state;
                    appended = true;
                }
            }
        } else {
            appended = false;
            Vyk::outDebug(4, "ERR-2: %d %d %d\n", partType, state, 0);
            // A single token still belongs to the part but closes it; before the start such a line
            // is passed over.
            if (state > 0) {
                appendPiece(part, line);
                appended = true;
                state = -1;
            }
        }

        if (tok.n == 2 && dayHourGroup(tok.t[0]) && fiveDigits(tok.t[1])) {
            Vyk::outDebug(4, "STR-5: %d %d %d %s %s\n", partType, state, appended ? 1 : 0, tok.t[0],
                          tok.t[1]);
            // "TTAA 61001 10393 99012" starts a part with the id "10393" and the text "61001 10393
            // 99012"; the type word is left out.
            if (state == 0 && detected != 0) {
                start(rest, tok.t[1]);
            } else if (state > 0) {
                if (!appended) {
                    appendPiece(part, rest);
                    appended = true;
                }
                ++state;
            }
        }

        int len = StrLib::length(rest);
        char last = len > 0 ? rest[len - 1] : 0;
        if (state != 0 && (last == ';' || last == '=')) {
            Vyk::outDebug(4, last == '=' ? "STR-=: %d %d %d\n" : "STR-;: %d %d %d\n", part.type, state,
                          appended ? 1 : 0);
            if (!appended)
                appendPiece(part, rest);
            // The end mark closes the part unless the line behind it begins with the 333 section,
            // which puts the state back above 0 and goes on with the same part.
            state = -2;
            if (!next())
                break;
            if (std::strncmp(line, "  333", 5) == 0) {
                state = 2;
                continue;
            }
            break;
        }

        // Lines without a leading day-hour group, the usual continuation, are added here.
        if (!appended && state > 0) {
            Vyk::outDebug(4, "NOT-D: %d %d %d\n", part.type, state, 0);
            appendPiece(part, rest);
            ++state;
            if (!next())
                break;
            continue;
        }
        Vyk::outDebug(4, "%d:%d:%d:%s\n", part.type, state, appended ? 1 : 0, line);
        // next has to run before the state is tested: the current line is used up, and leaving it
        // in the buffer would give it to the following call a second time.
        if (!next() || state < 0)
            break;
    }

    int len = StrLib::length(part.text);
    // Only a mark at the very end is removed; one followed by a 333 section stays inside the text.
    // When no part was found, the blank added below is the whole text and the type remains 0.
    if (len > 0 && (part.text[len - 1] == '=' || part.text[len - 1] == ';'))
        part.text[len - 1] = ' ';
    StrLib::append(part.text, UpaWmoData::TEXT_SIZE, " ");
    Vyk::outDebug(3, "DATA: %d %s\n\n", part.type, part.text);
    return 1;
}

} // namespace VYK
