/*
 * Reads and writes grids one after another in a file, each as a few header lines followed by its
 * values as text, binary or, for reading, in a separate data file. open sets the mode and the
 * default data form; readHdr then sets the grid's size and dataMode, which readData depends on, so
 * the two must run in that order for each grid, as read does. Text and binary reading both leave
 * the file at the next header. write produces the version 4 header that readHdr takes back.
 */
#include "fields/GridVykFile.h"

#include "core/Const.h"
#include "core/Date.h"
#include "core/DateTool.h"
#include "core/FileTool.h"
#include "core/ForeTime.h"
#include "core/StrLib.h"
#include "core/String.h"
#include "core/Swap.h"
#include "core/Vyk.h"
#include "fields/Grid.h"
#include "fields/Level.h"
#include "fields/VarName.h"
#include "fields/VarSpec.h"
#include "fields/Variable.h"
#include "geo/DomainTool.h"
#include "geo/DomainVal.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace VYK {

namespace {

constexpr int M = Const::MISS;
constexpr char MAGIC[] = "VYKGRID";
constexpr int MAGIC_LEN = 7;
// Line widths the reader takes: the labels as wide as a grid holds them, so that every label
// the writer writes reads back whole.
constexpr int LINE_SIZE = 150;
constexpr int DATIM_LINE = 50;
constexpr int INFO_LINE = 90;
constexpr int UNITS_WRITTEN = 29;
// Values moved per block between the file and a grid.
constexpr int BLOCK = 1 << 16;

// The cast matters because isspace is undefined for a negative char.
bool isBlank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// Text numbers separated by any white space, taken line by line from the file, so that
// nothing after the last wanted value's line is consumed (the next grid's header follows).
// A number that does not scan whole ends the reading.
long long readText(File& f, float* out, long long n) {
    std::vector<char> buf(BLOCK + 1);
    long long got = 0;
    size_t keep = 0; // a number cut by the end of the buffer, moved to its front
    while (got < n) {
        int k = f.getLine(buf.data() + keep, static_cast<int>(buf.size() - keep));
        size_t len = keep + k;
        if (len == 0)
            break;
        // At a newline or the end of the file the last number is complete; otherwise it may go on
        // in the next piece.
        bool lineDone = k == 0 || buf[len - 1] == '\n';
        buf[len] = 0;
        keep = 0;
        char* p = buf.data();
        while (got < n) {
            while (*p && isBlank(*p))
                p++;
            if (!*p)
                break;
            char* end = p;
            while (*end && !isBlank(*end))
                end++;
            if (!*end && !lineDone) {
                keep = static_cast<size_t>(end - p);
                if (keep >= buf.size() - 1)
                    return got; // a "number" longer than a whole buffer
                // A buffer that ends in "3.1" with "4" still to come keeps "3.1" at the front, and
                // the next getLine appends to it, so 3.14 is read, not 3.1 and 4.
                std::memmove(buf.data(), p, keep);
                break;
            }
            char* stop = nullptr;
            float v = std::strtof(p, &stop);
            // strtof must reach the end of the word: "1.5x" ends the reading with the values
            // before it.
            if (stop != end)
                return got;
            out[got++] = v;
            p = end;
        }
        if (k == 0)
            break;
    }
    return got;
}

// Binary values in blocks; the count of whole values read.
long long readBinary(File& f, float* out, long long n) {
    long long got = 0;
    while (got < n) {
        int want = static_cast<int>(n - got < BLOCK ? n - got : BLOCK);
        int k = f.read(reinterpret_cast<unsigned char*>(out + got), 4, want);
        if (k <= 0)
            break;
        got += k;
    }
    return got;
}

// The tag form of the domain line of versions 1 to 3: a projection tag with optional
// parameters, then clat, clon, dx, dy, nx, ny.
struct Tag {
    char const* name;
    int proj;
    int params; // the most parameters the tag carries
};
constexpr Tag TAGS[] = {{"LL", 2, 1}, {"PS", 1, 1}, {"LC", 4, 5}, {"ME", 3, 0}};

bool decodeTagForm(char const* line, DomainVal& d) {
    d.init();
    char const* rest = line;
    bool tagged = std::isalpha(static_cast<unsigned char>(line[0])) != 0;
    if (!tagged) {
        d.proj = 1;
    } else {
        char word[LINE_SIZE];
        int n = 0;
        while (line[n] && !isBlank(line[n]) && n < LINE_SIZE - 1) {
            word[n] = line[n];
            n++;
        }
        word[n] = 0;
        rest = line + n;
        Tag const* tag = nullptr;
        // The third character must end the tag, so "LLX" is not taken for "LL".
        for (Tag const& t : TAGS)
            if (StrLib::equal(word, t.name, 2) && (word[2] == 0 || word[2] == ':'))
                tag = &t;
        if (!tag)
            return false;
        d.proj = tag->proj;
        float p[5];
        int np = 0;
        for (char const* q = word + 2; *q == ':' && np < 5;) {
            char* end = nullptr;
            p[np] = std::strtof(q + 1, &end);
            if (end == q + 1)
                return false;
            np++;
            q = end;
        }
        // "LC" takes none, one or all five parameters; two to four are refused.
        if (np > tag->params || (tag->proj == 4 && np != 0 && np != 1 && np != 5))
            return false;
        if (np == 5) {
            d.p1 = p[0];
            d.p2 = p[1];
            d.p3 = p[2];
            d.p4 = p[3];
            d.p5 = p[4];
        } else if (np == 1) {
            // A single parameter goes to p2, not p1.
            d.p2 = p[0];
        }
    }
    if (std::sscanf(rest, "%f %f %f %f %d %d", &d.clat, &d.clon, &d.dx, &d.dy, &d.nx, &d.ny) != 6)
        return false;
    // Without a tag the grid step is the same both ways: the fourth number must be there but is
    // overwritten by dx.
    if (!tagged)
        d.dy = d.dx;
    return true;
}

// Flushing first brings out errors of data still in the buffer, such as a full disk; ferror then
// also reports any earlier failure.
bool writeFailed(File& f) {
    FILE* fp = f.getFP();
    return fp && (std::fflush(fp) != 0 || std::ferror(fp));
}

} // namespace

