#include "fields/Level.h"

#include "core/Const.h"
#include "core/StrLib.h"
#include "core/String.h"
#include "core/Vyk.h"
#include "fields/VCoord.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace VYK {

namespace {

constexpr int M = Const::MISS;
constexpr float FMISS = static_cast<float>(Const::MISS);

// Levels known by name, with their labels. The decoder tries the names in this order; "sea" is
// a second name of the surface.
struct NamedLevel {
    char const* name;
    int type;
    char const* label;
};
const NamedLevel NAMED[] = {
    {"sfc", 1, "Surface"},
    {"cld_top", 3, "Cloud top"},
    {"cld_bot", 2, "Cloud base"},
    {"frz", 4, "Frz level"},
    {"lcl", 5, "LCL"},
    {"sea", 1, "Surface"},
    {"sl", 101, "Sea level"},
    {"mwnd", 6, "Max wind"},
    {"trop", 7, "Tropopause"},
    {"top", 8, "Top"},
    {"whole", 10, "Whole"},
    {"wholel", 200, "Wholel"},
    {"cb_base", 11, "Cumulonimbus base"},
    {"cb_top", 12, "Cumulonimbus top"},
    {"isotherm", 20, "Isothermal lvl"},
    {"top_frz", 204, "Top frz level"},
    {"gscld_bot", 206, "Grid scale cld bot"},
    {"gscld_top", 207, "Grid scale cld top"},
    {"blcld_bot", 209, "Bound lyr cld bot"},
    {"blcld_top", 210, "Bound lyr cld top"},
    {"blcld_lyr", 211, "Bound lyr cld lyr"},
    {"lcld_bot", 212, "Low cld bot lvl"},
    {"lcld_top", 213, "Low cld top lvl"},
    {"lcld_lyr", 214, "Low cld lyr"},
    {"cld_ceil", 215, "Cld ceiling"},
    {"mcld_bot", 222, "Mid cld bot lvl"},
    {"mcld_top", 223, "Mid cld top lvl"},
    {"mcld_lyr", 224, "Mid cld lyr"},
    {"hcld_bot", 232, "High cld bot lvl"},
    {"hcld_top", 233, "High cld top lvl"},
    {"hcld_lyr", 234, "High cld lyr"},
    {"conv_bot", 242, "Conv cld bot lvl"},
    {"conv_top", 243, "Conv cld top lvl"},
    {"conv_lyr", 244, "Conv cld lyr"},
    {"wbzero", 245, "Wet bulb zero lvl"},
    {"maxepot", 246, "Max eq pot temp lvl"},
    {"equilib", 247, "Equilibrium lvl"},
    {"pbl", 220, "Plan bndry lyr"},
    {"sccld_bot", 248, "Shal conv cld bot lvl"},
    {"sccld_top", 249, "Shal conv cld top lvl"},
    {"dccld_bot", 251, "Deep conv cld bot lvl"},
    {"dccld_top", 252, "Deep conv cld top lvl"},
    {"sclw_bot", 253, "Supercool liq wat bot"},
    {"sclw_top", 254, "Supercool liq wat top"},
};

NamedLevel const* namedOfType(int type) {
    for (auto const& n : NAMED)
        if (n.type == type)
            return &n;
    return nullptr;
}

// Units after a number in a level text. A number without a unit, or with one not listed, is a
// pressure. "cm_bg" is what depth levels are written with.
struct UnitRow {
    char const* unit;
    int type;
    float factor; // to the unit of the type
};
const UnitRow UNITS[] = {
    {"ft", 102, 0.3048f}, {"ft_ag", 103, 0.3048f}, {"m", 102, 1},   {"m_ag", 103, 1},
    {"mb_ag", 108, 1},    {"k", 107, 1},           {"mb", 100, 1},  {"sig", 104, 1},
    {"eta", 111, 1},      {"pv", 109, 1},          {"hyb", 105, 1}, {"cm_bg", 106, 1},
};

UnitRow const* unitRow(char const* unit) {
    for (auto const& u : UNITS)
        if (StrLib::iequal(unit, u.unit))
            return &u;
    return nullptr;
}

// Valued level types with their text and label forms (pressure, height and surface have
// special values and are written in code).
struct ValueFormat {
    int type;
    char const* text;
    char const* label;
};
const ValueFormat VALUE_FORMATS[] = {
    {103, "%.0fm_ag", "%.0f m AG"},
    {104, "%3.2fsig", "%4.3f sigma"},
    {105, "%.0fhyb", "%.0f hyb"},
    {106, "%.0fcm_bg", "%.0f cm BG"},
    {107, "%.0fK", "%.0f K"},
    {108, "%.0fmb_ag", "%.0f mb AG"},
    {109, "%.2f*10^-6 Km2/kgs", "%.2f*10^-6 Km2/kgs"},
};

// The packed codes of the level types (grid headers and GRIB edition 1): the type code of a
// single level and of a layer, and how a value fills the level code. A single level packs
// round(value * singleScale); a layer puts round(value * layerScale) / layerDiv of the second
// bound in the thousands and of the first in the units.
struct PackRow {
    int type;
    int singleCode;
    int layerCode;
    double singleScale;
    double layerScale;
    int layerDiv;
    bool hasLayer; // false: a layer packs as its first bound
};
const PackRow PACKING[] = {
    {100, 100, 101, 1, 1, 10, true},  {101, 102, 102, 0, 0, 1, false},    {102, 103, 104, 1, 1, 100, true},
    {103, 105, 106, 1, 1, 100, true}, {104, 107, 108, 1e4, 100, 1, true}, {105, 109, 109, 1, 1, 1, true},
    {106, 111, 112, 1, 1, 1, true},   {107, 113, 114, 1, 1, 1, true},     {108, 115, 116, 1, 1, 1, true},
    {109, 130, 130, 1, 1, 1, false},  {111, 119, 120, 1e4, 100, 1, true},
};

PackRow const* packRow(int type) {
    for (auto const& p : PACKING)
        if (p.type == type)
            return &p;
    return nullptr;
}

// The levels of the type codes 100-130: a single level gets code * mul / div, a layer the
// thousands and the units of the code, each * mul / div, the smaller value first.
struct UnpackRow {
    int code;
    int type;
    bool layer;
    int mul;
    int div;
};
const UnpackRow UNPACKING[] = {
    {100, 100, false, 1, 1},  {101, 100, true, 10, 1},     {102, 101, false, 1, 1},
    {103, 102, false, 1, 1},  {104, 102, true, 100, 1},    {105, 103, false, 1, 1},
    {106, 103, true, 100, 1}, {107, 104, false, 1, 10000}, {108, 104, true, 1, 100},
    {109, 105, false, 1, 1},  {110, 105, true, 1, 1},      {111, 106, false, 1, 1},
    {112, 106, true, 1, 1},   {113, 107, false, 1, 1},     {114, 107, true, 1, 1},
    {115, 108, false, 1, 1},  {116, 108, true, 1, 1},      {119, 111, false, 1, 10000},
    {120, 111, true, 1, 100}, {130, 109, false, 1, 1},
};

// Nearest whole number. A value that cannot be packed gives a number no code can hold (and
// that stays clear of overflow when put in the thousands).
int64_t nearest(double v) {
    constexpr int64_t UNPACKABLE = 1000000000000000LL;
    if (!(v > -1e14 && v < 1e14))
        return UNPACKABLE;
    return static_cast<int64_t>(std::llround(v));
}

// Reads "number[unit]" as the part decoder does: a number, then a unit word of up to 9
// characters. strtof is used rather than scanf's %f, which takes the "e" of "0.5eta" as the
// start of an exponent and leaves "ta" as the unit.
int readNumberUnit(char const* text, float& value, char* unit, int unitSize) {
    unit[0] = '\0';
    char* end = nullptr;
    float v = std::strtof(text, &end);
    if (end == text || !std::isfinite(v))
        return 0;
    value = v;
    while (*end == ' ' || *end == '\t' || *end == '\n')
        end++;
    int n = 0;
    while (end[n] && end[n] != ' ' && end[n] != '\t' && end[n] != '\n' && n < unitSize - 1) {
        unit[n] = end[n];
        n++;
    }
    unit[n] = '\0';
    return n > 0 ? 2 : 1;
}

// The part decoder, also giving the unit word that was read.
int decodePart(char const* text, Level::Lev& out, char* unit, int unitSize) {
    out.type = M;
    out.value = FMISS;
    unit[0] = '\0';
    if (StrLib::iequal(text, "snd")) {
        out.type = 0;
        out.value = 0;
        return 3;
    }
    if (StrLib::iequal(text, "sfc[", 4)) {
        out.type = 1;
        out.value = static_cast<float>(std::strtol(text + 4, nullptr, 10));
        return 3;
    }
    for (auto const& n : NAMED) {
        if (StrLib::iequal(text, n.name)) {
            out.type = n.type;
            out.value = 0;
            return 3;
        }
    }
    float v = FMISS;
    int read = readNumberUnit(text, v, unit, unitSize);
    out.type = 100;
    out.value = v;
    if (UnitRow const* u = unitRow(unit)) {
        out.type = u->type;
        if (v != FMISS)
            out.value = v * u->factor;
    }
    return read == 1 ? 1 : 2;
}

// The surface forms shared by surface levels and pressures of 2000 and more.
bool surfaceIndex(float v, float& index) {
    if (v > 2000) {
        index = v - 2000;
        return true;
    }
    return false;
}

// Writes one bound in the text form (label false) or the label form (label true).
void writeBound(int type, float v, bool layer, bool label, char* buf, int size) {
    buf[0] = '\0';
    float index = 0;
    switch (type) {
    case 1:
        if (v <= 0)
            std::snprintf(buf, size, "%s", label ? "Surface" : "sfc");
        else
            std::snprintf(buf, size, label ? "Surface[%.0f]" : "sfc[%.0f]",
                          surfaceIndex(v, index) ? index : v);
        return;
    case 100:
        if (v == 2000 || v == 1900)
            std::snprintf(buf, size, "%s", label ? "Sfc" : "sfc");
        else if (v == 1950)
            std::snprintf(buf, size, "%s", label ? "Trop" : "trop");
        else if (surfaceIndex(v, index))
            std::snprintf(buf, size, label ? "Sfc[%.0f]" : "sfc[%.0f]", index);
        else
            std::snprintf(buf, size, label ? "%.0f mb" : "%.0fmb", v);
        return;
    case 102:
        // Heights of 99500 and 99600 stand for the tropopause.
        if ((v == 99500 || v == 99600) && (label || layer))
            std::snprintf(buf, size, "trop");
        else
            std::snprintf(buf, size, label ? "%.0f m" : "%.0fm", v);
        return;
    default:
        break;
    }
    for (auto const& f : VALUE_FORMATS) {
        if (f.type == type) {
            std::snprintf(buf, size, label ? f.label : f.text, v);
            return;
        }
    }
    if (NamedLevel const* n = namedOfType(type)) {
        std::snprintf(buf, size, "%s", label ? n->label : n->name);
        return;
    }
    if (label)
        std::snprintf(buf, size, "Unknown lvl: %d", type);
}

// The text or the label of a level: a layer of one type writes its first value bare
// (850-500mb), any other level each bound with its unit.
int write(Level const& lev, bool label, String& out) {
    out.clear();
    if (lev.type1 == M || lev.type1 == 0 || lev.type1 == 199 || lev.type2 == 199)
        return 1;
    char first[30];
    char second[30] = "";
    bool layer = lev.type2 != M;
    if (layer && lev.type1 == lev.type2) {
        char const* bare = lev.type1 == 104 ? "%4.3f" : lev.type1 == 109 ? "%.2f" : "%.0f";
        std::snprintf(first, sizeof first, bare, lev.value1);
    } else {
        writeBound(lev.type1, lev.value1, layer, label, first, sizeof first);
    }
    out.append(first);
    if (layer) {
        writeBound(lev.type2, lev.value2, layer, label, second, sizeof second);
        out.append('-');
        out.append(second);
    }
    return 1;
}

// The coordinate kinds of the level types that a sounding can be searched at.
int coordKind(int type) {
    static const struct {
        int type;
        int kind;
    } kinds[] = {{1, VCoord::SURFACE},  {4, VCoord::FREEZING},   {5, VCoord::LCL},
                 {6, VCoord::MAX_WIND}, {7, VCoord::TROPOPAUSE}, {100, VCoord::PRESSURE},
                 {102, VCoord::HEIGHT}, {107, VCoord::THETA}};
    for (auto const& k : kinds)
        if (k.type == type)
            return k.kind;
    return M;
}

} // namespace

