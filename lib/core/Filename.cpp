#include "core/Filename.h"

#include "core/Const.h"
#include "core/FileTool.h"
#include "core/NameConvFile.h"
#include "core/StrLib.h"
#include "core/Vyk.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <glob.h>
#include <string>
#include <vector>

namespace VYK {

namespace {

constexpr int M = Const::MISS;

// A label longer than a convention's template room is neither a label nor a template: it is
// a file name, and cutting it would name another file.
bool isLongName(char const* conv) {
    return std::strcspn(conv, ",:") >= static_cast<size_t>(NameConv::TEMPLATE_SIZE);
}

// Glob text of the time codes: one '?' per character the code writes.
struct TimeWild {
    char code;
    char const* wild;
};
constexpr TimeWild timeWilds[] = {{'Y', "????"}, {'b', "???"}, {'j', "???"}, {'d', "??"},
                                  {'h', "??"},   {'m', "??"},  {'n', "??"},  {'y', "??"}};

char const* timeWild(char code) {
    for (auto const& t : timeWilds)
        if (t.code == code)
            return t.wild;
    return nullptr;
}

// The first entry of a directory list that exists, else its first entry.
std::string firstDirectory(char const* list) {
    String entry;
    int n = FileTool::numPath(list);
    for (int i = 0; i < n; i++) {
        FileTool::getPath(list, i, entry);
        if (FileTool::exist(entry.get()))
            return entry.get();
    }
    FileTool::getPath(list, 0, entry);
    return entry.get();
}

// Hours and minutes as seconds, bounded far beyond any real span so that the products stay
// exact.
int64_t hoursMinutes(int h, int m) {
    int64_t hours = std::max<int64_t>(-10000000, std::min<int64_t>(10000000, h));
    int64_t minutes = std::max<int64_t>(-600000000, std::min<int64_t>(600000000, m));
    return hours * 3600 + minutes * 60;
}

int clampInt(int64_t v) {
    return static_cast<int>(std::max<int64_t>(-2000000000, std::min<int64_t>(2000000000, v)));
}

} // namespace

Filename::Filename() : name(""), header(""), direction(1), step(0) { init(); }

Filename::Filename(char const* n) : Filename() { set(n); }

Filename::Filename(char const* c, char const* spec) : Filename() { set(c, spec); }

Filename::Filename(char const* c, Date const& d) : Filename() { set(c, d); }

int Filename::init() {
    isSetFlag = false;
    fixed = false;
    type[0] = 0;
    count = 1;
    shift = 0;
    mode = 0;
    return 1;
}

int Filename::literal(char const* n) {
    name.copy(n ? n : "");
    header.clear();
    fixed = true;
    isSetFlag = true;
    return 1;
}

int Filename::set(char const* n) { return literal(n); }

int Filename::setName(char const* n) { return literal(n); }

int Filename::takeConvention() {
    step = conv.getOffset();
    StrLib::copy(type, sizeof type, conv.getFormat());
    return 1;
}

int Filename::take(NameConvFile const& result) {
    name.copy(result.getFilename());
    header.copy(result.getHdrFilename());
    date = result.getDate();
    baseDate = date;
    baseDate.fix();
    fixed = false;
    isSetFlag = true;
    return 1;
}

bool Filename::set(char const* c, char const* spec) {
    if (!StrLib::valid(c)) {
        if (spec)
            literal(spec);
        return exist();
    }
    if (isLongName(c)) {
        literal(c);
        return exist();
    }
    conv.set(c);
    takeConvention();
    // "none" holds no template: the request itself is the name.
    if (!conv.getFile()[0]) {
        if (spec)
            literal(spec);
        return exist();
    }
    NameConvFile result;
    conv.setLatest(spec, result);
    take(result);
    return exist();
}

int Filename::set(char const* c, Date const& d) {
    if (!StrLib::valid(c))
        return 1;
    if (isLongName(c))
        return literal(c);
    conv.set(c);
    takeConvention();
    NameConvFile result;
    conv.setFile(d, result);
    take(result);
    return 1;
}

bool Filename::setNameConv(char const* label) {
    bool ok = conv.set(label);
    takeConvention();
    return ok;
}

bool Filename::setPath(char const* p) { return conv.setPath(p); }

int Filename::checkFile(char const* item) {
    if (!item)
        return 0;
    if (StrLib::iequal(item, "exit"))
        Vyk::exit(0);
    if (item[0] == '@')
        return literal(item + 1);
    if (FileTool::isStdio(item))
        return literal("-");
    if (!conv.getFile()[0])
        return literal(item);

    NameConvFile result;
    if (item[0] == '#') {
        conv.setLatest(item, result);
        take(result);
        date.set(item);
        baseDate = date;
        baseDate.fix();
        return 1;
    }
    if (StrLib::iequal(item, "cu=", 3) || StrLib::iequal(item, "cu-", 3)) {
        conv.setLatest(item + 3, result);
        return take(result);
    }
    if (StrLib::iequal(item, "cu")) {
        conv.setLatest("", result);
        return take(result);
    }
    if (StrLib::iequal(item, "la", 2)) {
        conv.setLatest(item, result);
        return take(result);
    }
    if (FileTool::isFullPath(conv.getFile()) && FileTool::isFullPath(item))
        return literal(item);
    if (!conv.decode(item))
        return literal(item);
    Date d;
    conv.getDate(d);
    conv.setFile(d, result);
    take(result);
    date = d;
    baseDate = d;
    baseDate.fix();
    fixed = conv.getOffset() == M;
    return 1;
}

int Filename::splitSetting(char const* value) {
    // Words given one after another on the command line arrive one a line.
    char sep = value[0] && std::strchr(value + 1, '\n') ? '\n' : ',';
    names.set(value, sep);
    return names.getNum();
}

int Filename::setFile(char const* spec) {
    if (StrLib::valid(spec)) {
        names.set(spec, ',');
    } else if (char const* value = Vyk::resrc.get("filename"); StrLib::valid(value)) {
        splitSetting(value);
    } else {
        NameConvFile result;
        conv.setLatest(Vyk::resrc.get("current", "la"), result);
        take(result);
        return 1;
    }
    checkFile(names.getString(0));
    isSetFlag = true;
    if (names.getNum() > 1 && StrLib::equal(names.getString(1), "nh=", 3)) {
        setNumFiles(names.getString(1) + 3);
        return 1;
    }
    if (names.getNum() >= 2) {
        count = names.getNum();
        mode = 2;
    }
    return 1;
}

bool Filename::setFile() {
    char const* value = Vyk::resrc.get("filename");
    if (StrLib::equal(value, "list")) {
        listFile();
        Vyk::exit(0);
    }
    char const* current = Vyk::resrc.get("current");
    if (StrLib::valid(value) && current) {
        // With "current" given, the file-name setting names the convention.
        splitSetting(value);
        if (names.getNum() >= 2) {
            count = names.getNum();
            mode = 2;
        }
        conv.set(names.getString(0));
        takeConvention();
        NameConvFile result;
        conv.setLatest(current, result);
        take(result);
    } else {
        setFile(static_cast<char const*>(nullptr));
    }
    return exist();
}

bool Filename::setFile(Date const& d) {
    if (!d.isSet())
        return false;
    if (!fixed) {
        NameConvFile result;
        conv.setFile(d, result);
        take(result);
    }
    return exist();
}

bool Filename::setFile(Date const& d, char const*) {
    if (!d.isSet())
        return false;
    if (!fixed) {
        // One candidate at the date; the convention's own limit and late date serve the next
        // latest search again.
        Date lateBefore = conv.getLateDate();
        int limitBefore = conv.getLateLimit();
        conv.setLateDate(d);
        conv.setLateLimit(1);
        NameConvFile result;
        conv.setLatest("la", result);
        take(result);
        conv.setLateDate(lateBefore);
        conv.setLateLimit(limitBefore);
    }
    return exist();
}

bool Filename::setFile(int i) {
    if (i < 0 || i >= count)
        return false;
    if (mode == 2) {
        // Each item of a list is read as the first one was, so a currency word or a name
        // with a date resolves the same way whichever position it has.
        checkFile(names.getString(i));
        return true;
    }
    if (fixed)
        return i == 0;
    int64_t k = direction < 0 ? int64_t(i) - count + 1 : i;
    int64_t by = step == M ? 0 : step;
    Date d;
    d.set(baseDate.getSeconds() + k * by + shift);
    NameConvFile result;
    conv.setFile(d, result);
    name.copy(result.getFilename());
    header.copy(result.getHdrFilename());
    date = result.getDate();
    return true;
}

int Filename::setNumFiles(int n) {
    if (n < 0) {
        count = n == INT32_MIN ? INT32_MAX : -n;
        direction = -1;
    } else {
        count = n;
        direction = 1;
    }
    return 1;
}

int Filename::setNumFiles(char const* text) {
    direction = 1;
    if (!StrLib::valid(text))
        return 0;
    int h = 0, m = 0;
    if (text[0] == ':')
        std::sscanf(text, ":%d", &m);
    else
        std::sscanf(text, "%d:%d", &h, &m);
    if (text[0] == '-') {
        direction = -1;
        h = h == INT32_MIN ? INT32_MAX : -h;
    }
    int64_t span = hoursMinutes(h, m);

    int h2 = 0, m2 = 0;
    std::sscanf(text, "%*d:%*d-%d:%d", &h2, &m2);
    std::sscanf(text, "%*d-%d:%d", &h2, &m2);
    int64_t shiftSecs = hoursMinutes(h2, m2);

    if (char const* comma = std::strchr(text, ',')) {
        int h3 = 0, m3 = 0;
        if (comma[1] == ':')
            std::sscanf(comma + 1, ":%d", &m3);
        else
            std::sscanf(comma + 1, "%d:%d", &h3, &m3);
        step = clampInt(hoursMinutes(h3, m3));
    } else {
        step = conv.getOffset();
    }
    if (step != M) {
        int64_t by = step > 0 ? step : 3600;
        int64_t n = (span + shiftSecs) / by + 1;
        count = static_cast<int>(std::max<int64_t>(1, std::min<int64_t>(MAX_FILES, n)));
        shift = clampInt(shiftSecs);
        Vyk::outDebug(5, "Set NumFiles: %d %d = %d\n", clampInt(span), step, count);
    } else {
        count = 1;
    }
    return 1;
}

int Filename::getNumFiles() const { return count; }

int Filename::getOffset() const { return step; }

int Filename::getDate(Date& out) const {
    out = date;
    return 1;
}

DateVal Filename::getDateval() const { return date.get(); }

int Filename::setDate(Date const& d) {
    date = d;
    return 1;
}

int Filename::setBaseDate(Date const& d) {
    baseDate = d;
    baseDate.fix();
    return 1;
}

Date const& Filename::getBaseDate() const { return baseDate; }

int Filename::getDirection() const { return direction; }

char const* Filename::getName() const { return name.get(); }

char const* Filename::getName(int i) const {
    if (i == 0)
        return name.get();
    return names.getString(i);
}

int Filename::setHeader(char const* h) { return header.copy(h ? h : ""); }

char const* Filename::getHeader() const { return header.get(); }

bool Filename::validHeader() const { return header.valid(); }

int Filename::setType(char const* t) { return StrLib::copy(type, sizeof type, t); }

char const* Filename::getType() const { return type; }

bool Filename::isFixed() const { return fixed; }

bool Filename::isSet() const { return isSetFlag; }

bool Filename::exist() const { return name.valid() && FileTool::exist(name.get()); }

int Filename::setFixDate(DateVal const& fix) { return conv.setFixDate(fix); }

bool Filename::setFixDate(char const* text) { return conv.setFixDate(text); }

int Filename::setOutput(bool out) { return conv.setOutput(out); }

int Filename::setLateLimit(int n) { return conv.setLateLimit(n); }

int Filename::setLateDate(Date const& d) { return conv.setLateDate(d); }

NameConv& Filename::getNameConv() { return conv; }

int Filename::addOutPath(char const* dir) {
    String out;
    FileTool::addOutPath(dir, name.get(), out);
    name.copy(out);
    if (header.valid()) {
        FileTool::addOutPath(dir, header.get(), out);
        header.copy(out);
    }
    return 1;
}

int Filename::listFile() {
    std::string pattern;
    for (char const* p = conv.getFile(); *p;) {
        if (*p != '%') {
            if (*p != '{' && *p != '}')
                pattern += *p == ' ' ? '_' : *p;
            p++;
            continue;
        }
        p++;
        if (*p == '%') {
            pattern += '%';
            p++;
            continue;
        }
        int n = 0;
        bool hasN = false;
        while (std::isdigit(static_cast<unsigned char>(*p))) {
            n = std::min(n * 10 + (*p - '0'), PATTERN_SIZE);
            hasN = true;
            p++;
        }
        if (*p == '{') {
            char const* end = std::strchr(p, '}');
            pattern += '*';
            p = end ? end + 1 : p + std::strlen(p);
            continue;
        }
        char code = *p;
        if (!code)
            break;
        p++;
        if (char const* wild = timeWild(code)) {
            pattern += wild;
        } else if (code == 'e') {
            pattern += conv.getExt()[0] ? conv.getExt() : "*";
        } else if (char const* setting = NameConv::getDirSetting(code)) {
            char const* list = Vyk::resrc.get(setting);
            pattern += StrLib::valid(list) ? firstDirectory(list) : ".";
        } else {
            char const* key = conv.getKey(code);
            if (key[0])
                pattern += key;
            else if (hasN)
                pattern.append(n, '?');
            else
                pattern += '*';
        }
    }
    if (pattern.size() > PATTERN_SIZE - 1)
        pattern.resize(PATTERN_SIZE - 1);
    Vyk::outDebug(1, "SEARCH: %s\n", pattern.c_str());

    // glob() matches within this process: no shell sees the pattern.
    glob_t found;
    std::vector<std::string> files;
    if (glob(pattern.c_str(), 0, nullptr, &found) == 0) {
        for (size_t i = 0; i < found.gl_pathc; i++)
            files.emplace_back(found.gl_pathv[i]);
    }
    globfree(&found);

    // Columns across an 80-character page, as a directory listing shows them.
    size_t width = 0;
    for (auto const& f : files)
        width = std::max(width, f.size());
    width += 2;
    size_t columns = std::max<size_t>(1, 80 / width);
    std::string line;
    for (size_t i = 0; i < files.size(); i++) {
        bool last = (i + 1) % columns == 0 || i + 1 == files.size();
        line += files[i];
        if (last) {
            line += '\n';
            Vyk::print(line.c_str());
            line.clear();
        } else {
            line.append(width - files[i].size(), ' ');
        }
    }
    return static_cast<int>(files.size());
}

int Filename::print() const {
    String line(256);
    line.printf("Filename: %s - %s\n", name.get(), header.get());
    Vyk::print(line.get());
    if (count != 1) {
        line.printf("  Num: %d\n", count);
        Vyk::print(line.get());
    }
    if (mode == 2)
        Vyk::print("Num type: files\n");
    if (fixed)
        Vyk::print("File is fixed\n");
    Vyk::print("  Date: ");
    date.print();
    line.printf("  Fore time: %d\n", conv.getForeHour());
    Vyk::print(line.get());
    if (type[0]) {
        line.printf("  Type: %s\n", type);
        Vyk::print(line.get());
    }
    return 1;
}

int Filename::printConv() const { return conv.print(); }

} // namespace VYK
