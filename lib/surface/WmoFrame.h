#ifndef VYK_SURFACE_WMOFRAME_H
#define VYK_SURFACE_WMOFRAME_H

namespace VYK {

// Where the products of a file of text bulletins begin and which line is each one's WMO
// heading, told one line at a time. Products come framed as the ingest files them (a
// start-of-heading line, a sequence-number line, the heading), behind the ingest's separator
// line "** heading ***", or as public archives keep single products: the bare heading, alone or
// after a bare sequence-number line. Lines may end in CR CR LF or in bare line feeds. Every
// reader of filed bulletins takes its product starts from here, so that a file read by one is
// read the same by all.
class WmoFrame {
public:
    enum Kind {
        TEXT = 0,
        START = 1,    // the start-of-heading line (after the end-of-text of the product before)
        SEQUENCE = 2, // the sequence number, after a start of heading or bare before a heading
        HEADING = 3,  // the WMO heading, or the separator line that carries it
        END = 4,      // an end-of-text line alone
    };
    static constexpr int HEADING_SIZE = 121;

    WmoFrame();

    // At the start of a file, or at a product a caller moved to.
    int init();
    // The kind of the next line of the file (its line end kept or not).
    int next(char const* line);
    int getKind() const { return kind; }
    // The heading of the last HEADING line, without blanks, line end or separator stars.
    char const* getHeading() const { return heading; }
    // The last line was the first of a product's framing: a start of heading, or a heading
    // that no start of heading came before.
    bool opensProduct() const { return opens; }

    static bool isStart(char const* line);
    // "TTAAii CCCC YYGGgg" with an optional three-letter indicator, and nothing else.
    static bool isHeading(char const* line);

private:
    int kind;
    bool afterStart;      // the current framing began with a start of heading
    bool betweenProducts; // nothing but framing and empty lines since the last product's end
    bool opens;
    char heading[HEADING_SIZE];
};

} // namespace VYK

#endif
