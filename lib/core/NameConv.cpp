/*
 * Builds file names from dates and reads dates back from names, using templates of '%' codes, and
 * finds the latest file that fits a template. set() loads the template for a label; compose()
 * expands it for a date and decode() reads a name against it. setFile() and setLatest() choose a
 * directory and time by trying composed names, then fill the result. compose() leaves the file's
 * own date in lastDate and the state of the directory list in pathIndex, pathCount and pathExists.
 * The search loops read these right after each call, and the next call overwrites them.
 */
#include "core/NameConv.h"

#include "core/Const.h"
#include "core/DateTool.h"
#include "core/File.h"
#include "core/FileTool.h"
#include "core/NameConvFile.h"
#include "core/StrLib.h"
#include "core/Strings.h"
#include "core/Vyk.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace VYK {

namespace {

constexpr int M = Const::MISS;

// The directory codes of a template and the settings that hold their directory lists.
struct DirCode {
    char code;
    char const* setting;
};
constexpr DirCode dirCodes[] = {
    {'C', "con_path"},   {'D', "data_path"}, {'F', "file_path"}, {'G', "grid_path"}, {'I', "image_path"},
    {'M', "model_path"}, {'R', "raw_path"},  {'S', "sat_path"},  {'T', "text_path"}, {'W', "watch_path"},
};

// A null result tells compose() and decode() that the letter is a free key rather than a
// directory.
char const* dirSetting(char code) {
    for (auto const& d : dirCodes)
        if (d.code == code)
            return d.setting;
    return nullptr;
}

// How fine a template code divides time; the last date is cut below the finest one used.
enum Fineness { NO_TIME = 0, BY_YEAR, BY_MONTH, BY_DAY, BY_HOUR, BY_MINUTE };

// Rounding of the 1-based fields (month, day) keeps them valid: with N = 3 the months become
// 1, 4, 7, 10 rather than the impossible month 0.
int roundFrom1(int v, int n) { return ((v - 1) / n) * n + 1; }

// A number with at least the given digits; appending grows the name, so a long directory in
// front of the date fields never cuts them.
void appendDigits(String& out, int value, int digits) {
    // The precision pads with zeros but does not cut: 5 with three digits is 005, and 1234 stays
    // 1234. Callers ask for at most 20 digits, which fits the buffer.
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.*d", digits, value);
    out.append(buf);
}

// A code after its '%': an optional count, then a letter or a {name}.
struct Code {
    // Without a count, rounding by 1 leaves a field unchanged.
    int n = 1;
    // Tells "%1A" from "%A": the first takes one character, the second as many as the key has.
    bool hasN = false;
    char letter = 0;
    char braceName[201] = "";
    char const* next = nullptr; // the template character after the code
};

// Counts above this mean nothing for a date field or a key; they only protect the arithmetic.
constexpr int MAX_COUNT = 1000;

// Expects p just after the '%' and returns the place where the template goes on. "%6h" gives n = 6
// and letter 'h'; "%{dir}/x" gives letter '{', the name "dir" and goes on at "/x".
char const* parseCode(char const* p, Code& c) {
    if (std::isdigit(static_cast<unsigned char>(*p))) {
        long n = 0;
        while (std::isdigit(static_cast<unsigned char>(*p))) {
            // Further digits are skipped but not added, so n cannot pass 10009 before it is cut to
            // the limit.
            if (n <= MAX_COUNT)
                n = n * 10 + (*p - '0');
            p++;
        }
        c.hasN = true;
        // A count of 0 becomes 1, because callers divide by it.
        c.n = n < 1 ? 1 : (n > MAX_COUNT ? MAX_COUNT : static_cast<int>(n));
    }
    if (*p == '{') {
        // Without a closing brace the name runs to the end of the template.
        char const* end = std::strchr(p, '}');
        int len = end ? static_cast<int>(end - p - 1) : StrLib::length(p + 1);
        StrLib::copy(c.braceName, sizeof c.braceName, p + 1, len);
        c.letter = '{';
        c.next = end ? end + 1 : p + 1 + len;
        return c.next;
    }
    c.letter = *p;
    // At the end of the template the letter is 0 and next stays on the terminator, so the callers'
    // loops stop there.
    c.next = *p ? p + 1 : p;
    return c.next;
}

// Reads exactly `count` digits.
bool readDigits(char const*& p, int count, int& value) {
    // The position and the value change only when all digits are present. The terminator is no
    // digit, so a short text ends the read.
    int v = 0;
    for (int i = 0; i < count; i++) {
        if (!std::isdigit(static_cast<unsigned char>(p[i])))
            return false;
        v = v * 10 + (p[i] - '0');
    }
    p += count;
    value = v;
    return true;
}

int countChar(char const* s, char c) { return StrLib::occurs(s, c); }

// The text a free key takes from a name when its value is not already there: N characters
// when a count was written, else up to the template's next literal character.
int keyTextLength(char const* name, Code const& c) {
    int len = StrLib::length(name);
    if (c.hasN)
        return c.n < len ? c.n : len;
    char stop = c.next ? *c.next : 0;
    // Another code or the end of the template gives no character to stop at, so the key takes the
    // rest of the name.
    if (stop == '%' || stop == 0)
        return len;
    // compose() writes a blank of the template as an underscore, so that is what the name
    // contains.
    if (stop == ' ')
        stop = '_';
    char const* at = std::strchr(name, stop);
    return at ? static_cast<int>(at - name) : len;
}

// Whole non-negative number of at most nine digits; the rest is left for the caller.
int64_t readNumber(char const*& p) {
    int64_t v = 0;
    int digits = 0;
    while (std::isdigit(static_cast<unsigned char>(*p))) {
        // From the tenth digit on, digits are passed over: 1234567890 gives 123456789. This keeps
        // the later products with 86400 well inside 64 bits.
        if (digits++ < 9)
            v = v * 10 + (*p - '0');
        p++;
    }
    return v;
}

// An offset "H[:M]" or "Dd[H][:M]" in seconds.
int64_t readOffset(char const*& p) {
    // The first number counts as hours until a 'd' after it shows that it was days. "6:30" gives
    // 23400 seconds, "1d12" gives 129600 and ":30" gives 1800.
    int64_t first = std::isdigit(static_cast<unsigned char>(*p)) ? readNumber(p) : 0;
    int64_t days = 0, hours = first, minutes = 0;
    if (*p == 'd') {
        p++;
        days = first;
        hours = std::isdigit(static_cast<unsigned char>(*p)) ? readNumber(p) : 0;
    }
    if (*p == ':' && std::isdigit(static_cast<unsigned char>(p[1]))) {
        p++;
        minutes = readNumber(p);
    }
    return days * 86400 + hours * 3600 + minutes * 60;
}

// "+" forward, "-" or nothing backward.
int readSign(char const*& p) {
    // Backward is the default, so a plain "3" means three hours earlier and "la" looks into the
    // past.
    if (*p == '+') {
        p++;
        return 1;
    }
    if (*p == '-')
        p++;
    return -1;
}

// A date text of "vykcurtime" or a fix date: "#" optional, then year (4 digits) and month,
// day, hour, minute (2 digits each), each only when the next character is a digit.
int readDigitDate(char const* text, DateVal& v) {
    // Returns how many fields were read and leaves the others as they were. A field cut short ends
    // the reading: "202207140" gives year, month and day, and the single 0 is not taken as an
    // hour.
    char const* p = text;
    if (*p == '#')
        p++;
    int* fields[] = {&v.year, &v.month, &v.day, &v.hour, &v.minute};
    int widths[] = {4, 2, 2, 2, 2};
    int n = 0;
    for (int i = 0; i < 5 && std::isdigit(static_cast<unsigned char>(*p)); i++) {
        if (!readDigits(p, widths[i], *fields[i]))
            break;
        n++;
    }
    return n;
}

// A missing time stays missing instead of turning into a number that looks like a time.
int64_t moveSeconds(int64_t s, int64_t by) { return s == M ? s : s + by; }

bool accepted(char const* name, bool output, int64_t minSize) {
    // A file about to be written need not exist yet.
    if (output)
        return true;
    // A directory is never a data file, whatever its size.
    if (!FileTool::exist(name) || FileTool::isDir(name))
        return false;
    // A missing minimum turns the size test off, while another negative minimum refuses every
    // file.
    if (minSize == M)
        return true;
    return minSize >= 0 && FileTool::getSize(name) >= minSize;
}

} // namespace

