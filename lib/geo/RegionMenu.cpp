#include "geo/RegionMenu.h"

#include "core/File.h"
#include "core/FileTool.h"
#include "core/StrLib.h"
#include "core/String.h"
#include "core/Vyk.h"
#include "geo/DomainTool.h"

#include <cstdio>

namespace VYK {

namespace {

char const* const TITLE = "\n        Region Menu\n";
char const* const DEFAULT_FILE = "vyk.reg";
constexpr int MENU_FLAGS = Menu::EXIT | Menu::RETURN;
constexpr int MAX_LINE = 160;

struct Slot {
    char label[RegionMenu::LABEL_SIZE];
    char name[RegionMenu::NAME_SIZE];
};

// The texts of regions read from a file; the table points into them.
Slot slots[RegionMenu::MAX_SLOTS];

MenuItem table[RegionMenu::MAX_SLOTS] = {
    {"Contiguous US", "us", 1}, {"New England", "ne", 1},  {"Atlantic", "at", 1},
    {"Southeastern", "se", 1},  {"Midwestern", "mw", 1},   {"Southern Plains", "sp", 1},
    {"Northwestern", "nw", 1},  {"Southwestern", "sw", 1}, {nullptr, nullptr, 0},
};

} // namespace

RegionMenu::RegionMenu() : ask(1) {
    readMenu(DEFAULT_FILE);
    set(TITLE, table, MENU_FLAGS);
}

int RegionMenu::readMenu(char const* file) {
    String path;
    FileTool::addPath(Vyk::getDatabasePath(), file ? file : DEFAULT_FILE, path);
    File regions;
    if (!regions.openPlain(path, "r")) {
        Vyk::outDebug("Unable to open region file: %s\n", path.get());
        return 0;
    }
    int n = 0;
    char line[MAX_LINE + 1];
    bool cut = false; // the line before did not end within the buffer
    int got;
    while (n < MAX_SLOTS - 1 && (got = regions.getLine(line, sizeof line)) > 0) {
        bool continuation = cut;
        cut = line[got - 1] != '\n';
        if (continuation || line[0] == '#')
            continue;
        // Words are read whole and then cut to fit, so that a long name does not spill into
        // the label. Lines without a menu number (the one-word fallback line) are no items.
        char name[80], label[80];
        int number;
        if (std::sscanf(line, "%79s %79s %d", name, label, &number) != 3 || number == 0)
            continue;
        Slot& s = slots[n];
        StrLib::copy(s.name, sizeof s.name, name);
        StrLib::copy(s.label, sizeof s.label, label);
        for (char* c = s.label; *c; c++)
            if (*c == '_')
                *c = ' ';
        table[n] = {s.label, s.name, number};
        n++;
    }
    table[n] = {nullptr, nullptr, 0};
    return 1;
}

int RegionMenu::prompt(String& out) {
    if (!ask)
        return 0;
    ask = 0;
    char const* setting = Vyk::resrc.get("plot_domain");
    if (StrLib::valid(setting)) {
        out.copy(setting);
        return 1;
    }
    if (Vyk::resrc.getBool("inter")) {
        // Another menu may have read a region file since this one was set up.
        set(TITLE, table, MENU_FLAGS);
        if (Menu::prompt("Enter the region: ", out) != 1)
            return 0;
        ask = 1;
        return 1;
    }
    if (!table[0].label)
        return 0;
    out.copy(table[0].keyword);
    return 1;
}

int RegionMenu::prompt(Domain& d) {
    String text;
    int result = prompt(text);
    if (result > 0)
        DomainTool::decode(d, text.get());
    return result;
}

int RegionMenu::resetPrompt() {
    ask = 1;
    return 1;
}

} // namespace VYK
