/*
 * Reads and writes a text file of station reports in which pressure, height, temperature, dew
 * point and wind are packed into short digit groups. The first line holds the file type and the
 * second the date that every report read is stamped with. A report is parsed purely by token
 * order: identifier, sixteen mandatory slots, levels above 10 mb, tropopause, maximum wind,
 * significant levels up to "X", then wind levels up to "$". The writer must therefore emit a
 * filler for whatever is absent. Each encode function has a decode counterpart, and both sides
 * pass the missing value through as a group that reads back as missing.
 */
#include "upperair/UpaVykFile.h"

#include "core/Const.h"
#include "core/DateTool.h"
#include "core/StrLib.h"
#include "core/String.h"
#include "upperair/UpaRawinData.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace VYK {

namespace {

constexpr int M = Const::MISS;
constexpr float MISSF = static_cast<float>(Const::MISS);

// A wind level's height in thousands of feet. A garbled token ("2147483648") does not fit an
// int: it is refused as a number before it could be negated or scaled, and is no height.
float windHeight(char const* token) {
    char* end = nullptr;
    errno = 0;
    long kft = std::strtol(token, &end, 10);
    // Trailing characters after the digits are ignored. The bounds keep the result within 999000
    // either way, so "12" gives 12000.
    if (end == token || errno == ERANGE || kft <= -1000 || kft >= 1000)
        return MISSF;
    return static_cast<float>(kft) * 1000.0f;
}
constexpr int TOKEN_SIZE = 40; // 39 characters
constexpr int GROUP_SIZE = 16; // a coded group and room for a garbled one
constexpr int MAN_SLOTS = 16;  // 1000 to 10 mb
constexpr int MAX_ABOVE = 6;   // levels above 10 mb a reader takes
constexpr int PAIRS_PER_LINE = 7;
// These pass through encodePH as if they were pressures and come out as 88 and 77. Both lie above
// 500 and neither is in the fold table, so the three digits behind them are not scaled: a
// tropopause at 215 mb is "88215" and decodes to 215.
constexpr float TROP_CODE = 880, MAXW_CODE = 770;

// The comparison is exact, so a missing value must be assigned as MISSF and never be the result of
// arithmetic.
inline bool given(float v) { return v != MISSF; }

// n decimal digits at s into v.
bool digits(char const* s, int n, int& v) {
    // On failure v holds the digits read so far and must not be used. The terminating zero is no
    // digit, so a group that is too short stops the loop at its end.
    v = 0;
    for (int i = 0; i < n; ++i) {
        if (s[i] < '0' || s[i] > '9')
            return false;
        v = v * 10 + (s[i] - '0');
    }
    return true;
}

// The empty string counts as missing because nextToken leaves one at the end of the file.
bool isMissingGroup(char const* g) { return !g || g[0] == 'X' || g[0] == 0; }

// A group as the mandatory block writes it: "X" for all missing.
char const* orX(int coded, char const* group) { return coded ? group : "X"; }

// Newline after every seventh written pair except the last one.
char const* pairSep(int written, int total) {
    // The count starts at 0, so the break comes after pair 6, 13 and so on. Readers take either
    // separator as white space.
    return (written + 1) % PAIRS_PER_LINE == 0 && written != total - 1 ? "\n" : " ";
}

} // namespace

// A count of -1 means that no header has been written through this object since it was opened.
UpaVykFile::UpaVykFile() : format(FORMAT), mode(0), count(-1), opened(false), failed(false) {
    datestr[0] = 0;
}

// The result of open is dropped here. After a failure opened stays false, so read and write return
// 0.
UpaVykFile::UpaVykFile(char const* name) : UpaVykFile() { open(name, 0); }

UpaVykFile::UpaVykFile(char const* name, int m) : UpaVykFile() { open(name, m); }

// The result of close is lost here. A writer that must know whether its data went out has to call
// close itself.
UpaVykFile::~UpaVykFile() { close(); }

// Returns 1 for a file of this type, 0 for another type or a file that cannot be opened, and -1
// for one without any token. Since -1 is not zero, open accepts an empty file.
int UpaVykFile::checkType(char const* name) {
    File f;
    if (!StrLib::valid(name) || !f.openPlain(name, "r"))
        return 0;
    char token[TOKEN_SIZE];
    if (f.scanf("%39s", token) != 1)
        return -1;
    return StrLib::equal(token, "VYKUPA", 6) ? 1 : 0;
}

