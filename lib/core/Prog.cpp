/*
 * Connects a program's start and its interactive prompt with the shared setting store Vyk::resrc.
 * At the start readResrcFile() walks a directory list, stores what the setting files hold and then
 * applies the few settings that act on Vyk itself; printHelp() depends on "help" being stored by
 * then. Later prompt() passes each line it reads to setCommand(), which may change the same store,
 * and returns only lines that were not commands.
 */
#include "core/Prog.h"

#include "core/DateTool.h"
#include "core/FileTool.h"
#include "core/ResrcDB.h"
#include "core/ResrcFile.h"
#include "core/StrLib.h"
#include "core/String.h"
#include "core/Vyk.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace VYK {

namespace {

constexpr char const* OLD_DEFAULT_PATH = ".:/home/vyk/etc:/usr/local/vyk/etc";
constexpr int WORD_SIZE = 20;

bool isBlank(char c) { return c == ' ' || c == '\t'; }

} // namespace

int Prog::printHelp(ResrcDBList& keyed, ResrcDBList& positional, char const* line) {
    // Presence decides, not the value: get() returns null only for a name that was never stored,
    // so "help" with an empty value also prints the help.
    if (!Vyk::resrc.get("help"))
        return 0;
    char const* prog = Vyk::resrc.get("prog", Vyk::getProgramName());
    Vyk::outMessage(Vyk::PRINT, "%s: %s\n", prog, line ? line : "");
    ResrcDB::printHelp(prog, keyed, positional);
    return 1;
}

int Prog::printProg(int level, char const* banner) {
    Vyk::outMessage(level, "      %s (Ver %s)\n\n", banner ? banner : "", Vyk::getVersion());
    return 1;
}

int Prog::printProg(char const* banner) { return printProg(Vyk::MESS, banner); }

int Prog::setCommand(char const* line) {
    if (!line)
        return 0;
    char const* p = line;
    while (isBlank(*p))
        p++;
    char word[WORD_SIZE];
    int n = 0;
    while (p[n] && !isBlank(p[n]))
        n++;
    StrLib::copy(word, sizeof word, p, n);
    if (StrLib::equal(word, "set") && n == 3) {
        p += n;
        while (isBlank(*p))
            p++;
        if (!*p) {
            Vyk::print("Set resources\n");
            Vyk::resrc.printAll();
            Vyk::print("\n");
            return 1;
        }
        // The name ends at a blank or '=', and any run of both is skipped before the value, so
        // "set a b", "set a=b" and "set a = b" all store b under a. "set a" alone stores an empty
        // value.
        char const* nameEnd = p;
        while (*nameEnd && !isBlank(*nameEnd) && *nameEnd != '=')
            nameEnd++;
        std::string name(p, nameEnd);
        char const* value = nameEnd;
        while (isBlank(*value) || *value == '=')
            value++;
        Vyk::resrc.put(name.c_str(), value);
        return 1;
    }
    if (StrLib::equal(line, "exit"))
        Vyk::exit(0);
    return 0;
}

int Prog::writeFormat(char const* text) {
    if (!text)
        return 0;
    // Prompts and titles may hold data words: they are never handed to printf as a format.
    std::string out;
    // A "%%" is written as its first '%' and the second is skipped: "50%% of %s" comes out as "50%
    // of %s".
    for (char const* p = text; *p; p++) {
        out += *p;
        if (p[0] == '%' && p[1] == '%')
            p++;
    }
    Vyk::print(out.c_str());
    return 1;
}

int Prog::prompt(char const* text, char* buf, int size) {
    // At most size-2 characters of a line are kept, so a size below 3 would leave no room for even
    // one.
    if (!buf || size < 3)
        return 0;
    std::string line;
    for (;;) {
        writeFormat(text);
        std::fflush(stdout);
        line.clear();
        // An int, because EOF must stay distinct from every character value.
        int c;
        bool any = false;
        while ((c = std::getchar()) != EOF) {
            any = true;
            if (c == '\n')
                break;
            // A longer line keeps its first size-2 characters; the rest is not a new answer.
            if (static_cast<int>(line.size()) < size - 2)
                line += static_cast<char>(c);
        }
        // Only an end of input before the first character counts as the end. An empty line is a
        // valid empty answer, and a last line without a newline is still accepted.
        if (!any)
            return 0;
        while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back())))
            line.pop_back();
        // A "set" line returns 1 and the prompt is shown again; "exit" ends the process inside the
        // call.
        if (!setCommand(line.c_str()))
            break;
    }
    StrLib::copy(buf, size, line.c_str());
    return 1;
}

int Prog::prompt(char const* text, String& answer) {
    char buf[LINE_SIZE];
    if (!prompt(text, buf, sizeof buf))
        return 0;
    answer.copy(buf);
    return 1;
}

// The status is dropped, so the end of the input and an empty line both give "".
String Prog::prompt(char const* text) {
    String answer("");
    prompt(text, answer);
    return answer;
}

int Prog::readResrcFile(char const* prog, char const* name, char const* tag, char const* path) {
    Resrc& r = Vyk::resrc;
    // The directory list comes from the argument, then from the environment variable, then from
    // the built-in default; an empty one counts as missing.
    if (!StrLib::valid(path))
        path = std::getenv("vykdefault");
    if (!StrLib::valid(path))
        path = OLD_DEFAULT_PATH;
    ResrcFile reader;
    reader.set(prog, name);
    String elem, key, value;
    int n = FileTool::numPath(path);
    for (int i = 0; i < n; i++) {
        FileTool::getPath(path, i, elem);
        if (!reader.open(elem.get()))
            continue;
        if (StrLib::valid(tag) && !reader.hasTag(tag))
            reader.setTag(tag);
        // put() replaces an earlier value, so a name found in several directories keeps the value
        // from the last one in the list.
        while (reader.getValid(key, value) == 1)
            r.put(key.get(), value.get());
        reader.close();
    }
    // Applied after the loop, so that these see the final values and not those of the first file
    // read.
    Vyk::setMessageLevel(r.get("message"));
    if (char const* dbPath = r.get("file_path"))
        Vyk::setDatabasePath(dbPath);
    if (char const* now = r.get("cur_time"); StrLib::valid(now))
        Vyk::init_time = DateTool::getSeconds(now);
    return 1;
}

int Prog::readResrcFile(char const* name, char const* path) {
    return readResrcFile(name, name, nullptr, path);
}

int Prog::readResrcFile(char const* name) { return readResrcFile(name, nullptr); }

int Prog::readResrcFile() { return readResrcFile("vyk", "vyk", nullptr, nullptr); }

} // namespace VYK
