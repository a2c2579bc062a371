#include "surface/SfcVykFile.h"

#include "core/Const.h"
#include "core/DateTool.h"
#include "core/StrLib.h"
#include "core/String.h"
#include "surface/SfcData.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace VYK {

namespace {

constexpr float MISSF = static_cast<float>(Const::MISS);
char const* const MAGIC = "VYKSFC";
// A record line is far shorter; a longer one is kept to this length and the rest of it
// dropped, so that no piece of it is ever read as a record of its own.
constexpr std::size_t LINE_MAX = 8192;

inline bool present(float v) { return v != MISSF; }
inline bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
inline bool isDigit(char c) { return c >= '0' && c <= '9'; }

double fahrenheit(float c) { return static_cast<double>(c) * 9 / 5 + 32; }
float celsius(double f) { return static_cast<float>((f - 32) * 5 / 9); }

// The integer part of a value, saturated: a garbled or absurd value must not turn into
// undefined behaviour on its way into the file.
int truncated(double v) {
    if (!(v == v))
        return 0;
    if (v >= 2147483647.0)
        return 2147483647;
    if (v <= -2147483647.0)
        return -2147483647;
    return static_cast<int>(v);
}

// To the nearest whole number, halves away from zero: a truncated speed or pressure would
// file every value up to a whole step low.
int rounded(double v) { return truncated(std::round(v)); }

// Room for a record line with every field at the widest a float prints; every piece is
// appended within it.
constexpr int RECORD_ROOM = 4096;

// A text as one word: blanks and control characters would split or end the record.
void addWord(String& line, char const* s, int max) {
    for (int k = 0; s[k] && k < max; ++k) {
        unsigned char c = static_cast<unsigned char>(s[k]);
        line.aprintf("%c", c <= ' ' || c == 127 ? '_' : s[k]);
    }
}

// Reading a record: words and numbers from a position in the line.
class Cursor {
public:
    explicit Cursor(char const* s) : p(s) {}

