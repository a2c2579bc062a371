#include "core/ResrcDB.h"

#include "core/FileTool.h"
#include "core/ResrcCL.h"
#include "core/ResrcDBList.h"
#include "core/ResrcEnv.h"
#include "core/ResrcFile.h"
#include "core/StrLib.h"
#include "core/String.h"
#include "core/Strings.h"
#include "core/Vyk.h"

#include <cstring>
#include <strings.h>

namespace VYK {

namespace {

constexpr int TAG_SIZE = 30;

// The switches of the start-up settings "name" and "default", which the first pass over the
// command line takes and the second one passes over.
bool isStartupSwitch(char const* key) {
    size_t n = strlen(key);
    return (n > 0 && n <= 4 && strncasecmp(key, "name", n) == 0) || strncasecmp(key, "default", 7) == 0 ||
           strncasecmp(key, "df", 2) == 0;
}

// First pass: only "name" and "default"; everything else is passed over.
void readStartup(Resrc& r, ResrcCL& cl) {
    String key, value;
    for (int kind; (kind = cl.getKeyed(key, value)) >= 0;) {
        if (kind == 0) {
            cl.getPosition(value);
        } else if (ResrcCL::compare(key.get(), "name", "na") != 0) {
            r.set("name", value.get(), Resrc::SRC_CMD);
        } else if (key.iequal("default") || key.iequal("df")) {
            r.set("default", value.get(), Resrc::SRC_CMD);
        }
    }
}

// Applies one line of a setting file: to every declared setting its key pattern applies to,
// or, when there is none, to the key's own short name.
void applyFileLine(Resrc& r, ResrcFile& reader, ResrcDBList* lists[2], String& key, String& value) {
    bool matched = false;
    for (int l = 0; l < 2; l++) {
        lists[l]->rewind();
        for (ResrcDBItem const* d; (d = lists[l]->next());) {
            if (d->name && reader.compare(d->name, key.get())) {
                r.set(d->name, value.get(), Resrc::SRC_FILE);
                matched = true;
            }
        }
    }
    if (!matched && reader.valid(key.get())) {
        String shortName;
        ResrcFile::parseName(key.get(), shortName);
        r.set(shortName.get(), value.get(), Resrc::SRC_FILE);
    }
}

void readFiles(Resrc& r, ResrcDBList* lists[2]) {
    ResrcFile reader;
    reader.set(r.get("prog", ""), r.get("name", ""));
    char const* path = r.get("default", ResrcDB::DEFAULT_PATH);
    char tag[TAG_SIZE] = "";
    String elem, key, value;
    int n = FileTool::numPath(path);
    for (int i = 0; i < n; i++) {
        FileTool::getPath(path, i, elem);
        if (elem.getChar(0) == '+') {
            StrLib::copy(tag, sizeof tag, elem.get() + 1);
            continue;
        }
        if (!reader.open(elem.get()))
            continue;
        // Every file read under the tag adds it again; once is enough to define it.
        if (tag[0] && !reader.hasTag(tag))
            reader.setTag(tag);
        while (reader.get(key, value) == 1)
            applyFileLine(r, reader, lists, key, value);
        reader.close();
    }
}

void readEnvironment(Resrc& r, ResrcDBList* lists[2]) {
    String value;
    for (int l = 0; l < 2; l++) {
        lists[l]->rewind();
        for (ResrcDBItem const* d; (d = lists[l]->next());)
            if (d->name && ResrcEnv::get(r, d->name, d->env, value))
                r.set(d->name, value.get(), Resrc::SRC_ENV);
    }
}

// The keyed setting a switch names: by its switch exactly, else by a beginning of its name;
// the key itself for a switch the program does not declare.
char const* switchTarget(ResrcDBList& keyed, char const* key) {
    keyed.rewind();
    for (ResrcDBItem const* d; (d = keyed.next());)
        if (d->name && d->switchName && strcmp(d->switchName, key) == 0)
            return d->name;
    keyed.rewind();
    for (ResrcDBItem const* d; (d = keyed.next());)
        if (d->name && ResrcCL::compare(key, d->name, nullptr) == 1)
            return d->name;
    return key;
}

// Second pass: every other switch and the positional arguments.
void readCommandLine(Resrc& r, ResrcCL& cl, ResrcDBList& keyed, ResrcDBList& positional, Strings& unknown) {
    String key, value;
    cl.rewind();
    for (int kind; (kind = cl.getKeyed(key, value)) >= 0;) {
        if (kind == 1) {
            // "--" alone gives an empty key: it names no setting.
            if (key.length() > 0 && !isStartupSwitch(key.get())) {
                char const* target = switchTarget(keyed, key.get());
                if (target == key.get())
                    unknown.add(key.get());
                r.set(target, value.get(), Resrc::SRC_CMD);
            }
            continue;
        }
        int p = cl.getPosition(value);
        if (positional.getNum() == 0)
            continue;
        if (p >= positional.getNum())
            p = positional.getNum() - 1;
        ResrcDBItem const* d = positional.get(p);
        if (!d || !d->name)
            continue;
        // Arguments beyond the last positional setting are joined into it, one a line.
        if (r.getType(d->name) == Resrc::SRC_CMD)
            r.append(d->name, value.get(), '\n');
        else
            r.set(d->name, value.get(), Resrc::SRC_CMD);
    }
}

} // namespace

int ResrcDB::decodeProgramName(char const* path, String& out) {
    if (!path) {
        out.clear();
        return 0;
    }
    char const* slash = strrchr(path, '/');
    out.copy(slash ? slash + 1 : path);
    return 1;
}

int ResrcDB::create(Strings& args, ResrcDBList& keyed, ResrcDBList& positional) {
    Resrc& r = Vyk::resrc;
    ResrcDBList* lists[2] = {&keyed, &positional};

    String prog, value;
    decodeProgramName(args.getString(0), prog);
    r.set("prog", prog.get(), Resrc::SRC_BASE);
    r.set("name", prog.get(), Resrc::SRC_BASE);
    Vyk::setProgramName(prog.get());
    if (ResrcEnv::get(r, "default", nullptr, value))
        r.set("default", value.get(), Resrc::SRC_ENV);

    ResrcCL cl(args);
    readStartup(r, cl);
    readFiles(r, lists);
    readEnvironment(r, lists);
    Strings unknown;
    readCommandLine(r, cl, keyed, positional, unknown);

    Vyk::setMessageLevel(r.get("message"));
    // The value of a switch the program does not declare is kept, but no part of the program
    // reads it: say so, or the run looks as if the switch had been obeyed.
    for (int i = 0; i < unknown.getNum(); i++)
        Vyk::outWarning("Unknown option: -%s (not a setting of %s; %s -help lists them)\n",
                        unknown.getString(i), prog.get(), prog.get());
    // Without a file_path setting, an installed program still finds its tables.
    char const* path = r.get("file_path");
    Vyk::setDatabasePath(path ? path : Vyk::getInstallDataPath());
    if (Vyk::isDebug(5))
        r.printAll();
    return 1;
}

int ResrcDB::printHelp(char const* prog, ResrcDBList& keyed, ResrcDBList& positional) {
    char const* name = prog ? prog : "";
    Vyk::outMessage(Vyk::PRINT, "%s syntax (version:%s)\n", name, Vyk::getVersion());
    Vyk::outMessage(Vyk::PRINT, "   %s [options...]\n", name);
    Vyk::outMessage(Vyk::PRINT, "Keyed options...\n");
    Vyk::outMessage(Vyk::PRINT, " -df file...  Resource/defaults file name\n");
    Vyk::outMessage(Vyk::PRINT, " -na name     Program name\n");
    keyed.rewind();
    for (ResrcDBItem const* d; (d = keyed.next());)
        Vyk::outMessage(Vyk::PRINT, " %s\n", d->help ? d->help : "");
    Vyk::outMessage(Vyk::PRINT, "Positional options...\n");
    positional.rewind();
    for (ResrcDBItem const* d; (d = positional.next());)
        Vyk::outMessage(Vyk::PRINT, " %s\n", d->help ? d->help : "");
    return 1;
}

} // namespace VYK
