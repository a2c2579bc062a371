/*
 * Turns setting files into key and value pairs that apply to one program. get() reads lines, lets
 * keyword() update the tags and the condition stack, and hands on the pairs of active sections;
 * getValid() and readFile() build on it and keep the pairs whose key pattern fits the program. The
 * pattern is tested against a target text built from progName, qualName and the short name of the
 * setting, so one of the set() methods has to run before keys are tested.
 */
#include "core/ResrcFile.h"

#include "core/FileTool.h"
#include "core/Resrc.h"
#include "core/StrLib.h"
#include "core/String.h"
#include "core/Vyk.h"

#include <cctype>
#include <cstring>
#include <string>

namespace VYK {

namespace {

// Lines are read in pieces of at most 249 characters; keys keep 49 and values 249.
constexpr int LINE_SIZE = 250;
constexpr int KEY_SIZE = 50;
constexpr int VALUE_SIZE = 250;

// Condition stack values: 1 the section is taken, 0 not yet, 99 an earlier branch was taken.
constexpr unsigned char TAKEN = 1;
constexpr unsigned char NOT_TAKEN = 0;
constexpr unsigned char DONE = 99;

char const* const fileNames[] = {"vyk.cfg", ".vykdef", "Vyk.res"};

// The next white-space separated word of a line: its start and length (0 when none).
char const* nextWord(char const*& p, int& len) {
    // p is left behind the word, so a second call gives the next one. The word is not terminated;
    // len marks its end.
    while (*p && isspace(static_cast<unsigned char>(*p)))
        p++;
    char const* start = p;
    while (*p && !isspace(static_cast<unsigned char>(*p)))
        p++;
    len = static_cast<int>(p - start);
    return start;
}

// Matches a key pattern against a target text. A '*' moves to the first occurrence of the
// pattern text that follows it (up to the next '*'); there is no backtracking.
bool matchPattern(char const* pattern, std::string const& target) {
    size_t t = 0;
    for (char const* p = pattern; *p;) {
        if (*p == '*') {
            // A '*' at the very end of a pattern matches nothing.
            if (p[1] == 0)
                return false;
            char const* end = strchr(p + 1, '*');
            std::string piece(p + 1, end ? end - p - 1 : strlen(p + 1));
            size_t at = target.find(piece, t);
            if (at == std::string::npos)
                return false;
            // t moves to the start of the found piece, not past it, and the literal steps below
            // then walk over the piece. For "ingest*port" against "ingest.port", t is 6 at the
            // '*', the piece "port" is found at 7, and t ends at 11, the size of the target.
            t = at;
            p++;
            continue;
        }
        if (t >= target.size() || target[t] != *p)
            return false;
        t++;
        p++;
    }
    return t == target.size();
}

} // namespace

ResrcFile::ResrcFile() {
    progName[0] = qualName[0] = 0;
    reset();
}

ResrcFile::ResrcFile(Resrc& r) : ResrcFile() { set(r); }

ResrcFile::ResrcFile(Resrc& r, char const* path) : ResrcFile(r) { open(path); }

// Closes the file and drops the tags and conditions, but keeps progName and qualName.
int ResrcFile::reset() {
    close();
    numTags = 0;
    depth = 0;
    overflow = 0;
    active = true;
    return 1;
}

int ResrcFile::set(Resrc& r) {
    reset();
    StrLib::copy(progName, sizeof progName, r.get("prog", ""));
    StrLib::copy(qualName, sizeof qualName, r.get("name", ""));
    return 1;
}

// Unlike set(Resrc&), this leaves an open file, the tags and the conditions as they are.
int ResrcFile::set(char const* prog, char const* name) {
    StrLib::copy(progName, sizeof progName, prog ? prog : "");
    StrLib::copy(qualName, sizeof qualName, name ? name : "");
    return 1;
}

int ResrcFile::open(char const* path) {
    String file;
    if (!path || !*path) {
        file.copy(fileNames[0]);
    } else if (FileTool::isDir(path)) {
        String dir(path);
        FileTool::addPathDelim(dir);
        file.copy(dir);
        file.append(fileNames[2]);
        for (char const* n : fileNames) {
            String candidate(dir);
            candidate.append(n);
            if (FileTool::exist(candidate.get())) {
                file.copy(candidate);
                break;
            }
        }
    } else {
        file.copy(path);
    }
    openFlag = File::open(file, "r") == 1;
    return openFlag ? 1 : 0;
}

bool ResrcFile::isOpen() const { return openFlag && File::isOpen(); }

int ResrcFile::close() {
    openFlag = false;
    return File::close();
}

// Does not look for duplicates: a repeated tag takes up another of the MAX_TAGS slots. Gives 0
// when tag is null or the slots are full.
int ResrcFile::setTag(char const* tag) {
    if (!tag || numTags >= MAX_TAGS)
        return 0;
    StrLib::copy(tags[numTags++], TAG_SIZE, tag);
    return 1;
}

bool ResrcFile::hasTag(char const* tag) const { return definedTag(tag); }

bool ResrcFile::definedTag(char const* tag) const {
    if (!tag)
        return false;
    for (int i = 0; i < numTags; i++)
        if (StrLib::iequal(tags[i], tag))
            return true;
    return false;
}

int ResrcFile::undefTag(char const* tag) {
    for (int i = 0; i < numTags; i++) {
        if (StrLib::iequal(tags[i], tag)) {
            for (int k = i + 1; k < numTags; k++)
                StrLib::copy(tags[k - 1], TAG_SIZE, tags[k]);
            numTags--;
            return 1;
        }
    }
    return 0;
}

// A section is active when every enclosing level is taken. Working it out from the whole stack
// means that an END restores the outer state without any saved flag.
void ResrcFile::updateActive() {
    active = overflow == 0;
    for (int i = 0; i < depth && active; i++)
        active = stack[i] == TAKEN;
}

// Handles the keywords of a line. True for IF, ELIF, ELSE and END, which are never returned
// as settings; DEF and UNDEF are handled and then treated like any other line.
bool ResrcFile::keyword(char const* word, char const* tag, bool withTag) {
    if (StrLib::iequal(word, "DEF")) {
        if (withTag)
            setTag(tag);
        return false;
    }
    if (StrLib::iequal(word, "UNDEF")) {
        if (withTag)
            undefTag(tag);
        return false;
    }
    bool isIf = StrLib::iequal(word, "IF");
    bool isElif = StrLib::iequal(word, "ELIF");
    bool isElse = StrLib::iequal(word, "ELSE");
    bool isEnd = StrLib::iequal(word, "END");
    if (!isIf && !isElif && !isElse && !isEnd)
        return false;

    if (isIf) {
        // An IF without its tag still opens a level (never taken), so that its END closes it
        // and not an enclosing section.
        bool taken = withTag && (StrLib::iequal(tag, "V6") || definedTag(tag));
        if (depth < MAX_DEPTH) {
            stack[depth++] = taken ? TAKEN : NOT_TAKEN;
        } else {
            if (overflow == 0)
                Vyk::outWarning("ResrcFile::get: conditions nested deeper than %d levels\n", MAX_DEPTH);
            // Levels beyond the stack are counted so that their ENDs pair up with them: with 12
            // levels open, a 13th IF makes overflow 1 and its END makes it 0, while depth stays at
            // 12.
            overflow++;
        }
    } else if (depth == 0 && overflow == 0) {
        Vyk::outWarning(isElse ? "ResrcFile::get: else without an if\n"
                               : (isElif ? "ResrcFile::get: elif without an if\n"
                                         : "ResrcFile::get: end without an if\n"));
    } else if (isEnd) {
        if (overflow > 0)
            overflow--;
        else
            depth--;
    } else if (overflow == 0) {
        // At most one branch is taken per level. For a false IF, a true ELIF and an ELSE, top goes
        // 0, 1, 99; once it is 99, no later branch changes it.
        unsigned char& top = stack[depth - 1];
        if (isElse)
            top = top == NOT_TAKEN ? TAKEN : DONE;
        else if (top == TAKEN || top == DONE)
            top = DONE;
        else
            top = withTag && definedTag(tag) ? TAKEN : NOT_TAKEN;
    }
    updateActive();
    return true;
}

int ResrcFile::get(String& key, String& value) {
    key.clear();
    value.clear();
    if (!isOpen())
        return -1;
    char line[LINE_SIZE];
    while (File::getLine(line, sizeof line) > 0) {
        if (line[0] == '#')
            continue;
        char const* p = line;
        int keyLen, valueLen;
        char const* keyWord = nextWord(p, keyLen);
        if (keyLen == 0)
            continue;
        char const* valueWord = nextWord(p, valueLen);
        char k[KEY_SIZE];
        char v[VALUE_SIZE];
        StrLib::copy(k, sizeof k, keyWord, keyLen);
        StrLib::copy(v, sizeof v, valueWord, valueLen);
        // Keywords are handled before the active test, because the IF and END lines inside a
        // skipped section must still keep depth balanced.
        if (keyword(k, v, valueLen > 0))
            continue;
        if (!active || valueLen == 0)
            continue;
        if (v[0] == '"') {
            // v holds just the first blank-separated word here, so a quoted value is taken again
            // from the line itself: "West radar" keeps its space. Without a closing quote the
            // value runs to the end of the line.
            char const* start = valueWord + 1;
            char const* end = strchr(start, '"');
            if (!end)
                end = start + strcspn(start, "\r\n");
            StrLib::copy(v, sizeof v, start, static_cast<int>(end - start));
        }
        for (char* c = k; *c; c++)
            *c = static_cast<char>(tolower(static_cast<unsigned char>(*c)));
        int n = StrLib::length(k);
        if (n > 0 && k[n - 1] == ':')
            k[n - 1] = 0;
        if (!k[0]) {
            Vyk::outWarning("ResrcFile: a setting line without a name is skipped: %s\n", v);
            continue;
        }
        key.copy(k);
        value.copy(v);
        return 1;
    }
    return -1;
}

// Filters get(): with "name" set to "ingest", the key "ingest.port" comes back as "port", while
// "other.port" is passed over.
int ResrcFile::getValid(String& key, String& value) {
    while (get(key, value) == 1) {
        String shortName;
        parseName(key.get(), shortName);
        // "prog.: value" names a program but no setting.
        if (shortName.length() == 0) {
            Vyk::outWarning("ResrcFile: a setting line without a name is skipped: %s\n", key.get());
            continue;
        }
        if (valid(key.get())) {
            key.copy(shortName);
            return 1;
        }
    }
    return -1;
}

// For the setting "port" and program "ingest", the qualifier "+west" gives "ingest.west.port",
// "west" gives "west.port", and an empty one gives "ingest.port".
bool ResrcFile::target(char const* setting, std::string& out) const {
    if (!setting)
        return false;
    if (qualName[0] == '+')
        out = std::string(progName) + "." + (qualName + 1);
    else
        out = qualName[0] ? qualName : progName;
    out += ".";
    out += setting;
    return true;
}

// A pattern needs a '.' or a '*' to apply to anything, which also keeps out the DEF and UNDEF
// lines that get() returns as pairs.
bool ResrcFile::compare(char const* name, char const* pattern) const {
    if (!pattern || (!strchr(pattern, '.') && !strchr(pattern, '*')))
        return false;
    std::string t;
    return target(name, t) && matchPattern(pattern, t);
}

bool ResrcFile::valid(char const* key) const {
    String shortName;
    parseName(key, shortName);
    return compare(shortName.get(), key);
}

// Scans back from the end to the last '.' or '*': "ingest*port" gives "port", a key without either
// is its own short name, and "ingest." gives an empty one.
int ResrcFile::parseName(char const* key, String& out) {
    if (!key) {
        out.clear();
        return 0;
    }
    char const* p = key + strlen(key);
    while (p > key && p[-1] != '.' && p[-1] != '*')
        p--;
    out.copy(p);
    return 1;
}

int ResrcFile::readFile(Resrc& r, char const* path) {
    if (!open(path))
        return 0;
    String key, value;
    while (getValid(key, value) == 1)
        r.put(key.get(), value.get());
    close();
    return 1;
}

} // namespace VYK