GridVykFile::GridVykFile() : mode(0), version(VERSION), openType(TEXT), dataMode(TEXT), opened(false) {
    format[0] = 0;
}

GridVykFile::GridVykFile(char const* n) : GridVykFile() { open(n, 0, 0); }

GridVykFile::GridVykFile(char const* n, int m, int type) : GridVykFile() { open(n, m, type); }

GridVykFile::~GridVykFile() { close(); }

int GridVykFile::open(char const* n, int m, int type) {
    close();
    // openType is the fallback for headers that name no form of their own; dataMode changes with
    // each header read.
    openType = dataMode = type == 0 ? TEXT : type;
    mode = m;
    if (m != 0 && m != 1)
        return 0;
    // Kept for messages and for companionPath, which needs this file's name to place an external
    // data file.
    name = n ? n : "";
    if (!file.open(n, m == 0 ? "r" : "w"))
        return 0;
    opened = true;
    return 1;
}

int GridVykFile::open(char const* n) { return open(n, 0, 0); }

bool GridVykFile::isOpen() const { return opened; }

int GridVykFile::close() {
    if (file.isOpen())
        file.close();
    opened = false;
    return 1;
}

int GridVykFile::setVer(int v) {
    if (v == VERSION)
        return 1;
    Vyk::outWarning("GridVykFile::setVer: only version %d is written, not %d\n", VERSION, v);
    return 0;
}

int GridVykFile::setFormat(char const* f) {
    if (!f || !*f) {
        format[0] = 0;
        return 1;
    }
    // The text goes to snprintf with one double, so a conversion for another type would be
    // undefined behaviour; a refused format leaves the earlier one in force.
    if (std::strlen(f) >= sizeof format || !StrLib::isFloatFormat(f)) {
        Vyk::outWarning("GridVykFile::setFormat: not a format for one number: %s\n", f);
        return 0;
    }
    StrLib::copy(format, sizeof format, f);
    return 1;
}

// One header line, trimmed; the rest of a line longer than the buffer is dropped, so the next
// line read is really the next line. 0 at the end of the file.
int GridVykFile::readLine(char* buf, int size) {
    int k = file.getLine(buf, size);
    if (k == 0)
        return 0;
    // A full buffer without a newline means the line goes on.
    if (buf[k - 1] != '\n' && k == size - 1)
        file.skipLine();
    StrLib::trimWS(buf);
    char* p = buf;
    while (*p && isBlank(*p))
        p++;
    if (p != buf)
        std::memmove(buf, p, std::strlen(p) + 1);
    return 1;
}