    void skipBlanks() {
        while (isBlank(*p))
            ++p;
    }
    // The next word, cut to size - 1 characters; false when there is none.
    bool word(char* out, int size, int& fullLength) {
        skipBlanks();
        int k = 0;
        while (p[k] && !isBlank(p[k]))
            ++k;
        fullLength = k;
        if (k == 0)
            return false;
        StrLib::copy(out, size, p, k);
        p += k;
        return true;
    }
    // A number at the position (optional sign, digits, one point), blanks before and after
    // it skipped.
    bool number(double& v) {
        skipBlanks();
        char const* s = p;
        bool neg = *s == '-';
        if (neg || *s == '+')
            ++s;
        double value = 0;
        int digits = 0;
        for (; isDigit(*s); ++s, ++digits)
            value = value * 10 + (*s - '0');
        if (*s == '.') {
            double scale = 0.1;
            for (++s; isDigit(*s); ++s, ++digits, scale /= 10)
                value += (*s - '0') * scale;
        }
        if (digits == 0)
            return false;
        v = neg ? -value : value;
        p = s;
        skipBlanks();
        return true;
    }
    // A number that is a whole word; the position stays when the word is something else.
    bool numberWord(double& v) {
        char const* start = p;
        if (number(v) && (p == start || *p == 0 || isBlank(p[-1])))
            return true;
        p = start;
        return false;
    }
    char next() { return *p ? *p++ : 0; }
    char peek() const { return *p; }
    char const* rest() const { return p; }

private:
    char const* p;
};

int layerCount(SfcData const& obs) {
    int n = obs.numCloud <= 1 ? 1 : obs.numCloud;
    return n > SfcData::MAX_CLOUD ? SfcData::MAX_CLOUD : n;
}

// The mark of a cloud cover: an okta digit after a colon, "M" for none.
void coverMark(String& line, char cover) {
    unsigned char c = static_cast<unsigned char>(cover);
    if (isDigit(cover))
        line.aprintf(":%c", cover);
    else if (c <= ' ' || c >= 127 || cover == ',' || cover == ':' || cover == '$' || cover == '#')
        line.aprintf("M");
    else
        line.aprintf("%c", cover);
}

void temperatureField(String& line, float c) {
    if (!present(c)) {
        line.aprintf("-99 ");
        return;
    }
    char text[64];
    std::snprintf(text, sizeof text, "%3.0f", fahrenheit(c) * 10);
    // -9.9 F would read back as the missing marker.
    line.aprintf("%s ", std::strcmp(text, "-99") == 0 ? "-100" : text);
}

void windField(String& line, SfcData const& obs) {
    if (!present(obs.windDir)) {
        line.aprintf("-999 ");
        return;
    }
    int d = truncated(obs.windDir);
    int s = present(obs.windSpeed) ? rounded(obs.windSpeed) : Const::MISS;
    if (s < 100) {
        line.aprintf("%04d ", (d / 10) * 100 + s);
        return;
    }
    // Six digits: a direction of 000 would make the group read as a four-digit one.
    int d5 = (d / 5) * 5;
    line.aprintf("%03d%03d ", d5 < 5 ? 360 : d5, s);
}

void pressureField(String& line, SfcData const& obs) {
    if (!present(obs.slp)) {
        line.aprintf("-99 ");
        return;
    }
    int n = rounded(static_cast<double>(obs.slp) * 10);
    // The three-digit form is read as 1000 hPa and more, less 100 with a low altimeter
    // setting; every other pressure is written in full tenths, which read back as they are.
    bool lowAlt = present(obs.alt) && obs.alt < 28.4f;
    if (obs.slp >= 950 && obs.slp <= 1050 && n >= 10000 && !lowAlt)
        n %= 1000;
    line.aprintf("%3d ", n);
}

void precTag(String& line, char tag, float mm) {
    if (mm >= 0)
        line.aprintf(" %c%2.0f", tag, mm * 0.03937 * 100);
}

void fahrenheitTag(String& line, char tag, float c) {
    if (present(c))
        line.aprintf(" %c%2.1f", tag, fahrenheit(c));
}

float fromTenthsF(double v) { return v == -99 ? MISSF : celsius(v / 10); }

float windAltimeter(double v) {
    if (v > 500 && v < 1000)
        return static_cast<float>(v / 100 + 20);
    if (v >= 1000)
        return static_cast<float>(v / 100);
    if (v >= 0)
        return static_cast<float>(v / 100 + 30);
    return MISSF;
}

float seaLevel(double v, float alt, float temp) {
    if (v > 500 && v < 1000) {
        bool high = present(alt) ? alt > 30.7f : present(temp) && temp < -10;
        return static_cast<float>(900 + v / 10 + (high ? 100 : 0));
    }
    if (v >= 1000)
        return static_cast<float>(v / 10);
    if (v >= 0)
        return static_cast<float>(1000 + v / 10 - (present(alt) && alt < 28.4f ? 100 : 0));
    return MISSF;
}

void readClouds(char const* word, SfcData& obs) {
    int pieces = 1;
    for (char const* c = word; *c; ++c)
        if (*c == ',')
            ++pieces;
    obs.numCloud = pieces < SfcData::MAX_CLOUD ? pieces : SfcData::MAX_CLOUD;
    char const* p = word;
    for (int k = 0; k < obs.numCloud; ++k) {
        char piece[64];
        int n = 0;
        while (p[n] && p[n] != ',')
            ++n;
        StrLib::copy(piece, sizeof piece, p, n);
        p += p[n] ? n + 1 : n;
        Cursor c(piece);
        double h;
        if (!c.number(h))
            continue;
        obs.clouds[k].height = h == -99 ? MISSF : static_cast<float>(h * 100);
        char cover = c.next();
        if (cover == ':')
            cover = c.next();
        if (cover)
            obs.clouds[k].cover = cover;
    }
    if (obs.clouds[0].cover == 'M') {
        obs.clouds[0].set(' ', MISSF);
        obs.numCloud = 0;
    }
}

// The tags after the positional fields; false when a tag ended the record early.
void readTags(Cursor& c, SfcData& obs, Date const& fileDate) {
    for (;;) {
        c.skipBlanks();
        char tag = c.next();
        double v = 0, w = 0;
        switch (tag) {
        case '@': {
            if (!c.number(v) || v < 0)
                return;
            int hhmm = truncated(v);
            obs.date.adjustMinute(hhmm / 100, hhmm % 100);
            break;
        }
        case 'L':
            if (!c.number(v) || c.next() != ',' || !c.number(w))
                return;
            obs.lat = static_cast<float>(v / 10);
            obs.lon = static_cast<float>(w / 10);
            StrLib::copy(obs.stationType, sizeof obs.stationType, "SHIP");
            obs.elev = 0;
            break;
        case 'P': {
            char digit = c.next();
            if (!isDigit(digit) || !c.number(v))
                return;
            obs.ptendType = digit - '0';
            obs.ptend = static_cast<float>(v / 10);
            break;
        }
        case 'p':
        case 'Q':
        case 'r':
        case 'q':
        case 'R': {
            if (!c.number(v))
                return;
            float mm = static_cast<float>(v / 100 * 25.4);
            float& field = tag == 'p'   ? obs.prec1
                           : tag == 'Q' ? obs.prec3
                           : tag == 'r' ? obs.prec6
                           : tag == 'q' ? obs.prec12
                                        : obs.prec24;
            field = mm;
            break;
        }
        case 'X':
        case 'x':
        case 'N':
        case 'n':
        case 'T': {
            if (!c.number(v))
                return;
            bool day = fileDate.hour != Const::MISS && fileDate.hour >= 10 && fileDate.hour <= 21;
            float& field = tag == 'X'   ? obs.maxTemp
                           : tag == 'x' ? obs.maxTemp6
                           : tag == 'N' ? obs.minTemp
                           : tag == 'n' ? obs.minTemp6
                           : day        ? obs.minTemp
                                        : obs.maxTemp;
            field = celsius(v);
            break;
        }
        case 'S':
            if (!c.number(v))
                return;
            obs.snowCover = static_cast<float>(v * 2.54);
            break;
        case 'C':
            for (int k = 0; k < 3 && c.peek() && c.peek() != '\n'; ++k)
                obs.cloudTypes[k] = c.next();
            break;
        case 'G':
        case 's':
        case 't':
        case 'h':
        case 'e': {
            if (!c.number(v))
                return;
            float& field = tag == 'G'   ? obs.windGust
                           : tag == 's' ? obs.solar
                           : tag == 't' ? obs.sst
                           : tag == 'h' ? obs.waveHeight
                                        : obs.elev;
            field = static_cast<float>(v);
            break;
        }
        case '#': {
            char const* r = c.rest();
            int n = 0;
            while (r[n] && r[n] != '$' && r[n] != '\n' && n < static_cast<int>(sizeof obs.comment) - 1)
                ++n;
            StrLib::copy(obs.comment, sizeof obs.comment, r, n);
            return;
        }
        default: // '$', the end of the line, or a character that is no tag
            return;
        }
    }
}

} // namespace

