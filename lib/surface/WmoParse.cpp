#include "surface/WmoParse.h"

#include "core/Const.h"
#include "core/FileTool.h"
#include "core/StrLib.h"
#include "core/String.h"
#include "core/Vyk.h"
#include "surface/WmoFrame.h"
#include "surface/WmoProduct.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace VYK {

namespace {

bool startsWith(char const* s, char const* prefix) {
    return std::strncmp(s, prefix, std::strlen(prefix)) == 0;
}

bool isLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Byte offsets are kept in 32 bits; a position beyond that range is not a product offset.
int offsetOf(long long pos) { return pos < 0 || pos > INT_MAX ? -1 : static_cast<int>(pos); }

// Where the identifier part of a pattern begins: the first "/" outside a set or a group of
// alternatives; the end of the pattern when there is none.
size_t identifierSplit(std::string const& p) {
    char close = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        char c = p[i];
        if (close) {
            if (c == close)
                close = 0;
        } else if (c == '[') {
            close = ']';
        } else if (c == '(') {
            close = ')';
        } else if (c == '/') {
            return i;
        }
    }
    return p.size();
}

// The keyed numbers of a GRIB identifier or pattern: "GRIB" and a number, then pairs of a key
// letter and a number.
constexpr char GRIB_KEYS[] = "SMGTLHV";
constexpr int NUM_GRIB_KEYS = sizeof GRIB_KEYS - 1;

void gribKeys(char const* s, int (&values)[NUM_GRIB_KEYS]) {
    for (int& v : values)
        v = Const::MISS;
    while (*s == ' ')
        ++s;
    if (startsWith(s, "GRIB")) {
        char* end = nullptr;
        std::strtol(s + 4, &end, 10);
        s = end;
    }
    for (;;) {
        while (*s == ' ' || *s == '\t')
            ++s;
        char key = *s;
        if (!key)
            return;
        char* end = nullptr;
        long n = std::strtol(s + 1, &end, 10);
        if (end == s + 1)
            return; // a key without its number ends the list
        s = end;
        if (char const* k = std::strchr(GRIB_KEYS, key))
            values[k - GRIB_KEYS] = n < INT_MIN || n > INT_MAX ? Const::MISS : static_cast<int>(n);
    }
}

int compareGrib(char const* identifier, char const* pattern) {
    int want[NUM_GRIB_KEYS];
    int have[NUM_GRIB_KEYS];
    gribKeys(pattern, want);
    gribKeys(identifier, have);
    for (int k = 0; k < NUM_GRIB_KEYS; ++k)
        if (want[k] != Const::MISS && want[k] != have[k])
            return 0;
    return 1;
}

// Reads the three digits of a zone number; -1 when there are none.
int zoneNumber(char const* s, int& used) {
    int n = 0;
    used = 0;
    while (used < 3 && isDigit(s[used]))
        n = n * 10 + (s[used++] - '0');
    return used ? n : -1;
}

void debugLine(int kind, int selected, int matched, char const* line) {
    if (Vyk::isDebug(6))
        Vyk::outDebug(6, "line:%x:%d-%d:%s", kind, selected, matched, line);
}

} // namespace

WmoParse::WmoParse() { init(); }

WmoParse::WmoParse(char const* param) : WmoParse() { setParam(param); }

WmoParse::~WmoParse() { close(); }

int WmoParse::init() {
    close();
    fileInd = 0;
    dataOpen = false;
    useIndex = true;
    awipLine = true;
    lookupPending = true;
    atProduct = false;
    newProd = true;
    prevKind = 0;
    kind = TEXT;
    lineOffset = headingOffset = startOffset = 0;
    selected = idMatched = 0;
    dollar = blank = 0;
    pattern[0] = id[0] = 0;
    heading[0] = awip[0] = 0;
    indexLine[0] = 0;
    return setParam(Vyk::resrc.get("parameter"));
}

ParamWord<WmoParse> const WmoParse::WORDS[] = {
    {"nohdr", 0, WordCase::EXACT, [](WmoParse& p, char const*) { p.useIndex = false; }},
    {"dollar", 0, WordCase::EXACT, [](WmoParse& p, char const*) { p.dollar = 1; }},
    {"blank", 0, WordCase::EXACT, [](WmoParse& p, char const*) { p.blank = 1; }},
};