// Mode 0 reads, 1 writes anew and 2 appends. A file still open is closed first, and the result of
// that close is not reported.
int UpaVykFile::open(char const* name, int m) {
    close();
    if (m < 0 || m > 2)
        return 0;
    // Appending needs an existing file, because checkType gives 0 when it cannot open one. Mode 1
    // skips the check, as the old content is discarded anyway.
    if ((m == 0 || m == 2) && !checkType(name))
        return 0;
    static char const* const modes[] = {"r", "w", "a"};
    if (!StrLib::valid(name) || !file.openPlain(name, modes[m]))
        return 0;
    format = FORMAT;
    mode = m;
    count = -1;
    opened = true;
    failed = false;
    if (m == 0) {
        file.skipLine();
        char line[DATE_SIZE + 80];
        int n = file.getLine(line, sizeof line);
        // The rest of an overlong line is no report.
        if (n > 0 && line[n - 1] != '\n')
            file.skipLine();
        // The label is at most 29 characters; a longer line is not a date to keep.
        StrLib::copy(datestr, DATE_SIZE, line);
        StrLib::clean(datestr);
        StrLib::trimWS(datestr);
        char const* text = datestr;
        while (*text == ' ')
            ++text;
        DateTool::decode(text, date);
    } else if (file.tell() == 0 && date.isSet()) {
        // This happens only when a date was set before opening. Otherwise write adds the header
        // with the first report. The date is not reset by open, so one taken from an earlier file
        // still counts.
        writeHeader();
    }
    return 1;
}

int UpaVykFile::close() {
    int ok = 1;
    if (opened) {
        // The file is closed before failed is looked at. With the operands swapped, an earlier
        // write error would skip the close.
        ok = file.close() && !failed;
        opened = false;
    }
    return ok;
}

int UpaVykFile::rewind() {
    if (!opened)
        return 1;
    file.rewind();
    // The two header lines are passed over so that the next read starts at the first report.
    file.skipLine();
    file.skipLine();
    count = 0;
    return 1;
}

// For a file being written this must come before the header goes out; a later date does not change
// the line already written.
int UpaVykFile::setDate(Date const& d) {
    date = d;
    return 1;
}

int UpaVykFile::getDate(Date& d) const {
    d = date;
    return 1;
}

Date UpaVykFile::getDate() const { return date; }

// The pointer is to this object's own buffer, which the next open for reading overwrites.
char const* UpaVykFile::getDatestr() const { return datestr; }

// The text goes through "%s" so that a percent sign in it is not taken as a format. A failure
// sticks until the next successful open, so callers may ignore single results and test failed at
// the end.
int UpaVykFile::put(char const* text) {
    if (file.printf("%s", text) < 0)
        failed = true;
    return failed ? 0 : 1;
}

int UpaVykFile::writeHeader() {
    String label;
    DateTool::createLabel(date, label);
    put("VYKUPAx\n");
    put(label.get());
    put("\n");
    count = 0;
    return failed ? 0 : 1;
}

// On failure the token is left empty, which the group decoders treat as missing. That is why read
// can skip checking every call. It yields tokens only in mode 0, and size must be at least 1.
int UpaVykFile::nextToken(char* token, int size) {
    token[0] = 0;
    FILE* fp = opened && mode == 0 ? file.getFP() : nullptr;
    if (!fp)
        return 0;
    int c;
    while ((c = getc(fp)) != EOF && (c == ' ' || (c >= '\t' && c <= '\r'))) {
    }
    if (c == EOF)
        return 0;
    int k = 0;
    do {
        // Characters beyond the buffer are consumed but dropped, so an overlong token does not
        // spill over into the next one.
        if (k < size - 1)
            token[k++] = static_cast<char>(c);
    } while ((c = getc(fp)) != EOF && !(c == ' ' || (c >= '\t' && c <= '\r')));
    token[k] = 0;
    return 1;
}

// Reports of any length end with "$": a count of lines would land inside a long one.
int UpaVykFile::skipReport() {
    char token[TOKEN_SIZE];
    while (nextToken(token, sizeof token))
        if (token[0] == '$')
            return 1;
    return 0;
}

