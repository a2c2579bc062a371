/*
 * Loads named symbols from a text file into one flat pair of arrays and plays them back entry by
 * entry. A symbol is known by the offset of its first entry and ends at an END mark, so no length
 * is stored. A caller reads a file, selects a symbol with setSymb() and then calls get() until it
 * returns 0. The selection is a single cursor in the object, so two symbols cannot be stepped
 * through at once.
 */
#include "graphics/Symbol.h"

#include "core/StrLib.h"
#include "core/Vyk.h"
#include "geo/Point.h"
#include "graphics/TokenReader.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace VYK {

namespace {

// Long enough for any point a hand-written file holds ("0.3333333,0.6666667"); a point token
// longer than this is garbage and is dropped.
constexpr int TOKEN_SIZE = 64;

} // namespace

Symbol::Symbol() : count(0), cursor(-1) {
    std::fill(std::begin(start), std::end(start), -1);
    for (auto& n : names)
        n[0] = 0;
}

Symbol::Symbol(const char* file) : Symbol() { init(file); }

Symbol::~Symbol() {}

int Symbol::init(const char* file) {
    if (file)
        read(file);
    return 1;
}

int Symbol::read(const char* file) {
    // Clearing the offsets before the open makes setSymb() match nothing after a failed load,
    // although count and names still hold the former table.
    std::fill(std::begin(start), std::end(start), -1);
    cursor = -1;
    TokenReader in;
    if (!file || !in.open(file)) {
        Vyk::outWarning("Symbol_read: unable to load symbol file: %s\n", file ? file : "");
        return 0;
    }
    char token[TOKEN_SIZE];
    int p = 0;
    int n = 0;
    bool expectName = true;
    int len;
    bool full = false;
    while ((len = in.next(token, sizeof token)) > 0) {
        // An entry is stored at 4998 at the latest, which leaves x[4999] for the END written after
        // the loop.
        if (n >= MAX_SYMBOLS - 1 || p > MAX_ENTRIES - 2) {
            full = true;
            break;
        }
        if (expectName) {
            if (len >= NAME_SIZE)
                Vyk::outWarning("Symbol_read: symbol name cut to %d characters in %s: %s\n", NAME_SIZE - 1,
                                file, token);
            StrLib::copy(names[n], NAME_SIZE, token);
            start[n] = p;
            expectName = false;
            continue;
        }
        switch (token[0]) {
        case '$':
            x[p++] = END;
            ++n;
            expectName = true;
            break;
        case 'L':
            x[p++] = LINE;
            break;
        case 'F':
            x[p++] = FILL;
            break;
        default: {
            if (len >= TOKEN_SIZE) {
                Vyk::outWarning("Symbol_read: point token too long in %s, dropped\n", file);
                break;
            }
            float px = 0, py = 0;
            std::sscanf(token, "%f,%f", &px, &py);
            x[p] = px;
            y[p] = py;
            ++p;
        }
        }
    }
    if (full)
        Vyk::outWarning("Symbol_read: %s holds more than the table's %d symbols or %d entries, the rest is "
                        "dropped\n",
                        file, MAX_SYMBOLS - 1, MAX_ENTRIES);
    // A symbol without its "$" has not raised n, so it lies beyond count and cannot be selected.
    x[p] = END;
    start[n] = p;
    count = n;
    return 1;
}

bool Symbol::setSymb(const char* name) {
    cursor = -1;
    if (!name)
        return false;
    for (int i = 0; i < count; ++i) {
        std::size_t len = std::strlen(names[i]);
        // A short name hides a longer one that follows it, so the order in the file matters.
        if (len > 0 && std::strncmp(names[i], name, len) == 0 && start[i] >= 0) {
            cursor = start[i];
            return true;
        }
    }
    return false;
}

int Symbol::get(Point& pt) {
    if (cursor < 0 || cursor >= MAX_ENTRIES)
        return 0;
    float v = x[cursor];
    // END does not move the cursor, so further calls keep returning 0.
    if (v == END)
        return 0;
    ++cursor;
    if (v == LINE)
        return 2;
    if (v == FILL)
        return 3;
    pt.set(v, y[cursor - 1]);
    return 1;
}

} // namespace VYK
