/*
 * Carries the four texts of one setting as plain pointers together with a link to a following
 * item; set() replaces the texts and leaves the link alone, while init() clears both.
 */
#include "core/ResrcDBItem.h"

#include "core/Vyk.h"

namespace VYK {

namespace {

// Null for %s is undefined in printf-style output.
char const* shown(char const* s) { return s ? s : "(null)"; }

} // namespace

ResrcDBItem::ResrcDBItem() { init(); }

ResrcDBItem::ResrcDBItem(char const* n, char const* e, char const* s, char const* h) : next(nullptr) {
    set(n, e, s, h);
}

int ResrcDBItem::init() {
    next = nullptr;
    return set(nullptr, nullptr, nullptr, nullptr);
}

int ResrcDBItem::set(char const* n, char const* e, char const* s, char const* h) {
    name = n;
    env = e;
    switchName = s;
    help = h;
    return 1;
}

int ResrcDBItem::print() const {
    return Vyk::outMessage("%s %s %s %s\n", shown(name), shown(env), shown(switchName), shown(help));
}

} // namespace VYK