NameConv::NameConv() : path(""), fixDate(), foreHour(0) {
    init();
    initParam();
}

NameConv::NameConv(char const* spec) : NameConv() { set(spec); }

// Resets what belongs to one convention. set() calls this but not initParam(), so the path, the
// late limit and the output flag outlive a change of convention.
int NameConv::init() {
    file[0] = 0;
    header[0] = 0;
    ext[0] = 0;
    numKeys = 0;
    std::memset(keyLetters, 0, sizeof keyLetters);
    std::memset(keyValues, 0, sizeof keyValues);
    format[0] = 0;
    params[0] = 0;
    step = 0;
    pathIndex = 0;
    pathCount = 0;
    pathExists = true;
    foreHour = 0;
    // With a minimum of one byte an empty file does not count as found.
    minSize = 1;
    minTime = M;
    return 1;
}

int NameConv::initParam() {
    path.clear();
    lateLimit = DEFAULT_LATE_LIMIT;
    output = false;
    return 1;
}

// Takes "label:A=value,header,format,min=N,size=N", where all but the label may be left out. The
// label is looked up in the convention file; the header and format given here are used only when
// it is not found there.
bool NameConv::set(char const* spec) {
    init();
    if (!StrLib::valid(spec))
        return false;
    // The template stays empty, so compose() fails and encode() gives an empty name.
    if (StrLib::iequal(spec, "none"))
        return true;
    // The rest is used as the template without a look-up; its '%' codes still work.
    if (spec[0] == '@') {
        StrLib::copy(file, sizeof file, spec + 1);
        return true;
    }
    Strings items(spec, ',');
    Strings parts(items.getString(0), ':');
    char label[TEMPLATE_SIZE];
    StrLib::copy(label, sizeof label, parts.getString(0));
    for (int i = 1; i < parts.getNum(); i++) {
        char letter = 0;
        char value[KEY_SIZE] = "";
        // Parts that are not of the form letter=value are passed over.
        if (parts.scanf(i, "%c=%19s", &letter, value) == 2)
            setKey(letter, value);
    }

    // True says only that the file could be read; an empty template afterwards means that no line
    // matched.
    bool ok = readConventionFile(label);
    if (ok && !file[0]) {
        // Not in the file: the label is itself the template.
        StrLib::copy(file, sizeof file, label);
        StrLib::copy(header, sizeof header, items.getString(1));
        StrLib::copy(format, sizeof format, items.getString(2));
        step = setOffset(file);
        Vyk::outDebug("No file name conversion for: %s\n", label);
    } else if (!ok) {
        StrLib::copy(file, sizeof file, label);
    }
    // The caller's own limits come last, so they override those of the convention file.
    for (int i = 3; i < items.getNum(); i++) {
        char const* item = items.getString(i);
        if (StrLib::equal(item, "min=", 4))
            minTime = std::atoi(item + 4);
        else if (StrLib::equal(item, "size=", 5))
            minSize = std::atoll(item + 5);
    }
    return ok;
}

