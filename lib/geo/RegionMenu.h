#ifndef VYK_GEO_REGIONMENU_H
#define VYK_GEO_REGIONMENU_H

#include "core/Menu.h"

namespace VYK {

class Domain;
class String;

// Asks an interactive program for the region to plot. The regions offered are those of the
// region file with a menu number other than 0; until a file has been read, eight built-in
// regions of the contiguous US. All menus share one table, so a file read by one menu is
// offered by every other.
class RegionMenu : public Menu {
public:
    static constexpr int MAX_SLOTS = 40; // the last one always holds the end mark
    static constexpr int NAME_SIZE = 10; // 9 characters and the terminator
    static constexpr int LABEL_SIZE = 25;

    RegionMenu(); // reads "vyk.reg"

    // Replaces the shared table with the regions of file (under the database path). 0, with
    // the table left as it was, when the file cannot be opened.
    int readMenu(char const* file);

    // The setting "plot_domain" when it is set; else the menu's answer when the setting "inter"
    // is on; else the first region. 1 with an answer; 0 when nothing is to be asked (until
    // resetPrompt, or until the next answer after an interactive choice) or the menu gave none.
    int prompt(String& out);
    int prompt(Domain& d); // the answer decoded as a domain text; the result of prompt(String&)
    int resetPrompt();

private:
    int ask;
};

} // namespace VYK

#endif
