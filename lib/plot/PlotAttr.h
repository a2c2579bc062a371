#ifndef VYK_PLOT_PLOTATTR_H
#define VYK_PLOT_PLOTATTR_H

namespace VYK {

// How one thing is drawn, parsed from an attribute string such as "co=red:st=dsh:wi=2".
// Every field starts unset (Const::MISS, texts empty) and only the fields the string names are
// set, so attribute strings layer over defaults and over each other.
//
// Items are split on ':' when the string holds one, else on ','. A first item without '=' is
// the colour name. Keys: "co=" colour (any case), "la=" label, "wi=" width, "sh=" shadow,
// "st=" line style, "fo=" font, "fi="/"fp=" fill, "sc="/"hi=" height, "we=" weight,
// "te=" expansion; then the short forms wN, sN, t..font, fN (fM unsets), hN, eN. A number that
// is not valid unsets its field.
class PlotAttr {
public:
    static constexpr int COLOR_SIZE = 20;
    static constexpr int FONT_SIZE = 120;
    static constexpr int LABEL_SIZE = 20;

    float width;
    float height; // text height, marker size or a scale factor
    float weight;
    float expansion;
    int style; // line style: 1 solid, 2 dashed, 3 long-short, 4 long-long-short, 5 dotted
    int shadow;
    int fill;  // fill style code, see parseFillStyle
    int color; // colour-map index; Const::MISS: look color_name up when applied
    char color_name[COLOR_SIZE];
    char font[FONT_SIZE];
    char label[LABEL_SIZE];

    PlotAttr();
    explicit PlotAttr(char const* s);
    PlotAttr(char const* s, char const* def);

    int init();
    int set(char const* s);
    int set(char const* s, char const* def); // def first, then s over it
    int parse(char const* s);                // adds the fields named in s

    int setColor(char const* name); // the index is left as it is
    // False for the index -1, an empty name and the name "off".
    bool validColor() const;

    // Copies every field set in `from` except shadow and label. A new colour name brings its
    // index along (Const::MISS when it has not been looked up yet), so a colour resolved
    // before never stands in for the new name.
    int update(PlotAttr& from);
    static int update(PlotAttr& to, PlotAttr& from);

    // 0 "sol", 1 "st", 2 "ost", 3 "rst", 4 "lst", 5 "vln" "||", 6 "dlr" "\\", 7 "drl" "//",
    // 8 "hln" "--", 9 "hat" "XX", 10 "clr" "0%", 11-19 "1%"-"9%"; other texts as a decimal
    // integer (0 when not a number).
    static int parseFillStyle(char const* s);
    // 1 "pnt" ".", 2 "plus" "+" and everything not listed, 3 "star" "*", 4 "crcl" "circle" "o",
    // 5 "x", 6 "sqr" "square" "#", 7 "tri" "^", 8 "dot", 9 "itri" "v", 10 "z" "light".
    static int parseMarker(char const* s);
    static int parseLineStyle(char const* s); // Const::MISS when neither a keyword nor an integer

    int print() const;

private:
    int parseItem(char const* item);
};

} // namespace VYK

#endif