// Takes the first line whose name equals the label or begins it, ignoring case. A line "radar"
// placed before "radar_x" therefore also catches the label "radar_x", so longer names must come
// first in the file.
bool NameConv::readConventionFile(char const* label) {
    char const* convName = Vyk::resrc.get("name_conv", "name.cnv");
    char const* searchPath = Vyk::resrc.get("file_path");
    if (!StrLib::valid(searchPath))
        searchPath = Vyk::getDatabasePath();
    // Without a database path an installed program still finds the installed tables.
    String installed;
    if (!StrLib::valid(searchPath)) {
        installed.copy(".:");
        installed.append(Vyk::getInstallDataPath());
        searchPath = installed.get();
    }
    String full, other;
    // The second name is used only if it is found; otherwise full keeps what the first search
    // gave, and the opening below decides.
    if (!FileTool::addPath(searchPath, convName, full) && FileTool::addPath(searchPath, "name_conv", other))
        full.copy(other);
    File in;
    if (!in.openPlain(full, "r")) {
        Vyk::outWarning("NameConv: No file name convention file: %s\n", full.get());
        return false;
    }
    Vyk::outDebug(5, "Opening name convention file: %s\n", full.get());

    char line[512];
    while (in.getLine(line, sizeof line) > 0) {
        int len = StrLib::length(line);
        // A line longer than the buffer is not a convention line; its rest is dropped.
        if (len > 0 && line[len - 1] != '\n' && !in.endFile())
            in.skipLine();
        if (line[0] == '#' || len < 20)
            continue;
        char name[21] = "", ftempl[81] = "", htempl[81] = "", fmt[31] = "", par[51] = "";
        // The widths leave room for the terminator in each buffer. A line needs at least a name
        // and a file template.
        if (std::sscanf(line, "%20s %80s %80s %30s %50s", name, ftempl, htempl, fmt, par) < 2)
            continue;
        int nameLen = StrLib::length(name);
        bool exact = StrLib::iequal(name, label);
        if (!exact && !StrLib::iequal(name, label, nameLen))
            continue;
        if (exact) {
            Vyk::outDebug(5, "File name match for: %s\n", label);
        } else {
            // For the label "model_abc" and the line "model" the extension becomes "abc", which
            // the code %e then writes. A label without an underscore leaves the extension empty.
            char const* under = std::strrchr(label, '_');
            if (under)
                StrLib::copy(ext, sizeof ext, under + 1);
            Vyk::outDebug(5, "File name partial match for: %s-%s ext: %s\n", label, name, ext);
        }
        StrLib::copy(file, sizeof file, ftempl);
        // Fields are split at blanks and cannot be empty, so a '-' stands for no header.
        StrLib::copy(header, sizeof header, htempl[0] == '-' ? "" : htempl);
        applyFormatField(fmt);
        StrLib::copy(params, sizeof params, par);
        applyParams(par);
        step = setOffset(file);
        return true;
    }
    return true;
}

// Accepts the size before or after the format: "100,BIN" and "BIN,100" both give 100 bytes and
// "BIN". Without a number the minimum size stays as it was.
int NameConv::applyFormatField(char const* field) {
    if (!StrLib::valid(field))
        return 0;
    char const* comma = std::strchr(field, ',');
    if (std::isdigit(static_cast<unsigned char>(field[0]))) {
        minSize = std::atoll(field);
        StrLib::copy(format, sizeof format, comma ? comma + 1 : "");
    } else {
        StrLib::copy(format, sizeof format, field, comma ? static_cast<int>(comma - field) : -1);
        if (comma && std::isdigit(static_cast<unsigned char>(comma[1])))
            minSize = std::atoll(comma + 1);
    }
    return 1;
}

// Runs after applyFormatField(), so a size= here replaces the size given there. Other items take
// no effect here but remain readable through getParams().
int NameConv::applyParams(char const* list) {
    Strings items(list, ',');
    for (int i = 0; i < items.getNum(); i++) {
        char const* item = items.getString(i);
        if (StrLib::equal(item, "min=", 4))
            minTime = std::atoi(item + 4);
        else if (StrLib::equal(item, "size=", 5))
            minSize = std::atoll(item + 5);
    }
    return 1;
}

char const* NameConv::getDirSetting(char code) { return dirSetting(code); }

// Finds the finest time step of a template in seconds: "%Y%m%d_%6h" has 86400 for the day and
// 21600 for the hour, so it gives 21600. Years and months have no fixed length and are not
// counted; a template with nothing finer gives the missing value, and searchLatest() then tries
// one time only.
int NameConv::setOffset(char const* templ) {
    int best = M;
    for (char const* p = templ ? templ : ""; *p; p++) {
        if (*p != '%')
            continue;
        // A doubled percent sign is a literal, so the 'h' of "%%h" is no hour code.
        if (p[1] == '%') {
            p++;
            continue;
        }
        Code c;
        char const* next = parseCode(p + 1, c);
        int unit = 0;
        switch (c.letter) {
        case 'd':
        case 'j':
            unit = 86400;
            break;
        case 'h':
            unit = 3600;
            break;
        case 'n':
            unit = 60;
            break;
        default:
            break;
        }
        if (unit && (best == M || c.n * unit < best))
            best = c.n * unit;
        // The loop's own increment then lands on the character after the code.
        p = next - 1;
    }
    return best;
}

// A path set by the caller or remembered by decode() replaces the directories of every code; next
// come the setting of the code and at last the current directory.
char const* NameConv::directoryValue(char code, String& scratch) const {
    if (path.valid())
        return path.get();
    char const* setting = dirSetting(code);
    char const* value = setting ? Vyk::resrc.get(setting) : nullptr;
    if (code == 'D' && value && value[0] == '+') {
        // "+name": the data directories are held by another setting.
        scratch.copy(value + 1);
        value = Vyk::resrc.get(scratch.get());
    }
    return StrLib::valid(value) ? value : ".";
}

// Appends one entry of a directory list, chosen by pathIndex, and reports the list's length in
// pathCount so that the search loops know how many to try. An index past the end takes the last
// entry: index 3 in a list of two uses the second.
bool NameConv::insertDirectory(String& out, char const* value, bool testExists) {
    int n = FileTool::numPath(value);
    pathCount = n > 0 ? n : 1;
    String entry;
    FileTool::getPath(value, pathIndex < n ? pathIndex : n - 1, entry);
    out.append(entry);
    // Tests the name built so far, including whatever precedes the directory. The flag is only
    // lowered here, so callers raise it before composing.
    if (testExists && !FileTool::exist(out.get()))
        pathExists = false;
    return true;
}

// Clears a name that compose() refused, so callers get an empty text instead of a partial one. The
// warning is for long names alone, since an empty template fails too. The search loops call
// compose() directly and so give no warning for each candidate.
bool NameConv::encode(Date const& date, int which, String& out) {
    if (compose(date, which, out))
        return true;
    if (out.length() > MAX_NAME)
        Vyk::outWarning("NameConv: File name of more than %d characters refused: %s\n", MAX_NAME, out.get());
    out.clear();
    return false;
}