// Takes the second field of the first token, "ABC" from "12345:ABC:1.00:2.00", and moves on to the
// next report. A token without a colon still returns 1, with an empty id.
int UpaVykFile::readId(String& id) {
    char token[TOKEN_SIZE];
    id.clear();
    if (!nextToken(token, sizeof token))
        return 0;
    char const* colon = std::strchr(token, ':');
    char field[UpaRawinData::ID_SIZE];
    field[0] = 0;
    if (colon) {
        char const* end = std::strchr(colon + 1, ':');
        StrLib::copy(field, sizeof field, colon + 1,
                     end ? static_cast<int>(end - colon - 1) : static_cast<int>(std::strlen(colon + 1)));
    }
    id.copy(field);
    skipReport();
    return 1;
}

// Returns 0 only when no further token exists. A report cut off by the end of the file returns 1
// with the levels gathered so far.
int UpaVykFile::read(UpaRawinData& report) {
    report.init();
    char token[TOKEN_SIZE];
    if (!nextToken(token, sizeof token))
        return 0;

    // WMO:ID[:LAT:LON]
    char fields[4][TOKEN_SIZE] = {};
    {
        int f = 0, k = 0;
        for (char const* p = token; *p && f < 4; ++p) {
            if (*p == ':') {
                ++f;
                k = 0;
            } else if (k < TOKEN_SIZE - 1) {
                fields[f][k++] = *p;
            }
        }
    }
    char const* wmo = fields[0];
    while (*wmo == ' ')
        ++wmo;
    char wmo5[UpaRawinData::WMO_SIZE];
    StrLib::copy(wmo5, sizeof wmo5, wmo);
    // An empty field is tested first because atof would turn it into 0, which is a real latitude.
    float lat = fields[2][0] ? static_cast<float>(std::atof(fields[2])) : MISSF;
    float lon = fields[3][0] ? static_cast<float>(std::atof(fields[3])) : MISSF;
    report.setId(fields[1], wmo5, lat, lon);
    report.setDate(date);

    char g1[GROUP_SIZE], g2[GROUP_SIZE], g3[GROUP_SIZE];
    // Three groups of a mandatory level: pressure/height, temperature, wind.
    auto level3 = [&](char const* ph, UpaLevel& l) {
        // The caller has already read the first group, since it must look at it to tell what
        // follows. Only the other two are fetched here.
        l.init();
        decodePH(ph, l.pres, l.hght);
        nextToken(g2, sizeof g2);
        decodeTD(g2, l.temp, l.dewp);
        nextToken(g3, sizeof g3);
        decodeWD(g3, l.dir, l.spd);
    };
    UpaLevel l;
    // All sixteen slots are consumed, fillers included. The pressure comes from the group itself,
    // not from the slot number.
    for (int slot = 0; slot < MAN_SLOTS; ++slot) {
        if (!nextToken(g1, sizeof g1))
            return 1;
        level3(g1, l);
        l.kind = UpaLevel::MANDATORY;
        report.addMan(l);
    }
    if (!nextToken(g1, sizeof g1))
        return 1;
    // A leading minus marks a level above 10 mb: "-7310" is 7 mb at 33100. The first group without
    // it already belongs to the tropopause, so it is kept in g1 for the step below.
    for (int n = 0; g1[0] == '-' && n < MAX_ABOVE; ++n) {
        level3(g1, l);
        l.kind = UpaLevel::MANDATORY;
        if (!nextToken(g1, sizeof g1))
            return 1;
        report.addMan(l);
    }

    // Tropopause: its pressure stands in the height place of an 88PPP group.
    level3(g1, l);
    l.pres = l.hght;
    l.hght = MISSF;
    l.kind = UpaLevel::TROPOPAUSE;
    report.setTrop(given(l.pres) ? report.addMan(l) : M);

    // Maximum wind: 77PPP and its wind.
    l.init();
    nextToken(g1, sizeof g1);
    decodePH(g1, l.pres, l.hght);
    l.pres = l.hght;
    l.hght = MISSF;
    nextToken(g2, sizeof g2);
    decodeWD(g2, l.dir, l.spd);
    l.kind = UpaLevel::MAX_WIND;
    report.setMaxWnd(given(l.pres) ? report.addMan(l) : M);

    // Significant levels up to "X".
    bool first = true;
    for (int n = 0;; ++n) {
        if (!nextToken(token, sizeof token))
            return 1;
        // A "$" here ends a report that has no wind block. It is already consumed, so skipReport
        // must not run, or it would swallow the next report.
        if (token[0] == '$')
            return 1;
        if (token[0] == 'X' || n >= UpaRawinData::MAX_SIG)
            break;
        l.init();
        char* end = nullptr;
        double p = std::strtod(token, &end);
        l.pres = end != token ? static_cast<float>(p) : MISSF;
        // "012" is 1012 mb; "0.5" is half a millibar.
        if (given(l.pres) && l.pres < 100 && token[0] == '0' && !std::strchr(token, '.'))
            l.pres += 1000;
        nextToken(g2, sizeof g2);
        decodeTD(g2, l.temp, l.dewp);
        l.kind = UpaLevel::SIGNIFICANT;
        report.addSig(l);
        // The surface is taken from the first significant level, and only if that lies below the
        // 500 mb surface. A report that starts higher up gets none. Just the pressure is copied;
        // the temperature stays with the significant level.
        if (first && given(l.pres) && l.pres > 500) {
            UpaLevel s;
            s.kind = UpaLevel::SURFACE;
            s.pres = l.pres;
            report.setSfc(report.addMan(s));
        }
        first = false;
    }

    // Wind levels up to "$".
    first = true;
    for (int n = 0;; ++n) {
        if (!nextToken(token, sizeof token))
            return 1;
        if (token[0] == '$')
            return 1;
        if (token[0] == 'X' || n >= UpaRawinData::MAX_WND)
            break;
        l.init();
        l.hght = windHeight(token);
        nextToken(g2, sizeof g2);
        decodeWD(g2, l.dir, l.spd);
        l.kind = UpaLevel::WIND;
        report.addWnd(l);
        int s = report.getSfc();
        // A first wind at height 0 is the surface wind and is copied to the surface level found
        // above. getMan's result is changed locally, so it has to be stored back with setMan.
        if (first && l.hght == 0 && s != M && s >= 0 && s < report.numMan) {
            UpaLevel sfcLevel = report.getMan(s);
            sfcLevel.dir = l.dir;
            sfcLevel.spd = l.spd;
            report.setMan(s, sfcLevel);
        }
        first = false;
    }
    // Moves past the "$", so that the next read begins at a new report.
    skipReport();
    return 1;
}

