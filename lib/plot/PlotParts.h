#ifndef VYK_PLOT_PLOTPARTS_H
#define VYK_PLOT_PLOTPARTS_H

#include "core/Const.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

namespace VYK {

// What the files of Plot (Plot.cpp, PlotPanel.cpp, PlotDraw.cpp, PlotLabels.cpp, PlotOutput.cpp)
// share: the tests on the items of a setting and the short printf-style text. Not for use
// outside them.
namespace PlotParts {

inline bool startsWith(char const* s, char const* p) { return s && std::strncmp(s, p, std::strlen(p)) == 0; }
inline bool isMiss(float v) { return v == Const::MISS; }

// Each comma item of `text` in turn; empty items included.
template <typename F> void eachItem(char const* text, F f) {
    if (!text)
        return;
    char const* s = text;
    for (;;) {
        char const* e = std::strchr(s, ',');
        std::string item = e ? std::string(s, static_cast<size_t>(e - s)) : std::string(s);
        f(item.c_str());
        if (!e)
            break;
        s = e + 1;
    }
}

// A printf-style text cut to the 99 characters a plot text or message line holds.
struct ShortText {
    char text[100];
    __attribute__((format(printf, 2, 0))) ShortText(char const* format, va_list ap) {
        std::vsnprintf(text, sizeof text, format, ap);
    }
};

} // namespace PlotParts

} // namespace VYK

#endif
