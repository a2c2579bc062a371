#include "surface/MetarFile.h"

#include "core/Filename.h"
#include "core/StrLib.h"
#include "core/String.h"

#include <cstring>

namespace VYK {

namespace {

// The leading words of a line, each cut to 9 characters; missing words are empty.
struct Words {
    static constexpr int MAX = 6;
    char word[MAX][10] = {};
    int count = 0;

    explicit Words(char const* s) {
        while (s && *s && count < MAX) {
            while (*s == ' ' || (*s >= '\t' && *s <= '\r'))
                ++s;
            if (!*s)
                break;
            int n = 0;
            for (; *s && *s != ' ' && !(*s >= '\t' && *s <= '\r'); ++s)
                if (n < 9)
                    word[count][n++] = *s;
            word[count++][n] = 0;
        }
    }
    char const* at(int i) const { return i < MAX ? word[i] : ""; }
};

inline bool isLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
inline bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The second word of a report's first line is its time group (121753Z) or, for a report
// without one, its wind group, whose first characters may be VRB or a variable-direction E/V.
bool timeOrWind(char const* w) {
    static char const* const alsoAllowed[] = {"EV", "R", "B", ""};
    if (StrLib::equal(w, "METAR"))
        return true;
    for (int k = 0; k < 4; ++k)
        if (!isDigit(w[k]) && !(w[k] && std::strchr(alsoAllowed[k], w[k])))
            return false;
    return true;
}

} // namespace

MetarFile::MetarFile() : reportKind(0), opened(false), pending(0), lastKind(0) {
    header[0] = 0;
    line[0] = 0;
}

MetarFile::MetarFile(Filename& name) : MetarFile() { open(name); }

MetarFile::~MetarFile() { close(); }

int MetarFile::init() { return 1; }

int MetarFile::open(Filename& name) { return open(name.getName()); }

int MetarFile::open(char const* name) {
    close();
    // A selected file name may come from a directory listing: never a command or a URL.
    opened = file.openPlain(name, "r") == 1;
    pending = 0;
    line[0] = 0;
    return opened ? 1 : 0;
}

bool MetarFile::isOpen() const { return opened; }

int MetarFile::rewind() {
    pending = 0;
    return file.rewind();
}

int MetarFile::close() {
    if (file.isOpen())
        file.close();
    opened = false;
    return 1;
}

char const* MetarFile::getHeader() const { return header; }

int MetarFile::getKind() const { return lastKind; }

int MetarFile::checkType(char const* text) {
    Words w(text);
    if (w.count == 0)
        return -1;
    if (w.count >= 2 && w.word[0][0] == '*')
        return -1; // ingest separator
    if (w.count == 1) {
        if (StrLib::equal(w.word[0], "METAR"))
            reportKind = 1;
        else if (StrLib::equal(w.word[0], "SPECI"))
            reportKind = 2;
        return 0;
    }

    // `at` is the index of the word that stands as first word; a leading METAR, SPECI or
    // LWIS is stepped over.
    int at = 0;
    int r = 0;
    bool afterWord = false; // a leading METAR, SPECI or LWIS was stepped over
    bool lwisRule = false;  // after METAR, SPECI LWIS or LWIS: station words of 7 characters are no report
    if (StrLib::equal(w.at(at), "METAR")) {
        ++at;
        r = 1;
    }
    if (StrLib::equal(w.at(at), "SPECI")) {
        ++at;
        r = 2;
        afterWord = true;
        if (StrLib::equal(w.at(at), "LWIS")) {
            ++at;
            lwisRule = true;
        }
    } else if (StrLib::equal(w.at(at), "LWIS")) {
        ++at;
        afterWord = lwisRule = true;
    } else if (r == 1) {
        afterWord = lwisRule = true;
    }

    char const* first = w.at(at);
    char const* second = w.at(at + 1);
    if (afterWord) {
        if (lwisRule) {
            if (std::strlen(first) == 7)
                return -1;
            r = 1;
        }
        if (std::strlen(first) != 4)
            return r;
    } else if (std::strlen(first) != 4) {
        return 0;
    }
    if (std::strlen(second) < 4)
        return r;
    if (StrLib::equal(first, "PCPN"))
        return 0;
    if (!isLetter(first[0]) || !timeOrWind(second))
        return 0;
    if (r != 0)
        return r;
    return reportKind == 2 ? 2 : 1;
}

int MetarFile::readLine() {
    if (!opened || file.getLine(line, sizeof line) <= 0) {
        line[0] = 0;
        pending = -1;
        return 0;
    }
    StrLib::trimWS(line);
    pending = checkType(line);
    // An ingest header line starts a new bulletin whose reports have no kind yet; it is kept
    // wherever it stands, also right behind a report.
    if (std::strncmp(line, "** ", 3) == 0) {
        StrLib::copy(header, sizeof header, line + 3);
        reportKind = 0;
    }
    return 1;
}

int MetarFile::getLine(String& report) {
    report.clear();
    if (!opened)
        return 0;
    while (pending < 1)
        if (!readLine())
            return 0;
    lastKind = pending;
    report.copy(line);
    int joined = 0;
    while (readLine() && pending == 0 && joined < MAX_CONTINUATION) {
        // A line that only names the kind of the reports that follow is no part of this one.
        Words only(line);
        if (only.count == 1 && (StrLib::equal(only.word[0], "METAR") || StrLib::equal(only.word[0], "SPECI")))
            break;
        report.append(" ");
        report.append(line);
        ++joined;
    }
    return 1;
}

} // namespace VYK