// Walks the template once, copying literals and replacing codes. Each rounded field is also stored
// back into v, so lastDate becomes the time the file stands for, not the time asked for: 17:20
// with "%6h" writes 12 and leaves 12:00. An empty template returns before lastDate is touched.
bool NameConv::compose(Date const& date, int which, String& out) {
    out.clear();
    char const* templ = which == 0 ? file : header;
    if (!templ[0])
        return false;
    DateVal v = date.get();
    int julian = date.getJulian();
    int fine = NO_TIME;
    // Keeps the finest code seen, in whatever order the template has them.
    auto finer = [&fine](int f) {
        if (f > fine)
            fine = f;
    };
    pathCount = 1;
    String scratch;
    for (char const* p = templ; *p;) {
        char ch = *p;
        if (ch != '%') {
            // A blank becomes an underscore and braces are dropped; decode() treats literals the
            // same way.
            if (ch == ' ')
                out.append('_');
            else if (ch != '{' && ch != '}')
                out.append(ch);
            p++;
            continue;
        }
        if (p[1] == '%') {
            out.append('%');
            p += 2;
            continue;
        }
        Code c;
        p = parseCode(p + 1, c);
        int n = c.n;
        switch (c.letter) {
        case 'Y':
            if (v.year == M) {
                out.append("0000");
            } else {
                // With "%10Y" the year 2023 becomes 2020.
                v.year -= v.year % n;
                appendDigits(out, v.year, 4);
            }
            finer(BY_YEAR);
            break;
        case 'y':
            if (v.year == M) {
                out.append("00");
            } else {
                // Rounds within the century: 1987 with "%5y" writes 85 and keeps the year 1985.
                int yy = v.year % 100;
                yy -= yy % n;
                v.year = v.year - v.year % 100 + yy;
                appendDigits(out, yy, 2);
            }
            finer(BY_YEAR);
            break;
        case 'm':
        case 'b':
        case 'B':
            if (v.month == M) {
                out.append(c.letter == 'm' ? "00" : (c.letter == 'b' ? "xxx" : "XXX"));
            } else {
                v.month = roundFrom1(v.month, n);
                if (c.letter == 'm')
                    appendDigits(out, v.month, 2);
                else
                    out.append(
                        c.letter == 'b' ? DateTool::getMonthLower(v.month) : DateTool::getMonth(v.month), 3);
            }
            finer(BY_MONTH);
            break;
        case 'd':
            if (v.day == M) {
                out.append("00");
            } else {
                // Day 17 with "%5d" gives 16, the start of the span 16 to 20.
                v.day = roundFrom1(v.day, n);
                appendDigits(out, v.day, 2);
            }
            finer(BY_DAY);
            break;
        case 'j':
            appendDigits(out, julian == M ? 0 : julian, 3);
            // The day number names an exact day, so the unrounded month and day are put back in
            // case an earlier code rounded them.
            v.month = date.month;
            v.day = date.day;
            finer(BY_DAY);
            break;
        case 'h':
            if (v.hour == M) {
                out.append("00");
            } else {
                v.hour -= v.hour % n;
                appendDigits(out, v.hour, 2);
            }
            finer(BY_HOUR);
            break;
        case 'n':
            if (v.minute == M) {
                out.append("00");
            } else {
                v.minute -= v.minute % n;
                appendDigits(out, v.minute, 2);
            }
            finer(BY_MINUTE);
            break;
        case 'e':
            out.append(ext);
            break;
        case 'f': {
            // A key 'f' from the specification or a decoded name goes before foreHour. The count
            // is a width here: hour 6 with "%3f" gives 006.
            char const* key = getKey('f');
            int hour = key[0] ? std::atoi(key) : foreHour;
            int width = n > 20 ? 20 : n;
            appendDigits(out, hour, width);
            break;
        }
        case '{': {
            // The name in braces is that of a setting. Its directory is not tested for existence,
            // so pathExists is unaffected.
            char const* value = path.valid() ? path.get() : Vyk::resrc.get(c.braceName);
            insertDirectory(out, StrLib::valid(value) ? value : ".", false);
            break;
        }
        case 0:
            break;
        default:
            if (dirSetting(c.letter)) {
                insertDirectory(out, directoryValue(c.letter, scratch), true);
            } else {
                char const* key = getKey(c.letter);
                // A key without a value still writes a character, which keeps the parts of the
                // name apart.
                if (!key[0])
                    out.append("0");
                else
                    out.append(key, c.hasN ? n : StrLib::length(key));
            }
            break;
        }
    }

    // Without time codes, or without a date, there is nothing to cut and the date is passed on as
    // given.
    if (fine == NO_TIME || !date.isSet()) {
        lastDate = date;
    } else {
        // Fields finer than the template's finest code do not distinguish its files.
        if (fine < BY_MINUTE && v.minute != M)
            v.minute = 0;
        // With %d as the finest code, 14 July 17:45 becomes 14 July 00:00; with %m it becomes 1
        // July 00:00. Missing fields stay missing.
        if (fine < BY_HOUR && v.hour != M)
            v.hour = 0;
        if (fine < BY_DAY && v.day != M)
            v.day = 1;
        if (fine < BY_MONTH && v.month != M)
            v.month = 1;
        if (v.second != static_cast<float>(M))
            v.second = 0.0f;
        lastDate.set(v);
    }
    if (Vyk::isDebug(6)) {
        Vyk::outDebug(6, "Filename: %s\n", out.get());
        Vyk::outDebug(6, "Date: ");
        lastDate.print();
    }
    // A cut name would be another file (every hour into one file, or the wrong one read).
    return out.length() <= MAX_NAME;
}

bool NameConv::encodeFile(Date const& date, String& out) { return encode(date, 0, out); }

bool NameConv::encodeHdr(Date const& date, String& out) { return encode(date, 1, out); }

// Finds how much of a name is its directory by counting from the right as many slashes as the rest
// of the template has. For "/data/x/2020/f.dat" and the rest "/%Y/f.dat" that is the second slash
// from the end, giving 7 for "/data/x". A slash at place 0 or 1 also gives 0, so decode() looks
// again in that case.
int NameConv::parsePath(char const* name, char const* templ) {
    int len = StrLib::length(name);
    int t = countChar(templ, '/');
    if (!StrLib::valid(templ) || t == 0 || len == 0)
        return len == 1 ? 0 : len;
    int seen = 0;
    for (int i = len - 1; i >= 0; i--) {
        if (name[i] != '/')
            continue;
        if (++seen == t)
            return i <= 1 ? 0 : i;
    }
    return 0;
}