int GridVykFile::readHdr(Grid& grid) {
    if (!opened || mode != 0)
        return 0;
    char line[LINE_SIZE];
    // The end of the file or a blank line ends the sequence of grids without a warning.
    if (!readLine(line, sizeof line) || !line[0])
        return 0;
    if (std::strncmp(line, MAGIC, MAGIC_LEN) != 0) {
        Vyk::outWarning("GridVykFile::readHdr: not a grid header: %.40s\n", line);
        return 0;
    }
    // Every field starts missing, so a header that lacks one cannot keep the last grid's.
    grid.init();
    grid.setVarSpec(VarSpec());
    int ver = 0;
    // Starts from openType each time, so one grid's form does not carry over to the next.
    int data = openType;
    // A bare "VYKGRID" gives no version; the info line decides between 2 and 3 below.
    bool tagged = line[MAGIC_LEN] == 0;
    if (!tagged) {
        char c = line[MAGIC_LEN];
        if (c < '1' || c > '4') {
            Vyk::outWarning("GridVykFile::readHdr: unknown grid file version: %.40s\n", line);
            return 0;
        }
        ver = c - '0';
        if (std::strchr(line + MAGIC_LEN + 1, 'B'))
            data = BINARY;
    }
    char datim[DATIM_LINE], info[INFO_LINE];
    if (!readLine(datim, sizeof datim) || !readLine(info, sizeof info)) {
        Vyk::outWarning("GridVykFile::readHdr: header cut short\n");
        return 0;
    }
    Date date;
    DateTool::decode(datim, date);
    grid.setDate(date);
    grid.setDatim(datim);
    if (tagged) {
        int kind;
        char label[INFO_LINE];
        // "3-Height" means version 3, binary data and the label "Height"; an info line without
        // such a prefix means version 2 in the form openType gives.
        if (std::sscanf(info, "%d-%89[^\n]", &kind, label) == 2) {
            ver = 3;
            data = kind == 4 ? EXTERNAL : (kind == 3 ? BINARY : TEXT);
            grid.setInfo(label);
        } else {
            ver = 2;
            grid.setInfo(info);
        }
    } else {
        grid.setInfo(info);
    }
    version = ver;
    dataMode = data;
    grid.setSource(1);
    grid.setVersion(ver);
    grid.setModel(1);
    grid.setType(0);

    // Version 1 has no line of codes, so its level, time and variable stay missing.
    if (ver > 1) {
        char spec[LINE_SIZE];
        if (!readLine(spec, sizeof spec)) {
            Vyk::outWarning("GridVykFile::readHdr: header cut short\n");
            return 0;
        }
        int unused[4], levelType, levelCode, foreCode;
        char token[64] = "";
        int n = std::sscanf(spec, "%d %d %d %d %d %d %d %63s", &unused[0], &unused[1], &unused[2], &unused[3],
                            &levelType, &levelCode, &foreCode, token);
        // The count of scanned items says how far the line is usable: six reach the level code,
        // seven the forecast time, eight the variable; the first four are skipped.
        if (n >= 6) {
            Level level;
            level.decode(levelType, levelCode);
            grid.setLevel(level);
        }
        if (n >= 7) {
            ForeTime fore(foreCode);
            grid.setForeTime(fore);
        }
        int ind;
        char units[UNITS_WRITTEN + 1] = "";
        // The units are optional: "7:mb" scans two items and "7" one.
        if (n == 8 && std::sscanf(token, "%d:%29s", &ind, units) >= 1) {
            Variable var;
            VarName names;
            // An index the table does not know is kept, so the grid is written back as read.
            if (!names.get(ind, var))
                var.setInd(ind);
            var.setUnits(units);
            grid.setVar(var);
        }
    }

    char text[LINE_SIZE];
    if (!readLine(text, sizeof text)) {
        Vyk::outWarning("GridVykFile::readHdr: header cut short\n");
        return 0;
    }
    DomainVal d;
    bool decoded = ver >= 4 ? DomainTool::decode(d, text) == 1 : decodeTagForm(text, d);
    if (!decoded) {
        Vyk::outWarning("GridVykFile::readHdr: unreadable domain: %.60s\n", text);
        return 0;
    }
    // Version 1 counts longitude with the opposite sign: 95 becomes -95.
    if (ver == 1)
        d.clon = -d.clon;
    // Multiplied as long long: 70000 x 70000 would overflow an int. The sides are tested too,
    // since -5 x -5 gives a plausible 25.
    long long points = static_cast<long long>(d.nx) * d.ny;
    if (d.nx < 1 || d.ny < 1 || points > MAX_POINTS) {
        Vyk::outWarning("GridVykFile::readHdr: impossible grid size %d x %d\n", d.nx, d.ny);
        return 0;
    }
    grid.setSize(d.nx, d.ny);
    grid.setDomain(d);
    return 1;
}

