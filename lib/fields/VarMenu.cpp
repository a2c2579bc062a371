#include "fields/VarMenu.h"

#include "core/StrLib.h"
#include "core/String.h"
#include "core/Vyk.h"

namespace VYK {

VarMenu::VarMenu(MenuItem const* items)
    : Menu("\n        Variable Menu\n", items, Menu::EXIT | Menu::RETURN), ask(1), first(1) {}

int VarMenu::prompt(String& out) {
    if (!ask)
        return 0;
    ask = 0;
    char const* setting = Vyk::resrc.get("variable");
    if (first && StrLib::valid(setting)) {
        out.copy(setting);
    } else if (Vyk::resrc.getBool("inter")) {
        first = 0;
        // A failed answer (no choice, or the end of the input) asks no more, so that a caller
        // looping over answers ends.
        if (Menu::prompt("Enter the variable: ", out) != 1)
            return 0;
        ask = 1;
    } else {
        char const* abbr = nullptr;
        for (int i = 0; i < getNumItems() && !abbr; i++)
            abbr = getAbbr(i);
        if (!abbr)
            return 0;
        out.copy(abbr);
    }
    Vyk::resrc.put("variable", out.get());
    return 1;
}

int VarMenu::resetPrompt() {
    ask = 1;
    return 1;
}

} // namespace VYK