// Moves through template and name together and stores the date read in lastDate. Success means
// that the whole template was matched; characters left over in the name are not checked.
// Extension, keys and directory are taken from the name when the values already held do not fit.
bool NameConv::decode(char const* name) {
    if (!name)
        return false;
    char const* tp = file;
    char const* np = name;
    int t = countChar(file, '/');
    if (countChar(name, '/') < t) {
        // A bare file name is read by the file part of the template.
        char const* last = std::strrchr(file, '/');
        tp = last ? last + 1 : file;
    }
    Vyk::outDebug(4, "Filename decode: %d = %s\n", t, name);
    // An empty template accepts any name and leaves the date unset.
    if (!file[0]) {
        lastDate.init();
        return true;
    }
    // A name that does not match leaves path, extension and keys as they were.
    NameConv before = *this;
    auto fail = [this, &before]() {
        *this = before;
        return false;
    };
    DateVal v;
    int julian = M;
    while (*tp) {
        char ch = *tp;
        if (ch == '{' || ch == '}') {
            tp++;
            continue;
        }
        if (ch != '%') {
            char want = ch == ' ' ? '_' : ch;
            if (*np != want) {
                Vyk::outDebug(5, "%s = %s\n", tp, np);
                return fail();
            }
            tp++;
            np++;
            continue;
        }
        tp++;
        if (*tp == '%')
            tp++;
        Code c;
        tp = parseCode(tp, c);
        // Fields are read strictly and must lie in their range: a name that only looks like
        // one of the convention's is taken literally rather than renamed to another file.
        bool ok = true;
        switch (c.letter) {
        case 'Y':
            ok = readDigits(np, 4, v.year);
            break;
        case 'y':
            ok = readDigits(np, 2, v.year);
            // Two-digit years pivot at 50: 49 is 2049 and 50 is 1950.
            if (ok)
                v.year += v.year < 50 ? 2000 : 1900;
            break;
        case 'm':
            ok = readDigits(np, 2, v.month) && v.month >= 1 && v.month <= 12;
            break;
        // The month name is decoded from exactly three characters; a shorter rest or an unknown
        // name gives 0 and fails.
        case 'b': {
            char mon[4];
            StrLib::copy(mon, sizeof mon, np, 3);
            v.month = StrLib::length(mon) == 3 ? DateTool::decodeMonth(mon) : 0;
            ok = v.month > 0;
            if (ok)
                np += 3;
            break;
        }
        case 'd':
            ok = readDigits(np, 2, v.day) && v.day >= 1 && v.day <= 31;
            break;
        case 'j':
            ok = readDigits(np, 3, julian) && julian >= 1 && julian <= 366;
            break;
        case 'h':
            ok = readDigits(np, 2, v.hour) && v.hour <= 23;
            break;
        case 'n':
            ok = readDigits(np, 2, v.minute) && v.minute <= 59;
            break;
        case 'e': {
            // An extension already held is stepped over when the name has it here; otherwise the
            // text found becomes the new extension.
            int held = StrLib::length(ext);
            if (held > 0 && std::strncmp(np, ext, held) == 0) {
                np += c.hasN && c.n < StrLib::length(np) ? c.n : held;
            } else {
                int len = keyTextLength(np, c);
                StrLib::copy(ext, sizeof ext, np, len);
                np += len;
            }
            break;
        }
        // The text of a named directory is stepped over and not remembered.
        case '{': {
            np += keyTextLength(np, c);
            break;
        }
        case 0:
            break;
        default:
            if (char const* setting = dirSetting(c.letter)) {
                char const* value = Vyk::resrc.get(setting);
                if (!StrLib::valid(value))
                    value = ".";
                // First looks for an entry of the directory list that begins the name; an entry
                // counts only if it ends at a slash or at the end of the name.
                int n = FileTool::numPath(value);
                String entry;
                int skip = -1;
                for (int i = 0; i < n && skip < 0; i++) {
                    FileTool::getPath(value, i, entry);
                    int len = entry.length();
                    // "/data" is not the directory of "/database/x".
                    if (len > 0 && std::strncmp(np, entry.get(), len) == 0 &&
                        (np[len] == '/' || np[len] == 0 || entry.getChar(-1) == '/'))
                        skip = len;
                }
                if (skip < 0) {
                    // The name lies outside the listed directories, so the slashes in the rest of
                    // the template tell where its directory ends.
                    skip = parsePath(np, c.next);
                    if (skip == 0) {
                        // The directory is one or two characters long, or the root.
                        int depth = countChar(c.next, '/');
                        // Counts like parsePath() but accepts the first two places: for "d/x.dat"
                        // and a rest with one slash the directory is one character long.
                        int seen = 0;
                        for (int i = StrLib::length(np) - 1; i >= 0 && depth > 0; i--)
                            if (np[i] == '/' && ++seen == depth) {
                                skip = i;
                                break;
                            }
                    }
                }
                // Remembering the directory read makes the file's own name come back when the
                // convention builds it again.
                path.copy(np, skip);
                np += skip;
            } else {
                char const* held = getKey(c.letter);
                int len = StrLib::length(held);
                // A value already known that stands here separates the key from what follows even
                // where no literal does. Otherwise the text found replaces the value.
                if (len > 0 && std::strncmp(np, held, len) == 0) {
                    np += c.hasN && c.n <= StrLib::length(np) ? c.n : len;
                } else {
                    int take = keyTextLength(np, c);
                    setKeyValue(c.letter, np, take);
                    np += take;
                }
            }
            break;
        }
        if (!ok)
            return fail();
    }
    // The day number is turned into month and day after the loop, because the year may stand later
    // in the name and decides on 29 February.
    if (julian != M) {
        int year = v.year == M ? 2001 : v.year; // without a year the day is read in a common year
        Date::setJulian(year, julian, v.month, v.day);
    }
    lastDate.set(v);
    return true;
}

