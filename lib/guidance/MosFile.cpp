#include "guidance/MosFile.h"

#include "core/Const.h"
#include "core/Filename.h"
#include "core/StrLib.h"
#include "guidance/MosData.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace VYK {

namespace {

using IntCol = int (MosData::*)[MosData::MAX_COL];
using CharCol = char (MosData::*)[MosData::MAX_COL];
using Scalar = int MosData::*;

// The columns a row fills: first..last by step at pos0 + posStep * k (k counting the row's
// entries from 0), then up to two columns at positions of their own (the 6-hourly tail of the
// short-range bulletins does not follow the 3-hourly spacing).
struct Cols {
    int first, last, step, pos0, posStep;
    int extraCol[2], extraPos[2];
};

constexpr Cols cols(int first, int last, int step, int pos0, int posStep) {
    return {first, last, step, pos0, posStep, {-1, -1}, {0, 0}};
}
constexpr Cols cols(int first, int last, int step, int pos0, int posStep, int col1, int pos1, int col2 = -1,
                    int pos2 = 0) {
    return {first, last, step, pos0, posStep, {col1, col2}, {pos1, pos2}};
}

enum class Act {
    NUM,     // a number into a (and b at bOffset for two-value groups such as "nn/nn")
    EXTREME, // maxima and minima alternating by the initial hour
    COVER,   // a sky-cover letter at the position, mapped from -> to
    TYPE,    // a letter at the position, left alone where the line ends before it
    OBVIS1,  // a one-letter obstruction, '<' and '@' marking none
    OBVIS2,  // a three-character cell holding one or two letters
};

enum class Miss { EQUAL, ABOVE, NONE };

struct Extra {
    Scalar field;
    int pos;
};

struct Row {
    char const* label;
    char const* alt;
    Act act;
    IntCol a;
    IntCol b;
    CharCol letters;
    Cols cols;
    int width;
    int bOffset;
    int miss;
    Miss rule;
    int scale;
    char from, to;
    Extra extras[2];
};

constexpr Row num(char const* label, IntCol a, Cols c, int miss, Miss rule = Miss::EQUAL, int width = 3,
                  int scale = 1) {
    return {label,   nullptr, Act::NUM, a, nullptr,
            nullptr, c,       width,    0, miss,
            rule,    scale,   0,        0, {{nullptr, 0}, {nullptr, 0}}};
}
constexpr Row pair(char const* label, IntCol a, IntCol b, Cols c, int width, int bOffset, int miss,
                   Miss rule = Miss::EQUAL) {
    return {label,   nullptr, Act::NUM, a,       b,
            nullptr, c,       width,    bOffset, miss,
            rule,    1,       0,        0,       {{nullptr, 0}, {nullptr, 0}}};
}
constexpr Row extreme(Cols c, Extra e1 = {nullptr, 0}, Extra e2 = {nullptr, 0}, char const* label = "X/N",
                      char const* alt = "N/X") {
    return {label, alt, Act::EXTREME, nullptr, nullptr, nullptr, c,       3,
            0,     999, Miss::EQUAL,  1,       0,       0,       {e1, e2}};
}
constexpr Row withExtra(Row r, Extra e) {
    r.extras[0] = e;
    return r;
}
constexpr Row letter(char const* label, Act act, Cols c, char from = 0, char to = 0) {
    CharCol field = act == Act::COVER ? &MosData::cover : act == Act::TYPE ? &MosData::ptype : nullptr;
    return {label,      nullptr, act,  nullptr, nullptr,
            field,      c,       1,    0,       0,
            Miss::NONE, 1,       from, to,      {{nullptr, 0}, {nullptr, 0}}};
}

// NGM: 19 columns at 6 + 3c; labels after one leading blank.
constexpr Cols NGM_ALL = cols(0, 18, 1, 6, 3);
constexpr Cols NGM_6H = cols(2, 18, 2, 12, 6);
constexpr Cols NGM_12H = cols(6, 18, 4, 24, 12);
const Row NGM_ROWS[] = {
    extreme(NGM_12H, {nullptr, 0}, {nullptr, 0}, "MX/MN", "MN/MX"),
    num("TEMP", &MosData::t, NGM_ALL, 999),
    num("DEWPT", &MosData::td, NGM_ALL, 999),
    letter("CLDS", Act::COVER, cols(0, 18, 1, 7, 3), 'X', ' '),
    num("WDIR", &MosData::wdir, NGM_ALL, 500, Miss::ABOVE, 3, 10),
    num("WSPD", &MosData::wspd, NGM_ALL, 100, Miss::ABOVE),
    num("POP06", &MosData::pop6, NGM_6H, 999),
    num("POP12", &MosData::pop12, NGM_12H, 999),
    pair("QPF", &MosData::qpf6, &MosData::qpf12, NGM_6H, 1, 2, 9),
    pair("TSV06", &MosData::pot6, &MosData::post6, cols(2, 18, 2, 10, 6), 2, 3, 99),
    pair("TSV12", &MosData::pot12, &MosData::post12, cols(4, 16, 4, 16, 12), 2, 3, 99),
    letter("PTYPE", Act::TYPE, cols(0, 18, 1, 8, 3)),
    num("POZP", &MosData::pozp, NGM_ALL, 999),
    num("POSN", &MosData::posn, NGM_ALL, 999),
    pair("SNOW", &MosData::qsf6, &MosData::qsf12, NGM_6H, 1, 2, 0, Miss::NONE),
    num("CIG", &MosData::ceiling, NGM_ALL, 9),
    num("VIS", &MosData::vis, NGM_ALL, 9),
    letter("OBVIS", Act::OBVIS1, cols(0, 18, 1, 8, 3)),
};

// ETA/NAM and AVN/GFS: 21 columns, 3-hourly at 4 + 3c to 60 hours, then 66 and 72 hours at 61
// and 64.
constexpr Cols SR_ALL = cols(0, 18, 1, 4, 3, 19, 61, 20, 64);
constexpr Cols SR_6H = cols(2, 18, 2, 10, 6, 19, 61, 20, 64);
constexpr Cols SR_12H = cols(6, 18, 4, 22, 12, 20, 64);
constexpr Row SR_TMP = num("TMP", &MosData::t, SR_ALL, 999);
constexpr Row SR_DPT = num("DPT", &MosData::td, SR_ALL, 999);
constexpr Row SR_CLD = letter("CLD", Act::COVER, cols(0, 18, 1, 5, 3, 19, 62, 20, 65), 'X', ' ');
constexpr Row SR_WDR = num("WDR", &MosData::wdir, SR_ALL, 500, Miss::ABOVE, 3, 10);
constexpr Row SR_WSP = num("WSP", &MosData::wspd, SR_ALL, 100, Miss::ABOVE);
constexpr Row SR_P06 = num("P06", &MosData::pop6, SR_6H, 999);
constexpr Row SR_P12 = num("P12", &MosData::pop12, SR_12H, 999);
constexpr Row SR_Q06 = num("Q06", &MosData::qpf6, SR_6H, 999);
constexpr Row SR_Q12 = num("Q12", &MosData::qpf12, SR_12H, 999);
// Thunderstorm pairs "nn/nn": the probability, then the conditional severe probability.
constexpr Row SR_T06 = pair("T06", &MosData::pot6, &MosData::post6, cols(2, 18, 2, 8, 6, 20, 62), 2, 3, 99);
constexpr Row SR_T12 =
    pair("T12", &MosData::pot12, &MosData::post12, cols(4, 16, 4, 14, 12, 19, 59), 2, 3, 99);
constexpr Row SR_TYP = letter("TYP", Act::TYPE, cols(0, 18, 1, 6, 3, 19, 63, 20, 66));
constexpr Row SR_CIG = num("CIG", &MosData::ceiling, SR_ALL, 9);
constexpr Row SR_VIS = num("VIS", &MosData::vis, SR_ALL, 9);
constexpr Row SR_OBV = letter("OBV", Act::OBVIS2, SR_ALL);

const Row NAM_ROWS[] = {
    extreme(SR_12H), SR_TMP, SR_DPT, SR_CLD, SR_WDR, SR_WSP, SR_P06,
    SR_P12,          SR_Q06, SR_Q12, SR_T06, SR_T12, SR_TYP, num("SNW", &MosData::qsf24, SR_12H, 9),
    SR_CIG,          SR_VIS, SR_OBV,
};

const Row GFS_ROWS[] = {
    extreme(SR_12H),
    SR_TMP,
    SR_DPT,
    SR_CLD,
    SR_WDR,
    SR_WSP,
    SR_P06,
    SR_P12,
    SR_Q06,
    SR_Q12,
    SR_T06,
    SR_T12,
    num("POZ", &MosData::pozp, SR_ALL, 999),
    num("POS", &MosData::posn, SR_ALL, 999),
    SR_TYP,
    SR_CIG,
    SR_VIS,
    SR_OBV,
};

// MRF/GFSX: 15 twelve-hourly columns at 4 + 4c; the climatological normals follow the last
// column of the temperature and 24-hour probability rows. A 24-hour value stands under the
// column of the half-day its period ends with, which differs between the 00 and 12 UTC runs:
// those rows are read in every column, a blank cell giving no value.
constexpr Cols EXT_ALL = cols(0, 14, 1, 4, 4);
const Row GFSX_ROWS[] = {
    extreme(EXT_ALL, {&MosData::normMin, 63}, {&MosData::normMax, 66}),
    num("TMP", &MosData::t, EXT_ALL, 999),
    num("DPT", &MosData::td, EXT_ALL, 999),
    letter("CLD", Act::COVER, cols(0, 14, 1, 5, 4), 'P', 'S'),
    num("WND", &MosData::wspd, EXT_ALL, 99),
    num("P12", &MosData::pop12, EXT_ALL, 999),
    withExtra(num("P24", &MosData::pop24, EXT_ALL, 999), {&MosData::normPop24, 66}),
    num("Q12", &MosData::qpf12, EXT_ALL, 999),
    num("Q24", &MosData::qpf24, EXT_ALL, 999),
    num("T12", &MosData::pot12, EXT_ALL, 999),
    num("T24", &MosData::pot24, EXT_ALL, 999),
    letter("TYP", Act::TYPE, cols(0, 14, 1, 6, 4)),
    num("SNW", &MosData::qsf24, EXT_ALL, 9),
};

// GFS LAMP: 25 hourly columns at 4 + 3c.
constexpr Cols LAMP_ALL = cols(0, 24, 1, 4, 3);
const Row LAMP_ROWS[] = {
    num("TMP", &MosData::t, LAMP_ALL, 999),
    num("DPT", &MosData::td, LAMP_ALL, 999),
    num("WDR", &MosData::wdir, LAMP_ALL, 500, Miss::ABOVE, 3, 10),
    num("WSP", &MosData::wspd, LAMP_ALL, 100, Miss::ABOVE),
    num("P06", &MosData::pop6, LAMP_ALL, 999),
    num("POZ", &MosData::pozp, LAMP_ALL, 999),
    num("POS", &MosData::posn, LAMP_ALL, 999),
    letter("TYP", Act::TYPE, cols(0, 24, 1, 6, 3)),
    letter("CLD", Act::COVER, cols(0, 24, 1, 5, 3), 'X', ' '),
    num("CIG", &MosData::ceiling, LAMP_ALL, 9),
    num("VIS", &MosData::vis, LAMP_ALL, 9),
    letter("OBV", Act::OBVIS2, LAMP_ALL),
};

struct Layout {
    char const* titles[2]; // header titles searched anywhere in the line
    bool ngm;              // labels after one blank, full length; three header forms; hour row
    Row const* rows;
    int numRows;
};

template <int N> constexpr int count(Row const (&)[N]) { return N; }

const Layout NGM_LAYOUT = {{"NGM MOS", nullptr}, true, NGM_ROWS, count(NGM_ROWS)};
const Layout NAM_LAYOUT = {{"ETA MOS", "NAM MOS"}, false, NAM_ROWS, count(NAM_ROWS)};
const Layout GFS_LAYOUT = {{"AVN MOS", "GFS MOS"}, false, GFS_ROWS, count(GFS_ROWS)};
const Layout GFSX_LAYOUT = {{"MRF MOS", "GFSX MOS"}, false, GFSX_ROWS, count(GFSX_ROWS)};
const Layout LAMP_LAYOUT = {{"GFS LAMP", nullptr}, false, LAMP_ROWS, count(LAMP_ROWS)};

// Reader models: names, titles, the block title, the record's model code, the WMO headings,
// the forecast columns and the layout.
struct ModelRow {
    char const* names[2];
    char const* title;
    char const* blockTitle;
    int code;
    char const* heading;
    int numCols;
    int firstHour;
    int step;
    bool tail; // 66 and 72 hours after the 3-hourly columns
    bool retryShortStart;
    Layout const* layout;
};

constexpr char NGM_HEAD[] = "(FOUS14|FOUS33|FOUE[01]|FOUM0|FOUW[01]|FOAK14|FOAK2[56789])";
constexpr char NAM_HEAD[] = "(FOUS4[456789]|FOAK4[789]|FOPA40)";
constexpr char GFS_HEAD[] = "(FOPA21|FOUS2[123456]|FOAK3[789])";
constexpr char EXT_HEAD[] = "(FEPA20|FEAK3[789]|FEUS2[123456])";

const ModelRow MODELS[] = {
    {{"ngm", nullptr}, "NGM MOS", "NGM MOS", MosData::NGM, NGM_HEAD, 19, 6, 3, false, true, &NGM_LAYOUT},
    {{"eta", nullptr}, "ETA MOS", "ETA MOS", MosData::ETA, NAM_HEAD, 21, 6, 3, true, true, &NAM_LAYOUT},
    {{"nam", "mos_nam"}, "NAM MOS", "NAM MOS", MosData::NAM, NAM_HEAD, 21, 6, 3, true, true, &NAM_LAYOUT},
    {{"avn", nullptr}, "AVN MOS", "AVN MOS", MosData::AVN, GFS_HEAD, 21, 6, 3, true, true, &GFS_LAYOUT},
    {{"gfs", "mos_gfs"}, "GFS MOS", "GFS MOS", MosData::GFS, GFS_HEAD, 21, 6, 3, true, true, &GFS_LAYOUT},
    {{"mrf", nullptr}, "MRF MOS", "MRF MOS", MosData::MRF, EXT_HEAD, 15, 24, 12, false, false, &GFSX_LAYOUT},
    {{"gfsx", "mos_gfsx"},
     "GFSX MOS",
     "GFSX MOS",
     MosData::GFSX,
     EXT_HEAD,
     15,
     24,
     12,
     false,
     false,
     &GFSX_LAYOUT},
    {{"lamp", "mos_lamp"},
     "LAMP MOS",
     "GFS LAMP",
     MosData::LAMP,
     "FOUS11",
     25,
     1,
     1,
     false,
     false,
     &LAMP_LAYOUT},
};
constexpr int NUM_MODELS = sizeof MODELS / sizeof MODELS[0];

ModelRow const* modelRow(int n) { return n >= 1 && n <= NUM_MODELS ? &MODELS[n - 1] : nullptr; }

constexpr int MIN_LINE = 30;
constexpr int ID_TOKEN = 32;
constexpr char RS = 30;

// The first token of a header or hour row as a station identifier: feeds put a record
// separator (or its printable form "^^") before the identifier, which is not part of it.
void takeId(char const* token, MosData& data) {
    if (token[0] == RS)
        token++;
    else if (token[0] == '^' && token[1] == '^')
        token += 2;
    data.setId(token);
}

// Header date fields in the order month, day, year, hour; missing where not read.
void takeDate(int const* v, int n, MosData& data) {
    DateVal d;
    if (n > 0)
        d.month = v[0];
    if (n > 1)
        d.day = v[1];
    if (n > 2)
        d.year = v[2];
    if (n > 3)
        d.hour = v[3];
    Date date;
    date.set(d);
    data.setDate(date);
}

// Scans a header with a format; the items read go into the record only when at least `need`
// of them were read, so that a failed form leaves no partial identifier behind. Returns the
// number of items read.
int scanHeader(char const* line, char const* form, bool withId, int need, MosData& data) {
    char token[ID_TOKEN] = "";
    int v[4] = {0, 0, 0, 0};
    int n = withId ? std::sscanf(line, form, token, &v[0], &v[1], &v[2], &v[3])
                   : std::sscanf(line, form, &v[0], &v[1], &v[2], &v[3]);
    if (n < need)
        return n;
    if (withId && n >= 1)
        takeId(token, data);
    takeDate(v, withId ? n - 1 : n, data);
    return n;
}

bool header(Layout const& layout, char const* line, MosData& data) {
    if (layout.ngm) {
        if (!StrLib::contains(line, "NGM MOS"))
            return false;
        if (scanHeader(line, "%31s %*s NGM MOS GUIDANCE %d/%d/%d %2d", true, 5, data) >= 5)
            return true;
        if (scanHeader(line, "%31s NGM MOS GUIDANCE %d/%d/%d %2d", true, 5, data) >= 5)
            return true;
        // Without an identifier the title may stand anywhere in the line.
        scanHeader(std::strstr(line, "NGM MOS"), "NGM MOS GUIDANCE %d/%d/%d %2d", false, 0, data);
        return true;
    }
    for (char const* title : layout.titles) {
        if (title && StrLib::contains(line, title)) {
            std::string form = std::string("%31s ") + title + " GUIDANCE %d/%d/%d %2d";
            scanHeader(line, form.c_str(), true, 0, data);
            return true;
        }
    }
    return false;
}

bool labelMatches(Layout const& layout, char const* line, char const* label) {
    if (!label)
        return false;
    if (layout.ngm) {
        char const* s = line[0] == ' ' ? line + 1 : line;
        return std::strncmp(s, label, std::strlen(label)) == 0;
    }
    return std::strncmp(line, label, 3) == 0;
}

// Stores into a column in use; the record's own setters refuse the others the same way.
template <typename T> void put(MosData& d, T (MosData::*a)[MosData::MAX_COL], int c, T v) {
    if (c >= 0 && c < d.num)
        (d.*a)[c] = v;
}

int readNumber(Row const& row, char const* line, int pos) {
    int v = StrLib::toInt(line, pos, row.width);
    if (v == Const::MISS)
        return v;
    v *= row.scale;
    if ((row.rule == Miss::EQUAL && v == row.miss) || (row.rule == Miss::ABOVE && v > row.miss))
        return Const::MISS;
    return v;
}

// Which of the extremes entry k of the row is: maxima come first after a 00 UTC run, minima
// after a 12 UTC run; other runs give minima only.
IntCol extremeField(int initHour, int k) {
    if (initHour == 0)
        return k % 2 == 0 ? &MosData::tmax : &MosData::tmin;
    if (initHour == 12)
        return k % 2 == 0 ? &MosData::tmin : &MosData::tmax;
    return &MosData::tmin;
}

void decodeCell(Row const& row, char const* line, int len, int c, int k, int pos, int initHour, MosData& d) {
    switch (row.act) {
    case Act::NUM:
        put(d, row.a, c, readNumber(row, line, pos));
        if (row.b)
            put(d, row.b, c, readNumber(row, line, pos + row.bOffset));
        break;
    case Act::EXTREME:
        put(d, extremeField(initHour, k), c, readNumber(row, line, pos));
        break;
    case Act::COVER: {
        char ch = pos < len ? line[pos] : ' ';
        put(d, row.letters, c, ch == row.from ? row.to : ch);
        break;
    }
    case Act::TYPE:
        if (pos < len)
            put(d, row.letters, c, line[pos]);
        break;
    case Act::OBVIS1:
        if (pos < len) {
            char ch = line[pos];
            char text[2] = {ch == '<' || ch == '@' || ch == ' ' ? '\0' : ch, '\0'};
            d.setObvis(c, text);
        }
        break;
    case Act::OBVIS2:
        if (pos + 2 < len) {
            char text[3] = {line[pos + 1], line[pos + 2], '\0'};
            char const* t = text[0] != ' ' ? text : text + 1;
            d.setObvis(c, t[0] == ' ' ? "" : t);
        }
        break;
    }
}

void decodeRow(Row const& row, char const* line, MosData& d) {
    int len = StrLib::length(line);
    int initHour = d.date.hour;
    int k = 0;
    for (int c = row.cols.first; c <= row.cols.last; c += row.cols.step, k++)
        decodeCell(row, line, len, c, k, row.cols.pos0 + row.cols.posStep * k, initHour, d);
    for (int e = 0; e < 2; e++, k++)
        if (row.cols.extraCol[e] >= 0)
            decodeCell(row, line, len, row.cols.extraCol[e], k, row.cols.extraPos[e], initHour, d);
    for (Extra const& e : row.extras) {
        if (!e.field)
            continue;
        int v = StrLib::toInt(line, e.pos, row.width);
        d.*e.field = v == row.miss ? Const::MISS : v;
    }
}

int decodeLine(Layout const& layout, char const* line, MosData& d) {
    if (!line || StrLib::length(line) < MIN_LINE)
        return 0;
    if (header(layout, line, d))
        return 1;
    // The NGM hour row carries the identifier when the header line had none.
    if (layout.ngm && StrLib::contains(line, "06 09 12 15")) {
        if (std::strncmp(line, "UTC", 3) != 0 && std::strncmp(line, "HOUR", 4) != 0) {
            char token[ID_TOKEN] = "";
            if (std::sscanf(line, "%31s", token) == 1)
                takeId(token, d);
        }
        return 1;
    }
    for (int i = 0; i < layout.numRows; i++) {
        Row const& row = layout.rows[i];
        if (labelMatches(layout, line, row.label) || labelMatches(layout, line, row.alt)) {
            decodeRow(row, line, d);
            break;
        }
    }
    return 1;
}

void prepare(ModelRow const& m, MosData& d) {
    d.init();
    d.setModel(m.code);
    d.setNum(m.numCols);
    int c = 0;
    for (int h = m.firstHour; c < m.numCols - (m.tail ? 2 : 0); c++, h += m.step)
        d.setHour(c, h);
    if (m.tail) {
        d.setHour(c++, 66);
        d.setHour(c, 72);
    }
}

} // namespace