int WmoParse::setParam(char const* words) {
    if (!StrLib::valid(words))
        return 1;
    ParamWords items(words);
    return readParam(items);
}

int WmoParse::readParam(ParamWords& words) { return words.read(WORDS, *this); }

bool WmoParse::openCurrent() {
    Vyk::outDebug(3, "Parsing file: %s\n", filename.getName());
    dataOpen = data.openPlain(filename.getName(), "r") != 0;
    frame.init();
    dataSize = dataOpen ? FileTool::getSize(filename.getName()) : 0;
    if (dataOpen && useIndex && !index.openPlain(filename.getHeader(), "r"))
        useIndex = false;
    return dataOpen;
}

int WmoParse::open(Filename& name) {
    close();
    filename = name;
    if (filename.getNumFiles() > 1)
        filename.setFile(0);
    if (!StrLib::valid(filename.getHeader()))
        useIndex = false;
    if (!openCurrent())
        return 0;
    lookupPending = true;
    fileInd = 0;
    return 1;
}

int WmoParse::open(char const* name) {
    close();
    filename.setName(name);
    useIndex = false;
    fileInd = 0;
    return openCurrent() ? 1 : 0;
}

bool WmoParse::isOpen() const { return dataOpen; }

int WmoParse::close() {
    data.close();
    if (index.isOpen())
        index.close();
    dataOpen = false;
    return 1;
}

int WmoParse::rewind() {
    data.rewind();
    frame.init();
    if (useIndex)
        index.rewind();
    lineOffset = 0;
    return 1;
}

int WmoParse::setHeader(char const* p) {
    StrLib::copy(pattern, sizeof pattern, p);
    return 1;
}

int WmoParse::setId(char const* text) {
    StrLib::copy(id, sizeof id, text);
    return 1;
}

char const* WmoParse::getHeader() const { return heading; }
char const* WmoParse::getAwip() const { return awip; }
int WmoParse::getFileInd() const { return fileInd; }
int WmoParse::getLoc() const { return lineOffset; }
int WmoParse::getHeaderLoc() const { return headingOffset; }
int WmoParse::tell() { return offsetOf(data.tell()); }

int WmoParse::seek(int offset) {
    frame.init();
    return offset >= 0 && data.seek(offset, SEEK_SET) == 0 ? 1 : 0;
}

bool WmoParse::isNewProd() const { return newProd; }
bool WmoParse::isData() const { return (kind & TEXT) != 0; }

bool WmoParse::isStart(char const* line) {
    return WmoFrame::isStart(line) || (line && startsWith(line, "** "));
}

int WmoParse::compare(char const* header, char const* identifier, char const* pat) {
    if (!StrLib::valid(pat))
        return 1;
    char const* text = header ? header : "";
    if (startsWith(text, "**"))
        text += std::strlen(text) < 3 ? std::strlen(text) : 3;
    std::string p(pat);
    size_t split = identifierSplit(p);
    int result = StrLib::match(text, p.substr(0, split).c_str()) ? 1 : 0;
    if (result && split < p.size()) {
        char const* a = identifier ? identifier : "";
        while (*a == ' ')
            ++a;
        std::string rest = p.substr(split + 1);
        result = startsWith(a, "GRIB")            ? compareGrib(a, rest.c_str())
                 : StrLib::match(a, rest.c_str()) ? 1
                                                  : 0;
    }
    Vyk::outDebug(7, "%d CMP:%s:%s:%s:\n", result, text, identifier ? identifier : "", pat);
    return result;
}

int WmoParse::compare(char const* p) const { return compare(heading, awip, p); }

int WmoParse::checkZone(char const* line, char const* zone) {
    if (!line || !StrLib::valid(zone) || std::strlen(zone) < 3)
        return 0;
    char key[4] = {zone[0], zone[1], zone[2], 0};
    StrLib::upCase(key);
    int n = std::atoi(zone + 3);
    // The line's own end (line feed, carriage returns) is not part of its groups.
    int len = static_cast<int>(std::strlen(line));
    while (len > 0 && static_cast<unsigned char>(line[len - 1]) <= ' ')
        --len;
    std::string text(line, len);
    if (text.size() < 3 || key[2] != text[2])
        return 0;
    size_t at = text.find(key);
    if (at == std::string::npos)
        return 0;
    size_t pos = at + 3;
    if (text.compare(pos, 3, "ALL") == 0)
        return 1;
    // The last group, the purge time, is shorter than eight characters and never read.
    while (pos + 8 <= text.size()) {
        if (isLetter(text[pos])) {
            at = text.find(key, pos);
            if (at == std::string::npos)
                return 0;
            pos = at + 3;
            if (pos + 8 > text.size())
                return 0;
        }
        int used = 0;
        int a = zoneNumber(text.c_str() + pos, used);
        if (a >= 0) {
            size_t after = pos + used;
            int b = a;
            if (after < text.size() && text[after] == '>') {
                int used2 = 0;
                int second = zoneNumber(text.c_str() + after + 1, used2);
                if (second >= 0)
                    b = second;
            }
            if (n >= a && n <= b)
                return 1;
        }
        pos += 4;
    }
    return 0;
}