SfcVykFile::SfcVykFile() : mode(0), count(-1), opened(false) { label[0] = 0; }

SfcVykFile::SfcVykFile(char const* name) : SfcVykFile() { open(name, 0); }

SfcVykFile::SfcVykFile(char const* name, int m) : SfcVykFile() { open(name, m); }

SfcVykFile::~SfcVykFile() { close(); }

int SfcVykFile::checkType(char const* name) {
    File f;
    if (!f.openPlain(name, "r"))
        return -1;
    unsigned char head[9];
    int n = f.read(head, sizeof head);
    if (n <= 0)
        return -1;
    return n >= 6 && std::memcmp(head, MAGIC, 6) == 0 ? 1 : 0;
}

int SfcVykFile::open(char const* name, int m, int) { return open(name, m); }

int SfcVykFile::open(char const* name, int m) {
    close();
    label[0] = 0;
    count = -1;
    if (m == 0) {
        if (checkType(name) == 0 || !file.openPlain(name, "r"))
            return 0;
        std::string line;
        readLine(line);
        readLine(line);
        StrLib::copy(label, sizeof label, line.c_str());
        StrLib::trimWS(label);
        char const* text = label;
        while (isBlank(*text))
            ++text;
        date.init();
        DateTool::decode(text, date);
    } else if (m == 1) {
        if (!file.openPlain(name, "w"))
            return 0;
    } else if (m == 2) {
        // Appending to a file of other content would bury its data under ours.
        if (checkType(name) == 0 || !file.openPlain(name, "a"))
            return 0;
    } else {
        return 0;
    }
    mode = m;
    opened = true;
    if (mode != 0 && date.isSet() && atStart())
        writeHeader();
    return 1;
}

