#ifndef VYK_PLOT_DATUMATTR_H
#define VYK_PLOT_DATUMATTR_H

namespace VYK {

class PlotAttr;

// How one datum is drawn: type, size, place in the station model, text alignment, line and
// text attributes, colour, font, marker, number format and symbol file, parsed from a short
// attribute string such as "tl,co=red,%4.1f". Every field starts unset (Const::MISS, texts
// empty) and a string sets only what it names, so a datum's own string layers over the
// defaults of the datum plot.
//
// Grammar: a string holding a ':' is split at every ':' only, else at every ','. Each item,
// ignoring case: a leading '%' or "fm=" the number format; a type keyword; a station-model
// position ("ul" .. "lr", see POSITIONS in the source); "xy=X Y" an offset in station-model
// cells; "rs=", "co=", "we=", "hi=", "wi=", "sh=", "fo=", "te="/"exp=", "sc=", "ta=", "mk=",
// "sf=", "mn=", "mx=", "sk="; any other word without '=' a colour name. Items with an unknown
// key are ignored.
//
// A number format goes to printf with one float, so it is kept only when it is a single float
// conversion that fits the field; any other format is refused with a warning and the field
// keeps what it had.
class DatumAttr {
public:
    static constexpr int FORMAT_SIZE = 10;
    static constexpr int COLOR_SIZE = 20;
    static constexpr int FONT_SIZE = 120;
    static constexpr int SYMBOL_SIZE = 40;
    static constexpr int RESRC_SIZE = 20;

    int type;     // a Datum type code
    float scale;  // size factor of the datum
    float dx, dy; // offset from the station in station-model units
    int halign;   // 1 left, 2 centre, 3 right
    int valign;   // 1 top, 2 cap line, 3 half height, 4 base line, 5 bottom
    float weight; // text and marker stroke weight
    float height; // text and marker height factor
    float width;  // line width
    float expan;  // text expansion
    int shadow;
    int mark;  // marker code
    float min; // carried only
    float max; // hours of a storm track
    int skip;  // carried only
    char format[FORMAT_SIZE];
    char color[COLOR_SIZE];
    char font[FONT_SIZE];
    char symbol[SYMBOL_SIZE];
    char resrc[RESRC_SIZE];

    DatumAttr();
    explicit DatumAttr(char const* text);

    int init();
    // Applies an attribute string over the current fields; fields it does not name stay.
    int parse(char const* text);
    int set(char const* text) { return parse(text); }
    // Width, weight, height and expansion when set, the colour when valid, the font when given.
    int set(PlotAttr& attr);

    int setType(int t);
    int setMarker(int m);
    int setColor(char const* s);
    int setFont(char const* s);
    int setSymbol(char const* s);
    // 0 (and the format unchanged) for a text that is not one float conversion that fits.
    int setFormat(char const* s);
    int setResrc(char const* s);

    int print() const;

private:
    int parseItem(char const* item);
};

} // namespace VYK

#endif
