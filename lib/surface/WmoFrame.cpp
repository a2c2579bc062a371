#include "surface/WmoFrame.h"

#include "core/StrLib.h"

#include <cstring>

namespace VYK {

namespace {

constexpr char SOH = '\x01';
constexpr char ETX = '\x03';

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool isUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Where the line's text ends once blanks and the line end are passed over from the back.
char const* textEnd(char const* line) {
    char const* end = line + std::strlen(line);
    while (end > line && isBlank(end[-1]))
        --end;
    return end;
}

bool isEmpty(char const* line) { return textEnd(line) == line; }

// A line of nothing but an end-of-text character.
bool isEnd(char const* line) {
    while (isBlank(*line))
        ++line;
    return line[0] == ETX && textEnd(line) == line + 1;
}

// A sequence number alone: up to five digits between blanks.
bool isSequence(char const* line) {
    while (*line == ' ')
        ++line;
    char const* end = textEnd(line);
    if (end == line || end - line > 5)
        return false;
    for (char const* c = line; c < end; ++c)
        if (!isDigit(*c))
            return false;
    return true;
}

} // namespace

WmoFrame::WmoFrame() { init(); }

int WmoFrame::init() {
    kind = TEXT;
    afterStart = false;
    betweenProducts = true;
    opens = false;
    heading[0] = 0;
    return 1;
}

bool WmoFrame::isStart(char const* line) {
    if (!line)
        return false;
    if (line[0] == ETX)
        ++line;
    return line[0] == SOH && (line[1] == '\r' || line[1] == '\n' || line[1] == 0);
}

bool WmoFrame::isHeading(char const* line) {
    if (!line)
        return false;
    char const* s = line;
    auto run = [&s](int n, bool (*is)(char)) {
        for (int i = 0; i < n; ++i, ++s)
            if (!is(*s))
                return false;
        return true;
    };
    auto blank = [&s]() {
        if (*s != ' ')
            return false;
        ++s;
        return true;
    };
    if (!run(4, isUpper) || !run(2, isDigit) || !blank() || !run(4, isUpper) || !blank() || !run(6, isDigit))
        return false;
    if (*s == ' ' && isUpper(s[1])) {
        ++s;
        if (!run(3, isUpper))
            return false;
    }
    return s == textEnd(line);
}

int WmoFrame::next(char const* line) {
    if (!line)
        line = "";
    int prev = kind;
    opens = false;
    kind = TEXT;
    if (isStart(line)) {
        kind = START;
        afterStart = true;
        opens = true;
    } else if (prev == START) {
        // A start of heading without its sequence number goes straight to the heading.
        kind = isHeading(line) ? HEADING : SEQUENCE;
    } else if (prev == SEQUENCE && (afterStart || isHeading(line))) {
        kind = HEADING;
        opens = !afterStart;
    } else if (std::strncmp(line, "** ", 3) == 0 || isHeading(line)) {
        kind = HEADING;
        afterStart = false;
        opens = true;
    } else if (isEnd(line)) {
        kind = END;
    } else if (betweenProducts && isSequence(line)) {
        kind = SEQUENCE;
        afterStart = false;
    }

    if (kind == HEADING) {
        char const* text = std::strncmp(line, "** ", 3) == 0 ? line + 3 : line;
        char const* end = textEnd(text);
        if (text != line)
            while (end > text && (end[-1] == '*' || isBlank(end[-1])))
                --end;
        StrLib::copy(heading, HEADING_SIZE, text, static_cast<int>(end - text));
        StrLib::trimWS(heading);
    }
    // Between products: at the start of the file, after an end of text or the end of a
    // product's text, across empty lines and the framing before a heading.
    if (kind == END || std::strncmp(line, "$$", 2) == 0)
        betweenProducts = true;
    else if (kind == HEADING || (kind == TEXT && !isEmpty(line)))
        betweenProducts = false;
    return kind;
}

} // namespace VYK
