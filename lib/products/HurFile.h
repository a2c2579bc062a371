#ifndef VYK_PRODUCTS_HURFILE_H
#define VYK_PRODUCTS_HURFILE_H

#include "core/Date.h"
#include "core/File.h"
#include "surface/WmoFrame.h"

namespace VYK {

class Filename;
class HurData;

// Reader of filed tropical cyclone bulletins: forecast/advisories, public advisories and
// discussions of the hurricane centres and the warnings of the western Pacific and Indian Ocean
// warning centre. Each product is picked out by its WMO heading (after an SOH line, on an
// ingest line "** ", or as a bare heading line) and parsed by key words into one HurData. The
// texts are free; whatever fits no rule is passed over, and values not found stay missing.
// Times in the text are completed into dates from the file's date.
class HurFile : public File {
public:
    static constexpr int HEADING_SIZE = 20;
    // Buffers handed to nextWord and nextNumber hold this many characters.
    static constexpr int WORD_SIZE = 101;

    HurFile();
    int init();

    // The file the file name object names, with its date as the base of the times; 1 when open.
    int open(Filename& file);
    // A file by name; the times found complete an unset date unless setFileDate gives one.
    int open(char const* name);
    int close();
    int setFileDate(Date const& date);
    Date const& getFileDate() const { return fileDate; }

    // The next product with a known heading parsed into data: 1, or 0 at the end of the file.
    int read(HurData& data);

    int parseForecast(HurData& data);
    int parseAdvisory(HurData& data);
    int parseDiscussion(HurData& data);
    int parseWarning(HurData& data);

    // The next blank-separated word (at most WORD_SIZE - 1 characters); what the scan returns,
    // 0 or less at the end of the file.
    int nextWord(char* word);
    // Words until one begins with a digit.
    int nextNumber(char* word);
    // Leading zeros of a number text removed in place ("005" becomes "5", "000" "0").
    static int cleanNum(char* text);
    // The number of leading blanks of a line; 0 for a line of blanks only.
    static int getOff(char const* line);

private:
    static constexpr int KEPT_SIZE = 200;

    // Common start of the parsers: the record reset (unless keep), basin and heading copied.
    int begin(HurData& data, char const* what, char const* banner, bool keep);
    int end();
    // The rest of the current line after a separator word, kept for the next read.
    int keepRest(char const* word);
    // A line that ends the product it is met in and belongs to the next one.
    int keepLine(char const* line);
    // The base date completed with a day and a time hhmm (day MISS: the time alone).
    bool completeDate(Date& out, int day, int hhmm) const;
    // The product's own date, from a run of words "MON DD YYYY" in its text ("0300 UTC SUN JUN
    // 28 2020"), taken from the words and lines the parsers read.
    void noteWord(char const* word);
    void noteLine(char const* line);
    // The date the product's day and time groups complete: the file date, unless the product's
    // own date contradicts it (a file of archived advisories dated by the present) or there is
    // none.
    Date const& baseDate() const;

    Date fileDate;
    Date ownDate;
    char lastWords[2][8];
    bool pushBack;
    char kept[KEPT_SIZE];
    char heading[HEADING_SIZE];
    WmoFrame frame; // the framing of the lines read between products
    int basin;
};

} // namespace VYK

#endif