// The report is not const: when it has a surface level but no significant or wind levels, the
// surface level is added to those lists and stays there.
int UpaVykFile::write(UpaRawinData& report) {
    if (!opened || mode == 0)
        return 0;
    // An empty file, written anew or appended to, gets its header: without it the file would
    // not be read as an upper-air file.
    if (file.tell() == 0 && count <= 0 && (mode == 2 || count == -1))
        writeHeader();

    char buf[TOKEN_SIZE + 40];
    if (given(report.lat))
        std::snprintf(buf, sizeof buf, "%5s:%s:%.2f:%.2f ", report.wmo, report.id, report.lat, report.lon);
    else
        std::snprintf(buf, sizeof buf, "%5s:%s ", report.wmo, report.id);
    put(buf);

    char ph[GROUP_SIZE], td[GROUP_SIZE], wd[GROUP_SIZE];
    int sfcAt = -1, tropAt = -1, maxAt = -1;
    int prev = -1;
    // Writes fillers for the slots between the last one written and upTo. With prev at 2 and upTo
    // at 5, slots 3 and 4 are filled. The line breaks only lay out the block.
    auto fillSlots = [&](int upTo) {
        for (int k = prev + 1; k < upTo && k < MAN_SLOTS; ++k) {
            put("X X X");
            put(k == 2 || k == 6 || k == 10 || k == 14 ? "\n" : " ");
        }
        if (upTo > prev)
            prev = upTo - 1;
    };
    for (int i = 0; i < report.numMan; ++i) {
        UpaLevel const& l = report.man[i];
        // Of several surface levels the last one counts; of several tropopauses or maximum winds
        // the first does.
        if (l.kind == UpaLevel::SURFACE) {
            sfcAt = i;
            continue;
        }
        if (l.kind == UpaLevel::TROPOPAUSE) {
            if (tropAt < 0)
                tropAt = i;
            continue;
        }
        if (l.kind == UpaLevel::MAX_WIND) {
            if (maxAt < 0)
                maxAt = i;
            continue;
        }
        // The fraction is cut off before the lookup, so 850.4 mb goes to the slot of 850.
        int idx = given(l.pres) ? UpaLevel::getMandatoryIndex(std::trunc(l.pres)) : -1;
        // An index at or below the last written one would put a level in a wrong slot.
        if (idx < 0 || idx <= prev)
            continue;
        fillSlots(idx);
        prev = idx;
        int a = encodePH(l.pres, l.hght, ph), b = encodeTD(l.temp, l.dewp, td),
            c = encodeWD(l.dir, l.spd, wd);
        if (idx < MAN_SLOTS) {
            std::snprintf(buf, sizeof buf, "%s %s %s", orX(a, ph), orX(b, td), orX(c, wd));
            put(buf);
            put(idx == 2 || idx == 6 || idx == 10 || idx == 14 ? "\n" : " ");
        } else {
            // Above 10 mb only the levels present are written: a filler here would be read as
            // the tropopause.
            std::snprintf(buf, sizeof buf, "%s %s %s ", ph, orX(b, td), orX(c, wd));
            put(buf);
        }
    }
    // Fills the slots left at the end, because the reader counts sixteen before it looks for
    // anything else.
    fillSlots(MAN_SLOTS);

    if (tropAt >= 0) {
        UpaLevel const& t = report.man[tropAt];
        encodePH(TROP_CODE, t.pres, ph);
        int b = encodeTD(t.temp, t.dewp, td), c = encodeWD(t.dir, t.spd, wd);
        std::snprintf(buf, sizeof buf, "%s %s %s ", ph, orX(b, td), orX(c, wd));
        put(buf);
    } else {
        // Three fillers here and two for the maximum wind match the number of groups the reader
        // takes for each.
        put("X X X ");
    }
    if (maxAt >= 0) {
        UpaLevel const& w = report.man[maxAt];
        encodePH(MAXW_CODE, w.pres, ph);
        // Without a wind this leaves "99999" in wd, which decodeWD reads as missing, so the group
        // needs no "X".
        encodeWD(w.dir, w.spd, wd);
        std::snprintf(buf, sizeof buf, "%s %s\n", ph, wd);
        put(buf);
    } else {
        put("X X\n");
    }

    UpaLevel sfcLevel = sfcAt >= 0 ? report.man[sfcAt] : UpaLevel();
    if (report.numSig == 0 && sfcAt >= 0)
        report.addSig(sfcLevel);
    int written = 0;
    for (int i = 0; i < report.numSig; ++i) {
        UpaLevel const& l = report.sig[i];
        // Mandatory pressures already stand in the slots. The first level is kept regardless,
        // because the reader derives the surface from it.
        if (!given(l.pres) || (i > 0 && UpaLevel::isMandatory(l.pres)))
            continue;
        char pres[GROUP_SIZE];
        int ip = static_cast<int>(l.pres);
        // Above 100 mb the levels come in tenths (a TTDD gives them so): whole numbers would merge
        // neighbours such as 12.7 and 12.4 mb. A figure with a point is read by every reader.
        if (l.pres >= 1000)
            std::snprintf(pres, sizeof pres, "%3.3d", ip % 1000);
        else if (l.pres >= 100)
            std::snprintf(pres, sizeof pres, "%3d", ip);
        else
            std::snprintf(pres, sizeof pres, "%3.1f", l.pres);
        encodeTD(l.temp, l.dewp, td);
        std::snprintf(buf, sizeof buf, "%s %s%s", pres, td, pairSep(written, report.numSig));
        put(buf);
        ++written;
    }
    put("X\n");

    if (report.numWnd == 0 && sfcAt >= 0)
        report.addWnd(sfcLevel);
    written = 0;
    for (int i = 0; i < report.numWnd; ++i) {
        UpaLevel const& l = report.wnd[i];
        // Heights beyond these limits are ones that windHeight would refuse or that lie below
        // zero.
        if (!given(l.hght) || l.hght < 0 || l.hght > 999000)
            continue;
        encodeWD(l.dir, l.spd, wd);
        // The added 1 catches a height that fell just short of a full thousand: 2999.6 gives "03",
        // while 1500 gives "01".
        std::snprintf(buf, sizeof buf, "%2.2d %s%s", static_cast<int>((l.hght + 1) / 1000), wd,
                      pairSep(written, report.numWnd));
        put(buf);
        ++written;
    }
    put("$\n");
    ++count;
    return failed ? 0 : 1;
}

