/*
 * Files the products of a WMO stream as a table of entries directs, to files or commands, and
 * sends notices of them. For each product, process collects the start text, heading and identifier
 * until the fourth record, where classify picks the matching entries, opens their outputs and
 * writes the first lines. Later records go to the outputs that are open, until endProduct checks,
 * indexes and announces them. The heading, the identifier and the state of each table entry are
 * shared by these steps, so their order matters. Words from the product are reduced before they
 * enter a file name or a command.
 */
#include "surface/WmoIngest.h"

#include "core/DateTool.h"
#include "core/File.h"
#include "core/FileTool.h"
#include "core/NameConv.h"
#include "core/StrLib.h"
#include "core/Strings.h"
#include "core/Tools.h"
#include "core/Vyk.h"
#include "fields/GribPDB.h"
#include "surface/Pan.h"
#include "surface/Product.h"
#include "surface/WmoData.h"
#include "surface/WmoFile.h"
#include "surface/WmoParse.h"

#include <algorithm>
#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

namespace VYK {

namespace {

constexpr int LINE_SIZE = 300;
constexpr int LOG_TEXT_SIZE = 200;
constexpr int HEADER_NAME_SIZE = 200;
constexpr int SETTING_NAME_SIZE = 201;
// Words of a pipe command beyond this number are dropped.
constexpr int MAX_ARGS = 64;
constexpr int IDLE_SECONDS = 10;
constexpr unsigned char ETX = 0x03;

// The settings that single-letter escapes of a name template stand for.
struct PathEscape {
    char letter;
    char const* setting;
};
PathEscape const pathEscapes[] = {
    {'C', "con_path"},   {'D', "data_path"}, {'F', "file_path"}, {'G', "grid_path"}, {'I', "image_path"},
    {'M', "model_path"}, {'R', "raw_path"},  {'S', "sat_path"},  {'T', "text_path"}, {'W', "watch_path"},
};

// The items of a parameter text each without the white space that ends it (a text written in a
// product file or on a command line may pad its words), joined again.
std::string trimmedItems(char const* text) {
    Strings list(text ? text : "", ',');
    std::string out;
    for (int i = 0; i < list.getNum(); i++) {
        char item[LINE_SIZE];
        StrLib::copy(item, sizeof item, list.getString(i));
        StrLib::trimWS(item);
        if (i > 0)
            out += ',';
        out += item;
    }
    return out;
}

// Null for a letter outside the table lets expand go on to its remaining forms.
char const* pathSetting(char letter) {
    for (PathEscape const& e : pathEscapes)
        if (e.letter == letter)
            return e.setting;
    return nullptr;
}

// A word of a product that goes into a name or a command keeps only letters, digits, "_" and
// "-": the feed decides what the heading says, and a ";", a "$(" or a "/" from it must never
// change which file is written or what runs.
std::string reduce(char const* word) {
    std::string out;
    for (char const* p = word; *p; p++)
        if (std::isalnum(static_cast<unsigned char>(*p)) || *p == '_' || *p == '-')
            out += *p;
    return out;
}

// Nor may it begin with "-": a command would take "-rf" from the feed as an option.
std::string noOption(std::string word) {
    if (!word.empty() && word[0] == '-')
        word[0] = '_';
    return word;
}

// Characters a to b (counted from 1) of a heading or identifier word; a form that names no
// usable range gives the whole word.
std::string selectChars(std::string const& word, int n, bool wide) {
    if (n <= 0)
        return word;
    int a = 0, b = 0;
    // Two digits are first and last character: 14 takes "SAUS" from "SAUS70". A single digit, or a
    // form such as 20 whose end lies before its start, leaves the word whole.
    if (n >= 10 && n <= 99) {
        a = n / 10;
        b = n % 10;
    } else if (wide && n >= 100 && n <= 9999) {
        // The last two digits are the end, so that it can pass 9: 110 takes characters 1 to 10,
        // and 1012 takes 10 to 12.
        a = n / 100;
        b = n % 100;
    }
    if (a < 1 || b < a)
        return word;
    // A start behind the word gives nothing, while an end behind it is clipped: 48 on "KWBC" gives
    // "C".
    if (a > static_cast<int>(word.size()))
        return "";
    return word.substr(a - 1, std::min<size_t>(b - a + 1, word.size() - (a - 1)));
}

std::string lower(std::string s) {
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// A date letter's value, rounded down to a multiple of n when n is given.
bool dateEscape(char letter, int n, Date const& date, std::string& out) {
    DateVal v = date.get();
    // With n of 6, hour 17 becomes 12 and hour 5 becomes 0, which groups files by six-hour
    // periods. An n of 0 leaves the value as it is.
    auto round = [n](int value) { return n > 0 ? value - value % n : value; };
    char text[16] = "";
    switch (letter) {
    case 'Y':
        std::snprintf(text, sizeof text, "%4.4d", round(v.year));
        break;
    case 'y':
        std::snprintf(text, sizeof text, "%2.2d", round(v.year % 100));
        break;
    case 'm':
        std::snprintf(text, sizeof text, "%2.2d", round(v.month));
        break;
    case 'd':
        std::snprintf(text, sizeof text, "%2.2d", round(v.day));
        break;
    case 'h':
        std::snprintf(text, sizeof text, "%2.2d", round(v.hour));
        break;
    case 'n':
        std::snprintf(text, sizeof text, "%2.2d", round(v.minute));
        break;
    case 'j': {
        // Rounding can bring a day or month down to 0, which no calendar has: day 3 with n of 5
        // gives 0 and is raised to 1.
        int day = std::max(1, round(v.day));
        std::snprintf(text, sizeof text, "%3.3d", Date::getJulian(v.year, v.month, day));
        break;
    }
    case 'b': {
        char const* name = DateTool::getMonthLower(std::max(1, round(v.month)));
        std::snprintf(text, sizeof text, "%3.3s", name ? name : "");
        break;
    }
    default:
        // Not a date letter: out is left untouched and the caller tries the other escapes.
        return false;
    }
    out = text;
    return true;
}

std::string settingOr(char const* name) {
    char const* value = name ? Vyk::resrc.get(name) : nullptr;
    // An unset name gives the current directory, so "%R/x" becomes "./x" instead of a path from
    // the root.
    return value ? value : ".";
}

// Whether the part of an expanded name after its template's fixed directory holds a "." or
// ".." component (a step out of that directory).
bool leavesDirectory(char const* templ, char const* name) {
    char const* escape = std::strchr(templ, '%');
    size_t fixed = escape ? static_cast<size_t>(escape - templ) : std::strlen(templ);
    // Backs up to the last slash ahead of the first escape. For "out/ab%pT" only "out/" is fixed;
    // the "ab" is checked together with the word that follows it, as they form one component.
    while (fixed > 0 && templ[fixed - 1] != '/')
        fixed--;
    if (std::strncmp(templ, name, fixed) != 0)
        return true;
    std::string rest(name + fixed);
    size_t at = 0;
    while (at <= rest.size()) {
        size_t slash = rest.find('/', at);
        std::string part = rest.substr(at, slash == std::string::npos ? std::string::npos : slash - at);
        if (part == "." || part == "..")
            return true;
        if (slash == std::string::npos)
            break;
        at = slash + 1;
    }
    return false;
}

// Notice fields are separated by "|" and notices are one line: neither may come from a product.
std::string noticeField(char const* text) {
    std::string out(text ? text : "");
    for (char& c : out)
        if (c == '|' || static_cast<unsigned char>(c) < 32 || static_cast<unsigned char>(c) == 127)
            c = '_';
    return out;
}

} // namespace

WmoIngest::WmoIngest()
    : running(0), products(new Product[MAX_PRODUCTS]), numProducts(0), pans(new Pan[MAX_PANS]), numPans(0) {
    // init closes as many notice destinations as numPans says, so the count has to be 0 before
    // this first call.
    init();
}

WmoIngest::~WmoIngest() { close(); }

int WmoIngest::init() {
    running = 0;
    lastActivity.set();
    heading[0] = identifier[0] = 0;
    numProducts = 0;
    for (int i = 0; i < numPans; i++)
        pans[i].close();
    numPans = 0;
    noticeId = -1;
    failures = 0;
    binaryKind = TEXT;
    raw = 0;
    seqCheck = 1;
    quitOnGap = 0;
    startText[0] = 0;
    prevSequence = -1;
    sequence = 0;
    productSelected = false;
    logWarned = false;
    prodFile.copy(Vyk::resrc.get("prod_file", "ingest.prd"));
    logFile.copy(Vyk::resrc.get("log_file", "ingest.log"));
    // Read last, so that its words override the file names and switches set above.
    if (char const* param = Vyk::resrc.get("parameter"))
        setParam(param);
    return 1;
}

int WmoIngest::setProdFile(char const* name) {
    prodFile.copy(name ? name : "");
    return 1;
}

int WmoIngest::setLogFile(char const* name) {
    logFile.copy(name ? name : "");
    logWarned = false;
    return 1;
}

// The quit word acts only while sequence numbers are checked, so noseq turns both off.
ParamWord<WmoIngest> const WmoIngest::WORDS[] = {
    {"logfile", 7, WordCase::ANY, [](WmoIngest& w, char const* i) { w.setLogFile(ParamWords::value(i)); }},
    {"prodfile", 8, WordCase::ANY, [](WmoIngest& w, char const* i) { w.setProdFile(ParamWords::value(i)); }},
    {"pan_id", 6, WordCase::ANY,
     [](WmoIngest& w, char const* i) {
         // The number starts behind the seven characters of "pan_id=". An id given here takes
         // precedence over an "id=" in the products file, which is used only while noticeId is
         // still negative.
         if (StrLib::length(i) > 7)
             w.noticeId = std::atoi(i + 7);
     }},
    {"raw", 0, WordCase::ANY, [](WmoIngest& w, char const*) { w.raw = 1; }},
    {"noseq", 0, WordCase::ANY, [](WmoIngest& w, char const*) { w.seqCheck = 0; }},
    {"quit", 0, WordCase::ANY, [](WmoIngest& w, char const*) { w.quitOnGap = 1; }},
};

int WmoIngest::setParam(char const* items) {
    std::string text = trimmedItems(items);
    ParamWords words(text.c_str());
    return readParam(words);
}

int WmoIngest::readParam(ParamWords& words) { return words.read(WORDS, *this); }

int WmoIngest::readProdFile() { return readProdFile(prodFile.get()); }

int WmoIngest::readProdFile(char const* name) {
    // Without a usable name, or when the file cannot be opened, the table stays as it was. Only
    // after a successful open are the old entries closed and replaced.
    if (!StrLib::valid(name) || StrLib::iequal(name, "none"))
        return 0;
    String path;
    FileTool::addPath(Vyk::getDatabasePath(), name, path);
    File f;
    if (!f.openPlain(path.get(), "r")) {
        Vyk::outMessage(Vyk::WARN, "  Product file not found, will only display data\n");
        return 0;
    }
    printLog("Reading products file: %s", path.get());
    for (int i = 0; i < numProducts; i++)
        products[i].closeOutput();
    numProducts = 0;
    char line[LINE_SIZE];
    int n;
    while ((n = f.getLine(line, sizeof line)) > 0) {
        // A last line without a newline is also taken as not whole; the loop then finds nothing
        // more to skip and the line is still parsed.
        bool whole = line[n - 1] == '\n';
        // The rest of an overlong line must not be read as entries of its own.
        if (!whole) {
            char rest[LINE_SIZE];
            int m;
            while ((m = f.getLine(rest, sizeof rest)) > 0 && rest[m - 1] != '\n')
                ;
        }
        StrLib::trimWS(line);
        if (!line[0] || line[0] == '#')
            continue;
        if (StrLib::equal(line, "@PAN", 4))
            addPans(line);
        else
            parseEntry(line);
    }
    return 1;
}

int WmoIngest::addPans(char const* line) {
    // Skips "@PAN" and the one character behind it; a line with nothing further adds no
    // destination.
    char const* p = StrLib::length(line) > 5 ? line + 5 : "";
    Strings words;
    words.set(p);
    for (int i = 0; i < words.getNum(); i++) {
        char const* w = words.getString(i);
        if (!StrLib::valid(w))
            continue;
        if (StrLib::iequal(w, "id=", 3)) {
            if (noticeId < 0)
                noticeId = std::atoi(w + 3);
            continue;
        }
        if (numPans >= MAX_PANS) {
            Vyk::outWarning("WmoIngest: more than %d notice destinations, ignored: %s\n", MAX_PANS, w);
            continue;
        }
        // The place in this table selects the bit of an entry's panMask that notify tests, so the
        // order of the destinations in the file matters.
        pans[numPans++].set(w);
    }
    return 1;
}

int WmoIngest::parseEntry(char const* line) {
    if (numProducts >= MAX_PRODUCTS)
        return 0;
    char pattern[Product::PATTERN_SIZE] = "";
    char control[Product::CONTROL_SIZE] = "";
    char rest[251] = "";
    // Only the pattern is required; control and rest stay empty when absent. Each width must stay
    // at least one below the size of its buffer. A pattern of more than 39 characters would run
    // over into the control field.
    if (std::sscanf(line, "%39s %9s %250[^\n]", pattern, control, rest) < 1)
        return 0;
    Product& p = products[numProducts++];
    // The slot may have served an earlier table, so its output is closed before init clears the
    // fields.
    p.closeOutput();
    p.init();
    StrLib::copy(p.pattern, sizeof p.pattern, pattern);
    p.setControl(control);
    StrLib::trimWS(rest);
    p.setRest(rest);
    return 1;
}

int WmoIngest::setHeading(char const* h, char const* id) {
    StrLib::copy(heading, sizeof heading, h ? h : "");
    StrLib::copy(identifier, sizeof identifier, id ? id : "");
    return 1;
}

// Tries every entry against the current heading and identifier, so one product can go to several
// outputs. An entry marked unique is taken only if none before it matched, which makes the order
// of the table count. The last "else" entry is used when nothing matched. The result is 1 for a
// match even if no entry ends up selected.
int WmoIngest::isSelected() {
    if (numProducts == 0)
        return 0;
    bool matched = false;
    int elseEntry = -1;
    for (int i = 0; i < numProducts; i++) {
        Product& p = products[i];
        p.selected = 0;
        if (StrLib::equal(p.pattern, "else")) {
            elseEntry = i;
            continue;
        }
        if (!WmoParse::compare(heading, identifier, p.pattern))
            continue;
        if (!(p.unique && matched))
            p.selected = 1;
        // Set for an excluding entry too: the product then counts as matched, which keeps it from
        // the "else" entry and from later unique ones, though it does not undo entries that were
        // already selected.
        matched = true;
        if (p.action == Product::EXCLUDE)
            p.selected = 0;
    }
    if (!matched && elseEntry >= 0) {
        products[elseEntry].selected = 2;
        return 1;
    }
    return matched ? 1 : 0;
}

int WmoIngest::setAction(char const* templ, int offset, char* out, int size) {
    bool safe = true;
    // Only the product words are checked here, not the path components as in safeName. The text is
    // filled in whether the result is 1 or 0.
    expand(templ, offset, out, size, safe, false);
    return safe ? 1 : 0;
}

// Builds a name from a template in which an escape is "%", optional digits, an optional "p" and a
// letter. The "p" chooses the product's own date or heading word over the current time or a
// setting. With neutral set, "S" stands in place of each setting's value, so that safeName can
// judge the rest alone.
int WmoIngest::expand(char const* templ, int offset, char* out, int size, bool& safe, bool neutral) {
    if (!out || size <= 0)
        return 0;
    out[0] = 0;
    safe = true;
    if (!templ)
        return 1;
    // The offset is in seconds and is taken off the present time: 3600 gives dates one hour back.
    Date base(Date::getCurrentSeconds() - offset);
    char words[4][10] = {"", "", "", ""};
    std::sscanf(heading, "%9s %9s %9s %9s", words[0], words[1], words[2], words[3]);
    // Mode 3 turns "/" into "-" before reduce runs. A word such as "A/B" thus becomes "A-B", where
    // reduce alone would make it "AB", the same as another word.
    for (auto& w : words)
        cleanLine(w, StrLib::length(w), 3);
    Date product = base;
    int day, hour, minute;
    // The third heading word gives day, hour and minute: "121530" is day 12, 15:30. Without three
    // numbers there, the product date stays equal to the base date.
    if (std::sscanf(words[2], "%2d%2d%2d", &day, &hour, &minute) == 3)
        product.adjustMinute(day, hour, minute);
    char idWord[11] = "";
    // Only the first word of the identifier is used. For a GRIB product labelled "GRIB1 S7 ..."
    // that is "GRIB1".
    std::sscanf(identifier, "%10s", idWord);
    cleanLine(idWord, StrLib::length(idWord), 3);

    // A product word enters the name only reduced; one that reduces to nothing (a ".." or a
    // punctuation-only word) makes the name unsafe rather than silently shorter.
    auto productWord = [&safe](char const* word, int n, bool wide, bool lowerCase) {
        std::string w = reduce(word);
        if (w.empty() && word[0])
            safe = false;
        // The leading "-" is replaced after the selection, because the selection can bring one to
        // the front: characters 2 to 3 of "A-B" are "-B", which becomes "_B".
        w = noOption(selectChars(w, n, wide));
        return lowerCase ? lower(w) : w;
    };

    std::string name;
    for (char const* p = templ; *p; p++) {
        if (*p != '%') {
            name += *p;
            continue;
        }
        p++;
        int n = 0, digits = 0;
        // Four digits are enough for the widest range form, and the limit keeps n at 9999 or
        // below. Further digits are passed over so that they don't end up as the escape letter.
        while (std::isdigit(static_cast<unsigned char>(*p)) && digits < 4) {
            n = n * 10 + (*p++ - '0');
            digits++;
        }
        while (std::isdigit(static_cast<unsigned char>(*p)))
            p++;
        bool prod = *p == 'p';
        if (prod)
            p++;
        char c = *p;
        if (!c)
            break;
        std::string value;
        // The order of the tests settles letters with two meanings: "%pT" is the first heading
        // word and "%T" the text_path setting, so the product forms come ahead of pathSetting. An
        // unknown letter stands for itself.
        if (c == '%')
            value = "%";
        else if (dateEscape(c, n, prod ? product : base, value))
            ;
        else if (prod && (c == 'T' || c == 't'))
            value = productWord(words[0], n, false, c == 't');
        else if (prod && (c == 'L' || c == 'l'))
            value = productWord(words[1], n, false, c == 'l');
        else if (c == 'E' || c == 'e')
            value = productWord(idWord, n, true, c == 'e');
        else if (char const* setting = pathSetting(c))
            value = neutral ? "S" : settingOr(setting);
        else if (c == '{') {
            char const* close = std::strchr(p + 1, '}');
            if (!close) {
                // Without a closing brace the rest of the template is taken literally, from the
                // brace on, and the expansion ends.
                name += p;
                break;
            }
            char settingName[SETTING_NAME_SIZE];
            StrLib::copy(settingName, sizeof settingName, p + 1, static_cast<int>(close - p - 1));
            value = neutral ? "S" : settingOr(settingName);
            p = close;
        } else
            value = std::string(1, c);
        name += value;
    }
    StrLib::copy(out, size, name.c_str());
    if (static_cast<int>(name.size()) >= size)
        Vyk::outWarning("WmoIngest: name cut at %d characters: %s\n", size - 1, out);
    return 1;
}

// A name is checked with the settings' values left out: what the site configured may hold
// "." or "..", only the parts the product and the template give may not.
bool WmoIngest::safeName(char const* templ, int offset, char* out, int size) {
    bool safe = true, checked = true;
    expand(templ, offset, out, size, safe, false);
    char check[Product::FILE_SIZE];
    expand(templ, offset, check, sizeof check, checked, true);
    // A template "%R/../x" becomes "S/../x" and is refused. In "../raw/%pT" the dots lie in the
    // fixed directory ahead of the first escape, which the check passes over.
    return safe && checked && !leavesDirectory(templ, check);
}

int WmoIngest::openPipe(Product& p) {
    // The template is split into words before any is expanded, so a product word or a setting with
    // a blank in it remains part of one argument.
    Strings words;
    words.set(p.fileTemplate);
    std::vector<std::string> args;
    bool safe = true;
    for (int i = 0; i < words.getNum() && i < MAX_ARGS; i++) {
        char arg[Product::FILE_SIZE];
        bool ok = true;
        expand(words.getString(i), p.offset, arg, sizeof arg, ok, false);
        safe = safe && ok;
        args.emplace_back(arg);
    }
    // The command's own name serves as the file name in notices and in messages about this output.
    StrLib::copy(p.filename, sizeof p.filename, args.empty() ? "" : args[0].c_str());
    if (args.empty())
        return 0;
    if (!safe) {
        printLog("Unsafe product words, not piped: %s / %s", heading, identifier);
        return 0;
    }
    // Holds pointers into the strings of args, which must therefore stay unchanged and alive until
    // openPipe returns. The null at the end marks where the list stops.
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(&a[0]);
    argv.push_back(nullptr);
    Vyk::outMessage(Vyk::OUT2, "  Pipe to: %s\n", p.fileTemplate);
    if (!p.openPipe(argv.data())) {
        failures++;
        printLog("Unable to pipe to: %s", p.fileTemplate);
    }
    return 1;
}

int WmoIngest::action() {
    for (int i = 0; i < numProducts; i++) {
        Product& p = products[i];
        if (!p.selected)
            continue;
        p.closeOutput();
        if (Vyk::isDebug(3)) {
            Vyk::printf("Selected[%d]: ", i);
            p.print();
        }
        if (p.action == Product::PIPE) {
            openPipe(p);
            continue;
        }
        if (p.action != Product::APPEND && p.action != Product::WRITE)
            continue;
        bool safe = safeName(p.fileTemplate, p.offset, p.filename, sizeof p.filename);
        if (!safe) {
            // A refused name is logged and skipped without counting as a failure, so it does not
            // change the result of process.
            printLog("Unsafe product words, not filed: %s / %s [%s]", heading, identifier, p.filename);
            p.filename[0] = 0;
            continue;
        }
        // An entry without a file template expands to an empty name: it matches, but files
        // nothing.
        if (!p.filename[0])
            continue;
        bool append = p.action == Product::APPEND;
        if (!p.output.openPlain(p.filename, append ? "a" : "w")) {
            failures++;
            printLog(append ? "Unable to append to: %s" : "Unable to write to: %s", p.filename);
            continue;
        }
        Vyk::outMessage(Vyk::OUT2, append ? "  Append to: %s\n" : "  Write to: %s\n", p.filename);
        if (!append)
            continue;
        // Where a file opened for appending stands before its first write differs between systems.
        // saveHeader takes the position as the product's start, and endProduct cuts the file back
        // to it after a failure; a 0 here would cost all earlier products.
        p.output.seek(0, SEEK_END);
        char headerName[HEADER_NAME_SIZE];
        // The product is still filed when only the index name is refused.
        if (!safeName(p.headerTemplate, p.offset, headerName, sizeof headerName)) {
            printLog("Unsafe product words, no header index: %s / %s", heading, identifier);
            continue;
        }
        if (headerName[0] && p.header.openPlain(headerName, "a"))
            Vyk::outMessage(Vyk::DEBUG1, "Header file: %s\n", headerName);
    }
    return 1;
}

// The index line of a product is written when the product is filed whole (endProduct).
int WmoIngest::saveHeader(char const* start, char const* h, char const* id) {
    (void)id;
    for (int i = 0; i < numProducts; i++) {
        Product& p = products[i];
        if (!p.isOpen())
            continue;
        // Taken before the first write, so that the index points at the separator or start line,
        // and taking back a failed product removes that line as well.
        p.start = p.position();
        if (raw || p.raw) {
            p.write(reinterpret_cast<unsigned char const*>(start ? start : ""), StrLib::length(start));
        } else {
            char line[TEXT_SIZE + 16];
            int n = std::snprintf(line, sizeof line, "** %s ***\n", h ? h : "");
            // snprintf returns the length the full line would have had, so the count is limited to
            // what the buffer really holds.
            p.write(reinterpret_cast<unsigned char const*>(line), std::min<int>(n, sizeof line - 1));
        }
    }
    return 1;
}

int WmoIngest::saveLine(unsigned char* data, int length) {
    if (length < 0) {
        printLog("Invalid size on save: %d [%s]", length, heading);
        return 0;
    }
    // The cleaned text is made once for all text outputs; the record itself stays as it came.
    char text[WmoData::DATA_SIZE + 1];
    // -1 means not cleaned yet. 0 is a valid result, as for a lone ETX, and must not cause a
    // second cleaning.
    int textLength = -1;
    for (int i = 0; i < numProducts; i++) {
        Product& p = products[i];
        if (!p.isOpen())
            continue;
        // One reason is enough to get the bytes unchanged: the whole ingest is raw, the product is
        // GRIB or BUFR, or the entry asks for it. Cleaning would drop bytes from binary data.
        if (!raw && binaryKind == TEXT && !p.raw && !p.binary) {
            if (textLength < 0) {
                int n = length;
                if (n > WmoData::DATA_SIZE) {
                    printLog("Invalid size on save: %d [%s]", length, heading);
                    n = WmoData::DATA_SIZE;
                }
                std::memcpy(text, data, static_cast<size_t>(n));
                textLength = cleanLine(text, n, 1);
            }
            p.write(reinterpret_cast<unsigned char const*>(text), textLength);
        } else {
            p.write(data, length);
        }
    }
    return 1;
}

int WmoIngest::sendPAN() {
    // Announces what the open outputs hold so far, without ending the product.
    for (int i = 0; i < numProducts; i++)
        if (products[i].isOpen())
            notify(products[i], products[i].position() - products[i].start);
    return 1;
}

// The arrival notices of one filed product of length bytes.
int WmoIngest::notify(Product& p, long long length) {
    if (numPans == 0 || p.panMask == 0)
        return 1;
    if (p.action != Product::WRITE && p.action != Product::APPEND && p.action != Product::PIPE)
        return 1;
    lastActivity.set();
    if (noticeId < 0)
        noticeId = 1;
    DateVal now = lastActivity.get();
    std::string head = noticeField(heading), id = noticeField(identifier), file = noticeField(p.filename);
    for (int d = 0; d < numPans; d++) {
        // Destinations 0 to 9 have a bit each, and those from 10 on share bit 0. A mask of 5 has
        // bits 0 and 2 set, so it reaches destinations 0 and 2 and also 10 and above.
        int bit = d < 10 ? d : 0;
        if (!(p.panMask & (1 << bit)))
            continue;
        Pan& pan = pans[d];
        // As long as its fields make it: a notice cut inside a field names another file.
        char stamp[32];
        std::snprintf(stamp, sizeof stamp, "%4.4d%2.2d%2.2d%2.2d%2.2d%2.2d", now.year, now.month, now.day,
                      now.hour, now.minute, static_cast<int>(now.second));
        std::string notice = "901|" + std::to_string(noticeId) + "|" + std::to_string(pan.sequence) + "|" +
                             stamp + "|" + head + " / " + id + "|" + file + "|" + std::to_string(p.start) +
                             "|" + std::to_string(length) + "|";
        // Each destination counts its own notices, from 999 back to 0. The number moves on whether
        // or not the send succeeds.
        pan.sequence = (pan.sequence + 1) % 1000;
        if (pan.kind == Pan::UDP && pan.sock > 0)
            Vyk::outDebug(4, "PAN: sendto %d %s %d -- %s\n", d, pan.destination, pan.port, notice.c_str());
        else if (pan.kind == Pan::FILE)
            Vyk::outDebug(4, "PAN: file %d %s -- %s\n", d, pan.destination, notice.c_str());
        pan.send(notice.c_str());
    }
    return 1;
}

// Ends the current product: each output that took all of it gets its index line and its
// notices; one that did not (a full disk, a command that quit) is logged, its part of the
// file taken back, and counted as failed, with no index line and no notice.
int WmoIngest::endProduct() {
    // Runs at an end record, at the next start line and at the end of the stream. When two of
    // these follow one another, the second finds no open output and does nothing.
    for (int i = 0; i < numProducts; i++) {
        Product& p = products[i];
        if (!p.isOpen())
            continue;
        // Measured before the closing newline is written, so a notice gives the length without it.
        long long length = p.position() - p.start;
        // file is false for a pipe, since nothing can be taken back from a command that has read
        // it.
        bool append = p.action == Product::APPEND, file = append || p.action == Product::WRITE;
        if (append && !(raw || p.raw))
            p.write(reinterpret_cast<unsigned char const*>("\n"), 1);
        if (!p.finishOutput()) {
            failures++;
            Vyk::outWarning("WmoIngest: unable to file %s / %s in %s\n", heading, identifier, p.filename);
            printLog("Unable to file: %s / %s [%s]", heading, identifier, p.filename);
            // A product half in a file is no product: what it wrote there is taken back.
            if (file && (append ? truncate(p.filename, p.start) : std::remove(p.filename)) != 0)
                printLog("Unable to take back: %s", p.filename);
            p.closeOutput();
            continue;
        }
        // Reached only after the output was finished successfully, so a failed product leaves no
        // index entry. The line holds the byte offset at which the product starts in the file.
        if (p.header.isOpen()) {
            p.header.printf("%7ld %s / %s\n", static_cast<long>(p.start), heading, identifier);
            if (!p.header.close())
                printLog("Unable to index: %s / %s [%s]", heading, identifier, p.filename);
        }
        notify(p, length);
        p.closeOutput();
    }
    return 1;
}

int WmoIngest::close() {
    // For an ingest that stops in the middle of a product: text files get their closing newline,
    // but no index line or notice is written. After a complete process run no output is open here.
    for (int i = 0; i < numProducts; i++) {
        Product& p = products[i];
        if (p.action == Product::APPEND && !(raw || p.raw) && p.output.isOpen())
            p.write(reinterpret_cast<unsigned char const*>("\n"), 1);
        p.closeOutput();
    }
    return 1;
}

// Works in place and returns the new length. The buffer needs one byte beyond length for the
// closing null. Mode 1 keeps newlines, mode 2 carriage returns too, and mode 0 neither; what is
// not kept is dropped, so "AB" with CR CR LF shrinks to "AB" and LF in mode 1. Mode 3 replaces
// instead and keeps the length: "A/B" and a tab become "A-Bx".
int WmoIngest::cleanLine(char* text, int length, int mode) {
    if (!text)
        return 0;
    if (length < 1) {
        text[0] = 0;
        return 0;
    }
    int n = 0;
    for (int i = 0; i < length; i++) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        bool printable = c >= ' ' && c <= '~';
        if (mode == 3) {
            text[n++] = c == '\n' ? '\n' : c == '/' ? '-' : printable ? static_cast<char>(c) : 'x';
            continue;
        }
        if (printable || (c == '\n' && mode >= 1) || (c == '\r' && mode == 2))
            text[n++] = static_cast<char>(c);
    }
    text[n] = 0;
    return n;
}

int WmoIngest::printLog(char const* format, ...) {
    if (logFile.length() == 0 || StrLib::iequal(logFile.get(), "none"))
        return 0;
    char text[LOG_TEXT_SIZE];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    // Writing to the log counts as activity, so it also restarts the idle time that terminate
    // measures.
    lastActivity.set();
    // The converter is kept between messages and rebuilt only when the log file name has changed.
    // The name itself is encoded anew for each message, so one that contains a date follows the
    // clock.
    if (!logConv || !StrLib::equal(logConvName.get(), logFile.get())) {
        logConv.reset(new NameConv(logFile.get()));
        logConvName.copy(logFile.get());
    }
    String name, path;
    logConv->encodeFile(lastActivity, name);
    FileTool::addOutPath(Vyk::resrc.get("file_path"), name.get(), path);
    File f;
    if (!f.openPlain(path.get(), "a")) {
        // Warns once, until setLogFile or init clears the flag; otherwise each message would
        // repeat the warning.
        if (!logWarned)
            Vyk::outWarning("WmoIngest: unable to open log file: %s\n", path.get());
        logWarned = true;
        return 1;
    }
    String stamp;
    lastActivity.toText("%y %b %d %H:%M:%S", stamp);
    f.printf("%s : %s\n", stamp.get(), text);
    f.close();
    return 1;
}

int WmoIngest::terminate() {
    // process looks at this flag only at a product's start or end, so a product under way is still
    // filed whole. When the stream has been quiet longer than the limit no such boundary may come,
    // and the program exits here.
    running = 0;
    Date now;
    now.set();
    if (now - lastActivity > IDLE_SECONDS) {
        printLog("Terminating ingest on idle");
        Vyk::exit(0);
    }
    return 1;
}

int WmoIngest::sequenceLine(unsigned char const* data, int length) {
    char text[16];
    int n = std::min(length, static_cast<int>(sizeof text) - 1);
    // The record has no closing null, which sscanf needs, so its first bytes are copied.
    std::memcpy(text, data, static_cast<size_t>(n));
    text[n] = 0;
    int number;
    if (std::sscanf(text, "%d", &number) != 1)
        return 0;
    sequence = number;
    // Numbers run from 1 to 999: 998 is followed by 999, and 999 by 1. The first number of a run
    // is accepted as it is, because prevSequence is still -1.
    if (seqCheck && prevSequence >= 0 && number != prevSequence % 999 + 1) {
        Vyk::outMessage(Vyk::WARN, "Sequence number gap: %d - %d\n", prevSequence, number);
        printLog("Sequence number gap: %d - %d", prevSequence, number);
        if (quitOnGap)
            Vyk::exit(1);
    }
    prevSequence = number;
    return 1;
}

// A GRIB product is named by its product header: edition, centre, model, grid, forecast
// time, level type, level and variable. Binary data cut the first record at any CR CR LF in
// them, so a short record is completed from the stream up to the bytes the header needs.
int WmoIngest::gribLabel(unsigned char* data, int& length) {
    // The eighth byte of a GRIB message is its edition. A record too short to hold it counts as 0
    // and is completed to the GRIB1 size.
    int edition = length >= 8 ? data[7] : 0;
    int want = edition == 2 ? GRIB2_HEAD : GRIB1_HEAD;
    // The last seven bytes are "7777" and CR CR LF when the message is already complete. Reading
    // on would then take bytes from the next product.
    bool ended = edition == 2 && length >= 7 && std::memcmp(data + length - 7, "777", 3) == 0;
    if (length < want && !ended && stream) {
        int got = stream->read(data + length, want - length);
        Vyk::outMessage(Vyk::OUT1, "Small PDB %d %d\n", length, got);
        // length belongs to the caller's record. The added bytes are gone from the stream, so they
        // reach the outputs only if the caller saves them with this new length.
        length += got > 0 ? got : 0;
        if (Vyk::isDebug(3))
            Tools::dumpHex(data, length);
    }
    GribPDB pdb;
    if (!pdb.decode(data, std::min(length, GRIB2_HEAD))) {
        // A header that cannot be decoded still gets a label with the edition, so that entries can
        // match on it.
        std::snprintf(identifier, sizeof identifier, "GRIB%d", edition);
        return 0;
    }
    std::snprintf(identifier, sizeof identifier, "GRIB%d S%d M%d G%d T%d L%d H%d V%d", edition, pdb.source,
                  pdb.model, pdb.grid, pdb.foreTime.toCode(), pdb.level.toTypeCode(), pdb.level.toLevelCode(),
                  pdb.var.toIndCode());
    return 1;
}

int WmoIngest::classify(unsigned char* data, int& length) {
    binaryKind = TEXT;
    // Comes before the selection, since the label written to identifier here is what the patterns
    // are compared with.
    if (length >= 4 && std::memcmp(data, "GRIB", 4) == 0) {
        gribLabel(data, length);
        binaryKind = GRIB;
    } else if (length >= 4 && std::memcmp(data, "BUFR", 4) == 0) {
        StrLib::copy(identifier, sizeof identifier, "BUFR");
        binaryKind = BUFR;
    }
    DateVal t = lastActivity.get();
    int second = static_cast<int>(t.second);
    if (isSelected()) {
        Vyk::outMessage(Vyk::OUT1, "** %3.3d %s / %.40s *** %2.2d:%2.2d:%2.2d\n", sequence, heading,
                        identifier, t.hour, t.minute, second);
        // These three depend on their order: action opens the outputs, saveHeader notes where the
        // product starts and writes its lead, and saveLine adds the record at hand.
        action();
        saveHeader(startText, heading, identifier);
        saveLine(data, length);
        productSelected = true;
    } else {
        Vyk::outMessage(Vyk::OUT1, "-- %3.3d %s / %.40s --- %2.2d:%2.2d:%2.2d\n", sequence, heading,
                        identifier, t.hour, t.minute, second);
        printLog("Unselected product: %s / %s", heading, identifier);
    }
    return 1;
}

int WmoIngest::process(char const* name) {
    // Entries already in the table are kept, and the products file is read only when there are
    // none.
    if (numProducts == 0)
        readProdFile();
    stream.reset(new WmoFile);
    if (!stream->open(name))
        return 0;
    Vyk::outMessage(Vyk::OUT1, "WmoIngest file: %s\n", name);
    printLog("Ingesting file: %s", name);
    if (stream->getPeer()[0])
        printLog("Feed connection from: %s", stream->getPeer());
    running = 1;
    failures = 0;
    prevSequence = -1;
    productSelected = false;
    startText[0] = 0;
    std::unique_ptr<WmoData> rec(new WmoData);
    auto lineText = [](WmoData const& r, int from, char* out, int size) {
        int n = std::max(0, std::min(r.length - from, size - 1));
        std::memcpy(out, r.data + from, static_cast<size_t>(n));
        out[n] = 0;
    };
    bool stop = false;
    while (!stop && stream->read(*rec)) {
        if (Vyk::isDebug(2))
            rec->print();
        lastActivity.set();
        // An empty record means that the socket took a new connection; it holds nothing to file.
        if (rec->length == 0) {
            if (stream->getPeer()[0])
                printLog("Feed connection from: %s", stream->getPeer());
            continue;
        }
        switch (rec->kind) {
        case WmoData::START: {
            bool etx = rec->data[0] == ETX;
            // An ETX ahead of the start line belongs to the product before, so it is saved while
            // those outputs are still open and is left out of the new start text.
            if (etx)
                saveLine(rec->data, 1);
            lineText(*rec, etx ? 1 : 0, startText, sizeof startText);
            endProduct();
            productSelected = false;
            // The continue leads back to the loop condition, where stop ends the run between two
            // products.
            stop = running == 0;
            continue;
        }
        case WmoData::SEQUENCE: {
            char text[START_SIZE];
            lineText(*rec, 0, text, sizeof text);
            StrLib::append(startText, sizeof startText, text);
            sequenceLine(rec->data, rec->length);
            break;
        }
        case WmoData::HEADING: {
            char text[START_SIZE];
            lineText(*rec, 0, text, sizeof text);
            // startText keeps the lines as they came, for raw outputs, while heading below is
            // trimmed for matching and naming.
            StrLib::append(startText, sizeof startText, text);
            lineText(*rec, 0, heading, sizeof heading);
            StrLib::trimWS(heading);
            StrLib::clean(heading);
            identifier[0] = 0;
            binaryKind = TEXT;
            productSelected = false;
            continue;
        }
        case WmoData::IDENT:
            lineText(*rec, 0, identifier, sizeof identifier);
            StrLib::trimWS(identifier);
            StrLib::clean(identifier);
            break;
        case WmoData::END:
            // The ETX belongs to the product: a raw output keeps it, a text output drops it.
            saveLine(rec->data, rec->length);
            Vyk::outDebug(3, "----------------\n");
            endProduct();
            productSelected = false;
            stop = running == 0;
            continue;
        default:
            break;
        }
        // Record 3 is the first behind the heading, and the product is selected there. One that
        // ends sooner is not classified or filed, and records ahead of the first start line have
        // line -1 and match neither branch.
        if (rec->line == 3)
            classify(rec->data, rec->length);
        else if (rec->line > 3 && productSelected)
            saveLine(rec->data, rec->length);
    }
    // A stream may end without the product's end line: what came of it is filed.
    endProduct();
    stream->close();
    printLog("Terminating ingest");
    if (failures > 0)
        printLog("Products not filed: %d", failures);
    // A single failed output makes the result 0, even though the other products were filed.
    return failures == 0 ? 1 : 0;
}

int WmoIngest::getNumProducts() const { return numProducts; }

// The index is limited to the table's size, not to the number of entries: -1 gives the first slot,
// and an index past the last entry an unused one.
Product& WmoIngest::getProduct(int i) { return products[std::max(0, std::min(i, MAX_PRODUCTS - 1))]; }

int WmoIngest::getNumPans() const { return numPans; }

int WmoIngest::getNoticeId() const { return noticeId; }

} // namespace VYK
