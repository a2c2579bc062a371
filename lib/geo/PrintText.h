#ifndef VYK_GEO_PRINTTEXT_H
#define VYK_GEO_PRINTTEXT_H

namespace VYK {
namespace geo {

// Formats into a bounded buffer and writes the text to standard output through Vyk::print, for
// the print() dumps of the geography values. A %f of an absurd float is cut, never overruns.
int printText(char const* format, ...) __attribute__((format(printf, 1, 2)));

} // namespace geo
} // namespace VYK

#endif
