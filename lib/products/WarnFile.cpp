#include "products/WarnFile.h"

#include "core/Const.h"
#include "core/Filename.h"
#include "core/StrLib.h"
#include "core/Strings.h"
#include "core/Vyk.h"
#include "products/Vtec.h"
#include "products/WarnData.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace VYK {

// How a product known by its heading is read: the kind of its warnings, or, for a follow-up
// statement (kind NONE), the kind of the warning each segment's VTEC line is about.
struct WarnFile::Kind {
    char const* heading; // the first five characters of the WMO heading
    int type;
    char const* words;
};

namespace {

WarnFile::Kind const KINDS[] = {
    {"WFUS5", WarnData::TORNADO, "TORNADO WARNING"},
    {"WUUS5", WarnData::SEVERE, "SEVERE THUNDERSTORM WARNING"},
    {"WGUS4", WarnData::FLOOD, "FLOOD WARNING"},
    {"WGUS5", WarnData::FLOOD, "FLASH FLOOD WARNING"},
    {"WHUS5", WarnData::MARINE, "SPECIAL MARINE WARNING"},
    {"WWUS8", WarnData::SPECIAL, "SPECIAL WEATHER STATEMENT"},
    {"WWUS5", WarnData::NONE, "SEVERE WEATHER STATEMENT"},
    {"WGUS7", WarnData::NONE, "FLASH FLOOD STATEMENT"},
    {"WGUS8", WarnData::NONE, "FLOOD STATEMENT"},
};

// The warning kind of a VTEC phenomenon, for the segments of follow-up statements.
int phenomType(char const* phenom) {
    static struct {
        char const* code;
        int type;
    } const table[] = {{"SV", WarnData::SEVERE}, {"TO", WarnData::TORNADO}, {"FF", WarnData::FLOOD},
                       {"FL", WarnData::FLOOD},  {"FA", WarnData::FLOOD},   {"MA", WarnData::MARINE}};
    for (auto const& row : table)
        if (StrLib::equal(row.code, phenom))
            return row.type;
    return WarnData::NONE;
}

bool startsWith(char const* s, char const* prefix) {
    return std::strncmp(s, prefix, std::strlen(prefix)) == 0;
}

// A continuation line of a polygon holds nothing but numbers and blanks.
bool onlyNumbers(char const* s) {
    for (; *s; ++s)
        if (!(*s == ' ' || *s == '\t' || (*s >= '0' && *s <= '9')))
            return false;
    return true;
}

// The next whole number of the polygon text; false at its end or at anything else.
bool nextNumber(char const*& s, long& value) {
    while (*s == ' ' || *s == '\t')
        ++s;
    if (*s < '0' || *s > '9')
        return false;
    char* end = nullptr;
    errno = 0;
    value = std::strtol(s, &end, 10);
    s = end;
    return errno != ERANGE;
}

// The text of a zone line: zone codes, numbers, '-' and '>' without blanks.
bool isZoneText(char const* s) {
    if (!*s)
        return false;
    for (; *s; ++s)
        if (!((*s >= 'A' && *s <= 'Z') || (*s >= '0' && *s <= '9') || *s == '-' || *s == '>'))
            return false;
    return true;
}

bool isDdhhmm(char const* s) { return StrLib::length(s) == 6 && StrLib::isNum(s, 6); }

} // namespace

WarnFile::WarnFile() : kind(nullptr), segment(0), polygon(false), zoneLine(false) { expiry[0] = 0; }

WarnFile::WarnFile(char const* name) : WarnFile() { open(name); }

WarnFile::WarnFile(Filename& name) : WarnFile() { open(name); }

WarnFile::~WarnFile() { close(); }

int WarnFile::open(char const* name) {
    kind = nullptr;
    clearSegment();
    return WmoParse::open(name) ? 1 : 0;
}

int WarnFile::open(Filename& name) {
    kind = nullptr;
    clearSegment();
    if (!WmoParse::open(name))
        return 0;
    name.getDate(fileDate);
    return 1;
}

int WarnFile::close() {
    WmoParse::close();
    return 1;
}

int WarnFile::setDate(Date& date) {
    fileDate = date;
    return 1;
}

void WarnFile::clearSegment() {
    vtecLines.clear();
    location.clear();
    polygon = false;
    zoneLine = false;
    expiry[0] = 0;
}

bool WarnFile::completeTime(char const* ddhhmm, Date const& base, Date& out) const {
    out.init();
    if (!isDdhhmm(ddhhmm) || !base.isSet())
        return false;
    int day = StrLib::toInt(ddhhmm, 0, 2);
    int hour = StrLib::toInt(ddhhmm, 2, 2);
    int minute = StrLib::toInt(ddhhmm, 4, 2);
    if (day < 1 || day > 31 || hour > 23 || minute > 59)
        return false;
    out = base;
    out.setSecond(0.0f);
    if (!out.adjustMinute(day, hour, minute)) {
        out.init();
        return false;
    }
    return true;
}