// Looks for an acceptable file at one time in each directory of the list. pathCount starts at 1
// and gets its real value from the first compose(). On success pathIndex stays on the directory
// found, so the caller's next encode() builds the same name; otherwise it returns to the first
// directory.
bool NameConv::tryPaths(Date const& at) {
    String name;
    pathCount = 1;
    for (pathIndex = 0; pathIndex < pathCount; pathIndex++) {
        pathExists = true;
        if (!compose(at, 0, name))
            continue; // too long in this directory; another entry may be shorter
        Vyk::outDebug(4, "LATE0: %s %d\n", name.get(), pathExists ? 1 : 0);
        if (pathExists && accepted(name.get(), output, minSize))
            return true;
    }
    pathIndex = 0;
    return false;
}

// Gives the name for a date whether or not such a file exists; tryPaths() only settles which
// directory is used.
bool NameConv::setFile(Date const& date, NameConvFile& result) {
    result.init();
    result.setType(format);
    tryPaths(date);
    String name, hdr;
    encode(date, 0, name);
    // Composing the header name overwrites lastDate, perhaps with a coarser date, so the file's
    // date is saved and put back.
    Date fileDate = lastDate;
    encode(date, 1, hdr);
    lastDate = fileDate;
    result.setFilename(name);
    result.setHdrFilename(hdr);
    result.setDate(lastDate);
    result.setOffset(step);
    return true;
}

// Reads a date at the front of the request and moves p behind it. Without one, p stays and the
// current time is taken from the first source that has it: Vyk::init_time, lateDate, the
// environment variable vykcurtime, then Date's own default set().
bool NameConv::baseDate(char const*& p, Date& base) const {
    base.init();
    bool hash = *p == '#';
    if (hash || StrLib::length(p) >= 8) {
        char const* q = hash ? p + 1 : p;
        struct Form {
            char const* format;
            int fields;
        };
        static constexpr Form forms[] = {
            {"%4d-%2d-%2dT%2d:%2d:%f%n", 6}, {"%4d%2d%2d_%2d%2d%f%n", 6}, {"%4d%2d%2d_%2d%2d%n", 5},
            {"%4d%2d%2d_%2d%n", 4},          {"%4d%2d%2d%2d%2d%f%n", 6},  {"%4d%2d%2d%2d%2d%n", 5},
            {"%4d%2d%2d%2d%n", 4},           {"%4d%2d%2d%n", 3},
        };
        // Forms with more fields come before their shorter versions, so minutes are not left
        // unread. "202207140630" fails the digit form with seconds, as nothing is left for %f, and
        // fits the next one with five fields.
        for (auto const& f : forms) {
            int year = 1980, month = 1, day = 1, hour = 0, minute = 0, used = -1;
            float second = 0.0f;
            int n;
            if (f.fields == 6)
                n = std::sscanf(q, f.format, &year, &month, &day, &hour, &minute, &second, &used);
            else if (f.fields == 5)
                n = std::sscanf(q, f.format, &year, &month, &day, &hour, &minute, &used);
            else if (f.fields == 4)
                n = std::sscanf(q, f.format, &year, &month, &day, &hour, &used);
            else
                n = std::sscanf(q, f.format, &year, &month, &day, &used);
            // sscanf() does not count %n, so used tells whether the form matched to its end and
            // how far p must move.
            if (n == f.fields && used > 0) {
                base.set(year, month, day, hour, minute, second);
                base.set(base.getSeconds());
                p = q + used;
                return true;
            }
        }
        // After a '#' a date is required: p moves past the sign and the base stays unset instead
        // of falling back to the current time.
        if (hash) {
            p = q;
            return false;
        }
        // A long request that is not a date (la#1000, +1d-12l#48) counts from now as a short
        // one does.
    }
    if (Vyk::init_time != M) {
        base.set(Vyk::init_time);
    } else if (lateDate.isSet()) {
        base = lateDate;
    } else if (char const* env = std::getenv("vykcurtime")) {
        DateVal v;
        // Year and month are the least that will do. "202207" becomes 1 July 2022 00:00; a shorter
        // text leaves the base unset.
        if (readDigitDate(env, v) >= 2) {
            if (v.day == M)
                v.day = 1;
            if (v.hour == M)
                v.hour = 0;
            if (v.minute == M)
                v.minute = 0;
            v.second = 0.0f;
            base.set(v);
            base.set(base.getSeconds());
        }
    } else {
        base.set();
    }
    return base.isSet();
}

// Moves the base back to the latest time that has the given fields. Month, day, hour and minute
// are handled in this order because each step compares with the base as the coarser ones left it.
// With a base of 5 March and day 20, the base goes back a month and becomes 20 February.
int NameConv::applyFixDate(Date& base) const {
    if (!base.isSet())
        return 0;
    DateVal const& f = fixDate;
    if (f.year != M && f.year > 0 && f.month >= 1 && f.month <= 12 && f.day >= 1 && f.day <= 31) {
        // A whole date of the archive (#YYYYMMDDHH) is that day of that year, not the latest
        // such day before now; a missing hour or minute is the end of the day or hour given,
        // so that the latest file of it is found.
        bool hour = f.hour >= 0 && f.hour <= 23;
        bool minute = f.minute >= 0 && f.minute <= 59;
        base.set(f.year, f.month, f.day, hour ? f.hour : 23, minute ? f.minute : 59, 0.0f);
        base.set(base.getSeconds());
        return 1;
    }
    if (f.month != M && f.month >= 1 && f.month <= 12) {
        if (f.month > base.month)
            base.addYears(-1);
        base.setMonth(f.month);
    }
    if (f.day != M && f.day >= 1 && f.day <= 31) {
        if (f.day > base.day)
            base.addMonths(-1);
        base.setDay(f.day);
    }
    base.set(base.getSeconds());
    if (f.hour != M && f.hour >= 0 && f.hour <= 23) {
        // Hour 18 asked for at 10:00 is 18:00 of the day before.
        if (f.hour > base.hour)
            base.addDays(-1);
        base.setHour(f.hour);
    } else if (f.hour != M && f.hour < 0) {
        // A negative hour is a cycle length: -6 at 17:00 goes back to 12:00.
        base.setHour(base.hour - base.hour % -f.hour);
    }
    if (f.minute != M && f.minute >= 0 && f.minute <= 59) {
        if (f.minute > base.minute)
            base.addHours(-1);
        base.setMinute(f.minute);
    } else if (f.minute != M && f.minute < 0) {
        // Likewise -15 at minute 44 gives minute 30.
        base.setMinute(base.minute - base.minute % -f.minute);
    }
    base.set(base.getSeconds());
    return 1;
}

