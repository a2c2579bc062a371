#ifndef VYK_CORE_MENUITEM_H
#define VYK_CORE_MENUITEM_H

namespace VYK {

// One entry of a numbered text menu; an array of them ends with an entry whose label is null.
// A label beginning with '-' is a separator line.
struct MenuItem {
    char const* label;
    char const* keyword; // what choosing the entry returns
    int visible;         // 0 hides the entry
};

} // namespace VYK

#endif
