#ifndef VYK_CORE_PARAMWORDS_H
#define VYK_CORE_PARAMWORDS_H

#include "core/Strings.h"

#include <string>
#include <vector>

namespace VYK {

// How an entry's word compares with an item: with its case, or in any case.
enum class WordCase { EXACT, ANY };

// One parameter word a reader takes: the word, how many of its leading characters must stand at
// the start of the item (0: the item is the word, no more and no less), the case rule and what
// it sets. The setter gets the whole item ("ct=temp.clr"); ParamWords::value and
// ParamWords::from cut out what follows.
template <class T> struct ParamWord {
    char const* word;
    int length;
    WordCase rule;
    void (*set)(T& target, char const* item);
};

// The comma-separated parameter words of one text, read through the word tables of every reader
// the text is meant for. Each item is offered to each table in turn; within a table the first
// entry that matches takes it (so a table lists its words in the order they must be tried), and
// one item may be taken by several tables, as when a drawing and its contour layer both take
// "ct=". An item no table took is a word nobody knows: warnUnknown says so once, after every
// table has had its turn.
//
//     ParamWords words(text);
//     words.read(WORDS, *this);      // the drawing's own table
//     view.readParam(words);         // the parts it hands the same text to
//     words.warnUnknown();
class ParamWords {
public:
    explicit ParamWords(char const* text);

    // The text as given; null when none was.
    char const* getText() const { return given ? text.c_str() : nullptr; }
    int getNum() const { return items.getNum(); }
    char const* getItem(int i) const { return items.getString(i); }

    template <class T, int N> int read(ParamWord<T> const (&table)[N], T& target) {
        for (int i = 0; i < getNum(); ++i)
            for (ParamWord<T> const& w : table)
                if (matches(getItem(i), w.word, w.length, w.rule)) {
                    w.set(target, getItem(i));
                    taken[i] = 1;
                    break;
                }
        return 1;
    }

    // Whether an entry of the table takes word.
    template <class T, int N> static bool knows(ParamWord<T> const (&table)[N], char const* word) {
        for (ParamWord<T> const& w : table)
            if (matches(word, w.word, w.length, w.rule))
                return true;
        return false;
    }

    // Marks item i as known to a reader that does not read through a table.
    void take(int i);
    bool isTaken(int i) const;
    // "Unknown parameter word: W (ignored)" for every non-empty item no reader took; the count.
    int warnUnknown() const;

    static bool matches(char const* item, char const* word, int length, WordCase rule);
    // What follows the item's first '=' ("" without one).
    static char const* value(char const* item);
    // The item from its character n on ("" when it is shorter).
    static char const* from(char const* item, int n);

private:
    bool given;
    std::string text;
    Strings items;
    std::vector<char> taken;
};

} // namespace VYK

#endif
