#ifndef VYK_CORE_NAMECONV_H
#define VYK_CORE_NAMECONV_H

#include "core/Date.h"
#include "core/DateVal.h"
#include "core/String.h"

#include <cstdint>

namespace VYK {

class NameConvFile;

// One data-file naming convention: the templates of a data file and of its header file (codes
// such as %D/%y%m%d%h_sfc.dat), the data format and the convention's parameters, looked up by
// label in the convention file "name.cnv". It builds names from dates (encode), reads dates
// and keys back from names (decode) and resolves currency requests ("la", "-6", "+1d") into
// the file that answers them (setLatest).
class NameConv {
public:
    static constexpr int TEMPLATE_SIZE = 80;
    static constexpr int EXT_SIZE = 30;
    static constexpr int MAX_KEYS = 20;
    static constexpr int KEY_SIZE = 20;
    static constexpr int FORMAT_SIZE = 20;
    static constexpr int PARAM_SIZE = 50;
    static constexpr int DEFAULT_LATE_LIMIT = 500;
    // A latest search stats one name per candidate; this bounds what a typo in "la#N" costs.
    static constexpr int MAX_LATE_LIMIT = 100000;
    // The longest name a convention builds (what a NameConvFile holds); longer ones are refused.
    static constexpr int MAX_NAME = 119;

    NameConv();
    explicit NameConv(char const* spec);

    // Clears the convention; path, late limit, output, fix date and late date are kept.
    int init();
    // Clears what survives init(): path, late limit and output.
    int initParam();

    // label[:k=v...][,header,format][,min=N][,size=N], "none", or "@template". False for an
    // empty spec and when the convention file cannot be opened.
    bool set(char const* spec);

    // False with an empty result for an empty template, and with a warning for a name longer
    // than MAX_NAME, which is never cut.
    bool encode(Date const& date, int which, String& out);
    bool encodeFile(Date const& date, String& out);
    bool encodeHdr(Date const& date, String& out);
    bool decode(char const* name);

    bool setLatest(char const* spec, NameConvFile& result);
    bool setFile(Date const& date, NameConvFile& result);
    int getDate(Date& out) const;

    static int parsePath(char const* name, char const* templ);
    // The setting holding the directory list of a directory code (%D: "data_path"), else null.
    static char const* getDirSetting(char code);
    // The smallest time step of a template in seconds; Const::MISS without a time code.
    static int setOffset(char const* templ);

    bool setPath(char const* path);
    bool setPath(String const& path);
    char const* getPath() const;
    char const* getFile() const;
    char const* getHeader() const;
    char const* getFormat() const;
    char const* getParams() const;
    int getOffset() const;
    int64_t getMinSize() const;
    int getMinTime() const;
    int getForeHour() const;
    int setForeHour(int hour);
    int getPathIndex() const;
    bool getPathExists() const;

    int setExt(char const* ext);
    char const* getExt() const;
    bool setKey(char letter, char const* value);
    char const* getKey(char letter) const;
    int getNumKeys() const;

    int setOutput(bool out);
    bool getOutput() const;
    int setLateLimit(int n);
    int getLateLimit() const;
    int setLateDate(Date const& date);
    Date const& getLateDate() const;
    int setFixDate(DateVal const& fix);
    bool setFixDate(char const* text);
    DateVal const& getFixDate() const;
    // The fixed fields put into base, each moved back to its latest past occurrence (a fixed
    // hour later than base's is of the day before); 0 for an unset base.
    int applyFixDate(Date& base) const;

    int print() const;

private:
    // encode without the warning; a name that is too long is left in out with the result false.
    bool compose(Date const& date, int which, String& out);
    bool readConventionFile(char const* label);
    int applyFormatField(char const* field);
    int applyParams(char const* params);
    int keyIndex(char letter) const;
    bool setKeyValue(char letter, char const* value, int n);
    bool insertDirectory(String& out, char const* value, bool testExists);
    char const* directoryValue(char code, String& scratch) const;
    bool baseDate(char const*& p, Date& base) const;
    bool tryPaths(Date const& at);
    int searchLatest(char const* rest, int sign, int limit, Date& at);

    char file[TEMPLATE_SIZE];
    char header[TEMPLATE_SIZE];
    String path;
    char ext[EXT_SIZE];
    char keyLetters[MAX_KEYS];
    char keyValues[MAX_KEYS][KEY_SIZE];
    int numKeys;
    int64_t minSize;
    int minTime;
    char format[FORMAT_SIZE];
    char params[PARAM_SIZE];
    int step;
    Date lastDate;
    DateVal fixDate;
    Date lateDate;
    int foreHour;
    bool output;
    int lateLimit;
    int pathIndex;
    int pathCount;
    bool pathExists;
};

} // namespace VYK

#endif
