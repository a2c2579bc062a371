/*
 * Turns attribute strings such as "co=red:st=dsh:wi=2" into drawing settings and lays one set over
 * another. Text goes through parse, which splits it into items, and parseItem, which writes the
 * field an item names. set clears the fields before parsing, while parse alone adds to what is
 * there. An unset field holds Const::MISS or an empty text, and update relies on that to tell
 * which fields to copy.
 */
#include "plot/PlotAttr.h"

#include "core/Const.h"
#include "core/StrLib.h"
#include "core/Strings.h"
#include "core/Vyk.h"

namespace VYK {

namespace {

constexpr float FMISS = static_cast<float>(Const::MISS);

struct Code {
    char const* word;
    int code;
};

const Code LINE_STYLES[] = {{"sol", 1}, {"dsh", 2}, {"lsdsh", 3}, {"llsdsh", 4}, {"dot", 5}};

// The percent words map digit d to 10 + d, so "3%" is 13.
const Code FILL_STYLES[] = {
    {"sol", 0}, {"st", 1},   {"ost", 2}, {"rst", 3}, {"lst", 4}, {"vln", 5}, {"||", 5},
    {"dlr", 6}, {"\\\\", 6}, {"drl", 7}, {"//", 7},  {"hln", 8}, {"--", 8},  {"hat", 9},
    {"XX", 9},  {"clr", 10}, {"0%", 10}, {"1%", 11}, {"2%", 12}, {"3%", 13}, {"4%", 14},
    {"5%", 15}, {"6%", 16},  {"7%", 17}, {"8%", 18}, {"9%", 19},
};

const Code MARKERS[] = {
    {"pnt", 1},    {".", 1},   {"plus", 2}, {"+", 2},   {"star", 3},   {"*", 3},      {"crcl", 4},
    {"circle", 4}, {"o", 4},   {"x", 5},    {"sqr", 6}, {"square", 6}, {"#", 6},      {"tri", 7},
    {"^", 7},      {"dot", 8}, {"itri", 9}, {"v", 9},   {"z", 10},     {"light", 10},
};

// The whole word must match, in any case. Callers that need to notice a miss pass -1, because 0 is
// a real code in the fill table.
template <int N> int lookup(const Code (&table)[N], char const* s, int otherwise) {
    for (const Code& c : table)
        if (StrLib::iequal(s, c.word))
            return c.code;
    return otherwise;
}

// The text after a key when the item begins with it.
char const* after(char const* item, char const* key) {
    // An empty value still gives a non-null pointer, so "wi=" counts as a match and only a
    // different key falls through to the next test.
    int n = StrLib::length(key);
    return StrLib::equal(item, key, n) ? item + n : nullptr;
}

} // namespace

PlotAttr::PlotAttr() { init(); }

PlotAttr::PlotAttr(char const* s) { set(s); }

PlotAttr::PlotAttr(char const* s, char const* def) { set(s, def); }

int PlotAttr::init() {
    width = FMISS;
    height = FMISS;
    weight = FMISS;
    expansion = FMISS;
    style = Const::MISS;
    shadow = Const::MISS;
    fill = Const::MISS;
    color = Const::MISS;
    color_name[0] = 0;
    font[0] = 0;
    label[0] = 0;
    return 1;
}

int PlotAttr::set(char const* s) {
    init();
    return parse(s);
}

// Both strings go through the same parse, so s replaces just the fields it names: def
// "red:wi=1:st=dsh" with s "wi=3" gives red, width 3, style 2.
int PlotAttr::set(char const* s, char const* def) {
    init();
    if (StrLib::valid(def))
        parse(def);
    if (StrLib::valid(s))
        parse(s);
    return 1;
}

int PlotAttr::parse(char const* s) {
    if (!StrLib::valid(s))
        return 1;
    Strings items;
    // One ':' anywhere makes ':' the separator, which lets an item hold a comma.
    items.set(s, StrLib::index(s, ':') >= 0 ? ':' : ',');
    int first = 0;
    char const* item0 = items.getString(0);
    // This test comes before the short forms, so in "w2:h3" the text "w2" is taken as the colour
    // and just "h3" is read as an item.
    if (item0 && *item0 && StrLib::index(item0, '=') < 0) {
        setColor(item0);
        // setColor leaves the index alone, so it is reset here; otherwise an index from an earlier
        // string would stay paired with the new name.
        color = Const::MISS;
        first = 1;
    }
    for (int i = first; i < items.getNum(); i++)
        parseItem(items.getString(i));
    return 1;
}

int PlotAttr::parseItem(char const* item) {
    if (!item || !*item)
        return 0;
    // The long keys must be tried before the one-letter forms: "wi=2" also starts with 'w' and
    // would be read there as the width "i=2".
    char const* v = nullptr;
    if (StrLib::iequal(item, "co=", 3)) {
        setColor(item + 3);
        color = Const::MISS;
    } else if ((v = after(item, "la="))) {
        StrLib::copy(label, sizeof label, v);
    } else if ((v = after(item, "wi="))) {
        width = StrLib::getFloat(v);
    } else if ((v = after(item, "sh="))) {
        shadow = StrLib::getInt(v);
    } else if ((v = after(item, "st="))) {
        style = parseLineStyle(v);
    } else if ((v = after(item, "fo="))) {
        StrLib::copy(font, sizeof font, v);
    } else if ((v = after(item, "fi=")) || (v = after(item, "fp="))) {
        fill = parseFillStyle(v);
    } else if ((v = after(item, "sc=")) || (v = after(item, "hi="))) {
        height = StrLib::getFloat(v);
    } else if ((v = after(item, "we="))) {
        weight = StrLib::getFloat(v);
    } else if ((v = after(item, "te="))) {
        expansion = StrLib::getFloat(v);
    } else {
        char const* rest = item + 1;
        switch (item[0]) {
        case 'w':
            width = StrLib::getFloat(rest);
            break;
        case 's':
            style = StrLib::getInt(rest);
            break;
        // The short font form carries the name from its fourth character on ("tabcdef": cdef).
        case 't':
            StrLib::copy(font, LABEL_SIZE, StrLib::length(item) > 3 ? item + 3 : "");
            break;
        case 'f':
            fill = rest[0] == 'M' ? Const::MISS : StrLib::getInt(rest);
            break;
        case 'h':
            height = StrLib::getFloat(rest);
            break;
        case 'e':
            expansion = StrLib::getFloat(rest);
            break;
        default:
            // An unknown item changes nothing, and parse ignores this result, so the rest of the
            // string is still read.
            return 0;
        }
    }
    return 1;
}

int PlotAttr::setColor(char const* name) {
    StrLib::copy(color_name, sizeof color_name, name ? name : "");
    return 1;
}

bool PlotAttr::validColor() const {
    return color != -1 && color_name[0] && !StrLib::iequal(color_name, "off");
}

int PlotAttr::update(PlotAttr& from) { return update(*this, from); }

int PlotAttr::update(PlotAttr& to, PlotAttr& from) {
    if (from.color_name[0]) {
        StrLib::copy(to.color_name, sizeof to.color_name, from.color_name);
        to.color = from.color;
    } else if (from.color != Const::MISS) {
        to.color = from.color;
    }
    if (from.width != FMISS)
        to.width = from.width;
    if (from.height != FMISS)
        to.height = from.height;
    if (from.weight != FMISS)
        to.weight = from.weight;
    if (from.font[0])
        StrLib::copy(to.font, sizeof to.font, from.font);
    if (from.expansion != FMISS)
        to.expansion = from.expansion;
    if (from.style != Const::MISS)
        to.style = from.style;
    if (from.fill != Const::MISS)
        to.fill = from.fill;
    return 1;
}

int PlotAttr::parseFillStyle(char const* s) {
    if (!s)
        return 0;
    // -1 is no code in the table, so it marks text to be read as a number: "hat" gives 9, "12"
    // gives 12.
    int code = lookup(FILL_STYLES, s, -1);
    return code >= 0 ? code : StrLib::toInt(s);
}

// Numbers are not read here: "4" is not in the table and gives 2, like null.
int PlotAttr::parseMarker(char const* s) { return s ? lookup(MARKERS, s, 2) : 2; }

int PlotAttr::parseLineStyle(char const* s) {
    if (!s)
        return Const::MISS;
    int code = lookup(LINE_STYLES, s, -1);
    return code >= 0 ? code : StrLib::getInt(s);
}

int PlotAttr::print() const {
    Vyk::printf("PlotAttr co: %s %d st: %d he: %5.2f we: %5.2f wi: %5.2f ex: %5.2f fi: %d sh: %d fo: %s\n",
                color_name, color, style, height, weight, width, expansion, fill, shadow, font);
    return 1;
}

} // namespace VYK
