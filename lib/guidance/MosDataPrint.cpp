// The two text listings of one station's guidance: elements as rows (the guidance lister's
// output) and forecast columns as lines.
#include "core/Const.h"
#include "core/DateTool.h"
#include "core/String.h"
#include "core/Vyk.h"
#include "guidance/MosData.h"

#include <cstdio>
#include <string>

namespace VYK {

namespace {

constexpr float FMISS = static_cast<float>(Const::MISS);
// As wide as one cell of the row listing, so that a missing value keeps the later columns in line.
constexpr char BLANK[] = "    ";

using Cell = std::string (*)(MosData const&, int);

// Each call formats a single number, and snprintf cuts the result at the buffer size rather than
// overrunning it.
std::string fmt(char const* f, int v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, f, v);
    return buf;
}

std::string fmtf(char const* f, float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, f, static_cast<double>(v));
    return buf;
}

// A cell is four characters wide: 72 is padded with two blanks in front, and a missing value
// becomes four blanks.
std::string num(int v) { return v == Const::MISS ? BLANK : fmt(" %3d", v); }
// Small values keep one decimal so that fractions of a mile or an inch stay readable.
std::string amount(float v) { return v == FMISS ? BLANK : fmtf(v < 1 ? " %3.1f" : " %3.0f", v); }

// Used for the snowfall rows, whose values are whole category numbers and need no decimal.
std::string whole(float v) { return v == FMISS ? BLANK : fmtf(" %3.0f", v); }

// Works on a copy, so the record keeps its initial date. Initial hour 12 with forecast hour 18
// gives hour 6 of the next day; a missing forecast hour gives the initial date itself.
Date validDate(MosData const& m, int c) {
    Date d = m.date;
    if (m.hour[c] != Const::MISS)
        d.addHours(m.hour[c]);
    return d;
}

// The extreme of a column: the maximum, or the minimum where no maximum stands.
int extreme(MosData const& m, int c) { return m.tmax[c] != Const::MISS ? m.tmax[c] : m.tmin[c]; }

// Returns null for a letter without a word, which the callers must turn into blanks. The row
// listing asks for FEW, while the table leaves that cover blank.
char const* coverWord(char c, bool withFew) {
    switch (c) {
    case 'C':
        return "CLR";
    case 'F':
        return withFew ? "FEW" : nullptr;
    case 'S':
        return "SCT";
    case 'B':
        return "BKN";
    case 'O':
        return "OVC";
    default:
        return nullptr;
    }
}

// Ceiling of 500 (hundreds of feet) and more means unlimited and is left blank.
bool limited(float v) { return v != FMISS && v < 500; }

std::string ceilCell(MosData const& m, int c) {
    // A clear sky comes back from cldHght as missing, so it prints blank just as an unlimited
    // ceiling does.
    float v = m.cldHght(c);
    return limited(v) ? fmtf(" %3.0f", v) : BLANK;
}

std::string visCell(MosData const& m, int c) {
    float v = m.visibility(c);
    // The visibility scales end at 10 miles, so the limit of 500 never applies here and only
    // missing values are blanked.
    return limited(v) ? amount(v) : BLANK;
}

std::string coverCell(MosData const& m, int c) {
    char const* w = coverWord(m.cover[c], true);
    return w ? std::string(" ") + w : BLANK;
}

std::string obvisCell(MosData const& m, int c) {
    // An empty text is the unset state left by init.
    if (!m.obvis[c][0])
        return BLANK;
    char buf[16];
    std::snprintf(buf, sizeof buf, "  %2s", m.obvis[c]);
    return buf;
}

std::string wxCell(MosData const& m, int c) {
    String wx;
    m.weather6(c, wx);
    char buf[16];
    // Pads and cuts to exactly four characters: -SN gets one blank in front, and -TSRA is
    // shortened to -TSR.
    std::snprintf(buf, sizeof buf, "%4.4s", wx.get());
    return buf;
}

