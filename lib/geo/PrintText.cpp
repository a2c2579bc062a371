/*
 * Expands a printf-style call into a 512-byte stack buffer, so Vyk::print gets at most 511
 * characters per call.
 */
#include "geo/PrintText.h"

#include "core/Vyk.h"

#include <cstdarg>
#include <cstdio>

namespace VYK {
namespace geo {

int printText(char const* format, ...) {
    char text[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    return Vyk::print(text);
}

} // namespace geo
} // namespace VYK
