#ifndef VYK_PROGRAMS_COMMANDITEMS_H
#define VYK_PROGRAMS_COMMANDITEMS_H

#include "core/StrLib.h"
#include "core/Strings.h"

namespace VYK {

// A program's command, one item per command-line word ("command" setting, one word a line);
// an item past either end reads as "".
class CommandItems {
public:
    explicit CommandItems(char const* text) : words(text ? text : "", '\n') {}
    int num() const { return words.getNum(); }
    char const* at(int i) const { return i >= 0 && i < num() ? words.getString(i) : ""; }
    bool is(int i, char const* word) const { return StrLib::equal(at(i), word); }
    // The first item from `from` on that is word, else -1.
    int find(char const* word, int from) const {
        for (int i = from; i < num(); i++)
            if (is(i, word))
                return i;
        return -1;
    }

private:
    Strings words;
};

} // namespace VYK

#endif
