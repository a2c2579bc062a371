#ifndef VYK_TESTS_CORE_PARAMWORDSSUPPORT_H
#define VYK_TESTS_CORE_PARAMWORDSSUPPORT_H

#include "core/ParamWords.h"

#include <string>

namespace vyktest {

// The items of text that read (a reader's readParam) took, as '+' for a taken item and '.' for
// one left to the other readers of the text; "failed" when read does not return 1.
template <class Read> std::string takenBy(char const* text, Read read) {
    VYK::ParamWords words(text);
    if (read(words) != 1)
        return "failed";
    std::string marks;
    for (int i = 0; i < words.getNum(); ++i)
        marks += words.isTaken(i) ? '+' : '.';
    return marks;
}

} // namespace vyktest

#endif