bool WmoParse::readIndexEntry(int& offset) {
    while (index.getLine(indexLine, sizeof indexLine) > 0) {
        int off = 0;
        char h[HEADING_SIZE] = "";
        char a[HEADING_SIZE] = "";
        if (std::sscanf(indexLine, "%d %120[^/] / %120[^\n]", &off, h, a) < 2 || off < 0 || off >= dataSize)
            continue; // a piece of an overlong line, or an offset outside the data file
        // The blanks around " / " belong to the separator, not to the texts.
        StrLib::copy(heading, sizeof heading, h);
        StrLib::trimWS(heading);
        StrLib::copy(awip, sizeof awip, a);
        StrLib::trimWS(awip);
        Vyk::outDebug(6, "HDR %d %s / %s\n", off, heading, awip);
        offset = off;
        return true;
    }
    return false;
}

bool WmoParse::lookupIndex() {
    for (;;) {
        int off = 0;
        while (readIndexEntry(off)) {
            if (compare(pattern)) {
                prevKind = 0;
                kind = HEADING;
                atProduct = true;
                data.seek(off, SEEK_SET);
                frame.init();
                headingOffset = off;
                selected = 1;
                lookupPending = false;
                return true;
            }
        }
        if (!newFile())
            return false;
        if (!useIndex)
            return true; // the next file has no index: it is read line by line
    }
}

int WmoParse::classify(char* buf) {
    // The first line at a product the index led to starts that product, not a lookup for the
    // next one.
    bool indexed = atProduct;
    atProduct = false;
    static int const kinds[] = {0, START, SEQUENCE, HEADING, 0};
    kind = kinds[frame.next(buf)];
    if (frame.opensProduct()) {
        selected = 0;
        if (!indexed)
            lookupPending = true;
        startOffset = lineOffset;
    }
    if (kind == HEADING) {
        StrLib::copy(heading, sizeof heading, frame.getHeading());
        selected = 0;
        headingOffset = lineOffset;
        awip[0] = 0;
        newProd = true;
    }
    bool selectNow = kind == HEADING && !awipLine;
    if (awipLine && prevKind == HEADING && kind != HEADING && kind != START) {
        kind = AWIPS;
        StrLib::copy(awip, sizeof awip, buf);
        StrLib::trimWS(awip);
        selectNow = true;
    }
    if (selectNow) {
        selected = compare(pattern) || useIndex;
        idMatched = id[0] ? 0 : 1;
    }
    if (kind >= START && kind <= AWIPS) {
        debugLine(kind, selected, idMatched, buf);
        return 0;
    }

    if (id[0] && !idMatched) {
        bool zoneId = startsWith(id, "zn:");
        if (zoneId ? StrLib::check(buf, "uu[CZ]ddd") && checkZone(buf, id + 3) == 1
                   : StrLib::contains(buf, id))
            idMatched = 1;
    }
    if (!selected || !idMatched) {
        kind = SKIPPED;
        debugLine(kind, selected, idMatched, buf);
        return 0;
    }

    kind = TEXT;
    if (!StrLib::isAlphaNum(buf))
        kind = NO_ALNUM;
    if (StrLib::check(buf, "/u.uuu"))
        kind = CODE;
    if (StrLib::check(buf, "uu[CZ]ddd"))
        kind = ZONE;
    if (StrLib::check(buf, "...uu"))
        kind = DOTS;
    if (startsWith(buf, "$$")) {
        kind = DOLLAR;
        if (dollar)
            selected = 0;
    }
    debugLine(kind, selected, idMatched, buf);
    return kind;
}