// Tries up to limit times in each directory, one template step apart, and stops at the first
// acceptable file. At 12:00 with an hourly template, backward and limit 3, it tries 12, 11 and 10.
// On return `at` holds the date of the last name composed, found or not.
int NameConv::searchLatest(char const* rest, int sign, int limit, Date& at) {
    // Without a time step every candidate would be the same name.
    int64_t by = step > 0 && step != M ? int64_t(sign) * step : 0;
    String name;
    bool found = false;
    pathCount = 1;
    for (pathIndex = 0; pathIndex < pathCount && !found;) {
        // `at` is unchanged until the end, so each directory starts again from the time asked for.
        int64_t s = at.getSeconds();
        Date d;
        for (int k = 0; k < limit; k++) {
            if (s != M)
                d.set(s);
            pathExists = true;
            if (!compose(d, 0, name))
                break;
            long long size = FileTool::getSize(name.get());
            Vyk::outDebug(3, "LATE:%d %d %d %d %d\n", d.year, d.month, d.day, d.hour, d.minute);
            Vyk::outDebug(3, "LATE: %s %d %lld %lld\n", name.get(), output ? 1 : 0,
                          static_cast<long long>(minSize), size);
            // When the directory part does not exist, further times are not tried under this
            // entry.
            if (!pathExists)
                break;
            if (accepted(name.get(), output, minSize)) {
                found = true;
                break;
            }
            if (by == 0 || s == M)
                break;
            s += by;
        }
        // After a find the index stays on that directory for the final encode(); after a failure
        // it ends at pathCount.
        if (!found)
            pathIndex++;
    }
    at = lastDate;
    Vyk::outDebug(3, "LATEST+: %s %s %d %lld\n", rest, name.get(), pathIndex,
                  static_cast<long long>(at.getSeconds()));
    return found ? 1 : 0;
}

// Works through a request from left to right: an optional '>', a date, an offset, 'la' with an
// optional '#' count, and a last offset. "3-la" searches backward from three hours ago; "la-6"
// finds the latest file and then goes six hours before it. A null request means "la".
bool NameConv::setLatest(char const* spec, NameConvFile& result) {
    result.init();
    char const* p = spec ? spec : "la";
    if (*p == '>') {
        // The flag stays on for later calls until setOutput() or initParam() changes it.
        output = true;
        p++;
    }
    // The text is taken as the file name itself; neither template nor date is used.
    if (*p == '@') {
        result.setFilename(p + 1);
        result.setHdrFilename("");
        return true;
    }
    Date w;
    baseDate(p, w);
    applyFixDate(w);
    pathCount = 1;
    pathIndex = 0;

    int sign = readSign(p);
    if (std::isdigit(static_cast<unsigned char>(*p)) || !*p) {
        int64_t off = readOffset(p);
        if (w.isSet())
            w.set(moveSeconds(w.getSeconds(), sign * off));
        // Nothing follows the time, so the request is for the file of that time; taking lastDate
        // cuts w to the start of that file's period.
        if (!*p) {
            tryPaths(w);
            w = lastDate;
        }
        sign = readSign(p);
    }
    if (*p == 'l' || *p == 'L') {
        p++;
        if (*p == 'a' || *p == 'A')
            p++;
        int64_t limit = lateLimit;
        // Widens the search to span minTime minutes: 120 minutes with a step of 600 seconds need
        // 13 names, counting the first.
        if (minTime != M && step > 0) {
            int64_t wide = int64_t(minTime) * 60 / step + 1;
            if (wide > limit)
                limit = wide;
        }
        if (*p == '#') {
            p++;
            // An explicit count replaces the limit, including the widened one.
            limit = readNumber(p);
            Vyk::outDebug(4, "LATE LIMIT: %d\n", static_cast<int>(limit));
        }
        // At least one name is tried, and the upper bound keeps a large count from running on.
        if (limit < 1)
            limit = 1;
        if (limit > MAX_LATE_LIMIT)
            limit = MAX_LATE_LIMIT;
        searchLatest(p, sign, static_cast<int>(limit), w);
        sign = readSign(p);
    }
    // An offset after the search counts from the file found, not from the starting time.
    if (std::isdigit(static_cast<unsigned char>(*p))) {
        int64_t off = readOffset(p);
        if (w.isSet())
            w.set(moveSeconds(w.getSeconds(), sign * off));
    }
    // A failed search leaves the index past the list; the first directory is used so that a name
    // still comes back.
    if (pathIndex >= pathCount)
        pathIndex = 0;

    String name, hdr;
    result.setType(format);
    // The name is composed again because w may have moved since the search, so the file returned
    // need not exist.
    encode(w, 0, name);
    Date fileDate = lastDate;
    encode(w, 1, hdr);
    lastDate = fileDate;
    result.setFilename(name);
    result.setDate(lastDate);
    result.setOffset(step);
    result.setHdrFilename(hdr);
    return true;
}

int NameConv::getDate(Date& out) const {
    out = lastDate;
    return 1;
}

// Null clears the path, so the directory settings apply again. "+name", "res=name" and "res:name"
// take the value of a setting; if it has none, the old path stays and the result is false.
bool NameConv::setPath(char const* text) {
    if (!text) {
        path.clear();
        return true;
    }
    char const* setting = nullptr;
    if (text[0] == '+')
        setting = text + 1;
    else if (StrLib::equal(text, "res=", 4) || StrLib::equal(text, "res:", 4))
        setting = text + 4;
    if (!setting) {
        path.copy(text);
        return true;
    }
    char const* value = Vyk::resrc.get(setting);
    if (!value)
        return false;
    path.copy(value);
    return true;
}

bool NameConv::setPath(String const& text) { return setPath(text.get()); }

char const* NameConv::getPath() const { return path.get(); }

char const* NameConv::getFile() const { return file; }

char const* NameConv::getHeader() const { return header; }

char const* NameConv::getFormat() const { return format; }

char const* NameConv::getParams() const { return params; }

int NameConv::getOffset() const { return step; }

int64_t NameConv::getMinSize() const { return minSize; }

int NameConv::getMinTime() const { return minTime; }

int NameConv::getForeHour() const { return foreHour; }

int NameConv::setForeHour(int hour) {
    foreHour = hour;
    return 1;
}