float UpaVykFile::unfoldHeight(float p, int h) {
    struct Fold {
        float pres;
        int limit;     // hhh at or below this ...
        int low, high; // ... gets low added, above it high
        int scale;
    };
    // The TEMP code keeps the last three significant figures of a standard height; the
    // thousands come back from the height range that each pressure lies in.
    static Fold const folds[] = {
        {925, 999, 0, 0, 1},          {850, 999, 1000, 1000, 1},    {700, 500, 3000, 2000, 1},
        {500, 999, 0, 0, 10},         {400, 999, 0, 0, 10},         {300, 500, 10000, 0, 10},
        {250, 500, 10000, 0, 10},     {200, 999, 10000, 10000, 10}, {150, 999, 10000, 10000, 10},
        {100, 999, 10000, 10000, 10}, {70, 999, 10000, 10000, 10},  {50, 500, 20000, 10000, 10},
        {30, 999, 20000, 20000, 10},  {20, 999, 20000, 20000, 10},  {10, 500, 30000, 20000, 10},
        {7, 999, 30000, 30000, 10},   {5, 999, 30000, 30000, 10},   {3, 500, 40000, 30000, 10},
        {2, 500, 40000, 30000, 10},   {1, 500, 50000, 40000, 10},
    };
    if (h == M)
        return MISSF;
    // Heights below zero are coded as 500 plus their size, so 520 means -20.
    if (p == 1000)
        return static_cast<float>(h >= 500 ? 500 - h : h);
    // At 700 mb, 012 becomes 3012 and 850 becomes 2850; at 50 mb, 058 becomes 20580. The exact
    // match works because decodePH builds the pressure from whole numbers. A pressure not listed
    // returns h unchanged, which the 88 and 77 groups rely on.
    for (Fold const& f : folds)
        if (f.pres == p)
            return static_cast<float>(h * f.scale + (h <= f.limit ? f.low : f.high));
    return static_cast<float>(h);
}