bool WmoParse::nextLine(char* buf, int size) {
    for (;;) {
        prevKind = kind;
        kind = 0;
        if (useIndex && lookupPending && !lookupIndex())
            break;
        lineOffset = offsetOf(data.tell());
        if (data.getLine(buf, size) > 0) {
            classify(buf);
            return true;
        }
        // The next file starts outside any product, and its first line is read as such.
        if (!newFile())
            break;
    }
    buf[0] = 0;
    return false;
}

int WmoParse::getLine(char* buf, int size) {
    if (!buf || size < 2) {
        if (buf && size > 0)
            buf[0] = 0;
        return 0;
    }
    buf[0] = 0;
    if (!dataOpen)
        return 0;
    newProd = false;
    while (nextLine(buf, size))
        if (kind & TEXT)
            return kind;
    return 0;
}

int WmoParse::getLine(String& line) {
    int cap = line.maxLength();
    std::vector<char> buf(cap > 1 ? cap + 1 : 2);
    int k = getLine(buf.data(), static_cast<int>(buf.size()));
    line.copy(buf.data());
    return k;
}

int WmoParse::newFile() {
    if (filename.getNumFiles() < 2)
        return 0;
    close();
    ++fileInd;
    if (!filename.setFile(fileInd))
        return 0;
    openCurrent();
    lookupPending = false;
    atProduct = false;
    selected = 0;
    prevKind = 0;
    kind = 0;
    return dataOpen ? 1 : 0;
}

int WmoParse::setLocByIndex(int offset) {
    // The product holding the offset is the last entry at or before it; the index is left just
    // after that entry, so that the next lookup finds the product that follows.
    index.rewind();
    long long after = -1;
    char h[HEADING_SIZE] = "";
    char a[HEADING_SIZE] = "";
    int found = -1;
    int off = 0;
    while (readIndexEntry(off)) {
        if (off > offset)
            break;
        found = off;
        StrLib::copy(h, sizeof h, heading);
        StrLib::copy(a, sizeof a, awip);
        after = index.tell();
    }
    if (found < 0)
        return 0;
    index.seek(after, SEEK_SET);
    StrLib::copy(heading, sizeof heading, h);
    StrLib::copy(awip, sizeof awip, a);
    headingOffset = found;
    return 1;
}

int WmoParse::setLoc(int offset) {
    if (!dataOpen || offset < 0)
        return 0;
    frame.init();
    if (!useIndex)
        return data.seek(offset, SEEK_SET) == 0 ? 1 : 0;
    if (!setLocByIndex(offset))
        return 0;
    prevKind = kind = 0;
    // At the start of the product the next heading is this product's own.
    atProduct = offset == headingOffset;
    lookupPending = false;
    newProd = false;
    selected = 1;
    idMatched = 1;
    lineOffset = offset;
    return data.seek(offset, SEEK_SET) == 0 ? 1 : 0;
}

int WmoParse::setLoc(int file, int offset) {
    if (file < 0 || !filename.setFile(file))
        return 0;
    close();
    fileInd = file;
    if (!openCurrent())
        return 0;
    lookupPending = true;
    return setLoc(offset);
}

int WmoParse::peekWithoutIndex(WmoProduct& product) {
    // Without an index the products are found by reading up to the heading (and identifier
    // line) of the next product whose heading fits the pattern. The reader stays there: a
    // further peek finds the product after it, and getLine goes on with this one's text.
    char buf[INDEX_LINE_SIZE];
    newProd = false;
    while (nextLine(buf, sizeof buf)) {
        bool decided = awipLine ? kind == AWIPS : kind == HEADING;
        if (!decided || !selected)
            continue;
        product.setHeader(heading);
        product.setAwip(awip);
        product.fileInd = fileInd;
        product.offset = startOffset;
        return 1;
    }
    return 0;
}

int WmoParse::peek(WmoProduct& product) {
    product.init();
    if (!dataOpen)
        return 0;
    if (!useIndex)
        return peekWithoutIndex(product);
    int off = 0;
    for (;;) {
        while (readIndexEntry(off)) {
            if (!compare(pattern))
                continue;
            headingOffset = off;
            product.setHeader(heading);
            product.setAwip(awip);
            product.fileInd = fileInd;
            product.offset = off;
            return 1;
        }
        if (!newFile())
            return 0;
        if (!useIndex)
            return peekWithoutIndex(product);
    }
}

int WmoParse::read(WmoProduct&) { return 1; }

} // namespace VYK