int GridVykFile::readData(Grid& grid) {
    if (!opened || mode != 0)
        return 0;
    if (dataMode == EXTERNAL)
        return readExternal(grid);
    long long n = static_cast<long long>(grid.getNx()) * grid.getNy();
    if (n < 1 || n > MAX_POINTS || !grid.allocData()) {
        Vyk::outWarning("GridVykFile::readData: no room for %d x %d values\n", grid.getNx(), grid.getNy());
        return 0;
    }
    float* values = grid.getData();
    long long got;
    if (dataMode == BINARY) {
        got = readBinary(file, values, n);
        Swap().swap4(reinterpret_cast<unsigned char*>(values), static_cast<int>(got));
        // The line feed after the data; the next header starts after it.
        if (FILE* fp = file.getFP()) {
            // White space is passed over and the first other character, the start of the next
            // header, is put back; c is an int so that EOF stays distinct.
            int c;
            while ((c = std::getc(fp)) != EOF && isBlank(static_cast<char>(c))) {
            }
            if (c != EOF)
                std::ungetc(c, fp);
        } else {
            unsigned char lf;
            file.read(&lf, 1);
        }
    } else {
        got = readText(file, values, n);
    }
    if (got < n) {
        Vyk::outWarning("GridVykFile::readData: only %lld of %lld values\n", got, n);
        return 0;
    }
    return 1;
}

// The values lie in another file, named by one line: kind, path, byte offset, column and row
// direction, as in "A heights.txt 0 1 -1". They pass through raw, since their order may differ
// from the grid's.
int GridVykFile::readExternal(Grid& grid) {
    char line[LINE_SIZE];
    char kind[6] = "", path[88] = "";
    long offset = 0;
    int colDir = 1, rowDir = 1;
    if (!readLine(line, sizeof line) ||
        std::sscanf(line, "%5s %87s %ld %d %d", kind, path, &offset, &colDir, &rowDir) != 5) {
        Vyk::outWarning("GridVykFile::readData: unreadable external data line\n");
        return 0;
    }
    String full;
    // The path comes from the file's content, so it is opened only if companionPath accepts it for
    // this grid file.
    if (!FileTool::companionPath(name.c_str(), path, full)) {
        Vyk::outWarning("GridVykFile::readData: external data file refused: %s\n", path);
        return 0;
    }
    File data;
    if (!data.openPlain(full.get(), "r")) {
        Vyk::outWarning("GridVykFile::readData: unable to open external data file: %s\n", full.get());
        return 0;
    }
    int nx = grid.getNx(), ny = grid.getNy();
    long long n = static_cast<long long>(nx) * ny;
    std::vector<float> raw;
    try {
        raw.resize(static_cast<size_t>(n));
    } catch (std::exception const&) {
        return 0;
    }
    // Stays 0 when the offset is negative or the seek or the allocation fails, so those cases end
    // in the warning below.
    long long got = 0;
    if (offset >= 0 && data.seek(offset, SEEK_SET) == 0 && grid.allocData())
        got = kind[0] == 'A' ? readText(data, raw.data(), n) : readBinary(data, raw.data(), n);
    data.close();
    if (got < n) {
        Vyk::outWarning("GridVykFile::readData: only %lld of %lld values in %s\n", got, n, full.get());
        return 0;
    }
    // The file's own order of rows and columns, turned into the grid's.
    long long k = 0;
    for (int r = 0; r < ny; r++) {
        // With ny 3 and rowDir -1, the first row read goes to row 2.
        int j = rowDir == 1 ? r : ny - 1 - r;
        for (int c = 0; c < nx; c++) {
            int i = colDir == 1 ? c : nx - 1 - c;
            grid.setValue(i, j, raw[static_cast<size_t>(k++)]);
        }
    }
    return 1;
}

int GridVykFile::read(Grid& grid) {
    if (!opened || mode != 0)
        return 0;
    return readHdr(grid) && readData(grid) ? 1 : 0;
}