bool SfcVykFile::isOpen() const { return opened; }

int SfcVykFile::close() {
    if (!opened)
        return 0;
    opened = false;
    // The last buffered records reach the disk only here: a full disk shows now or never.
    return file.close();
}

int SfcVykFile::rewind() {
    if (!opened || mode != 0 || !file.rewind())
        return 0;
    file.skipLine();
    file.skipLine();
    count = 0;
    return 1;
}

int SfcVykFile::setDate(Date const& d) {
    date = d;
    return 1;
}

int SfcVykFile::getDate(Date& d) const {
    d = date;
    return 1;
}

char const* SfcVykFile::getDatim() const { return label; }

bool SfcVykFile::atStart() {
    // A stream without a position (standard output, a pipe) has had nothing written to it yet.
    file.seek(0, SEEK_END);
    return file.tell() <= 0;
}

int SfcVykFile::writeHeader() {
    String text;
    DateTool::createLabel(date, text);
    file.printf("%s\n%s\n", MAGIC, text.get());
    count = 0;
    return streamFailed() ? 0 : 1;
}

bool SfcVykFile::streamFailed() {
    // Output is buffered: a write that fails while the buffer is emptied marks the stream, and
    // every record after it is lost as well.
    std::FILE* fp = file.getFP();
    return !fp || std::ferror(fp) != 0;
}

bool SfcVykFile::readLine(std::string& line) {
    line.clear();
    char piece[256];
    int n;
    while ((n = file.getLine(piece, sizeof piece)) > 0) {
        if (line.size() < LINE_MAX)
            line.append(piece, std::strlen(piece));
        if (piece[n - 1] == '\n')
            break;
    }
    if (line.size() > LINE_MAX)
        line.resize(LINE_MAX);
    return !line.empty();
}

int SfcVykFile::read(SfcData& obs) {
    if (!opened || mode != 0)
        return 0;
    obs.init();
    obs.date = date;
    std::string text;
    if (!readLine(text))
        return 0;
    Cursor c(text.c_str());
    char word[64];
    int full = 0;
    if (!c.word(word, sizeof word, full))
        return 0;
    StrLib::copy(obs.id, sizeof obs.id, word);
    if (full > 4)
        obs.wmoNumber = isDigit(word[0]) ? std::strtol(word, nullptr, 10) : 0;
    obs.reportType = 0;

    // The positional fields, as far as they go.
    double t = -99, td = -99, wind = -1, alt = -1, slp = -1, vis = -99;
    char clouds[128] = "-99M";
    char weather[64] = "-";
    bool all = c.numberWord(t) && c.numberWord(td) && c.numberWord(wind) && c.numberWord(alt) &&
               c.numberWord(slp) && c.numberWord(vis) && c.word(clouds, sizeof clouds, full) &&
               c.word(weather, sizeof weather, full);

    obs.temp = fromTenthsF(t);
    obs.dewp = fromTenthsF(td);
    if (wind > 4999) {
        long v = truncated(wind);
        obs.windSpeed = static_cast<float>(v % 1000);
        obs.windDir = static_cast<float>(v / 1000);
    } else if (wind >= 0) {
        long v = truncated(wind);
        obs.windSpeed = static_cast<float>(v % 100);
        obs.windDir = static_cast<float>((v / 100) * 10);
    }
    obs.alt = windAltimeter(alt);
    readClouds(clouds, obs);
    obs.slp = seaLevel(slp, obs.alt, obs.temp);
    obs.vis = vis == -99 ? MISSF : static_cast<float>(vis);
    if (weather[0] != '-')
        StrLib::copy(obs.weather, sizeof obs.weather, weather);
    if (all)
        readTags(c, obs, date);
    return 1;
}