int NameConv::getPathIndex() const { return pathIndex; }

bool NameConv::getPathExists() const { return pathExists; }

int NameConv::setExt(char const* e) { return StrLib::copy(ext, sizeof ext, e); }

char const* NameConv::getExt() const { return ext; }

// The first match wins when a letter was stored twice.
int NameConv::keyIndex(char letter) const {
    for (int i = 0; i < numKeys; i++)
        if (keyLetters[i] == letter)
            return i;
    return -1;
}

// Adds a pair without looking for the same letter, unlike setKeyValue(), which replaces the value
// in place. Both refuse a new letter when the table is full.
bool NameConv::setKey(char letter, char const* value) {
    if (numKeys >= MAX_KEYS)
        return false;
    keyLetters[numKeys] = letter;
    StrLib::copy(keyValues[numKeys], KEY_SIZE, value ? value : "");
    numKeys++;
    return true;
}

bool NameConv::setKeyValue(char letter, char const* value, int n) {
    int i = keyIndex(letter);
    if (i < 0) {
        if (numKeys >= MAX_KEYS)
            return false;
        i = numKeys++;
        keyLetters[i] = letter;
    }
    StrLib::copy(keyValues[i], KEY_SIZE, value, n);
    return true;
}

// An unknown letter gives an empty text rather than null, so callers can test its first character.
char const* NameConv::getKey(char letter) const {
    int i = keyIndex(letter);
    return i < 0 ? "" : keyValues[i];
}

int NameConv::getNumKeys() const { return numKeys; }

int NameConv::setOutput(bool out) {
    output = out;
    return 1;
}

bool NameConv::getOutput() const { return output; }

// The value is not checked here; setLatest() brings it into range when it is used.
int NameConv::setLateLimit(int n) {
    lateLimit = n;
    return 1;
}

int NameConv::getLateLimit() const { return lateLimit; }

// Stands in for the current time in baseDate() when Vyk::init_time is missing.
int NameConv::setLateDate(Date const& date) {
    lateDate = date;
    return 1;
}

Date const& NameConv::getLateDate() const { return lateDate; }

int NameConv::setFixDate(DateVal const& fix) {
    fixDate = fix;
    return 1;
}

// The length and punctuation of the text decide which fields it gives; applyFixDate() later
// applies them. The old fields are cleared first, so those not named are missing, and a null or
// empty text removes the fix date.
bool NameConv::setFixDate(char const* text) {
    fixDate.init();
    if (!StrLib::valid(text))
        return false;
    DateVal& f = fixDate;
    int len = StrLib::length(text);
    bool colon = std::strchr(text, ':') != nullptr;
    bool digitFirst = std::isdigit(static_cast<unsigned char>(text[0]));
    if (text[0] == '#') {
        readDigitDate(text, f);
    } else if ((len == 8 || len == 10) && StrLib::isNum(text)) {
        // An hour of the archive written without its "#" (2022071400, or 22071400 with its
        // century as two-digit years are read everywhere) is that hour, not an hour count of
        // eight digits.
        char full[16];
        // For 22071400 the full year of 22 is divided by 100 and put in front; if that is 20, the
        // text becomes 2022071400.
        if (len == 8)
            std::snprintf(full, sizeof full, "%d%s",
                          DateVal::fullYear((text[0] - '0') * 10 + text[1] - '0') / 100, text);
        else
            StrLib::copy(full, sizeof full, text);
        readDigitDate(full, f);
    } else if (len == 6 && !colon) {
        // Six digits are month, day and hour: 071412 is 14 July, 12 hours.
        std::sscanf(text, "%2d%2d%2d", &f.month, &f.day, &f.hour);
    } else if (len == 4 && digitFirst && !colon) {
        // Four digits are day and hour, not hour and minute: 1412 is day 14, hour 12.
        std::sscanf(text, "%2d%2d", &f.day, &f.hour);
    } else if (len == 3 && digitFirst && !colon) {
        // Three digits have a one-digit day: 312 is day 3, hour 12.
        std::sscanf(text, "%1d%2d", &f.day, &f.hour);
    } else if (std::strchr(text, 'd')) {
        std::sscanf(text, "%dd%d:%d", &f.day, &f.hour, &f.minute);
    } else if (text[0] == ':') {
        std::sscanf(text, ":%d", &f.minute);
    } else if (text[0] == '-' && text[1] == ':') {
        // The sign stands before the colon and is not part of the number, so it is applied
        // afterwards: "-:15" gives -15, a cycle of 15 minutes.
        if (std::sscanf(text, "-:%d", &f.minute) == 1)
            f.minute = -f.minute;
    } else {
        std::sscanf(text, "%d:%d", &f.hour, &f.minute);
        // "-0" is read as 0 and loses its sign, so the minutes take it: "-0:15" also gives a cycle
        // of 15 minutes.
        if (text[0] == '-' && f.hour == 0 && f.minute != M)
            f.minute = -f.minute;
    }
    return true;
}

DateVal const& NameConv::getFixDate() const { return fixDate; }

// One text is refilled for each line. The date prints itself, so its label is written separately
// before it.
int NameConv::print() const {
    String line(256);
    Vyk::print("NameConv\n");
    line.printf("  File: %s\n", file);
    Vyk::print(line.get());
    line.printf("  Header: %s\n", header);
    Vyk::print(line.get());
    line.printf("  Extension: %s\n", ext);
    Vyk::print(line.get());
    for (int i = 0; i < numKeys; i++) {
        line.printf("  Key: %c = %s\n", keyLetters[i], keyValues[i]);
        Vyk::print(line.get());
    }
    line.printf("  Path: %s\n", path.get());
    Vyk::print(line.get());
    Vyk::print("  Date: ");
    lastDate.print();
    line.printf("  Min size: %lld\n", static_cast<long long>(minSize));
    Vyk::print(line.get());
    line.printf("  Min time: %d\n", minTime);
    Vyk::print(line.get());
    line.printf("  Offset: %d\n", step);
    Vyk::print(line.get());
    line.printf("  File format: %s\n", format);
    Vyk::print(line.get());
    line.printf("  Fore time: %d\n", foreHour);
    Vyk::print(line.get());
    line.printf("  Params: %s\n", params);
    Vyk::print(line.get());
    return 1;
}

} // namespace VYK