// One line of the row listing: a six-character label and the function that renders one column of
// it. Plain function pointers suffice because the lambdas in the table capture nothing.
struct Row {
    char const* label;
    Cell cell;
};

// The order here is the order of the printed lines, and an entry added here appears in the listing
// without further code. Each cell function should return four characters, or the columns to its
// right shift against the other rows.
const Row ROWS[] = {
    {" HOUR ", [](MosData const& m, int c) { return fmt(" %3d", m.hour[c]); }},
    {" VDAY ", [](MosData const& m, int c) { return fmt("  %2d", validDate(m, c).day); }},
    {" VHOUR", [](MosData const& m, int c) { return fmt(" %2.2dZ", validDate(m, c).hour); }},
    {" EXT  ", [](MosData const& m, int c) { return num(extreme(m, c)); }},
    {" TEMP ", [](MosData const& m, int c) { return num(m.t[c]); }},
    {" DEWPT", [](MosData const& m, int c) { return num(m.td[c]); }},
    {" WDIR ", [](MosData const& m, int c) { return num(m.wdir[c]); }},
    {" WSPD ", [](MosData const& m, int c) { return num(m.wspd[c]); }},
    {" CEIL ", ceilCell},
    {" COVER", coverCell},
    {" VIS  ", visCell},
    {" OBVIS", obvisCell},
    {" PTYPE", [](MosData const& m, int c) { return std::string("   ") + m.ptype[c]; }},
    {" WX6  ", wxCell},
    {" QPF6 ", [](MosData const& m, int c) { return amount(m.quantPrec6(c)); }},
    {" QPF12", [](MosData const& m, int c) { return amount(m.quantPrec12(c)); }},
    {" QPF24", [](MosData const& m, int c) { return amount(m.quantPrec24(c)); }},
    {" POP6 ", [](MosData const& m, int c) { return num(m.pop6[c]); }},
    {" POP12", [](MosData const& m, int c) { return num(m.pop12[c]); }},
    {" POP24", [](MosData const& m, int c) { return num(m.pop24[c]); }},
    {" POT6 ", [](MosData const& m, int c) { return num(m.pot6[c]); }},
    {" POT12", [](MosData const& m, int c) { return num(m.pot12[c]); }},
    {" POT24", [](MosData const& m, int c) { return num(m.pot24[c]); }},
    {" PST6 ", [](MosData const& m, int c) { return num(m.post6[c]); }},
    {" PST12", [](MosData const& m, int c) { return num(m.post12[c]); }},
    {" POZP ", [](MosData const& m, int c) { return num(m.pozp[c]); }},
    {" POSN ", [](MosData const& m, int c) { return num(m.posn[c]); }},
    {" SNW6 ", [](MosData const& m, int c) { return whole(m.snow6(c)); }},
    {" SNW12", [](MosData const& m, int c) { return whole(m.snow12(c)); }},
    {" SNW24", [](MosData const& m, int c) { return whole(m.snow24(c)); }},
};

// Null for a code outside the enumeration, in which case the heading leaves out its model line.
char const* modelName(int model) {
    switch (model) {
    case MosData::NGM:
        return "NGM";
    case MosData::AVN:
        return "AVN";
    case MosData::GFS:
        return "GFS";
    case MosData::ETA:
        return "ETA";
    case MosData::NAM:
        return "NAM";
    case MosData::MRF:
        return "MRF";
    case MosData::GFSX:
        return "GFSX";
    case MosData::LAMP:
        return "LAMP";
    default:
        return nullptr;
    }
}

// Shared by both listings. With lampLine false the model line is dropped for LAMP only; the other
// models are named either way.
void printHead(MosData const& m, bool lampLine) {
    Vyk::printf("Station: %s\n", m.id);
    String label;
    DateTool::createLabel(m.date, label);
    Vyk::printf("Initial date: %s\n", label.get());
    char const* name = modelName(m.model);
    if (name && (lampLine || m.model != MosData::LAMP))
        Vyk::printf("Model: %s\n", name);
    // Position and elevation are tested one by one, so a station with only some of them known
    // prints just those.
    if (m.lat != FMISS)
        Vyk::printf("Latitude:  %6.2f\n", static_cast<double>(m.lat));
    if (m.lon != FMISS)
        Vyk::printf("Longitude: %6.2f\n", static_cast<double>(m.lon));
    if (m.elev != FMISS)
        Vyk::printf("Elevation: %6.2f\n", static_cast<double>(m.elev));
}

} // namespace

