#ifndef VYK_GRAPHICS_SYMBOL_H
#define VYK_GRAPHICS_SYMBOL_H

namespace VYK {

class Point;

// A table of named vector symbols (weather symbols, storm symbols, pictograms) in coordinates
// that are fractions of the symbol size, (0, 0) lower left and (1, 1) upper right.
//
// Symbol file: white-space separated tokens. A name, then entries: "x,y" adds a point, a token
// beginning with "L" draws the points so far as a line, "F" fills them, "$" ends the symbol and
// the next token is the next name. A symbol counts only when closed by "$". Names longer than
// 14 characters are cut with a warning; a file with more symbols or entries than the table
// holds keeps the symbols that fit and warns.
class Symbol {
public:
    static constexpr int MAX_SYMBOLS = 200;
    static constexpr int MAX_ENTRIES = 5000;
    static constexpr int NAME_SIZE = 15;
    static constexpr float LINE = -1;
    static constexpr float FILL = -2;
    static constexpr float END = -9;

    char names[MAX_SYMBOLS][NAME_SIZE];
    int start[MAX_SYMBOLS];
    float x[MAX_ENTRIES]; // a point's x, or LINE, FILL, END
    float y[MAX_ENTRIES];
    int count;
    int cursor; // next entry of the selected symbol, -1 none

    Symbol();
    explicit Symbol(const char* file);
    ~Symbol();

    int init(const char* file);
    int read(const char* file);

    // Selects the first symbol in table order whose name begins `name` ("-RA" serves
    // "-RA_BR"); false and nothing selected when none does.
    bool setSymb(const char* name);
    // The next entry of the selected symbol: 1 a point, 2 draw the points as a line, 3 fill
    // them, 0 at the end or without a selection.
    int get(Point& p);
};

} // namespace VYK

#endif
