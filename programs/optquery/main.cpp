// optquery: shows what the start-up resolved for one setting or for all of them, with where
// each value came from, so that a user can see what any program would read.
#include "core/ResrcDBItem.h"
#include "core/Startup.h"
#include "core/StrLib.h"
#include "core/Vyk.h"
#include "core/VykResrc.h"

#include <string>

using VYK::Resrc;
using VYK::Vyk;

namespace {

// Indexed by source type; a value set by the program itself has no source text.
char const* const sourceWords[] = {nullptr, "base", "file", "env", "command", nullptr};

void show(char const* name) {
    bool detail = Vyk::checkMessage(Vyk::OUT3);
    char const* value = Vyk::resrc.get(name);
    int type = Vyk::resrc.getType(name);
    char const* source = type >= 0 && type <= Resrc::SRC_PROG ? sourceWords[type] : nullptr;

    Vyk::outMessage(Vyk::OUT3, "Name: ");
    Vyk::outMessage(Vyk::OUT1, "%s", name);
    if (!detail)
        Vyk::outMessage(Vyk::OUT1, ": ");
    Vyk::outMessage(Vyk::OUT3, "\n  Value: ");
    Vyk::outMessage(Vyk::PRINT, "%s", value ? value : "");
    if (source && detail)
        Vyk::outMessage(Vyk::OUT3, "\n  Source:  %s", source);
    else if (source)
        Vyk::outMessage(Vyk::OUT2, " (%s)", source);
    Vyk::outMessage(Vyk::PRINT, "\n");

    VYK::ResrcDBItem item;
    if (detail && VYK::VykResrc::get(name, item)) {
        Vyk::outMessage(Vyk::OUT3, "  Command line: %s\n", item.switchName ? item.switchName : "");
        Vyk::outMessage(Vyk::OUT3, "  Env. variable: %s or vyk%s\n", item.env ? item.env : "", name);
        Vyk::outMessage(Vyk::OUT3, "  Synopsis: %s\n", item.help ? item.help : "");
    }
}

// A name asked for that no source set: an empty answer would read as an empty value, so say
// whether the setting exists at all. 1, as a lookup that found nothing.
int unshown(char const* name) {
    VYK::ResrcDBItem item;
    if (!VYK::VykResrc::get(name, item)) {
        Vyk::outError("Unknown setting: %s (names are compared exactly; optquery . lists those set)\n", name);
        return 1;
    }
    std::string from = item.switchName ? std::string("switch -") + item.switchName + ", " : "";
    if (item.env)
        from += std::string("environment variable ") + item.env + " or ";
    Vyk::outError("Setting not set: %s (%svyk%s, or a setting file)\n", name, from.c_str(), name);
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    VYK::Startup start;
    start.begin("optquery", argc, argv);

    Vyk::resrc.rewind();
    char const* wanted = Vyk::resrc.get("resource");
    bool all = !wanted || VYK::StrLib::equal(wanted, ".");
    bool shown = false;
    for (char const* name; (name = Vyk::resrc.getNext());)
        if (all || VYK::StrLib::equal(name, wanted)) {
            show(name);
            shown = true;
        }
    return all || shown ? 0 : unshown(wanted);
}
