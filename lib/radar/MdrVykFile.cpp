/*
 * Writes and reads the hourly summary as text, in one direction per opening: mode 1 admits the
 * write() calls, mode 0 the read() calls. The grid comes first and the station lines after it, so
 * write(Image&) has to run before the first write(MdrData&). Reading only moves forward, through
 * the shared line buffer. Both grid readers pass readGrid() a function that stores one level, and
 * read(MdrData&) uses the same walk to get past a grid that was not read; atStations records that
 * this is done.
 */
#include "radar/MdrVykFile.h"

#include "core/Const.h"
#include "core/DateTool.h"
#include "core/StrLib.h"
#include "core/String.h"
#include "fields/Grid.h"
#include "graphics/Image.h"
#include "radar/MdrData.h"
#include "radar/MdrDomain.h"
#include "radar/MdrImage.h"
#include "radar/RadLevel.h"
#include "radar/RadSummary.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace VYK {

namespace {

constexpr int M = Const::MISS;
constexpr int WORD_SIZE = 32;

// The grid goes out in six blocks of rows and columns. The last row (88) goes with the southern
// blocks, so that every row of the grid comes back on reading.
struct Block {
    char const* open;
    int row0, row1, col0, col1;
    char const* close;
};

Block const BLOCKS[] = {
    {"+ 01 081", 0, 41, 80, 120, "+ 44 081"}, {"+ 43 081", 42, 88, 80, 120, "+ 90 081"},
    {"+ 01 041", 0, 51, 40, 79, "+ 54 041"},  {"+ 53 041", 52, 88, 40, 79, "+ 90 041"},
    {"+ 01 001", 0, 41, 0, 39, "+ 44 001"},   {"+ 43 001", 42, 88, 0, 39, "+ 90 001"},
};

char const* const STATUS_WORDS[] = {" NA", " NE", " OM"}; // by status 0 to 2

// Intensity signs written after the precipitation letters, by intensity code.
char const* intensitySign(int code) {
    // Code 2 has the empty sign, which is valid, while nullptr marks a code that cannot be
    // written. Callers must test for it before appending.
    switch (code) {
    case 1:
        return "-";
    case 2:
        return "";
    case 3:
        return "+";
    case 4:
        return "++";
    case 5:
        return "x";
    case 6:
        return "xx";
    case 9:
        return "u";
    default:
        return nullptr;
    }
}

// The word of a line after `skip` words; false when there is none.
bool word(char const* text, int skip, char* out, int size) {
    char const* s = text;
    for (int k = 0;; ++k) {
        while (*s == ' ' || *s == '\t')
            ++s;
        if (!*s)
            return false;
        char const* end = s;
        while (*end && *end != ' ' && *end != '\t')
            ++end;
        // A run of blanks counts as one separator, and leading blanks are skipped: in "  ABC NE",
        // skip 1 gives "NE".
        if (k == skip) {
            StrLib::copy(out, size, s, static_cast<int>(end - s));
            return true;
        }
        s = end;
    }
}

// The two numbers of a position line, as long integers (strtol saturates where the text is out
// of range instead of overflowing); false unless both are there.
bool position(char const* text, long& r, long& c) {
    char* end = nullptr;
    // Base 10 is given outright because the numbers have leading zeros: "01 081" must give 1 and
    // 81, not an octal reading. strtol leaves end at its start when it finds no number, which is
    // what both tests look for.
    r = std::strtol(text, &end, 10);
    if (end == text)
        return false;
    char const* rest = end;
    c = std::strtol(rest, &end, 10);
    return end != rest;
}

} // namespace

MdrVykFile::MdrVykFile() : mode(0), opened(false), count(0), atStations(false) { line[0] = 0; }

// A constructor cannot report failure, so callers have to ask isOpen() afterwards. Delegating
// first gives open() a fully set up object to close and reset.
MdrVykFile::MdrVykFile(char const* name) : MdrVykFile() { open(name, 0); }

MdrVykFile::MdrVykFile(char const* name, int m) : MdrVykFile() { open(name, m); }

// The result of close() is lost here; a writer that must know whether the last lines reached the
// file has to call close() itself.
MdrVykFile::~MdrVykFile() { close(); }

int MdrVykFile::nextLine() { return RadSummary::nextLine(file, line, LINE_SIZE); }

int MdrVykFile::open(char const* name, int m) {
    close();
    mode = m;
    count = 0;
    atStations = false;
    line[0] = 0;
    if (!RadSummary::open(file, name, m, line, LINE_SIZE, "SDUS SUMMARY", date))
        return 0;
    opened = true;
    return 1;
}