int UpaVykFile::decodePH(char const* g, float& pres, float& hght) {
    pres = hght = MISSF;
    if (isMissingGroup(g))
        return 0;
    int pp = 0;
    char const* rest;
    if (g[0] == '-') {
        if (!digits(g + 1, 1, pp))
            return 0;
        pp = -pp;
        rest = g + 2;
    } else {
        if (!digits(g, 2, pp))
            return 0;
        rest = g + 2;
    }
    if (pp == 99)
        return 0;
    // Two digits are tens of millibars, so 85 is 850, with 92 standing for 925. A negative number
    // is single millibars, so "-7" is 7.
    pres = pp <= 0 ? static_cast<float>(-pp) : pp == 92 ? 925.0f : static_cast<float>(10 * pp);
    if (pp == 0)
        pres = 1000;
    int h;
    // A height that is not three digits, such as the "/" of "85/", stays missing while the
    // pressure is kept.
    if (digits(rest, 3, h))
        hght = unfoldHeight(pres, h);
    return 1;
}

int UpaVykFile::decodeTD(char const* g, float& temp, float& dewp) {
    temp = dewp = MISSF;
    int ttt, dd;
    if (isMissingGroup(g) || !digits(g, 3, ttt) || ttt == 999)
        return 0;
    temp = ttt / 10.0f;
    // The parity of the last digit carries the sign: 052 is 5.2 and 053 is -5.3.
    if (ttt % 2)
        temp = -temp;
    if (!digits(g + 3, 2, dd) || dd == 99)
        return 1;
    // Up to 50 the depression is in tenths, above that in whole degrees plus 50. "05330" gives a
    // dew point of -8.3, and a depression code of 56 means 6 degrees.
    dewp = dd <= 50 ? temp - dd / 10.0f : temp - (dd - 50);
    return 1;
}

