#ifndef VYK_FIELDS_VARMENU_H
#define VYK_FIELDS_VARMENU_H

#include "core/Menu.h"

namespace VYK {

class String;

// Asks an interactive program for the variable to show: the setting "variable" on the first
// call, the menu when the setting "inter" is on, else the first item of the menu. The answer is
// stored back as the setting "variable".
class VarMenu : public Menu {
public:
    explicit VarMenu(MenuItem const* items);

    // 1 with an answer; 0 when nothing is to be asked (until resetPrompt) or the menu gave none.
    int prompt(String& out);
    int resetPrompt();

private:
    int ask;
    int first;
};

} // namespace VYK

#endif
