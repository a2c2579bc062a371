#include "plot/DatumAttr.h"

#include "core/Const.h"
#include "core/StrLib.h"
#include "core/Strings.h"
#include "core/Vyk.h"
#include "fields/Datum.h"
#include "plot/PlotAttr.h"

#include <cmath>
#include <cstdio>

namespace VYK {

namespace {

constexpr float FMISS = static_cast<float>(Const::MISS);

// One station-model cell is 0.012 wide and 0.02 high (the middle rows sit 0.012 off the
// station); "xy=" counts in the same cells.
constexpr float CELL_X = 0.012f;
constexpr float CELL_Y = 0.02f;

struct Keyword {
    char const* word;
    int code;
};

const Keyword TYPES[] = {
    {"value", Datum::VALUE}, {"data", Datum::DATA},   {"text", Datum::TEXT},   {"mark", Datum::MARK},
    {"cloud", Datum::CLOUD}, {"wbarb", Datum::WBARB}, {"cbarb", Datum::CBARB}, {"dbarb", Datum::DBARB},
    {"track", Datum::TRACK}, {"vect", Datum::VECT},   {"avect", Datum::AVECT}, {"symb", Datum::SYMB},
    {"wx", Datum::SYMB},     {"line", Datum::LINE},
};

// The 5 x 3 station model: a text left of the station is right-aligned, one right of it
// left-aligned, one in the middle column centred; all sit at half height.
struct Position {
    char const* word;
    float dx, dy;
    int halign;
};

const Position POSITIONS[] = {
    {"ul", -0.012f, 0.02f, 3},   {"uc", 0, 0.02f, 2},   {"ur", 0.012f, 0.02f, 1},
    {"tl", -0.012f, 0.012f, 3},  {"tc", 0, 0.012f, 2},  {"tr", 0.012f, 0.012f, 1},
    {"cl", -0.012f, 0, 3},       {"cc", 0, 0, 2},       {"cr", 0.012f, 0, 1},
    {"bl", -0.012f, -0.012f, 3}, {"bc", 0, -0.012f, 2}, {"br", 0.012f, -0.012f, 1},
    {"ll", -0.012f, -0.02f, 3},  {"lc", 0, -0.02f, 2},  {"lr", 0.012f, -0.02f, 1},
};

// Marker words match by their own length, so "mk=dotted" is a dot and "mk=xyz" a cross.
const Keyword MARKERS[] = {
    {"dot", 8}, {"pnt", 1}, {"plus", 2},   {"star", 3}, {"crcl", 4}, {"circle", 4},
    {"x", 5},   {"sqr", 6}, {"square", 6}, {"tri", 7},  {"itri", 9},
};

// The value after a key the item begins with (ignoring case), or null.
char const* after(char const* item, char const* key) {
    int n = StrLib::length(key);
    return StrLib::iequal(item, key, n) ? item + n : nullptr;
}

// A number of an item; one too large for a float (or not a number) is missing, so that no
// infinity reaches a size or a position.
float number(char const* v) {
    float f = StrLib::getFloat(v);
    return std::isfinite(f) ? f : FMISS;
}

// One "xy=" cell count: "nan" and "inf" read by the scan count as unreadable.
float cells(float f) { return std::isfinite(f) ? f : 1.0f; }

int markerCode(char const* v) {
    for (Keyword const& k : MARKERS)
        if (StrLib::iequal(v, k.word, StrLib::length(k.word)))
            return k.code;
    return StrLib::getInt(v);
}

int halignCode(char c) {
    c = static_cast<char>(c & ~0x20);
    return c == 'L' ? 1 : c == 'R' ? 3 : 2;
}

int valignCode(char c) {
    switch (c & ~0x20) {
    case 'T':
        return 1;
    case 'C':
        return 2;
    case 'S':
        return 4;
    case 'B':
        return 5;
    default:
        return 3;
    }
}

} // namespace

DatumAttr::DatumAttr() { init(); }

DatumAttr::DatumAttr(char const* text) {
    init();
    parse(text);
}

int DatumAttr::init() {
    type = Const::MISS;
    scale = dx = dy = FMISS;
    halign = valign = Const::MISS;
    weight = height = width = expan = FMISS;
    shadow = mark = Const::MISS;
    min = max = FMISS;
    skip = Const::MISS;
    format[0] = color[0] = font[0] = symbol[0] = resrc[0] = 0;
    return 1;
}

int DatumAttr::parse(char const* text) {
    if (!StrLib::valid(text))
        return 1;
    Strings items(text, StrLib::index(text, ':') >= 0 ? ':' : ',');
    for (int i = 0; i < items.getNum(); ++i)
        parseItem(items.getString(i));
    return 1;
}

int DatumAttr::parseItem(char const* item) {
    if (!StrLib::valid(item))
        return 0;
    if (*item == '%')
        return setFormat(item);
    char const* v;
    if ((v = after(item, "fm=")))
        return setFormat(v);
    for (Keyword const& k : TYPES)
        if (StrLib::iequal(item, k.word))
            return type = k.code, 1;
    for (Position const& p : POSITIONS)
        if (StrLib::iequal(item, p.word)) {
            dx = p.dx, dy = p.dy, halign = p.halign, valign = 3;
            return 1;
        }
    if ((v = after(item, "xy="))) {
        // Two numbers apart by blanks or by the sign of the second ("xy=-1+2"); one that
        // cannot be read counts one cell.
        float x = 1, y = 1;
        std::sscanf(v, "%f%f", &x, &y);
        dx = cells(x) * CELL_X;
        dy = cells(y) * CELL_Y;
        valign = 3;
        halign = dx < 0 ? 3 : dx > 0 ? 1 : 2;
        return 1;
    }
    struct TextKey {
        char const* key;
        char* field;
        int size;
    } const texts[] = {{"rs=", resrc, RESRC_SIZE},
                       {"co=", color, COLOR_SIZE},
                       {"fo=", font, FONT_SIZE},
                       {"sf=", symbol, SYMBOL_SIZE}};
    for (TextKey const& t : texts)
        if ((v = after(item, t.key)))
            return StrLib::copy(t.field, t.size, v), 1;
    struct FloatKey {
        char const* key;
        float* field;
    } const floats[] = {{"we=", &weight}, {"hi=", &height}, {"wi=", &width}, {"te=", &expan},
                        {"exp=", &expan}, {"mn=", &min},    {"mx=", &max}};
    for (FloatKey const& f : floats)
        if ((v = after(item, f.key)))
            return *f.field = number(v), 1;
    if ((v = after(item, "sh=")))
        return shadow = StrLib::getInt(v), 1;
    if ((v = after(item, "sk=")))
        return skip = StrLib::getInt(v), 1;
    if ((v = after(item, "sc="))) {
        // A size factor out of all proportion would fill or empty the map: it counts as 1.
        float s = number(v);
        scale = s == FMISS || s < 0.01f || s > 1000.0f ? 1.0f : s;
        return 1;
    }
    if ((v = after(item, "ta="))) {
        halign = halignCode(v[0]);
        valign = valignCode(v[0] ? v[1] : 0);
        return 1;
    }
    if ((v = after(item, "mk=")))
        return mark = markerCode(v), 1;
    if (StrLib::index(item, '=') < 0)
        return setColor(item);
    return 0;
}

int DatumAttr::set(PlotAttr& a) {
    if (a.width != FMISS)
        width = a.width;
    if (a.weight != FMISS)
        weight = a.weight;
    if (a.height != FMISS)
        height = a.height;
    if (a.expansion != FMISS)
        expan = a.expansion;
    if (a.validColor())
        setColor(a.color_name);
    if (a.font[0])
        setFont(a.font);
    return 1;
}

int DatumAttr::setType(int t) { return type = t, 1; }
int DatumAttr::setMarker(int m) { return mark = m, 1; }
int DatumAttr::setColor(char const* s) { return StrLib::copy(color, COLOR_SIZE, s), 1; }
int DatumAttr::setFont(char const* s) { return StrLib::copy(font, FONT_SIZE, s), 1; }
int DatumAttr::setSymbol(char const* s) { return StrLib::copy(symbol, SYMBOL_SIZE, s), 1; }
int DatumAttr::setResrc(char const* s) { return StrLib::copy(resrc, RESRC_SIZE, s), 1; }

int DatumAttr::setFormat(char const* s) {
    if (!StrLib::valid(s)) {
        format[0] = 0;
        return 1;
    }
    if (StrLib::length(s) >= FORMAT_SIZE || !StrLib::isFloatFormat(s)) {
        Vyk::outWarning("DatumAttr: not a format for one number: %.40s\n", s);
        return 0;
    }
    return StrLib::copy(format, FORMAT_SIZE, s), 1;
}

int DatumAttr::print() const {
    auto d = [](float f) { return static_cast<double>(f); };
    Vyk::printf("Type: %d\nScale: %f\nDx,Dy: %f,%f\nAlign: %d,%d\nHeight: %f\nWeight: %f\nWidth: %f\n", type,
                d(scale), d(dx), d(dy), halign, valign, d(height), d(weight), d(width));
    Vyk::printf("Expan: %f\nShadow: %d\nMark: %d\nMin,Max: %f,%f\nSkip: %d\n", d(expan), shadow, mark, d(min),
                d(max), skip);
    Vyk::printf("Format: %s\nColor: %s\nFont: %s\nSymbol: %s\nResrc: %s\n", format, color, font, symbol,
                resrc);
    return 1;
}

} // namespace VYK