int UpaVykFile::decodeWD(char const* g, float& dir, float& spd) {
    dir = spd = MISSF;
    int ddd, ff;
    if (isMissingGroup(g) || !digits(g, 3, ddd) || !digits(g + 3, 2, ff) || ddd == 999)
        return 0;
    // Direction comes in steps of 5, and the remainder holds the hundreds of the speed. "27115"
    // splits into 270 and 1, giving a speed of 115.
    int d = 5 * (ddd / 5);
    int s = 100 * (ddd - d) + ff;
    if (s > 250 || d > 360)
        return 0;
    dir = static_cast<float>(d);
    spd = static_cast<float>(s);
    return 1;
}

// g must have room for six characters, as in the other encoders.
int UpaVykFile::encodePH(float p, float h, char* g) {
    if (!given(p)) {
        StrLib::copy(g, 6, "99999");
        return 0;
    }
    char pp[8];
    int ip = static_cast<int>(p);
    // Below 10 mb the tens digit would be zero, so a minus and the single millibars are written
    // instead.
    if (p < 10)
        std::snprintf(pp, sizeof pp, "-%d", ip < 0 ? 0 : ip % 10);
    else
        std::snprintf(pp, sizeof pp, "%2.2d", (ip % 1000) / 10);
    if (!given(h)) {
        StrLib::copy(g, 6, pp);
        StrLib::append(g, 6, "/");
        return 1;
    }
    if (h < 0)
        h = 500 - h;
    int ih = static_cast<int>(h);
    // Above 500 mb the last three digits are kept; from 500 mb up the height is in tens. At 250
    // mb, 10430 becomes 043, which unfoldHeight turns back into 10430.
    int hhh = p > 500 ? ih % 1000 : (ih % 10000) / 10;
    char out[16];
    std::snprintf(out, sizeof out, "%s%3.3d", pp, hhh % 1000);
    StrLib::copy(g, 6, out);
    return 1;
}

int UpaVykFile::encodeTD(float t, float td, char* g) {
    if (!given(t)) {
        StrLib::copy(g, 6, "99999");
        return 0;
    }
    // Even tenths are positive temperatures, odd tenths negative ones; -5.2 and -5.3 both
    // become 053.
    int tenths = static_cast<int>(std::floor(10.0 * (static_cast<double>(t) + 0.01)));
    int ttt = tenths >= 0 ? tenths - tenths % 2 : (-tenths - (-tenths) % 2) + 1;
    // Either replacement keeps the parity, and with it the sign.
    if (ttt >= 999)
        ttt = ttt % 2 ? 997 : 998; // 999 means no temperature
    int dd = 99;
    if (given(td)) {
        int d = static_cast<int>(std::floor(10.0 * ((static_cast<double>(t) - td) + 0.01)));
        if (d < 0)
            d = 0;
        // Depressions from 5.0 to 5.9 all become 50, since 51 to 55 are not used. From 6.0 on the
        // tenths are lost: 12.7 becomes 62 and reads back as 12.
        dd = d <= 50 ? d : d < 60 ? 50 : d / 10 + 50;
        // Depressions of 49 degrees and more do not fit two figures (99 means no dew point).
        if (dd > 98)
            dd = 98;
    }
    char out[16];
    std::snprintf(out, sizeof out, "%3.3d%2.2d", ttt, dd);
    StrLib::copy(g, 6, out);
    return 1;
}

int UpaVykFile::encodeWD(float dir, float spd, char* g) {
    if (!given(dir) || !given(spd) || dir < 0 || spd < 0 || dir > 360 || spd > 499) {
        StrLib::copy(g, 6, "99999");
        return 0;
    }
    int s = static_cast<int>(spd + 0.01f);
    // The direction is rounded to the nearest 5, so 268 with a speed of 115 gives 270 + 1 and the
    // group "27115".
    int ddd = s / 100 + 5 * static_cast<int>((dir + 2.5f) / 5);
    char out[16];
    std::snprintf(out, sizeof out, "%3.3d%2.2d", ddd, s % 100);
    StrLib::copy(g, 6, out);
    return 1;
}

} // namespace VYK