int WarnFile::startProduct() {
    Vyk::outDebug(4, "HDR: %s\n", getHeader());
    clearSegment();
    segment = 0;
    kind = nullptr;
    for (Kind const& k : KINDS)
        if (StrLib::equal(getHeader(), k.heading, 5))
            kind = &k;
    if (kind)
        Vyk::outDebug(4, "%s\n", kind->words);
    Strings words(getHeader());
    completeTime(words.getNum() > 2 ? words.getString(2) : "", fileDate, issueDate);
    return 1;
}

// The expiry of a product is the last group of its zone line ("ILC001-003-121545-"), a line
// that may go on over several lines as long as each ends in '-'.
void WarnFile::readExpiry(char const* line) {
    int n = StrLib::length(line);
    zoneLine = n > 0 && line[n - 1] == '-';
    if (!zoneLine)
        return;
    int start = n - 1;
    while (start > 0 && line[start - 1] != '-')
        --start;
    char group[8];
    StrLib::copy(group, sizeof group, line + start, n - 1 - start);
    if (isDdhhmm(group))
        StrLib::copy(expiry, sizeof expiry, group);
}

void WarnFile::addPolygon(WarnData& data) const {
    // Pairs of latitude and longitude in hundredths of a degree, the longitude counted west.
    char const* s = location.c_str();
    long lat = 0, lon = 0;
    while (nextNumber(s, lat) && nextNumber(s, lon)) {
        if (lat > 9000 || lon > 36000)
            break; // not a position: the rest of the text cannot be trusted to be paired
        data.boundary.add(static_cast<float>(lat) / 100.0f, -static_cast<float>(lon) / 100.0f);
    }
}

// A segment ends at its "$$" line: 1 when it is returned in out, which a segment that is not
// returned leaves alone.
int WarnFile::endSegment(WarnData& out) {
    Vyk::outDebug(4, "EOP %d\n", kind ? 1 : 0);
    Vyk::outDebug(4, "LOC %s\n", location.c_str());
    ++segment;
    WarnData data;
    data.type = kind->type;
    data.status = WarnData::VALID;
    data.issueDate = issueDate;
    if (kind->type == WarnData::SPECIAL)
        StrLib::copy(data.id, sizeof data.id, "0");
    addPolygon(data);

    Vtec vtec;
    bool decoded = false;
    for (std::string const& line : vtecLines) {
        Vtec one;
        if (!one.decode(line.c_str()))
            continue;
        vtec = one;
        decoded = true;
    }
    if (decoded) {
        data.startDate = vtec.beginDate;
        data.endDate = vtec.endDate;
        data.trackNum = vtec.trackNum;
        data.action = vtec.action;
        data.prodClass = vtec.prodClass;
        StrLib::printf(data.id, sizeof data.id, "%s.%s.%d", vtec.officeId, vtec.phenom, vtec.trackNum);
    } else {
        // Without VTEC the product is in force from its issue to the expiry of its zone line.
        data.startDate = issueDate;
        completeTime(expiry, issueDate.isSet() ? issueDate : fileDate, data.endDate);
    }
    bool follower = kind->type == WarnData::NONE;
    clearSegment();
    // A statement or an advisory under a warning's heading (a marine weather statement among
    // the special marine warnings) is no warning.
    if (decoded && vtec.sig != Const::MISS && vtec.sig != 0)
        return 0;
    if (follower) {
        data.type = decoded ? phenomType(vtec.phenom) : WarnData::NONE;
        if (data.type == WarnData::NONE)
            return 0;
    } else if (segment > 1 && !decoded && data.boundary.num == 0) {
        return 0; // the first segment is the warning itself; a further one must say something
    }
    out = data;
    return 1;
}

int WarnFile::read(WarnData& data) {
    char buf[LINE_SIZE];
    for (;;) {
        int lineKind = getLine(buf, sizeof buf);
        if (lineKind == 0)
            return 0;
        StrLib::trimWS(buf);
        if (isNewProd())
            startProduct();
        if (!kind)
            continue;
        bool zone = lineKind == ZONE || (zoneLine && isZoneText(buf));
        zoneLine = false;
        if (zone) {
            readExpiry(buf);
            continue;
        }
        if (buf[0] == '/') {
            if (static_cast<int>(vtecLines.size()) < MAX_VTEC)
                vtecLines.emplace_back(buf);
            continue;
        }
        if (startsWith(buf, "$$")) {
            if (endSegment(data))
                return 1;
            continue;
        }
        if (polygon) {
            if (onlyNumbers(buf)) {
                location += ' ';
                location += buf;
                continue;
            }
            polygon = false; // "TIME...MOT...LOC" or any text ends the polygon
        }
        if (startsWith(buf, "LAT...LON")) {
            location.assign(StrLib::length(buf) > 10 ? buf + 10 : "");
            polygon = true;
        }
    }
}

} // namespace VYK
