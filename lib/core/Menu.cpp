/*
 * Shows a numbered menu over an item array and turns the typed answer into the keyword of an item.
 * set() scans the array once and records the places of the visible items in visibleList. display()
 * and prompt() both number through that list, so a typed number n means items[visibleList[n - 1]].
 * The array is not copied and must live as long as the menu uses it.
 */
#include "core/Menu.h"

#include "core/Const.h"
#include "core/Prog.h"
#include "core/StrLib.h"
#include "core/String.h"
#include "core/Vyk.h"

#include <cerrno>
#include <cstdlib>
#include <string>

namespace VYK {

namespace {

constexpr char const* SEPARATOR = " --------------------               ";

// The whole answer as a number, or false.
bool wholeNumber(char const* text, long& n) {
    if (!StrLib::valid(text))
        return false;
    char* end = nullptr;
    // strtol() reports overflow only by setting errno, so it is cleared first. "12x" fails because
    // the end is not reached.
    errno = 0;
    n = std::strtol(text, &end, 10);
    return errno == 0 && end != text && *end == 0;
}

} // namespace

Menu::Menu() : items(nullptr), returnFlag(false), exitFlag(false), otherFlag(false) { init(); }

Menu::Menu(char const* t, MenuItem const* list, int flags) : Menu() { set(t, list, flags); }

int Menu::init() {
    items = nullptr;
    visibleList.clear();
    numItems = 0;
    numVisible = 0;
    returnFlag = exitFlag = otherFlag = false;
    lowest = 1;
    title[0] = 0;
    return 1;
}

// The flags are only switched on here; init() switches them off. Visibility is recorded now, so a
// later change of an item's visible field reaches check() but not the list shown.
int Menu::set(char const* t, MenuItem const* list, int flags) {
    StrLib::copy(title, sizeof title, t);
    items = list;
    numItems = 0;
    visibleList.clear();
    for (int i = 0; items && items[i].label; i++) {
        numItems++;
        if (items[i].visible)
            visibleList.push_back(i);
    }
    numVisible = static_cast<int>(visibleList.size());
    if (flags & RETURN)
        returnFlag = true;
    if (flags & EXIT)
        exitFlag = true;
    lowest = exitFlag ? -1 : (returnFlag ? 0 : 1);
    return 1;
}

// A separator prints no number but uses one up: after item 1 and a separator the next item is
// number 3.
int Menu::writeItem(int v, bool endLine) const {
    MenuItem const& item = items[visibleList[v]];
    String line(80);
    if (item.label[0] == '-')
        line.printf("%s%s", SEPARATOR, endLine ? "\n" : "");
    else
        line.printf(endLine ? " %2d: %-30s\n" : " %2d: %-30s ", v + 1, item.label);
    Vyk::print(line.get());
    return 1;
}

int Menu::display() const {
    Prog::writeFormat(title);
    Vyk::print("\n");
    if (numItems > TWO_COLUMNS) {
        // Rounding up gives the left column the odd item: 13 visible items make 7 rows, with 1 and
        // 8 in the first and 7 alone in the last.
        int rows = (numVisible + 1) / 2;
        for (int r = 0; r < rows; r++) {
            bool right = rows + r < numVisible;
            writeItem(r, !right);
            if (right)
                writeItem(rows + r, true);
        }
    } else {
        for (int v = 0; v < numVisible; v++)
            writeItem(v, true);
    }
    if (returnFlag)
        Vyk::print("  0: Return to previous menu       \n");
    if (exitFlag)
        Vyk::print(returnFlag ? " -1: Exit program                  \n"
                              : "  0: Exit program                  \n");
    Vyk::print("\n");
    return 1;
}

// A "?" prints the keywords and asks again; any other answer is tried as a footer text, then as a
// number, then as a keyword or label.
int Menu::prompt(char const* text, String& answer) const {
    display();
    for (;;) {
        if (!Prog::prompt(text, answer))
            return Const::MISS;
        if (!answer.equal("?"))
            break;
        std::string list;
        for (int v = 0; v < numVisible; v++) {
            char const* key = items[visibleList[v]].keyword;
            if (!key || key[0] == '-')
                continue;
            if (!list.empty())
                list += ',';
            list += key;
        }
        list += "\n\n";
        Vyk::print(list.c_str());
    }

    char const* a = answer.get();
    // The exit choice has the number display() printed for it: -1 beside a return line, 0 without
    // one.
    if (exitFlag && StrLib::equal(a, "Exit program"))
        return returnFlag ? -1 : 0;
    if (returnFlag && (StrLib::equal(a, "Return to main menu") || StrLib::equal(a, "main")))
        return 0;

    long n;
    // The range is checked before the list is indexed. A number outside it is still compared with
    // keywords and labels below.
    if (wholeNumber(a, n) && n >= lowest && n <= numVisible) {
        if (n <= 0)
            return static_cast<int>(n);
        answer.copy(items[visibleList[n - 1]].keyword);
        return 1;
    }
    for (int v = 0; v < numVisible; v++) {
        MenuItem const& item = items[visibleList[v]];
        if (StrLib::iequal(a, item.keyword) || StrLib::iequal(a, item.label)) {
            answer.copy(item.keyword);
            return 1;
        }
    }
    return Const::MISS;
}

// Returns a place in the item array, not a menu number, and finds hidden items too; getAbbr()
// gives null for those.
int Menu::search(char const* key) const {
    for (int i = 0; i < numItems; i++)
        if (StrLib::iequal(items[i].keyword, key) || StrLib::iequal(items[i].label, key))
            return i;
    return Const::MISS;
}

char const* Menu::getAbbr(int i) const { return check(i) ? items[i].keyword : nullptr; }

bool Menu::check(int i) const { return i >= 0 && i < numItems && items[i].visible != 0; }

int Menu::getNumItems() const { return numItems; }

int Menu::getNumVisible() const { return numVisible; }

int Menu::getLowest() const { return lowest; }

} // namespace VYK