int MosData::print() const {
    printHead(*this, true);
    if (normMax != Const::MISS)
        Vyk::printf("Normal Max Temp: %d\n", normMax);
    if (normMin != Const::MISS)
        Vyk::printf("Normal Min Temp: %d\n", normMin);
    if (normPop24 != Const::MISS)
        Vyk::printf("Normal Prob Prec: %d\n", normPop24);
    // Rows run outside and columns inside, so each element's line is complete before it is
    // printed. A station with no columns prints the labels alone.
    for (Row const& row : ROWS) {
        std::string line = row.label;
        for (int c = 0; c < num; c++)
            line += row.cell(*this, c);
        line += '\n';
        Vyk::print(line.c_str());
    }
    return 1;
}

// Turns the listing around: each forecast column becomes one line. The field widths below are tied
// to the heading text and have to change together with it.
int MosData::printTable() const {
    printHead(*this, false);
    Vyk::print(" HOUR   TIME   TEMP DEW  DIR SPD  CIL COV  VIS OBV  WX  MX/MN"
               "  POP6 POP12  POT6 POT12  PST6 PST12 SNW6 SN12\n");
    for (int c = 0; c < num; c++) {
        Date v = validDate(*this, c);
        // Reused for several fields of the line, so each result is appended before the next one is
        // written.
        char buf[64];
        std::snprintf(buf, sizeof buf, " %3d   %2d/%2.2dZ  ", hour[c], v.day, v.hour);
        std::string line = buf;
        // Every blank filler has the width of the number it stands for, here five characters, so a
        // missing value does not move the fields after it.
        line += t[c] != Const::MISS ? fmt(" %3d ", t[c]) : "     ";
        line += td[c] != Const::MISS ? fmt("%3d ", td[c]) : "    ";
        line += wdir[c] != Const::MISS ? fmt(" %3d ", wdir[c]) : "     ";
        line += wspd[c] != Const::MISS ? fmt("%3d ", wspd[c]) : "    ";
        float ceil = cldHght(c);
        line += limited(ceil) ? fmtf(" %3.0f", ceil) : "    ";
        char const* w = coverWord(cover[c], false);
        line += w ? std::string(" ") + w + " " : "     ";
        float vis = visibility(c);
        // Rounded to whole miles, unlike the row listing: 0.75 prints as 1 here and as 0.8 there.
        line += limited(vis) ? fmtf("%3.0f ", vis) : "    ";
        if (obvis[c][0]) {
            std::snprintf(buf, sizeof buf, " %2s ", obvis[c]);
            line += buf;
        } else {
            line += "    ";
        }
        String wx;
        weather6(c, wx);
        // Left-aligned and cut to four characters, so +TSRA shows as +TSR.
        std::snprintf(buf, sizeof buf, " %-4.4s ", wx.get());
        line += buf;
        // One field serves both extremes, with the maximum taking precedence where a column has
        // both.
        int ext = extreme(*this, c);
        line += ext != Const::MISS ? fmt(" %3d ", ext) : "     ";
        // The sequence must match the heading's POP, POT and PST columns, because nothing else
        // labels these numbers.
        for (int const* a : {pop6, pop12, pot6, pot12, post6, post12})
            line += a[c] != Const::MISS ? fmt("  %3d ", a[c]) : "      ";
        // These are category numbers passed on as floats, hence the comparison with FMISS instead
        // of the integer marker.
        for (float s : {snow6(c), snow12(c)})
            line += s != FMISS ? fmtf(" %3.0f ", s) : "     ";
        line += '\n';
        Vyk::print(line.c_str());
    }
    return 1;
}

} // namespace VYK
