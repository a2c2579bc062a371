/*
 * Keeps the settings in a singly linked list that owns its entries, in the order their names were
 * first written. The set(), put() and add() calls end in add(), which updates the entry found by
 * name or links a new one at the tail. Typed getters convert the stored text at each call and fall
 * back to the caller's default. One cursor in the store serves both rewind()/getNext() and
 * getValues(), so two walks cannot run at once.
 */
#include "core/Resrc.h"

#include "core/String.h"
#include "core/Vyk.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace VYK {

struct Resrc::Entry {
    std::string name;
    std::string value;
    // Tells a name stored with a null value from one stored with "": value is empty in both, but
    // append() and prepend() put a separator only where a value was given.
    bool hasValue = false;
    int type = 0;
    Entry* next = nullptr;
};

namespace {

bool isFalseWord(char const* v) {
    return strcasecmp(v, "no") == 0 || strcasecmp(v, "off") == 0 || strcasecmp(v, "false") == 0;
}

// A number must start with a digit to be read: "12abc" gives 12, while "-5", ".5" and " 5" give
// the caller's default.
bool startsWithDigit(char const* v) { return v && *v >= '0' && *v <= '9'; }

} // namespace

Resrc::Resrc() : first(nullptr), cursor(nullptr), last(nullptr) {}

Resrc::~Resrc() { clear(); }

int Resrc::init() { return clear(); }

// Pointers returned earlier by get() and getNext() point into the entries and dangle after this.
int Resrc::clear() {
    Entry* e = first;
    while (e) {
        Entry* next = e->next;
        delete e;
        e = next;
    }
    first = cursor = last = nullptr;
    return 1;
}

Resrc::Entry* Resrc::find(char const* name) const {
    if (!name)
        return nullptr;
    for (Entry* e = first; e; e = e->next)
        if (e->name == name)
            return e;
    return nullptr;
}

int Resrc::add(char const* name, char const* value, int type) {
    if (!name)
        return 0;
    // An existing entry keeps its place in the list and only its value and type change, so
    // printAll() shows names in the order of their first writing.
    Entry* e = find(name);
    if (!e) {
        e = new Entry;
        e->name = name;
        if (last)
            last->next = e;
        else
            first = e;
        last = e;
    }
    e->hasValue = value != nullptr;
    e->value = value ? value : "";
    e->type = type;
    return 1;
}

int Resrc::set(char const* name, char const* value, int type) { return add(name, value, type); }

int Resrc::set(char const* name, char const* value) { return add(name, value, SRC_PROG); }

int Resrc::set(char const* name, String const& value) { return add(name, value.get(), SRC_PROG); }

int Resrc::put(char const* name, char const* value) { return add(name, value, SRC_PROG); }

int Resrc::append(char const* name, char const* text, char sep) {
    if (!name || !text)
        return 0;
    Entry* e = find(name);
    if (!e)
        return add(name, text, SRC_PROG);
    // With ',' as separator, appending "x" to "b" gives "b,x"; a separator of 0 means a newline.
    // An entry that already exists keeps its source type.
    if (e->hasValue)
        e->value += (sep ? sep : '\n');
    e->value += text;
    e->hasValue = true;
    return 1;
}

int Resrc::prepend(char const* name, char const* text, char sep) {
    if (!name || !text)
        return 0;
    Entry* e = find(name);
    if (!e)
        return add(name, text, SRC_PROG);
    if (e->hasValue)
        e->value = std::string(text) + (sep ? sep : '\n') + e->value;
    else
        e->value = text;
    e->hasValue = true;
    return 1;
}

// Null means that the name is not stored; an entry stored with a null value yields "". The pointer
// holds only until that entry is written again or cleared.
char const* Resrc::get(char const* name) const {
    Entry* e = find(name);
    return e ? e->value.c_str() : nullptr;
}

char const* Resrc::get(char const* name, char const* def) const {
    char const* v = get(name);
    return v ? v : def;
}

char const* Resrc::getNonEmpty(char const* name, char const* def) const {
    char const* v = get(name);
    return v && *v ? v : def;
}

int Resrc::get(char const* name, int def) const {
    char const* v = get(name);
    return startsWithDigit(v) ? static_cast<int>(strtol(v, nullptr, 10)) : def;
}

float Resrc::get(char const* name, float def) const {
    char const* v = get(name);
    return startsWithDigit(v) ? strtof(v, nullptr) : def;
}

int Resrc::getType(char const* name) const {
    Entry* e = find(name);
    return e ? e->type : 0;
}

// Only "no", "off" and "false", in any case, count as false, as does a missing name. Any other
// value is true, including "" and "0".
bool Resrc::getBool(char const* name) const {
    char const* v = get(name);
    return v && !isFalseWord(v);
}

// Returns the number of fields converted, 0 for a missing name, and EOF (negative) when the value
// ends before the first conversion, so callers should compare with the count they expect.
int Resrc::scanf(char const* name, char const* format, ...) const {
    char const* v = get(name);
    if (!v || !format)
        return 0;
    va_list args;
    va_start(args, format);
    int n = vsscanf(v, format, args);
    va_end(args);
    return n;
}

int Resrc::rewind() {
    cursor = first;
    return 1;
}

// Here the cursor stands on the entry to be returned next, so rewind() must come first: a new
// store has a null cursor and would end the walk at once.
char const* Resrc::getNext() {
    if (!cursor)
        return nullptr;
    char const* name = cursor->name.c_str();
    cursor = cursor->next;
    return name;
}

int Resrc::getValues(String& name, String& value, int next) {
    // Here the cursor stands on the entry returned last: next = 0 starts at the first entry and
    // any other value moves on by one. At the end the cursor stays on the last entry, so further
    // calls keep returning 0.
    Entry* e = next ? (cursor ? cursor->next : nullptr) : first;
    if (!e)
        return 0;
    cursor = e;
    name.set(e->name.c_str());
    value.set(e->value.c_str());
    return 1;
}

int Resrc::print(char const* name) const {
    char const* v = get(name);
    std::string line = std::string(name ? name : "") + (v ? std::string(": ") + v : ": not set") + "\n";
    return Vyk::print(line.c_str());
}

int Resrc::printAll() const {
    // Indexed by the source type, 0 to 5; the range check below sends any other type to the plain
    // ": ", so a new source needs a word here as well.
    static char const* const sourceWord[] = {": ", ": ", " (file): ", " (env): ", " (cmd): ", ": "};
    for (Entry* e = first; e; e = e->next) {
        int t = (e->type >= 0 && e->type <= SRC_PROG) ? e->type : 0;
        std::string line = e->name + sourceWord[t] + e->value + "\n";
        Vyk::print(line.c_str());
    }
    return 1;
}

} // namespace VYK