Level::Level() { init(); }

Level::Level(int t1, float v1, int t2, float v2) { set(t1, v1, t2, v2); }

Level::Level(int type, float a, float b) { set(type, a, type, b); }

Level::Level(int type, float value) { set(type, value); }

Level::Level(char const* text) { set(text); }

int Level::init() {
    type1 = type2 = M;
    value1 = value2 = FMISS;
    return 1;
}

int Level::set(int t1, float v1, int t2, float v2) {
    type1 = t1;
    value1 = v1;
    type2 = t2;
    value2 = t2 == M ? FMISS : v2;
    if (type2 == M || value2 == FMISS)
        return 1;
    bool largerFirst = type1 == 100 || type1 == 104;
    if (largerFirst ? value2 > value1 : value2 < value1) {
        std::swap(type1, type2);
        std::swap(value1, value2);
    }
    return 1;
}

int Level::set(int type, float a, float b) {
    type1 = type2 = type;
    value1 = a;
    value2 = b;
    if (b != FMISS && b < a)
        std::swap(value1, value2);
    return 1;
}

int Level::set(int type, float value) {
    init();
    type1 = type;
    value1 = value;
    return 1;
}

int Level::set(char const* text) { return decode(text); }

int Level::decodeLev(char const* text, Lev& out) {
    char unit[10];
    return decodePart(text ? text : "", out, unit, sizeof unit);
}

