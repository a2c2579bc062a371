#include "products/WatchFile.h"

#include "core/Const.h"
#include "core/Filename.h"
#include "core/StrLib.h"
#include "core/Strings.h"
#include "core/Tools.h"
#include "core/Vyk.h"
#include "products/WatchData.h"
#include "surface/WxTool.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace VYK {

namespace {

// The longest text the notice's words are kept in; a longer word is cut there.
constexpr int WORD_SIZE = 32;

bool startsWith(std::string const& s, char const* prefix) {
    return s.compare(0, std::strlen(prefix), prefix) == 0;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

void skipBlanks(char const*& s) {
    while (*s == ' ' || *s == '\t')
        ++s;
}

// A whole number at s (after blanks); false when there is none or it does not fit.
bool readInt(char const*& s, int& value) {
    skipBlanks(s);
    char const* at = s;
    if (*at == '-' || *at == '+')
        ++at;
    if (!isDigit(*at))
        return false;
    errno = 0;
    char* end = nullptr;
    long v = std::strtol(s, &end, 10);
    if (errno == ERANGE || v < -1000000 || v > 1000000)
        return false;
    s = end;
    value = static_cast<int>(v);
    return true;
}

// The next blank-separated word at s, at most size - 1 characters of it; false when none.
bool readWord(char const*& s, char* word, int size, int max) {
    skipBlanks(s);
    int n = 0;
    while (s[n] && s[n] != ' ' && s[n] != '\t')
        ++n;
    if (n == 0)
        return false;
    int keep = n < max ? n : max;
    StrLib::copy(word, size, s, keep);
    s += keep;
    return true;
}

// One anchor "15NE SPD": its distance, the compass word after it and a three-letter
// identifier.
void readAnchor(char const* s, WatchData& data, int k) {
    int dist = 0;
    if (!readInt(s, dist))
        return;
    data.anchorDist[k] = static_cast<float>(dist);
    char compass[WORD_SIZE];
    if (!readWord(s, compass, sizeof compass, 29))
        return;
    data.anchorDir[k] = WxTool::decodeDir(compass);
    char id[WatchData::ANCHOR_ID_SIZE];
    if (readWord(s, id, sizeof id, 3))
        StrLib::copy(data.anchorId[k], WatchData::ANCHOR_ID_SIZE, id);
}

// Where the second anchor of a line begins: two characters after its " - " (or its first
// '-' where the blanks are missing); null when the line has none.
char const* secondAnchor(char const* s) {
    char const* dash = std::strstr(s, " - ");
    if (dash)
        return dash + 3;
    dash = std::strchr(s, '-');
    return dash && dash[1] ? dash + 2 : nullptr;
}

} // namespace

WatchFile::WatchFile() : opened(false) {}

WatchFile::WatchFile(char const* name) : WatchFile() { open(name); }

WatchFile::WatchFile(Filename& name) : WatchFile() { open(name); }

int WatchFile::open(char const* name) {
    close();
    opened = file.openPlain(name, "r") != 0;
    frame.init();
    return opened ? 1 : 0;
}

int WatchFile::open(Filename& name) {
    if (!open(name.getName()))
        return 0;
    name.getDate(fileDate);
    return 1;
}

int WatchFile::setDate(Date& date) {
    fileDate = date;
    return 1;
}

int WatchFile::close() {
    if (opened)
        file.close();
    opened = false;
    return 1;
}

// A whole line however long, without its line end.
bool WatchFile::nextLine() {
    line.clear();
    if (!opened)
        return false;
    char buf[256];
    bool any = false;
    int n = 0;
    while ((n = file.getLine(buf, sizeof buf)) > 0) {
        any = true;
        line.append(buf, static_cast<size_t>(n));
        if (buf[n - 1] == '\n')
            break;
    }
    while (!line.empty() && static_cast<unsigned char>(line.back()) <= ' ' && line.back() != '\x01' &&
           line.back() != '\x03')
        line.pop_back();
    if (any && frame.next(line.c_str()) == WmoFrame::HEADING) {
        Strings words(frame.getHeading());
        setBulletinDate(words.getString(2));
    }
    return any;
}

bool WatchFile::completeTime(char const* group, Date& out) const {
    out.init();
    if (!group || !StrLib::isNum(group, 6) || !fileDate.isSet())
        return false;
    int day = StrLib::toInt(group, 0, 2);
    int hour = StrLib::toInt(group, 2, 2);
    int minute = StrLib::toInt(group, 4, 2);
    if (day < 1 || day > 31 || hour > 23 || minute > 59)
        return false;
    out = fileDate;
    out.setSecond(0.0f);
    if (!out.adjustMinute(day, hour, minute)) {
        out.init();
        return false;
    }
    return true;
}

void WatchFile::setBulletinDate(char const* group) {
    Date d;
    if (completeTime(group, d))
        bulletinDate = d;
}

// "WW 169 SEVERE TSTM CO NM OK TX 012050Z - 020400Z", or the same with the word CANCELLED.
void WatchFile::readWatchLine(WatchData& data) {
    data.status = WatchData::VALID;
    Strings words(line.c_str());
    if (words.getNum() < 3)
        return;
    char const* s = words.getString(1);
    int number = 0;
    if (readInt(s, number) && !*s)
        data.number = number;
    static char const* const kinds[] = {"SEVERE", "TORNADO", "TEST"};
    for (int k = 0; k < 3; ++k)
        if (words.equal(2, kinds[k]))
            data.type = k + 1;
    for (int i = 3; i < words.getNum(); ++i) {
        if (words.equal(i, "CANCELLED")) {
            data.status = WatchData::CANCELLED;
            data.end = bulletinDate;
            continue;
        }
        char const* word = words.getString(i);
        if (words.getLength(i) != 7 || !Tools::isInt(word))
            continue;
        // The groups are read for their first six figures; the letter Z follows them.
        completeTime(word, data.start);
        char const* until = i + 2 < words.getNum() && words.equal(i + 1, "-") ? words.getString(i + 2) : word;
        completeTime(until, data.end);
        break;
    }
}

// "AXIS..75 STATUTE MILES EAST AND WEST OF LINE..", then the line of the two anchors
// "15NE SPD/SPRINGFIELD CO/ - 55SSE LBB/LUBBOCK TX/".
void WatchFile::readAxis(WatchData& data) {
    char const* s = line.c_str() + 6;
    char* end = nullptr;
    float width = std::strtof(s, &end);
    if (end != s && width >= 0 && width < 1000)
        data.width = width;
    Strings words(end != s ? end : s);
    if (words.getNum() >= 3 && words.equal(0, "STATUTE") && words.equal(1, "MILES")) {
        static char const* const axes[] = {"EAST", "NORTH", "EITHER"};
        for (int k = 0; k < 3; ++k)
            if (words.equal(2, axes[k]))
                data.axis = k;
    }
    if (!nextLine())
        return;
    readAnchor(line.c_str(), data, 0);
    if (char const* second = secondAnchor(line.c_str()))
        readAnchor(second, data, 1);
}

// "..AVIATION COORDS.. 65NM E/W /48SSE LAA - 52SSE LBB/": the anchors follow the first word
// that begins with '/', however many words come before it.
void WatchFile::readAviation(WatchData& data) {
    char const* slash = std::strstr(line.c_str(), " /");
    if (!slash)
        return;
    readAnchor(slash + 2, data, 2);
    if (char const* second = secondAnchor(slash + 2))
        readAnchor(second, data, 3);
}

// "LAT...LON 37430106 32930016 ...": each group is four digits of latitude and the rest the
// longitude, both in hundredths of a degree, the longitude west with its hundreds left out
// where they are 1 (0106 is 101.06 W).
void WatchFile::readCorners(WatchData& data) {
    Strings words(line.c_str());
    for (int i = 1, k = 0; i < words.getNum() && k < WatchData::NUM_CORNERS; ++i, ++k) {
        char const* g = words.getString(i);
        int n = words.getLength(i);
        if (n < 5 || n > 9 || !StrLib::isNum(g, n))
            break;
        float lat = static_cast<float>(StrLib::toInt(g, 0, 4)) / 100.0f;
        float lon = -static_cast<float>(std::atoi(g + 4)) / 100.0f;
        if (lon > -30.0f)
            lon -= 100.0f;
        if (lat > 90.0f || lon < -360.0f)
            break;
        data.boundary[k].set(lat, lon);
    }
}

int WatchFile::read(WatchData& data) {
    data.init();
    if (!opened)
        return 0;
    for (;;) {
        if (!nextLine())
            return 0;
        if (startsWith(line, "SPC AWW") || startsWith(line, "\x1eSPC AWW"))
            break;
    }
    bool corners = false;
    while (nextLine()) {
        if (frame.opensProduct() || frame.getKind() == WmoFrame::END || startsWith(line, "THIS I"))
            return 1;
        Vyk::outDebug(2, "%s\n", line.c_str());
        if (startsWith(line, "WW "))
            readWatchLine(data);
        else if (startsWith(line, "REPLACES")) {
            Strings words(line.c_str());
            char const* s = words.getString(2);
            int n = 0;
            if (s && readInt(s, n))
                data.replaces = n;
        } else if (startsWith(line, "AXIS.."))
            readAxis(data);
        else if (startsWith(line, "..AVIA"))
            readAviation(data);
        else if (startsWith(line, "LAT...LON") && !corners) {
            readCorners(data);
            corners = true;
        }
    }
    return 1;
}

} // namespace VYK
