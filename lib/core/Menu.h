#ifndef VYK_CORE_MENU_H
#define VYK_CORE_MENU_H

#include "core/MenuItem.h"

#include <vector>

namespace VYK {

class String;

// A numbered text menu over a borrowed array of items: it shows the visible ones (in two
// columns when the menu is long) and reads a choice by number, keyword or label.
class Menu {
public:
    static constexpr int TITLE_SIZE = 50;
    static constexpr int EXIT = 1;         // flag: offer "Exit program"
    static constexpr int RETURN = 2;       // flag: offer "Return to previous menu"
    static constexpr int TWO_COLUMNS = 12; // more items than this are shown in two columns

    Menu();
    Menu(char const* title, MenuItem const* items, int flags);

    int init();
    int set(char const* title, MenuItem const* items, int flags);

    int display() const;
    // 1 with answer set to the chosen keyword; 0 or -1 for the footer choices; Const::MISS when
    // nothing matched or the input ended.
    int prompt(char const* text, String& answer) const;
    int search(char const* key) const;
    char const* getAbbr(int i) const;
    bool check(int i) const;

    int getNumItems() const;
    int getNumVisible() const;
    int getLowest() const;

private:
    int writeItem(int visibleIndex, bool endLine) const;

    MenuItem const* items;
    std::vector<int> visibleList;
    int numItems;
    int numVisible;
    bool returnFlag;
    bool exitFlag;
    bool otherFlag;
    int lowest;
    char title[TITLE_SIZE];
};

} // namespace VYK

#endif
