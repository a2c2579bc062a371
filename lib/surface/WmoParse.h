#ifndef VYK_SURFACE_WMOPARSE_H
#define VYK_SURFACE_WMOPARSE_H

#include "core/File.h"
#include "core/Filename.h"
#include "core/ParamWords.h"
#include "surface/WmoFrame.h"

namespace VYK {

class String;
class WmoProduct;

// Reads files of filed WMO bulletins as the ingest writes them (a start-of-heading line, a
// sequence-number line, the WMO heading, usually an AWIPS identifier line, then the text; or
// any other framing WmoFrame knows) and
// hands out the text lines of the products the caller selected, one at a time, each with its
// line kind. Products are selected by a heading pattern and optionally by a text or a forecast
// zone ("zn:ILZ013") that a line of the product must contain. A data file may have a
// header-index file beside it (one line per product: byte offset, heading, " / ", identifier);
// with it the reader jumps from one selected product to the next. A request of several files
// of a naming convention is read one file after the other.
//
// Heading patterns: literals; "." or "?" any one character; "_" a blank; "*" or "-" skips up to
// the next pattern character; "[abc]" and "[^abc]" sets; "(A|B)" alternatives; "/" switches to
// the AWIPS identifier (for "GRIB" identifiers, keyed numbers S, M, G, T, L, H and V must agree).
// The pattern matches as soon as it is used up.
class WmoParse {
public:
    // Line kinds. Kinds below TEXT are used inside the reader only; getLine returns 0 or a kind
    // with the TEXT bit.
    enum Kind {
        END = 0,
        START = 1,    // start-of-heading line
        SEQUENCE = 2, // the line after it
        HEADING = 3,  // WMO heading, or an ingest separator line "** "
        AWIPS = 4,    // the identifier line after a heading
        SKIPPED = 5,  // a line of a product that is not selected
        TEXT = 16,
        NO_ALNUM = 17, // text without a letter or digit
        DOLLAR = 18,   // "$$", the end of a product's text
        ZONE = 19,     // a zone line "ILZ012>014-..."
        CODE = 20,     // a line "/u.uuu..." (VTEC)
        DOTS = 22,     // a line "...uu..." (headline)
    };
    static constexpr int PATTERN_SIZE = 80;
    static constexpr int HEADING_SIZE = 121;
    static constexpr int INDEX_LINE_SIZE = 200;

    // While set, the line after a heading is taken as the product's AWIPS identifier and is not
    // handed out as text. Readers of products without that line clear it.
    bool awipLine;

    WmoParse();
    explicit WmoParse(char const* param);
    ~WmoParse();
    WmoParse(WmoParse const&) = delete;
    WmoParse& operator=(WmoParse const&) = delete;

    int init();
    // Comma-separated words: "nohdr" reads without index files, "dollar" ends a product's
    // selection at its "$$" line; "blank" is accepted.
    int setParam(char const* words);
    int readParam(ParamWords& words);

    // 0 when the (first) data file cannot be opened; an index that cannot be opened is dropped.
    int open(Filename& name);
    int open(char const* name); // one file, no index
    bool isOpen() const;
    int close();
    int rewind();

    int setHeader(char const* pattern); // at most 79 characters
    int setId(char const* text);        // at most 79 characters

    char const* getHeader() const; // heading of the current product
    char const* getAwip() const;   // its AWIPS identifier
    int getFileInd() const;
    int getLoc() const;       // byte offset of the last line read
    int getHeaderLoc() const; // byte offset of the last heading (of the product, through the index)
    int tell();
    int seek(int offset);
    bool isNewProd() const; // the last getLine passed a heading
    bool isData() const;

    static bool isStart(char const* line);
    static int compare(char const* header, char const* awip, char const* pattern);
    int compare(char const* pattern) const;
    static int checkZone(char const* line, char const* zone);

    // The next line of a selected product (at most size - 1 characters, line feed kept) and its
    // kind; 0 when no line is left in any file of the request.
    int getLine(char* buf, int size);
    int getLine(String& line);

    int newFile();
    int setLoc(int offset);
    int setLoc(int file, int offset);
    // The next product whose heading fits the pattern, without reading its text; 0 when there
    // is none. With an index the index alone is read; without one the data file is read up to
    // that product's heading. Each call finds the product after the one before; setLoc(
    // product.fileInd, product.offset) then reads the product whole.
    int peek(WmoProduct& product);
    int read(WmoProduct& product);

private:
    static ParamWord<WmoParse> const WORDS[];
    bool readIndexEntry(int& offset);
    // Reads and classifies the next line of the request, moving through the index and on to
    // the next file; false at the end of the last file.
    bool nextLine(char* buf, int size);
    bool lookupIndex();
    bool openCurrent();
    int classify(char* buf);
    int peekWithoutIndex(WmoProduct& product);
    int setLocByIndex(int offset);

    Filename filename;
    WmoFrame frame; // product starts and headings of the lines read in order
    int fileInd;
    File data;
    File index;
    bool dataOpen;
    long long dataSize; // bytes of the data file when it was opened
    bool useIndex;
    char pattern[PATTERN_SIZE];
    char id[PATTERN_SIZE];
    char heading[HEADING_SIZE];
    char awip[HEADING_SIZE];
    char indexLine[INDEX_LINE_SIZE];
    int prevKind;
    int kind;
    bool lookupPending;
    bool atProduct; // the data file stands at the start of a product found through the index
    bool newProd;
    int lineOffset;
    int headingOffset;
    int startOffset; // byte offset of the current product's first line
    int selected;
    int idMatched;
    int dollar;
    int blank;
};

} // namespace VYK

#endif
