/*
 * Reads and writes the VYKRAW text format. Opening for reading parses the header into the field
 * table and sets numLoc, the number of leading columns that identify and place a station. After
 * that read() loads one line, parseLine() takes the station from it and leaves linePos at the
 * first value, and nextToken() with decodeToken() delivers the values, either for a whole Data set
 * or one Datum at a time. In the Datum reads, column carries the position between calls, and -1
 * there means that a new line is needed.
 */
#include "fields/RawFile.h"

#include "core/Const.h"
#include "core/DateTool.h"
#include "core/FileTool.h"
#include "core/StrLib.h"
#include "core/String.h"
#include "core/Tools.h"
#include "core/Vyk.h"
#include "fields/Data.h"
#include "fields/Datum.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>

namespace VYK {

namespace {

constexpr float FMISS = static_cast<float>(Const::MISS);

// One line into buf (at most size-1 characters, trimmed); the rest of an overlong line is
// dropped so that it cannot pose as a line of its own. -1 at the end of the file.
int getLine(File& f, char* buf, int size) {
    buf[0] = '\0';
    FILE* fp = f.getFP();
    if (!fp)
        return -1;
    int k = 0;
    int c = 0;
    bool any = false;
    long long run = 0;
    while ((c = getc(fp)) != EOF) {
        any = true;
        if (c == '\n')
            break;
        if (k < size - 1)
            buf[k++] = static_cast<char>(c);
        // What is dropped of an overlong line still counts: an endless one must end.
        char b = static_cast<char>(c);
        if (File::endlessNul(&b, 1, run, "RawFile"))
            return -1;
    }
    buf[k] = '\0';
    // any tells an empty line, which returns 0, from the end of the file, which returns -1. A last
    // line without a newline is still delivered.
    if (!any)
        return -1;
    StrLib::trimWS(buf);
    return static_cast<int>(strlen(buf));
}

// One whole line, of any length, trimmed; false at the end of the file.
bool getLine(File& f, std::string& out) {
    out.clear();
    FILE* fp = f.getFP();
    if (!fp)
        return false;
    int c = 0;
    bool any = false;
    while ((c = getc(fp)) != EOF) {
        any = true;
        if (c == '\n')
            break;
        out += static_cast<char>(c);
    }
    size_t a = 0, b = out.size();
    while (a < b && isspace(static_cast<unsigned char>(out[a])))
        ++a;
    while (b > a && isspace(static_cast<unsigned char>(out[b - 1])))
        --b;
    out = out.substr(a, b - a);
    // An empty line returns true with empty text; the data readers take that as the end of the
    // data.
    return any;
}

} // namespace

RawField::RawField() { init(); }

int RawField::init() {
    id[0] = info[0] = format[0] = '\0';
    spec.init();
    index = 0;
    return 1;
}

int RawField::print() const {
    Vyk::printf("Id: %s\n", id);
    Vyk::printf("Info: %s\n", info);
    Vyk::printf("Format: %s\n", format);
    Vyk::printf("Index: %d\n", index);
    return 1;
}

// isOpen has to be false before reset() runs, since reset() calls close(). The output format is
// cleared here and not in reset(), so a setFormat() made before write(name, d) survives the
// opening.
RawFile::RawFile() : isOpen(false) {
    format[0] = '\0';
    reset();
}

RawFile::RawFile(char const* name) : RawFile() { open(name, 0, 0); }

RawFile::RawFile(char const* name, int m, int t) : RawFile() { open(name, m, t); }

RawFile::~RawFile() { close(); }

int RawFile::reset() {
    // Comes before mode is cleared, because close() needs the old mode to decide on the closing
    // blank line.
    close();
    type = 0;
    mode = 0;
    column = -1;
    linePos = 0;
    for (RawField& f : field)
        f.init();
    numField = 0;
    numLoc = 3;
    line.clear();
    lineLen = 0;
    ident[0] = '\0';
    lat = lon = FMISS;
    date = Date();
    datim[0] = info[0] = '\0';
    return 1;
}

// Returns 1 for a raw file, 0 for another file and -1 when it cannot be opened. Only the first six
// characters of the first word count, so "VYKRAW2" passes too.
int RawFile::checkType(char const* name) {
    if (!name)
        return -1;
    File f;
    if (!f.open(name, "r"))
        return -1;
    char word[10] = "";
    char buf[100];
    getLine(f, buf, sizeof buf);
    sscanf(buf, "%9s", word);
    return strncmp(word, "VYKRAW", 6) == 0 ? 1 : 0;
}

int RawFile::open(char const* name, int m, int t) { return openAs(name, m, t, false); }

int RawFile::openPlain(char const* name) { return openAs(name, 0, 1, true); }

int RawFile::openAs(char const* name, int m, int t, bool plain) {
    reset();
    if (!name)
        return 0;
    // Type 0 asks for the type to be found out. Standard input or output is taken as raw without a
    // look, since checkType() would use up its first line. Writing has no contents to look at, so
    // mode 1 needs an explicit type.
    if (t == 0) {
        if (FileTool::isStdio(name))
            t = 1;
        else if (m == 1)
            return 0;
        else
            t = checkType(name);
    }
    if (t != 1)
        return 0;
    char const* how = m == 0 ? "r" : m == 1 ? "w" : m == 2 ? "a" : nullptr;
    if (!how || !(plain ? file.openPlain(name, how) : file.open(name, how)))
        return 0;
    type = 1;
    mode = m;
    isOpen = true;
    // The header's result does not affect the return value: a file that ends inside its header
    // opens with the columns found so far.
    if (m == 0)
        readHeader();
    return 1;
}

int RawFile::close() {
    // This blank line is the end mark at which the data readers stop. A second close() does
    // nothing and returns 1, as isOpen is false by then.
    if (isOpen && mode == 1)
        file.printf("\n");
    // A write that failed (a full disk) shows only when the file is closed.
    int ok = isOpen ? file.close() : 1;
    isOpen = false;
    return ok;
}

int RawFile::addColumn(char const* token) {
    RawField& f = field[numField];
    f.init();
    // The number of colons selects the form. "T" is id, info and spec at once; "a:b" is an id as a
    // whole; "a:b:c" has id "a" and info "b:c"; "a:b:c:d" has id "a", info "b" and format "c:d";
    // with more colons, all after the second one is decoded as the spec. The caller must make sure
    // that numField is below MAX_FIELDS, as readHeader() does.
    int colons = StrLib::occurs(token, ':');
    char const* c1 = strchr(token, ':');
    if (colons == 0) {
        StrLib::copy(f.id, sizeof f.id, token);
        StrLib::copy(f.info, sizeof f.info, token);
        f.spec.decode(token);
    } else if (colons == 1) {
        StrLib::copy(f.id, sizeof f.id, token);
    } else {
        StrLib::copy(f.id, sizeof f.id, token, static_cast<int>(c1 - token));
        char const* c2 = strchr(c1 + 1, ':');
        if (colons == 2) {
            StrLib::copy(f.info, sizeof f.info, c1 + 1);
        } else {
            StrLib::copy(f.info, sizeof f.info, c1 + 1, static_cast<int>(c2 - c1 - 1));
            if (colons == 3)
                StrLib::copy(f.format, sizeof f.format, c2 + 1);
            else
                f.spec.decode(c2 + 1);
        }
    }
    // A token cannot hold blanks, so labels carry underscores in the file; write() makes the
    // opposite change.
    StrLib::replace(f.info, '_', ' ');
    Vyk::outDebug(4, "Field: %d - %s - %s - %s - %s -\n", numField, token, f.id, f.info, f.format);
    numField++;
    return 1;
}

int RawFile::readHeader() {
    char buf[100];
    column = -1;
    if (getLine(file, buf, sizeof buf) < 0) // magic line
        return 0;
    if (getLine(file, datim, sizeof datim) < 0)
        return 0;
    DateTool::decode(datim, date);
    char desc[50];
    if (getLine(file, desc, sizeof desc) < 0)
        return 0;
    // Without the "!" no column list follows, and the next line is already data. numField stays 0,
    // so the lines are taken to begin with an identifier and two coordinates.
    if (desc[0] != '!') {
        StrLib::copy(info, sizeof info, desc);
        numLoc = 3;
        return 1;
    }
    StrLib::copy(info, sizeof info, desc + 1);
    // The column list may stand on one line of any length; each token keeps 99 characters.
    bool done = false;
    std::string list;
    while (!done && getLine(file, list)) {
        size_t at = 0;
        // Columns are split at white space only, so "ID LAT LON" on one line and three separate
        // lines declare the same fields. A token starting with "$" ends the list, and the rest of
        // its line is dropped.
        while (!done) {
            while (at < list.size() && isspace(static_cast<unsigned char>(list[at])))
                ++at;
            if (at >= list.size())
                break;
            size_t end = at;
            while (end < list.size() && !isspace(static_cast<unsigned char>(list[end])))
                ++end;
            StrLib::copy(buf, sizeof buf, list.c_str() + at, static_cast<int>(end - at));
            at = end;
            if (buf[0] == '$') {
                done = true;
                break;
            }
            addColumn(buf);
            if (numField >= MAX_FIELDS)
                done = true;
        }
    }
    // The second column's name decides, provided a value column follows the location. "ID LAT LON
    // T" gives 3 and one value column; "ID P T" gives 2, with the pressure held in lat; "ID T"
    // gives 1, leaving lat and lon missing.
    if ((numField > 3 || numField >= MAX_FIELDS) &&
        (strcasecmp(field[1].id, "lat") == 0 || strcasecmp(field[1].id, "x") == 0))
        numLoc = 3;
    else if (numField > 2 && (strcasecmp(field[1].id, "p") == 0 || strcasecmp(field[1].id, "pres") == 0))
        numLoc = 2;
    else
        numLoc = 1;
    return 1;
}

int RawFile::read() {
    if (!isOpen || mode != 0)
        return 0;
    bool got = getLine(file, line);
    lineLen = static_cast<int>(line.size());
    // The new line has no parsed station yet. linePos still belongs to the old line, so
    // parseLine() must run before nextToken() is used.
    column = -1;
    return got ? 1 : 0;
}

int RawFile::nextToken(char* out, int size) {
    out[0] = '\0';
    while (linePos < lineLen && isspace(static_cast<unsigned char>(line[linePos])))
        linePos++;
    if (linePos >= lineLen)
        return 0;
    int start = linePos;
    while (linePos < lineLen && !isspace(static_cast<unsigned char>(line[linePos])))
        linePos++;
    // A token too long for out is cut, but linePos has already moved past all of it, so the
    // columns after it keep their places.
    StrLib::copy(out, size, line.c_str() + start, linePos - start);
    return 1;
}

int RawFile::parseLine() {
    linePos = 0;
    char tok[80];
    nextToken(tok, sizeof tok);
    StrLib::copy(ident, sizeof ident, tok);
    lat = lon = FMISS;
    for (int k = 1; k < numLoc; k++) {
        if (!nextToken(tok, sizeof tok))
            break;
        float v = FMISS;
        // A token that is no number, such as "-", leaves the coordinate missing. A line that ends
        // early does the same for the coordinates it lacks.
        if (sscanf(tok, "%f", &v) != 1)
            v = FMISS;
        if (k == 1)
            lat = v;
        else
            lon = v;
    }
    return 1;
}

int RawFile::decodeToken(char const* token, char const* colFormat, RawValue& out) {
    out.text[0] = '\0';
    out.format[0] = '\0';
    out.value[0] = out.value[1] = FMISS;
    if (!token)
        return 0;
    if (colFormat && colFormat[0])
        StrLib::copy(out.format, sizeof out.format, colFormat);
    char const* e = strchr(token, '=');
    char const* c = strchr(token, ':');
    char val[80];
    // What follows a colon is the token's own format, and it is appended to the column's: "5:x" in
    // a column of format "F" gives value 5 and format "F:x". In "a=5:x" the part before "=" is
    // dropped as well and the text is "5". Without a colon, "a=5" stays whole as text and has no
    // number.
    if (c && c > token) {
        if (out.format[0]) {
            String f(sizeof out.format);
            f.printf("%s:%s", out.format, c + 1);
            StrLib::copy(out.format, sizeof out.format, f.get());
        } else {
            StrLib::copy(out.format, sizeof out.format, c + 1);
        }
        if (e && e > token && e < c)
            StrLib::copy(val, sizeof val, e + 1, static_cast<int>(c - e - 1));
        else
            StrLib::copy(val, sizeof val, token, static_cast<int>(c - token));
    } else {
        StrLib::copy(val, sizeof val, token);
    }
    StrLib::replace(val, '_', ' ');
    StrLib::copy(out.text, sizeof out.text, val);
    // Only a sign or a digit starts a number, so that words like "nan" or "inf", which sscanf
    // would accept, remain text. "12,3" gives both values, "12.5" only the first, and a lone "-"
    // passes this test but matches no number and stays missing.
    if (val[0] == '+' || val[0] == '-' || isdigit(static_cast<unsigned char>(val[0]))) {
        float a = FMISS, b = FMISS;
        int n = sscanf(val, "%f,%f", &a, &b);
        if (n >= 1)
            out.value[0] = a;
        if (n >= 2)
            out.value[1] = b;
    }
    return 1;
}

int RawFile::describe(Data& d) const {
    if (!isOpen || mode != 0)
        return 0;
    d.setDatim(datim);
    d.setDate(date);
    d.setInfo(info);
    int nf = numField - numLoc;
    // A file without a column list declares no value column: it reads as an empty set.
    d.setFields(nf > 0 ? nf : 0);
    for (int k = 0; k < nf; k++) {
        d.setInfo(k, field[numLoc + k].info);
        d.setVarSpec(k, field[numLoc + k].spec);
    }
    return 1;
}

int RawFile::read(Data& d) {
    if (!describe(d))
        return 0;
    int nf = numField - numLoc;
    // With no value column declared the set is complete as it is: the call succeeds with no
    // station read.
    if (nf <= 0)
        return 1;
    int n = 0;
    char tok[80];
    RawValue v;
    while (read()) {
        // A blank line ends the set even when more lines follow.
        if (lineLen == 0)
            break;
        parseLine();
        d.setId(n, ident);
        d.setLoc(n, lat, lon);
        // Ends at the last declared column or at the end of the line, whichever comes first, so
        // surplus tokens are ignored. Of a pair such as "12,3" only the first number is stored.
        for (int col = numLoc; col < numField && nextToken(tok, sizeof tok); col++) {
            decodeToken(tok, field[col].format, v);
            d.setValue(n, col - numLoc, v.value[0]);
        }
        n++;
    }
    return 1;
}

// The datum of one token of the current line: the line's station and place, the column's
// format, then what the token itself carries (its text, its numbers, its own format).
int RawFile::fillDatum(Datum& d, char const* token, int col, int index) {
    d.initVals();
    d.setId(ident);
    d.setLoc(lat, lon);
    d.index = index;
    RawValue v;
    decodeToken(token, col >= 0 && col < numField ? field[col].format : "", v);
    d.setFormat(v.format);
    d.setData(v.text);
    d.setValue(0, v.value[0]);
    d.setValue(1, v.value[1]);
    return 1;
}

int RawFile::read(Datum& d, int k) {
    if (!isOpen || mode != 0)
        return 0;
    char tok[80];
    if (k < 0) {
        for (;;) {
            if (column < 0) {
                if (!read() || lineLen == 0)
                    return 0;
                parseLine();
                column = numLoc;
            }
            // The line is used up, or had no values after its location, so the loop goes on to the
            // next one. The loop does not stop at numField: a token beyond the declared columns is
            // delivered too, with an empty column format.
            if (!nextToken(tok, sizeof tok)) {
                column = -1;
                continue;
            }
            fillDatum(d, tok, column, column);
            column++;
            return 1;
        }
    }
    // Column mode continues on a line that a next-column read left before the column.
    if (column < numLoc || column > k) {
        if (!read() || lineLen == 0)
            return 0;
        parseLine();
        column = numLoc;
    }
    if (k < numLoc) {
        if (k == 0)
            StrLib::copy(tok, sizeof tok, ident);
        else
            std::snprintf(tok, sizeof tok, "%f", k == 1 ? lat : lon);
        fillDatum(d, tok, k, numLoc);
    } else {
        tok[0] = '\0';
        // Reads every token up to k and keeps the last: from column 3 to k = 5 that is three
        // tokens. A line too short for k gives an empty datum, not the end of the data, so there
        // is still one datum for each line.
        for (; column <= k; column++)
            if (!nextToken(tok, sizeof tok)) {
                tok[0] = '\0';
                break;
            }
        fillDatum(d, tok, k, k + 1);
    }
    // Makes the next call start on a fresh line, whichever mode it uses.
    column = -1;
    return 1;
}

int RawFile::read(Datum& d) { return read(d, -2); }

int RawFile::getData(char const* name, Datum& d) {
    d.init();
    int k = getField(name);
    std::string text;
    int n = 0;
    size_t at = 0;
    // Splits the line anew with its own position, so calling this does not disturb linePos or
    // column for a read in progress.
    while (at < line.size()) {
        while (at < line.size() && isspace(static_cast<unsigned char>(line[at])))
            ++at;
        if (at >= line.size())
            break;
        size_t end = at;
        while (end < line.size() && !isspace(static_cast<unsigned char>(line[end])))
            ++end;
        std::string token = line.substr(at, std::min<size_t>(end - at, 199));
        at = end;
        if (n == 0)
            d.setId(token.c_str());
        else if (n == 1)
            d.loc.lat = static_cast<float>(std::atof(token.c_str()));
        else if (n == 2)
            d.loc.lon = static_cast<float>(std::atof(token.c_str()));
        if (k >= 0 && n <= k)
            text = token;
        ++n;
    }
    d.setType(Datum::DATA);
    d.setData(text.c_str());
    if (Tools::isFloat(text.c_str()))
        d.setValue(0, static_cast<float>(std::atof(text.c_str())));
    return 1;
}

int RawFile::read(char const* name, Data& d) {
    // Type 1 skips checkType(), so the file is opened once and its magic word is not tested.
    if (!open(name, 0, 1))
        return 0;
    return read(d);
}

int RawFile::write(Data& d) {
    if (!isOpen || mode == 0)
        return 0;
    file.printf("VYKRAW\n");
    if (d.getDatim()[0]) {
        file.printf("%s\n", d.getDatim());
    } else {
        String t(60);
        d.getDate().toText(t);
        file.printf("%s\n", t.get());
    }
    // The "!" tells readHeader() that a column list follows, so it is written even when there is
    // no description to go with it.
    if (d.getInfo()[0])
        file.printf("!%s\n", d.getInfo());
    else if (d.getNumFields() == 1)
        file.printf("!%s\n", d.getInfo(0));
    else
        file.printf("!Data\n");
    file.printf("ID LAT LON\n");
    for (int k = 0; k < d.getNumFields(); k++) {
        VarSpec spec;
        d.getVarSpec(k, spec);
        String s(200);
        spec.toString(s);
        String l(400);
        l.printf("%d:%s:%s", k, d.getInfo(k), s.get());
        // Blanks would split the label into several columns on reading. Field 0 with info "Air
        // temp" starts "0:Air_temp:".
        for (char* p = l.get(); *p; p++)
            if (*p == ' ')
                *p = '_';
        file.printf("%s\n", l.get());
    }
    file.printf("$\n");
    for (int i = 0; i < d.getNum(); i++) {
        EarthPoint p = d.getLoc(i);
        // An empty identifier needs a placeholder, or the latitude would be read as the identifier
        // and each later column would move by one. The "-" for missing values below keeps the
        // columns in step in the same way and reads back as missing.
        file.printf("%s %f %f ", d.getId(i)[0] ? d.getId(i) : "-", p.lat, p.lon);
        for (int k = 0; k < d.getNumFields(); k++) {
            if (d.getType(k) == 2) {
                char const* s = d.getString(i, k);
                file.printf("%s ", s && s[0] ? s : "-");
                continue;
            }
            float v = d.getValue(i, k);
            if (v == FMISS) {
                file.printf("- ");
            } else if (format[0]) {
                String s(80);
                s.printf(format, v);
                file.printf("%s ", s.get());
            } else {
                file.printf("%f ", v);
            }
        }
        file.printf("\n");
    }
    return 1;
}

int RawFile::write(char const* name, Data& d) {
    // The type is given because openAs() does not detect one for writing. The file stays open
    // after the call; only close() or the destructor adds the closing blank line.
    if (!open(name, 1, 1))
        return 0;
    return write(d);
}

int RawFile::setFormat(char const* text) {
    StrLib::copy(format, sizeof format, text ? text : "");
    return 1;
}

int RawFile::getField(char const* name) const {
    // No name means the first value column. "all" gives -2, which read(Datum&, int) treats as
    // taking the value columns in turn; an unknown name gives -1. Apart from "all" and "id", names
    // must match in case.
    if (!name || !name[0])
        return numLoc;
    if (strcasecmp(name, "all") == 0)
        return -2;
    if (strcasecmp(name, "id") == 0)
        return 0;
    for (int k = 0; k < numField; k++)
        if (strcmp(field[k].id, name) == 0)
            return k;
    return -1;
}

char const* RawFile::getInfo(int k) const {
    if (k == -1)
        return info;
    return k >= 0 && k < numField ? field[k].info : "";
}

int RawFile::getIdent(String& out) const { return out.set(ident); }

int RawFile::print() const {
    Vyk::printf("RawFile fields:\n");
    Vyk::printf("   Datim: %s\n", datim);
    Vyk::printf("   Info: %s\n", info);
    for (int k = 0; k < numField; k++)
        field[k].print();
    return 1;
}

} // namespace VYK