int Level::decode(char const* text) {
    init();
    if (!text || !*text || StrLib::iequal(text, "level") || StrLib::iequal(text, "none") ||
        StrLib::iequal(text, "miss"))
        return 0;

    // Prefix forms: p850, p850-500, a2, h1000-500, k300, s0.5.
    static const struct {
        char prefix;
        int type;
        bool largerFirst;
    } prefixes[] = {
        {'a', 103, false}, {'h', 102, false}, {'k', 107, true}, {'p', 100, true}, {'s', 104, false}};
    if (text[1] >= '0' && text[1] <= '9') {
        for (auto const& p : prefixes) {
            if (text[0] != p.prefix)
                continue;
            float a = FMISS, b = FMISS;
            if (std::sscanf(text + 1, "%f-%f", &a, &b) == 2) {
                type1 = type2 = p.type;
                bool swap = p.largerFirst ? b > a : b < a;
                value1 = swap ? b : a;
                value2 = swap ? a : b;
            } else {
                type1 = p.type;
                value1 = a;
            }
            return 1;
        }
    }

    if (std::strcmp(text, "-") == 0) {
        type1 = 199;
        value1 = 0;
        return 1;
    }

    char firstText[30], secondText[30];
    if (std::sscanf(text, "%29[^-]-%29[^ ]", firstText, secondText) == 2) {
        Lev first, second;
        char firstUnit[10], secondUnit[10];
        int r1 = decodePart(firstText, first, firstUnit, sizeof firstUnit);
        int r2 = decodePart(secondText, second, secondUnit, sizeof secondUnit);
        if (r1 == 1 && r2 == 2) {
            // The unit written once after the layer (500-850mb) is the unit of both bounds.
            first.type = second.type;
            UnitRow const* u = unitRow(secondUnit);
            if (u && first.value != FMISS)
                first.value *= u->factor;
        } else if (r1 == 1 && r2 == 1) {
            first.type = second.type = 100;
        }
        type1 = first.type;
        value1 = first.value;
        type2 = second.type;
        value2 = second.value;
        return 1;
    }

    Lev single;
    decodeLev(text, single);
    type1 = single.type;
    value1 = single.value;
    return 1;
}