// The file stays open, so read(grid) can go on with the grid after it.
int GridVykFile::read(char const* n, int type, Grid& grid) { return open(n, 0, type) ? read(grid) : 0; }

int GridVykFile::write(Grid& grid) {
    if (!opened || mode != 1)
        return 0;
    int nx = grid.getNx(), ny = grid.getNy();
    if (nx < 1 || ny < 1) {
        Vyk::outWarning("GridVykFile::write: a grid without size is not written\n");
        return 0;
    }
    // A copy, so the index found below does not change the grid.
    Variable var = grid.getVar();
    // The file keeps the variable by its table index alone; a variable known by its
    // abbreviation gets the table's index, or it would come back without a name.
    if (var.ind == M && var.abbr[0]) {
        VarName names;
        Variable row;
        if (names.get(var.abbr, row))
            var.setInd(row.ind);
    }
    char units[UNITS_WRITTEN + 1];
    StrLib::copy(units, sizeof units, var.units);
    // The reader's %s stops at white space, so "kg m" is written as "kg_m".
    StrLib::replace(units, ' ', '_');
    Level level = grid.getLevel();
    ForeTime fore = grid.getForeTime();
    String domain;
    grid.getDomainVal().toString(domain);
    // These lines must keep the order and the item count that readHdr scans.
    file.printf("%s%s\n%s\n%s\n", MAGIC, dataMode == BINARY ? "4B" : "4", grid.getDatim(), grid.getInfo());
    file.printf("%d %d %d %d %d %d %d %d%s%s\n", grid.getSource(), grid.getVersion(), grid.getModel(),
                grid.getType(), level.toTypeCode(), level.toLevelCode(), fore.toCode(), var.ind,
                units[0] ? ":" : "", units);
    file.printf("%s\n", domain.get());
    // The printf results above are not tested singly: the stream's error flag stays set and
    // writeFailed sees it.
    if (!writeValues(grid) || writeFailed(file)) {
        Vyk::outError("GridVykFile::write: unable to write the grid to %s\n", name.c_str());
        return 0;
    }
    return 1;
}

int GridVykFile::writeValues(Grid& grid) {
    int nx = grid.getNx(), ny = grid.getNy();
    long long n = static_cast<long long>(nx) * ny;
    float const* values = grid.getData();
    // Counts row by row: with nx 10, k 12 is column 2 of row 1. A grid without a data array is
    // asked value by value.
    auto value = [&](long long k) {
        return values ? values[k] : grid.getValue(static_cast<int>(k % nx), static_cast<int>(k / nx));
    };
    if (dataMode == BINARY) {
        // The swap is done in this block, so the grid's own values keep their byte order.
        std::vector<float> block(BLOCK);
        Swap big;
        for (long long k = 0; k < n;) {
            int m = static_cast<int>(n - k < BLOCK ? n - k : BLOCK);
            for (int i = 0; i < m; i++)
                block[i] = value(k + i);
            big.swap4(reinterpret_cast<unsigned char*>(block.data()), m);
            if (file.write(reinterpret_cast<unsigned char*>(block.data()), 4, m) != m)
                return 0;
            k += m;
        }
        return file.write(reinterpret_cast<unsigned char const*>("\n"), 1) == 1;
    }
    // A value starts below BLOCK and adds at most 62 characters and a newline, so 64 spare bytes
    // are enough.
    std::vector<char> text(BLOCK + 64);
    size_t used = 0;
    char const* f = format[0] ? format : "%14.8e";
    for (long long k = 0; k < n; k++) {
        int len = std::snprintf(text.data() + used, 63, f, static_cast<double>(value(k)));
        // snprintf returns the length it wanted, not what fitted, so it is capped at the 62
        // characters really stored.
        used += len < 0 ? 0 : (len > 62 ? 62 : len);
        text[used++] = '\n';
        // The last value also empties the buffer, or a part block would be lost.
        if (used >= BLOCK || k == n - 1) {
            if (file.write(reinterpret_cast<unsigned char*>(text.data()), static_cast<int>(used)) !=
                static_cast<int>(used))
                return 0;
            used = 0;
        }
    }
    return 1;
}

// Starts the file anew and leaves it open, so that write(grid) can add further grids.
int GridVykFile::write(char const* n, int type, Grid& grid) { return open(n, 1, type) ? write(grid) : 0; }

} // namespace VYK
