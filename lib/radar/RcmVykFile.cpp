/*
 * Reads and writes the hourly summary as text: a heading, mosaic rows introduced by "+" and a row
 * number, then site records that start with "**" and run on in lines marked Z, T, M and S. Reading
 * goes forward only, through one shared line buffer that carries the head of the next record from
 * one call to the next. The mosaic therefore has to be read before the sites; a caller that wants
 * only the sites may skip it. Mode 0 reads and mode 1 writes, and a call in the wrong mode or on a
 * closed file gives 0.
 */
#include "radar/RcmVykFile.h"

#include "core/Const.h"
#include "core/DateTool.h"
#include "core/StrLib.h"
#include "core/String.h"
#include "core/Vyk.h"
#include "fields/Grid.h"
#include "graphics/Image.h"
#include "radar/RadSummary.h"
#include "radar/RcmData.h"
#include "radar/RcmDomain.h"
#include "radar/RcmImage.h"

#include <cstdio>
#include <cstring>

namespace VYK {

namespace {

float const FMISS = static_cast<float>(Const::MISS);
constexpr int ROWS_WRITTEN = 360; // rows past the mosaic read as no echo
constexpr int CHARS_LINE = 78;
constexpr int MAX_BASE = 479;
constexpr int MAX_CODE = 18;

// Reflectivity of the mosaic characters "1" to "B" in the grid form.
float const gridValues[MAX_CODE + 1] = {0,   22,  32,  42,  47,  52,  57,  100, 122, 132,
                                        142, 147, 152, 200, 222, 232, 242, 247, 252};

int codeOf(char c) {
    // The codes run on from the character "0": "1" is 1, "9" is 9, ":" is 10 and "B" is 18. A
    // blank or any character outside that range gives 0, no echo.
    int k = static_cast<unsigned char>(c) - 48;
    return k >= 1 && k <= MAX_CODE ? k : 0;
}

// The status and mode words of a site line are read only after its identifier and number, so
// that an identifier such as "OMA" is no status.
// The identifier of an entry line (its first 3 characters kept however long it is); the rest of
// the line after it.
char const* entryId(char const* s, char* id, int size) {
    while (*s == ' ')
        ++s;
    int n = 0;
    while (s[n] && s[n] != ' ' && s[n] != '\t')
        ++n;
    // Only the copy is cut. The returned pointer passes the whole identifier, or the leftover
    // characters of a long one would be read as the first coordinate.
    StrLib::copy(id, size, s, n < size - 1 ? n : size - 1);
    return s + n;
}

char const* wordsAfterNumber(char const* s) {
    // Stars are skipped like blanks, so the fields are identifier, number and word: "** OMA 012
    // PCPN" ends at "PCPN". A line without a word gives an empty string.
    for (int field = 0; field < 3 && *s; ++field) {
        while (*s == ' ' || *s == '*')
            ++s;
        if (field == 2)
            break;
        while (*s && *s != ' ')
            ++s;
    }
    return s;
}

} // namespace

RcmVykFile::RcmVykFile() : mode(0), opened(false) { line[0] = 0; }

RcmVykFile::RcmVykFile(char const* name, int m) : RcmVykFile() { open(name, m); }

RcmVykFile::RcmVykFile(char const* name) : RcmVykFile() { open(name, 0); }

RcmVykFile::~RcmVykFile() { close(); }

int RcmVykFile::nextLine() { return RadSummary::nextLine(file, line, LINE_SIZE); }

int RcmVykFile::open(char const* name, int m) {
    // Closing first lets one object be used for several files in turn.
    close();
    mode = m;
    line[0] = 0;
    if (!RadSummary::open(file, name, m, line, LINE_SIZE, "RCM SUMMARY", date))
        return 0;
    opened = true;
    return 1;
}

int RcmVykFile::close() {
    // The destructor drops this result, so a writer that must know whether its data reached the
    // file has to call close() itself.
    int ok = file.isOpen() ? file.close() : 1; // 0 when the last lines could not be written
    opened = false;
    return ok;
}

int RcmVykFile::setDate(Date& d) {
    date = d;
    return 1;
}

int RcmVykFile::getDate(Date& d) const {
    d = date;
    return 1;
}

int RcmVykFile::write(Image& img) {
    if (!opened || mode != 1)
        return 0;
    // The heading is written here and not in open(), so the mosaic must be written before any site
    // record.
    file.printf("RCM SUMMARY\n");
    char row[RcmDomain::NX];
    for (int y = 0; y < ROWS_WRITTEN; ++y) {
        bool any = false;
        for (int x = 0; x < RcmDomain::NX; ++x) {
            int v = img.getVal(x, y);
            row[x] = v >= 1 && v <= MAX_CODE ? static_cast<char>(48 + v) : ' ';
            any = any || (v >= 1 && v <= 19);
        }
        // Rows without echoes are left out; readers take a missing row as empty.
        if (!any)
            continue;
        file.printf("+%3d\n", y);
        for (int x = 0; x < RcmDomain::NX; x += CHARS_LINE) {
            int n = RcmDomain::NX - x < CHARS_LINE ? RcmDomain::NX - x : CHARS_LINE;
            // The row has no terminator, so it is written by count. The last piece may be shorter
            // than 78 characters.
            file.write(reinterpret_cast<unsigned char const*>(row + x), n);
            file.printf("\n");
        }
    }
    return 1;
}

// Coordinates go out as they are held, and read() marks its records as earth positions, so r must
// hold latitudes and longitudes, not local boxes. Entries without a position are not written.
int RcmVykFile::write(RcmData& r) {
    if (!opened || mode != 1)
        return 0;
    // The status word is written for every site that is not reporting echoes, so that no-echo
    // and maintenance sites read back as such; the mode only for a valid report.
    char const* word = "";
    if (r.status == RcmData::NOT_AVAILABLE)
        word = " NA";
    else if (r.status == RcmData::NO_ECHOES)
        word = " NE";
    else if (r.status == RcmData::MAINTENANCE)
        word = " OM";
    else if (r.mode == RcmData::PRECIP)
        word = " PCPN";
    else if (r.mode == RcmData::CLEAR_AIR)
        word = " CLAR";
    file.printf("** %s %3.3d%s\n", r.id, r.num, word);
    if (r.maxTopX != FMISS)
        file.printf("Z %3d %8.3f %8.3f\n", r.maxTop, r.maxTopX, r.maxTopY);
    for (int i = 0; i < r.numTvs; ++i)
        if (r.tvs[i].x != FMISS)
            file.printf("T %3s %8.3f %8.3f\n", r.tvs[i].id, r.tvs[i].x, r.tvs[i].y);
    for (int i = 0; i < r.numMeso; ++i)
        if (r.meso[i].x != FMISS)
            file.printf("M %3s %8.3f %8.3f\n", r.meso[i].id, r.meso[i].x, r.meso[i].y);
    for (int i = 0; i < r.numStorms; ++i) {
        RcmData::Storm const& s = r.storm[i];
        if (s.x != FMISS)
            file.printf("S %3s %8.3f %8.3f %3.3d %3.3d %3d %d\n", s.id, s.x, s.y, s.dir, s.spd, s.top,
                        s.hail);
    }
    return 1;
}

// Parses the rows once for both image and grid, calling put with column, row and code for cells
// with an echo. A row continues over several lines, and base is the column where the current one
// starts: after a first line of 78 characters, index 5 of the second is column 83.
template <class Put> int RcmVykFile::readMosaic(Put put) {
    int row = -1;
    int base = 0;
    while (nextLine()) {
        if (line[0] == '*')
            return 1; // the first site record stays in the buffer
        if (line[0] == '+') {
            // Cells after an unreadable row number go to row -1, which the grid form rejects.
            if (std::sscanf(line + 1, "%d", &row) != 1)
                row = -1;
            base = 0;
            continue;
        }
        if (base > MAX_BASE)
            base = MAX_BASE;
        int n = static_cast<int>(std::strlen(line));
        for (int i = 0; i < n; ++i) {
            int k = codeOf(line[i]);
            if (k)
                put(base + i, row, k);
        }
        // The next piece starts where this line's length ends, so trailing blanks count; a
        // shortened line would shift the rest of its row to the left.
        base += n;
    }
    return 1;
}

int RcmVykFile::read(Image& img) {
    if (!opened || mode != 0)
        return 0;
    RcmImage::setMosaic(img, "RCM Reflectivity mosaic [dBZ]");
    img.setDate(date);
    String label;
    DateTool::createLabel(date, label);
    img.setDatim(label.get());
    return readMosaic([&img](int x, int y, int k) { img.setPixel(x, y, k); });
}

int RcmVykFile::read(Grid& grid) {
    if (!opened || mode != 0)
        return 0;
    RcmDomain dom;
    grid.init();
    grid.setInfo("RCM Reflectivity mosaic [dBZ]");
    grid.setDomain(dom);
    grid.setDate(date);
    if (!grid.allocData())
        return 0;
    // Blank cells and empty rows never reach put, so the grid must start out as no echo
    // throughout.
    for (int y = 0; y < RcmDomain::NY; ++y)
        for (int x = 0; x < RcmDomain::NX; ++x)
            grid.setValue(x, y, 0.0f);
    return readMosaic([&grid](int x, int y, int k) {
        // Column and row come from the file's text and may lie outside the grid. The code is
        // always 1 to 18 here, so it fits the table: "3" stores 42.
        if (x >= 0 && y >= 0 && x < RcmDomain::NX && y < RcmDomain::NY)
            grid.setValue(x, y, gridValues[k]);
    });
}

int RcmVykFile::skipMosaic() {
    // The buffer is tested before reading on, so a site line that is already held is not lost.
    while (line[0] != '*' && nextLine()) {
    }
    return 1;
}

// Reads one site record, from its "**" line up to the next one, which stays in the buffer for the
// following call. A result of 0 means no record is left or the file is not open for reading; r has
// been cleared by then.
int RcmVykFile::read(RcmData& r) {
    r.init();
    if (!opened || mode != 0)
        return 0;
    if (line[0] != '*')
        skipMosaic();
    if (line[0] != '*')
        return 0;
    char sid[RcmData::ID_SIZE + 20] = "";
    int num = Const::MISS;
    std::sscanf(line, "** %24s %d", sid, &num);
    r.setId(sid);
    r.num = num;
    char const* words = wordsAfterNumber(line);
    // Without a mode word the mode is 0. Neither mode word contains a status word, so such lines,
    // like those with no word at all, count as valid below.
    r.mode = std::strstr(words, "CLAR") ? 2 : std::strstr(words, "PCPN") ? 1 : 0;
    if (std::strstr(words, "NA"))
        r.status = RcmData::NOT_AVAILABLE;
    else if (std::strstr(words, "NE"))
        r.status = RcmData::NO_ECHOES;
    else if (std::strstr(words, "OM"))
        r.status = RcmData::MAINTENANCE;
    else
        r.status = RcmData::VALID;
    // Tells the plot to use the coordinates directly and to leave out the filter that measures in
    // boxes.
    r.earthPos = 1;
    r.date = date;
    // The header is used up now; emptying the buffer keeps it from being taken for another site
    // when the file ends here.
    line[0] = 0;
    while (nextLine() && line[0] != '*') {
        char eid[RcmData::ENTRY_SIZE] = "";
        float la = FMISS, lo = FMISS;
        if (line[0] == 'Z') {
            int top = Const::MISS;
            if (std::sscanf(line + 1, "%d %f %f", &top, &la, &lo) == 3) {
                r.maxTop = top;
                r.maxTopX = la;
                r.maxTopY = lo;
            }
        } else if ((line[0] == 'T' && r.numTvs < RcmData::MAX_TVS) ||
                   (line[0] == 'M' && r.numMeso < RcmData::MAX_MESO)) {
            char const* rest = entryId(line + 1, eid, sizeof eid);
            // The count goes up only when both coordinates are read, so a broken line leaves no
            // half-filled entry. Lines beyond the size of the list are passed over.
            if (eid[0] && std::sscanf(rest, "%f %f", &la, &lo) == 2) {
                RcmData::Spot& s = line[0] == 'T' ? r.tvs[r.numTvs++] : r.meso[r.numMeso++];
                StrLib::copy(s.id, RcmData::ENTRY_SIZE, eid);
                s.x = la;
                s.y = lo;
            }
        } else if (line[0] == 'S' && r.numStorms < RcmData::MAX_STORMS) {
            RcmData::Storm& s = r.storm[r.numStorms];
            int dir = Const::MISS, spd = Const::MISS, top = Const::MISS, hail = 0;
            char const* rest = entryId(line + 1, eid, sizeof eid);
            // Two numbers, the position, are enough. Direction, speed and top stay missing and
            // hail stays 0 when the line ends early.
            if (eid[0] && std::sscanf(rest, "%f %f %d %d %d %d", &la, &lo, &dir, &spd, &top, &hail) >= 2) {
                StrLib::copy(s.id, RcmData::ENTRY_SIZE, eid);
                s.x = la;
                s.y = lo;
                s.dir = dir;
                s.spd = spd;
                s.top = top;
                s.hail = hail;
                ++r.numStorms;
            }
        }
    }
    return 1;
}

} // namespace VYK
