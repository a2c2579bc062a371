#include "radar/MdrFile.h"

#include "core/Const.h"
#include "core/Filename.h"
#include "core/StrLib.h"
#include "core/Vyk.h"
#include "surface/Scanp.h"

#include <cstring>

namespace VYK {

namespace {

constexpr int WORD_SIZE = Scanp::FIELD_SIZE;

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isGridLetter(char c) { return c >= 'A' && c <= 'Z'; }
bool isBlank(char c) { return c == ' ' || c == '\t'; }

// Sets the report date to an hour and minute given relative to it; out-of-range times are not
// a time, and the date stays.
void adjustTime(Date& date, int hhmm) {
    if (hhmm < 0 || hhmm > 2359 || hhmm % 100 > 59 || !date.isSet())
        return;
    date.adjustMinute(hhmm / 100, hhmm % 100);
}

// The word of the line after `skip` words, cut to size; false when there is none.
bool word(char const* text, int skip, char* out, int size) {
    char const* s = text;
    for (int k = 0;; ++k) {
        while (isBlank(*s))
            ++s;
        if (!*s)
            return false;
        char const* end = s;
        while (*end && !isBlank(*end))
            ++end;
        if (k == skip) {
            StrLib::copy(out, size, s, static_cast<int>(end - s));
            return true;
        }
        s = end;
    }
}

struct StatusWord {
    char const* word;
    int compare; // characters compared; 0 the whole word
    int status;
    char const* debug;
};

// The status word that follows the time; any other word is the first region's configuration.
StatusWord const STATUS_WORDS[] = {
    {"PPINE", 5, MdrData::NE, "ID: %s TIME: %d NO ECHO\n"},
    {"DLAD", 4, MdrData::NA, "ID: %s TIME: %d NOT AVAILABLE\n"},
    {"PPINA", 0, MdrData::NA, "ID: %s TIME: %d NOT AVAILABLE\n"},
    {"PPIOM", 0, MdrData::OM, "ID: %s TIME: %d OUT FOR MAINTAINANCE\n"},
};

char const* const CONFIG_WORDS[] = {"AREA", "CELL", "LINE", "LYR", "SPRL", "EYE", "LN"};

bool isConfig(char const* w) {
    for (char const* c : CONFIG_WORDS)
        if (StrLib::equal(w, c))
            return true;
    return false;
}

// A location entry: an azimuth and a range, or a width or diameter (azimuth missing).
struct LocRow {
    char const* pattern;
    bool bearing; // the pattern gives azimuth then range; else the size alone
    char const* debug;
};

LocRow const LOC_ROWS[] = {
    {"%d/%d ", true, "  REG LOC: %d DEGREES AT: %d MILES\n"},
    {"%d%*(W) ", false, "  REG WIDTH: %d MILES\n"},
    {"%*(D)%d ", false, "  REG DIAMETER: %d MILES\n"},
};

// The maximum tops group, with or without the bearing and range of the highest top.
struct TopsRow {
    char const* pattern;
    int directives;
    bool bearing;
};

TopsRow const TOPS_ROWS[] = {
    {"%*(MT) %d AT %d/%d ", 4, true},
    {"%*(MT) %d %d/%d ", 4, true},
    {"%*(MT) %*<(U)%d ", 3, false},
};

// Movement groups: kind letter, direction in tens of degrees, speed in knots. A region has
// three movement slots; groups beyond them are read past.
void decodeMoves(Scanp& scan, MdrRegion& region) {
    for (int k = 0; k < MdrRegion::MAX_MOVES; ++k) {
        char kind[WORD_SIZE];
        int dir = Const::MISS, speed = Const::MISS;
        if (scan.scan("%[ALC]%2d%2d ", kind, &dir, &speed) < 3)
            return;
        scan.inc();
        if (region.numMoves >= MdrRegion::MAX_MOVES)
            continue;
        MdrRegion::Move& m = region.moves[region.numMoves++];
        m.kind = kind[0];
        m.direction = dir * 10;
        m.speed = speed;
        char const* what = m.kind == 'A' ? "AREA" : m.kind == 'C' ? "CELL" : "LINE";
        Vyk::outDebug(4, "  %s MOVE: %d DEGREES AT: %d KNOTS\n", what, m.direction, m.speed);
    }
}

} // namespace

MdrFile::MdrFile() : type(1), mode(0), isOpen(false) { line[0] = 0; }

MdrFile::MdrFile(char const* name) : MdrFile() { open(name); }

MdrFile::MdrFile(Filename& name) : MdrFile() { open(name); }

MdrFile::~MdrFile() { close(); }

int MdrFile::open(char const* name, int m, int t) {
    close();
    mode = m;
    type = t;
    if (type == 2) {
        isOpen = vyk.open(name, mode) != 0;
        return isOpen ? 1 : 0;
    }
    if (mode == 1 || !name)
        return 0;
    if (!file.open(name, "r") || !file.isOpen())
        return 0;
    isOpen = true;
    return 1;
}

int MdrFile::open(char const* name) { return open(name, 0, 1); }

int MdrFile::open(Filename& name) {
    open(name.getName());
    name.getDate(fileDate);
    return isOpen ? 1 : 0;
}

int MdrFile::setDate(Date& date) {
    fileDate = date;
    vyk.setDate(date);
    return 1;
}

int MdrFile::read(Image& img) { return type == 2 ? vyk.read(img) : 0; }

int MdrFile::write(Image& img) { return type == 2 ? vyk.write(img) : 0; }

int MdrFile::write(MdrData& data) { return type == 2 ? vyk.write(data) : 0; }

int MdrFile::rewind() {
    held = false;
    reportDate.init();
    return isOpen ? file.rewind() : 0;
}

// A bulletin date belongs to its file: the next file starts from its own date again.
int MdrFile::close() {
    held = false;
    reportDate.init();
    isOpen = false;
    if (file.isOpen())
        file.close();
    return vyk.close();
}

// The next line, cleaned of control characters; the rest of an overlong line is dropped.
int MdrFile::nextLine() {
    if (held) {
        held = false;
        return 1;
    }
    int n = file.getLine(line, LINE_SIZE);
    if (n <= 0)
        return 0;
    if (n == LINE_SIZE - 1 && line[n - 1] != '\n')
        file.skipLine();
    StrLib::clean(line);
    return 1;
}

// A bulletin heading resets the report date to the file's and completes it by its
// day-hour-minute group.
int MdrFile::readHeading() {
    char group[WORD_SIZE];
    reportDate = fileDate;
    bool starred = std::strncmp(line, "** ", 3) == 0;
    if (!word(line, starred ? 3 : 2, group, sizeof group))
        return 1;
    for (int i = 0; i < 6; ++i)
        if (!isDigit(group[i]))
            return 1;
    int day = (group[0] - '0') * 10 + group[1] - '0';
    int hour = (group[2] - '0') * 10 + group[3] - '0';
    int minute = (group[4] - '0') * 10 + group[5] - '0';
    if (reportDate.isSet() && day >= 1 && day <= 31 && hour <= 23 && minute <= 59)
        reportDate.adjustMinute(day, hour, minute);
    return 1;
}

// A report starts with the site's identifier (3 to 5 characters) and a four-digit time.
bool MdrFile::startsReport(char const* text, char* id, int idSize) {
    char first[WORD_SIZE], second[WORD_SIZE];
    if (!word(text, 0, first, sizeof first) || !word(text, 1, second, sizeof second))
        return false;
    int n = StrLib::length(first);
    if (n < 3 || n > 5 || StrLib::length(second) != 4)
        return false;
    for (int i = 0; i < 4; ++i)
        if (!isDigit(second[i]))
            return false;
    StrLib::copy(id, idSize, first);
    return true;
}

int MdrFile::read(MdrRawData& raw) {
    raw.init();
    if (!isOpen || type != 1)
        return 0;
    if (!reportDate.isSet())
        reportDate = fileDate;
    bool inReport = false;
    while (nextLine()) {
        if (StrLib::contains(line, "SDUS")) {
            // A heading ends a report that no empty line closed; it is read again next time,
            // so the date it gives belongs to the reports that follow it.
            if (inReport) {
                held = true;
                return 1;
            }
            readHeading();
            continue;
        }
        if (!inReport) {
            if (startsReport(line, raw.id, sizeof raw.id)) {
                StrLib::copy(raw.text, sizeof raw.text, line);
                inReport = true;
            }
            continue;
        }
        char probe[2];
        if (!word(line, 0, probe, sizeof probe))
            return 1;
        StrLib::append(raw.text, sizeof raw.text, "\n");
        StrLib::append(raw.text, sizeof raw.text, line);
    }
    return inReport ? 1 : 0;
}

int MdrFile::read(MdrData& data) {
    MdrRawData raw;
    if (!read(raw))
        return 0;
    return decode(raw, data);
}

int MdrFile::decode(MdrRawData& raw, MdrData& data) {
    data.init();
    data.date = reportDate;
    Vyk::outDebug("LINE:%s:\n", raw.text);
    Scanp scan(raw.text);
    char w[WORD_SIZE];
    int hhmm = Const::MISS;

    if (scan.scan(" ") > 0 || scan.advance > 0)
        scan.inc();
    if (scan.scan("%<5s ", w) >= 1) {
        StrLib::copy(data.id, sizeof data.id, w);
        scan.inc();
    }
    if (scan.scan("%*(RTD|SPL|COR) ") >= 1)
        scan.inc();
    if (scan.scan("%4d ", &hhmm) >= 1) {
        adjustTime(data.date, hhmm);
        scan.inc();
    }
    if (scan.scan("%*(RTD|SPL|COR) ") >= 1)
        scan.inc();
    if (scan.scan("%s ", w) < 1)
        return 1;
    scan.inc();

    for (StatusWord const& s : STATUS_WORDS) {
        bool hit = s.compare ? std::strncmp(w, s.word, s.compare) == 0 : StrLib::equal(w, s.word);
        if (hit) {
            data.status = s.status;
            Vyk::outDebug(3, s.debug, data.id, hhmm);
            return 1;
        }
    }
    data.status = MdrData::PREC;
    Vyk::outDebug(3, "ID: %s TIME: %d STATUS: %s\n", data.id, hhmm, w);
    decodeRegions(scan, data, w);
    decodeEchoes(scan, data);
    return 1;
}

int MdrFile::decodeRegions(Scanp& scan, MdrData& data, char* w) {
    while (isConfig(w) && data.numRegions < MdrData::MAX_REGIONS) {
        MdrRegion& region = data.regions[data.numRegions++];
        StrLib::copy(region.config, 10, w);
        Vyk::outDebug(4, "  CONFIG: %s\n", region.config);
        decodeRegion(scan, region);
        // The next word: another region, or the echo grid's mark, which is left for the grid.
        if (scan.scan("%s ", w) < 1 || w[0] == '^' || w[0] == '#')
            return 1;
        scan.inc();
    }
    return 1;
}

int MdrFile::decodeRegion(Scanp& scan, MdrRegion& region) {
    while (region.numPrec < MdrRegion::MAX_PREC) {
        int coverage = Const::MISS;
        char letters[WORD_SIZE] = "", signs[WORD_SIZE] = "";
        if (scan.scan("%!!d%[TRWSZLPAI]%[-+XU] ", &coverage, letters, signs) < 2)
            break;
        scan.inc();
        MdrRegion::Prec& p = region.prec[region.numPrec++];
        p.coverage = coverage == Const::MISS ? 10 : coverage;
        StrLib::copy(p.type, sizeof p.type, letters);
        p.intensity = MdrRegion::intensityCode(signs);
        Vyk::outDebug(4, "  TYPE:%d %s %s\n", p.coverage, p.type, signs);
        // A group without a sign stops short of the blank after it.
        if (scan.scan("%*[ ]") >= 1)
            scan.inc();
    }
    if (scan.scan("%*[ ]") >= 1)
        scan.inc();
    char trend[WORD_SIZE];
    if (scan.scan("%*(/)%s ", trend) >= 2) {
        StrLib::copy(region.trend, 5, trend);
        Vyk::outDebug(4, "  TREND:%s\n", region.trend);
        scan.inc();
    }

    while (region.numLocs < MdrRegion::MAX_LOCS) {
        bool found = false;
        for (LocRow const& row : LOC_ROWS) {
            int a = Const::MISS, b = Const::MISS;
            int got = row.bearing ? scan.scan(row.pattern, &a, &b) : scan.scan(row.pattern, &a);
            if (got < 2)
                continue;
            scan.inc();
            MdrRegion::Loc& l = region.locs[region.numLocs++];
            l.azimuth = row.bearing ? a : Const::MISS;
            l.range = row.bearing ? b : a;
            if (row.bearing)
                Vyk::outDebug(4, row.debug, a, b);
            else
                Vyk::outDebug(4, row.debug, a);
            found = true;
            break;
        }
        if (!found)
            break;
    }

    decodeMoves(scan, region);
    for (TopsRow const& row : TOPS_ROWS) {
        int tops = Const::MISS, az = Const::MISS, range = Const::MISS;
        int got = row.bearing ? scan.scan(row.pattern, &tops, &az, &range) : scan.scan(row.pattern, &tops);
        if (got < row.directives)
            continue;
        scan.inc();
        region.tops = tops;
        region.topsAz = az;
        region.topsRange = range;
        if (row.bearing)
            Vyk::outDebug(4, "  MAX TOPS: %d00 FEET -- %d DEGREES AT: %d MILES\n", tops, az, range);
        else
            Vyk::outDebug(4, "  MAX TOPS: %d00 FEET\n", tops);
        break;
    }
    decodeMoves(scan, region);
    return 1;
}

// The echo grid after its mark: groups of a row letter, a column letter and the levels of
// the boxes from that column on along the row.
int MdrFile::decodeEchoes(Scanp& scan, MdrData& data) {
    if (!scan.search("^") && !scan.search("#"))
        return 1;
    scan.inc();
    scan.inc(1);
    if (scan.scan(" ") >= 0 && scan.advance > 0)
        scan.inc();
    char run[WORD_SIZE];
    char row = 0, col = 0;
    while (scan.scan("%c%c%s ", &row, &col, run) >= 3) {
        scan.inc();
        if (!isGridLetter(row) || !isGridLetter(col)) {
            Vyk::outDebug("MdrFile::decode: Invalid row/col for %s: %c %c\n", data.id, row, col);
            continue;
        }
        int r = row - 'A';
        for (int c = col - 'A', k = 0; c < MdrData::GRID && run[k]; ++c, ++k)
            data.echoes[MdrData::GRID * c + r] =
                isDigit(run[k]) ? static_cast<unsigned char>(run[k] - '0') : 0;
    }
    if (Vyk::isDebug(4)) {
        Vyk::outDebug(4, "ECHOS\n");
        data.printEchoes();
    }
    return 1;
}

} // namespace VYK