int MdrVykFile::close() {
    // The file is asked rather than opened, so the result does not depend on whether open() got as
    // far as setting that flag. With nothing open the result is 1.
    int ok = file.isOpen() ? file.close() : 1; // 0 when the last lines could not be written
    opened = false;
    return ok;
}

int MdrVykFile::setDate(Date& d) {
    date = d;
    return 1;
}

int MdrVykFile::getDate(Date& d) const {
    d = date;
    return 1;
}

int MdrVykFile::write(Image& img) {
    if (!opened || mode != 1)
        return 0;
    file.printf("SDUS SUMMARY\n");
    char row[MdrDomain::NX + 1];
    for (int b = 0; b < 6; ++b) {
        Block const& k = BLOCKS[b];
        if (b > 0)
            file.printf("SDUS\n");
        file.printf("%s\n", k.open);
        for (int y = k.row0; y <= k.row1; ++y) {
            int n = 0;
            for (int x = k.col0; x <= k.col1; ++x) {
                // Columns at or beyond NX are written as blanks without asking the image. Levels 1
                // to 6 become their digit and any other value a blank, so that each character
                // keeps its column.
                int v = x < MdrDomain::NX ? img.getVal(x, y) : 0;
                row[n++] = v >= 1 && v <= 6 ? static_cast<char>('0' + v) : ' ';
            }
            row[n] = 0;
            file.printf("%s\n", row);
        }
        file.printf("%s\n", k.close);
    }
    return mode;
}

// Each station line has eight words in fixed places: site, status or configuration, precipitation,
// trend, tops and three movements. An absent item is written as "*", because read() finds items by
// counting words and a gap would shift the later ones.
int MdrVykFile::write(MdrData& r) {
    if (!opened || mode != 1)
        return 0;
    if (count == 0)
        file.printf("SDXX STATIONS\n");
    ++count;
    String out;
    out.append(r.id);
    MdrRegion const& g = r.regions[0];
    if (r.status >= 0 && r.status <= 2) {
        out.append(STATUS_WORDS[r.status]);
    } else {
        // A report whose first word was no configuration word still needs a word here.
        out.append(" ");
        out.append(g.config[0] ? g.config : "*");
    }
    // Only the first precipitation group is written, and only if its intensity has a sign; this
    // test also keeps a null pointer out of append().
    bool prec =
        r.status == MdrData::PREC && g.numPrec > 0 && g.prec[0].type[0] && intensitySign(g.prec[0].intensity);
    if (prec) {
        out.append(" ");
        out.append(g.prec[0].type);
        out.append(intensitySign(g.prec[0].intensity));
    } else {
        out.append(" *");
    }
    bool region = r.status == MdrData::PREC;
    out.append(" ");
    out.append(region && g.trend[0] ? g.trend : "*");
    char buf[64];
    // Azimuth and range are padded to three digits each so that they can be split again without a
    // separator: tops 450 at 250/60 give "450,250060".
    if (!region || g.tops == M)
        std::snprintf(buf, sizeof buf, " *");
    else if (g.topsAz == M || g.topsRange == M)
        std::snprintf(buf, sizeof buf, " %d,000000", g.tops);
    else
        std::snprintf(buf, sizeof buf, " %d,%3.3d%3.3d", g.tops, g.topsAz, g.topsRange);
    out.append(buf);
    for (int i = 0; i < MdrRegion::MAX_MOVES; ++i) {
        MdrRegion::Move const& m = g.moves[i];
        bool kind = m.kind == 'A' || m.kind == 'C' || m.kind == 'L';
        // The direction is stored in tens of degrees, so its last digit is lost: 'A', 245 and 35
        // give "A2435", which reads back as 240 at 35.
        if (region && i < g.numMoves && kind && m.direction != M && m.speed != M)
            std::snprintf(buf, sizeof buf, " %c%2.2d%2.2d", m.kind, m.direction / 10, m.speed);
        else
            std::snprintf(buf, sizeof buf, " *");
        out.append(buf);
    }
    file.printf("%s\n", out.get());
    return 1;
}

