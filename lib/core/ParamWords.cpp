/*
 * Keeps one flag beside each comma-separated item. A reader sets it through read() or take(), and
 * warnUnknown() reports the non-empty items still unflagged, so it has to run after the last
 * reader.
 */
#include "core/ParamWords.h"

#include "core/StrLib.h"
#include "core/Vyk.h"

namespace VYK {

// Members are initialised in the order they are declared, so text must stay declared before items,
// which is built from it. A null source becomes an empty text, and only given tells the two apart.
ParamWords::ParamWords(char const* source)
    : given(source != nullptr), text(source ? source : ""), items(text.c_str(), ',') {
    taken.assign(static_cast<size_t>(items.getNum()), 0);
}

void ParamWords::take(int i) {
    if (i >= 0 && i < getNum())
        taken[static_cast<size_t>(i)] = 1;
}

bool ParamWords::isTaken(int i) const { return i >= 0 && i < getNum() && taken[static_cast<size_t>(i)]; }

int ParamWords::warnUnknown() const {
    int n = 0;
    for (int i = 0; i < getNum(); ++i)
        if (!taken[static_cast<size_t>(i)] && StrLib::valid(getItem(i))) {
            Vyk::outWarning("Unknown parameter word: %s (ignored)\n", getItem(i));
            ++n;
        }
    return n;
}

bool ParamWords::matches(char const* item, char const* word, int length, WordCase rule) {
    if (!item || !word)
        return false;
    // With length 3 the word "ct=" takes "ct=temp.clr"; with length 0 it would take only "ct="
    // itself.
    if (length <= 0)
        return rule == WordCase::ANY ? StrLib::iequal(item, word) : StrLib::equal(item, word);
    return rule == WordCase::ANY ? StrLib::iequal(item, word, length) : StrLib::equal(item, word, length);
}

char const* ParamWords::value(char const* item) {
    int eq = StrLib::index(item, '=');
    return eq >= 0 ? item + eq + 1 : "";
}

char const* ParamWords::from(char const* item, int n) { return StrLib::length(item) > n ? item + n : ""; }

} // namespace VYK