MosFile::MosFile() : model(NAM) { init(); }

MosFile::MosFile(char const* name, int m) : MosFile() { open(name, m); }
MosFile::MosFile(char const* name) : MosFile() { open(name, 1); }
MosFile::MosFile(Filename& name, int m) : MosFile() { open(name, m); }
MosFile::MosFile(Filename& name) : MosFile() { open(name, 1); }

MosFile::~MosFile() { close(); }

int MosFile::init() {
    opened = false;
    mode = 1;
    setModel(NAM);
    return 1;
}

int MosFile::setModel(int n) {
    model = n;
    if (ModelRow const* m = modelRow(n))
        parser.setHeader(m->heading);
    return 1;
}

int MosFile::setModel(char const* name) {
    if (!name)
        return 1;
    for (int i = 0; i < NUM_MODELS; i++)
        for (char const* known : MODELS[i].names)
            if (known && StrLib::iequal(name, known))
                return setModel(i + 1);
    return 1;
}

char const* MosFile::getModel(int n) {
    ModelRow const* m = modelRow(n);
    return m ? m->title : "";
}

int MosFile::read(MosData& data) {
    data.init();
    ModelRow const* m = modelRow(model);
    if (!opened || mode != 1 || !m)
        return 0;
    char buf[LINE_SIZE + 1];
    bool started = false;
    for (;;) {
        if (!nextLine(buf))
            return 0;
        if (!started && !StrLib::contains(buf, m->blockTitle))
            continue;
        started = true;
        prepare(*m, data);
        // A start line too short to be a header hands the start on to the next line.
        if (decodeLine(*m->layout, buf, data) || !m->retryShortStart)
            break;
    }
    char const* endMark = m->layout->ngm ? "OBVIS" : "OBV";
    for (int i = 0; i < MAX_ROWS; i++) {
        if (!nextLine(buf))
            break;
        int ok = decodeLine(*m->layout, buf, data);
        if (StrLib::contains(buf, endMark) || (m->layout->ngm && StrLib::contains(buf, "<<@")) || !ok)
            break;
    }
    return 1;
}

int MosFile::decodeNGM(char const* line, MosData& data) { return decodeLine(NGM_LAYOUT, line, data); }
int MosFile::decodeNAM(char const* line, MosData& data) { return decodeLine(NAM_LAYOUT, line, data); }
int MosFile::decodeGFS(char const* line, MosData& data) { return decodeLine(GFS_LAYOUT, line, data); }
int MosFile::decodeGFSX(char const* line, MosData& data) { return decodeLine(GFSX_LAYOUT, line, data); }
int MosFile::decodeLAMP(char const* line, MosData& data) { return decodeLine(LAMP_LAYOUT, line, data); }

} // namespace VYK