template <class Put> int MdrVykFile::readGrid(Put put) {
    int row = 0, col = 0;
    bool placed = true; // false after a position line that places nothing on the grid
    while (nextLine()) {
        // The walk ends at the station heading or at the end of the file, and the heading itself
        // is used up, so the next line read is the first station.
        if (std::strncmp(line, "SDXX", 4) == 0)
            break;
        if (line[0] == '+') {
            // The row and column are checked before use: a garbled line may hold any number.
            long r = 0, c = 0;
            placed = position(line + 1, r, c) && r >= 0 && c >= 0 && r <= MdrDomain::NY + 2 &&
                     c <= MdrDomain::NX + 2;
            // Position lines count from 1: "+ 43 081" gives row 42 and column 80. A 0 gives -1 and
            // the upper limits are loose, so put has to check its indexes itself.
            if (placed) {
                row = static_cast<int>(r) - 1;
                col = static_cast<int>(c) - 1;
            }
            continue;
        }
        if (!placed)
            continue;
        // The column is the block's first column plus the place in the line: a '3' at place 5 of a
        // block starting at 80 goes to column 85. Lines without digits, such as "SDUS", place
        // nothing and only advance the row, which the next position line sets anew.
        for (int i = 0; line[i]; ++i)
            if (line[i] >= '1' && line[i] <= '9')
                put(col + i, row, line[i] - '0');
        ++row;
    }
    atStations = true;
    return 1;
}

// There is no rewind, so one opening yields one grid, to an Image or a Grid, and it must be read
// before any station.
int MdrVykFile::read(Image& img) {
    img.init();
    if (!opened || mode != 0)
        return 0;
    MdrImage::setMosaic(img, "MDR Reflectivity mosaic [dBZ]");
    img.setDate(date);
    String label;
    DateTool::createLabel(date, label);
    img.setDatim(label.get());
    return readGrid([&img](int x, int y, int level) {
        if (x >= 0 && y >= 0 && x < img.width && y < img.height)
            img.setPixel(x, y, level);
    });
}

int MdrVykFile::read(Grid& grid) {
    grid.init();
    if (!opened || mode != 0)
        return 0;
    MdrDomain dom;
    grid.setInfo("MDR Reflectivity mosaic [dBZ]");
    grid.setDomain(dom);
    grid.setDate(date);
    if (!grid.allocData())
        return 0;
    // readGrid() reports digits only, so boxes that are blank in the file would otherwise keep
    // whatever allocData() left in them.
    for (int y = 0; y < MdrDomain::NY; ++y)
        for (int x = 0; x < MdrDomain::NX; ++x)
            grid.setValue(x, y, 0.0f);
    // The grid holds the middle of each level's class.
    return readGrid([&grid](int x, int y, int level) {
        if (level <= 6 && x >= 0 && y >= 0 && x < MdrDomain::NX && y < MdrDomain::NY)
            grid.setValue(x, y, RadLevel::lowerBound(level) + 2.0f);
    });
}

// Gives one station per call and 0 when the lines run out, so callers can loop until it fails.
int MdrVykFile::read(MdrData& r) {
    r.init();
    if (!opened || mode != 0)
        return 0;
    if (!atStations)
        readGrid([](int, int, int) {});
    char w[WORD_SIZE];
    do {
        if (!nextLine())
            return 0;
    } while (!word(line, 0, w, sizeof w)); // blank lines carry no site
    StrLib::copy(r.id, MdrData::ID_SIZE, w);
    r.date = date;
    // A line with nothing but the site still counts as a station; the other fields stay as init()
    // left them.
    if (!word(line, 1, w, sizeof w))
        return 1;
    if (StrLib::equal(w, "NE"))
        r.status = MdrData::NE;
    else if (StrLib::equal(w, "NA"))
        r.status = MdrData::NA;
    else if (StrLib::equal(w, "OM"))
        r.status = MdrData::OM;
    else {
        r.status = MdrData::PREC;
        if (!StrLib::equal(w, "*")) {
            r.numRegions = 1;
            StrLib::copy(r.regions[0].config, 10, w);
        }
    }
    MdrRegion& g = r.regions[0];
    if (word(line, 2, w, sizeof w) && !StrLib::equal(w, "*")) {
        StrLib::copy(g.prec[0].type, MdrRegion::TYPE_SIZE, w);
        g.numPrec = 1;
    }
    if (word(line, 4, w, sizeof w) && !StrLib::equal(w, "*")) {
        int tops = M, az = M, range = M;
        // The height alone is enough. "450,250060" gives 450, 250 and 60, the widths of 3
        // splitting the digits, while "450" leaves azimuth and range at MISS.
        if (std::sscanf(w, "%d,%3d%3d", &tops, &az, &range) >= 1) {
            g.tops = tops;
            g.topsAz = az;
            g.topsRange = range;
        }
    }
    if (word(line, 5, w, sizeof w) && !StrLib::equal(w, "*")) {
        char kind = 0;
        int dir = M, speed = M;
        // All three parts must be present, or no movement is recorded.
        if (std::sscanf(w, "%c%2d%2d", &kind, &dir, &speed) == 3) {
            g.moves[0].kind = kind;
            g.moves[0].direction = dir * 10;
            g.moves[0].speed = speed;
            g.numMoves = 1;
        }
    }
    return 1;
}

} // namespace VYK