int SfcVykFile::write(SfcData const& obs) {
    // A record without a station would lose its first field to the next one on reading.
    if (!opened || mode == 0 || !obs.id[0])
        return 0;
    if (count < 0 && atStart() && !writeHeader())
        return 0;

    String line(RECORD_ROOM);
    addWord(line, obs.id, sizeof obs.id - 1);
    line.aprintf(" ");
    temperatureField(line, obs.temp);
    temperatureField(line, obs.dewp);
    windField(line, obs);
    if (present(obs.alt))
        line.aprintf("%3d ", rounded(static_cast<double>(obs.alt) * 100) % 1000);
    else
        line.aprintf("-99 ");
    pressureField(line, obs);
    if (!present(obs.vis))
        line.aprintf("-99 ");
    else if (obs.vis < 5)
        line.aprintf("%.2f ", obs.vis);
    else
        line.aprintf("%.1f ", obs.vis);
    for (int k = 0, n = layerCount(obs); k < n; ++k) {
        float h = obs.clouds[k].height;
        if (k > 0)
            line.aprintf(",");
        if (present(h))
            line.aprintf("%1.0f", h / 100);
        else
            line.aprintf("-99");
        coverMark(line, obs.clouds[k].cover);
    }
    line.aprintf(" ");
    if (obs.weather[0])
        addWord(line, obs.weather, sizeof obs.weather - 1);
    else
        line.aprintf("-");

    if (obs.date.isSet() && obs.date.hour != Const::MISS)
        line.aprintf(" @%02d%02d", obs.date.hour, obs.date.minute == Const::MISS ? 0 : obs.date.minute);
    if (present(obs.lat))
        line.aprintf(" L%1.0f,%1.0f", obs.lat * 10, obs.lon * 10);
    // The tendency's characteristic is one digit; without one the tag could not be read.
    if (present(obs.ptend) && obs.ptendType >= 0 && obs.ptendType <= 9)
        line.aprintf(" P%d%3.0f", obs.ptendType, obs.ptend * 10);
    precTag(line, 'p', obs.prec1);
    precTag(line, 'Q', obs.prec3);
    precTag(line, 'r', obs.prec6);
    precTag(line, 'q', obs.prec12);
    precTag(line, 'R', obs.prec24);
    fahrenheitTag(line, 'X', obs.maxTemp);
    fahrenheitTag(line, 'x', obs.maxTemp6);
    fahrenheitTag(line, 'N', obs.minTemp);
    fahrenheitTag(line, 'n', obs.minTemp6);
    if (obs.snowCover >= 0)
        line.aprintf(" S%2.1f", obs.snowCover * 0.3937);
    if (obs.cloudTypes[0] != ' ' && obs.cloudTypes[0] != 0) {
        line.aprintf(" C");
        for (char t : obs.cloudTypes) {
            unsigned char u = static_cast<unsigned char>(t);
            line.aprintf("%c", u < ' ' || u >= 127 ? ' ' : t);
        }
    }
    if (obs.windGust >= 0)
        line.aprintf(" G%3.0f", obs.windGust);
    if (obs.solar >= 0)
        line.aprintf(" s%3.0f", obs.solar);
    if (present(obs.sst))
        line.aprintf(" t%2.1f", obs.sst);
    if (present(obs.waveHeight))
        line.aprintf(" h%2.1f", obs.waveHeight);
    if (present(obs.elev))
        line.aprintf(" e%.0f", obs.elev);
    if (obs.comment[0]) {
        // The remarks run to the terminator: a line end inside them would cut the record.
        line.aprintf(" #");
        for (char const* r = obs.comment; *r && r < obs.comment + sizeof obs.comment; ++r)
            line.aprintf("%c", *r == '\n' || *r == '\r' ? ' ' : *r);
    }
    line.aprintf(" $\n");
    int n = file.write(reinterpret_cast<unsigned char const*>(line.get()), line.length());
    if (n != line.length() || streamFailed())
        return 0;
    ++count;
    return 1;
}

} // namespace VYK