int Level::decode(int typeCode, int levelCode) {
    init();
    type1 = typeCode;
    value1 = static_cast<float>(levelCode);
    for (auto const& row : UNPACKING) {
        if (row.code != typeCode)
            continue;
        if (!row.layer)
            return set(row.type, static_cast<float>(double(levelCode) * row.mul / row.div));
        float top = static_cast<float>(double(levelCode / 1000) * row.mul / row.div);
        float bottom = static_cast<float>(double(levelCode % 1000) * row.mul / row.div);
        return set(row.type, top, bottom);
    }
    // Other codes from 100 to 130 keep the code as their type.
    return 1;
}

int Level::toTypeCode() const { return toTypeCode(type1, type2); }

int Level::toTypeCode(int type) { return toTypeCode(type, M); }

int Level::toTypeCode(int t1, int t2) {
    PackRow const* p = packRow(t1);
    if (!p)
        return t1;
    return t2 == M ? p->singleCode : p->layerCode;
}

int Level::toLevelCode() const {
    if (type1 == M)
        return type2 != M ? 0 : M;
    PackRow const* p = packRow(type1);
    if (!p)
        return type1 >= 21 && type1 <= 199 ? M : 0;
    int64_t code;
    if (type2 == M || !p->hasLayer) {
        code = nearest(double(value1) * p->singleScale);
    } else {
        int64_t top = nearest(double(value2) * p->layerScale) / p->layerDiv;
        int64_t bottom = nearest(double(value1) * p->layerScale) / p->layerDiv;
        code = top * 1000 + bottom;
    }
    return code >= INT_MIN && code <= INT_MAX ? static_cast<int>(code) : M;
}

int Level::toString(String& out) const { return write(*this, false, out); }

int Level::toLabel(String& out) const { return write(*this, true, out); }

int Level::getLower(VCoord& coord) const {
    coord.init();
    int kind = coordKind(type1);
    if (kind == M)
        return 0;
    coord.set(kind, value1);
    return 1;
}

int Level::getUpper(VCoord& coord) const {
    coord.init();
    int kind = coordKind(type2);
    if (kind == M || type2 == 102 || type2 == 107) {
        // The second bound of a height or isentropic layer is of the first bound's kind.
        kind = type1 == 102 ? VCoord::HEIGHT : type1 == 107 ? VCoord::THETA : M;
    }
    if (kind == M)
        return 0;
    coord.set(kind, value2);
    return 1;
}

bool Level::isLayer() const { return type2 != M; }

bool Level::isPres() const { return type1 == 100 || type1 == 108 || type1 == 1; }

bool Level::isHght() const { return type1 == 102 || type1 == 103; }

bool Level::isPot() const { return type1 == 107; }

int Level::print() const {
    char line[128];
    std::snprintf(line, sizeof line, "%d %f-%d %f\n", type1, value1, type2, value2);
    Vyk::print(line);
    return 1;
}

} // namespace VYK
